/*
 * Exercises an on-disk store of drawn pictures against a real temporary folder: what is stored
 * must come back unchanged, and a damaged file must count as a miss. The fixture gives each test
 * its own folder and collects log lines above or beside Info, so a test can also demand silence or
 * exactly one warning. Most tests store through one cache object, alter files or their write times
 * behind its back, then load or store again and look at the folder. The last two set a small cap
 * and check which files are removed to respect it.
 */
#include "engine/resources/RasterDiskCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kFormat = 0x16362004;  // SDL_PIXELFORMAT_ARGB8888; any number will do
constexpr uint64_t kSource = 0x1234abcd5678ef00ull;

// Builds a w x h raster of four bytes a pixel whose bytes step by 7 from the seed, wrapping at
// 256. Neighbouring bytes differ, and so do rasters of different seeds, so shifted or swapped
// pixels show up: Pattern(8, 6, 11) has 192 bytes starting 11, 18, 25.
RasterDiskCache::Raster Pattern(int w, int h, uint8_t seed, bool opaque = false) {
    RasterDiskCache::Raster r;
    r.width = w;
    r.height = h;
    r.format = kFormat;
    r.opaque = opaque;
    r.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < r.pixels.size(); ++i) r.pixels[i] = static_cast<uint8_t>(i * 7 + seed);
    return r;
}

// Yields an empty string when the file cannot be opened.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// next line can read it. The parent folder must already exist.
void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class RasterDiskCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/epochs-rastercache-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // Neither level is created here, so the cache has to make both, and a test can put
        // something else in their place first.
        folder = root / "cache" / "pictures";
        // The callback holds this fixture's pointer, which is why TearDown takes it away before
        // the fixture dies.
        Log::SetCapture([this](LogLevel level, const std::string& line) {
            if (level != LogLevel::Info) log.push_back(line);
        });
    }
    void TearDown() override {
        Log::SetCapture(nullptr);
        fs::remove_all(root);
    }
    // Names in the cache folder, sorted because directory order is unspecified. With the error
    // code a missing folder gives an empty list instead of an exception.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root, folder;
    std::vector<std::string> log;
};

TEST_F(RasterDiskCacheTest, AStoredRasterIsReadBackWholeByALaterRunAndNothingElseMatches) {
    const RasterDiskCache::Raster raster = Pattern(50, 25, 3, true);
    {
        // This object is gone before the second one loads, so the raster can only come from the
        // disk.
        RasterDiskCache cache(folder.string());
        EXPECT_FALSE(cache.Load(kSource, 51, 25, kFormat)) << "nothing kept yet";
        EXPECT_FALSE(fs::exists(folder)) << "the folder is made only when something is kept";
        // A picture drawn into a 51 x 25 box keeps its shape at 50 x 25.
        ASSERT_TRUE(cache.Store(kSource, 51, 25, raster));
    }
    // The name is built from the box asked for, 51 x 25, not from the 50 x 25 raster that came out
    // of it.
    EXPECT_EQ(Files(), std::vector<std::string>{RasterDiskCache::FileName(kSource, 51, 25, kFormat)})
        << "one file, no temporary one left behind";
    RasterDiskCache later(folder.string());
    auto back = later.Load(kSource, 51, 25, kFormat);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 50);
    EXPECT_EQ(back->height, 25);
    EXPECT_EQ(back->format, kFormat);
    EXPECT_TRUE(back->opaque);
    EXPECT_EQ(back->pixels, raster.pixels);
    // Another source, box or format is another raster.
    EXPECT_FALSE(later.Load(kSource + 1, 51, 25, kFormat));
    // Even the raster's own size misses, because the key is the box.
    EXPECT_FALSE(later.Load(kSource, 50, 25, kFormat));
    EXPECT_FALSE(later.Load(kSource, 51, 25, kFormat + 1));
    // Not kept: a raster larger than its box, or with the wrong number of bytes.
    EXPECT_FALSE(later.Store(kSource, 40, 25, raster));
    RasterDiskCache::Raster shortRaster = raster;
    // One byte short: 4999 instead of the 50 * 25 * 4 = 5000 the size calls for.
    shortRaster.pixels.pop_back();
    EXPECT_FALSE(later.Store(kSource, 51, 25, shortRaster));
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front();
}

