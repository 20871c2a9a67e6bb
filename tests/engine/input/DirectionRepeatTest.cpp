/*
 * Feeds DirectionRepeat hand-written timelines, with no engine and no real clock. Each row makes
 * at most one change to the D-pad or the stick, then calls Advance with the row's time and
 * compares the directions that go down in that frame. Changes therefore come before Advance, and
 * Down speaks of the latest Advance only. A separate test covers Release, which drops a hold while
 * the stick is still pushed.
 */
#include "engine/input/DirectionRepeat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ControllerButton;
using engine::DirectionRepeat;

// One frame of a timeline: what changes before it (a D-pad button, the
// stick), its time, and the directions that must go down in it.
struct Change {
    // Absolute time within the case, not the step since the row before: 400000 is 0.4 s after a
    // press at 0.
    int64_t atUs;
    // The kind decides which fields are read: pad for the three pad changes, x and y for Stick.
    // Rows are filled by position, so a Stick or None row still names a pad that nothing looks at.
    enum { None, PadDown, PadUp, PadTap, Stick } what = None;
    ControllerButton pad = ControllerButton::Unknown;
    float x = 0, y = 0;
    std::string down;  // "U", "D", "L", "R" for each direction down at that frame, in that order
};

struct TimelineCase {
    const char* name;
    std::vector<Change> frames;
};

// The fixed order of the letters makes one string comparison check all four directions, so an
// unexpected extra one fails the row too.
std::string DownAt(const DirectionRepeat& r) {
    std::string s;
    if (r.Down(ControllerButton::DpadUp)) s += "U";
    if (r.Down(ControllerButton::DpadDown)) s += "D";
    if (r.Down(ControllerButton::DpadLeft)) s += "L";
    if (r.Down(ControllerButton::DpadRight)) s += "R";
    return s;
}

class DirectionRepeatTest : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(DirectionRepeatTest, DirectionsGoDownAsTheTimelineSays) {
    DirectionRepeat r;
    for (const Change& c : GetParam().frames) {
        SCOPED_TRACE(c.atUs);
        switch (c.what) {
            case Change::PadDown: r.SetPad(c.pad, true); break;
            case Change::PadUp: r.SetPad(c.pad, false); break;
            case Change::PadTap:
                // Both calls come before Advance, so the button is already up when the frame is
                // worked out; the press has to be remembered until then.
                r.SetPad(c.pad, true);
                r.SetPad(c.pad, false);
                break;
            // Stick and D-pad feed the same hold. In the last case the pad goes down at 0, the
            // stick joins at 20000 and the pad lets go at 40000, yet the first repeat still comes
            // at 400000, counted from the press.
            case Change::Stick: r.SetStick(c.x, c.y); break;
            case Change::None: break;
        }
        r.Advance(c.atUs);
        EXPECT_EQ(DownAt(r), c.down);
    }
}

constexpr auto L = ControllerButton::DpadLeft;
constexpr auto U = ControllerButton::DpadUp;

// A hold repeats first after 400000 and then every 150000: pressed at 0, it goes down again at
// 400000 and 550000, and not a microsecond earlier. After a slow frame the missed repeats are
// dropped: the frame at 2000000 gives one, and the next is due at 2150000, counted from that
// frame. Positive y is up, and a diagonal goes by the larger size, so (-0.6, 0.7) is "U".
INSTANTIATE_TEST_SUITE_P(
    Timelines, DirectionRepeatTest,
    ::testing::Values(
        TimelineCase{"APressGoesDownOnceUntilTheFirstRepeat",
                     {{0, Change::PadDown, L, 0, 0, "L"}, {20000, Change::None, L, 0, 0, ""},
                      {399999, Change::None, L, 0, 0, ""}, {400000, Change::None, L, 0, 0, "L"},
                      {549999, Change::None, L, 0, 0, ""}, {550000, Change::None, L, 0, 0, "L"},
                      {560000, Change::PadUp, L, 0, 0, ""}, {2000000, Change::None, L, 0, 0, ""}}},
        TimelineCase{"ATapWithinOneFrameStillCounts",
                     {{0, Change::PadTap, U, 0, 0, "U"}, {20000, Change::None, U, 0, 0, ""}}},
        TimelineCase{"ASlowFrameRepeatsOnceNotInABurst",
                     {{0, Change::PadDown, L, 0, 0, "L"}, {2000000, Change::None, L, 0, 0, "L"},
                      {2020000, Change::None, L, 0, 0, ""}, {2150000, Change::None, L, 0, 0, "L"}}},
        TimelineCase{"TheStickCountsPastHalfAndLetsGoBelowAThird",
                     {{0, Change::Stick, L, 0.45f, 0, ""}, {20000, Change::Stick, L, 0.5f, 0, "R"},
                      {40000, Change::Stick, L, 0.4f, 0, ""}, {60000, Change::Stick, L, 0.3f, 0, ""},
                      {80000, Change::Stick, L, 0.45f, 0, ""}, {100000, Change::Stick, L, 0, -0.8f, "D"}}},
        TimelineCase{"ADiagonalPushIsItsStrongerDirection",
                     {{0, Change::Stick, L, -0.7f, 0.6f, "L"}, {20000, Change::Stick, L, -0.6f, 0.7f, "U"}}},
        TimelineCase{"TheStickAndTheDPadTheSameWayAreOneHold",
                     {{0, Change::PadDown, L, 0, 0, "L"}, {20000, Change::Stick, L, -1, 0, ""},
                      {40000, Change::PadUp, L, 0, 0, ""}, {400000, Change::None, L, 0, 0, "L"}}}),
    [](const ::testing::TestParamInfo<TimelineCase>& info) { return std::string(info.param.name); });

TEST(DirectionRepeatReleaseTest, ReleasingForgetsTheHoldSoTheNextPushIsAFreshPress) {
    DirectionRepeat r;
    r.SetStick(-1, 0);
    r.Advance(0);
    EXPECT_TRUE(r.AnyHeld());
    r.Release();
    // 500000 lies past the first repeat at 400000, so a hold that survived Release would go down
    // here.
    r.Advance(500000);
    EXPECT_FALSE(r.AnyHeld());
    EXPECT_FALSE(r.Down(L)) << "no repeat after the release";
    // The stick value is the same -1 as before; it counts as a new press only because Release
    // forgot the old one.
    r.SetStick(-1, 0);
    r.Advance(520000);
    EXPECT_TRUE(r.Down(L));
}

}  // namespace
