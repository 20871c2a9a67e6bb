/*
 * Puts blocks on the running battle scene and checks what the board makes of them: which groups
 * combine, what they yield, which cell keeps the result and how absorbed blocks slide in. Most
 * tests queue blocks with Put, which plays until the board is at rest, then call Transfer so that
 * pending amounts reach the stocks before they are read. Tests that must watch the frames in
 * between call NewBlock and step the engine themselves. Two further groups check the picture
 * chosen for a block and the number shown on it.
 */
#include "game/board/Block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/GameConfig.h"
#include "support/CaseName.h"
#include "tests/game/board/BoardSceneFixture.h"

namespace {

using board_test::BoardScene;
using board_test::Placed;
using game::Block;
using enum game::BlockKind;

class BlockTest : public BoardScene {
protected:
    // Adds the pending amount to the stock, so the result is the same whether or not the gain has
    // been transferred yet.
    int FoodGained() const { return world->food + world->buttomUI->food->numberWait - startFood; }
    // The start value is read after LoadQuiet because the world does not exist before it. A test
    // that loads the scene again keeps the old startFood.
    void SetUp() override {
        BoardScene::SetUp();
        LoadQuiet();
        startFood = world->food;
    }
    int startFood = 0;
};

// Groups whose last block completes them; the last block is the origin.
struct Shape {
    const char* name;
    // Queued in this order, so the group must stay incomplete until the last entry. In "six" the
    // blocks at (2,4) and (2,3) are only a pair until (2,2) joins everything.
    std::vector<Placed> blocks;
    int yield;  // food gained
};
// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// Two suites derive from this one so that each can be instantiated with its own list of shapes.
class BlockShapeTest : public BlockTest, public ::testing::WithParamInterface<Shape> {};
class BlockGroupTest : public BlockShapeTest {};
class BlockNoGroupTest : public BlockShapeTest {};

// The yield is the sum of the members' levels, the last block included: six blocks of level 2 give
// 6 x 2 = 12, while the result still rises by just one level.
const Shape kGroups[] = {
    {"three in a row", {{0, 0, Food, 1}, {2, 0, Food, 1}, {1, 0, Food, 1}}, 3},
    {"L", {{0, 0, Food, 1}, {1, 1, Food, 1}, {1, 0, Food, 1}}, 3},
    {"T", {{0, 1, Food, 1}, {2, 1, Food, 1}, {1, 0, Food, 1}, {1, 1, Food, 1}}, 4},
    {"six", {{1, 2, Food, 1}, {3, 2, Food, 1}, {2, 1, Food, 1}, {2, 4, Food, 1}, {2, 3, Food, 1}, {2, 2, Food, 1}}, 6},
    {"six of level 2", {{1, 2, Food, 2}, {3, 2, Food, 2}, {2, 1, Food, 2}, {2, 4, Food, 2}, {2, 3, Food, 2}, {2, 2, Food, 2}}, 12},
};

TEST_P(BlockGroupTest, GroupsOfThreeOrMoreCombineIntoTheirLastBlock) {
    const Shape& s = GetParam();
    Put(s.blocks);
    Transfer();
    const Placed& origin = s.blocks.back();
    EXPECT_EQ(Cell(origin.x, origin.y).kind, Food);
    EXPECT_EQ(Cell(origin.x, origin.y).level, origin.level + 1);
    EXPECT_EQ(Cell(origin.x, origin.y).number, origin.level + 1);
    for (size_t i = 0; i + 1 < s.blocks.size(); ++i) {
        // Compares with Food and not with Empty, because the block queued by the combine may
        // already have landed in one of the emptied cells.
        EXPECT_EQ(Cell(s.blocks[i].x, s.blocks[i].y).kind == Food, false) << "member " << i << " was absorbed";
    }
    EXPECT_EQ(Kinds(Food), 1);
    EXPECT_EQ(FoodGained(), s.yield);
    EXPECT_EQ(world->datas->combineCount, 1);
    EXPECT_EQ(world->datas->foodProduction, s.yield);
    // The pool of the quiet scene holds nothing but beasts, so the queued block can be counted by
    // that kind. It and the combined block are the two cells taken off the 25 below.
    EXPECT_EQ(Kinds(game::BlockKind::Beast), 1) << "every combine queues one block";
    // Every emptied cell is free again and no list holds a stale cell.
    EXPECT_EQ(world->freeBlocks.size(), 25u - 2u);
    EXPECT_TRUE(world->combiningBlocks.empty());
    EXPECT_TRUE(world->movingBlocks.empty());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Free(x, y), Cell(x, y).kind == game::BlockKind::Empty) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Shapes, BlockGroupTest, ::testing::ValuesIn(kGroups), testing_support::NameOfCase());

