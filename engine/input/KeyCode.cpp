/*
 * Turns key names from scripts into key codes and back. Both directions try one shared table of
 * special names first, then work out letters, digits and F-keys by their distance from the first
 * code of each run. That arithmetic needs A to Z, Digit0 to Digit9 and F1 to F12 to stay unbroken
 * and in order in the enum.
 */
#include "engine/input/KeyCode.h"

#include <cctype>
#include <utility>

namespace engine {
namespace {

struct NamedKey {
    KeyCode key;
    const char* name;
};

// The names a script may use; letters, digits and F-keys are added below.
constexpr NamedKey kNamed[] = {
    {KeyCode::Return, "Return"},       {KeyCode::Escape, "Escape"},     {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},             {KeyCode::Space, "Space"},       {KeyCode::Delete, "Delete"},
    {KeyCode::Insert, "Insert"},       {KeyCode::Home, "Home"},         {KeyCode::End, "End"},
    {KeyCode::PageUp, "PageUp"},       {KeyCode::PageDown, "PageDown"}, {KeyCode::Left, "Left"},
    {KeyCode::Right, "Right"},         {KeyCode::Up, "Up"},             {KeyCode::Down, "Down"},
    {KeyCode::KeypadEnter, "Keypad Enter"},
};

// There is no range check here, so callers test the distance first.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts to unsigned char matter: tolower is undefined for negative values, which a
        // plain char above 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

KeyCode KeyFromName(const std::string& name) {
    for (const NamedKey& k : kNamed) {
        if (SameIgnoringCase(name, k.name)) return k.key;
    }
    if (name.size() == 1) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return Offset(KeyCode::A, c - 'A');
        if (c >= '0' && c <= '9') return Offset(KeyCode::Digit0, c - '0');
    }
    // A lone "F" never gets here, having matched as a letter above. "F11" makes n 1, then 11, and
    // gives F1 + 10.
    if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i]))) return KeyCode::Unknown;
            n = n * 10 + (name[i] - '0');
        }
        // The test for a leading zero turns "F05" into Unknown, and "F13" fails the range.
        if (n >= 1 && n <= 12 && name[1] != '0') return Offset(KeyCode::F1, n - 1);
    }
    return KeyCode::Unknown;
}

std::string KeyName(KeyCode key) {
    for (const NamedKey& k : kNamed) {
        if (k.key == key) return k.name;
    }
    int n = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('A' + n - static_cast<int>(KeyCode::A)));
    if (key >= KeyCode::Digit0 && key <= KeyCode::Digit9)
        return std::string(1, static_cast<char>('0' + n - static_cast<int>(KeyCode::Digit0)));
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return "F" + std::to_string(n - static_cast<int>(KeyCode::F1) + 1);
    return {};
}

}  // namespace engine
