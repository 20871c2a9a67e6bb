/*
 * Clicks the four new game buttons of the menu in turn through injected mouse events, then checks
 * that the shared menu data holds the chosen mode and difficulty and that the battle scene opens
 * with the matching food.
 */
#include "game/scenes/SceneRegistry.h"

#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "tests/game/board/BoardSceneFixture.h"

namespace {

using board_test::BoardScene;

class MenuChoicesTest : public BoardScene {};

TEST_F(MenuChoicesTest, EachNewGameButtonSetsModeAndDifficultyAndStartsTheBattle) {
    struct Case {
        const char* button;
        int hard, difficulty, food;
    } cases[] = {{"NewGameEasy", 0, 1, 12}, {"NewGameNormal", 0, 2, 12}, {"NewGameHard", 1, 3, 20},
                 {"NewGameHell", 1, 4, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The previous click left the battle scene active, so the menu has to be loaded again
        // before its nodes can be found.
        fx->engine.LoadSceneNow("Menu");
        fx->Frame();
        auto* menuWorld = static_cast<game::World*>(fx->engine.Find("World"));
        ASSERT_NE(menuWorld, nullptr);
        EXPECT_TRUE(menuWorld->inMenu);
        engine::Node* button = fx->engine.Find(std::string("Canvas/") + c.button);
        ASSERT_NE(button, nullptr);
        engine::Vec2 at = button->WorldRect().Center();
        fx->Inject(engine::InputEventType::MouseDown, at);
        fx->Frame();
        fx->Inject(engine::InputEventType::MouseUp, at);
        fx->Frame(2);
        EXPECT_EQ(fx->engine.ActiveSceneName(), "SampleScene");
        EXPECT_EQ(game::MenuData::Shared().hard, c.hard);
        // The menu data outlives a scene change, but the four difficulties differ, so a value left
        // from the previous button would fail here.
        EXPECT_EQ(game::MenuData::Shared().difficulty, c.difficulty);
        EXPECT_EQ(game::MenuData::Shared().loading, game::MenuData::kNewGame);
        auto* w = static_cast<game::World*>(fx->engine.Find("World"));
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->inMenu);
        EXPECT_EQ(w->food, c.food);
    }
}

}  // namespace
