#pragma once
// The engine's own key codes and modifier bits: what a key event carries
// once the platform has translated it (the SDL platform maps SDL's codes),
// and the key names a headless script may use ("Escape", "F11", "Return",
// "A", "Keypad Enter"; case does not matter).
#include <string>

namespace engine {

enum class KeyCode {
    Unknown,
    Return, Escape, Backspace, Tab, Space, Delete, Insert,
    Home, End, PageUp, PageDown, Left, Right, Up, Down,
    KeypadEnter,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// Modifier bits of a key event; either side's key sets the bit.
enum KeyModifier : int {
    kModShift = 1 << 0,
    kModCtrl = 1 << 1,
    kModAlt = 1 << 2,
};

// The key a script names, or KeyCode::Unknown.
KeyCode KeyFromName(const std::string& name);
// The key's name as scripts write it ("" for Unknown).
std::string KeyName(KeyCode key);

}  // namespace engine
