/*
 * Checks the list of boxes that describes a laid-out screen, and its form as JSON. The fixture
 * builds one scene with a node for each case, such as a button, a disabled button, an invisible
 * hit area, masked content and text too wide for its box, runs a frame and stores the listed boxes
 * both in order and by path. The parameterised tests then read those two members, once per screen
 * size, and expect the same numbers each time. The JSON tests need no scene: one writes boxes and
 * reads them back, the other feeds in malformed layouts and looks at the error.
 */
#include "engine/ui/ScreenLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/HeadlessFixture.h"

namespace {

using engine::Color;
using engine::LayoutBox;
using engine::LayoutKind;
using engine::Node;
using engine::Rect;

// A dialog on a screen of the given size, laid out in the 1920 x 1080 reference frame.
class ScreenLayoutTest : public ::testing::TestWithParam<engine::Vec2> {
protected:
    testing_support::HeadlessFixture fx{static_cast<int>(GetParam().x), static_cast<int>(GetParam().y)};

    // A change to a node here shifts the expected numbers in several tests, and a new node that is
    // listed must also be added to the expected order.
    void SetUp() override {
        Node* canvas = fx.engine.SceneRoot().Add<Node>("Canvas");
        Node* panel = canvas->Add<Node>("Panel");
        panel->SetCentered({0, 0}, {800, 400});
        panel->AddImage("", Color(0.2f, 0.2f, 0.2f));
        Node* ok = panel->Add<Node>("Ok");
        // Offsets count from the parent's centre: the panel's is (960, 540), so the button's is
        // (760, 440) and its lower left corner (660, 400).
        ok->SetCentered({-200, -100}, {200, 80});
        ok->AddImage();
        ok->AddButton();
        Node* label = ok->Add<Node>("Label");
        label->SetStretch();
        label->AddText("OK", 32);
        Node* off = panel->Add<Node>("Off");
        off->SetCentered({200, -100}, {200, 80});
        off->AddImage();
        off->AddButton().interactable = false;
        // Without being a raycast target an image catches no pointer, and as it has no text
        // either, it must not be listed.
        panel->Add<Node>("Deco")->AddImage().raycastTarget = false;
        Node* ghost = canvas->Add<Node>("Ghost");
        ghost->SetCentered({-700, 300}, {100, 100});
        // Fully transparent but still a raycast target, so it is listed with opacity 0.
        ghost->AddImage("", Color::Clear());
        Node* passing = canvas->Add<Node>("Passing");
        // The group turns hits off for the image on the same node, which keeps it out of the list
        // although the image itself is left at its defaults.
        passing->AddGroup().blocksRaycasts = false;
        passing->AddImage();
        Node* window = canvas->Add<Node>("Window");
        window->SetAnchored({0, 0}, {0, 0}, {0, 0}, {200, 100});
        // Window has a mask but no graphic or text, so it gets no box of its own and only cuts
        // those of its children.
        window->mask = std::make_unique<engine::Mask>();
        Node* big = window->Add<Node>("Big");
        big->SetCentered({0, 0}, {600, 600});
        big->AddImage();
        Node* caption = window->Add<Node>("Caption");
        caption->SetCentered({0, 0}, {600, 40});
        // Wrapping is turned off so that the line runs past the window's 200 units instead of
        // breaking.
        caption->AddText("A caption wider than its window", 32).wrap = false;
        Node* narrow = canvas->Add<Node>("Narrow");
        narrow->SetCentered({600, -300}, {100, 40});
        // A single word offers no space to break at, so it sticks out of the 100 wide box.
        narrow->AddText("Technologiefortschritt", 32);
        Node* away = canvas->Add<Node>("Away");
        // Its centre lies at x = 960 + 2000 = 2960, well past the right edge at 1920.
        away->SetCentered({2000, 0}, {100, 100});
        away->AddImage();
        Node* faded = canvas->Add<Node>("Faded");
        faded->SetCentered({0, 400}, {400, 60});
        faded->AddGroup().alpha = 0.5f;
        faded->AddText("Fifty-fifty", 30);
        // Later in the tree, but on a lower surface: drawn first.
        Node* low = fx.engine.SceneRoot().Add<Node>("Low");
        low->AddCanvas(-1);
        low->Add<Node>("Backdrop")->AddImage();
        // The boxes are listed after a frame has been run on the finished tree.
        fx.Frame();
        for (const LayoutBox& b : engine::ScreenLayout::List(fx.engine)) {
            order.push_back(b.path);
            boxes[b.path] = b;
        }
    }

