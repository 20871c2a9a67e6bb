#include "engine/resources/PictureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/null/HeadlessPlatform.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// Three drawings: a square filled edge to edge, a round dot with clear
// corners, and a filled strip twice as wide as it is high.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("epochs-pictures-" + std::to_string(getpid()));
        fs::create_directories(root / "Pictures");
        Write("box", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
            <rect width="100" height="100" fill="#c03020"/></svg>)");
        Write("dot", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
            <circle cx="50" cy="50" r="40" fill="#2060c0"/></svg>)");
        Write("strip", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
            <rect width="200" height="100" fill="#20a040"/></svg>)");
        resources = std::make_unique<engine::Resources>(root.string());
        cache = std::make_unique<engine::PictureCache>(platform.Renderer(), *resources);
    }
    void TearDown() override {
        cache.reset();
        fs::remove_all(root);
    }
    void Write(const std::string& name, const std::string& svg) {
        std::ofstream(root / "Pictures" / (name + ".svg")) << svg;
    }

    fs::path root;
    engine::HeadlessPlatform platform{64, 64};
    std::unique_ptr<engine::Resources> resources;
    std::unique_ptr<engine::PictureCache> cache;
};

struct SizeCase {
    const char* name;
    const char* picture;
    int w, h;              // asked for
    int expectW, expectH;  // the texture made
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class PictureCacheSizeTest : public PictureCacheTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PictureCacheSizeTest, PicturesAreRasterisedAtTheSizeTheyAreDrawn) {
    const SizeCase& c = GetParam();
    SDL_Texture* texture = cache->Get(std::string("Pictures/") + c.picture, c.w, c.h);
    ASSERT_NE(texture, nullptr);
    int w = 0, h = 0;
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, &w, &h);
    EXPECT_EQ(w, c.expectW);
    EXPECT_EQ(h, c.expectH);
    EXPECT_EQ(format, cache->Format()) << "made in the renderer's own format";
    long made = cache->Rasterised();
    EXPECT_EQ(cache->Get(std::string("Pictures/") + c.picture, c.w, c.h), texture);
    EXPECT_EQ(cache->Rasterised(), made) << "the same size is not rasterised again";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureCacheSizeTest,
    ::testing::Values(SizeCase{"OddSquare", "box", 37, 37, 37, 37}, SizeCase{"OnePixel", "box", 1, 1, 1, 1},
                      SizeCase{"JustAboveAStep", "dot", 257, 257, 257, 257},
                      SizeCase{"WideInItsOwnShape", "strip", 51, 25, 50, 25},
                      SizeCase{"TallBoxForAWideDrawing", "strip", 50, 90, 50, 25},
                      SizeCase{"NoPixelBeyondTheBox", "box", 60, 60, 60, 60},
                      SizeCase{"HeldToTheLargestSide", "box", 5000, 5000, engine::PictureCache::kMaxSide,
                               engine::PictureCache::kMaxSide}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(PictureCacheTest, TheRenderersFormatIsUsedAndOpaquePicturesAreKnown) {
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(platform.Renderer(), &info), 0);
    EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(cache->Format()));
    bool listed = false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) listed = listed || info.texture_formats[i] == cache->Format();
    EXPECT_TRUE(listed);

    bool opaque = false;
    ASSERT_TRUE(cache->Get("Pictures/box", 40, 40, &opaque));
    EXPECT_TRUE(opaque);
    ASSERT_TRUE(cache->Get("Pictures/dot", 40, 40, &opaque));
    EXPECT_FALSE(opaque) << "clear corners";
    opaque = true;
    EXPECT_EQ(cache->Get("Pictures/none", 40, 40, &opaque), nullptr);
    EXPECT_EQ(cache->Get("Pictures/box", 0, 40, &opaque), nullptr) << "nothing to draw";
}