// Each row fails for one reason: too few blocks, contact only at corners, a level between two
// equal ones, or a kind between two equal ones.
const Shape kNoGroups[] = {
    {"two alike", {{0, 0, Food, 1}, {1, 0, Food, 1}}, 0},
    {"diagonal", {{0, 0, Food, 1}, {1, 1, Food, 1}, {2, 2, Food, 1}}, 0},
    {"other level", {{0, 0, Food, 1}, {1, 0, Food, 2}, {2, 0, Food, 1}}, 0},
    {"other kind", {{0, 0, Food, 1}, {1, 0, Industry, 1}, {2, 0, Food, 1}}, 0},
};

TEST_P(BlockNoGroupTest, PairsAndDiagonalsNeverMakeAGroup) {
    const Shape& s = GetParam();
    Put(s.blocks);
    EXPECT_EQ(world->datas->combineCount, 0);
    for (const Placed& p : s.blocks) EXPECT_EQ(Cell(p.x, p.y).kind, p.kind);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BlockNoGroupTest, ::testing::ValuesIn(kNoGroups), testing_support::NameOfCase());

TEST_F(BlockTest, TheRegionsBorderNeverMakesAGroup) {
    // Blocks beyond the border exist but are not in play.
    Put({{3, 0, Food, 1}, {4, 0, Food, 1}});
    // Written straight into the cell instead of being queued, since x = 5 lies outside the columns
    // 0 to 4 in play. If the border were ignored, (3,0), (4,0) and (5,0) would be three in a row.
    Cell(5, 0).kind = Food;
    Cell(5, 0).level = 1;
    Cell(5, 0).land = 1;
    EXPECT_FALSE(Cell(4, 0).BigCheckSame());
    EXPECT_EQ(Cell(4, 0).sameBlock.size(), 2u);
}

struct LandCase {
    const char* name;
    game::BlockKind kind;
    // The number is added to the unlocked technologies. The crossed cases, food with 35 and
    // culture with 23, show that neither technology helps the other kind.
    int tech;  // 0: none
    bool combines;
};
void PrintTo(const LandCase& c, std::ostream* os) { *os << c.name; }

class BlockLandTest : public BlockTest, public ::testing::WithParamInterface<LandCase> {};

