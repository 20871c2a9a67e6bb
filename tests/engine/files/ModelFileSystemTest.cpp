/*
 * Checks an in-memory file system that models what a crash leaves behind. A test makes ordinary
 * file calls, then asks for images: a process crash keeps what was written, while a power loss
 * gives one image for each number of pending name changes that reached the disk. An image maps
 * paths to file numbers and file numbers to contents, so a name and its data can survive
 * separately. Crashes and faults are armed in advance and strike at a counted call.
 */
#include <cerrno>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/files/FileError.h"
#include "testkit/engine/files/ModelFileSystem.h"

namespace {

using engine::CreateMode;
using engine::FileShare;
using engine::ModelFileSystem;
using engine::ModelImage;

// The sync flag covers the data only. The new name stays pending either way until its directory is
// synced.
void Write(ModelFileSystem& files, const std::string& path, const std::string& text, bool sync) {
    auto out = files.OpenWrite(path, CreateMode::CreateOrTruncate, FileShare::None);
    out->Write(text.data(), text.size());
    if (sync) out->SyncToDevice();
    out->Close();
}

// The fallback tells a path that is absent from a file that is there but empty, which is how an
// unsynced file looks after a power loss.
std::string ContentOr(const ModelImage& image, const std::string& path, const std::string& none) {
    const std::string* content = image.Content(path);
    return content ? *content : none;
}

TEST(ModelFileSystemTest, PowerLossKeepsOnlySyncedDataAndSyncedNames) {
    ModelFileSystem files;
    files.CreateDirectories("/d");
    Write(files, "/d/synced", "S", true);
    Write(files, "/d/unsynced", "U", false);
    std::vector<ModelImage> images = files.PowerLossImages();
    ASSERT_EQ(images.size(), 3u);  // nothing, first creation, both creations
    EXPECT_EQ(ContentOr(images[0], "/d/synced", "none"), "none");
    EXPECT_EQ(ContentOr(images[1], "/d/synced", "none"), "S");
    EXPECT_EQ(ContentOr(images[2], "/d/unsynced", "none"), "") << "name kept, data lost";
    // Only the process dies here, so data that was written but not synced is still there.
    EXPECT_EQ(ContentOr(files.ProcessCrashImage(), "/d/unsynced", "none"), "U");

    files.SyncDirectory("/d");
    images = files.PowerLossImages();
    // With the directory synced no name change is pending, which leaves a single possible outcome.
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(ContentOr(images[0], "/d/synced", "none"), "S");
}

TEST(ModelFileSystemTest, RenameIsAtomicAndPendingUntilTheDirectoryIsSynced) {
    ModelImage start;
    start.directories = {"/d"};
    // The number 1 ties the path to its entry in contents.
    start.files = {{"/d/old", 1}};
    start.contents = {{1, "OLD"}};
    ModelFileSystem files(start);
    Write(files, "/d/tmp", "NEW", true);
    files.Rename("/d/tmp", "/d/old");
    std::vector<ModelImage> images = files.PowerLossImages();
    // Two changes are pending, the creation of /d/tmp and the rename, so zero, one or two of them
    // may have landed.
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(ContentOr(images[0], "/d/old", "none"), "OLD");
    EXPECT_EQ(ContentOr(images[2], "/d/old", "none"), "NEW");
    EXPECT_EQ(images[2].files.count("/d/tmp"), 0u);
}

TEST(ModelFileSystemTest, HardLinksShareContentAndSurviveReplacement) {
    ModelFileSystem files;
    files.PutDurableFile("/d/a", "A");
    files.Link("/d/a", "/d/b");
    Write(files, "/d/n", "N", true);
    // The file of /d/n takes over the name /d/a, and the old file moves to /d/side. /d/b still
    // names that old file, so both read "A".
    files.ReplaceWithBackup("/d/n", "/d/a", "/d/side");
    EXPECT_EQ(files.ReadAll("/d/a"), "N");
    EXPECT_EQ(files.ReadAll("/d/b"), "A");
    EXPECT_EQ(files.ReadAll("/d/side"), "A");
    files.SetHardLinks(false);
    EXPECT_THROW(files.Link("/d/a", "/d/c"), engine::FileError);
}

TEST(ModelFileSystemTest, CrashStopsTheCallerAndEveryLaterCall) {
    ModelFileSystem files;
    files.PutDurableFile("/d/a", "A");
    // FileExists is call 1 and Delete is call 2. The crash strikes after the second call has taken
    // effect.
    files.CrashAfterCall(2);
    EXPECT_TRUE(files.FileExists("/d/a"));
    EXPECT_THROW(files.Delete("/d/a"), engine::ModelCrash);
    EXPECT_TRUE(files.Crashed());
    EXPECT_EQ(files.ProcessCrashImage().files.count("/d/a"), 0u) << "the crashing call completed";
    EXPECT_THROW(files.FileExists("/d/a"), engine::ModelCrash);
    // Neither PutDurableFile nor the call refused after the crash is counted.
    EXPECT_EQ(files.Calls(), 2);
    EXPECT_EQ(files.CallLog()[1], "Delete /d/a");
}

TEST(ModelFileSystemTest, InjectedFaults) {
    struct Case {
        engine::ModelFault fault;
        int code;
        // What the file holds after the failed write: a short write keeps "abc" of "abcdef" before
        // it reports a full disk, the other faults keep nothing.
        std::string left;
    } cases[] = {{engine::ModelFault::Eio, EIO, ""},
                 {engine::ModelFault::Enospc, ENOSPC, ""},
                 {engine::ModelFault::ShortWrite, ENOSPC, "abc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fault));
        ModelFileSystem files;
        files.CreateDirectories("/d");
        auto out = files.OpenWrite("/d/f", CreateMode::CreateOrTruncate, FileShare::None);
        // Counting starts when the fault is armed, so call 1 is the Write below and not the
        // earlier OpenWrite.
        files.FailCall(1, c.fault);
        try {
            out->Write("abcdef", 6);
            ADD_FAILURE();
        } catch (const engine::FileError& error) {
            EXPECT_EQ(error.Code(), c.code);
        }
        EXPECT_EQ(files.ReadAll("/d/f"), c.left);
        files.FailCall(1, engine::ModelFault::Eio);
        EXPECT_THROW(files.SyncDirectory("/d"), engine::FileError);
        EXPECT_NO_THROW(files.SyncDirectory("/d")) << "one call only";
    }
}

}  // namespace
