#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/GameConfig.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every clip the game's scenes play, by list.
const std::vector<std::string>& GameClips() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            // board sounds by slot 0..8
            "appearCulture", "appearFood", "appearIndustry", "appearBeast", "appearWar", "pickUp", "moveBlock",
            "combine", "appearWarModern",
            // further effects by slot 0..7
            "explosion", "heroRewind", "heroCulture", "heroFood", "heroIndustry", "heroSpare", "heroPutDown",
            "gameOver",
            // single clips and the rocket
            "selection", "newTech", "delect", "openMenu", "rocketMove", "rocketFire",
            // music
            "musicEra0", "musicEra1", "musicEra2", "musicEra3", "musicEra4", "musicEra5", "musicEra6",
            "musicVictory", "musicMenu", "musicGameOver", "skillRefused"};
        for (int i = 0; i <= 16; ++i) n.push_back("skill" + std::to_string(i));
        return n;
    }();
    return names;
}

class SoundBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetCapture([this](LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { Log::SetCapture(nullptr); }
    std::vector<std::string> log;
};

TEST_F(SoundBankTest, ShippedSoundsCoverEveryClipTheGameNeedsAndAreSane) {
    const Resources shipped(game::GameConfig());
    SoundBank bank(shipped);
    ASSERT_GT(bank.LoadFolder(), 0);
    EXPECT_TRUE(log.empty()) << log.front();

    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (const std::string& name : GameClips()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(bank.Has(name));
        auto clip = bank.Get(name);
        ASSERT_TRUE(clip);
        bool music = name.rfind("music", 0) == 0;
        EXPECT_EQ(clip->MadeToLoop(), music);
        // Effects are short and made from descriptions; each piece of music is
        // read from its file as it plays, 90 to 180 s before it goes round.
        if (music) {
            EXPECT_TRUE(clip->IsStreamed());
            EXPECT_GE(clip->Duration(), 90.0f);
            EXPECT_LE(clip->Duration(), 180.0f);
            continue;
        }
        ASSERT_NE(bank.Recipe(name), nullptr);
        EXPECT_EQ(bank.Recipe(name)->group, "effects");
        EXPECT_GE(clip->Duration(), 0.05f);
        EXPECT_LE(clip->Duration(), 8.0f);
        int peak = 0;
        double energy = 0;
        for (int16_t s : clip->Samples()) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += double(s) * s;
        }
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(peak, 32767 / 4) << "too quiet";
        EXPECT_GT(std::sqrt(energy / clip->Samples().size()), 200.0) << "nearly silent";
        clips.push_back(clip);
    }
    // No two clips are the same sound.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            EXPECT_NE(clips[i]->Samples(), clips[j]->Samples()) << clips[i]->Name() << " = " << clips[j]->Name();
        }
    }
}

// A silent bank (the headless runs') must give every clip the length the
// synthesiser would, or a silent run's music and effects end at other times.
TEST_F(SoundBankTest, ASilentBankGivesEveryClipItsRenderedLengthWithoutSamples) {
    const Resources shipped(game::GameConfig());
    SoundBank heard(shipped), silent(shipped);
    heard.LoadFolder();
    silent.LoadFolder();
    silent.SetSilent(true);
    for (const std::string& name : GameClips()) {
        SCOPED_TRACE(name);
        auto real = heard.Get(name), quiet = silent.Get(name);
        ASSERT_TRUE(real && quiet);
        if (!real->IsStreamed()) EXPECT_EQ(quiet->Length(), real->Samples().size());
        EXPECT_EQ(quiet->Length(), real->Length());
        EXPECT_EQ(quiet->Duration(), real->Duration());
        EXPECT_EQ(quiet->MadeToLoop(), real->MadeToLoop());
        EXPECT_TRUE(quiet->Samples().empty());
        EXPECT_EQ(silent.Get(name), quiet) << "made once";
    }
}

// Made on the worker thread, a clip is handed out at once with its final
// length and gets exactly the samples the main thread would have made: the
// music of a window sounds the same as before, only its making moved.
class SoundBankBackgroundTest : public SoundBankTest {};

TEST_F(SoundBankBackgroundTest, PendingClipsGetTheSamplesTheMainThreadWouldMake) {
    const Resources shipped(game::GameConfig());
    SoundBank heard(shipped), background(shipped);
    heard.LoadFolder();
    background.LoadFolder();
    background.SetBackground(true);
    // Effects asked for in a burst as a scene's start does.
    const std::vector<std::string> names = {"combine", "pickUp", "moveBlock", "explosion", "gameOver"};
    std::vector<std::shared_ptr<const AudioClip>> made;
    for (const std::string& name : names) {
        auto clip = background.Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(background.Get(name), clip) << name << ": asked twice, made once";
        made.push_back(clip);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        auto real = heard.Get(names[i]);
        // Known before the samples are: a player can plan its end at once.
        EXPECT_EQ(made[i]->Length(), real->Length());
        EXPECT_EQ(made[i]->MadeToLoop(), real->MadeToLoop());
        made[i]->WaitReady();
        EXPECT_TRUE(made[i]->IsReady());
        EXPECT_EQ(made[i]->Samples(), real->Samples());
    }
}

