// The one mapping from a pointer and a phase to platform events: -1 is the
// mouse's left button, 0 and up a finger, and a mouse press moves there first.
#include "engine/driver/PointerInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/null/HeadlessPlatform.h"

namespace engine {
namespace {

// Checks single events built without a platform. The finger column is 0 in the mouse rows because
// a mouse event leaves the finger id at 0, the same number as the first finger, so only the event
// type tells the two apart.
TEST(PointerInputTest, EachPointerAndPhaseIsTheEventAPlayerWouldMake) {
    struct Case {
        const char* label;
        PointerPhase phase;
        int pointer;
        InputEventType type;
        int finger;
    } cases[] = {
        {"mouse down", PointerPhase::Down, PointerInput::kMouse, InputEventType::MouseDown, 0},
        {"mouse move", PointerPhase::Move, PointerInput::kMouse, InputEventType::MouseMove, 0},
        {"mouse up", PointerPhase::Up, PointerInput::kMouse, InputEventType::MouseUp, 0},
        {"finger 0 down", PointerPhase::Down, 0, InputEventType::TouchDown, 0},
        {"finger 3 move", PointerPhase::Move, 3, InputEventType::TouchMove, 3},
        {"finger 1 up", PointerPhase::Up, 1, InputEventType::TouchUp, 1},
        {"any negative id is the mouse", PointerPhase::Down, -7, InputEventType::MouseDown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The two coordinates differ, so swapped axes would be noticed.
        InputEvent e = PointerInput::Event(c.phase, c.pointer, {12, 34});
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.fingerId, c.finger);
        EXPECT_EQ(e.button, 0) << "the left button, or none for a finger";
        EXPECT_EQ(e.position.x, 12);
        EXPECT_EQ(e.position.y, 34);
    }
}

// Sends two presses and reads them back in one poll, which also shows that events come out in the
// order they were sent.
TEST(PointerInputTest, AMousePressMovesThereFirstAFingerOnlyGoesDown) {
    HeadlessPlatform platform(64, 36);
    std::vector<InputEvent> events;
    // With no pointer given, the press is the mouse's.
    PointerInput::Press(platform, {5, 6});
    PointerInput::Press(platform, {7, 8}, 2);
    platform.PollEvents(events);
    // Two events for the mouse, a move and a press, and one for the finger.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEventType::MouseMove);
    EXPECT_EQ(events[1].type, InputEventType::MouseDown);
    // One coordinate is taken from the move and the other from the press, so both are seen to
    // carry the position.
    EXPECT_EQ(events[0].position.x, 5);
    EXPECT_EQ(events[1].position.y, 6);
    EXPECT_EQ(events[2].type, InputEventType::TouchDown);
    EXPECT_EQ(events[2].fingerId, 2);
}

}  // namespace
}  // namespace engine
