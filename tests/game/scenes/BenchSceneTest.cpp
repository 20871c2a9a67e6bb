// The measuring scenes must show what the benchmark claims: a full screen of
// 100 picture tiles with labels that stands still (so the loop goes idle), or
// moves every tile every frame (so every frame is drawn).
#include "testkit/game/scenes/BenchScene.h"

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Painter.h"
#include "support/HeadlessFixture.h"

namespace {

using engine::Node;

// Each test gets its own 1920 by 1080 screen, so tile edges compare directly with those two
// numbers. Load registers the scenes before asking for one by name and runs one frame before
// anything is measured.
struct BenchSceneTest : ::testing::Test {
    testing_support::HeadlessFixture fx{1920, 1080};
    void Load(const char* scene) {
        game::BenchScene::Register(fx.engine);
        fx.engine.LoadSceneNow(scene);
        fx.Frame();
    }
    Node& Tiles() {
        Node* tiles = fx.engine.Find("Canvas/Tiles");
        EXPECT_NE(tiles, nullptr);
        return *tiles;
    }
};

TEST_F(BenchSceneTest, FillsTheScreenWithOneHundredPictureTilesAndLabels) {
    Load("Bench");
    // A hard stop here also protects the corner checks below, which index child 99, the last of
    // 100.
    ASSERT_EQ(Tiles().ChildCount(), 100u);
    ASSERT_FALSE(game::BenchScene::TilePictures(fx.engine.resources()).empty()) << "the block pictures are the tiles' textures";
    for (size_t i = 0; i < Tiles().ChildCount(); ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        Node* picture = Tiles().Child(i)->Find("Picture");
        Node* label = Tiles().Child(i)->Find("Label");
        ASSERT_TRUE(picture && picture->image && label && label->text);
        EXPECT_TRUE(fx.engine.resources().Find(picture->image->picture, {".svg"}).has_value());
        EXPECT_EQ(label->text->text, "方块 " + std::to_string(i));
        engine::Rect r = picture->WorldRect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        // Half a unit of slack absorbs float rounding in the grid: an edge at 1920.3 passes, one
        // at 1921 fails.
        EXPECT_LE(r.xMax(), 1920.5f);
        EXPECT_LE(r.yMax(), 1080.5f);
    }
    // The corner tiles reach the corners of the screen: the grid spans it.
    EXPECT_NEAR(Tiles().Child(0)->WorldRect().yMax(), 1080, 0.5f);
    // Tile 0 touches y = 1080 and tile 99 touches y = 0 and x = 1920. World y grows upward, so the
    // grid fills from the top row down to the bottom right.
    EXPECT_NEAR(Tiles().Child(99)->WorldRect().xMax(), 1920, 0.5f);
    EXPECT_NEAR(Tiles().Child(99)->WorldRect().y, 0, 0.5f);
}

TEST_F(BenchSceneTest, StillSceneGoesIdleAndAnimatedSceneDrawsEveryFrame) {
    struct Case {
        const char* scene;
        bool moves;
    };
    for (Case c : {Case{"Bench", false}, Case{"BenchAnimated", true}}) {
        SCOPED_TRACE(c.scene);
        // A fresh engine per case keeps the skip counter and the tile positions of one scene out
        // of the other.
        testing_support::HeadlessFixture local{1920, 1080};
        game::BenchScene::Register(local.engine);
        local.engine.LoadSceneNow(c.scene);
        // These frames let the new scene settle before the counter is read, since frames that
        // still have something new to draw would not be skipped.
        local.Frame(2);
        Node* tile = local.engine.Find("Canvas/Tiles/Tile7");
        ASSERT_NE(tile, nullptr);
        engine::Vec2 before = tile->anchoredPosition;
        long skipped = local.engine.SkippedDraws();
        local.Frame(10);
        // Over ten frames the still scene must skip all ten draws and the animated one none, so a
        // single wrong frame fails either case.
        EXPECT_EQ(local.engine.SkippedDraws() - skipped, c.moves ? 0 : 10);
        EXPECT_EQ(tile->anchoredPosition.x != before.x || tile->anchoredPosition.y != before.y, c.moves);
    }
}

TEST_F(BenchSceneTest, LeavingTheSceneGivesBackTheClearColour) {
    engine::Color before = fx.engine.painter().clearColor;
    Load("Bench");
    EXPECT_NE(fx.engine.painter().clearColor.b, before.b) << "the bench background is the clear colour";
    // The builder adds nothing and sets no colour, so the old colour can only come back through
    // leaving the bench scene.
    fx.engine.RegisterScene("Empty", [](Node&, engine::Engine&) {});
    fx.engine.LoadSceneNow("Empty");
    EXPECT_EQ(fx.engine.painter().clearColor.b, before.b);
}

}  // namespace
