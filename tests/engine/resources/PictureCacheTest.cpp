#include "engine/resources/PictureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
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
        // The radius of 40 in a square of 100 leaves the corners uncovered, which makes this the
        // picture that is not opaque.
        Write("dot", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
            <circle cx="50" cy="50" r="40" fill="#2060c0"/></svg>)");
        Write("strip", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
            <rect width="200" height="100" fill="#20a040"/></svg>)");
        resources = std::make_unique<engine::Resources>(root.string());
        cache = std::make_unique<engine::PictureCache>(platform.Renderer(), *resources);
    }
    void TearDown() override {
        // The cache goes before the folder its drawings and kept rasters lie in is removed.
        cache.reset();
        fs::remove_all(root);
    }
    void Write(const std::string& name, const std::string& svg) {
        // Get is given names without an extension, such as Pictures/box; the file on disk carries
        // .svg.
        std::ofstream(root / "Pictures" / (name + ".svg")) << svg;
    }

    fs::path root;
    // Members are destroyed in reverse order, so the platform must stay above the cache, which was
    // built with its renderer.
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

// The parameter interface is added only here, so the tests on the plain fixture need no parameter.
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
    // Taken after the first Get, so the comparison below is about the second request alone.
    long made = cache->Rasterised();
    EXPECT_EQ(cache->Get(std::string("Pictures/") + c.picture, c.w, c.h), texture);
    EXPECT_EQ(cache->Rasterised(), made) << "the same size is not rasterised again";
}

// A drawing keeps its shape inside the box. For the 200 by 100 strip in a 51 by 25 box the smaller
// scale is 25/100, giving 50 by 25; in a 50 by 90 box it is 50/200, again giving 50 by 25. A side
// of 257 must come out as exactly 257, and 5000 is held to kMaxSide.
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
    // The format has to be one the renderer itself lists, not merely some format with alpha.
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) listed = listed || info.texture_formats[i] == cache->Format();
    EXPECT_TRUE(listed);

    // The flag starts out opposite to each expected answer: false before the box, then still true
    // before the dot. A Get that left it untouched would fail.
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
    // Reads the size from the texture itself, which during a zoom differs from the size asked for.
    auto size = [](SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return std::make_pair(w, h);
    };
    ASSERT_EQ(size(cache->Get("Pictures/box", 40, 40)), std::make_pair(40, 40)) << "nothing to scale: made at once";
    cache->Trim(++frame);
    // Ten frames from 42 to 60, each with a new size, so no size is asked for twice in a row and
    // the 40 by 40 raster serves them all.
    for (int side = 42; side <= 60; side += 2) {
        SCOPED_TRACE(side);
        EXPECT_EQ(size(cache->Get("Pictures/box", side, side)), std::make_pair(40, 40));
        EXPECT_TRUE(cache->Waiting());
        cache->Trim(++frame);
    }
    EXPECT_EQ(cache->Rasterised(), 1) << "no raster while the size moves";
    // 60 was also the size of the loop's last frame, so this is the second frame in a row that
    // asks for it.
    EXPECT_EQ(size(cache->Get("Pictures/box", 60, 60)), std::make_pair(60, 60)) << "the size held: made now";
    EXPECT_FALSE(cache->Waiting());
    cache->Trim(++frame);

    // Two drawings of one picture at two steady sizes both get their own.
    for (int i = 0; i < 2; ++i) {
        // Both sizes alternate within a frame, so a request for 80 must not restart the wait for
        // 70. The second round makes both.
        cache->Get("Pictures/box", 70, 70);
        cache->Get("Pictures/box", 80, 80);
        cache->Trim(++frame);
    }
    EXPECT_TRUE(cache->Holds("Pictures/box", 70, 70));
    EXPECT_TRUE(cache->Holds("Pictures/box", 80, 80));
    // By now 40, 60, 70 and 80 have been made for this one picture, so the limit on sizes has come
    // into play.
    EXPECT_LE(cache->TextureCount(), static_cast<size_t>(engine::PictureCache::kSizesPerPicture));
    EXPECT_FALSE(cache->Holds("Pictures/box", 40, 40)) << "the size unused longest went first";

    // With stills on there is no waiting for a second frame: 33 is made at the first request
    // although larger rasters are held.
    cache->SetStills(true);
    EXPECT_EQ(size(cache->Get("Pictures/box", 33, 33)), std::make_pair(33, 33)) << "a still is exact at once";
}

