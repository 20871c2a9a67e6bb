/*
 * Tests how SaveFileStore turns slots into a JSON document and back, and how it replaces the save
 * file without losing a readable copy. Most tests seed a model file system with PutDurableFile,
 * call Write, and then compare the directory's names and contents. A write over a readable primary
 * turns that primary into the backup, while an unreadable primary is set aside under an invalid-
 * name and the backup stays. Tests of failures and retries swap the store's replace function to
 * fail on chosen calls. The last group repeats the basic path on a real temporary folder.
 */
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "testkit/engine/files/ModelFileSystem.h"
#include "engine/files/PosixFileSystem.h"
#include "game/data/InvalidDataError.h"
#include "game/saves/SaveFileStore.h"
#include "support/TempFolder.h"

namespace {

using engine::FileError;
using engine::FileErrorKind;
using engine::ModelFileSystem;
using game::SaveData;
using game::SaveFileStore;
using savetest::FakeSystem;
using savetest::Slots;
using savetest::TestValidator;
using ::testing::ElementsAre;
using ::testing::StartsWith;

const std::string kDir = "/data/demo-v1";
const std::string kPath = kDir + "/save.json";

// A model file system and a store on it.
struct Fixture {
    // Declared before the store, whose initialiser takes both the model and the fake system;
    // members are built in declaration order.
    ModelFileSystem files;
    FakeSystem system;
    SaveFileStore store{kPath, TestValidator(), nullptr, files, system};

    // Tests index into this list, so they depend on bare names in sorted order: save.json, then
    // save.json.bak, then save.json.invalid-.
    std::vector<std::string> Names() { return files.List(kDir); }
    std::string Content(const std::string& name) { return files.ReadAll(kDir + "/" + name); }
};

// Works on its own copy, which the validator completes in place. It gives the expected value
// wherever the store has validated the slots itself.
std::vector<SaveData> Validated(std::vector<SaveData> slots) {
    TestValidator()(slots);
    return slots;
}

// ------------------------------------------------------------- reading

struct DocumentCase {
    const char* name;
    std::string text;
    // Only a pointer is kept, so the string behind it must outlive the case.
    const char* message;  // nullptr: accepted
};

std::string SlotText(int seed) { return game::SaveDataToJson(savetest::GameSlot(seed)).dump(); }

TEST(SaveFileStoreTest, DocumentFormsAndTheirMessages) {
    // These strings must stay alive as long as the table below, which holds their c_str()
    // pointers.
    const std::string bad = "存档槽位数量无效。";
    const std::string root = "存档必须是数组或 items 对象。";
    const std::string version = "不支持此存档版本，请保留原文件。";
    // Some rows break two rules to fix the order of checks. Version 2 with no items gets the
    // version message, not the one about the slot count. The bad slot has speed 0 but also lacks a
    // difficulty, and the difficulty is reported. A version must be a JSON integer: 1.0 and "1"
    // are refused although they read like 1.
    const DocumentCase cases[] = {
        {"object form", R"({"version": 1, "items": [)" + SlotText(1) + "]}", nullptr},
        {"version 0", R"({"version": 0, "items": [)" + SlotText(1) + "]}", nullptr},
        {"no version", R"({"items": [)" + SlotText(1) + "]}", nullptr},
        {"bare array of one", "[" + SlotText(1) + "]", nullptr},
        {"null entry", R"({"items": [null, )" + SlotText(1) + "]}", nullptr},
        {"version 2", R"({"version": 2, "items": []})", version.c_str()},
        {"version \"1\"", R"({"version": "1", "items": [{}]})", version.c_str()},
        {"version 1.0", R"({"version": 1.0, "items": [{}]})", version.c_str()},
        {"version -1", R"({"version": -1, "items": [{}]})", version.c_str()},
        {"version huge", R"({"version": 18446744073709551615, "items": [{}]})", version.c_str()},
        {"no items", R"({"version": 1})", bad.c_str()},
        {"items not an array", R"({"items": {}})", bad.c_str()},
        {"zero items", R"({"items": []})", bad.c_str()},
        {"four items", R"({"items": [{}, {}, {}, {}]})", bad.c_str()},
        {"empty bare array", "[]", bad.c_str()},
        {"number root", "42", root.c_str()},
        {"string root", "\"save\"", root.c_str()},
        {"null root", "null", root.c_str()},
        {"bad slot", R"({"items": [{"exist": true, "speed": 0}]})", "难度无效。"},
        {"slot of wrong type", R"({"items": [5]})", "存档数据类型无效：items[0]"},
    };
    // One store serves all rows, since Deserialize works on the given text and the rows put no
    // file on the model.
    Fixture f;
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.message) {
            std::vector<SaveData> slots = f.store.Deserialize(c.text);
            // Documents with one or two entries are padded to three slots. The assertion stops the
            // test before the indexing below could run out of range.
            ASSERT_EQ(slots.size(), 3u);
            // A null entry keeps its position as an empty slot, so in that row the game lands in
            // slot 1 and slot 0 has none.
            EXPECT_EQ(slots[0].exist, std::string(c.name) != "null entry");
            EXPECT_EQ(slots[2], SaveData{});
            continue;
        }
        try {
            f.store.Deserialize(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const game::InvalidDataError& error) {
            EXPECT_EQ(error.what(), std::string(c.message));
        }
    }
}

