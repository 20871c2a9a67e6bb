#pragma once
// The game's rules over one GameState: a new game from a seed, a move
// applied to a state giving the next state and the events a view animates,
// and the time the board spends at rest. A move's whole course is worked out
// here, in the fixed steps the board counts (blocks sliding into a combine,
// the combine once nothing moves, blocks appearing one every twenty steps,
// each checked when it has appeared, chains, the era page), and the state it
// leaves is at rest or waits for the player (an era page, the end).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/CoreEvent.h"
#include "game/core/CoreTables.h"
#include "game/core/GameState.h"
#include "game/core/Move.h"

namespace game {

struct CoreRules {
    static constexpr int kAppearSteps = 20;      // fixed steps between appearances (0.4 s at 50 per second)
    static constexpr int kStarveSteps = 51;      // fixed steps at rest with food below zero before the game is lost
    static constexpr int kEraPageSteps = 120;    // fixed steps the era page stays before it can be closed
    static constexpr int kMostSteps = 100000;    // a course that has not come to rest by then is cut short
    static constexpr float kStepSeconds = 0.02f; // one fixed step
    static constexpr int kLightSteps = 80;       // fixed steps a wonder's light shines
    static constexpr float kRocketSeconds = 1.2f; // from a rocket's launch to its lift-off, when it pays
    // The resource bar's slot animation: one transfer step at 0.05 s into each 0.1 s cycle.
    static constexpr float kSlotCycle = 0.1f;
    static constexpr float kSlotChangeAt = 0.05f;
    static constexpr int kSlotMostCycles = 64;
    static constexpr float kHeroShowSeconds = 0.9f;  // a hero put down acts when its show ends (Anim/heroShow)

    struct Result {
        GameState state;
        CoreEvents events;
        bool accepted = false;  // false: the move does not apply to the state, which is unchanged
    };

    // A new game of difficulty (1 Easy ... 4 Hell) dealt from seed, at rest
    // once its first blocks have appeared.
    static GameState NewGame(uint64_t seed, int difficulty, std::shared_ptr<const CoreTables> tables,
                             CoreEvents* events = nullptr);
    // The same game as dealt, before any fixed step: its first blocks wait to appear.
    static GameState Deal(uint64_t seed, int difficulty, std::shared_ptr<const CoreTables> tables,
                          CoreEvents* events = nullptr);
    // The state after move, and what it set off.
    static Result Apply(const GameState& state, const Move& move);
    // The same on state itself, its course played in frames of one fixed
    // step: false (state untouched) when the move does not apply.
    static bool Play(GameState& state, const Move& move, CoreEvents* events = nullptr);
    // Only what the move does at once, for a caller that times the frames
    // itself (Frame): false (state untouched) when the move does not apply.
    static bool Begin(GameState& state, const Move& move, CoreEvents* events = nullptr);
    // One frame of seconds: the resource bar moves what is on its way by the
    // frame's time, then steps fixed steps of the board's course pass.
    static void Frame(GameState& state, float seconds, int steps, CoreEvents* events = nullptr);
    // steps fixed steps pass: a course under way goes on (while the hero
    // choice is open the board is not held for it), and at rest food below zero
    // for kStarveSteps of them loses the game.
    static void Rest(GameState& state, int steps);

    // --- rules the battle scene shares ---
    // One fixed step of starvation: with food (and what is pending) below
    // zero and nothing that may still bring food (a slide, a combine, a block
    // waiting), checkDead counts on, else it holds; at zero or above it
    // resets. True on the step the game is lost.
    static bool StarveStep(int food, int pendingFood, bool foodMayArrive, int& checkDead);
    // Hero Mode's end of a turn: true when a block loses one of its number
    // (a resource block above its level that is not sliding into a combine,
    // combining, or placed by a skill).
    static bool Decays(BlockKind kind, int number, int level, bool absorbed, bool combining, bool skill);

    // --- what the player may do ---
    // True when the block at from may be carried to to now.
    static bool CanDrag(const GameState& state, int fromX, int fromY, int toX, int toY);
    // True when the culture reaches the next technology's need (the panel can open).
    static bool TechDue(const GameState& state);
    // The technologies the panel offers now, in table order.
    static std::vector<int> TechOffer(const GameState& state);
    // The price well w of the skill bar shows (0 for a well without a skill).
    static int BarPrice(const GameState& state, int well);
    // True when the industry stock, less losses not yet taken, covers cost.
    static bool CanPay(const GameState& state, int cost);
    // The industry a price can be paid from: the stock less the losses not yet taken from it.
    static int Spendable(int stock, int pending) { return stock + std::min(0, pending); }
    // The fixed steps the last course took until the board came to rest (or waited).
    static int LastCourseSteps(const GameState& state);
};

}  // namespace game
