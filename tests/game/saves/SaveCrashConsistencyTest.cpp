// The durable write against crashes and I/O errors at every one of its file
// calls, on the model file system. After each crash, reading as the game
// does (primary, then backup) must find the old or the new three slots
// complete, never a mixture, never nothing, and never anything older than the
// last write that returned.
#include <functional>
#include <map>
#include <iostream>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "testkit/engine/files/ModelFileSystem.h"
#include "game/saves/SaveFileStore.h"

namespace {

using engine::ModelFileSystem;
using engine::ModelImage;
using game::SaveData;
using game::SaveFileStore;
using savetest::FakeSystem;
using savetest::Slots;
using savetest::TestValidator;

// These paths exist only inside the ModelFileSystem instances, so no test touches the real disk.
// Every side file is named by adding a suffix to kPath, which is what lets SideCopies recognise
// them by prefix.
const std::string kDir = "/home/player/.local/share/epochs/demo-v1";
const std::string kPath = kDir + "/save.json";

// What the game finds on reading; nothing when neither file is readable.
using Found = std::optional<std::vector<SaveData>>;

// A new model, system and store are built from the image, so the reading depends on the files
// alone and not on anything the writing store still held in memory. The backup is tried only when
// the primary can't be read.
Found ReadLikeTheGame(const ModelImage& image) {
    ModelFileSystem files(image);
    FakeSystem system;
    SaveFileStore store(kPath, TestValidator(), nullptr, files, system);
    std::vector<SaveData> slots;
    std::exception_ptr error;
    if (store.TryRead(kPath, slots, error)) return slots;
    if (store.TryRead(kPath + ".bak", slots, error)) return slots;
    return std::nullopt;
}

// Expected slots go through the same validator the stores are given, so any change it makes to the
// slots is on both sides of a comparison.
std::vector<SaveData> Validated(std::vector<SaveData> slots) {
    TestValidator()(slots);
    return slots;
}

// Shows the first slot only: two readings that differ in a later slot print the same text here
// even though they compare as unequal.
std::string Describe(const Found& found) {
    if (!found) return "nothing";
    return "slots with Scoreturn " + std::to_string((*found)[0].Scoreturn);
}

struct Scenario {
    const char* name;
    std::function<void(ModelFileSystem&)> setUp;
    int writes;
};

// Primary and backup are given different contents so that a reading tells which of the two files
// it came from.
const std::string kOld = SaveFileStore::Serialize(Slots(1));
const std::string kOlder = SaveFileStore::Serialize(Slots(0));

const Scenario kScenarios[] = {
    {"first save into an empty directory", [](ModelFileSystem&) {}, 1},
    {"readable primary, no backup", [](ModelFileSystem& f) { f.PutDurableFile(kPath, kOld); }, 1},
    {"readable primary and backup",
     [](ModelFileSystem& f) {
         f.PutDurableFile(kPath, kOld);
         f.PutDurableFile(kPath + ".bak", kOlder);
     },
     1},
    {"unreadable primary and backup",
     [](ModelFileSystem& f) {
         // The text breaks off inside the array, so it doesn't parse. The backup beside it holds
         // kOlder, so before any write the reading falls through to the backup.
         f.PutDurableFile(kPath, "{\"items\": [");
         f.PutDurableFile(kPath + ".bak", kOlder);
     },
     1},
    {"unreadable primary, no backup", [](ModelFileSystem& f) { f.PutDurableFile(kPath, "\x01\x02"); }, 1},
    {"stale temporary file",
     [](ModelFileSystem& f) {
         f.PutDurableFile(kPath, kOld);
         f.PutDurableFile(kPath + ".bak", kOlder);
         // A leftover longer than a short document: a write that reused the file without
         // truncating it could leave braces behind its own data.
         f.PutDurableFile(kPath + ".tmp", std::string(5000, '{'));
     },
     1},
    {"back-to-back saves", [](ModelFileSystem& f) { f.PutDurableFile(kPath, kOld); }, 3},
    {"side copies left by killed writes",
     [](ModelFileSystem& f) {
         f.PutDurableFile(kPath, kOld);
         f.PutDurableFile(kPath + ".bak", kOlder);
         f.PutDurableFile(kPath + ".previous-" + std::string(32, 'a'), kOlder);
         // Two unreadable copies with the same bytes under different names, so the folder starts
         // with a duplicate as well as with each kind of side file.
         f.PutDurableFile(kPath + ".invalid-" + std::string(32, 'b'), "{\"items\": [");
         f.PutDurableFile(kPath + ".invalid-" + std::string(32, 'c'), "{\"items\": [");
         f.PutDurableFile(kPath + ".replaced-" + std::string(32, 'd'), kOld);
         f.PutDurableFile(kPath + ".bak.replaced-" + std::string(32, 'e'), kOlder);
     },
     2},
    {"back-to-back saves from an empty directory", [](ModelFileSystem&) {}, 2},
};

// Each run starts from its own model built on this image, so what one run writes can't reach the
// next.
ModelImage BaseImage(const Scenario& scenario) {
    ModelFileSystem files;
    scenario.setUp(files);
    return files.ProcessCrashImage();
}

// Slots of the i-th write of a scenario (0-based).
std::vector<SaveData> WriteSlots(int i) { return {savetest::GameSlot(20 + i), savetest::GameSlot(40 + i), SaveData{}}; }

// A run without faults that gives the number of file calls. The tests use that number to place a
// crash or an error, which holds only if the store makes the same calls again from the same image;
// hence the same base and a new FakeSystem here and there.
int CountCalls(const Scenario& scenario) {
    ModelFileSystem files(BaseImage(scenario));
    FakeSystem system;
    SaveFileStore store(kPath, TestValidator(), nullptr, files, system);
    for (int i = 0; i < scenario.writes; ++i) {
        std::vector<SaveData> slots = WriteSlots(i);
        store.Write(slots);
    }
    return files.Calls();
}

TEST(SaveCrashConsistencyTest, EveryCrashPointLeavesOldOrNewCompleteSlots) {
    int crashPoints = 0, states = 0, lost = 0, mixed = 0;
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        const ModelImage base = BaseImage(scenario);
        // expected[0] is the reading before any write, and may be nothing; expected[i] is the
        // state after i writes. With three writes the list has four entries.
        std::vector<Found> expected = {ReadLikeTheGame(base)};
        for (int i = 0; i < scenario.writes; ++i) expected.push_back(Validated(WriteSlots(i)));

        const int calls = CountCalls(scenario);
        // Crash points 1..calls fall inside the writes; calls + 1 is a power
        // loss after the last write returned.
        for (int n = 1; n <= calls + 1; ++n) {
            ModelFileSystem files(base);
            FakeSystem system;
            SaveFileStore store(kPath, TestValidator(), nullptr, files, system);
            if (n <= calls) files.CrashAfterCall(n);
            // Counts only writes that came back, since a crash leaves the loop before the
            // increment. It is also the index into expected of the last state that must be
            // durable.
            int returned = 0;
            try {
                for (int i = 0; i < scenario.writes; ++i) {
                    std::vector<SaveData> slots = WriteSlots(i);
                    store.Write(slots);
                    ++returned;
                }
            } catch (const engine::ModelCrash&) {
            }
            // Ties the run to the count from CountCalls: an armed crash must happen, and the run
            // past the last call must finish without one.
            ASSERT_EQ(files.Crashed(), n <= calls) << "call " << n;
            ++crashPoints;

            // The process crash image has to stay first: the failure text below reads k == 0 as
            // that one and k - 1 as the journal prefix of a power loss.
            std::vector<ModelImage> images = {files.ProcessCrashImage()};
            for (ModelImage& image : files.PowerLossImages()) images.push_back(std::move(image));
            for (std::size_t k = 0; k < images.size(); ++k) {
                ++states;
                Found found = ReadLikeTheGame(images[k]);
                const Found& before = expected[returned];
                // With three writes and returned at 1, expected[1] and expected[2] are allowed.
                // With returned at 3 the index is held at 3, so both are the last state and
                // nothing older passes.
                const Found& after = expected[std::min<std::size_t>(returned + 1, expected.size() - 1)];
                // Finding nothing passes only where nothing is an allowed state, as before the
                // first save into an empty directory.
                if (found != before && found != after) {
                    (found ? mixed : lost)++;
                    ADD_FAILURE() << "crash after call " << n << " ("
                                  << (n <= calls ? files.CallLog()[n - 1] : "the end") << "), "
                                  << (k == 0 ? "process crash" : "power loss, journal prefix " +
                                                                     std::to_string(k - 1))
                                  << ": found " << Describe(found) << ", expected "
                                  << Describe(before) << " or " << Describe(after);
                    continue;
                }
                // Whatever the crash left behind, the next save must work.
                ModelFileSystem recovered(images[k]);
                FakeSystem laterSystem;
                // The crashed run took its ids from a new FakeSystem; starting far above them
                // keeps this store's ids apart from those already used.
                laterSystem.nextId = 1000;
                SaveFileStore later(kPath, TestValidator(), nullptr, recovered, laterSystem);
                std::vector<SaveData> next = Slots(99);
                ASSERT_NO_THROW(later.Write(next)) << "after crash at call " << n;
                EXPECT_EQ(ReadLikeTheGame(recovered.ProcessCrashImage()), Found(next));
            }
        }
    }
    std::cout << "crash points: " << crashPoints << "\nstates checked: " << states
              << "\nlost states: " << lost << "\nmixed states: " << mixed << "\n";
    // Guards against a test that passes because it did nothing: if no file calls were counted, the
    // nine scenarios would give one point each, 9 in all.
    EXPECT_GT(crashPoints, 50);
}

