/*
 * Drives an Animator by hand with chosen time steps and watches what comes out: property values in
 * a RecordingTarget, event names in a list, and log lines. Two controllers written as JSON supply
 * the states, one following scaled time and one real time. A test starts a state with Play, or
 * lets a parameter choose it, then calls Update with the scaled and the unscaled step. No clock is
 * involved, so a test can land exactly on a key or jump far past it.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Keeps the last value of every property it was given.
class RecordingTarget : public AnimTarget {
public:
    // The key is path, colon, property: "Number:alpha" for a child, ":scale" for the animated node
    // itself, whose path is empty.
    void SetAnimatedProperty(const std::string& childPath, const std::string& property, float value) override {
        values[childPath + ":" + property] = value;
        ++writes;
    }
    // Throws when the property was never written, so a track that did not run fails the test
    // instead of reading as 0.
    float Get(const std::string& key) const { return values.at(key); }
    std::map<std::string, float> values;
    int writes = 0;
};

// A cell that appears (0.4 s, ending in EndAnimator) and vanishes when
// "appear" turns false; a pulse that loops once a second; a panel that opens
// and closes on real time.
const char* kCellJson = R"({
  "defaultState": "blockAppear",
  "parameters": { "appear": true },
  "states": [
    { "name": "blockAppear", "duration": 0.4,
      "tracks": [ { "property": "scale", "keys": [[0, 0], [0.4, 1, "easeOut"]] },
                  { "path": "Number", "property": "alpha", "keys": [[0, 0], [0.2, 0], [0.4, 1]] } ],
      "events": [ { "time": 0.1, "function": "Halfway" }, { "time": 0.4, "function": "EndAnimator" } ] },
    { "name": "vanish", "duration": 0.2,
      "tracks": [ { "property": "alpha", "keys": [[0, 1], [0.2, 0]] } ],
      "events": [ { "time": 0.2, "function": "DisAppear" } ] },
    { "name": "pulse", "duration": 1, "loop": true,
      "tracks": [ { "property": "active", "keys": [[0, 0], [0.5, 1, "step"]] } ],
      "events": [ { "time": 0, "function": "PulseStart" }, { "time": 0.5, "function": "PulseMid" } ] },
    { "name": "settle", "duration": 0.1,
      "events": [ { "time": 0.1, "function": "Settled" } ] }
  ],
  "transitions": [
    { "from": "*", "to": "vanish", "when": { "appear": false } },
    { "from": "vanish", "to": "settle", "atEnd": true }
  ]
})";

// "idle" has no length and no tracks. It is only a fork: the first update leaves it for "open" or
// "close", depending on "appear".
const char* kPanelJson = R"({
  "unscaledTime": true,
  "defaultState": "idle",
  "parameters": { "appear": true },
  "states": [
    { "name": "idle", "duration": 0 },
    { "name": "open", "duration": 0.5,
      "tracks": [ { "path": "Panel", "property": "alpha", "keys": [[0, 0], [0.5, 1]] } ],
      "events": [ { "time": 0.5, "function": "StopAppear" } ] },
    { "name": "close", "duration": 0.5,
      "tracks": [ { "path": "Panel", "property": "alpha", "keys": [[0, 1], [0.5, 0]] } ],
      "events": [ { "time": 0.5, "function": "DisAppear" } ] }
  ],
  "transitions": [
    { "from": "idle", "to": "open", "when": { "appear": true } },
    { "from": "idle", "to": "close", "when": { "appear": false } }
  ]
})";

// A parse failure is recorded with its message but does not stop the test; the caller then gets
// null.
std::shared_ptr<const AnimController> Parse(const char* json) {
    std::string error;
    auto controller = AnimController::Parse(json, "test", &error);
    EXPECT_TRUE(controller) << error;
    return controller;
}

// An animator on the cell controller with a recording target. It begins in the default state, so a
// test may call Update without Play.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetCapture([this](LogLevel, const std::string& line) { log.push_back(line); });
        animator.SetController(Parse(kCellJson));
        animator.SetTarget(&target);
        // Every event in kCellJson gets a handler, because an unhandled one is logged and would
        // upset the tests that count log lines.
        for (const char* name : {"Halfway", "EndAnimator", "DisAppear", "PulseStart", "PulseMid", "Settled"}) {
            animator.RegisterEvent(name, [this, name] { fired.push_back(name); });
        }
    }
    void TearDown() override { Log::SetCapture(nullptr); }
    int Count(const std::string& name) const { return static_cast<int>(std::count(fired.begin(), fired.end(), name)); }

    // Declared before the animator, which keeps a pointer to it, and therefore destroyed after it.
    RecordingTarget target;
    Animator animator;
    std::vector<std::string> fired;
    std::vector<std::string> log;
};

// Each list of steps adds up to more than the 0.4 s of the state, so both events are due whatever
// the cut. The surplus time must neither fire them again nor move the value off its last key.
TEST_F(AnimatorTest, EventsOfAOneShotStateFireExactlyOnceHoweverTheTimeIsCut) {
    struct Case {
        const char* label;
        std::vector<float> steps;
    } cases[] = {
        {"frame by frame", std::vector<float>(60, 1.0f / 60)},
        {"landing exactly on the points", {0.1f, 0.3f, 0.2f}},
        {"one big jump past everything", {5.0f}},
        {"zero steps in between", {0, 0.05f, 0, 0.5f, 0, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fired.clear();
        // From the second case on, the animator is already in this state and finished, so Play has
        // to rewind it and make its events due again.
        ASSERT_TRUE(animator.Play("blockAppear"));
        for (float dt : c.steps) animator.Update(dt, dt);
        EXPECT_EQ(fired, (std::vector<std::string>{"Halfway", "EndAnimator"}));
        EXPECT_TRUE(animator.IsStateFinished());
        EXPECT_FLOAT_EQ(target.Get(":scale"), 1.0f);
    }
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsOncePerCycle) {
    animator.Play("pulse");
    animator.Update(0, 0);  // the event at time 0 fires on the first update
    EXPECT_EQ(fired, (std::vector<std::string>{"PulseStart"}));
    animator.Update(0.6f, 0.6f);
    EXPECT_EQ(Count("PulseMid"), 1);
    animator.Update(3.0f, 3.0f);  // a hitch of three cycles: 3.6 s in all
    // Going from 0.6 s to 3.6 s passes the starts at 1, 2 and 3 and the middles at 1.5, 2.5 and
    // 3.5: three more of each on top of the first.
    EXPECT_EQ(Count("PulseStart"), 4);
    EXPECT_EQ(Count("PulseMid"), 4);
    EXPECT_NEAR(animator.StateTime(), 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(target.Get(":active"), 1.0f);  // step key: on from 0.5 of each cycle
    // 3.6 + 0.5 = 4.1 s, which is 0.1 s into a new cycle and before the step key, so the value
    // drops back to 0.
    animator.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(target.Get(":active"), 0.0f);
}

TEST_F(AnimatorTest, TracksInterpolateLinearEaseOutAndStep) {
    animator.Play("blockAppear");
    animator.Update(0.2f, 0.2f);
    // Ease-out at the half: 1 - (1 - 0.5)^2.
    EXPECT_FLOAT_EQ(target.Get(":scale"), 0.75f);
    // This track holds 0 until its key at 0.2 s, then rises in a straight line to 1 at 0.4 s; 0.3
    // s is halfway, hence 0.5 below.
    EXPECT_FLOAT_EQ(target.Get("Number:alpha"), 0.0f);
    animator.Update(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(target.Get("Number:alpha"), 0.5f);

    // The ease belongs to the key being approached: Step on the second key holds the first value
    // until time 1 is reached. Times outside the keys give the nearest end value.
    AnimTrack step{"", "active", {{0, 0, AnimEase::Linear}, {1, 1, AnimEase::Step}}};
    EXPECT_EQ(step.Sample(-1), 0);
    EXPECT_EQ(step.Sample(0.999f), 0);
    EXPECT_EQ(step.Sample(1), 1);
    EXPECT_EQ(step.Sample(2), 1);
}

TEST_F(AnimatorTest, PlayShowsTheFirstFrameAtOnce) {
    animator.Update(1, 1);
    EXPECT_FLOAT_EQ(target.Get(":scale"), 1.0f);
    ASSERT_TRUE(animator.Play("blockAppear"));
    // No Update since Play: the value at time 0 was written by Play itself, so the finished
    // picture does not linger for a frame.
    EXPECT_FLOAT_EQ(target.Get(":scale"), 0.0f);
    EXPECT_EQ(animator.CurrentState(), "blockAppear");
    // An unknown name is refused and logged, and the running state is left as it was.
    EXPECT_FALSE(animator.Play("no such state"));
    EXPECT_EQ(animator.CurrentState(), "blockAppear");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("[Anim] ", 0), 0u);
}

TEST_F(AnimatorTest, BoolFlipTakesItsTransitionAndAtEndWaitsForTheEnd) {
    animator.Update(0.1f, 0.1f);
    animator.SetBool("appear", false);
    EXPECT_EQ(animator.CurrentState(), "blockAppear");  // switches on the next update
    animator.Update(0.05f, 0.05f);
    EXPECT_EQ(animator.CurrentState(), "vanish");
    EXPECT_FLOAT_EQ(target.Get(":alpha"), 0.75f);  // the new state advanced in the same update
    EXPECT_EQ(Count("EndAnimator"), 0);

    // The any-state transition holds while "appear" stays false but never re-enters vanish.
    animator.Update(0.1f, 0.1f);
    EXPECT_EQ(animator.CurrentState(), "vanish");
    animator.Update(0.1f, 0.1f);
    EXPECT_EQ(Count("DisAppear"), 1);
    EXPECT_EQ(animator.CurrentState(), "vanish");
    // The update that reached the end fired the event but stayed in "vanish"; the atEnd transition
    // is taken by the following update, however short.
    animator.Update(0.01f, 0.01f);
    EXPECT_EQ(animator.CurrentState(), "settle");
}

TEST_F(AnimatorTest, ScaledStatesStopAtTimeScaleZeroAndUnscaledOnesMove) {
    animator.Play("blockAppear");
    // The first argument is the scaled step, here 0 as in a paused game, and the second the real
    // one. A state on scaled time must ignore the second.
    for (int i = 0; i < 100; ++i) animator.Update(0, 1.0f / 60);
    EXPECT_FLOAT_EQ(animator.StateTime(), 0);
    EXPECT_TRUE(fired.empty());

    RecordingTarget panelTarget;
    Animator panel(Parse(kPanelJson), &panelTarget);
    int stops = 0;
    panel.RegisterEvent("StopAppear", [&] { ++stops; });
    // 20 frames of 1/60 s make 0.33 s, short of the event at 0.5 s; the next 20 bring the total to
    // 0.67 s and pass it.
    for (int i = 0; i < 20; ++i) panel.Update(0, 1.0f / 60);
    EXPECT_EQ(panel.CurrentState(), "open");
    EXPECT_EQ(stops, 0);
    for (int i = 0; i < 20; ++i) panel.Update(0, 1.0f / 60);
    EXPECT_EQ(stops, 1);
    EXPECT_FLOAT_EQ(panelTarget.Get("Panel:alpha"), 1.0f);

    // The override beats the controller's choice, both ways.
    panel.SetUnscaledTime(false);
    EXPECT_FALSE(panel.UsesUnscaledTime());
    animator.SetUnscaledTime(true);
    // With the override, one real second runs the cell past its end at 0.4 s although the scaled
    // step is 0.
    animator.Update(0, 1.0f);
    EXPECT_EQ(Count("EndAnimator"), 1);
}

// The technology panel's cycle: opened by enabling; its end event disables the
// animator and clears "appear"; enabling again closes it from the default state.
TEST_F(AnimatorTest, ReEnablingRestartsTheDefaultStateWithParametersKept) {
    RecordingTarget panelTarget;
    Animator panel(Parse(kPanelJson), &panelTarget);
    std::vector<std::string> calls;
    // The handlers disable the animator and change its parameter from inside its own Update, so
    // Update must cope with both while it is still firing events.
    panel.RegisterEvent("StopAppear", [&] {
        calls.push_back("StopAppear");
        panel.SetEnabled(false);
        panel.SetBool("appear", false);
    });
    panel.RegisterEvent("DisAppear", [&] {
        calls.push_back("DisAppear");
        panel.SetEnabled(false);
        panel.SetBool("appear", true);
    });
    // A single update leaves "idle", enters "open" and runs past its end at 0.5 s, so the event is
    // already due.
    panel.Update(0, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"StopAppear"}));
    EXPECT_FALSE(panel.IsEnabled());
    panel.Update(0, 1.0f);  // disabled: nothing moves
    EXPECT_EQ(calls.size(), 1u);

    // Enabling goes back to "idle" at once, but "appear" keeps the false set by the handler, so
    // the next update chooses "close". 0.25 s of its 0.5 s leaves alpha at 0.5.
    panel.SetEnabled(true);
    EXPECT_EQ(panel.CurrentState(), "idle");
    panel.Update(0, 0.25f);
    EXPECT_EQ(panel.CurrentState(), "close");
    EXPECT_FLOAT_EQ(panelTarget.Get("Panel:alpha"), 0.5f);
    panel.Update(0, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"StopAppear", "DisAppear"}));
    EXPECT_TRUE(panel.GetBool("appear"));
}

TEST_F(AnimatorTest, HandlerThatSwitchesStateStopsTheRestOfTheOldStatesEvents) {
    // Registering a name again replaces the fixture's handler; if both ran, "Halfway" would be
    // listed twice.
    animator.RegisterEvent("Halfway", [this] {
        fired.push_back("Halfway");
        animator.Play("settle");
    });
    animator.Play("blockAppear");
    animator.Update(5, 5);  // passes Halfway and EndAnimator in one step
    // EndAnimator was passed in the same step but belongs to the state just left, so it is
    // dropped. The rest of the 5 s is not handed to "settle" either, or its event at 0.1 s would
    // have fired.
    EXPECT_EQ(fired, (std::vector<std::string>{"Halfway"}));
    EXPECT_EQ(animator.CurrentState(), "settle");
    animator.Update(1, 1);
    EXPECT_EQ(fired, (std::vector<std::string>{"Halfway", "Settled"}));
}

TEST_F(AnimatorTest, UnhandledEventIsReportedOnceAndPlayGoesOn) {
    animator.UnregisterEvent("EndAnimator");
    animator.Play("blockAppear");
    animator.Update(1, 1);
    animator.Play("blockAppear");
    animator.Update(1, 1);
    EXPECT_EQ(Count("Halfway"), 2);
    // The event comes due in both runs but is logged once, so a looping animation cannot flood the
    // log.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("EndAnimator"), std::string::npos);
}

}  // namespace
}  // namespace engine
