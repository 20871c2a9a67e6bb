/*
 * Draws small scenes into an offscreen frame and reads single pixels back, so that what the
 * painter puts on the screen is checked by its colour. The painter tests hang nodes under a fresh
 * canvas, run frames and sample points whose colour tells the possible outcomes apart. Layout
 * heights count up from the bottom while pixel rows count down from the top, hence rows written as
 * 1080 minus a height. Where drawn and skipped frames would look the same, counters of skipped
 * draws and of rasters made are compared instead. The last test toggles the full-screen window
 * from the keyboard.
 */
#include "engine/ui/Painter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/ui/ScreenLayout.h"
#include "support/HeadlessFixture.h"

namespace {

using engine::Color;
using engine::Node;

// The colour of one pixel of the offscreen frame, counted from the top left.
SDL_Color PixelAt(engine::HeadlessPlatform& p, int x, int yFromTop) {
    SDL_Surface* s = p.Frame();
    // The pitch is the length of a row in bytes and may include padding, so rows are stepped by it
    // and not by the width. Dividing it by 4 needs a surface of 4 bytes per pixel, and x and
    // yFromTop must lie inside the frame.
    Uint32 v = static_cast<Uint32*>(s->pixels)[yFromTop * (s->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

class PainterTest : public ::testing::Test {
protected:
    // At 1920 x 1080 one layout unit is one pixel, so node coordinates serve directly as pixel
    // positions.
    testing_support::HeadlessFixture fx{1920, 1080};
    Node* canvas = nullptr;
    // Clearing to black makes a pixel that nothing covers read 0 in red, green and blue, which the
    // checks for an absent graphic rely on.
    void SetUp() override {
        canvas = fx.engine.SceneRoot().Add<Node>("Canvas");
        fx.engine.painter().clearColor = Color::Black();
    }
};

TEST_F(PainterTest, PlacesRectanglesWithYUpAndDrawsInTreeOrder) {
    Node* red = canvas->Add<Node>("Red");
    red->SetAnchored({0, 0}, {0, 0}, {100, 100}, {200, 100});  // bottom-left corner of the screen
    red->AddImage("", Color(1, 0, 0));
    Node* blue = canvas->Add<Node>("Blue");
    // Red spans x 100 to 300 and y 100 to 200, Blue x 250 to 350 and y 150 to 250. The point (150,
    // 120) is therefore in Red alone, (280, 170) in both, and (150, 300) above both.
    blue->SetAnchored({0, 0}, {0, 0}, {250, 150}, {100, 100});  // overlaps Red's right end
    blue->AddImage("", Color(0, 0, 1));
    fx.Frame();
    SDL_Color inRed = PixelAt(fx.platform, 150, 1080 - 120);
    EXPECT_EQ(inRed.r, 255);
    EXPECT_EQ(inRed.b, 0);
    SDL_Color overlap = PixelAt(fx.platform, 280, 1080 - 170);
    EXPECT_EQ(overlap.b, 255) << "the later sibling draws on top";
    EXPECT_EQ(PixelAt(fx.platform, 150, 1080 - 300).r, 0) << "nothing above the rectangle";
}

TEST_F(PainterTest, SortOrderOfSurfacesBeatsTreeOrderAndGroupsFadeTheirSubtree) {
    Node* top = fx.engine.SceneRoot().Add<Node>("Top");
    top->AddCanvas(10);
    Node* green = top->Add<Node>("Green");
    green->SetCentered({0, 0}, {200, 200});
    green->AddImage("", Color(0, 1, 0));
    // White is the larger square and covers Green's whole area, so if tree order decided, the
    // centre would be white and its red 255 instead of 0.
    Node* white = canvas->Add<Node>("White");  // later in the tree, lower surface
    white->SetCentered({0, 0}, {400, 400});
    white->AddImage("", Color(1, 1, 1));
    fx.Frame();
    SDL_Color centre = PixelAt(fx.platform, 960, 540);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.r, 0);
    // The group sits on Top while the graphic is its child Green, so the fade has to reach down
    // the subtree. Over white, red becomes 0.5 * 0 + 0.5 * 255, about 128, and green stays 255
    // because both layers have it full.
    top->AddGroup().alpha = 0.5f;
    fx.Frame();
    centre = PixelAt(fx.platform, 960, 540);
    EXPECT_NEAR(centre.r, 128, 2) << "half-transparent green over white";
    EXPECT_EQ(centre.g, 255);
}

TEST_F(PainterTest, FillAndMaskCutTheGraphic) {
    Node* bar = canvas->Add<Node>("Bar");
    bar->SetAnchored({0, 0}, {0, 0}, {0, 0}, {1000, 100});
    auto& im = bar->AddImage("", Color(1, 1, 0));
    im.fillMethod = engine::FillMethod::Horizontal;
    // 0.3 of the 1000 wide bar ends at x = 300, so the samples at 250 and 350 lie 50 to either
    // side of the cut.
    im.fillAmount = 0.3f;
    Node* window = canvas->Add<Node>("Window");
    window->SetAnchored({0, 0}, {0, 0}, {0, 500}, {100, 100});
    window->mask = std::make_unique<engine::Mask>();
    Node* big = window->Add<Node>("Big");
    // Centred on a window 100 wide and high, Big spans x -250 to 350 and y 250 to 850. The sample
    // at (150, 550) is inside Big but outside the window, so only the mask can keep it black.
    big->SetCentered({0, 0}, {600, 600});
    big->AddImage("", Color(1, 0, 1));
    fx.Frame();
    EXPECT_EQ(PixelAt(fx.platform, 250, 1080 - 50).g, 255) << "inside the filled 30 %";
    EXPECT_EQ(PixelAt(fx.platform, 350, 1080 - 50).g, 0) << "beyond it";
    EXPECT_EQ(PixelAt(fx.platform, 50, 1080 - 550).r, 255) << "inside the mask";
    EXPECT_EQ(PixelAt(fx.platform, 150, 1080 - 550).r, 0) << "clipped by the mask";
}

TEST_F(PainterTest, LabelsDrawChineseAndEnglishGlyphs) {
    ASSERT_TRUE(fx.engine.painter().FontReady()) << fx.engine.painter().FontError();
    Node* label = canvas->Add<Node>("Label");
    label->SetCentered({0, 0}, {800, 200});
    label->AddText("文明 Epochs", 80, Color::White());
    fx.Frame();
    int lit = 0;
    // The loops cover the label's box, x 560 to 1360 and y 440 to 640, at every second pixel each
    // way. That makes 400 * 100 = 40000 samples, of which more than 500 must be lit.
    for (int x = 560; x < 1360; x += 2)
        for (int y = 440; y < 640; y += 2) lit += PixelAt(fx.platform, x, y).r > 128;
    EXPECT_GT(lit, 500) << "glyphs were drawn";
    // The sentence has no spaces, so it can only reach a second line by breaking between
    // characters.
    engine::TextLayout layout = fx.engine.painter().texts().Layout("文明纪元是一个关于文明成长的游戏", 40, 200, 1);
    EXPECT_GT(layout.lines.size(), 1u) << "Chinese wraps between characters";
    for (int w : layout.widths) EXPECT_LE(w, 200);
}

// A one-line label that shrinks to fit, in a button-sized box.
TEST_F(PainterTest, AOneLineLabelWrapsWhenAskedOnlyWhereNoSizeFitsOneLine) {
    struct Case {
        const char* text;
        bool wrapWhenTight;
        bool fits;     // the laid-out text stays in its box
        bool twoLines; // it is taller than one line
    } cases[] = {
        {"Undo", false, true, false},
        {"Undo", true, true, false},
        {"Unlimited undo: one move at a time, as often as you like", false, false, false},
        {"Unlimited undo: one move at a time, as often as you like", true, true, true},
    };
    // This is where a 300 x 90 box centred on 1920 x 1080 lies: (1920 - 300) / 2 = 810 and (1080 -
    // 90) / 2 = 495. The checks use its width and height.
    const engine::Rect box{810, 495, 300, 90};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.wrapWhenTight ? ", wraps when tight" : ""));
        Node* label = canvas->Add<Node>("Label");
        label->SetCentered({0, 0}, {box.width, box.height});
        engine::Text& t = label->AddText(c.text, 40, Color::White());
        t.wrap = false;
        t.bestFit = true;
        t.minSize = 20;
        t.maxSize = 40;
        t.wrapWhenTight = c.wrapWhenTight;
        fx.Frame();
        std::vector<engine::LayoutBox> boxes = engine::ScreenLayout::List(fx.engine);
        ASSERT_EQ(boxes.size(), 1u);
        const engine::Rect& laid = boxes[0].laid;
        // One unit of slack each way keeps rounding of the measured text from counting as an
        // overflow.
        EXPECT_EQ(laid.width <= box.width + 1 && laid.height <= box.height + 1, c.fits)
            << laid.width << " x " << laid.height;
        int size = fx.engine.painter().FittedFontSize(*label, 1);
        // A height above 1.6 times the fitted size is taken as more than one line: at size 30 the
        // limit is 48.
        EXPECT_EQ(laid.height > size * 1.6f, c.twoLines) << "at size " << size;
        if (c.twoLines) EXPECT_GT(size, 20) << "larger than the one line at the smallest size";
        // The label is removed and a frame run before the next case, because each case expects its
        // own label to be the only box listed.
        label->Destroy();
        fx.Frame();
    }
}

