#pragma once
// One value of the whole game: the board with what each cell is doing, the
// blocks waiting to appear with their tickets, the block pool and its bag,
// the stocks with what is still on its way to them, the calendar, the
// technologies, the skills on the bar, the heroes, starvation, the end of the
// game and the one seeded random source. It is plain data: copying it copies
// the game, and CoreRules turns it into the next state by a move.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/CoreTables.h"
#include "game/core/DropEffects.h"
#include "game/data/BlockKind.h"
#include "pure/Random.h"

namespace game {

struct GameState {
    static constexpr int kSize = BoardRules::kSize;
    static constexpr int kCells = kSize * kSize;

    // A block waiting to appear; x = y = kAnyCell means any free cell. The
    // ticket names the entry, so the block it becomes leaves with exactly it.
    struct Waiting {
        int x = 0;
        int y = 0;
        BlockKind kind = BlockKind::Empty;
        int level = 0;
        int ticket = 0;
        bool operator==(const Waiting&) const = default;
    };
    static constexpr int kAnyCell = 999;

    // What a cell is doing besides what it holds (board.cells). At rest every
    // cell is still, and only the position and the leftover velocity of its
    // last slide remain, which the next slide starts from.
    struct Motion {
        float x = 0, y = 0;          // where the block is on the board (board units)
        float aimX = 0, aimY = 0;    // where it slides to
        float speedX = 0, speedY = 0;  // velocity of the smoothed slide
        float slideTime = 0;         // smoothing time: absorbed blocks slide slower than swapped ones
        bool moving = false;
        bool combining = false;      // absorbed a group; combines once nothing moves
        bool skill = false;          // placed by a skill: gathers its kind once it has appeared
        enum class Look : uint8_t { Off, Appear, Vanish } look = Look::Off;  // the appear or vanish under way
        bool appearDone = false;     // the appear look has reached its end (a vanish may follow)
        bool lookFresh = false;
        bool vanishAsked = false;    // the block was destroyed: its look turns to the vanish
        float lookTime = 0;
        int ticket = 0;              // the queue entry the appearing block came from
        bool operator==(const Motion&) const = default;
    };

    struct Statistics {
        int foodProduction = 0;
        int industryProduction = 0;
        int cultureProduction = 0;
        int combineCount = 0;
        int wonderBuild = 0;
        int monsterKill = 0;
        int wars = 0;
        int nuclearBomb = 0;
        std::vector<int> skillCounts;
        bool operator==(const Statistics&) const = default;
    };

    struct Stocks {
        int food = 0;
        int rock = 0;  // industry
        int culture = 0;
        bool operator==(const Stocks&) const = default;
    };

    // --- the board ---
    // Cells, active region, level caps and new levels, land rule, reach, and
    // (mirrored from below for the drop rules) the stocks and the era.
    DropEffects::Board board;
    std::array<Motion, kCells> motion{};   // by x + 10 y
    std::array<uint8_t, kCells> order{};   // the cells in the order they act within a step (x + 10 y)
    std::vector<uint8_t> freeCells;        // empty settled cells of the region, in the order they became free
    std::vector<uint8_t> wars;             // war cells, in the order they appeared
    std::vector<uint8_t> buildings;        // wonder cells, in the order they appeared
    std::vector<Waiting> queue;            // oldest first
    int lastTicket = 0;
    int appearCount = 0;                   // fixed steps counted towards the next appearance
    std::vector<uint8_t> moving;           // cells in motion, in the order they set off
    std::vector<uint8_t> combiningCells;   // cells that absorbed a group and have not re-appeared

    // --- the block pool ---
    std::vector<int> limits;  // mirrored in board.limits
    std::vector<int> gailv;   // weight of each kind in one bag
    std::vector<int> pool;    // the bag, in drawing order
    int poolNumber = 0;

    // --- stocks ---
    Stocks pending;           // on its way to the stocks (board.food, board.rock, board.culture)
    // The resource bar's slot of food, industry and culture: its animation
    // moves what is pending into the stock while it runs.
    struct Slot {
        bool on = false;
        bool fresh = false;
        float time = 0;
        bool operator==(const Slot&) const = default;
    };
    std::array<Slot, 3> slots{};
    int foodCost = 0;

    // --- the calendar ---
    int turn = 0;
    int year = 0;
    int era = 0;              // the era index (mirrored in board.era)
    int lastTurn = 0;         // turns since the era began
    int newAgeing = 0;        // an era change under way: 1 due, then its page's steps
    bool eraPage = false;     // the era page is up: nothing appears until it is closed

    // --- technologies and skills ---
    std::vector<int> unlockTechs;  // in the order chosen
    int nowTech = 0;
    int nowAge = 0;
    int weightAdjustedAt = -1;     // the technology count the food weight was last adjusted at
    std::vector<int> skillNumbers; // the skills on the bar, in order
    std::vector<int> barPrices;    // the price each well of the bar shows: set when the bar is refreshed
    int lightSteps = 0;            // a wonder's light still shining: the bar's prices are refreshed when it ends
    std::vector<float> rockets;    // seconds each launched rocket has stood on its pad (it pays when it lifts off)

    // --- heroes (Hero Mode) ---
    std::vector<int> heroOffer;    // the two heroes the next choice offers
    std::vector<int> showedHeros;  // the heroes taken, in order
    std::vector<int> heroNumbers;  // the heroes held on the bar
    bool heroChoiceUp = false;     // the choice is open: the board's course waits for the caller to advance it
    // A hero put down on the board: it acts when its portrait's show ends.
    struct HeroOnBoard {
        bool on = false;
        bool fresh = false;
        int number = 0;
        int x = 0, y = 0;
        float time = 0;
        bool operator==(const HeroOnBoard&) const = default;
    };
    HeroOnBoard heroShow;

    // --- the game ---
    int difficulty = 1;  // 1 Easy, 2 Normal, 3 Hard, 4 Hell
    bool heroMode = false;
    Statistics stats;
    int checkDead = 0;   // consecutive fixed steps at rest with food below zero
    bool dead = false;
    bool won = false;
    uint64_t seed = 0;
    int courseSteps = 0;  // fixed steps the last move's course took until it rested or waited
    pure::Random random;
    std::shared_ptr<const CoreTables> tables;

    // The culture needed for the next technology.
    int NextTechNeed() const { return board.nextTechNeed; }
    // The stock of a resource kind (culture, food, industry) and what is on its way to it.
    int Stock(BlockKind kind) const;
    int Pending(BlockKind kind) const;
    // The board rests: nothing moves, combines, appears, vanishes or waits to appear.
    bool AtRest() const;
    static int Index(int x, int y) { return x + kSize * y; }
};

}  // namespace game