TEST(SaveCrashConsistencyTest, InjectedIoErrorsKeepTheOldSaveAndALaterWriteSucceeds) {
    const engine::ModelFault faults[] = {engine::ModelFault::Eio, engine::ModelFault::Enospc,
                                         engine::ModelFault::ShortWrite};
    int injected = 0, failedWrites = 0, primaryUntouched = 0;
    for (const Scenario& scenario : kScenarios) {
        // With a single write there is just one old and one new state to compare with.
        if (scenario.writes != 1) continue;
        SCOPED_TRACE(scenario.name);
        const ModelImage base = BaseImage(scenario);
        // Points into base and is null when the scenario has no primary, so base must outlive its
        // use.
        const std::string* oldBytes = base.Content(kPath);
        const Found before = ReadLikeTheGame(base);
        const Found after = Validated(WriteSlots(0));
        const int calls = CountCalls(scenario);
        for (int n = 1; n <= calls; ++n) {
            for (engine::ModelFault fault : faults) {
                SCOPED_TRACE("call " + std::to_string(n) + " fault " + std::to_string(int(fault)));
                ++injected;
                ModelFileSystem files(base);
                FakeSystem system;
                SaveFileStore store(kPath, TestValidator(), nullptr, files, system);
                files.FailCall(n, fault);
                std::vector<SaveData> slots = WriteSlots(0);
                // Done and BackupFailed both require the new slots to be readable afterwards; only
                // Failed allows the old ones too.
                enum { Done, BackupFailed, Failed } outcome = Done;
                try {
                    store.Write(slots);
                } catch (const game::SaveBackupException& error) {
                    outcome = BackupFailed;
                    EXPECT_EQ(files.ReadAll(error.RetainedPath()), *oldBytes);
                } catch (const engine::FileError&) {
                    outcome = Failed;
                }
                ModelImage image = files.ProcessCrashImage();
                Found found = ReadLikeTheGame(image);
                if (outcome == Failed) {
                    ++failedWrites;
                    // Either state is accepted because the error may come before or after the new
                    // primary is in place.
                    EXPECT_TRUE(found == before || found == after) << Describe(found);
                    if (oldBytes && *image.Content(kPath) == *oldBytes) ++primaryUntouched;
                } else {
                    EXPECT_EQ(found, after);
                }
                // The old primary's bytes are never lost: they are the
                // primary, the backup, or a retained copy.
                if (oldBytes) {
                    bool kept = false;
                    // Looks at contents through every name in the folder, so it doesn't matter
                    // which file holds the old bytes.
                    for (const auto& [name, inode] : image.files) kept |= image.contents[inode] == *oldBytes;
                    EXPECT_TRUE(kept);
                }
                std::vector<SaveData> next = Slots(77);
                // The same store and file system carry on after the error, so nothing the failed
                // write left in memory or on disk may block the next save.
                ASSERT_NO_THROW(store.Write(next));
                EXPECT_EQ(ReadLikeTheGame(files.ProcessCrashImage()), Found(next));
            }
        }
    }
    std::cout << "faults injected: " << injected << "\nwrites failed: " << failedWrites
              << "\nfailed writes with the primary untouched: " << primaryUntouched << "\n";
}

