/*
 * Checks when the information panel appears over a board cell and what it says. Hovering is
 * simulated by moving the pointer to a cell and running fixed steps, while a right click skips the
 * wait. The delay depends on a per-kind counter kept in the world's data, so hovers in one test
 * build on those before. The remaining tests cover the cases in which hovering must not act as
 * usual: during a drag and over an empty cell.
 */
#include "game/bar/InformationPanel.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "tests/game/board/BarSceneFixture.h"

namespace {

using bar_test::BarScene;
using bar_test::HeldPiece;

class InformationPanelTest : public BarScene {
protected:
    // Hovers the cell for a number of fixed steps and tells whether the panel showed.
    bool ShownAfter(game::Block& cell, int steps) {
        MoveTo(cell.WorldPosition());
        // Moving onto the cell is counted as the first step, hence one fewer here.
        fx->Frame(steps - 1);
        bool shown = PanelShown();
        // The answer is read before leaving, because leaving hides the panel. It also resets the
        // hover count, so the next call waits from zero.
        MoveTo(Away());
        return shown;
    }
};

TEST_F(InformationPanelTest, ACellIsDescribedAfterHalfASecondTheFirstTwoTimesThenAfterTwoSeconds) {
    game::World& w = LoadWithPanel();
    Put({{1, 1, game::BlockKind::Culture, 1}});
    game::Block& cell = Cell(1, 1);
    constexpr int kFirst = game::InformationPanel::kFirstHoverSteps;
    constexpr int kLater = game::InformationPanel::kHoverSteps;
    // Too short a hover shows nothing and does not use up one of the two quick descriptions.
    EXPECT_FALSE(ShownAfter(cell, kFirst - 2));
    EXPECT_TRUE(ShownAfter(cell, kFirst + 1));
    EXPECT_TRUE(ShownAfter(cell, kFirst + 1));
    // Only the two hovers that showed the panel were counted. From now on the same kirst + 1 steps
    // are too few, and the longer wait applies.
    EXPECT_EQ(w.datas->blockGuides[game::ToNumber(game::BlockKind::Culture)].number, 2);
    EXPECT_FALSE(ShownAfter(cell, kFirst + 1)) << "the third time waits for two seconds";
    EXPECT_TRUE(ShownAfter(cell, kLater + 1));
    EXPECT_EQ(w.datas->blockGuides[game::ToNumber(game::BlockKind::Culture)].number, 3);
    EXPECT_EQ(w.showBlockCount, 0) << "leaving the cell starts the count afresh";
}

// One combination of language, block kind and level; for a wonder the level also picks its name.
struct DescriptionCase {
    const char* name;
    int english;
    game::BlockKind kind;
    int level;
};
void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

class InformationPanelDescription : public InformationPanelTest,
                                    public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(InformationPanelDescription, TheDescriptionFollowsTheLanguageAndAWonderIsNamedByItsOwnName) {
    const DescriptionCase& c = GetParam();
    game::World& w = LoadWithPanel(c.english);
    game::Block& cell = Cell(2, 2);
    cell.kind = c.kind;
    cell.level = c.level;
    // The cell is refreshed by hand because its kind and level were written directly. This may
    // alter a wonder's level, so it is written again afterwards.
    cell.CheckNull();
    if (c.kind == game::BlockKind::Wonder) cell.level = c.level;  // a built wonder keeps the level it was given
    MoveTo(cell.WorldPosition());
    // A right click describes the cell at once.
    fx->Inject(engine::InputEventType::MouseDown, cell.WorldPosition(), 1);
    // The press needs a frame of its own to be handled. The panel is then checked without the
    // hover delay having passed.
    fx->Frame();
    fx->Inject(engine::InputEventType::MouseUp, cell.WorldPosition(), 1);
    ASSERT_TRUE(PanelShown());
    const game::BlockGuide& guide = w.datas->blockGuides[game::ToNumber(c.kind)];
    std::string name = c.english ? guide.englishName : guide.name;
    // A wonder's title comes from the names indexed by level, here entry 3, but its description is
    // still the general one for its kind.
    if (c.kind == game::BlockKind::Wonder)
        name = c.english ? w.datas->wonderNames[c.level].english : w.datas->wonderNames[c.level].name;
    EXPECT_EQ(PanelName(), name);
    EXPECT_EQ(PanelText(), c.english ? guide.englishDis : guide.discription);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndKinds, InformationPanelDescription,
                         ::testing::Values(DescriptionCase{"Chinese food", 0, game::BlockKind::Food, 1},
                                           DescriptionCase{"English food", 1, game::BlockKind::Food, 1},
                                           DescriptionCase{"Chinese wonder", 0, game::BlockKind::Wonder, 3},
                                           DescriptionCase{"English wonder", 1, game::BlockKind::Wonder, 3}),
                         testing_support::NameOfCase());

TEST_F(InformationPanelTest, HoveringDuringADragNeitherEnlargesACellNorMakesItTheHoveredOne) {
    game::World& w = LoadWithPanel();
    Put({{1, 1, game::BlockKind::Food, 1}, {3, 3, game::BlockKind::Food, 1}});
    MoveTo(Cell(1, 1).WorldPosition());
    EXPECT_EQ(w.showingBlock, &Cell(1, 1));
    // A hovered cell is drawn at 1.05 and one at rest at 0.95, which are the two scales told apart
    // below.
    EXPECT_FLOAT_EQ(Cell(1, 1).localScale.x, 1.05f);

    HeldPiece* piece = fx->engine.Find("Canvas")->Add<HeldPiece>(&w);
    engine::PointerEvent press;
    press.pointerId = -1;
    // From here the mouse holds a piece, which is what makes the following moves part of a drag.
    ASSERT_TRUE(mouse->TryBegin(piece, press));
    w.showingBlock = nullptr;
    MoveTo(Cell(3, 3).WorldPosition());
    EXPECT_FLOAT_EQ(Cell(3, 3).localScale.x, 0.95f);
    EXPECT_FLOAT_EQ(Cell(1, 1).localScale.x, 0.95f) << "the cell left behind still shrinks back";
    // Ends the drag, so the mouse does not still hold the piece when the scene is taken down.
    mouse->Cancel(piece);
}

TEST_F(InformationPanelTest, AnEmptyCellIsNeverDescribed) {
    game::World& w = LoadWithPanel();
    MoveTo(Cell(0, 0).WorldPosition());
    EXPECT_EQ(w.showingBlock, &Cell(0, 0));
    // Five steps past even the longer delay, so a description that was merely late would have
    // appeared.
    fx->Frame(game::InformationPanel::kHoverSteps + 5);
    EXPECT_FALSE(PanelShown());
    // The cell is the hovered one, yet its steps are not counted at all.
    EXPECT_EQ(w.showBlockCount, 0);
}

}  // namespace
