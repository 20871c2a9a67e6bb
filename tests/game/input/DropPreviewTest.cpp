/*
 * Checks what a player is shown while a piece is held over the board: the marked cells, the
 * floating yield, the drawing order and the state dump. The pointer cases press a piece, move it
 * over a cell and run a frame before they read the preview, then release it or carry it off the
 * board. The other cases hold a block with the keyboard's cursor, flip the settings switch, or
 * read the stored preference without a drag. Board set-up and pointer helpers come from the shared
 * scene fixture.
 */
#include "game/input/DropPreview.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Engine.h"
#include "engine/ui/Painter.h"
#include "game/input/Mouse.h"
#include "game/frontend/Esc.h"
#include "tests/game/input/DropPreviewFixture.h"

namespace {

using namespace preview_test;

class DropPreviewTest : public DropPreviewScene {
protected:
    // Three foods of level 1 lie in row 0 with a gap at x = 2. Carrying the one at (3, 0) into the
    // gap puts three side by side and combines them; carrying it to (4, 0) takes it away from the
    // other two and is a plain move.
    void Ready() {
        LoadStill();
        Put({{0, 0, BlockKind::Food, 1}, {1, 0, BlockKind::Food, 1}, {3, 0, BlockKind::Food, 1}});
    }
    // The preview's cells as "(x,y)" in the order it lists them.
    std::string Cells() const {
        // The list is not sorted, so the expected strings pin its order as well as its content.
        std::string s;
        for (const Spot& c : world->dropPreview->Current().Marked())
            s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
        return s;
    }
};

TEST_F(DropPreviewTest, HeldBlockMarksTheCombineAndFloatsItsYieldUntilItLeavesTheBoardOrIsDropped) {
    Ready();
    Down(At(3, 0));
    MoveTo(At(2, 0));
    fx->Frame();
    ASSERT_TRUE(world->dropPreview->Shown());
    // The landing cell comes first, then the cell the block leaves, then the two foods it combines
    // with, the nearer one first.
    EXPECT_EQ(Cells(), "(2,0)(3,0)(1,0)(0,0)");
    for (Spot c : {Spot{0, 0}, Spot{1, 0}, Spot{2, 0}, Spot{3, 0}})
        EXPECT_TRUE(world->dropPreview->marks[c.x][c.y]->ActiveSelf()) << c.x << "," << c.y;
    // A cell outside the outcome, to show that the marks are not simply all switched on.
    EXPECT_FALSE(world->dropPreview->marks[4][0]->ActiveSelf());
    ASSERT_TRUE(world->dropPreview->yield->ActiveSelf());
    engine::Node* food = world->dropPreview->amounts[0];
    EXPECT_TRUE(food->ActiveSelf());
    // Slot 0 of the amounts is food and slot 2 is culture. The label has to agree with the yield
    // of 3 in the dump below.
    EXPECT_EQ(food->Find("Text")->text->text, "+3");
    EXPECT_FALSE(world->dropPreview->amounts[2]->ActiveSelf()) << "no culture in this drop";
    nlohmann::json dump = world->DumpState()["preview"];
    EXPECT_TRUE(dump["shown"].get<bool>());
    EXPECT_EQ(dump["yield"]["food"], 3);
    EXPECT_EQ(dump["cells"].size(), 4u);
    EXPECT_EQ(dump["cells"][0]["change"], "combine");

    // Off the board: nothing is previewed; back over a cell: again.
    MoveTo({5, 5});
    fx->Frame();
    EXPECT_FALSE(world->dropPreview->Shown());
    EXPECT_FALSE(world->dropPreview->marks[0][0]->ActiveSelf());
    EXPECT_FALSE(world->dropPreview->yield->ActiveSelf());
    MoveTo(At(2, 0));
    fx->Frame();
    EXPECT_TRUE(world->dropPreview->Shown());
    // Over its own cell a block would go nowhere.
    MoveTo(At(3, 0));
    fx->Frame();
    EXPECT_FALSE(world->dropPreview->Shown());
    // The preview is already hidden over the block's own cell, so the block goes back to (2, 0) to
    // make the release a real drop.
    MoveTo(At(2, 0));
    Up(At(2, 0));
    EXPECT_FALSE(world->dropPreview->Shown());
    EXPECT_FALSE(world->DumpState()["preview"]["shown"].get<bool>());
}

// The place of a node's graphic in the frame's drawing order (-1: not drawn).
int DrawIndex(engine::Engine& engine, const engine::Node* node) {
    // Items are collected in drawing order, so a higher index is painted later and lies on top.
    std::vector<engine::DrawItem> items;
    engine.painter().Collect(engine, items);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].node == node) return static_cast<int>(i);
    return -1;
}

// A plain move: the held block hangs over the cell it would land on, and that
// cell's brackets must still show, drawn over the block; its tint stays under it.
TEST_F(DropPreviewTest, TheLandingCellsBracketsDrawOverTheHeldBlock) {
    Ready();
    Down(At(3, 0));
    MoveTo(At(4, 0));
    fx->Frame();
    ASSERT_TRUE(world->dropPreview->Shown());
    EXPECT_EQ(Cells(), "(4,0)(3,0)");
    engine::Node* held = world->mouse->block->image;
    ASSERT_TRUE(held && held->ActiveInHierarchy());
    int block = DrawIndex(fx->engine, held);
    // Without this check a block that is not drawn would give -1, and any drawn bracket would pass
    // as lying over it.
    ASSERT_GE(block, 0);
    engine::Node* mark = world->dropPreview->marks[4][0];
    // The loop below would pass without checking anything if the mark had no brackets.
    ASSERT_GT(mark->ChildCount(), 0u);
    for (const auto& bracket : mark->Children())
        EXPECT_GT(DrawIndex(fx->engine, bracket.get()), block) << bracket->Name() << " is hidden under the held block";
    int tint = DrawIndex(fx->engine, world->dropPreview->tints[4][0]);
    // An undrawn tint gives -1, which would satisfy the comparison with the block, so it is ruled
    // out first.
    EXPECT_GE(tint, 0);
    EXPECT_LT(tint, block) << "the tint does not wash the held block";
}

