/*
 * Checks the JSON form of input events in both directions. The first test builds a table of
 * events, sends each through ToJson, text and FromJson into a fresh event, and compares it field
 * by field with the one written. The second hands FromJson well-formed JSON that describes no
 * valid event and expects a refusal whose message contains a given fragment. Both walk a table in
 * one loop, with a trace naming the row, so a new kind of event or fault needs only a new row.
 */
#include "engine/driver/InputEventJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::InputEvent;
using engine::InputEventJson;
using engine::InputEventType;
using engine::KeyCode;

// Sets the type alone. All other fields keep what a default InputEvent holds, and the event read
// back starts the same way, so a field that the reader fills for the wrong type shows up as a
// difference.
InputEvent Make(InputEventType type) {
    InputEvent e;
    e.type = type;
    return e;
}

// Every kind of event comes back exactly as it went out, with the fields its type uses.
TEST(InputEventJsonTest, EveryEventComesBackAsItWasWritten) {
    // Positions a real window gives: fractions of a pixel on a scaled screen.
    const engine::Vec2 at{553.3333740234375f, 0.1f};
    struct Case {
        const char* name;
        InputEvent event;
    };
    std::vector<Case> cases;
    for (InputEventType t : {InputEventType::FocusLost, InputEventType::FocusGained, InputEventType::Paused,
                             InputEventType::Resumed, InputEventType::WindowResized, InputEventType::Quit})
        cases.push_back({InputEventJson::TypeName(t), Make(t)});
    // One event serves for both key cases. Only type, repeat and key are changed before the second
    // push, so keyUp still carries Shift and Alt and checks the modifiers too.
    InputEvent key = Make(InputEventType::KeyDown);
    key.key = KeyCode::KeypadEnter;
    key.modifiers = engine::kModShift | engine::kModAlt;
    key.repeat = true;
    cases.push_back({"keyDown with modifiers, repeated", key});
    key.type = InputEventType::KeyUp;
    key.repeat = false;
    key.key = KeyCode::Digit0;
    cases.push_back({"keyUp", key});
    for (InputEventType t : {InputEventType::MouseMove, InputEventType::MouseDown, InputEventType::MouseUp}) {
        InputEvent m = Make(t);
        m.position = at;
        // A move is expected back with button 0, while a press and a release carry 2, so a button
        // lost on the way cannot pass for the move's value.
        m.button = t == InputEventType::MouseMove ? 0 : 2;
        cases.push_back({InputEventJson::TypeName(t), m});
    }
    for (InputEventType t : {InputEventType::TouchDown, InputEventType::TouchMove, InputEventType::TouchUp,
                             InputEventType::TouchCancel}) {
        InputEvent f = Make(t);
        f.position = at;
        f.fingerId = 3;
        cases.push_back({InputEventJson::TypeName(t), f});
    }
    for (InputEventType t : {InputEventType::ControllerAdded, InputEventType::ControllerRemoved}) {
        InputEvent d = Make(t);
        d.controller = 4;
        cases.push_back({InputEventJson::TypeName(t), d});
    }
    for (InputEventType t : {InputEventType::ControllerButtonDown, InputEventType::ControllerButtonUp}) {
        InputEvent b = Make(t);
        b.controller = 1;
        // Down and up use different buttons, so a reader that gave the same button for every name
        // would fail one of the two.
        b.padButton = t == InputEventType::ControllerButtonDown ? engine::ControllerButton::RightShoulder
                                                                 : engine::ControllerButton::DpadLeft;
        cases.push_back({InputEventJson::TypeName(t), b});
    }
    InputEvent axis = Make(InputEventType::ControllerAxisMotion);
    axis.axis = engine::ControllerAxis::LeftY;
    axis.axisValue = -0.3f;  // a value a float holds only approximately
    cases.push_back({"axis", axis});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Through text, as a recording file carries it.
        nlohmann::json j = nlohmann::json::parse(InputEventJson::ToJson(c.event).dump());
        InputEvent back;
        std::string error;
        // Stops the whole test at the first event refused, since the comparisons below mean
        // nothing for an event that was not read.
        ASSERT_TRUE(InputEventJson::FromJson(j, back, error)) << error;
        EXPECT_EQ(back.type, c.event.type);
        EXPECT_EQ(back.key, c.event.key);
        EXPECT_EQ(back.modifiers, c.event.modifiers);
        EXPECT_EQ(back.repeat, c.event.repeat);
        EXPECT_EQ(back.button, c.event.button);
        EXPECT_EQ(back.fingerId, c.event.fingerId);
        // Exact equality, not a tolerance, holds because the JSON library keeps fractions as
        // doubles and prints enough digits to restore them: 0.1f is written as
        // 0.10000000149011612, which reads back as the same double and narrows to the same float.
        EXPECT_EQ(back.position.x, c.event.position.x) << "bit for bit";
        EXPECT_EQ(back.position.y, c.event.position.y);
        EXPECT_EQ(back.controller, c.event.controller);
        EXPECT_EQ(back.padButton, c.event.padButton);
        EXPECT_EQ(back.axis, c.event.axis);
        EXPECT_EQ(back.axisValue, c.event.axisValue) << "bit for bit";
    }
}