// Frame by frame as the painter asks: Get for each drawing, then Trim.
TEST_F(PictureCacheTest, AZoomDrawsTheNearestRasterUntilTheSizeHoldsForTwoFrames) {
    long frame = 0;
    auto size = [](SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return std::make_pair(w, h);
    };
    ASSERT_EQ(size(cache->Get("Pictures/box", 40, 40)), std::make_pair(40, 40)) << "nothing to scale: made at once";
    cache->Trim(++frame);
    for (int side = 42; side <= 60; side += 2) {
        SCOPED_TRACE(side);
        EXPECT_EQ(size(cache->Get("Pictures/box", side, side)), std::make_pair(40, 40));
        EXPECT_TRUE(cache->Waiting());
        cache->Trim(++frame);
    }
    EXPECT_EQ(cache->Rasterised(), 1) << "no raster while the size moves";
    EXPECT_EQ(size(cache->Get("Pictures/box", 60, 60)), std::make_pair(60, 60)) << "the size held: made now";
    EXPECT_FALSE(cache->Waiting());
    cache->Trim(++frame);

    // Two drawings of one picture at two steady sizes both get their own.
    for (int i = 0; i < 2; ++i) {
        cache->Get("Pictures/box", 70, 70);
        cache->Get("Pictures/box", 80, 80);
        cache->Trim(++frame);
    }
    EXPECT_TRUE(cache->Holds("Pictures/box", 70, 70));
    EXPECT_TRUE(cache->Holds("Pictures/box", 80, 80));
    EXPECT_LE(cache->TextureCount(), static_cast<size_t>(engine::PictureCache::kSizesPerPicture));
    EXPECT_FALSE(cache->Holds("Pictures/box", 40, 40)) << "the size unused longest went first";

    cache->SetStills(true);
    EXPECT_EQ(size(cache->Get("Pictures/box", 33, 33)), std::make_pair(33, 33)) << "a still is exact at once";
}

// A frame that draws nothing (the screen holds still) is not a frame that needs nothing.
TEST_F(PictureCacheTest, TheCacheKeepsWhatTheLastDrawnFrameUsedPlusASpareAndDropsTheLeastRecentlyUsed) {
    const int64_t big = 2048ll * 2048 * 4;  // 16 MiB, twice the spare
    long frame = 0;
    cache->SetStills(true);
    ASSERT_TRUE(cache->Get("Pictures/box", 2048, 2048));
    ASSERT_TRUE(cache->Get("Pictures/dot", 2048, 2048));
    cache->Trim(++frame);
    EXPECT_EQ(cache->Bytes(), 2 * big) << "what a frame draws stays, whatever it costs";
    for (int still = 0; still < 3; ++still) cache->Trim(++frame);
    EXPECT_EQ(cache->TextureCount(), 2u) << "frames that draw nothing drop nothing";

    ASSERT_TRUE(cache->Get("Pictures/dot", 2048, 2048));
    cache->Trim(++frame);
    EXPECT_TRUE(cache->Holds("Pictures/dot", 2048, 2048));
    EXPECT_FALSE(cache->Holds("Pictures/box", 2048, 2048)) << "over the drawn frame and its spare: the unused goes";

    ASSERT_TRUE(cache->Get("Pictures/strip", 200, 100));
    ASSERT_TRUE(cache->Get("Pictures/box", 100, 100));
    cache->Trim(++frame);
    ASSERT_TRUE(cache->Get("Pictures/box", 100, 100));
    cache->Trim(++frame);
    EXPECT_LE(cache->Bytes(), 100 * 100 * 4 + engine::PictureCache::kSpareBytes);
    EXPECT_TRUE(cache->Holds("Pictures/box", 100, 100)) << "what the frame drew stays";
    EXPECT_TRUE(cache->Holds("Pictures/strip", 200, 100)) << "a small picture just left fits the spare";
    EXPECT_FALSE(cache->Holds("Pictures/dot", 2048, 2048));
}

TEST_F(PictureCacheTest, ADrawingMeasuredOnceIsKnownToLaterCachesUntilItsFileChanges) {
    // Bytes no other test writes, so no earlier cache of this process has measured them.
    const std::string mark = "<!-- " + std::to_string(getpid()) + " wide -->";
    Write("wide", R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="100"><rect width="300" height="100"/>)" +
                      mark + "</svg>");
    const float measured = cache->Aspect("Pictures/wide");
    EXPECT_NEAR(measured, 3.0f, 0.1f) << "measured on a small raster";
    EXPECT_EQ(cache->Rasterised(), 1) << "the first cache rasterises to learn the shape";

    engine::PictureCache later(platform.Renderer(), *resources);
    EXPECT_EQ(later.Aspect("Pictures/wide"), measured) << "the very shape the first cache found";
    EXPECT_EQ(later.Rasterised(), 0) << "a later cache knows the drawing";
    EXPECT_EQ(later.Aspect("Pictures/missing"), 0) << "a missing picture has no shape";

    Write("wide", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="200"><rect width="100" height="200"/>)" +
                      mark + "</svg>");
    engine::PictureCache afterEdit(platform.Renderer(), *resources);
    EXPECT_FLOAT_EQ(afterEdit.Aspect("Pictures/wide"), 0.5f) << "changed bytes are measured again";
    EXPECT_EQ(afterEdit.Rasterised(), 1);
}

}  // namespace