// Copies beside the primary, by kind ("previous", "invalid", "replaced", "bak.replaced").
std::map<std::string, int> SideCopies(const ModelImage& image) {
    std::map<std::string, int> kinds;
    for (const auto& [name, inode] : image.files) {
        // The match is anchored at the start of the name, so a ".bak.replaced-" file can't count
        // as ".replaced-", whatever the order here. The keys keep their dot and dash, and lookups
        // must spell them that way. The backup and the temporary file are not counted.
        for (const char* kind : {".bak.replaced-", ".previous-", ".invalid-", ".replaced-"}) {
            if (name.rfind(kPath + kind, 0) == 0) {
                kinds[kind] += 1;
                break;
            }
        }
    }
    return kinds;
}

int Total(const std::map<std::string, int>& kinds) {
    int n = 0;
    for (const auto& [kind, count] : kinds) n += count;
    return n;
}

TEST(SaveCrashConsistencyTest, KilledWritesLeaveABoundedFolderAndKeepUniqueData) {
    const std::string garbage = "{\"items\": [ unreadable";
    ModelFileSystem start;
    start.PutDurableFile(kPath, garbage);
    start.PutDurableFile(kPath + ".bak", kOlder);
    ModelImage image = start.ProcessCrashImage();
    int killed = 0, completed = 0, most = 0;
    // Shared by all the saves, unlike in the tests above: ids run on, so a later save doesn't
    // start again with the ids of copies that killed ones left behind.
    FakeSystem system;
    for (int i = 0; i < 60; ++i) {
        // Every fourth save completes; the others are killed at a call that moves round the write.
        int calls = 0;
        {
            // The folder changes with every save, and with it the number of calls, so the count is
            // taken again from the current image. This model is thrown away.
            ModelFileSystem dry(image);
            FakeSystem drySystem;
            drySystem.nextId = 5000;
            SaveFileStore store(kPath, TestValidator(), nullptr, dry, drySystem);
            std::vector<SaveData> slots = WriteSlots(i);
            store.Write(slots);
            calls = dry.Calls();
        }
        ModelFileSystem files(image);
        SaveFileStore store(kPath, TestValidator(), nullptr, files, system);
        // The result lies in 1..calls. With 20 calls, saves 0, 1 and 2 die after calls 1, 8 and
        // 15, save 3 completes, and save 4 dies after call 9. Over 60 saves, 45 are killed and 15
        // complete.
        if (i % 4 != 3) files.CrashAfterCall(1 + (i * 7) % calls);
        try {
            std::vector<SaveData> slots = WriteSlots(i);
            store.Write(slots);
            ++completed;
        } catch (const engine::ModelCrash&) {
            ++killed;
        }
        // The next save starts from what this one left, killed or not, which is how leftovers can
        // pile up.
        image = files.ProcessCrashImage();
        most = std::max(most, Total(SideCopies(image)));
        // The unreadable file's bytes are never lost: they are the player's to recover.
        bool kept = false;
        for (const auto& [name, inode] : image.files) kept |= image.contents.at(inode) == garbage;
        ASSERT_TRUE(kept) << "after save " << i;
    }
    ModelFileSystem files(image);
    SaveFileStore store(kPath, TestValidator(), nullptr, files, system);
    std::vector<SaveData> last = Slots(5);
    // No crash is armed here, so the counts below are those after a completed write.
    store.Write(last);
    std::map<std::string, int> left = SideCopies(files.ProcessCrashImage());
    // Indexing a kind that was never counted yields 0, so an absent kind passes as none left.
    EXPECT_EQ(left[".previous-"], 0);
    EXPECT_EQ(left[".replaced-"], 0);
    EXPECT_EQ(left[".bak.replaced-"], 0);
    EXPECT_EQ(left[".invalid-"], 1) << "one copy of the unreadable file, however often it was copied";
    EXPECT_EQ(ReadLikeTheGame(files.ProcessCrashImage()), Found(Validated(last)));
    std::cout << "saves killed: " << killed << "\nsaves completed: " << completed
              << "\nmost side copies at once: " << most << "\nside copies after the last save: " << Total(left)
              << "\n";
    // A killed write leaves at most two copies at once (its copy of the old
    // primary, and the side file of the replace it was killed in); three are
    // killed in a row before one completes and tidies; the unreadable file
    // keeps its one copy.
    constexpr int kKilledInARow = 3;
    // The bound is 2 * 3 + 1 = 7, checked against the highest count seen after any of the 60
    // saves.
    EXPECT_LE(most, 2 * kKilledInARow + 1);
}

}  // namespace
