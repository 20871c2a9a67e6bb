// A game's moves, made by the pointer through the real scenes, are recorded
// as the game takes them, and their list played into a fresh scene gives the
// very same game: the same dump, frame for frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/null/HeadlessPlatform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "game/GameConfig.h"
#include "game/GameServices.h"
#include "game/board/Block.h"
#include "game/board/World.h"
#include "game/progression/ChooseHero.h"
#include "game/progression/HeroSelection.h"
#include "game/core/MoveLog.h"
#include "game/scenes/MovePlayer.h"
#include "game/scenes/SceneRegistry.h"
#include "game/settings/GamePrefs.h"
#include "support/EnvGuard.h"
#include "support/TempFolder.h"

namespace {

using game::Move;
using game::MovePlayer;
using Awaiting = game::MovePlayer::Awaiting;

// One run of the game: its own data folder (so slots other tests save at the
// same time stay out of its dump) and preferences, services with a move log
// kept in memory, a headless engine and a player's hand on it.
struct GameRun {
    explicit GameRun(uint64_t seed, bool guideRead = true)
        : dataDir("EPOCHS_DATA_DIR", folder.Path().string()), store(folder.File("prefs.json")), services(store),
          platform(MovePlayer::kScreenWidth, MovePlayer::kScreenHeight), engine(platform, game::GameConfig(), seed),
          player(platform, engine, services) {
        MovePlayer::SeasonedPlayer(services.prefs);
        if (!guideRead) services.prefs.SetInt("finishGuide", 0);
        services.moveLog = std::make_unique<game::MoveLog>();
        engine.SetDrawing(false);
        game::SceneRegistry::RegisterAll(engine, services);
    }
    const game::MoveList& Recorded() const { return services.moveLog->List(); }

    testing_support::TempFolder folder{"epochs-moves"};
    testing_support::EnvGuard dataDir;
    engine::PrefStore store;
    game::GameServices services;
    engine::HeadlessPlatform platform;
    engine::Engine engine;
    MovePlayer player;
};

// The first drop of a movable block onto an edge neighbour in the active
// region, named as the game will record it (into an empty cell or a swap).
Move FirstNeighbourDrop(const game::World& w) {
    for (int y = 0; y < w.hightLimit; ++y)
        for (int x = 0; x < w.wideLimit; ++x) {
            const game::Block& from = *w.blockCells[x][y];
            if (from.kind == game::BlockKind::Empty || !from.canMove) continue;
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{0, -1}}) {
                const int tx = x + dx, ty = y + dy;
                if (!w.InActiveRegion(tx, ty) || !w.blockCells[tx][ty]->canMove) continue;
                const bool empty = w.blockCells[tx][ty]->kind == game::BlockKind::Empty;
                return empty ? Move::Shift(x, y, tx, ty) : Move::Swap(x, y, tx, ty);
            }
        }
    return Move::EraPage();
}

TEST(MovePlayer, MovesMadeByThePointerReplayToTheSameGame) {
    nlohmann::json end;
    game::MoveList recorded;
    {
        // Hero Mode: the game opens with a hero offer, then the board.
        GameRun made(7);
        ASSERT_TRUE(made.player.Start({7, 3}));
        ASSERT_EQ(made.Recorded().header, (game::GameHeader{7, 3}));
        for (int turn = 0; turn < 14; ++turn) {
            ASSERT_TRUE(made.player.WaitForDecision());
            Move move = Move::EraPage();
            switch (made.player.Await()) {
                case Awaiting::HeroChoice:
                    move = Move::HeroChoice(made.player.world()->chooseHero->heroSelections[0]->number);
                    break;
                case Awaiting::Board: move = FirstNeighbourDrop(*made.player.world()); break;
                default: FAIL() << "the game waits for something this game never shows";
            }
            std::string why;
            ASSERT_TRUE(made.player.Play(move, why)) << move.ToText() << ": " << why;
            ASSERT_EQ(made.Recorded().moves.back(), move) << "recorded as the game took it";
        }
        made.player.PlayOut();
        recorded = made.Recorded();
        end = made.engine.DumpState();
        EXPECT_EQ(recorded.moves.front().kind, game::MoveKind::HeroChoice);
        EXPECT_EQ(recorded.moves.size(), 14u) << "one line per decision, none for the frames between";
    }
    // Through the text, as a file would carry it.
    game::ParsedMoveList parsed = game::ParseMoveList(recorded.ToText());
    ASSERT_TRUE(parsed.list) << parsed.error;
    GameRun replayed(7);
    std::string error;
    ASSERT_TRUE(replayed.player.Replay(*parsed.list, parsed.moveLines, error)) << error;
    EXPECT_EQ(replayed.Recorded(), recorded) << "the replay took every move as itself";
    const nlohmann::json again = replayed.engine.DumpState();
    EXPECT_EQ(again["frame"], end["frame"]);
    EXPECT_EQ(again["state"]["cells"], end["state"]["cells"]);
    EXPECT_EQ(again, end);
}