TEST_F(PainterTest, UnchangedFramesAreNotDrawnAgain) {
    Node* red = canvas->Add<Node>("Red");
    red->SetCentered({0, 0}, {100, 100});
    red->AddImage("", Color(1, 0, 0));
    // The first frames draw the new graphic and let it settle before the counter is read; from
    // then on each unchanged frame must add exactly one skip.
    fx.Frame(3);
    long skipped = fx.engine.SkippedDraws();
    fx.Frame(10);
    EXPECT_EQ(fx.engine.SkippedDraws(), skipped + 10);
    red->anchoredPosition.x = 50;
    fx.Frame();
    EXPECT_EQ(fx.engine.SkippedDraws(), skipped + 10) << "a moved graphic is drawn";
}

// The window's case: every frame drawn. While a picture grows it is drawn
// from the raster it has; once its size stops changing, the next frame is
// drawn even though nothing moved, with a raster of exactly the drawn size.
TEST_F(PainterTest, AZoomingPictureGetsItsExactRasterOnceItStops) {
    const std::string picture = "Pictures/Board/board_back";
    Node* board = canvas->Add<Node>("Board");
    board->SetAnchored({0, 0}, {0, 0}, {100, 100}, {300, 300});
    board->AddImage(picture);
    fx.Frame();
    engine::PictureCache& cache = fx.engine.painter().pictures();
    // Read after the first frame, so the raster made for the starting size of 300 is not counted
    // below.
    long made = cache.Rasterised();
    for (int i = 1; i <= 10; ++i) {
        // The size differs in each frame, 307, 314 and so on up to 300 + 7 * 10 = 370, which is
        // the size the cache must hold at the end.
        board->sizeDelta = {300.0f + 7 * i, 300.0f + 7 * i};
        fx.Frame();
    }
    EXPECT_EQ(cache.Rasterised(), made) << "no raster while the size moves";
    long skipped = fx.engine.SkippedDraws();
    // Of these three frames at a steady 370, one is drawn with the new raster and the other two
    // are skipped.
    fx.Frame(3);
    EXPECT_EQ(cache.Rasterised(), made + 1);
    EXPECT_TRUE(cache.Holds(picture, 370, 370));
    EXPECT_EQ(fx.engine.SkippedDraws(), skipped + 2) << "one frame drawn to put the exact raster up";
}

