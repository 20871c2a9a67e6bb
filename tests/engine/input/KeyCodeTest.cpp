// Key names as scripts write them: every key's name leads back to it, case
// does not matter, and near misses are no key at all.
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(KeyCodeTest, EveryKeysNameLeadsBackToIt) {
    for (int k = static_cast<int>(KeyCode::Unknown) + 1; k <= static_cast<int>(KeyCode::F12); ++k) {
        KeyCode key = static_cast<KeyCode>(k);
        std::string name = KeyName(key);
        SCOPED_TRACE(name);
        ASSERT_FALSE(name.empty()) << "key " << k << " has no name";
        EXPECT_EQ(KeyFromName(name), key);
    }
    EXPECT_EQ(KeyName(KeyCode::Unknown), "");
}

TEST(KeyCodeTest, NamesAsScriptsWriteThem) {
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {
        {"Escape", KeyCode::Escape},  {"escape", KeyCode::Escape},      {"RETURN", KeyCode::Return},
        {"F11", KeyCode::F11},        {"f1", KeyCode::F1},              {"F12", KeyCode::F12},
        {"a", KeyCode::A},            {"Z", KeyCode::Z},                {"0", KeyCode::Digit0},
        {"Keypad Enter", KeyCode::KeypadEnter}, {"space", KeyCode::Space},
        // Near misses.
        {"NotAKey", KeyCode::Unknown}, {"", KeyCode::Unknown},          {"F0", KeyCode::Unknown},
        {"F13", KeyCode::Unknown},    {"F01", KeyCode::Unknown},        {"F1x", KeyCode::Unknown},
        {"AB", KeyCode::Unknown},     {"Escape ", KeyCode::Unknown},    {"Enter", KeyCode::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        EXPECT_EQ(KeyFromName(c.name), c.key);
    }
}

}  // namespace
}  // namespace engine