// Syntax errors keep the JSON library's own type, which lets a caller tell them from a well-formed
// document that breaks a save rule.
TEST(SaveFileStoreTest, BrokenTextRaisesTheReadersOwnError) {
    Fixture f;
    for (const char* text : {"", "{", "[1,]", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(f.store.Deserialize(text), nlohmann::json::parse_error);
    }
}

TEST(SaveFileStoreTest, DeepOrHugeDocumentsAreRefusedWithoutParsing) {
    Fixture f;
    // The parser would answer these unclosed brackets with parse_error; InvalidDataError shows
    // that the nesting is checked before the parser runs.
    EXPECT_THROW(f.store.Deserialize(std::string(100000, '[')), game::InvalidDataError);
    // Brackets inside strings do not count.
    std::string quoted = R"({"items": [{"age": ")" + std::string(100, '[') + R"("}]})";
    EXPECT_NO_THROW(f.store.Deserialize(quoted));
    // One byte over the limit. Blanks alone would be a parse_error too, so the exception type
    // again shows that the text never reached the parser.
    EXPECT_THROW(f.store.Deserialize(std::string(SaveFileStore::MaxDocumentBytes + 1, ' ')),
                 game::InvalidDataError);
}

// A false result has two meanings, told apart by the error: unset when the file is missing, set
// when it exists but cannot be read.
TEST(SaveFileStoreTest, TryReadReportsMissingUnreadableAndGoodFiles) {
    Fixture f;
    std::vector<SaveData> slots;
    std::exception_ptr error;
    EXPECT_FALSE(f.store.TryRead(kPath, slots, error));
    EXPECT_FALSE(error);

    f.files.PutDurableFile(kPath, "{ not json");
    EXPECT_FALSE(f.store.TryRead(kPath, slots, error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(slots.empty());

    f.files.PutDurableFile(kPath, SaveFileStore::Serialize(Slots(3)));
    EXPECT_TRUE(f.store.TryRead(kPath, slots, error));
    // The same variable still held the failure from the previous call, so a successful read has to
    // clear it.
    EXPECT_FALSE(error);
    EXPECT_EQ(slots, Validated(Slots(3)));
}

TEST(SaveFileStoreTest, DocumentIsIndentedUtf8WithoutByteOrderMark) {
    std::string text = SaveFileStore::Serialize(Slots(1));
    // Matching from the very first byte rules out a byte order mark in front of the brace.
    EXPECT_THAT(text, StartsWith("{\n  \"version\": 1,\n  \"items\": [\n    {\n      \"number\": 0,"));
    EXPECT_NE(text.find("\"age\": \"远古时代\""), std::string::npos);
}

// Serialize has to give byte for byte what the JSON library would write. The slots are chosen for
// the awkward parts: a null cell, a missing list, and text with quotes, a control character and
// Chinese.
TEST(SaveFileStoreTest, DirectTextEqualsTheJsonWritersIndentedDump) {
    std::vector<SaveData> slots = {savetest::GameSlot(5), SaveData{}, savetest::GameSlot(6)};
    slots[0].blockDatas->emplace_back();
    slots[0].pool.reset();
    slots[2].age = "quote \" backslash \\ tab \t \x01 中文";
    // The ordered variant keeps keys in insertion order; the plain json type would sort them and
    // the texts would differ.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["version"] = 1;
    document["items"] = nlohmann::ordered_json::array();
    for (const SaveData& slot : slots) document["items"].push_back(game::SaveDataToJson(slot));
    EXPECT_EQ(SaveFileStore::Serialize(slots), document.dump(2) + "\n");
    // A lone 0xFF byte is not UTF-8. The library's dump throws type_error for it by default, and
    // Serialize has to do the same.
    slots[1].time = std::string("\xff");
    EXPECT_THROW(SaveFileStore::Serialize(slots), nlohmann::json::type_error) << "invalid UTF-8";
}

// The store wrote this file itself, but it may not rely on that: the second Write must find the
// primary unreadable and set it aside rather than make it the backup.
TEST(SaveFileStoreTest, PrimaryChangedBehindTheStoresBackIsJudgedAgain) {
    Fixture f;
    std::vector<SaveData> slots = Slots(1);
    f.store.Write(slots);
    std::string written = f.Content("save.json");
    // Overwrites the opening quote of the key with a blank. Because the length is unchanged,
    // comparing sizes would not reveal the damage.
    written[written.find("\"difficulty\": 2")] = ' ';  // same length, no longer JSON
    f.files.PutDurableFile(kPath, written);
    std::vector<SaveData> next = Slots(2);
    f.store.Write(next);
    std::vector<std::string> names = f.Names();
    // Two names mean the new primary and the file set aside; there is no .bak, as no readable
    // primary was there to become one.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_THAT(names[1], StartsWith("save.json.invalid-"));
}

TEST(SaveFileStoreTest, ConstructorNeedsValidate) {
    try {
        SaveFileStore store(kPath, nullptr);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "validate");
    }
}

// ------------------------------------------------------------- writing

TEST(SaveFileStoreTest, FirstWriteCreatesTheDirectoryAndOnlyThePrimary) {
    Fixture f;
    std::vector<SaveData> slots = Slots(1);
    f.store.Write(slots);
    EXPECT_THAT(f.Names(), ElementsAre("save.json"));
    // Compared with validated slots because Write completes them before it serialises them.
    EXPECT_EQ(f.Content("save.json"), SaveFileStore::Serialize(Validated(Slots(1))));
}

// Generations move by one step: seed 2 becomes the primary and seed 1 the backup. The backup from
// seed 0, where there was one, is gone, and no working file stays behind.
TEST(SaveFileStoreTest, WriteOverReadablePrimaryLeavesPrimaryAndBackupOnly) {
    for (bool oldBackup : {false, true}) {
        SCOPED_TRACE(oldBackup);
        Fixture f;
        f.files.PutDurableFile(kPath, SaveFileStore::Serialize(Slots(1)));
        if (oldBackup) f.files.PutDurableFile(kPath + ".bak", SaveFileStore::Serialize(Slots(0)));
        std::vector<SaveData> slots = Slots(2);
        f.store.Write(slots);
        EXPECT_THAT(f.Names(), ElementsAre("save.json", "save.json.bak"));
        EXPECT_EQ(f.Content("save.json"), SaveFileStore::Serialize(Slots(2)));
        EXPECT_EQ(f.Content("save.json.bak"), SaveFileStore::Serialize(Slots(1)));
    }
}

// The backup from seed 0 is the only readable save at this point, so the garbage must not take its
// place.
TEST(SaveFileStoreTest, WriteOverUnreadablePrimaryKeepsItAsideAndTheBackupUnchanged) {
    Fixture f;
    f.files.PutDurableFile(kPath, "garbage");
    f.files.PutDurableFile(kPath + ".bak", SaveFileStore::Serialize(Slots(0)));
    std::vector<SaveData> slots = Slots(2);
    f.store.Write(slots);
    std::vector<std::string> names = f.Names();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "save.json");
    EXPECT_EQ(names[1], "save.json.bak");
    EXPECT_THAT(names[2], StartsWith("save.json.invalid-"));
    // Cuts off the fixed prefix and checks that the rest has the form of an identifier.
    EXPECT_TRUE(engine::IsIdentifier(names[2].substr(std::string("save.json.invalid-").size())));
    EXPECT_EQ(f.Content(names[2]), "garbage");
    EXPECT_EQ(f.Content("save.json.bak"), SaveFileStore::Serialize(Slots(0)));
}

// Validation comes before any file access: the model's call counter does not move, and even an
// unreadable old primary stays under its name.
TEST(SaveFileStoreTest, FailedValidationTouchesNothing) {
    Fixture f;
    f.files.PutDurableFile(kPath, "old");
    std::vector<SaveData> slots = Slots(1);
    slots[0].difficulty = 9;
    // Read after the setup, so that only calls made by Write could change it.
    int before = f.files.Calls();
    EXPECT_THROW(f.store.Write(slots), game::InvalidDataError);
    EXPECT_EQ(f.files.Calls(), before);
    EXPECT_THAT(f.Names(), ElementsAre("save.json"));
}

// Write takes the caller's own slots and completes them in place, so the game in memory matches
// what was saved. Here one skill count grows to 20.
TEST(SaveFileStoreTest, WriteCompletesTheLiveSlots) {
    Fixture f;
    std::vector<SaveData> slots = Slots(1);
    slots[0].skillCounts = std::vector<int>{1};
    f.store.Write(slots);
    EXPECT_EQ(slots[0].skillCounts->size(), 20u);
}

TEST(SaveFileStoreTest, StaleTemporaryFileIsTruncatedByTheNextWrite) {
    Fixture f;
    // A leftover from an interrupted write, longer than the new document. If it were not
    // truncated, its tail would follow the JSON.
    f.files.PutDurableFile(kPath + ".tmp", std::string(100000, 'x'));
    std::vector<SaveData> slots = Slots(1);
    f.store.Write(slots);
    EXPECT_THAT(f.Names(), ElementsAre("save.json"));
    EXPECT_EQ(f.Content("save.json"), SaveFileStore::Serialize(Slots(1)));
}

// An older copy (of an old primary or backup) left by a killed write goes
// once a completed write has renewed the backup; one that cannot be read was
// not written by a save, or was damaged since, and is kept aside as a damaged
// primary is.
TEST(SaveFileStoreTest, AnOlderCopyThatCannotBeReadIsKeptAsideAndAReadableOneRemoved) {
    struct Case {
        const char* what;
        // The part of the file name between the save path and the suffix; it tells a copy of an
        // old primary from a copy of an old backup.
        const char* kind;
        std::string content;
        bool kept;
    };
    const Case cases[] = {
        {"a readable previous copy", ".previous-", SaveFileStore::Serialize(Slots(0)), false},
        {"a readable copy of an old backup", ".bak.replaced-", SaveFileStore::Serialize(Slots(0)), false},
        {"a garbage previous copy", ".previous-", "\x89PNG garbage", true},
        {"a previous copy cut short", ".previous-", SaveFileStore::Serialize(Slots(0)).substr(0, 200), true},
        {"a garbage copy of an old backup", ".bak.replaced-", "not a save", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.files.PutDurableFile(kPath, SaveFileStore::Serialize(Slots(1)));
        // The store must recognise the file as one of its own by name alone, hence the full
        // pattern with a 32 character suffix.
        f.files.PutDurableFile(kPath + c.kind + std::string(32, 'a'), c.content);
        std::vector<SaveData> slots = Slots(2);
        f.store.Write(slots);
        std::vector<std::string> names = f.Names();
        // The renewed backup and the primary are always there; a third name appears only when the
        // old copy could not be read.
        ASSERT_EQ(names.size(), c.kept ? 3u : 2u);
        EXPECT_EQ(names[0], "save.json");
        EXPECT_EQ(names[1], "save.json.bak");
        if (c.kept) {
            EXPECT_THAT(names[2], StartsWith("save.json.invalid-"));
            // Setting a copy aside renames it under the invalid- prefix but keeps its bytes.
            EXPECT_EQ(f.Content(names[2]), c.content);
        }
    }
}

// With hard links switched off, the old primary has to reach the backup by copying. The result on
// disk must be the same as with links.
TEST(SaveFileStoreTest, WithoutHardLinksTheCopyIsAByteCopy) {
    Fixture f;
    f.files.SetHardLinks(false);
    f.files.PutDurableFile(kPath, SaveFileStore::Serialize(Slots(1)));
    std::vector<SaveData> slots = Slots(2);
    f.store.Write(slots);
    EXPECT_THAT(f.Names(), ElementsAre("save.json", "save.json.bak"));
    EXPECT_EQ(f.Content("save.json.bak"), SaveFileStore::Serialize(Slots(1)));
}

// Fails the write after the new primary is in place but before the backup is renewed. The
// exception has to say that the save itself succeeded and where the old primary still lies,
// because at that moment no other file holds it.
TEST(SaveFileStoreTest, BackupFailureRaisesSaveBackupExceptionNamingTheCopy) {
    Fixture f;
    f.files.PutDurableFile(kPath, SaveFileStore::Serialize(Slots(1)));
    f.files.PutDurableFile(kPath + ".bak", SaveFileStore::Serialize(Slots(0)));
    int replaces = 0;
    f.store.replace = [&](const std::string& source, const std::string& destination) {
        // The first replace puts the new document over the primary and the second renews the
        // backup, so only the second one fails.
        if (++replaces == 2) throw FileError(FileErrorKind::AccessDenied, EACCES, "locked backup");
        SaveFileStore::ReplaceFile(f.files, f.system, source, destination);
    };
    std::vector<SaveData> slots = Slots(2);
    try {
        f.store.Write(slots);
        FAIL();
    } catch (const game::SaveBackupException& error) {
        EXPECT_EQ(error.what(), "新存档已写入，但备份更新失败。原主存档恢复文件：" + error.RetainedPath());
        EXPECT_THAT(error.RetainedPath(), StartsWith(kPath + ".previous-"));
        EXPECT_EQ(error.Code(), EACCES);
        EXPECT_EQ(error.CauseMessage(), "locked backup");
        // The original error travels inside the exception with its type intact, and can be thrown
        // again.
        EXPECT_THROW(std::rethrow_exception(error.Cause()), FileError);
        EXPECT_EQ(f.files.ReadAll(error.RetainedPath()), SaveFileStore::Serialize(Slots(1)));
    }
    EXPECT_EQ(f.Content("save.json"), SaveFileStore::Serialize(Slots(2)));
    // The backup is still the oldest generation, so all three exist: seed 2 as primary, seed 1 in
    // the retained copy, seed 0 as backup.
    EXPECT_EQ(f.Content("save.json.bak"), SaveFileStore::Serialize(Slots(0)));
}

// Only file errors are wrapped in SaveBackupException. Anything else from the same step keeps its
// own type, so a programming error is not reported as a failed backup.
TEST(SaveFileStoreTest, ErrorsOtherThanFileErrorsFromTheBackupStepPassUnchanged) {
    Fixture f;
    f.files.PutDurableFile(kPath, SaveFileStore::Serialize(Slots(1)));
    f.files.PutDurableFile(kPath + ".bak", SaveFileStore::Serialize(Slots(0)));
    int replaces = 0;
    f.store.replace = [&](const std::string& source, const std::string& destination) {
        if (++replaces == 2) throw std::logic_error("not a file error");
        SaveFileStore::ReplaceFile(f.files, f.system, source, destination);
    };
    std::vector<SaveData> slots = Slots(2);
    EXPECT_THROW(f.store.Write(slots), std::logic_error);
}

// ------------------------------------------------------------- retries

struct RetryCase {
    const char* name;
    bool windows;
    FileErrorKind kind;
    int code;
    int failures;       // how many attempts fail before one succeeds
    bool sourceGone;    // the source vanished after the first failure
    int attempts;       // expected attempts
    bool succeeds;
    // The waits expected between attempts, in order; there is none after the last attempt.
    std::vector<int> sleeps;
};

// A retry needs all of these: Windows, the Io kind, one of the sharing codes, and a source that
// still exists. The code may also come wrapped as an HRESULT, whose low 16 bits hold it: 0x0497 is
// 1175. The row with 9 failures stops after 4 attempts and 3 waits, since the store gives up
// first.
const RetryCase kRetryCases[] = {
    {"windows sharing violation, then success", true, FileErrorKind::Io, 32, 3, false, 4, true, {50, 100, 200}},
    {"windows lock violation once", true, FileErrorKind::Io, 33, 1, false, 2, true, {50}},
    {"windows 1175 as an HRESULT", true, FileErrorKind::Io, static_cast<int>(0x80070497), 1, false, 2, true, {50}},
    {"windows gives up after four attempts", true, FileErrorKind::Io, 32, 9, false, 4, false, {50, 100, 200}},
    {"windows other code", true, FileErrorKind::Io, 5, 1, false, 1, false, {}},
    {"windows access denied is not an I/O error", true, FileErrorKind::AccessDenied, 32, 1, false, 1, false, {}},
    {"windows source gone", true, FileErrorKind::Io, 32, 1, true, 1, false, {}},
    {"elsewhere a locked file fails at once", false, FileErrorKind::Io, 32, 1, false, 1, false, {}},
};

TEST(SaveFileStoreTest, ReplaceRetriesOnlyWindowsSharingErrors) {
    for (const RetryCase& c : kRetryCases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // The platform is a setting of the fake system, so the Windows rows run anywhere.
        f.system.windows = c.windows;
        f.files.PutDurableFile("/data/a", "new");
        f.files.PutDurableFile("/data/b", "old");
        int attempts = 0;
        f.store.replace = [&](const std::string& source, const std::string& destination) {
            ++attempts;
            if (attempts <= c.failures) {
                // Once the source has vanished another attempt cannot succeed, so the error must
                // come out after the first one.
                if (c.sourceGone) f.files.Delete(source);
                throw FileError(c.kind, c.code, "busy");
            }
            f.files.Rename(source, destination);
        };
        if (c.succeeds) {
            EXPECT_NO_THROW(f.store.ReplaceWithRetry("/data/a", "/data/b"));
        } else {
            EXPECT_THROW(f.store.ReplaceWithRetry("/data/a", "/data/b"), FileError);
        }
        EXPECT_EQ(attempts, c.attempts);
        // The fake system records the waits, which lets the test compare their lengths.
        EXPECT_EQ(f.system.sleeps, c.sleeps);
    }
}

TEST(SaveFileStoreTest, ReplaceFileLeavesNoSideFile) {
    Fixture f;
    f.files.PutDurableFile("/data/a", "new");
    f.files.PutDurableFile("/data/b", "old");
    SaveFileStore::ReplaceFile(f.files, f.system, "/data/a", "/data/b");
    EXPECT_THAT(f.files.List("/data"), ElementsAre("b"));
    EXPECT_EQ(f.files.ReadAll("/data/b"), "new");
    // The operating system's replace needs an existing destination.
    f.files.PutDurableFile("/data/c", "x");
    EXPECT_THROW(SaveFileStore::ReplaceFile(f.files, f.system, "/data/c", "/data/none"), FileError);
}

// ------------------------------------------------------------- real disk

class SaveFileStoreDiskTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder{"epochs-save"};
    // Reads the member above, so the folder must stay declared first.
    std::string root = folder.Path().string();
};

// A write that cannot put its file in place (a folder holds the save file's
// name) fails and leaves no temporary file behind.
TEST_F(SaveFileStoreDiskTest, AWriteThatFailsLeavesNoTemporaryFile) {
    const std::string path = root + "/demo-v1/save.json";
    // Creates a directory at the save file's own path, so the replace has no file to put the new
    // one over.
    std::filesystem::create_directories(path);
    // No file system is passed here, so the store works on the real disk.
    SaveFileStore store(path, TestValidator());
    std::vector<SaveData> slots = Slots(1);
    EXPECT_THROW(store.Write(slots), engine::FileError);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/demo-v1"))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, ElementsAre("save.json"));
    EXPECT_TRUE(std::filesystem::is_directory(path)) << "the folder is left alone";
}

// Writes three generations into a folder that does not exist yet and reads each one back.
// Comparing with the slots themselves works because Write has already completed them in place.
TEST_F(SaveFileStoreDiskTest, SaveLoadRoundTripThroughRealFiles) {
    const std::string path = root + "/nested/demo-v1/save.json";
    SaveFileStore store(path, TestValidator());
    for (int seed = 1; seed <= 3; ++seed) {
        std::vector<SaveData> slots = {savetest::GameSlot(seed), savetest::GameSlot(seed + 10), SaveData{}};
        store.Write(slots);
        std::vector<SaveData> read;
        std::exception_ptr error;
        ASSERT_TRUE(store.TryRead(path, read, error));
        EXPECT_EQ(read, slots);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/nested/demo-v1"))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no particular order, so the names are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAre("save.json", "save.json.bak"));
    std::vector<SaveData> backup;
    std::exception_ptr error;
    ASSERT_TRUE(store.TryRead(path + ".bak", backup, error));
    // After the write of seed 3 the backup must hold the generation before it, seed 2.
    EXPECT_EQ(backup[0].Scoreturn, savetest::GameSlot(2).Scoreturn);
}

}  // namespace