// A zoom that ends between two sizes (801 and 802 px) must not keep both.
TEST_F(PictureCacheTest, OnceAZoomSettlesThePictureKeepsOnlyTheSizeItIsDrawnAt) {
    long frame = 0;
    for (int i = 0; i < 2; ++i) {
        cache->Get("Pictures/box", 801, 801);
        cache->Trim(++frame);
    }
    ASSERT_TRUE(cache->Holds("Pictures/box", 801, 801));
    cache->Get("Pictures/box", 802, 802);
    EXPECT_TRUE(cache->Waiting());
    cache->Trim(++frame);
    EXPECT_TRUE(cache->Holds("Pictures/box", 801, 801)) << "drawn scaled while the zoom is under way";
    cache->Get("Pictures/box", 802, 802);
    EXPECT_FALSE(cache->Waiting());
    cache->Trim(++frame);
    EXPECT_TRUE(cache->Holds("Pictures/box", 802, 802));
    EXPECT_FALSE(cache->Holds("Pictures/box", 801, 801)) << "the size it zoomed from went once it settled";
    EXPECT_EQ(cache->Bytes(), 802ll * 802 * 4);
    for (int still = 0; still < 2; ++still) cache->Trim(++frame);
    EXPECT_TRUE(cache->Holds("Pictures/box", 802, 802)) << "frames that draw nothing drop nothing";
}

// A frame that draws nothing (the screen holds still) is not a frame that needs nothing.
TEST_F(PictureCacheTest, TheCacheKeepsWhatTheLastDrawnFrameUsedPlusASpareAndDropsTheLeastRecentlyUsed) {
    const int64_t big = 2048ll * 2048 * 4;  // 16 MiB, twice the spare
    long frame = 0;
    // Stills make each raster in the frame that asks for it, so the byte counts below do not lag a
    // frame behind.
    cache->SetStills(true);
    ASSERT_TRUE(cache->Get("Pictures/box", 2048, 2048));
    ASSERT_TRUE(cache->Get("Pictures/dot", 2048, 2048));
    cache->Trim(++frame);
    EXPECT_EQ(cache->Bytes(), 2 * big) << "what a frame draws stays, whatever it costs";
    // Three Trims with no Get between them. The last frame that drew something still decides what
    // is needed, so both rasters stay.
    for (int still = 0; still < 3; ++still) cache->Trim(++frame);
    EXPECT_EQ(cache->TextureCount(), 2u) << "frames that draw nothing drop nothing";

    // Only the dot is drawn now. Allowed are its 16 MiB and the spare, while both rasters together
    // take 32 MiB, so the box has to go.
    ASSERT_TRUE(cache->Get("Pictures/dot", 2048, 2048));
    cache->Trim(++frame);
    EXPECT_TRUE(cache->Holds("Pictures/dot", 2048, 2048));
    EXPECT_FALSE(cache->Holds("Pictures/box", 2048, 2048)) << "over the drawn frame and its spare: the unused goes";

    ASSERT_TRUE(cache->Get("Pictures/strip", 200, 100));
    ASSERT_TRUE(cache->Get("Pictures/box", 100, 100));
    cache->Trim(++frame);
    // This frame leaves the strip out. Its 200 * 100 * 4 = 80000 bytes fit into the spare, whereas
    // the 16 MiB of the large dot do not.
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
    // The tolerance is there because a small raster has whole-pixel sides, which can shift the
    // ratio a little.
    EXPECT_NEAR(measured, 3.0f, 0.1f) << "measured on a small raster";
    EXPECT_EQ(cache->Rasterised(), 1) << "the first cache rasterises to learn the shape";

    engine::PictureCache later(platform.Renderer(), *resources);
    // Compared exactly: a later cache has to return the number already found, without working it
    // out again.
    EXPECT_EQ(later.Aspect("Pictures/wide"), measured) << "the very shape the first cache found";
    EXPECT_EQ(later.Rasterised(), 0) << "a later cache knows the drawing";
    EXPECT_EQ(later.Aspect("Pictures/missing"), 0) << "a missing picture has no shape";

    Write("wide", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="200"><rect width="100" height="200"/>)" +
                      mark + "</svg>");
    // The name and the mark are unchanged and only the drawing differs, so a shape remembered by
    // name would still answer 3 here.
    engine::PictureCache afterEdit(platform.Renderer(), *resources);
    EXPECT_FLOAT_EQ(afterEdit.Aspect("Pictures/wide"), 0.5f) << "changed bytes are measured again";
    EXPECT_EQ(afterEdit.Rasterised(), 1);
}