TEST_F(SoundBankBackgroundTest, RenderAllReturnsWithEveryClipReadyAndABankGoesWithWorkQueued) {
    const Resources shipped(game::GameConfig());
    {
        SoundBank bank(shipped);
        bank.LoadFolder();
        bank.SetBackground(true);
        bank.RenderAll();
        for (const std::string& name : GameClips()) {
            SCOPED_TRACE(name);
            auto clip = bank.Get(name);
            ASSERT_TRUE(clip);
            EXPECT_TRUE(clip->IsReady());
            if (!clip->IsStreamed()) EXPECT_EQ(clip->Samples().size(), clip->Length());
        }
    }
    // A scene left at once: the bank goes while its worker still has music to
    // make; what was not made stays pending and nothing touches the freed bank.
    std::vector<std::shared_ptr<const AudioClip>> kept;
    {
        SoundBank bank(shipped);
        bank.LoadFolder();
        bank.SetBackground(true);
        for (const std::string& name : GameClips()) kept.push_back(bank.Get(name));
    }
    for (const auto& clip : kept) {
        ASSERT_TRUE(clip);
        if (clip->IsReady() && !clip->IsStreamed()) {
            EXPECT_EQ(clip->Samples().size(), clip->Length()) << clip->Name();
        }
    }
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SoundBankTest, ClipsAreMadeOnceAndUnknownNamesWarnOnce) {
    const Resources shipped(game::GameConfig());
    SoundBank bank(shipped);
    ClipRecipe recipe;
    recipe.name = "blip";
    recipe.voices.push_back(RecipeVoice{});
    recipe.voices[0].notes.push_back(RecipeNote{0, 0.1f, 1, {440}});
    bank.Add(recipe);
    auto first = bank.Get("blip");
    ASSERT_TRUE(first);
    EXPECT_EQ(bank.Get("blip"), first);
    recipe.voices[0].notes[0].frequencies = {880};
    bank.Add(recipe);  // replacing a recipe drops the clip made from the old one
    EXPECT_NE(bank.Get("blip"), first);

    EXPECT_EQ(bank.Get("nothing"), nullptr);
    EXPECT_EQ(bank.Get("nothing"), nullptr);
    EXPECT_FALSE(bank.Has("nothing"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("[Sound] ", 0), 0u);
}

TEST_F(SoundBankTest, BadFilesAreSkippedAndWavFilesServeNamesWithoutARecipe) {
    testing_support::TempFolder folder("epochs-sounds");
    fs::path root = folder.Path();
    fs::create_directories(root / "Sounds");
    std::ofstream(root / "Sounds" / "a.json") << R"({"clips": [{"name": "ok", "voices": [{"notes": "C5"}]},
                                                             {"name": "broken", "voices": [{"notes": "C5/-1"}]}]})";
    std::ofstream(root / "Sounds" / "b.json") << "not json at all";
    AudioClip("baked", std::vector<int16_t>(4410, 1000)).WriteWav((root / "Sounds" / "baked.wav").string());

    const Resources fixture(root.string());
    SoundBank bank(fixture);
    EXPECT_EQ(bank.LoadFolder(), 1);
    EXPECT_EQ(log.size(), 2u);  // the broken recipe and the broken file
    EXPECT_TRUE(bank.Get("ok"));
    auto baked = bank.Get("baked");

    ASSERT_TRUE(baked);
    EXPECT_EQ(baked->Samples().size(), 4410u);
    EXPECT_EQ(baked->Samples()[100], 1000);
}

// A music file that cannot be read is said once, and the game plays on in
// silence: no clip, no crash, no second warning.
TEST_F(SoundBankTest, DamagedMusicIsSilentWithOneWarning) {
    testing_support::TempFolder folder("epochs-music");
    fs::path root = folder.Path();
    fs::create_directories(root / "Sounds");
    fs::create_directories(root / "Music");
    std::ofstream(root / "Sounds" / "a.json") << R"({"clips": [{"name": "ok", "voices": [{"notes": "C5"}]}]})";
    std::ofstream(root / "Music" / "musicEra0.ogg") << "OggS but not really";
    const Resources fixture(root.string());
    SoundBank bank(fixture);
    bank.LoadFolder();
    EXPECT_TRUE(bank.Has("musicEra0"));
    EXPECT_EQ(bank.Get("musicEra0"), nullptr);
    EXPECT_EQ(bank.Get("musicEra0"), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("musicEra0.ogg"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("[Sound] "), std::string::npos) << log[0];
}

// Music is opened once a process while its file stays the same; a later bank
// (the next engine) that finds the file damaged, or mended, says so.
TEST_F(SoundBankTest, MusicIsCheckedAgainOnceItsFileChanges) {
    const fs::path shipped = fs::path(Resources(game::GameConfig()).Root()) / "Music" / "musicEra0.ogg";
    ASSERT_TRUE(fs::exists(shipped)) << shipped;
    testing_support::TempFolder folder("epochs-music-change");
    fs::path root = folder.Path();
    fs::create_directories(root / "Sounds");
    fs::create_directories(root / "Music");
    std::ofstream(root / "Sounds" / "a.json") << R"({"clips": [{"name": "ok", "voices": [{"notes": "C5"}]}]})";
    const fs::path music = root / "Music" / "musicEra0.ogg";
    const Resources fixture(root.string());
    auto lengthNow = [&] {
        SoundBank bank(fixture);
        bank.LoadFolder();
        std::shared_ptr<const AudioClip> clip = bank.Get("musicEra0");
        return clip ? clip->Length() : std::size_t{0};
    };
    fs::copy_file(shipped, music);
    const std::size_t length = lengthNow();
    EXPECT_GT(length, 44100u) << "seconds of music";
    EXPECT_EQ(lengthNow(), length) << "a later bank, the same length";
    EXPECT_TRUE(log.empty());
    std::ofstream(music, std::ios::trunc) << "OggS but not really";
    EXPECT_EQ(lengthNow(), 0u) << "damaged since: silent";
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("musicEra0.ogg"), std::string::npos) << log[0];
    fs::copy_file(shipped, music, fs::copy_options::overwrite_existing);
    EXPECT_EQ(lengthNow(), length) << "mended since: heard again";
}

}  // namespace
}  // namespace engine