    std::vector<std::string> order;
    // Subscripting with a path that was not listed adds an empty box instead of failing, so a
    // missing node shows up as wrong values; the test of the order is what proves presence.
    // References into a map stay valid when entries are added, so tests may hold one box while
    // looking up another.
    std::map<std::string, LayoutBox> boxes;
};

// The slack is in reference units. On the 1280 x 720 screen one pixel is 1.5 units, so the default
// of 0.6 is less than a pixel there.
void ExpectRect(const Rect& r, const Rect& expected, float slack = 0.6f) {
    EXPECT_NEAR(r.x, expected.x, slack);
    EXPECT_NEAR(r.y, expected.y, slack);
    EXPECT_NEAR(r.width, expected.width, slack);
    EXPECT_NEAR(r.height, expected.height, slack);
}

TEST_P(ScreenLayoutTest, ListsLabelsAndWhatCatchesThePointerInDrawingOrder) {
    // Low comes first because of its surface's order of -1; within Canvas a parent precedes its
    // children and siblings keep the order in which they were added.
    std::vector<std::string> expected = {"Low/Backdrop", "Canvas/Panel", "Canvas/Panel/Ok", "Canvas/Panel/Ok/Label",
                                         "Canvas/Panel/Off", "Canvas/Ghost", "Canvas/Window/Big", "Canvas/Window/Caption",
                                         "Canvas/Narrow", "Canvas/Faded"};
    EXPECT_EQ(order, expected) << "decoration, graphics that let hits pass and what lies off the screen are left out";
}

TEST_P(ScreenLayoutTest, RectanglesAreInTheReferenceFrameWhateverTheScreenSize) {
    ExpectRect(boxes["Canvas/Panel"].rect, {560, 340, 800, 400});
    ExpectRect(boxes["Canvas/Panel/Ok"].rect, {660, 400, 200, 80});
    // Uncut, Big would span x -200 to 400 and y -250 to 350 around the window's centre at (100,
    // 50).
    ExpectRect(boxes["Canvas/Window/Big"].rect, {0, 0, 200, 100});  // cut to its mask
    // Backdrop was given no size or position, so this also pins the defaults: 100 x 100, centred
    // on the screen.
    ExpectRect(boxes["Low/Backdrop"].rect, {910, 490, 100, 100});
}

TEST_P(ScreenLayoutTest, ALabelsBoxIsItsTextNotItsRectangle) {
    const Rect& text = boxes["Canvas/Panel/Ok/Label"].rect;
    const Rect& button = boxes["Canvas/Panel/Ok"].rect;
    EXPECT_LT(text.width, button.width / 2) << "\"OK\" is narrower than its button";
    EXPECT_NEAR(text.x + text.width / 2, button.x + button.width / 2, 1) << "centred as it is drawn";
    EXPECT_NEAR(text.y + text.height / 2, button.y + button.height / 2, 1);
    EXPECT_EQ(boxes["Canvas/Panel/Ok/Label"].kind, LayoutKind::Text);
    EXPECT_EQ(boxes["Canvas/Panel/Ok/Label"].text, "OK") << "a label's box says what it reads";
    EXPECT_EQ(boxes["Canvas/Panel/Ok"].text, "");
    EXPECT_FALSE(boxes["Canvas/Panel/Ok/Label"].blocks);
}

TEST_P(ScreenLayoutTest, ALabelKeepsItsRectangleAndItsWholeText) {
    const LayoutBox& ok = boxes["Canvas/Panel/Ok/Label"];
    ExpectRect(ok.frame, {660, 400, 200, 80});
    ExpectRect(ok.laid, ok.rect);  // a text that fits is drawn whole
    const LayoutBox& narrow = boxes["Canvas/Narrow"];
    ExpectRect(narrow.frame, {1510, 220, 100, 40});
    EXPECT_GT(narrow.laid.width, 150) << "a word longer than its box reaches out of it";
    EXPECT_NEAR(narrow.laid.x + narrow.laid.width / 2, 1560, 1) << "centred on its box as it is drawn";
    const LayoutBox& caption = boxes["Canvas/Window/Caption"];
    EXPECT_GT(caption.laid.width, 300) << "the whole line as laid out";
    // The mask cuts the caption only at the sides. Its height and position are taken from the
    // laid-out text, since they depend on the font.
    ExpectRect(caption.rect, {0, caption.laid.y, 200, caption.laid.height});  // what the window's mask leaves of it
    EXPECT_EQ(boxes["Canvas/Panel"].frame, Rect{}) << "a graphic has no text box";
}

TEST_P(ScreenLayoutTest, KindsControlsAndOpacity) {
    const LayoutBox& ok = boxes["Canvas/Panel/Ok"];
    EXPECT_EQ(ok.kind, LayoutKind::Button);
    EXPECT_TRUE(ok.interactive);
    EXPECT_EQ(ok.control, "Canvas/Panel/Ok");
    EXPECT_EQ(boxes["Canvas/Panel/Ok/Label"].control, "Canvas/Panel/Ok") << "a label belongs to its button";
    const LayoutBox& off = boxes["Canvas/Panel/Off"];
    EXPECT_EQ(off.kind, LayoutKind::Button);
    EXPECT_FALSE(off.interactive) << "a disabled button takes no press";
    const LayoutBox& panel = boxes["Canvas/Panel"];
    EXPECT_EQ(panel.kind, LayoutKind::Image);
    EXPECT_TRUE(panel.blocks);
    EXPECT_FALSE(panel.interactive) << "it catches hits, but nothing takes them";
    // No button stands on the panel or above it, so its control stays empty, unlike that of the
    // label inside Ok.
    EXPECT_EQ(panel.control, "");
    EXPECT_FLOAT_EQ(boxes["Canvas/Ghost"].opacity, 0) << "an invisible hit area";
    EXPECT_TRUE(boxes["Canvas/Ghost"].blocks);
    // The text colour is left at its default, so the 0.5 comes from the group on the same node.
    EXPECT_FLOAT_EQ(boxes["Canvas/Faded"].opacity, 0.5f);
}

// Both sizes are 16:9 and differ only in scale, by 1 and 2/3, which is why one set of expected
// numbers serves for both.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayoutTest, ::testing::Values(engine::Vec2{1920, 1080}, engine::Vec2{1280, 720}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info) {
                             // Names each run by its size, such as 1280x720, using only letters
                             // and digits because GoogleTest does not accept other punctuation in
                             // such names.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

TEST(ScreenLayoutJsonTest, WhatIsWrittenReadsBack) {
    std::vector<LayoutBox> boxes(2);
    boxes[0] = {"Canvas/Panel", LayoutKind::Image, {560, 340, 800, 400}, 1, true, false, "", ""};
    // Chosen to be hard to carry over: fractional coordinates, text outside ASCII, and a frame and
    // laid rectangle that differ from each other and from the rectangle itself.
    boxes[1] = {"Canvas/Panel/Ok/Label", LayoutKind::Text, {720.5f, 420, 80, 40}, 0.5f, false, false, "Canvas/Panel/Ok", "好 OK",
                {660, 400, 200, 80}, {700.5f, 420, 120, 40}};
    nlohmann::json written = engine::ScreenLayout::ToJson({1920, 1080}, boxes);
    engine::Vec2 canvas;
    std::vector<LayoutBox> read;
    std::string error;
    // Dumping to a string and parsing it again sends the values through real JSON text, not just
    // through the object in memory.
    ASSERT_TRUE(engine::ScreenLayout::FromJson(nlohmann::json::parse(written.dump()), canvas, read, error)) << error;
    EXPECT_EQ(canvas, (engine::Vec2{1920, 1080}));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].path, "Canvas/Panel/Ok/Label");
    EXPECT_EQ(read[1].kind, LayoutKind::Text);
    EXPECT_EQ(read[1].rect, boxes[1].rect);
    // Opacity may come back off by one step of 1/255, while the rectangles must match exactly.
    EXPECT_NEAR(read[1].opacity, 0.5f, 1.0f / 255);
    EXPECT_EQ(read[1].control, "Canvas/Panel/Ok");
    EXPECT_EQ(read[1].text, "好 OK");
    EXPECT_EQ(read[1].frame, boxes[1].frame);
    EXPECT_EQ(read[1].laid, boxes[1].laid);
    EXPECT_EQ(read[0].text, "") << "a graphic reads nothing";
    // An empty text is not written at all, and reading an entry without that key must give an
    // empty string again.
    EXPECT_FALSE(written["boxes"][0].contains("text"));
    EXPECT_TRUE(read[0].blocks);
}

