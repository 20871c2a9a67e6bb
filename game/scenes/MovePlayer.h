#pragma once
// Hands moves to a battle scene on a headless engine as a player's hand
// would: presses, pointer moves and releases on the cells, the bar's wells
// and slots, the cards and the pages, injected into the engine's event path,
// so each move reaches the game by the same entry points a player's does.
// It waits between moves by one fixed rule (frames of a tenth of a second
// until the game can take a decision), so a move list plays the same frames
// every time: `--replay` plays a whole list with it, and the bot makes its
// gestures and its start through it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/null/HeadlessPlatform.h"
#include "game/core/MoveList.h"

namespace engine {
class Engine;
}

namespace game {

class GameServices;
class GamePrefs;
class World;

class MovePlayer {
public:
    // Screen of the headless engine: small, since nothing is looked at, but
    // big enough that every cell covers many pixels for the hit tests.
    static constexpr int kScreenWidth = 128;
    static constexpr int kScreenHeight = 72;
    // A waiting frame is five fixed steps long (the most one frame runs).
    static constexpr int64_t kWaitFrameUs = 5 * engine::HeadlessPlatform::kFrameUs;
    // Waiting frames after which a game that takes no decision counts as stuck.
    static constexpr int kStuckFrames = 20000;
    // Hero Mode's first hero offer opens a moment after the scene starts.
    static constexpr int kHeroOfferFrames = 10;

    // What the game waits for now.
    enum class Awaiting {
        Nothing,     // time must pass first: something moves, opens or appears
        Guide,       // a page of the first-game guide is up
        Technology,  // the technology panel is open and takes a card
        HeroChoice,  // the heroes offered can be taken
        EraPage,     // the era page can be closed
        Board,       // the board is still: a block, a skill or a hero can be played
        Over,        // the game is lost or won
    };

    // Plays on engine over platform, whose scenes services serve; all must outlive this.
    MovePlayer(engine::HeadlessPlatform& platform, engine::Engine& engine, GameServices& services);

    // The preferences of a player who has started the game before, read both
    // guides and plays in English (the bot's and a replay's).
    static void SeasonedPlayer(GamePrefs& prefs);

    // Deals header's game in a fresh battle scene and plays its first frames; false when it did not load.
    bool Start(const GameHeader& header);
    // The scene's World once started, or none.
    World* world() const { return world_; }

    Awaiting Await() const;
    // Plays waiting frames until the game waits for a decision or is over; false when it stays stuck.
    bool WaitForDecision();
    // Hands move in; false with why when the game was not waiting for it or
    // (when a move log records) did not take it as that move.
    bool Play(const Move& move, std::string& why);
    // After the last move: time runs on while the board is still moving and
    // while the game starves towards its end, then stops.
    void PlayOut();
    // Starts list's game, plays every move and then PlayOut; false with the
    // line at fault (lines[i] is the line of move i) and why.
    bool Replay(const MoveList& list, const std::vector<int>& lines, std::string& error);

    // One frame that took us.
    void Frame(int64_t us = engine::HeadlessPlatform::kFrameUs);
    // The mouse's left button: a press, a move or a release at a screen point, then a frame.
    void Press(engine::Vec2 at);
    void MoveTo(engine::Vec2 at);
    void Release(engine::Vec2 at);
    void Click(engine::Vec2 at);
    // Press on from, carry to to, release there.
    void Drag(engine::Vec2 from, engine::Vec2 to);
    // The screen point at the centre of cell (x, y).
    engine::Vec2 CellCentre(int x, int y) const;

private:
    bool Gesture(const Move& move, std::string& why);

    engine::HeadlessPlatform& platform_;
    engine::Engine& engine_;
    GameServices& services_;
    World* world_ = nullptr;
};

}  // namespace game