TEST_F(PainterTest, OpaquePicturesAndFillsCoverWhatIsBelowAndTranslucentOnesBlend) {
    const std::string picture = "Pictures/Board/board_back";
    bool opaque = false;
    ASSERT_TRUE(fx.engine.painter().pictures().Get(picture, 200, 200, &opaque));
    ASSERT_TRUE(opaque) << "the test needs an opaque picture";
    Node* under = canvas->Add<Node>("Under");
    under->SetAnchored({0, 0}, {0, 0}, {0, 0}, {600, 300});
    under->AddImage("", Color(0, 1, 0));
    Node* solid = canvas->Add<Node>("Solid");
    solid->SetAnchored({0, 0}, {0, 0}, {0, 0}, {200, 200});
    solid->AddImage(picture);
    Node* faded = canvas->Add<Node>("Faded");
    // Faded starts at x = 300, so its sample at x = 400 falls on the same spot of the picture as
    // Solid's at x = 100. Only then can the two colours be compared.
    faded->SetAnchored({0, 0}, {0, 0}, {300, 0}, {200, 200});
    faded->AddImage(picture, Color(1, 1, 1, 0.5f));
    fx.Frame();
    SDL_Color onSolid = PixelAt(fx.platform, 100, 1080 - 100);
    SDL_Color onFaded = PixelAt(fx.platform, 400, 1080 - 100);
    // Under is pure green, so a difference in any one channel shows that the picture was drawn
    // over it.
    bool covered = !(onSolid.r == 0 && onSolid.g == 255 && onSolid.b == 0);
    EXPECT_TRUE(covered) << "the opaque picture hides the green";
    EXPECT_EQ(onSolid.a, 255);
    // At alpha 0.5 each channel is the mean of picture and background: a picture green of 100 over
    // 255 gives about 177, and red is halved because the background has none.
    EXPECT_NEAR(onFaded.g, (onSolid.g + 255) / 2, 2) << "half the picture over the green";
    EXPECT_NEAR(onFaded.r, onSolid.r / 2, 2);
}

TEST(DisplayModeTest, F11AndAltEnterToggleTheFullScreenWindow) {
    testing_support::HeadlessFixture fx;
    // Injects the press and runs a frame so that the engine handles it before the window's state
    // is read. That state carries over from one press to the next.
    auto key = [&fx](engine::KeyCode code, int mods) {
        engine::InputEvent e;
        e.type = engine::InputEventType::KeyDown;
        e.key = code;
        e.modifiers = mods;
        fx.platform.Inject(e);
        fx.Frame();
    };
    EXPECT_FALSE(fx.platform.IsFullscreenWindow());
    key(engine::KeyCode::F11, 0);
    EXPECT_TRUE(fx.platform.IsFullscreenWindow());
    key(engine::KeyCode::Return, engine::kModAlt);
    EXPECT_FALSE(fx.platform.IsFullscreenWindow());
    key(engine::KeyCode::Return, 0);
    EXPECT_FALSE(fx.platform.IsFullscreenWindow()) << "plain Enter is not a toggle";
    int routed = 0;
    // With a callback set, the same key must call it, once per press.
    fx.engine.displayModeToggle = [&routed] { ++routed; };
    key(engine::KeyCode::F11, 0);
    EXPECT_EQ(routed, 1);
}

}  // namespace
