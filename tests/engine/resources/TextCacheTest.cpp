#include "engine/resources/TextCache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/null/HeadlessPlatform.h"
#include "engine/resources/FontLibrary.h"
#include "game/GameConfig.h"

namespace {

class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fonts.Open(error)) << error;
    }

    // A label of about 1 MiB: a line of 28 letters at 120 px.
    SDL_Texture* Big(char letter) {
        int w = 0, h = 0;
        return cache.Render(std::string(28, letter), 120, 0, 1.0f, 0, w, h);
    }

    engine::HeadlessPlatform platform{64, 64};
    engine::FontLibrary fonts{engine::FontLibrary::Choice{game::GameConfig().fontFamily,
                                                          game::GameConfig().fontPackage, ""}};
    engine::TextCache cache{platform.Renderer(), fonts};
};

// Labels that zoom (a new size every frame) or that a page showed once must
// not pile up; what the screen shows stays however long it holds still.
TEST_F(TextCacheTest, KeepsWhatTheLastDrawnFrameUsedPlusASpare) {
    long frame = 0;
    for (char c : {'A', 'B', 'C', 'D'}) ASSERT_TRUE(Big(c));
    cache.Trim(++frame);
    const int64_t page = cache.Bytes();
    ASSERT_GT(page, engine::TextCache::kSpareBytes) << "the labels must outgrow the spare for this test";
    for (int still = 0; still < 3; ++still) cache.Trim(++frame);
    EXPECT_EQ(cache.TextureCount(), 4u) << "frames that draw nothing drop nothing";

    int w = 0, h = 0;
    ASSERT_TRUE(cache.Render("12", 20, 0, 1.0f, 0, w, h));
    cache.Trim(++frame);
    EXPECT_LE(cache.Bytes(), 4ll * w * h + engine::TextCache::kSpareBytes);
    EXPECT_LT(cache.TextureCount(), 5u) << "labels over the budget went";
    const int64_t kept = cache.Bytes();
    for (int still = 0; still < 3; ++still) cache.Trim(++frame);
    ASSERT_TRUE(cache.Render("12", 20, 0, 1.0f, 0, w, h));
    EXPECT_EQ(cache.Bytes(), kept) << "the label drawn stays cached: no second texture";
    EXPECT_TRUE(Big('A')) << "a dropped label is made again when asked for";
}

}  // namespace