// Whatever happened to the file (a crash mid-write, a full disk, another
// program, an older game), a damaged one is ignored and the next store
// replaces it.
TEST_F(RasterDiskCacheTest, ADamagedOrForeignFileIsIgnoredAndRebuilt) {
    const RasterDiskCache::Raster raster = Pattern(8, 6, 11);
    const std::string name = RasterDiskCache::FileName(kSource, 8, 6, kFormat);
    struct Case {
        const char* label;
        // Takes the bytes of a good file and returns what is put on disk instead. A good file here
        // is 56 bytes of header and 192 of pixels, 248 in all, so a cut at 20 falls inside the
        // header. The flipped bit at 245 lies in the pixels and leaves the length right, so only a
        // check of the content can notice it.
        std::function<std::string(const std::string&)> damage;
    } cases[] = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"cut in its header", [](const std::string& b) { return b.substr(0, 20); }},
        {"cut in its pixels", [](const std::string& b) { return b.substr(0, b.size() - 5); }},
        {"longer than its header says", [](const std::string& b) { return b + "junk"; }},
        {"another program's file", [](const std::string& b) { return "PNG?" + b.substr(4); }},
        {"another layout version", [](const std::string& b) { std::string d = b; d[8] = 9; return d; }},
        {"a flipped pixel", [](const std::string& b) { std::string d = b; d[d.size() - 3] ^= 0x10; return d; }},
        {"a raster larger than its box",
         [](const std::string& b) { std::string d = b; d[24] = 100; return d; }},  // the width field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(folder);
        RasterDiskCache cache(folder.string());
        ASSERT_TRUE(cache.Store(kSource, 8, 6, raster));
        const std::string good = ReadAll(folder / name);
        WriteAll(folder / name, c.damage(good));
        EXPECT_FALSE(cache.Load(kSource, 8, 6, kFormat));
        ASSERT_TRUE(cache.Store(kSource, 8, 6, raster));
        // Storing the same raster again must give the same bytes, so nothing that varies between
        // writes may enter the file.
        EXPECT_EQ(ReadAll(folder / name), good);
        auto back = cache.Load(kSource, 8, 6, kFormat);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->pixels, raster.pixels);
    }
    // A file of another box put in this one's place.
    RasterDiskCache cache(folder.string());
    // The copied file is undamaged and its 8 x 6 raster would fit the smaller box too, so only the
    // box recorded inside the file can give it away.
    ASSERT_TRUE(cache.Store(kSource, 9, 6, raster));
    fs::copy_file(folder / RasterDiskCache::FileName(kSource, 9, 6, kFormat), folder / name,
                  fs::copy_options::overwrite_existing);
    EXPECT_FALSE(cache.Load(kSource, 8, 6, kFormat));
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(RasterDiskCacheTest, AFolderThatCannotBeWrittenWarnsOnceAndTheGameGoesOn) {
    struct Case {
        const char* label;
        std::function<void()> block;
    } cases[] = {
        // A file where the folder (or a parent of it) should be.
        {"a file in place of the folder",
         [&] {
             // Only the parent is made, leaving the folder's own path free for a plain file.
             fs::create_directories(folder.parent_path());
             WriteAll(folder, "not a folder");
         }},
        // A folder in place of the file: the rename fails.
        {"a folder in place of the file",
         [&] {
             // The inner folder keeps the blocking one from being empty, so a plain remove cannot
             // clear it either.
             fs::create_directories(folder / RasterDiskCache::FileName(kSource, 4, 4, kFormat) / "inside");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(root / "cache");
        // Each case uses a new cache object and must produce its own single warning, so the
        // earlier one is dropped.
        log.clear();
        c.block();
        RasterDiskCache cache(folder.string());
        EXPECT_FALSE(cache.Store(kSource, 4, 4, Pattern(4, 4, 1)));
        // In the second case nothing blocks this source's file name, yet the store is still
        // refused: after one failure the cache object stops keeping pictures.
        EXPECT_FALSE(cache.Store(kSource + 1, 4, 4, Pattern(4, 4, 2)));
        ASSERT_EQ(log.size(), 1u) << "one warning a run";
        // rfind with position 0 can match only at the start, so this asks whether the line begins
        // with the text.
        EXPECT_EQ(log[0].rfind("[Resources] pictures are not kept in the cache folder " + folder.string(), 0), 0u)
            << log[0];
        EXPECT_FALSE(cache.Load(kSource, 4, 4, kFormat));
        if (fs::is_directory(folder)) {
            for (const std::string& f : Files())
                EXPECT_EQ(f.find(".tmp-"), std::string::npos) << "a failed write leaves no temporary file: " << f;
        }
    }
}

TEST_F(RasterDiskCacheTest, TheFolderStaysUnderItsCapTheLeastRecentlyUsedGoingFirst) {
    const int64_t fileBytes = 56 + 10 * 10 * 4;  // the header and the pixels
    // The cap is 3 * 456 = 1368 bytes, which the first three rasters fill exactly without pushing
    // one out.
    RasterDiskCache cache(folder.string(), 3 * fileBytes);
    auto at = [&](uint64_t source) { return folder / RasterDiskCache::FileName(source, 10, 10, kFormat); };
    const auto now = fs::file_time_type::clock::now();
    for (uint64_t s = 1; s <= 3; ++s) {
        ASSERT_TRUE(cache.Store(s, 10, 10, Pattern(10, 10, static_cast<uint8_t>(s))));
        // Written a minute apart, oldest first.
        fs::last_write_time(at(s), now - std::chrono::minutes(10 - static_cast<int>(s)));
    }
    // Confirms the size the cap is worked out from; a changed header length fails here first.
    ASSERT_EQ(fs::file_size(at(1)), static_cast<uintmax_t>(fileBytes));
    // Reading the oldest makes it the most recently used.
    ASSERT_TRUE(cache.Load(1, 10, 10, kFormat));
    // A fourth file makes 1824 bytes, so one must go. By write time source 1 was the oldest, at
    // nine minutes, but the load renewed it, which leaves source 2 at eight.
    ASSERT_TRUE(cache.Store(4, 10, 10, Pattern(10, 10, 4)));
    EXPECT_TRUE(fs::exists(at(1)));
    EXPECT_FALSE(fs::exists(at(2))) << "the least recently used goes";
    EXPECT_TRUE(fs::exists(at(3)));
    EXPECT_TRUE(fs::exists(at(4)));
    // A raster larger than the whole cap is still kept, alone.
    RasterDiskCache tiny(folder.string(), fileBytes / 2);
    // The files left by the other object count as well: all of them go, and only the newest stays
    // although its 456 bytes exceed the cap of 228.
    ASSERT_TRUE(tiny.Store(5, 10, 10, Pattern(10, 10, 5)));
    EXPECT_EQ(Files(), std::vector<std::string>{at(5).filename().string()});
}

// The cap counts and removes only the cache's own files: whatever else is in
// the folder (a film, a file named like a raster but not one, a raster's
// content under another name) stays, however large.
TEST_F(RasterDiskCacheTest, FilesTheCacheDidNotWriteAreNeverRemoved) {
    const int64_t fileBytes = 56 + 10 * 10 * 4;
    fs::create_directories(folder);
    const fs::path film = folder / "holiday.mkv";
    std::ofstream(film).put('x');
    fs::resize_file(film, 200ll * 1024 * 1024);  // sparse: 200 MiB without writing them
    RasterDiskCache cache(folder.string(), 2 * fileBytes);
    ASSERT_TRUE(cache.Store(1, 10, 10, Pattern(10, 10, 1)));
    const fs::path own = folder / RasterDiskCache::FileName(1, 10, 10, kFormat);
    const fs::path lookalike = folder / RasterDiskCache::FileName(2, 10, 10, kFormat);
    // Right name and right length but filler content, so neither of those is enough to make a file
    // the cache's own.
    std::ofstream(lookalike) << std::string(static_cast<size_t>(fileBytes), 'n');
    const fs::path renamed = folder / "kept-by-hand.raster";
    fs::copy_file(own, renamed);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    // All four get the same old time, so age alone would make each of them an early choice for
    // removal.
    for (const fs::path& p : {film, lookalike, renamed, own}) fs::last_write_time(p, old);
    ASSERT_TRUE(cache.Store(3, 10, 10, Pattern(10, 10, 3)));
    // The cap is two files. Sources 1 and 3 fill it exactly, so it is this store that pushes out
    // source 1; the film, if counted, would have broken the cap from the start.
    ASSERT_TRUE(cache.Store(4, 10, 10, Pattern(10, 10, 4)));
    EXPECT_EQ(fs::file_size(film), 200ull * 1024 * 1024);
    EXPECT_TRUE(fs::exists(lookalike));
    EXPECT_TRUE(fs::exists(renamed));
    EXPECT_FALSE(fs::exists(own)) << "its own oldest raster goes to stay within the cap";
    EXPECT_TRUE(fs::exists(folder / RasterDiskCache::FileName(4, 10, 10, kFormat)));
}

}  // namespace
}  // namespace engine
