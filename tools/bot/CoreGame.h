#pragma once
// One game played by the bot on the game's core alone (game/core): no
// engine, no scene, no frames. The players decide as they do through the
// real input path, from the same board and stocks, and their decisions are
// handed to the core as moves. Between decisions the board rests for as many
// fixed steps as the real-path bot's frames leave it (a wait frame is five
// steps, a press or a carry one), so that starvation counts the same.
#include <memory>
#include <string>

#include "BotGame.h"
#include "game/core/CoreTables.h"
#include "game/core/GameState.h"

namespace bot {

class CoreGame {
public:
    CoreGame(const GameSettings& settings, std::shared_ptr<const game::CoreTables> tables);

    // Plays the game to its end and reports it.
    GameResult Play();
    // The state as it stands (at the end once Play has returned).
    const game::GameState& State() const { return state_; }

    // The tables of the shipped data, read once through a headless battle
    // scene whose preferences go to folder.
    static std::shared_ptr<const game::CoreTables> LoadTables(const std::string& folder);
    // The board of a result: one letter and level per cell of the region, rows from the top.
    static std::string BoardText(const game::DropEffects::Board& board);

private:
    bool ChooseTech();
    bool PlayMove();
    GameResult Finish(const std::string& ending);
    // Fixed steps at rest the real path's frames leave after a course of steps
    // that began in a frame of firstFrame steps, then frames of five.
    static int RestAfter(int steps, int firstFrame);

    GameSettings settings_;
    std::shared_ptr<const game::CoreTables> tables_;
    game::GameState state_;
    GreedyPlayer greedy_;
    CarelessPlayer careless_;
    int refused_ = 0;
};

}  // namespace bot
