/*
 * Exercises a key-value preference store through its public calls and through the bytes it leaves
 * in a folder. Each test starts with its own temporary folder and a log capture that collects
 * warnings, so return values, files and warnings can be checked against each other. The usual path
 * is to set values, flush or destroy the store, and then open a second store on the same path,
 * because only that shows what reached the disk. The damage tests put bad text in place first, and
 * the last test uses a path that cannot be written.
 */
#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = folder_.Path();
        path_ = (dir_ / PrefStore::kFileName).string();
        // The lambda holds this, so TearDown has to clear it; a line logged after the fixture is
        // gone would otherwise be pushed into a dead vector.
        Log::SetCapture([this](LogLevel level, const std::string& line) {
            // Other levels are dropped, so the tests that count warnings are not upset by ordinary
            // log lines.
            if (level == LogLevel::Warning) warnings_.push_back(line);
        });
    }
    void TearDown() override {
        Log::SetCapture(nullptr);
    }
    void WriteFile(const std::string& text) {
        // Binary mode keeps line ends and control bytes as given, which the byte-for-byte
        // comparison of damaged files relies on.
        std::ofstream out(path_, std::ios::binary);
        out << text;
    }
    std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> FilesInDir() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before anyone compares
        // them.
        std::sort(names.begin(), names.end());
        return names;
    }

    testing_support::TempFolder folder_{"epochs-prefs"};
    fs::path dir_;
    std::string path_;
    std::vector<std::string> warnings_;
};

TEST_F(PrefStoreTest, MissingFileReadsAsNoKeyWrittenAndCreatesNothing) {
    PrefStore store(path_);
    // The fallback is 1 and not 0, so a store that answered with a plain zero would be caught.
    EXPECT_EQ(store.GetInt("ZAPH.Demo.v1.window", 1), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("ZAPH.Demo.v1.music", 0.0f), 0.0f);
    EXPECT_FALSE(store.HasKey("ZAPH.Demo.v1.window"));
    EXPECT_TRUE(store.Flush());  // nothing changed: nothing to write
    EXPECT_TRUE(FilesInDir().empty());
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PrefStoreTest, ValuesSurviveAFlushAndAFreshStore) {
    {
        PrefStore store(path_);
        store.SetInt("english", 1);
        // The two ends of the int range would not survive a detour through float: 2147483647 would
        // come back as 2147483648.
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("music", -12.5f);
        store.SetFloat("third", 0.3f);  // not exact in binary: must still read back bit-equal
        store.SetFloat("tiny", 1e-30f);
        EXPECT_TRUE(store.HasUnsavedChanges());
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    // The first store is already destroyed, so these values can only come from the file.
    PrefStore again(path_);
    EXPECT_EQ(again.GetInt("english", 0), 1);
    EXPECT_EQ(again.GetInt("min", 0), INT_MIN);
    EXPECT_EQ(again.GetInt("max", 0), INT_MAX);
    // Compared with EXPECT_EQ because EXPECT_FLOAT_EQ would let a value a few steps off pass.
    EXPECT_EQ(again.GetFloat("music", 0), -12.5f);
    EXPECT_EQ(again.GetFloat("third", 0), 0.3f);
    EXPECT_EQ(again.GetFloat("tiny", 0), 1e-30f);
    EXPECT_TRUE(warnings_.empty());
    // Written for people to read as well: the short form of 0.3, not 0.30000001192092896.
    EXPECT_NE(ReadFile(path_).find("0.3"), std::string::npos);
    EXPECT_EQ(ReadFile(path_).find("0.3000000"), std::string::npos);
}

// Nothing calls Flush here. The temporary store dies at the end of its statement, so the value can
// reach the file only through the destructor.
TEST_F(PrefStoreTest, DestructorWritesUnsavedChanges) {
    { PrefStore(path_).SetInt("canHard", 1); }
    EXPECT_EQ(PrefStore(path_).GetInt("canHard", 0), 1);
}

TEST_F(PrefStoreTest, FlushLeavesOnlyTheStoreFile) {
    PrefStore store(path_);
    // The value changes on each round, so each flush has something to write, and a leftover from
    // any of the five would show in the listing.
    for (int i = 0; i < 5; ++i) {
        store.SetInt("turn", i);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{PrefStore::kFileName}));
}

TEST_F(PrefStoreTest, AKeyHoldsOneTypeAndTheOtherGetterSeesTheFallback) {
    PrefStore store(path_);
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetInt("k", -1), 3);
    // The fallback -1 is neither 3 nor 2.75, so a getter that converted the other type would be
    // noticed.
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
    store.SetFloat("k", 2.75f);  // the last Set wins, type and all
    EXPECT_EQ(store.GetFloat("k", -1.0f), 2.75f);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    ASSERT_TRUE(store.Flush());
    // A float that happens to be whole stays a float on disk.
    store.SetFloat("whole", 3.0f);
    ASSERT_TRUE(store.Flush());
    // The type has to survive in the text. If 3.0 were written as a bare 3 it could come back as
    // an int, and GetFloat would then give 0.
    PrefStore again(path_);
    EXPECT_EQ(again.GetFloat("whole", 0), 3.0f);
    EXPECT_EQ(again.GetInt("whole", -1), -1);
}

