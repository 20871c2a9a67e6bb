/*
 * Pins the stored numbers of block kinds and bar slots, and keeps the two types from being mixed
 * up. The static assertions do their part at compile time, so a new implicit conversion stops the
 * build before a test runs. The tests then check the explicit way between kinds and numbers, the
 * printed names and the slots' own numbering.
 */
#include "game/data/BlockKind.h"

#include <gtest/gtest.h>

#include <sstream>
#include <type_traits>

#include "game/bar/ButtomUI.h"
#include "game/board/World.h"

namespace {

using game::BarSlot;
using game::BlockKind;

// A kind and a slot cannot stand in for each other, nor for a plain number.
static_assert(!std::is_convertible_v<BlockKind, BarSlot> && !std::is_convertible_v<BarSlot, BlockKind>);
static_assert(!std::is_convertible_v<int, BlockKind> && !std::is_convertible_v<BlockKind, int>);
static_assert(!std::is_convertible_v<int, BarSlot> && !std::is_convertible_v<BarSlot, int>);
// This one must hold for the two refusals below to mean anything: if the parameter list changed,
// they would pass for the wrong reason.
static_assert(std::is_invocable_v<decltype(&game::ButtomUI::ChangeResource), game::ButtomUI&, BlockKind, int>);
static_assert(!std::is_invocable_v<decltype(&game::ButtomUI::ChangeResource), game::ButtomUI&, BarSlot, int>);
static_assert(!std::is_invocable_v<decltype(&game::ButtomUI::ChangeResource), game::ButtomUI&, int, int>);
static_assert(!std::is_invocable_v<decltype(&game::World::SetFloatUI), game::World&, engine::Vec2, BarSlot, int>);

TEST(BlockKindTest, TheStoredNumbersAreTheOnesSavesTablesAndDumpsHold) {
    struct Case {
        BlockKind kind;
        int number;
        const char* shown;
    } cases[] = {{BlockKind::Empty, 0, "Empty (0)"},  {BlockKind::Culture, 1, "Culture (1)"},
                 {BlockKind::Food, 2, "Food (2)"},    {BlockKind::Industry, 3, "Industry (3)"},
                 {BlockKind::Wonder, 4, "Wonder (4)"}, {BlockKind::Beast, 5, "Beast (5)"},
                 {BlockKind::War, 6, "War (6)"},      {BlockKind::Bomb, 7, "Bomb (7)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(game::ToNumber(c.kind), c.number);
        EXPECT_EQ(game::ToBlockKind(c.number), c.kind);
        // Culture, Food and Industry hold 1 to 3; Empty at 0 and Wonder at 4 are the neighbours
        // that must not count as resources.
        EXPECT_EQ(game::IsResource(c.kind), c.number >= 1 && c.number <= 3);
        std::ostringstream out;
        out << c.kind;
        EXPECT_EQ(out.str(), c.shown);
    }
    // Ties the table to the declared count, so raising the count without adding a row here fails.
    EXPECT_EQ(std::size(cases), static_cast<size_t>(game::kBlockKindCount));
    std::ostringstream unknown;
    unknown << game::ToBlockKind(-1);
    EXPECT_EQ(unknown.str(), "kind (-1)") << "a number from bad data prints without reading past the names";
}

// The same number means different things on each side: 1 is Food as a slot but Culture as a kind,
// so a raw number must not be carried across.
TEST(BlockKindTest, TheBarNumbersItsSlotsFoodIndustryCulture) {
    EXPECT_EQ(game::ToNumber(BarSlot::Food), 1);
    EXPECT_EQ(game::ToNumber(BarSlot::Industry), 2);
    EXPECT_EQ(game::ToNumber(BarSlot::Culture), 3);
    EXPECT_NE(game::ToNumber(BarSlot::Culture), game::ToNumber(BlockKind::Culture)) << "the two numberings differ";
}

}  // namespace
