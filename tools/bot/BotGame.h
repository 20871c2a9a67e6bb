#pragma once
// One game of the battle scene played by the bot on a headless engine in
// this process. Everything goes through the screen as a player's hand would:
// presses, pointer moves and releases at the centres of cells, slots and
// cards, injected into the engine's event path. Between turns the bot waits
// for the board to settle, clicks away era pages, opens the technology panel
// when the culture is there and takes a card, takes a hero when one is
// offered, uses a few simple skills, and then makes its move.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BoardModel.h"
#include "CarelessPlayer.h"
#include "GreedyPlayer.h"
#include "engine/core/Math.h"
#include "engine/platform/null/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "game/scenes/MovePlayer.h"

namespace game {
class World;
class Skill;
}  // namespace game

namespace bot {

struct GameSettings {
    int difficulty = 1;  // 1 Easy, 2 Normal (normal game); 3 Hard, 4 Hell (Hero Mode)
    uint64_t seed = 1;
    int maxTurns = 1500;  // a game not won by then counts as lost
    bool careless = false;
    bool useSkills = true;
    bool useHeroes = true;  // put held heroes down on the board
    bool trace = false;  // every refused drop on stderr
    // Every this many turns (0: never) the game is saved into a slot and that
    // slot loaded into a fresh battle scene beside it, whose state must equal
    // the saved one in every field a slot keeps.
    int saveCheckEvery = 0;
    // When set, the scene's dump once the game has played out after its end
    // (as a replay of its move list ends) is written to this file.
    std::string finalDump;
    // When set, the game's move list (and its final dump) go into this folder.
    std::string movesOut;
};

// How a game ended and what the civilisation did, for the report.
struct GameResult {
    uint64_t seed = 0;
    bool won = false;
    std::string ending;  // "won", "starved", "turn limit", "stuck"
    int turns = 0;
    int year = 0;        // calendar value (10000 is the year 0)
    int era = 0;         // calendar era index at the end
    int techs = 0;
    int food = 0, culture = 0, industry = 0;  // stocks at the end
    // The victory report's statistics.
    int foodProduction = 0, industryProduction = 0, cultureProduction = 0;
    int combineCount = 0, wonderBuild = 0, monsterKill = 0, wars = 0, nuclearBomb = 0, skillUses = 0;
    int heroesTaken = 0;
    int heroesUsed = 0;  // heroes put down on the board
    int refusedDrops = 0;  // drops the board did not take (should stay 0)
    long frames = 0;       // engine frames the game took
    long fixedSteps = 0;   // fixed steps the game took
    // The save checks: how many, how many differed, the eras they covered
    // (bit e for era index e), and how many had amounts still in flight.
    int saveChecks = 0;
    int saveCheckFailures = 0;
    int saveEras = 0;
    int saveFlying = 0;
    std::string board;     // the board at the end, as CoreGame::BoardText writes it
};

class BotGame {
public:
    // The headless screen and the waiting frames of a move player, so that a
    // replay of the bot's moves plays the very frames the bot played.
    static constexpr int kScreenWidth = game::MovePlayer::kScreenWidth;
    static constexpr int kScreenHeight = game::MovePlayer::kScreenHeight;
    static constexpr int64_t kWaitFrameUs = game::MovePlayer::kWaitFrameUs;
    // Frames without any progress after which the game counts as stuck.
    static constexpr int kStuckFrames = game::MovePlayer::kStuckFrames;

    // Plays on services, which must outlive the game.
    BotGame(const GameSettings& settings, game::GameServices& services);
    ~BotGame();

    // Plays the game to its end and reports it.
    GameResult Play();

private:
    void Frame(int64_t us = engine::HeadlessPlatform::kFrameUs);
    void Press(engine::Vec2 at);
    void MoveTo(engine::Vec2 at);
    void Release(engine::Vec2 at);
    void Click(engine::Vec2 at);
    // Press on from, carry to to, release there.
    void Drag(engine::Vec2 from, engine::Vec2 to);
    engine::Vec2 CellCentre(int x, int y) const;

    // Nothing moves, combines, appears or waits on the board.
    bool Settled() const;
    Stocks CurrentStocks() const;
    bool Won() const;

    // Each handles one kind of screen or decision; true when it acted or must wait.
    bool HandleTechPanel();
    bool HandleHeroChoice();
    bool HandleEraPage();
    bool OpenTechWhenDue();
    bool UseSkill();
    // Puts a held hero down where it brings enough; true when one was put down.
    bool UseHero();
    // Makes one move; false when no move was possible.
    bool PlayMove();

    // Drags skill slot onto cell (x, y); true when the game took it (the use count rose).
    bool DropSkill(game::Skill* slot, int x, int y);

    // Saves the game into a slot and compares a fresh battle scene loaded from it.
    void CheckSave();

    GameResult Finish(const std::string& ending);

    GameSettings settings_;
    game::GameServices& services_;
    std::unique_ptr<engine::HeadlessPlatform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    // The hand that makes the bot's presses, moves and releases.
    std::unique_ptr<game::MovePlayer> hand_;
    game::World* world_ = nullptr;
    GreedyPlayer greedy_;
    CarelessPlayer careless_;
    int refused_ = 0;
    int heroes_ = 0;
    int heroesUsed_ = 0;
    int nextSaveCheck_ = 0;
    GameResult saves_;
};

}  // namespace bot
