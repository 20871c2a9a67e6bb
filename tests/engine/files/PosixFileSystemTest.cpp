/*
 * Exercises the POSIX file system on real files in a temporary folder. Small helpers write, read
 * and turn a thrown FileError into its errno, so most checks compare file contents or an error
 * number. The tests set apart calls that look alike: Rename replaces an existing target, Move
 * refuses one, and ReplaceWithBackup needs one.
 */
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/files/FileError.h"
#include "engine/files/PosixFileSystem.h"
#include "support/TempFolder.h"

namespace {

using engine::CreateMode;
using engine::FileError;
using engine::FileShare;
using ::testing::ElementsAre;

class PosixFileSystemTest : public ::testing::Test {
protected:
    // Replaces any earlier content, and has synced and closed the file by the time it returns, so
    // a following Get sees the whole text.
    void Put(const std::string& name, const std::string& text) {
        auto out = files.OpenWrite(root + "/" + name, CreateMode::CreateOrTruncate, FileShare::None);
        out->Write(text.data(), text.size());
        out->SyncToDevice();
        out->Close();
    }
    std::string Get(const std::string& name) { return files.ReadAll(root + "/" + name); }
    // Gives 0 when the call succeeds. An exception other than FileError passes through and fails
    // the test.
    int ErrnoOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const FileError& error) {
            return error.Code();
        }
        return 0;
    }

    engine::PosixFileSystem files;
    testing_support::TempFolder folder{"epochs-files"};
    // Must stay below folder, because members are initialised in the order of their declaration.
    std::string root = folder.Path().string();
};

TEST_F(PosixFileSystemTest, WriteTruncatesAndReadAllReturnsEveryByte) {
    std::string big(300000, 'a');  // several read rounds
    // A zero byte in the middle shows that content is handled by length and not cut off as a C
    // string would be.
    big[123456] = '\0';
    Put("f", big);
    EXPECT_EQ(Get("f"), big);
    Put("f", "short");
    EXPECT_EQ(Get("f"), "short");
    EXPECT_TRUE(files.FileExists(root + "/f"));
    EXPECT_FALSE(files.FileExists(root));
    EXPECT_TRUE(files.DirectoryExists(root));
}

TEST_F(PosixFileSystemTest, ErrorsCarryErrnoAndKind) {
    EXPECT_EQ(ErrnoOf([&] { files.ReadAll(root + "/missing"); }), ENOENT);
    Put("f", "x");
    EXPECT_EQ(ErrnoOf([&] { files.OpenWrite(root + "/f", CreateMode::CreateNew, FileShare::None); }), EEXIST);
    // The target name is already taken, even though it is the same file.
    EXPECT_EQ(ErrnoOf([&] { files.Link(root + "/f", root + "/f"); }), EEXIST);
    EXPECT_EQ(ErrnoOf([&] { files.Move(root + "/missing", root + "/g"); }), ENOENT);
    try {
        files.ReadAll(root + "/missing");
    } catch (const FileError& error) {
        EXPECT_EQ(error.Kind(), engine::FileErrorKind::Io);
        EXPECT_NE(std::string(error.what()).find("missing"), std::string::npos);
    }
    EXPECT_EQ(FileError::KindOfErrno(EACCES), engine::FileErrorKind::AccessDenied);
    // EXDEV is the errno for a link or rename across file systems.
    EXPECT_EQ(FileError::KindOfErrno(EXDEV), engine::FileErrorKind::Unsupported);
}

TEST_F(PosixFileSystemTest, RenameReplacesMoveRefusesAndLinkSharesContent) {
    Put("a", "A");
    Put("b", "B");
    EXPECT_EQ(ErrnoOf([&] { files.Move(root + "/a", root + "/b"); }), EEXIST);
    EXPECT_EQ(Get("b"), "B");
    files.Link(root + "/a", root + "/a2");
    // Rename drops the old file of "b" and the name "a". The content "A" is now reachable as both
    // "b" and "a2".
    files.Rename(root + "/a", root + "/b");
    EXPECT_EQ(Get("b"), "A");
    EXPECT_EQ(Get("a2"), "A");
    files.Move(root + "/a2", root + "/c");
    files.SyncDirectory(root);
    // ElementsAre compares the order as well, so the names must come back as "b" and then "c".
    EXPECT_THAT(files.List(root), ElementsAre("b", "c"));
}

TEST_F(PosixFileSystemTest, ReplaceWithBackupKeepsTheOldFileUnderTheBackupName) {
    Put("new", "N");
    Put("dest", "O");
    files.ReplaceWithBackup(root + "/new", root + "/dest", root + "/side");
    EXPECT_EQ(Get("dest"), "N");
    EXPECT_EQ(Get("side"), "O");
    EXPECT_FALSE(files.FileExists(root + "/new"));
    Put("other", "X");
    // There is no destination to back up, so the call fails and must leave the source file where
    // it was.
    EXPECT_EQ(ErrnoOf([&] { files.ReplaceWithBackup(root + "/other", root + "/none", root + "/s2"); }), ENOENT);
    EXPECT_EQ(Get("other"), "X");
}

TEST_F(PosixFileSystemTest, DeleteIgnoresMissingAndCreateDirectoriesMakesParents) {
    EXPECT_NO_THROW(files.Delete(root + "/nothing"));
    files.CreateDirectories(root + "/a/b/c");
    EXPECT_TRUE(files.DirectoryExists(root + "/a/b/c"));
    EXPECT_NO_THROW(files.CreateDirectories(root + "/a/b/c"));
    Put("plain", "x");
    // A plain file stands where a parent directory is needed.
    EXPECT_EQ(ErrnoOf([&] { files.CreateDirectories(root + "/plain/sub"); }), ENOTDIR);
}

TEST_F(PosixFileSystemTest, StreamsCopyAndCloseCleanly) {
    Put("src", "hello world");
    auto in = files.OpenRead(root + "/src", FileShare::Read);
    // Smaller than the text on purpose: 11 bytes need at least three reads, for instance 4, 4 and
    // 3, before a read of 0 ends the loop.
    char buffer[4];
    std::string text;
    while (std::size_t n = in->Read(buffer, sizeof(buffer))) text.append(buffer, n);
    in->Close();
    EXPECT_EQ(text, "hello world");
}

}  // namespace
