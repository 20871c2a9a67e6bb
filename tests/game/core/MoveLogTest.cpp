// The move log writes each move the moment it is made, so the file holds
// the game up to its last move even while the game still runs (or after it
// crashed); each game of a run gets a file of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/core/MoveLog.h"
#include "support/TempFolder.h"

namespace {

using game::Move;
using game::MoveLog;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MoveLog, EachMoveIsInTheFileAsSoonAsItIsMade) {
    testing_support::TempFolder folder("epochs-movelog");
    const std::string path = folder.File("game.moves");
    MoveLog log(path);
    log.Begin({9, 4});
    log.Record(Move::HeroChoice(2));
    log.Record(Move::Swap(1, 1, 1, 2));
    // Read while the log is still open: nothing waits in a buffer.
    game::ParsedMoveList parsed = game::ParseMoveList(Read(path));
    ASSERT_TRUE(parsed.list) << parsed.error;
    EXPECT_EQ(*parsed.list, log.List());
    EXPECT_EQ(parsed.list->header, (game::GameHeader{9, 4}));
    EXPECT_EQ(parsed.list->moves.size(), 2u);
    EXPECT_TRUE(log.TakeError().empty());
}

TEST(MoveLog, ALaterGameOfTheRunGoesToAFileOfItsOwn) {
    testing_support::TempFolder folder("epochs-movelog");
    MoveLog log(folder.File("game.moves"));
    log.Begin({1, 1});
    log.Record(Move::Shift(0, 0, 0, 1));
    log.Begin({2, 2});
    log.Record(Move::EraPage());
    EXPECT_EQ(log.Games(), 2);
    EXPECT_EQ(log.File(), folder.File("game-2.moves"));
    game::ParsedMoveList first = game::ParseMoveList(Read(folder.File("game.moves")));
    game::ParsedMoveList second = game::ParseMoveList(Read(folder.File("game-2.moves")));
    ASSERT_TRUE(first.list && second.list);
    EXPECT_EQ(first.list->moves, std::vector<Move>{Move::Shift(0, 0, 0, 1)}) << "the first game is kept whole";
    EXPECT_EQ(second.list->header.seed, 2u);
    EXPECT_EQ(second.list->moves, std::vector<Move>{Move::EraPage()});
}

TEST(MoveLog, AGameNoHeaderDealsRecordsNothing) {
    testing_support::TempFolder folder("epochs-movelog");
    MoveLog log(folder.File("game.moves"));
    log.Record(Move::EraPage());  // before any game
    log.Begin({1, 2});
    log.Record(Move::Technology(3));
    log.Stop();  // a slot is loaded
    log.Record(Move::Technology(4));
    EXPECT_FALSE(log.Recording());
    game::ParsedMoveList parsed = game::ParseMoveList(Read(folder.File("game.moves")));
    ASSERT_TRUE(parsed.list) << parsed.error;
    EXPECT_EQ(parsed.list->moves, std::vector<Move>{Move::Technology(3)});
}

TEST(MoveLog, AFileThatCannotBeWrittenIsReportedOnceAndTheMovesAreKept) {
    testing_support::TempFolder folder("epochs-movelog");
    MoveLog log(folder.File("no-such-folder/game.moves"));
    log.Begin({1, 1});
    log.Record(Move::Shift(0, 0, 1, 0));
    const std::string error = log.TakeError();
    EXPECT_NE(error.find("no-such-folder/game.moves"), std::string::npos) << error;
    log.Record(Move::Shift(1, 0, 0, 0));
    EXPECT_TRUE(log.TakeError().empty()) << "said once";
    EXPECT_EQ(log.List().moves.size(), 2u);
}

TEST(MoveLog, TheNumberOfALaterGameGoesBeforeTheExtension) {
    EXPECT_EQ(MoveLog::FileOf("game.moves", 1), "game.moves");
    EXPECT_EQ(MoveLog::FileOf("out/game.moves", 3), "out/game-3.moves");
    EXPECT_EQ(MoveLog::FileOf("out.d/game", 2), "out.d/game-2");
    EXPECT_EQ(MoveLog::FileOf("out/.moves", 2), "out/.moves-2");
}

}  // namespace