TEST_P(BlockLandTest, FoodAndCultureMatchAcrossLandsOnlyWithTheirTechnology) {
    const LandCase& c = GetParam();
    // Column 5 has to be in play first, otherwise the border would prevent the group and the land
    // rule would not be tested.
    WidenBoard();
    if (c.tech) world->datas->unlockTechs.push_back(c.tech);
    Put({{3, 0, c.kind, 1}, {5, 0, c.kind, 1}, {4, 0, c.kind, 1}});
    EXPECT_EQ(world->datas->combineCount, c.combines ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndTechnologies, BlockLandTest,
    ::testing::Values(LandCase{"food without technology", Food, 0, false}, LandCase{"food with 23", Food, 23, true},
                      LandCase{"food with 35", Food, 35, false}, LandCase{"culture without technology", Culture, 0, false},
                      LandCase{"culture with 35", Culture, 35, true}, LandCase{"culture with 23", Culture, 23, false},
                      LandCase{"industry without technology", Industry, 0, true}),
    testing_support::NameOfCase());

TEST_F(BlockTest, AtTheCapAGroupStillYieldsAndTheBlockStaysAtItsLevel) {
    // A limit entry is one above the highest level, so 4 means a cap of 3.
    world->datas->limits = {0, 4, 4, 4, 0, 0, 0, 0};  // industry rises at most to 3
    Put({{0, 0, Industry, 3}, {1, 0, Industry, 3}, {3, 0, Industry, 3}, {2, 0, Industry, 3}});
    Transfer();
    EXPECT_EQ(Cell(2, 0).kind, Industry);
    EXPECT_EQ(Cell(2, 0).level, 3);
    EXPECT_EQ(Cell(2, 0).number, 3) << "the number starts afresh";
    // The stock starts at 3, and four blocks of level 3 add 4 x 3 = 12 although the level cannot
    // rise.
    EXPECT_EQ(world->rock, 3 + 12);
}

TEST_F(BlockTest, ACombinedBlockChainsIntoTheNextCombineBeforeAnyNewBlockAppears) {
    // The new block at (2,0) first joins (2,1) and (3,1) at level 1. The result has level 2 and
    // touches (1,0), which leads on to (0,0), so a second group of three is ready and ends at
    // level 3.
    Put({{0, 0, Food, 2}, {1, 0, Food, 2}, {2, 1, Food, 1}, {3, 1, Food, 1}});
    ASSERT_EQ(world->datas->combineCount, 0);
    // Queued without Put, which would play on until the board is at rest and hide the order of
    // events.
    world->NewBlock(2, 0, Food, 1);
    // Watch the chain: no beast from the first combine may appear before the second one.
    bool beastBeforeSecond = false;
    for (int i = 0; i < 2000 && world->datas->combineCount < 2; ++i) {
        fx->Frame();
        if (Kinds(game::BlockKind::Beast) > 0) beastBeforeSecond = true;
    }
    EXPECT_FALSE(beastBeforeSecond);
    // Both combines have queued a beast by now. Settling lets the two appear before they are
    // counted.
    Settle();
    Transfer();
    EXPECT_EQ(world->datas->combineCount, 2);
    EXPECT_EQ(Cell(2, 0).level, 3);
    EXPECT_EQ(Kinds(Food), 1);
    EXPECT_EQ(FoodGained(), 3 + 6) << "three of level 1, then 2 + 2 + 2";
    EXPECT_EQ(Kinds(game::BlockKind::Beast), 2);
}

struct GatherCase {
    const char* name;
    game::BlockKind kind;
    std::vector<Placed> around;
    int yield;
    // Counts blocks of the gatherer's own kind outside its range. Blocks of another kind are not
    // part of it.
    int left;  // blocks of the kind left besides the gatherer
};
void PrintTo(const GatherCase& c, std::ostream* os) { *os << c.name; }

class BlockGatherTest : public BlockTest, public ::testing::WithParamInterface<GatherCase> {};

// The gatherer stands at (2,2) and counts its own level. In the food case (1,1) and (3,3) are in
// range, giving 1 + 1 + 2 = 4, while (2,0) and (0,2) are two cells away and stay. Culture reaches
// the corners (0,0) and (4,4) but leaves the food at (2,3) alone.
const GatherCase kGathers[] = {
    {"food gathers 3 x 3", Food, {{1, 1, Food, 1}, {3, 3, Food, 2}, {2, 0, Food, 3}, {0, 2, Food, 1}}, 1 + 1 + 2, 2},
    {"culture gathers 5 x 5", Culture, {{0, 0, Culture, 1}, {4, 4, Culture, 2}, {2, 3, Food, 1}}, 1 + 1 + 2, 0},
    {"alone", Food, {{0, 0, Food, 1}}, 1, 1},
};

TEST_P(BlockGatherTest, ASkillPlacedBlockGathersItsKindInRangeWhateverLevelOrLand) {
    const GatherCase& c = GetParam();
    Put(c.around);
    // The mark must be on the cell before the block is queued, because Put returns only after the
    // block has settled and gathered. The combine uses the mark up, as checked below.
    Cell(2, 2).skill = true;
    Put({{2, 2, c.kind, 1}});
    Transfer();
    EXPECT_FALSE(Cell(2, 2).skill);
    EXPECT_EQ(Cell(2, 2).kind, c.kind);
    // One level up whatever was gathered, even for the gatherer that finds nothing in range and
    // yields just its own 1.
    EXPECT_EQ(Cell(2, 2).level, 2);
    EXPECT_EQ(Kinds(c.kind), 1 + c.left);
    // Culture is compared without a start value, so this relies on the stock being 0 after
    // loading.
    int gained = c.kind == Food ? FoodGained() : world->culture + world->buttomUI->culture->numberWait;
    EXPECT_EQ(gained, c.yield);
}

INSTANTIATE_TEST_SUITE_P(Gatherers, BlockGatherTest, ::testing::ValuesIn(kGathers), testing_support::NameOfCase());

TEST_F(BlockTest, AnAbsorbedBlockArrivesAfterTheSmoothingAndNeverOvershoots) {
    Put({{0, 0, Food, 1}, {2, 0, Food, 1}});
    world->NewBlock(1, 0, Food, 1);
    // Until the third block settles nothing moves; then both neighbours slide in.
    for (int i = 0; i < 200 && world->movingBlocks.empty(); ++i) fx->Frame();
    ASSERT_EQ(world->movingBlocks.size(), 2u);
    Block& left = Cell(0, 0);
    float previous = (left.aimPosition - left.BoardPosition()).Magnitude();
    int steps = 0;
    // The step limit keeps a block that never arrives from hanging the test; it then fails the
    // upper bound below.
    while (left.moving && steps < 200) {
        fx->Frame();
        ++steps;
        float d = (left.aimPosition - left.BoardPosition()).Magnitude();
        // In the frame of arrival the cell is emptied and put back home, so its distance to the
        // target means nothing any more. While it moves, the distance must shrink each frame and
        // stay above the arrival distance.
        if (left.moving) {
            EXPECT_LT(d, previous);
            EXPECT_GT(d, Block::kArrivalDistance);
        }
        previous = d;
    }
    // Critically damped with a smoothing time of 0.2 s: 100 units take about 0.4 s.
    EXPECT_GE(steps, 15);
    EXPECT_LE(steps, 25);
    EXPECT_EQ(left.BoardPosition(), game::World::CellPosition(0, 0)) << "the emptied cell is back home";
    EXPECT_EQ(left.kind, game::BlockKind::Empty);
    EXPECT_FALSE(left.image->ActiveSelf());
}

// What the sheet's own index ("Pictures/Blocks/index") says picture i shows.
std::string SheetMeaning(const nlohmann::json& index, int i) {
    // A missing or incomplete entry becomes a readable text, so the comparison fails with the
    // picture's number instead of the lookup throwing.
    auto it = index.find(std::to_string(i));
    if (it == index.end() || !it->is_object() || !it->contains("meaning")) return "(no picture " + std::to_string(i) + ")";
    return (*it)["meaning"].get<std::string>();
}

TEST(BlockRulesTest, PicturesFollowTheSheet) {
    std::optional<std::string> text = engine::Resources(game::GameConfig()).ReadText("Pictures/Blocks/index");
    ASSERT_TRUE(text) << "the sheet's index is shipped";
    const nlohmann::json index = nlohmann::json::parse(*text);
    struct Case {
        game::BlockKind kind;
        int land, level, era;
        std::string meaning;  // the index's description, or its beginning up to the picture's subject
    };
    std::vector<Case> cases;
    auto n = [](int v) { return std::to_string(v); };
    for (int land = 1; land <= 4; ++land) {
        for (int level = 1; level <= 3; ++level)
            cases.push_back({Culture, land, level, 0, "culture level " + n(level) + ", land " + n(land)});
        for (int level = 1; level <= 4; ++level)
            cases.push_back({Food, land, level, 0, "food level " + n(level) + ", land " + n(land)});
        for (int level = 5; level <= 8; ++level) cases.push_back({Food, land, level, 0, "food level 5 and higher"});
        // An expected text ending in "(" is only a beginning: the subject named after it is left
        // open.
        cases.push_back({game::BlockKind::Beast, land, 1, 0, "beast on land " + n(land) + " ("});
    }
    // From level 4 on a culture block has one of two styles, kept in its land (1 or 2).
    for (int style = 1; style <= 2; ++style) {
        cases.push_back({Culture, style, 4, 0, "culture level 4, style " + n(style)});
        for (int level = 5; level <= 8; ++level)
            cases.push_back({Culture, style, level, 0, "culture level 5 and higher, style " + n(style)});
    }
    for (int level = 1; level <= 5; ++level) cases.push_back({Industry, 1, level, 0, "industry level " + n(level)});
    // The level passed is era + 1, so a picture wrongly chosen by level would be one off from the
    // one chosen by era.
    for (int era = 0; era <= 5; ++era) cases.push_back({game::BlockKind::War, 1, era + 1, era, "war in era index " + n(era) + " ("});
    for (int level = 0; level <= 14; ++level) cases.push_back({game::BlockKind::Wonder, 1, level, 0, "wonder level " + n(level) + " ("});
    // Level 15 is the last with a picture of its own, and 16 and 40 must fall back to it.
    for (int level : {15, 16, 40}) cases.push_back({game::BlockKind::Wonder, 1, level, 0, "wonder level 15 and higher ("});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " land " << c.land << " level " << c.level << " era " << c.era);
        std::string meaning = SheetMeaning(index, Block::PictureIndex(c.kind, c.land, c.level, c.era));
        EXPECT_EQ(meaning.substr(0, c.meaning.size()), c.meaning);
        // The prefix test alone would accept a longer text, such as "style 10" where "style 1" is
        // expected. Complete descriptions must therefore match in length too.
        if (c.meaning.back() != '(') EXPECT_EQ(meaning.size(), c.meaning.size()) << meaning;
    }
}

