/*
 * Opens the age rating notice from its picture in the menu and checks its text, size, colours and
 * closing. The clicked picture hands its title and size to the one popup in the scene, so several
 * pictures can share a window. While the notice is up, the menu behind it takes no press and
 * Escape belongs to the notice. Warnings and errors are collected during every test, because a
 * picture without a popup is expected to report itself exactly once.
 */
#include "game/frontend/ShilingPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/board/World.h"
#include "game/frontend/Esc.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/ShilingImageClickHandler.h"
#include "tests/game/settings/FrontEndFixture.h"

namespace {

using frontend_test::FrontEnd;
using game::ShilingImageClickHandler;
using game::ShilingPopup;

class ShilingPopupTest : public FrontEnd {
protected:
    void SetUp() override {
        // The base setup runs before the capture is put in place, so log holds only what comes
        // after it.
        FrontEnd::SetUp();
        // Warnings and errors only: the font the engine picks is logged as information.
        engine::Log::SetCapture([this](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Info) log.push_back(line);
        });
    }
    void TearDown() override {
        // The capture holds a pointer to this fixture, so it has to be taken out before the
        // fixture goes away.
        engine::Log::SetCapture(nullptr);
        FrontEnd::TearDown();
    }
    void OpenMenu(bool english) {
        Prefs().SetInt("firstOpen", 1);
        Prefs().SetInt("english", english ? 1 : 0);
        StartGame();
        Load("Menu");
    }
    ShilingPopup& Popup() { return *static_cast<ShilingPopup*>(fx->engine.Find("Canvas/ShilingPopup")); }
    ShilingImageClickHandler& Picture() {
        return *static_cast<ShilingImageClickHandler*>(fx->engine.Find("Canvas/AgeRating"));
    }
    // Reads the size through panelRoot, so it cannot be used once a test has set that to null.
    engine::Vec2 Size() { return Popup().panelRoot->sizeDelta; }
    std::vector<std::string> log;
};

TEST_F(ShilingPopupTest, ThePictureOpensTheNoticeInTheInterfaceLanguageAndTheButtonClosesIt) {
    struct Case {
        const char* name;
        bool english;
        const char* titleStart;
        const char* bodyMentions;
    } cases[] = {{"English", true, "Age rating", "nothing to buy"}, {"Chinese", false, "适龄提示", "没有任何付费内容"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMenu(c.english);
        EXPECT_FALSE(Popup().Shown());
        Click("Canvas/AgeRating");
        ASSERT_TRUE(Popup().Shown());
        auto state = Popup().DumpState();
        // rfind with position 0 matches only at the very start, so this is a prefix check and the
        // rest of the title is free to change.
        EXPECT_EQ(state["title"].get<std::string>().rfind(c.titleStart, 0), 0u) << state["title"];
        EXPECT_NE(state["body"].get<std::string>().find(c.bodyMentions), std::string::npos);
        // The menu behind it takes no press.
        Click("Canvas/Items/StartGame");
        // The same click opens this panel once the notice is closed, which shows that it was the
        // notice that stopped it.
        EXPECT_FALSE(fx->engine.Find("Canvas/EazySelect")->ActiveSelf());
        Click("Canvas/ShilingPopup/Panel/Close");
        EXPECT_FALSE(Popup().Shown());
        Click("Canvas/Items/StartGame");
        EXPECT_TRUE(fx->engine.Find("Canvas/EazySelect")->ActiveSelf());
    }
    // The message is built only when the check fails, and then log has a first entry, so front()
    // is never called on an empty list.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ShilingPopupTest, EscapeClosesTheNoticeAndOnlyTheNotice) {
    OpenMenu(true);
    auto* world = static_cast<game::World*>(fx->engine.Find("World"));
    ASSERT_NE(world, nullptr);
    Click("Canvas/AgeRating");
    ASSERT_TRUE(Popup().Shown());
    // In the menu Escape normally opens the settings, so the notice has to use up this press
    // before the settings see it.
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(Popup().Shown());
    // The settings panel stays closed: one press closes one panel.
    EXPECT_FALSE(world->esc->Shown());
    EXPECT_EQ(world->openMenu, nullptr);
    // With the notice gone, the next press opens the settings as usual.
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(world->esc->Shown());
}

TEST_F(ShilingPopupTest, TheWindowIsStyledAndTakesThePicturesSizeFromTheFirstOpening) {
    OpenMenu(true);
    // A second picture asking for a smaller window, shown before the window ever was.
    ShilingImageClickHandler* small = fx->engine.Find("Canvas")->Add<ShilingImageClickHandler>("SmallRating");
    small->SetAnchored({1, 0}, {1, 0}, {-36, 36}, {120, 120});
    small->AddImage("");
    small->popupSize = {800, 500};
    small->title = "小";
    // The added picture looks for its popup during this frame; the next line needs the result.
    fx->Frame();
    ASSERT_EQ(small->popup, &Popup());
    struct Step {
        const char* picture;
        engine::Vec2 size;
    } steps[] = {{"Canvas/SmallRating", {800, 500}}, {"Canvas/AgeRating", {1024, 720}}, {"Canvas/SmallRating", {800, 500}}};
    // Small, large, small: the very first opening must already have the picture's size, and each
    // later one must replace the size left by the one before.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.picture);
        Click(s.picture);
        ASSERT_TRUE(Popup().Shown());
        EXPECT_EQ(Size(), s.size);
        // Closed in every step, because an open notice would keep the next picture from getting
        // its click.
        Popup().Close();
    }
    // Compared with the popup's own fields, so the colours can be changed without touching this
    // test.
    EXPECT_EQ(Popup().bgImage->image->color, Popup().bgColor);
    EXPECT_EQ(Popup().frameImage->image->color, Popup().frameTint);
}

TEST_F(ShilingPopupTest, AMissingTitleOrBodyShowsAsEmptyText) {
    OpenMenu(true);
    Click("Canvas/AgeRating");
    Popup().Show("", "");
    EXPECT_EQ(Popup().titleText->text->text, "");
    EXPECT_EQ(Popup().bodyText->text->text, "");
    EXPECT_EQ(Size(), engine::Vec2(1024, 720)) << "no size given: the size stays";
    // A window without its labels or panel shows and keeps going.
    Popup().titleText = nullptr;
    Popup().bodyText = nullptr;
    Popup().panelRoot = nullptr;
    // Passes a size as well, so the resizing is also tried while there is no panel to resize.
    Popup().Show("t", "b", engine::Vec2(10, 10));
    EXPECT_TRUE(Popup().Shown());
}

TEST_F(ShilingPopupTest, WithoutAWindowInTheSceneThePictureLogsOnceAndClicksDoNothing) {
    OpenMenu(true);
    Popup().Destroy();
    // Lets the destroyed popup leave the scene before the new picture looks for one.
    fx->Frame();
    // Drops whatever came up so far, so the count of one below belongs to the orphan picture.
    log.clear();
    ShilingImageClickHandler* orphan = fx->engine.Find("Canvas")->Add<ShilingImageClickHandler>("Orphan");
    orphan->SetAnchored({1, 0}, {1, 0}, {-36, 36}, {120, 120});
    orphan->AddImage("");
    fx->Frame();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "[ShilingImageClickHandler] ShilingPopup not found in scene.");
    Click("Canvas/Orphan");
    // Clicked twice to show that the message comes from the search at the start and is not
    // repeated with each click.
    Click("Canvas/Orphan");
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(orphan->popup, nullptr);
}

}  // namespace
