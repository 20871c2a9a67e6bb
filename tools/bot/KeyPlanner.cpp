/*
 * Turns one state dump of the game into the keys of a single next step, or into a reason to wait
 * or stop. Next picks a planner by scene, and in each planner the tests run in order and the first
 * that holds decides. Menu and TechPanel walk the keyboard highlight with FocusPath, while moves
 * and skills walk the board cursor with CursorPath; Buttons then translates a finished plan for a
 * controller. No state is kept between calls, so the same dump and options give the same seed to
 * the greedy player.
 */
#include "KeyPlanner.h"

#include <algorithm>
#include <stdexcept>

#include "GreedyPlayer.h"
#include "TechPriority.h"
#include "game/calendar/TimeScore.h"
#include "engine/input/KeyCode.h"
#include "game/input/BoardCursor.h"
#include "game/input/PlayerActions.h"

namespace bot {

namespace {

using nlohmann::json;

// Leaves move and skill unset. Battle fills in the one its keys carry out, and Buttons needs skill
// to tell a well's digit from other keys.
KeyPlan Keys(std::vector<std::string> keys, std::string what) {
    KeyPlan p;
    p.kind = KeyPlan::Kind::Keys;
    p.keys = std::move(keys);
    p.what = std::move(what);
    return p;
}

// For the kinds that press nothing: keys stays empty, and what carries the reason to the log.
KeyPlan Plan(KeyPlan::Kind kind, std::string what) {
    KeyPlan p;
    p.kind = kind;
    p.what = std::move(what);
    return p;
}

// A part that is absent or null counts as hidden. The contains test has to come first, as reading
// a missing key of a const json with [] is undefined.
bool Shown(const json& state, const char* part) {
    return state.contains(part) && state[part].is_object() && state[part].value("shown", false);
}

// The index of the choice named name among the keyboard's choices, or -1.
int ChoiceIndex(const json& keyboard, const std::string& name) {
    const json& choices = keyboard.at("choices");
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == name) return static_cast<int>(i);
    return -1;
}

// Counts what is still on its way as already owned: food 12 with 3 waiting gives 15. The dump
// calls industry "rock". Prices must not be checked against these sums, which is why Battle hands
// SkillPlanner the bare "rock" as well.
Stocks StocksOf(const json& state) {
    const json& waiting = state.at("numberWait");
    Stocks s;
    s.food = state.at("food").get<int>() + waiting.at("food").get<int>();
    s.culture = state.at("culture").get<int>() + waiting.at("culture").get<int>();
    s.industry = state.at("rock").get<int>() + waiting.at("rock").get<int>();
    s.foodCost = state.at("foodCost").get<int>();
    return s;
}

// Return is pressed only once the login is shown, idle and its button takes input. leavingBoot is
// tested first, so a login that has passed is not tried again.
KeyPlan Boot(const json& state) {
    if (state.at("leavingBoot").get<bool>()) return Plan(KeyPlan::Kind::Wait, "the login passed");
    if (!state.at("loginShown").get<bool>()) return Plan(KeyPlan::Kind::Wait, "the splash");
    if (state.at("busy").get<bool>() || !state.at("buttonInteractable").get<bool>())
        return Plan(KeyPlan::Kind::Wait, "the login is under way");
    return Keys({"Return"}, "log in");
}

// Takes one choice per dump: StartGame first, then, when a later dump has eazySelect set, the
// difficulty.
KeyPlan Menu(const json& state, int difficulty) {
    if (state.value("fading", false)) return Plan(KeyPlan::Kind::Wait, "the fade to the battle");
    const json& menu = state.at("mainMenu");
    const json& keyboard = state.at("keyboard");
    const std::string target =
        menu.at("eazySelect").get<bool>() ? KeyPlanner::DifficultyChoice(difficulty) : std::string("StartGame");
    int index = ChoiceIndex(keyboard, target);
    // Has to stop here: with index -1 and no highlight FocusPath gives no steps, and the Return
    // after it would go out with nothing chosen.
    if (index < 0) return Plan(KeyPlan::Kind::Lost, "the menu offers no " + target);
    std::vector<std::string> keys = KeyPlanner::FocusPath(keyboard, index, "Down");
    keys.push_back("Return");
    return Keys(std::move(keys), "menu: " + target);
}

// A card's place among the cards doubles as its place among the keyboard's choices, so the cards
// must come first there and in the same order. With cards 4, 9, 2 and technology 9 preferred, the
// index is 1.
KeyPlan TechPanel(const json& state) {
    const json& panel = state.at("newTech");
    if (!panel.at("canClick").get<bool>()) return Plan(KeyPlan::Kind::Wait, "the technology panel moves");
    const json& keyboard = state.at("keyboard");
    const json& cards = panel.at("cards");
    std::vector<int> offered;
    for (const json& card : cards) offered.push_back(card.at("number").get<int>());
    int index;
    std::string what;
    if (offered.empty()) {
        // Nothing on offer: the panel can only be closed, with its last choice.
        index = static_cast<int>(keyboard.at("choices").size()) - 1;
        what = "technology panel closed";
    } else {
        int tech = TechPriority::Choose(offered);
        index = static_cast<int>(std::find(offered.begin(), offered.end(), tech) - offered.begin());
        what = "technology " + std::to_string(tech);
    }
    // The index is -1 when the panel has neither cards nor choices.
    if (index < 0) return Plan(KeyPlan::Kind::Lost, "the technology panel offers nothing to choose");
    std::vector<std::string> keys = KeyPlanner::FocusPath(keyboard, index, "Right");
    keys.push_back("Return");
    return Keys(std::move(keys), what);
}

std::string CellText(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The order of the tests matters. End screens come first, then the pages and panels, then the wait
// for a settled board, and the board is read only after all of these. A test moved below the
// board's part would let cursor keys go out while a page is up.
KeyPlan Battle(const json& state, const PlanOptions& options) {
    if (Shown(state, "vectory")) return Plan(KeyPlan::Kind::Won, "victory");
    if (state.at("dead").get<bool>() || Shown(state, "endGame")) return Plan(KeyPlan::Kind::Lost, "starved");
    if (state.value("fading", false)) return Plan(KeyPlan::Kind::Wait, "a fade");
    if (Shown(state, "guide")) return Keys({"space"}, "guide page");
    if (Shown(state, "newTech")) return TechPanel(state);
    if (Shown(state, "heroes")) return Plan(KeyPlan::Kind::Lost, "a hero choice: only a normal game is played");
    int ageing = state.at("newAgeing").get<int>();
    if (ageing != 0) {
        // 0 means no era page. A page whose count just equals kClosableAfter still waits; Space is
        // pressed from the next value on.
        if (ageing > game::TimeScore::kClosableAfter) return Keys({"space"}, "era page closed");
        return Plan(KeyPlan::Kind::Wait, "the era page");
    }
    if (!state.at("openMenu").is_null())
        return Plan(KeyPlan::Kind::Lost, "a panel is open: " + state["openMenu"].get<std::string>());
    if (!state.at("settled").get<bool>()) return Plan(KeyPlan::Kind::Wait, "the board moves");
    // A block still held (a drop the board refused) goes back first.
    if (state.at("drag").at("dragging").get<bool>()) return Keys({"Escape"}, "put back");
    // Compares the stock itself, without the culture still waiting: with 48 in stock, 5 on the way
    // and 50 needed, the panel is not opened yet.
    if (state.at("culture").get<int>() >= state.at("datas").at("nextTechNeed").get<int>())
        return Keys({"c"}, "technology panel opened");

    BoardModel board = BoardModel::FromDump(state);
    const Stocks stocks = StocksOf(state);
    const json& cursor = state.at("cursor");
    const std::string turnText = "turn " + std::to_string(state.at("calendar").at("turn").get<int>()) + ": ";
    // SkillPlanner draws nothing at random, so on an unchanged state it would choose the refused
    // skill again. From the second attempt on a move is planned instead.
    if (options.attempt == 0) {
        std::vector<HeldSkill> held;
        for (const json& slot : state.at("skills").at("slots"))
            if (slot.at("shown").get<bool>())
                held.push_back({slot.at("slot").get<int>(), slot.at("number").get<int>(), slot.at("cost").get<int>()});
        // The price is paid from the stock, not from what is still on its way.
        std::optional<SkillUse> use = SkillPlanner::Choose(board, stocks, state.at("rock").get<int>(), held);
        // A skill in a well without a digit key cannot be taken, so the turn goes on to a move.
        if (use && !KeyPlanner::SkillKey(use->well).empty()) {
            KeyPlan plan = Keys(KeyPlanner::SkillKeys(cursor, board.wide, board.high, *use),
                                turnText + "skill " + std::to_string(use->number) + " on " + CellText(use->x, use->y));
            plan.skill = use;
            return plan;
        }
    }
    const int turn = state.at("calendar").at("turn").get<int>();
    // Seed 1 on turn 12 gives 7919 + 1 + 12 = 7932, and a second attempt adds 104729 for 112661. A
    // game can thus be replayed from its seed, while a refused move gets other tie-breaks.
    GreedyPlayer greedy(options.seed * 7919 + 1 + static_cast<uint64_t>(turn) + 104729ULL * options.attempt);
    std::optional<Move> move = greedy.Choose(board, stocks);
    if (!move) return Plan(KeyPlan::Kind::Lost, "no move is possible");
    KeyPlan plan = Keys(KeyPlanner::MoveKeys(cursor, board.wide, board.high, *move),
                        turnText + "move " + CellText(move->fromX, move->fromY) + " -> " + CellText(move->toX, move->toY));
    plan.move = move;
    return plan;
}

}  // namespace

// Any value but 2 gives "Easy", 3 and 4 included.
std::string KeyPlanner::DifficultyChoice(int difficulty) { return difficulty == 2 ? "Normal" : "Easy"; }

// Goes along x first, then y, and y grows upwards: from (1, 1) to (3, 0) the keys are Right,
// Right, Down. A shown cursor already on the cell needs no key.
std::vector<std::string> KeyPlanner::CursorPath(const json& cursor, int wide, int high, int x, int y) {
    std::vector<std::string> keys;
    int cx = cursor.at("x").get<int>(), cy = cursor.at("y").get<int>();
    if (!cursor.at("shown").get<bool>()) {
        // The first arrow only brings the cursor up, in the middle of the region.
        keys.push_back("Up");
        // Halves round down, so a region 6 wide starts at x 2. The rest of the path counts from
        // this cell, so it must be where the game brings the cursor up.
        cx = (wide - 1) / 2;
        cy = (high - 1) / 2;
    }
    for (; cx < x; ++cx) keys.push_back("Right");
    for (; cx > x; --cx) keys.push_back("Left");
    for (; cy < y; ++cy) keys.push_back("Up");
    for (; cy > y; --cy) keys.push_back("Down");
    return keys;
}

// Walks forward only and relies on the highlight wrapping from the last choice to the first. With
// 5 choices, from 3 to 1: -2 % 5 is -2 in C++, adding 5 makes it 3, so three steps. A highlight
// already on target gives no keys.
std::vector<std::string> KeyPlanner::FocusPath(const json& keyboard, int target, const std::string& forward) {
    const int count = static_cast<int>(keyboard.at("choices").size());
    const json& focus = keyboard.at("focus");
    // A focus that is null or names none of the choices counts as no highlight.
    int at = focus.is_string() ? ChoiceIndex(keyboard, focus.get<std::string>()) : -1;
    // From no highlight the first forward step lands on the first choice.
    int steps = at < 0 ? target + 1 : ((target - at) % count + count) % count;
    return std::vector<std::string>(steps, forward);
}

// With the cursor shown at (0, 0), a move from (1, 0) to (1, 2) gives Right, space, Up, Up, space.
std::vector<std::string> KeyPlanner::MoveKeys(const json& cursor, int wide, int high, const Move& move) {
    std::vector<std::string> keys = CursorPath(cursor, wide, high, move.fromX, move.fromY);
    keys.push_back("space");
    // From the block picked up: the cursor is shown and stands on it.
    json there = {{"shown", true}, {"x", move.fromX}, {"y", move.fromY}};
    for (const std::string& k : CursorPath(there, wide, high, move.toX, move.toY)) keys.push_back(k);
    keys.push_back("space");
    return keys;
}

// Well 0 gives "1". The empty text for other wells is what Battle tests before it plans a skill.
std::string KeyPlanner::SkillKey(int well) {
    if (well < 0 || well >= game::BoardCursor::kSkillKeys) return "";
    // The tenth well is the 0 key, at the end of the row of digits.
    return std::to_string((well + 1) % game::BoardCursor::kSkillKeys);
}

// The well must have a digit key; that is checked by the caller, not here.
std::vector<std::string> KeyPlanner::SkillKeys(const json& cursor, int wide, int high, const SkillUse& use) {
    std::vector<std::string> keys{SkillKey(use.well)};
    json from = cursor;
    // The digit itself brings a hidden cursor up, so it is passed on as shown in the middle. Left
    // hidden, CursorPath would add its own Up, which would then move the cursor a cell too far.
    if (!cursor.at("shown").get<bool>()) from = {{"shown", true}, {"x", (wide - 1) / 2}, {"y", (high - 1) / 2}};
    for (const std::string& k : CursorPath(from, wide, high, use.x, use.y)) keys.push_back(k);
    keys.push_back("space");
    return keys;
}

// state must be the dump the plan was made from, since the presses for a skill are counted from
// its held wells. A plan without keys gives no buttons.
std::vector<std::string> KeyPlanner::Buttons(const KeyPlan& plan, const json& state) {
    std::vector<std::string> buttons;
    for (const std::string& key : plan.keys) {
        if (plan.skill && key == SkillKey(plan.skill->well)) {
            // The right shoulder takes the first held well, then the next held one each press.
            int presses = 1;
            // With wells 0, 2 and 3 held and the skill in well 3, two held wells lie before it, so
            // the shoulder is pressed three times.
            for (const json& slot : state.at("skills").at("slots"))
                if (slot.at("shown").get<bool>() && slot.at("slot").get<int>() < plan.skill->well) ++presses;
            for (int i = 0; i < presses; ++i) buttons.push_back("rightshoulder");
            continue;
        }
        // An unknown button throws instead of being skipped, as a sequence with a step missing
        // would end on another cell.
        engine::ControllerButton button = game::PlayerActions::ButtonFor(engine::KeyFromName(key));
        if (button == engine::ControllerButton::Unknown)
            throw std::invalid_argument("no controller button does what the key " + key + " does");
        buttons.push_back(engine::ControllerButtonName(button));
    }
    return buttons;
}

// A scene not named here just waits. Of the options, the menu uses the difficulty and the battle
// the seed and attempt.
KeyPlan KeyPlanner::Next(const json& dump, const PlanOptions& options) {
    const std::string scene = dump.at("scene").get<std::string>();
    const json& state = dump.at("state");
    if (scene == "boot") return Boot(state);
    if (scene == "Menu") return Menu(state, options.difficulty);
    if (scene == "SampleScene") return Battle(state, options);
    return Plan(KeyPlan::Kind::Wait, "scene " + scene);
}

}  // namespace bot
