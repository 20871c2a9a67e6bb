#pragma once
// The keys a player presses to carry out the bot's next decision in a game it
// sees only through its state dump: the login button and the menu up to a new
// normal game, the first-game guide's pages, era pages, the technology panel
// (the card the bot's order prefers), and the greedy player's move as cursor
// steps, Space, cursor steps, Space. No pointer is ever used. Keys are named
// as the X server names them (xdotool key), names the headless driver's key
// steps also take.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BoardModel.h"
#include "SkillPlanner.h"

namespace bot {

struct KeyPlan {
    enum class Kind {
        Keys,  // press keys, in order, then wait for the game to take them
        Wait,  // nothing to press until the state changes (the board moves, a page fades in)
        Won,   // the victory screen is up
        Lost,  // the game is over, or stuck where no key helps
    };
    Kind kind = Kind::Wait;
    std::vector<std::string> keys;
    // For the log: "turn 12: move (1, 2) -> (2, 2)", "turn 12: skill 1 on (0, 3)" (the
    // same text twice on one turn: the first was refused), "technology 7", "the board moves".
    std::string what;
    std::optional<Move> move;       // the move the keys make, when they make one
    std::optional<SkillUse> skill;  // the skill they drop, when they drop one
};

struct PlanOptions {
    uint64_t seed = 1;   // the greedy player's tie-breaks, with the turn
    int difficulty = 1;  // the menu's choice: 1 Easy, 2 Normal
    // How often the same keys were already planned on this very state without
    // changing it (a drop the board refused): skills are left alone then, and
    // the tie-breaks are drawn afresh.
    int attempt = 0;
};

class KeyPlanner {
public:
    // The menu's choice for difficulty (1 "Easy", 2 "Normal"): a normal game.
    static std::string DifficultyChoice(int difficulty);

    // The next keys for the game whose whole state dump is dump ("scene",
    // "state"). A dump missing what the decision needs throws nlohmann::json's error.
    static KeyPlan Next(const nlohmann::json& dump, const PlanOptions& options = {});
    // The digit key of a skill well (0 the first): "1"-"9", then "0"; empty beyond.
    static std::string SkillKey(int well);

    // The keys that bring the board's keyboard cursor (the dump's "cursor")
    // to (x, y) in a region wide x high: a hidden cursor first comes up in the
    // middle of the region with a key of its own.
    static std::vector<std::string> CursorPath(const nlohmann::json& cursor, int wide, int high, int x, int y);
    // The keys that move the keyboard highlight (the dump's "keyboard":
    // "focus", "choices") onto choice number target, by forward steps.
    static std::vector<std::string> FocusPath(const nlohmann::json& keyboard, int target, const std::string& forward);
    // The keys that pick up the block at the move's start and drop it at its end.
    static std::vector<std::string> MoveKeys(const nlohmann::json& cursor, int wide, int high, const Move& move);
    // The keys that take the skill from its well and drop it on its cell (a
    // hidden cursor comes up in the middle with the skill).
    static std::vector<std::string> SkillKeys(const nlohmann::json& cursor, int wide, int high, const SkillUse& use);
    // The game controller's buttons that do what plan's keys do in the battle or menu whose
    // dump state is state (their names, as the headless driver's button steps take them):
    // each key's action's button, and a skill's digit as presses of the right shoulder from
    // no skill held on to that well. Throws std::invalid_argument for a key no button does.
    static std::vector<std::string> Buttons(const KeyPlan& plan, const nlohmann::json& state);
};

}  // namespace bot
