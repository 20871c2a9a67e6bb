// The lists of states to undo and redo: how far back they reach, what a new
// move drops, and the state held while the technology panel is open.
#include "game/data/UndoHistory.h"

#include <gtest/gtest.h>

namespace {

using game::SaveData;
using game::UndoHistory;

// A state told apart by its turn.
SaveData Turn(int turn) {
    SaveData d;
    d.Scoreturn = turn;
    return d;
}

TEST(UndoHistoryTest, OneLevelKeepsTheLastMoveAndRedoPutsItBack) {
    UndoHistory h;
    h.Record(Turn(0));
    h.Record(Turn(1));
    ASSERT_EQ(h.UndoCount(), 1u) << "only the newest is kept";
    EXPECT_EQ(h.Undo(Turn(2)).Scoreturn, 1);
    EXPECT_FALSE(h.CanUndo());
    EXPECT_EQ(h.Redo(Turn(1)).Scoreturn, 2);
    EXPECT_EQ(h.UndoCount(), 1u);
    EXPECT_FALSE(h.CanRedo());
}

TEST(UndoHistoryTest, WithoutALimitEveryMoveGoesBackInTurnAndANewMoveDropsTheRedoList) {
    UndoHistory h;
    h.SetLimit(0);
    for (int t = 0; t < 5; ++t) h.Record(Turn(t));
    EXPECT_EQ(h.Undo(Turn(5)).Scoreturn, 4);
    EXPECT_EQ(h.Undo(Turn(4)).Scoreturn, 3);
    EXPECT_EQ(h.RedoCount(), 2u);
    h.Record(Turn(3));
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.UndoCount(), 4u);
    // Back to one level: the oldest go.
    h.SetLimit(1);
    EXPECT_EQ(h.UndoCount(), 1u);
    EXPECT_EQ(h.Undo(Turn(4)).Scoreturn, 3);
}

TEST(UndoHistoryTest, AHeldStateIsRecordedByTheChoiceAndAMissingOneForgetsTheHistory) {
    UndoHistory h;
    h.SetLimit(0);
    h.Record(Turn(0));
    h.Hold(Turn(1));
    h.RecordHeld();
    EXPECT_EQ(h.UndoCount(), 2u);
    EXPECT_EQ(h.Undo(Turn(9)).Scoreturn, 1) << "the state from before the panel opened";
    // Another move uses the hold up.
    h.Hold(Turn(2));
    h.Record(Turn(3));
    h.RecordHeld();
    EXPECT_FALSE(h.CanUndo()) << "no state held: the choice cannot be taken back, nor anything before it";
    EXPECT_FALSE(h.CanRedo());
}

}  // namespace
