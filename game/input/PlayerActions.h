#pragma once
// What the player asks for, from the keyboard or a game controller: the one
// home of the keys and buttons of each action. The menus, the board, the
// pages and the panels read actions, never a key or a button of their own,
// so the keyboard and the controller always do the same.
#include <string>

#include "engine/input/Input.h"
#include "game/settings/Language.h"

namespace game {

enum class PlayerAction {
    Confirm,         // Enter, Space or the keypad's Enter (not with Alt: the display-mode key); A
    Back,            // Escape; B
    Left, Right, Up, Down,                       // the arrows; the D-pad or the left stick
    BoardLeft, BoardRight, BoardUp, BoardDown,   // on the board also WASD
    NextChoice,      // Tab
    PreviousChoice,  // Shift+Tab
    Technology,      // C; X
    NextHero,        // H; Y
    NextSkill,       // the right shoulder
    PreviousSkill,   // the left shoulder
    Settings,        // Start
    Undo,            // Ctrl+Z; Back
    Redo,            // Ctrl+Shift+Z or Ctrl+Y
};

class PlayerActions {
public:
    // True when the player took action this frame by one of its keys or buttons.
    static bool Taken(const engine::Input& in, PlayerAction action);
    // The controller's button for the action a plain press of key takes (Unknown when
    // none has one: the digit keys, whose wells the shoulders cycle instead).
    static engine::ControllerButton ButtonFor(engine::KeyCode key);
    // The skill well (0 the first) whose digit key went down this frame, or -1.
    static int SkillWellKey(const engine::Input& in);
    // True when the controller was the last thing the player used: hints name its buttons.
    static bool ControllerInUse(const engine::Input& in);
    // The era page's hint: the click and Space, or with controller the controller's A.
    static std::string ContinueHint(bool controller, Language language);
    // The guide's heading: the right click (pointerText, the guide's own), or the controller's A.
    static std::string GuideHint(bool controller, Language language, const std::string& pointerText);
};

}  // namespace game