TEST(MovePlayer, AMoveTakenBackAndMadeAgainReplaysAsTheGameWent) {
    game::MoveList recorded;
    nlohmann::json end;
    {
        GameRun made(11);
        ASSERT_TRUE(made.player.Start({11, 2}));
        for (Move step : {Move::EraPage(), Move::Undo(), Move::Redo(), Move::EraPage(), Move::Undo()}) {
            ASSERT_TRUE(made.player.WaitForDecision());
            if (step == Move::EraPage()) step = FirstNeighbourDrop(*made.player.world());
            std::string why;
            ASSERT_TRUE(made.player.Play(step, why)) << step.ToText() << ": " << why;
        }
        ASSERT_TRUE(made.player.WaitForDecision());
        made.player.PlayOut();
        recorded = made.Recorded();
        end = made.engine.DumpState();
    }
    ASSERT_EQ(recorded.moves.size(), 5u);
    EXPECT_EQ(recorded.moves[1], Move::Undo());
    EXPECT_EQ(recorded.moves[2], Move::Redo());
    // One turn stands: the first move made again, the second taken back.
    EXPECT_EQ(end["state"]["calendar"]["turn"], 1);
    GameRun replayed(11);
    std::string error;
    ASSERT_TRUE(replayed.player.Replay(recorded, {}, error)) << error;
    EXPECT_EQ(replayed.engine.DumpState(), end);
}

TEST(MovePlayer, ADropTheBoardRefusesIsNoMove) {
    GameRun run(3);
    ASSERT_TRUE(run.player.Start({3, 1}));
    ASSERT_TRUE(run.player.WaitForDecision());
    const game::World& w = *run.player.world();
    // A block carried to the far corner of the region, out of its reach.
    int fx = -1, fy = -1;
    for (int y = 0; y < w.hightLimit && fx < 0; ++y)
        for (int x = 0; x < w.wideLimit && fx < 0; ++x)
            if (w.blockCells[x][y]->kind != game::BlockKind::Empty && w.blockCells[x][y]->canMove) fx = x, fy = y;
    ASSERT_GE(fx, 0);
    const int tx = fx < w.wideLimit / 2 ? w.wideLimit - 1 : 0, ty = fy < w.hightLimit / 2 ? w.hightLimit - 1 : 0;
    std::string why;
    EXPECT_FALSE(run.player.Play(Move::Shift(fx, fy, tx, ty), why));
    EXPECT_EQ(why, "the game did not take it");
    EXPECT_TRUE(run.Recorded().moves.empty());
}

TEST(MovePlayer, AReplayNamesTheLineOfAMoveTheGameDoesNotWaitFor) {
    game::ParsedMoveList parsed =
        game::ParseMoveList("epochs moves 1\nseed 2\ndifficulty 2\nmode normal\n\n# the board comes first\ntech 5\n");
    ASSERT_TRUE(parsed.list) << parsed.error;
    GameRun run(2);
    std::string error;
    EXPECT_FALSE(run.player.Replay(*parsed.list, parsed.moveLines, error));
    // The culture never comes in for it: the panel cannot open.
    EXPECT_EQ(error, "line 7 (\"tech 5\"): the game waits for a move on the board, not for a technology card");
}

TEST(MovePlayer, TheGuidesPagesAreMovesOfAPlayerWhoHasNotReadIt) {
    game::MoveList recorded;
    nlohmann::json end;
    {
        GameRun made(5, false);
        ASSERT_TRUE(made.player.Start({5, 2}));
        int pages = 0;
        while (made.player.Await() == Awaiting::Guide && pages < 20) {
            std::string why;
            ASSERT_TRUE(made.player.Play(Move::GuidePage(), why)) << why;
            ++pages;
            ASSERT_TRUE(made.player.WaitForDecision());
        }
        EXPECT_GE(pages, 1);
        ASSERT_EQ(made.player.Await(), Awaiting::Board) << "the last page closes the guide";
        std::string why;
        ASSERT_TRUE(made.player.Play(FirstNeighbourDrop(*made.player.world()), why)) << why;
        made.player.PlayOut();
        recorded = made.Recorded();
        end = made.engine.DumpState();
        EXPECT_EQ(static_cast<int>(recorded.moves.size()), pages + 1);
    }
    GameRun replayed(5, false);
    std::string error;
    ASSERT_TRUE(replayed.player.Replay(recorded, {}, error)) << error;
    EXPECT_EQ(replayed.engine.DumpState(), end);
}

}  // namespace