TEST_F(PrefStoreTest, DeleteAllAndDeleteKeyReachTheFile) {
    {
        PrefStore store(path_);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.Flush();
        store.DeleteKey("a");
        // Deleting a key that was never set must leave the others alone: b is still 2 when the
        // next store opens.
        store.DeleteKey("never there");
        store.Flush();
    }
    {
        PrefStore store(path_);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b", 0), 2);
        // No flush follows, so the emptied state reaches the file through the destructor, and a
        // third store confirms it.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
    }
    EXPECT_FALSE(PrefStore(path_).HasKey("b"));
}

TEST_F(PrefStoreTest, NonFiniteFloatIsRefusedAndTheOldValueKept) {
    PrefStore store(path_);
    store.SetFloat("music", -5.0f);
    // A refused value costs one warning and changes nothing, so after NaN and infinity there are
    // two warnings and the value is still -5.
    store.SetFloat("music", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("music", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("music", 0), -5.0f);
    EXPECT_EQ(warnings_.size(), 2u);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PrefStore(path_).GetFloat("music", 0), -5.0f);
}

// Every kind of damage: all keys read as never written, the file is kept aside
// byte for byte, one warning, and the next flush writes a good file.
TEST_F(PrefStoreTest, DamagedFileIsKeptAsideAndReadsAsNoKeyWritten) {
    // The text is 63 bytes long, so the cut at 31 falls right after the first entry's line. The
    // english entry is complete there and must still not be read.
    const std::string good = "{\n  \"ZAPH.Demo.v1.english\": 1,\n  \"ZAPH.Demo.v1.music\": -10.0\n}\n";
    // A file is taken whole or not at all: where music is "loud", the good english entry beside it
    // is dropped too. 4294967296 is 2 to the power 32, one more than 32 bits can hold, and 1e300
    // fits a double but not a float.
    struct Case {
        const char* label;
        std::string text;
    } cases[] = {
        {"cut in half", good.substr(0, good.size() / 2)},
        {"garbage bytes", std::string("\x89PNG\r\n\x1a\n\0\xff\xfe", 11)},
        {"empty file", ""},
        {"not an object", "[1, 2, 3]"},
        {"a string value", "{\"ZAPH.Demo.v1.english\": 1, \"ZAPH.Demo.v1.music\": \"loud\"}"},
        {"a bool value", "{\"ZAPH.Demo.v1.english\": true}"},
        {"a null value", "{\"ZAPH.Demo.v1.english\": null}"},
        {"a nested value", "{\"ZAPH.Demo.v1.english\": {\"value\": 1}}"},
        {"int beyond 32 bits", "{\"ZAPH.Demo.v1.english\": 4294967296}"},
        {"float beyond float", "{\"ZAPH.Demo.v1.music\": 1e300}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from an empty folder and no warnings, otherwise the counts below would
        // include the files of the case before.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        warnings_.clear();
        WriteFile(c.text);

        {
            PrefStore store(path_);
            EXPECT_EQ(store.GetInt("ZAPH.Demo.v1.english", 0), 0);
            EXPECT_EQ(store.GetFloat("ZAPH.Demo.v1.music", 0.0f), 0.0f);
            EXPECT_FALSE(store.HasKey("ZAPH.Demo.v1.english"));
            // The damaged file has already been moved away at this point, before any flush.
            EXPECT_FALSE(fs::exists(path_));

            std::vector<std::string> files = FilesInDir();
            ASSERT_EQ(files.size(), 1u);
            // rfind with position 0 is a starts-with test; what follows ".damaged-" is left open.
            EXPECT_EQ(files[0].rfind(std::string(PrefStore::kFileName) + ".damaged-", 0), 0u) << files[0];
            EXPECT_EQ(ReadFile(dir_ / files[0]), c.text);
            ASSERT_EQ(warnings_.size(), 1u);
            EXPECT_EQ(warnings_[0].rfind("[Prefs] ", 0), 0u);

            store.SetInt("ZAPH.Demo.v1.english", 1);
            EXPECT_TRUE(store.Flush());
        }
        PrefStore again(path_);
        EXPECT_EQ(again.GetInt("ZAPH.Demo.v1.english", 0), 1);
        EXPECT_EQ(FilesInDir().size(), 2u);  // the good file and the damaged one beside it
        EXPECT_EQ(warnings_.size(), 1u);
    }
}

TEST_F(PrefStoreTest, SecondDamagedFileInTheSameSecondDoesNotReplaceTheFirst) {
    WriteFile("first damage");
    { PrefStore store(path_); }
    WriteFile("second damage");
    { PrefStore store(path_); }
    std::vector<std::string> files = FilesInDir();
    ASSERT_EQ(files.size(), 2u);
    // Which damaged file sorts first depends on the names chosen, so the contents are sorted and
    // compared instead.
    std::vector<std::string> contents = {ReadFile(dir_ / files[0]), ReadFile(dir_ / files[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(PrefStoreTest, UnwritableFolderFailsTheFlushAndKeepsTheChanges) {
    // A plain file in the place of a folder blocks the path even for root, whom permission bits
    // would not stop.
    fs::path blocker = dir_ / "blocker";
    { std::ofstream(blocker) << "a file where a folder should be"; }
    PrefStore store((blocker / PrefStore::kFileName).string());
    store.SetInt("finishGuide", 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("finishGuide", 0), 1);
    // ASSERT and not EXPECT, because the next line reads the first element.
    ASSERT_FALSE(warnings_.empty());
    EXPECT_EQ(warnings_[0].rfind("[Prefs] ", 0), 0u);
    // The destructor tries once more; that fails quietly apart from its warning.
}

}  // namespace
}  // namespace engine
