/*
 * Works a slider through injected pointer events and direct calls, and records each value it
 * announces. The fixture builds it in a registered scene, loads that scene and runs a frame before
 * a test begins. Pointer positions come from a helper that turns a fraction of the track into a
 * screen point, so expected values follow from -40 + 40 x fraction. The recorded list shows both
 * which changes were announced and which were silent.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "support/HeadlessFixture.h"

namespace {

using engine::InputEventType;
using engine::Slider;

// A 400-unit slider from -40 to 0 in the middle of a 1920 x 1080 screen.
class SliderTest : public ::testing::Test {
protected:
    // The scene callback fills in the slider pointer, so the scene must be loaded before a test
    // touches it.
    void SetUp() override {
        fx.engine.RegisterScene("S", [this](engine::Node& root, engine::Engine&) {
            engine::Node* canvas = root.Add<engine::Node>("Canvas");
            canvas->AddCanvas(0);
            slider = Slider::Create(*canvas, "Slider", engine::Color::Black(), engine::Color::White(), "");
            slider->SetCentered({0, 0}, {400, 60});
            slider->minValue = -40;
            slider->maxValue = 0;
            slider->step = 2;
            slider->onValueChanged.push_back([this](float v) { heard.push_back(v); });
        });
        fx.engine.LoadSceneNow("S");
        fx.Frame();
    }
    // Screen point at a fraction of the track, on its centre line.
    engine::Vec2 At(float t) { return {760 + 400 * t, 540}; }

    testing_support::HeadlessFixture fx;
    Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, PressPutsTheValueUnderThePointerAndTheKnobFollowsTheDrag) {
    fx.Inject(InputEventType::MouseDown, At(0.25f));
    fx.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), -30);
    // The knob is placed by its anchor, at the value's share of the range: (-30 + 40) / 40 = 0.25.
    EXPECT_FLOAT_EQ(slider->knob->anchorMin.x, 0.25f);
    fx.Inject(InputEventType::MouseMove, At(0.75f));
    fx.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), -10);
    // Beyond the ends the value stays at the range's ends.
    fx.Inject(InputEventType::MouseMove, {2000, 900});
    fx.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    // The release carries its own position, and the value follows it to the middle before the drag
    // ends.
    fx.Inject(InputEventType::MouseUp, At(0.5f));
    fx.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), -20);
    EXPECT_FALSE(slider->Dragging());
    // After the release moving the pointer changes nothing.
    fx.Inject(InputEventType::MouseMove, At(0.1f));
    fx.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), -20);
    // Four changes, four notices: the move after the release adds none.
    EXPECT_EQ(heard, (std::vector<float>{-30, -10, 0, -20}));
}

TEST_F(SliderTest, KeysStepAndStopAtTheEnds) {
    // Steps of 2 from -3 give -1, then 1, which is held at 0. The third step changes nothing and
    // so announces nothing, leaving two entries.
    slider->SetValueWithoutNotify(-3);
    EXPECT_TRUE(heard.empty());
    slider->Step(1);
    slider->Step(1);
    slider->Step(1);
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    EXPECT_EQ(heard, (std::vector<float>{-1, 0}));
    // A step down from -39 would reach -41 and is held at -40.
    slider->SetValue(-39);
    slider->Step(-1);
    EXPECT_FLOAT_EQ(slider->Value(), -40);
}

TEST_F(SliderTest, NotInteractableIgnoresPointerAndKeys) {
    slider->SetValueWithoutNotify(-20);
    // The value was set silently beforehand, so an entry in the list could come only from the
    // pointer or the step.
    slider->interactable = false;
    fx.Inject(InputEventType::MouseDown, At(0.9f));
    fx.Frame();
    fx.Inject(InputEventType::MouseUp, At(0.9f));
    fx.Frame();
    slider->Step(1);
    EXPECT_FLOAT_EQ(slider->Value(), -20);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
