#include "engine/audio/RecordingAudioOutput.h"
#include "engine/audio/MasterLimiter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace engine {
namespace {

// The frames of a WAV file as floats (16-bit integers or 32-bit floats), interleaved.
std::vector<float> ReadSamples(const std::string& path, int* channels) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) return {};
    std::vector<float> out;
    *channels = spec.channels;
    if (spec.format == AUDIO_S16SYS) {
        for (Uint32 i = 0; i + 1 < length; i += 2) {
            int16_t v;
            std::memcpy(&v, buffer + i, 2);
            out.push_back(v / 32768.0f);
        }
    } else if (spec.format == AUDIO_F32SYS) {
        out.resize(length / 4);
        std::memcpy(out.data(), buffer, out.size() * 4);
    }
    SDL_FreeWAV(buffer);
    return out;
}

std::shared_ptr<const AudioClip> Constant(const std::string& name, int16_t value, std::size_t length) {
    return std::make_shared<AudioClip>(name, std::vector<int16_t>(length, value));
}

// Five frames of the fixed clock are 4410 stereo frames in each file; an
// effect and a looping piece land each in its own stem (the piece a little
// lower while the effect sounds), the effect ending where its clip ends, and
// both in the mix.
TEST(RecordingAudioOutputTest, RecordsTheMixAndEachGroupOnTheFixedClock) {
    testing_support::TempFolder folder("epochs-recording");
    std::string error;
    auto output = RecordingAudioOutput::Open(folder.Path().string(), &error);
    ASSERT_TRUE(output) << error;
    output->Start(0, Constant("tick", 8192, 1000), false, 0.5f, AudioGroup::Effects);
    output->Start(1, Constant("piece", 4096, 300), true, 1.0f, AudioGroup::Music);
    for (int i = 0; i < 5; ++i) output->Advance(0.02f);
    EXPECT_FALSE(output->IsPlaying(0));
    EXPECT_TRUE(output->IsPlaying(1));
    ASSERT_TRUE(output->Finish());
    EXPECT_DOUBLE_EQ(output->Seconds(), 0.1);

    int channels = 0;
    const std::vector<float> effects = ReadSamples(folder.File("effects.wav"), &channels);
    ASSERT_EQ(channels, 2);
    ASSERT_EQ(effects.size(), 4410u * 2);
    EXPECT_FLOAT_EQ(effects[0], 0.125f);
    EXPECT_FLOAT_EQ(effects[999 * 2 + 1], 0.125f);
    EXPECT_FLOAT_EQ(effects[1000 * 2], 0.0f);
    const std::vector<float> music = ReadSamples(folder.File("music.wav"), &channels);
    ASSERT_EQ(music.size(), 4410u * 2);
    EXPECT_NEAR(music[0], 0.125f, 1e-3f);  // the dip only begins
    EXPECT_GT(music[4409 * 2], 0.1f);  // still looping at the end
    EXPECT_LT(music[999 * 2], 0.125f);
    const std::vector<float> mix = ReadSamples(folder.File("mix.wav"), &channels);
    ASSERT_EQ(mix.size(), 4410u * 2);
    // The mix is the stems' sum, a little late (the limiter looks ahead).
    const std::size_t late = MasterLimiter::kLookAhead;
    for (std::size_t frame : {std::size_t{500}, std::size_t{3000}}) {
        SCOPED_TRACE(frame);
        EXPECT_NEAR(mix[frame * 2], effects[(frame - late) * 2] + music[(frame - late) * 2], 1.0f / 32768);
    }
}

TEST(RecordingAudioOutputTest, AFolderThatCannotBeMadeIsAnError) {
    testing_support::TempFolder folder("epochs-recording");
    std::string error;
    const std::string blocked = folder.File("file");
    std::FILE* f = std::fopen(blocked.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    EXPECT_FALSE(RecordingAudioOutput::Open(blocked + "/inside", &error));
    EXPECT_NE(error.find("inside"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