TEST_F(DropPreviewTest, BlockPutBackWithEscapeTakesItsPreviewAlong) {
    Ready();
    fx->Key(engine::KeyCode::Down);  // the cursor shows
    // Five steps left and five down reach the corner (0, 0) from any cell of the 5 x 5 board, so
    // the test does not depend on where the cursor first appears.
    for (int i = 0; i < 5; ++i) fx->Key(engine::KeyCode::Left);
    for (int i = 0; i < 5; ++i) fx->Key(engine::KeyCode::Down);
    for (int i = 0; i < 3; ++i) fx->Key(engine::KeyCode::Right);  // on (3, 0)
    // Space picks the block up and the next key carries it to (2, 0), the same move as in the
    // pointer test.
    fx->Key(engine::KeyCode::Space);
    fx->Key(engine::KeyCode::Left);
    fx->Frame();
    ASSERT_TRUE(world->dropPreview->Shown()) << "the keyboard's cursor previews as the mouse does";
    EXPECT_EQ(Cells(), "(2,0)(3,0)(1,0)(0,0)");
    fx->Key(engine::KeyCode::Escape);
    fx->Frame();
    EXPECT_FALSE(world->dropPreview->Shown());
    EXPECT_EQ(Cell(3, 0).kind, BlockKind::Food) << "put back, nothing dropped";
}

TEST_F(DropPreviewTest, ASkillThatCannotBePaidPreviewsNothing) {
    LoadStill();
    Put({{1, 1, BlockKind::Beast, 1}});
    world->buttomUI->skillNumbers = {1};
    world->buttomUI->UpdateSkill();
    auto& slot = *world->buttomUI->skills.at(0);
    // The price is the only obstacle: the same skill over the same beast does preview below, once
    // there is rock enough.
    world->rock = 0;
    HoldOver(slot.WorldRect().Center(), 1, 1);
    EXPECT_FALSE(world->dropPreview->Shown());
    // Letting go off the board ends the first hold without using the skill, so the slot can be
    // pressed again.
    MoveTo({5, 5});
    Up({5, 5});
    world->rock = kRich;
    HoldOver(slot.WorldRect().Center(), 1, 1);
    EXPECT_TRUE(world->dropPreview->Shown());
    EXPECT_EQ(world->dropPreview->Current().yield.food, DropEffects::kBeastFood);
}

// The switch of the settings panel turns the preview off and on, and is stored at once.
TEST_F(DropPreviewTest, TheSettingsSwitchTurnsThePreviewOffAndIsStored) {
    Ready();
    ASSERT_NE(world->esc, nullptr);
    // The language is fixed because the dump holds the translated label. The second half repeats
    // the check in English.
    world->menuData->english = 0;
    world->OpenEsc();
    EXPECT_EQ(world->esc->DumpState()["preview"], "落子预览：开");
    world->esc->ChangePreview();
    EXPECT_EQ(world->esc->DumpState()["preview"], "落子预览：关");
    // Read before the panel closes, which shows that the switch itself stores the value. The
    // default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(Prefs().GetInt(game::DropPreview::kPreference, -1), 0);
    world->esc->CloseEsc();
    // This is the move that previews a combine in the first test, so only the switch can keep it
    // hidden.
    Down(At(3, 0));
    MoveTo(At(2, 0));
    fx->Frame();
    EXPECT_FALSE(world->dropPreview->Shown()) << "switched off";
    EXPECT_FALSE(world->dropPreview->marks[0][0]->ActiveSelf());
    MoveTo({5, 5});
    Up({5, 5});
    world->menuData->english = 1;
    world->OpenEsc();
    world->esc->ChangePreview();
    EXPECT_EQ(world->esc->DumpState()["preview"], "Drop preview: On");
    EXPECT_EQ(Prefs().GetInt(game::DropPreview::kPreference, -1), 1);
}

// Only a stored 0 turns the preview off; a missing or damaged value reads as on.
TEST_F(DropPreviewTest, StoredPreferenceReadsAsOnUnlessItSaysOff) {
    struct Stored {
        const char* name;
        float value;
        bool set;
        int expected;
    };
    // For the missing case nothing is written and its value is unused.
    for (const Stored& s : {Stored{"missing", 0, false, 1}, Stored{"off", 0, true, 0}, Stored{"on", 1, true, 1},
                            Stored{"out of range", 7, true, 1}, Stored{"negative", -3, true, 1}}) {
        SCOPED_TRACE(s.name);
        // Each case starts from an empty store, otherwise the missing case could read what an
        // earlier one left.
        Prefs().Store().DeleteAll();
        if (s.set) Prefs().SetInt(game::DropPreview::kPreference, static_cast<int>(s.value));
        EXPECT_EQ(game::DropPreview::StoredPreference(Prefs()), s.expected);
    }
    // A value of the wrong type in the file.
    Prefs().Store().DeleteAll();
    // The number is zero but it is stored as a float, so it must not count as the stored integer 0
    // that means off.
    Prefs().SetFloat(game::DropPreview::kPreference, 0.0f);
    EXPECT_EQ(game::DropPreview::StoredPreference(Prefs()), 1);
}

}  // namespace