TEST_F(BlockTest, InHeroModeANewBlockShowsTheNumberTheSceneGivesItsKindAndLevel) {
    // Replaces the world that SetUp loaded with one in hard mode 1. References to the earlier
    // world's cells would no longer be valid.
    LoadQuiet(1);
    const nlohmann::json hero = SceneFile()["heroMode"];
    // One row per kind and a level per column, so nothing matches.
    const struct {
        game::BlockKind kind;
        int row;
        const char* list;
    } rows[] = {{Culture, 0, "cultureNumbers"}, {Food, 2, "numbers"}, {Industry, 4, "numbers"}};
    // Column is level - 1, so side neighbours differ in level, and the kinds stand in rows 0, 2
    // and 4 with an empty row between them. A combine would change the numbers under test.
    std::vector<Placed> blocks;
    for (const auto& r : rows)
        for (int level = 1; level <= 5; ++level) blocks.push_back({level - 1, r.row, r.kind, level});
    Put(blocks);
    for (const auto& r : rows) {
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE(::testing::Message() << r.kind << " level " << level);
            const Block& cell = Cell(level - 1, r.row);
            ASSERT_EQ(cell.kind, r.kind);
            // The lists start at level 1, hence index level - 1. Culture has a list of its own,
            // while food and industry share one.
            EXPECT_EQ(cell.number, hero[r.list][level - 1].get<int>());
            EXPECT_EQ(cell.numberText->text->text, std::to_string(cell.number));
        }
    }
}

TEST_F(BlockTest, InANormalGameANewBlockShowsItsLevel) {
    // The same check with hard mode 0: the number is the level itself, for each of the three
    // resource kinds.
    LoadQuiet(0);
    Put({{0, 0, Culture, 5}, {2, 0, Food, 1}, {4, 0, Industry, 3}});
    EXPECT_EQ(Cell(0, 0).number, 5);
    EXPECT_EQ(Cell(2, 0).number, 1);
    EXPECT_EQ(Cell(4, 0).number, 3);
}

}  // namespace