TEST(ScreenLayoutJsonTest, ALayoutThatIsNotOneIsRefused) {
    // Each layout is valid JSON with something wrong in its content, so parsing succeeds and the
    // refusal has to come from FromJson. The second field is a piece of the message that must name
    // the trouble.
    struct Case {
        const char* layout;
        const char* expected;
    } cases[] = {
        {R"([])", "\"canvas\""},
        {R"({"canvas": [1920], "boxes": []})", "\"canvas\""},
        {R"({"canvas": [1920, 1080]})", "\"boxes\""},
        {R"({"canvas": [1920, 1080], "boxes": [7]})", "entry 0: not an object"},
        {R"({"canvas": [1920, 1080], "boxes": [{"rect": [0, 0, 1, 1]}]})", "\"path\""},
        {R"({"canvas": [1920, 1080], "boxes": [{"path": "A", "rect": [0, 0, 1]}]})", "\"rect\""},
        {R"({"canvas": [1920, 1080], "boxes": [{"path": "A", "rect": [0, 0, 1, "1"]}]})", "not a number"},
        {R"({"canvas": [1920, 1080], "boxes": [{"path": "A", "rect": [0, 0, 1, 1], "kind": "slider"}]})", "unknown kind"},
        {R"({"canvas": [1920, 1080], "boxes": [{"path": "A", "rect": [0, 0, 1, 1], "text": "a", "laid": [0, 0]}]})", "\"laid\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        engine::Vec2 canvas;
        std::vector<LayoutBox> boxes;
        std::string error;
        EXPECT_FALSE(engine::ScreenLayout::FromJson(nlohmann::json::parse(c.layout), canvas, boxes, error));
        // Only a fragment is looked for, so the rest of the message can be reworded without
        // touching the cases.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
