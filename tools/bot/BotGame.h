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
    // Screen of the headless engine: small, since nothing is looked at, but
    // big enough that every cell covers many pixels for the hit tests.
    static constexpr int kScreenWidth = 128;
    static constexpr int kScreenHeight = 72;
    // A waiting frame is five fixed steps long (the most one frame runs).
    static constexpr int64_t kWaitFrameUs = 5 * engine::HeadlessPlatform::kFrameUs;
    // Frames without any progress after which the game counts as stuck.
    static constexpr int kStuckFrames = 20000;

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
