/*
 * Draws a picture and a label, resizes the headless frame and checks that both are still drawn.
 * The picture is centred in the left half and the label in the right, so counting bright pixels
 * per half tells them apart. Each size runs the same steps: draw, resize the platform, inject the
 * resize event, draw again.
 */
#include "engine/platform/null/HeadlessPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "engine/ui/Painter.h"
#include "support/HeadlessFixture.h"

namespace {

using engine::Color;
using engine::Node;

// Pixels of the frame's left or right half brighter than mid grey in red.
int Lit(engine::HeadlessPlatform& p, bool right) {
    // With no frame the count is 0, which fails the checks below instead of crashing.
    SDL_Surface* s = p.Frame();
    if (!s) return 0;
    int lit = 0;
    // Every second pixel in both directions is a quarter of them, so a count of 50 means about 200
    // bright pixels.
    for (int y = 0; y < s->h; y += 2)
        for (int x = right ? s->w / 2 : 0; x < (right ? s->w : s->w / 2); x += 2) {
            Uint8 r, g, b, a;
            // The pitch is in bytes and may exceed the visible width, so rows are stepped by pitch
            // / 4; this holds for four-byte pixels only.
            SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b, &a);
            lit += r > 128;
        }
    return lit;
}

struct Size {
    const char* name;
    int width, height;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes.
void PrintTo(const Size& s, std::ostream* os) { *os << s.name; }

class HeadlessResizeTest : public ::testing::TestWithParam<Size> {};

// The painter keeps the textures of the pictures and labels it drew; a frame
// resized under a running engine (a rotated phone, a window dragged larger)
// must leave them drawable, as a window's renderer does.
TEST_P(HeadlessResizeTest, WhatWasDrawnBeforeAResizeIsDrawnAfterIt) {
    testing_support::HeadlessFixture fx{960, 540};
    ASSERT_TRUE(fx.engine.painter().FontReady()) << fx.engine.painter().FontError();
    // A black background keeps Lit at zero wherever nothing is drawn.
    fx.engine.painter().clearColor = Color::Black();
    Node* canvas = fx.engine.SceneRoot().Add<Node>("Canvas");
    Node* picture = canvas->Add<Node>("Picture");
    picture->SetAnchored({0.25f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    picture->AddImage("Pictures/Blocks/block_00", Color::White());
    Node* label = canvas->Add<Node>("Label");
    label->SetAnchored({0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    label->AddText("Epochs 文明", 60, Color::White());
    fx.Frame();
    ASSERT_GT(Lit(fx.platform, false), 50) << "the picture was drawn";
    ASSERT_GT(Lit(fx.platform, true), 50) << "the label was drawn";
    // SDL textures belong to the renderer that made them and go with it, so the pointer is kept to
    // compare after the resize.
    SDL_Renderer* renderer = fx.platform.Renderer();

    const Size& size = GetParam();
    fx.platform.Resize(size.width, size.height);
    engine::InputEvent resized;
    resized.type = engine::InputEventType::WindowResized;
    // Resize changes the platform's frame; this event is what tells the engine about it.
    fx.platform.Inject(resized);
    fx.Frame(2);
    EXPECT_EQ(fx.platform.Renderer(), renderer) << "the renderer stays";
    SDL_Surface* frame = fx.platform.Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->w, size.width);
    EXPECT_EQ(frame->h, size.height);
    EXPECT_GT(Lit(fx.platform, false), 50) << "the picture is drawn after the resize";
    EXPECT_GT(Lit(fx.platform, true), 50) << "the label is drawn after the resize";
}

INSTANTIATE_TEST_SUITE_P(Sizes, HeadlessResizeTest,
                         ::testing::Values(Size{"the same size again", 960, 540}, Size{"larger", 1920, 1080},
                                           Size{"smaller", 640, 360}, Size{"turned", 540, 960}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             // Test names allow no spaces, so the readable names are converted.
                             return testing_support::CaseName(info.param.name);
                         });

}  // namespace