// The pixels a texture shows, read back through the renderer.
std::vector<Uint32> Shown(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h) {
    // Clearing to transparent black first keeps earlier drawing from showing through the clear
    // parts of the texture.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_Rect at{0, 0, w, h};
    // The texture is stretched to w by h, so two results can be compared pixel by pixel even if
    // the textures differ in size.
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    // The row length is given in bytes, four for each ARGB8888 pixel.
    SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    return pixels;
}

// A later start with the same cache folder reads the rasters an earlier one
// made, and shows exactly the same pixels; a changed drawing, or a damaged
// file, is drawn afresh.
TEST_F(PictureCacheTest, ALaterStartReadsTheRastersAnEarlierOneMadeUntilTheDrawingChanges) {
    const std::string disk = (root / "cache").string();
    struct Drawn {
        const char* picture;
        int w, h;
    };
    const Drawn drawn[] = {{"Pictures/box", 37, 37}, {"Pictures/dot", 60, 60}, {"Pictures/strip", 51, 25}};
    std::vector<std::vector<Uint32>> first;
    std::vector<bool> firstOpaque;
    // Set before the first Get, so that the three rasters made below are also kept in the folder.
    cache->UseDiskCache(disk);
    for (const Drawn& d : drawn) {
        bool opaque = false;
        SDL_Texture* t = cache->Get(d.picture, d.w, d.h, &opaque);
        ASSERT_TRUE(t) << d.picture;
        first.push_back(Shown(platform.Renderer(), t, 60, 60));
        firstOpaque.push_back(opaque);
    }
    EXPECT_EQ(cache->Rasterised(), 3);
    EXPECT_EQ(cache->ReadFromDisk(), 0);

    // A new cache object holds no textures, so it must take its pictures from the folder or draw
    // them again; the two counters show which.
    auto again = std::make_unique<engine::PictureCache>(platform.Renderer(), *resources);
    again->UseDiskCache(disk);
    for (size_t i = 0; i < std::size(drawn); ++i) {
        SCOPED_TRACE(drawn[i].picture);
        // Starts as the opposite of the expected value, so the test fails if a raster read from
        // disk leaves the flag unset.
        bool opaque = !firstOpaque[i];
        SDL_Texture* t = again->Get(drawn[i].picture, drawn[i].w, drawn[i].h, &opaque);
        ASSERT_TRUE(t);
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        // The strip was asked for in a 51 by 25 box and comes back as 50 by 25; the two square
        // pictures fill their boxes.
        EXPECT_EQ(std::make_pair(w, h), drawn[i].w == 51 ? std::make_pair(50, 25) : std::make_pair(drawn[i].w, drawn[i].h));
        EXPECT_EQ(opaque, firstOpaque[i]);
        EXPECT_EQ(Shown(platform.Renderer(), t, 60, 60), first[i]) << "the same pixels as when it was drawn";
    }
    EXPECT_EQ(again->Rasterised(), 0);
    EXPECT_EQ(again->ReadFromDisk(), 3);

    // The drawing changes under the same name: its old raster no longer fits.
    Write("box", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
            <rect width="100" height="100" fill="#3050e0"/></svg>)");
    // And a kept file is damaged: cut to half its length.
    std::vector<fs::path> kept;
    // Listed before the third cache draws anything, so these are exactly the three files the first
    // cache left.
    for (const auto& e : fs::directory_iterator(disk)) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 3u);
    auto third = std::make_unique<engine::PictureCache>(platform.Renderer(), *resources);
    third->UseDiskCache(disk);
    SDL_Texture* box = third->Get("Pictures/box", 37, 37);
    ASSERT_TRUE(box);
    // The bytes of the drawing have changed, so the kept raster must not be used even though name
    // and size are the same.
    EXPECT_EQ(third->Rasterised(), 1);
    EXPECT_NE(Shown(platform.Renderer(), box, 60, 60), first[0]) << "the new drawing, not the kept one";
    // File names do not tell here which picture is which, so all three are cut; the dot asked for
    // next is sure to meet a damaged one.
    for (const fs::path& file : kept) fs::resize_file(file, fs::file_size(file) / 2);
    SDL_Texture* dot = third->Get("Pictures/dot", 60, 60);
    ASSERT_TRUE(dot);
    EXPECT_EQ(third->Rasterised(), 2) << "a damaged file is drawn afresh";
    EXPECT_EQ(Shown(platform.Renderer(), dot, 60, 60), first[1]);
    again.reset();
    auto fourth = std::make_unique<engine::PictureCache>(platform.Renderer(), *resources);
    fourth->UseDiskCache(disk);
    // This checks the file the third cache wrote after meeting the damaged one: it must be
    // readable again.
    ASSERT_TRUE(fourth->Get("Pictures/dot", 60, 60));
    EXPECT_EQ(fourth->ReadFromDisk(), 1) << "and kept again whole";
}


