/*
 * Answers whether the player asked for an action this frame by walking constant tables of keys,
 * with their modifier rules, and of controller buttons. Both are keyed by PlayerAction, which lets
 * ButtonFor go from a key through its action to a button. Nothing is stored between calls: the
 * methods read the Input they are given or choose a hint text, so their order does not matter.
 */
#include "game/input/PlayerActions.h"

#include "game/settings/Texts.h"

#include "game/input/BoardCursor.h"

namespace game {
namespace {

using engine::ControllerButton;
using engine::KeyCode;

// A key of an action: with shift (ctrl) it must be held, with noShift (noAlt) it must not be.
struct KeyBinding {
    PlayerAction action;
    KeyCode key;
    // A flag left false asks nothing: with shift and noShift both false, Shift may be up or down.
    // Setting both would make the row match no press.
    bool shift = false;
    bool noShift = false;
    bool noAlt = false;
    bool ctrl = false;
};

// Rows of one action are alternatives. A key may serve several actions: the left arrow takes both
// Left and BoardLeft, and the caller decides which it asks for. Row order matters to ButtonFor,
// which stops at a key's first plain row.
constexpr KeyBinding kKeys[] = {
    {PlayerAction::Confirm, KeyCode::Return, false, false, true},
    {PlayerAction::Confirm, KeyCode::KeypadEnter, false, false, true},
    {PlayerAction::Confirm, KeyCode::Space, false, false, true},
    {PlayerAction::Back, KeyCode::Escape},
    {PlayerAction::Left, KeyCode::Left},
    {PlayerAction::Right, KeyCode::Right},
    {PlayerAction::Up, KeyCode::Up},
    {PlayerAction::Down, KeyCode::Down},
    {PlayerAction::BoardLeft, KeyCode::Left},
    {PlayerAction::BoardLeft, KeyCode::A},
    {PlayerAction::BoardRight, KeyCode::Right},
    {PlayerAction::BoardRight, KeyCode::D},
    {PlayerAction::BoardUp, KeyCode::Up},
    {PlayerAction::BoardUp, KeyCode::W},
    {PlayerAction::BoardDown, KeyCode::Down},
    {PlayerAction::BoardDown, KeyCode::S},
    {PlayerAction::NextChoice, KeyCode::Tab, false, true},
    {PlayerAction::PreviousChoice, KeyCode::Tab, true},
    {PlayerAction::Technology, KeyCode::C},
    {PlayerAction::NextHero, KeyCode::H},
    {PlayerAction::Undo, KeyCode::Z, false, true, true, true},
    {PlayerAction::Redo, KeyCode::Z, true, false, true, true},
    {PlayerAction::Redo, KeyCode::Y, false, false, true, true},
};

struct ButtonBinding {
    PlayerAction action;
    ControllerButton button;
};

// NextChoice, PreviousChoice and Redo have no button, while NextSkill, PreviousSkill and Settings
// have a button but no key row.
constexpr ButtonBinding kButtons[] = {
    {PlayerAction::Confirm, ControllerButton::A},
    {PlayerAction::Back, ControllerButton::B},
    {PlayerAction::Left, ControllerButton::DpadLeft},
    {PlayerAction::Right, ControllerButton::DpadRight},
    {PlayerAction::Up, ControllerButton::DpadUp},
    {PlayerAction::Down, ControllerButton::DpadDown},
    {PlayerAction::BoardLeft, ControllerButton::DpadLeft},
    {PlayerAction::BoardRight, ControllerButton::DpadRight},
    {PlayerAction::BoardUp, ControllerButton::DpadUp},
    {PlayerAction::BoardDown, ControllerButton::DpadDown},
    {PlayerAction::Technology, ControllerButton::X},
    {PlayerAction::NextHero, ControllerButton::Y},
    {PlayerAction::NextSkill, ControllerButton::RightShoulder},
    {PlayerAction::PreviousSkill, ControllerButton::LeftShoulder},
    {PlayerAction::Settings, ControllerButton::Start},
    {PlayerAction::Undo, ControllerButton::Back},
};

// The digit keys in well order: 1 takes the first well, 0 the tenth.
constexpr KeyCode kSkillKeyCodes[BoardCursor::kSkillKeys] = {
    KeyCode::Digit1, KeyCode::Digit2, KeyCode::Digit3, KeyCode::Digit4, KeyCode::Digit5,
    KeyCode::Digit6, KeyCode::Digit7, KeyCode::Digit8, KeyCode::Digit9, KeyCode::Digit0};

}  // namespace

bool PlayerActions::Taken(const engine::Input& in, PlayerAction action) {
    // Most frames take no key, and every controller of the scene asks each frame.
    if (in.AnyKeyDown()) {
        for (const KeyBinding& k : kKeys) {
            if (k.action != action || !in.GetKeyDown(k.key)) continue;
            const int mods = in.KeyDownModifiers(k.key);
            const bool shift = (mods & engine::kModShift) != 0, alt = (mods & engine::kModAlt) != 0,
                       ctrl = (mods & engine::kModCtrl) != 0;
            // A failed row only passes the turn to the next. For Ctrl+Shift+Z, Undo's row fails on
            // noShift, then Redo's Z row finds both modifiers it needs.
            if ((k.shift && !shift) || (k.noShift && shift) || (k.noAlt && alt) || (k.ctrl && !ctrl)) continue;
            return true;
        }
    }
    // Reached without any key press too, since the test above skips only the key table.
    for (const ButtonBinding& b : kButtons)
        if (b.action == action && in.GetButtonDown(b.button)) return true;
    return false;
}

engine::ControllerButton PlayerActions::ButtonFor(KeyCode key) {
    for (const KeyBinding& k : kKeys) {
        // Z gives Unknown because each of its rows needs Ctrl. Tab's unshifted row passes, but
        // NextChoice has no button, so the result is Unknown as well.
        if (k.key != key || k.shift || k.ctrl) continue;
        for (const ButtonBinding& b : kButtons)
            if (b.action == k.action) return b.button;
        return ControllerButton::Unknown;
    }
    return ControllerButton::Unknown;
}

int PlayerActions::SkillWellKey(const engine::Input& in) {
    // Modifiers play no part. When two digits go down in one frame the lower well wins: 1 and 0
    // together give 0, not 9.
    for (int well = 0; well < BoardCursor::kSkillKeys; ++well)
        if (in.GetKeyDown(kSkillKeyCodes[well])) return well;
    return -1;
}

bool PlayerActions::ControllerInUse(const engine::Input& in) {
    return in.LastDevice() == engine::InputDevice::Controller;
}

std::string PlayerActions::ContinueHint(bool controller, Language language) {
    if (controller) return Tr(language, "Press A to continue");
    return Tr(language, "Click or press Space to continue");
}

std::string PlayerActions::GuideHint(bool controller, Language language, const std::string& pointerText) {
    // The full stop makes this a different string for Tr than the one in ContinueHint.
    if (controller) return Tr(language, "Press A to continue.");
    // Returned as given, without Tr, so the caller must pass it already in the right language.
    return pointerText;
}

}  // namespace game
