#pragma once
// One game played by the bot on the game's core alone (game/core): no
// engine, no scene, no frames. The players decide as they do through the
// real input path, from the same board and stocks, and their decisions are
// handed to the core as moves. Between decisions the board rests for as many
// fixed steps as the real-path bot's frames leave it (a wait frame is five
// steps, a press or a carry one), so that starvation counts the same.
#include <cstdint>
#include <memory>
#include <string>

#include "BotGame.h"
#include "game/core/CoreTables.h"
#include "game/core/GameState.h"
#include "game/core/Move.h"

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
    // The real-path bot's frames, on the core: a frame of us microseconds
    // planned as the engine plans it (the leftover, the pause of the
    // technology panel); move, when given, is what the frame's press or
    // release does before the frame's update. pauses: the frame opens the
    // technology panel, whose pause holds the frame's steps for later.
    using GameMove = game::Move;
    void Frame(int64_t us, const GameMove* move = nullptr, bool pauses = false);
    // Press, carry and release; the release ends with move when the drop is taken.
    void Drag(const GameMove& move);
    void Click(const GameMove* onRelease = nullptr, bool pauses = false);
    bool HandleTechPanel();
    bool HandleHeroChoice();
    bool HandleEraPage();
    bool OpenTechWhenDue();
    bool UseSkill();
    // Puts a held hero down where it brings enough; true when the core took it.
    bool UseHero();
    bool PlayMove();
    GameResult Finish(const std::string& ending);
    GameSettings settings_;
    std::shared_ptr<const game::CoreTables> tables_;
    game::GameState state_;
    GreedyPlayer greedy_;
    CarelessPlayer careless_;
    int refused_ = 0;
    int heroes_ = 0;
    int heroesUsed_ = 0;
    int64_t leftoverUs_ = 0;
    bool firstFrame_ = true;
    bool paused_ = false;        // the technology panel is up
    bool techPanel_ = false;
    float heroPanelSeconds_ = 0;  // how long the hero choice has been open (its opening plays 0.35 s)
    bool accepted_ = false;       // the last move given to a frame was taken
    bool heroWasUp_ = false;
};

}  // namespace bot