// Rasters prepared for a frame are made on the workers and taken by Get in
// the frame's order; with a pool of no threads nothing runs until Get asks,
// and then on the asking thread, so every step here is in the test's hands.
TEST_F(PictureCacheTest, PreparedRastersAreTakenByGetAndFollowTheZoomRules) {
    engine::WorkerPool pool(0);
    cache->UseWorkers(&pool);
    long frame = 0;
    cache->Prepare("Pictures/box", 40, 40);
    cache->Prepare("Pictures/dot", 40, 40);
    cache->Prepare("Pictures/box", 40, 40);
    EXPECT_EQ(cache->PreparedCount(), 2u) << "one raster per picture and size";
    EXPECT_EQ(pool.Pending(), 2u);
    EXPECT_EQ(cache->Rasterised(), 0);
    bool opaque = false;
    ASSERT_TRUE(cache->Get("Pictures/box", 40, 40, &opaque));
    EXPECT_TRUE(opaque);
    ASSERT_TRUE(cache->Get("Pictures/dot", 40, 40, &opaque));
    EXPECT_FALSE(opaque);
    EXPECT_EQ(cache->Rasterised(), 2);
    EXPECT_EQ(cache->PreparedCount(), 0u);
    EXPECT_EQ(pool.Pending(), 0u);
    cache->Prepare("Pictures/box", 40, 40);
    EXPECT_EQ(cache->PreparedCount(), 0u) << "made already";
    cache->Trim(++frame);

    // A new size is a zoom: nothing is made until it holds for a second frame, as Get does.
    cache->Prepare("Pictures/box", 48, 48);
    EXPECT_EQ(cache->PreparedCount(), 0u);
    ASSERT_TRUE(cache->Get("Pictures/box", 48, 48));
    EXPECT_TRUE(cache->Waiting());
    cache->Trim(++frame);
    cache->Prepare("Pictures/box", 48, 48);
    EXPECT_EQ(cache->PreparedCount(), 1u) << "the size held";
    ASSERT_TRUE(cache->Get("Pictures/box", 48, 48));
    EXPECT_TRUE(cache->Holds("Pictures/box", 48, 48));
    EXPECT_EQ(cache->Rasterised(), 3);
    cache->Trim(++frame);

    // Two sizes of one picture new in one frame: the second is drawn from the
    // first's raster, so only the first is made.
    cache->Prepare("Pictures/strip", 40, 20);
    cache->Prepare("Pictures/strip", 60, 30);
    EXPECT_EQ(cache->PreparedCount(), 1u);
    EXPECT_FLOAT_EQ(cache->AspectAhead("Pictures/strip"), 2.0f) << "the shape of the raster on its way";
    // What a frame prepared and then did not draw is let go, unmade.
    cache->Trim(++frame);
    EXPECT_EQ(cache->PreparedCount(), 1u) << "kept through the frame it was prepared for";
    cache->Trim(++frame);
    EXPECT_EQ(cache->PreparedCount(), 0u);
    EXPECT_EQ(pool.Pending(), 0u) << "dropped before any worker took it";
    EXPECT_EQ(cache->Rasterised(), 3);
}