TEST(InputEventJsonTest, ADamagedEventIsRefusedWithWhatIsWrong) {
    // Rows differ in how a field fails: absent, of the wrong kind, or out of range. Some values
    // would slip through a plain conversion: "repeat": 1 is a number and not a boolean, finger 2.5
    // would truncate to 2, and 1e300 is a finite double but too large for a float.
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"([1, 2])", "an object with a \"type\""},
        {R"({"key": "A"})", "an object with a \"type\""},
        {R"({"type": "explode"})", "no event type \"explode\""},
        {R"({"type": "keyDown"})", "needs \"key\""},
        {R"({"type": "keyDown", "key": "NoSuchKey"})", "no key named"},
        {R"({"type": "keyUp", "key": "A", "mods": 64})", "modifier bits"},
        {R"({"type": "keyUp", "key": "A", "mods": -1})", "modifier bits"},
        {R"({"type": "keyDown", "key": "A", "repeat": 1})", "\"repeat\""},
        {R"({"type": "mouseMove"})", "\"px\""},
        {R"({"type": "mouseMove", "px": [1]})", "\"px\""},
        {R"({"type": "mouseMove", "px": ["1", 2]})", "\"px\""},
        {R"({"type": "mouseMove", "px": [1e300, 2]})", "\"px\""},
        {R"({"type": "mouseDown", "px": [1, 2]})", "\"button\""},
        {R"({"type": "mouseUp", "px": [1, 2], "button": 7})", "\"button\""},
        {R"({"type": "touchDown", "px": [1, 2]})", "\"finger\""},
        {R"({"type": "touchMove", "px": [1, 2], "finger": -4})", "\"finger\""},
        {R"({"type": "touchUp", "px": [1, 2], "finger": 2.5})", "\"finger\""},
        {R"({"type": "buttonDown"})", "\"button\""},
        {R"({"type": "buttonUp", "button": 0})", "\"button\""},
        {R"({"type": "buttonDown", "button": "turbo"})", "\"button\""},
        {R"({"type": "buttonDown", "button": "a", "controller": -1})", "\"controller\""},
        {R"({"type": "controllerAdded", "controller": "pad"})", "\"controller\""},
        {R"({"type": "axis", "value": 0.5})", "\"axis\""},
        {R"({"type": "axis", "axis": "leftz", "value": 0.5})", "\"axis\""},
        {R"({"type": "axis", "axis": "leftx"})", "\"value\""},
        {R"({"type": "axis", "axis": "leftx", "value": 1.5})", "\"value\""},
        {R"({"type": "axis", "axis": "leftx", "value": "1"})", "\"value\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        InputEvent e;
        std::string error;
        // Parsing here throws on malformed text, so each row must be valid JSON and wrong only in
        // its meaning. The error string is new for each row, so an earlier message cannot satisfy
        // a later one.
        EXPECT_FALSE(InputEventJson::FromJson(nlohmann::json::parse(c.json), e, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