// A picture that is missing, cut short or unreadable says so once in the
// log, whether prepared first or not, and is simply not drawn; nothing waits.
TEST_F(PictureCacheTest, ABrokenPicturePreparedOnAWorkerIsLoggedOnceAndNotDrawn) {
    Write("unreadable", R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0"></svg>)");
    std::ofstream(root / "Pictures" / "cut.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect wid)";
    std::vector<std::string> lines;
    engine::Log::SetCapture([&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    engine::WorkerPool pool(2);
    cache->UseWorkers(&pool);
    for (int frame = 1; frame <= 3; ++frame) {
        for (const char* name : {"Pictures/unreadable", "Pictures/cut", "Pictures/none", "Pictures/box"})
            cache->Prepare(name, 30, 30);
        EXPECT_EQ(cache->Get("Pictures/unreadable", 30, 30), nullptr);
        EXPECT_EQ(cache->Get("Pictures/cut", 30, 30), nullptr);
        EXPECT_EQ(cache->Get("Pictures/none", 30, 30), nullptr);
        EXPECT_NE(cache->Get("Pictures/box", 30, 30), nullptr) << "the others are drawn";
        cache->Trim(frame);
    }
    engine::Log::SetCapture(nullptr);
    auto logged = [&lines](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(logged("\"Pictures/unreadable\" could not be read"), 1);
    EXPECT_EQ(logged("\"Pictures/cut\" is damaged"), 1);
    EXPECT_EQ(logged("Missing picture \"Pictures/none\""), 1);
    EXPECT_EQ(cache->PreparedCount(), 0u);
}

// The game's own pictures made on several workers at once are the very
// rasters one thread makes in turn: the same pixels, the same opacity and
// the same files in the disk cache, byte for byte.
TEST_F(PictureCacheTest, RastersMadeOnWorkersAreTheRastersMadeInTurn) {
    engine::Resources game(std::string(EPOCHS_SOURCE_DIR) + "/assets");
    struct Drawn {
        const char* picture;
        int w, h;
    };
    const Drawn drawn[] = {{"Pictures/Eras/era_6", 960, 540},      {"Pictures/Boot/login_background", 640, 360},
                           {"Pictures/Blocks/block_19", 97, 97},   {"Pictures/Heroes/hero_03", 211, 260},
                           {"Pictures/Lands/land_2", 375, 374},    {"Pictures/Board/board_frame", 801, 802},
                           {"Pictures/Panels/card", 150, 201},     {"Pictures/Techs/tech_04", 64, 64},
                           {"Pictures/Effects/boom_ring", 33, 33}, {"Pictures/Menu/button", 300, 90}};
    const std::string inTurnDisk = (root / "in-turn").string(), workersDisk = (root / "workers").string();
    engine::PictureCache inTurn(platform.Renderer(), game), onWorkers(platform.Renderer(), game);
    inTurn.UseDiskCache(inTurnDisk);
    onWorkers.UseDiskCache(workersDisk);
    engine::WorkerPool pool(4);
    onWorkers.UseWorkers(&pool);
    for (const Drawn& d : drawn) onWorkers.Prepare(d.picture, d.w, d.h);
    EXPECT_EQ(onWorkers.PreparedCount(), std::size(drawn));
    for (const Drawn& d : drawn) {
        SCOPED_TRACE(d.picture);
        bool opaqueInTurn = false, opaqueOnWorkers = true;
        SDL_Texture* a = inTurn.Get(d.picture, d.w, d.h, &opaqueInTurn);
        SDL_Texture* b = onWorkers.Get(d.picture, d.w, d.h, &opaqueOnWorkers);
        ASSERT_TRUE(a && b);
        int aw = 0, ah = 0, bw = 0, bh = 0;
        SDL_QueryTexture(a, nullptr, nullptr, &aw, &ah);
        SDL_QueryTexture(b, nullptr, nullptr, &bw, &bh);
        EXPECT_EQ(std::make_pair(aw, ah), std::make_pair(bw, bh));
        EXPECT_EQ(opaqueInTurn, opaqueOnWorkers);
        EXPECT_EQ(Shown(platform.Renderer(), a, 64, 64), Shown(platform.Renderer(), b, 64, 64));
    }
    EXPECT_EQ(onWorkers.Rasterised(), static_cast<long>(std::size(drawn)));
    auto files = [](const std::string& folder) {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) {
            std::ifstream in(e.path(), std::ios::binary);
            out[e.path().filename().string()].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return out;
    };
    const auto kept = files(inTurnDisk);
    EXPECT_EQ(kept.size(), std::size(drawn));
    EXPECT_TRUE(kept == files(workersDisk)) << "the same files with the same bytes";
}

// A scene's rasters foreseen before it is drawn are taken by the frames that
// ask for them, whatever the zoom rules; one no frame asks for is let go.
// Rasters made ahead go to the disk cache only, and a later Get reads them back.
TEST_F(PictureCacheTest, ForeseenRastersAreTakenWhenAskedAndRastersMadeAheadWaitOnDisk) {
    engine::WorkerPool pool(0);
    cache->UseWorkers(&pool);
    cache->UseDiskCache((root / "cache").string());
    long frame = 0;
    cache->PrepareForeseen("Pictures/box", 40, 40);
    cache->PrepareForeseen("Pictures/box", 64, 64);  // two sizes: the zoom rules would allow one
    cache->PrepareForeseen("Pictures/strip", 30, 15);
    cache->PrepareForeseen("Pictures/none", 30, 15);
    EXPECT_EQ(cache->PreparedCount(), 3u);
    cache->PrepareAhead("Pictures/dot", 50, 50);
    cache->PrepareAhead("Pictures/dot", 50, 50);
    EXPECT_EQ(pool.Pending(), 4u) << "one job for each raster";

    // The scene's first frame asks for the box at 64 px (as a shape's small raster
    // would be) and at 40 px: the second is a new size, drawn from the first.
    cache->Prepare("Pictures/box", 64, 64);
    ASSERT_TRUE(cache->Get("Pictures/box", 64, 64));
    cache->Prepare("Pictures/box", 40, 40);
    ASSERT_TRUE(cache->Get("Pictures/box", 40, 40));
    EXPECT_FALSE(cache->Holds("Pictures/box", 40, 40));
    cache->Trim(++frame);
    // The next frame takes the foreseen 40 px raster: nothing is made here.
    cache->Prepare("Pictures/box", 40, 40);
    ASSERT_TRUE(cache->Get("Pictures/box", 40, 40));
    EXPECT_TRUE(cache->Holds("Pictures/box", 40, 40));
    EXPECT_EQ(cache->Rasterised(), 2);
    cache->Trim(++frame);
    EXPECT_EQ(cache->PreparedCount(), 0u) << "the strip, never asked for, went";
    EXPECT_EQ(cache->MadeAhead(), 0);

    pool.RunWaiting();
    EXPECT_EQ(cache->MadeAhead(), 1);
    EXPECT_FALSE(cache->Holds("Pictures/dot", 50, 50)) << "made ahead into the disk cache, not into a texture";
    auto later = std::make_unique<engine::PictureCache>(platform.Renderer(), *resources);
    later->UseWorkers(&pool);
    later->UseDiskCache((root / "cache").string());
    later->PrepareAhead("Pictures/dot", 50, 50);
    pool.RunWaiting();
    EXPECT_EQ(later->MadeAhead(), 0) << "on disk already: not drawn again";
    ASSERT_TRUE(later->Get("Pictures/dot", 50, 50));
    EXPECT_EQ(later->ReadFromDisk(), 1);
    EXPECT_EQ(later->Rasterised(), 0);
}

// A raster still being made ahead when a frame asks for it is finished
// first and read back, never drawn twice.
TEST_F(PictureCacheTest, ARasterAskedForWhileMadeAheadIsDrawnOnce) {
    engine::WorkerPool pool(0);
    cache->UseWorkers(&pool);
    cache->UseDiskCache((root / "cache").string());
    cache->PrepareAhead("Pictures/dot", 50, 50);
    cache->PrepareAhead("Pictures/box", 50, 50);
    ASSERT_TRUE(cache->Get("Pictures/dot", 50, 50));
    EXPECT_EQ(cache->MadeAhead(), 1);
    EXPECT_EQ(cache->Rasterised(), 0);
    EXPECT_EQ(cache->ReadFromDisk(), 1);
    cache->Prepare("Pictures/box", 50, 50);
    ASSERT_TRUE(cache->Get("Pictures/box", 50, 50));
    EXPECT_EQ(cache->MadeAhead(), 2);
    EXPECT_EQ(cache->ReadFromDisk(), 2);
    EXPECT_EQ(cache->Rasterised(), 0);
}

}  // namespace
