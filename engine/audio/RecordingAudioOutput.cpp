/*
 * Renders the mixing stage on the caller's thread as time is advanced, and writes the mix and both
 * group stems to three WAV files of equal length. Voice calls only change the stage; sound is
 * produced in Advance, and Finish closes the files.
 */
#include "engine/audio/RecordingAudioOutput.h"

#include <filesystem>
#include <vector>

namespace engine {

std::unique_ptr<RecordingAudioOutput> RecordingAudioOutput::Open(const std::string& folder, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With ec given, a failure here does not throw; the file opens below decide the result.
    fs::create_directories(folder, ec);
    std::unique_ptr<RecordingAudioOutput> output(new RecordingAudioOutput());
    const fs::path dir(folder);
    if (!output->mix_.Open((dir / "mix.wav").string(), MixStage::kChannels, WavWriter::Format::Int16, error) ||
        !output->music_.Open((dir / "music.wav").string(), MixStage::kChannels, WavWriter::Format::Float32, error) ||
        !output->effects_.Open((dir / "effects.wav").string(), MixStage::kChannels, WavWriter::Format::Float32, error))
        return nullptr;
    return output;
}

void RecordingAudioOutput::Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain,
                                 AudioGroup group) {
    stage_.Start(voice, std::move(clip), loop, gain, group);
}

void RecordingAudioOutput::Advance(float seconds) {
    // Written this way round so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    owed_ += static_cast<double>(seconds) * AudioClip::kSampleRate;
    // The clock's seconds come as floats (0.02 s is 881.9999 frames): a
    // thousandth of a frame is forgiven, so a frame of the clock is 882.
    const auto frames = static_cast<std::size_t>(owed_ + 1e-3);
    if (frames == 0) return;
    // The fraction carries over: 445.41 frames due writes 445 and keeps 0.41. After a forgiven
    // shortfall owed_ is slightly negative, which the next call evens out.
    owed_ -= static_cast<double>(frames);
    std::vector<int16_t> mixed(frames * MixStage::kChannels);
    std::vector<float> music(frames * MixStage::kChannels), effects(frames * MixStage::kChannels);
    stage_.Render(mixed.data(), frames, music.data(), effects.data());
    mix_.Write(mixed.data(), frames);
    music_.Write(music.data(), frames);
    effects_.Write(effects.data(), frames);
    frames_ += frames;
}

bool RecordingAudioOutput::Finish() {
    bool ok = mix_.Close();
    // Close comes before ok in the test, so a failed file does not keep the others from being
    // closed.
    ok = music_.Close() && ok;
    ok = effects_.Close() && ok;
    return ok;
}

double RecordingAudioOutput::Seconds() const { return static_cast<double>(frames_) / AudioClip::kSampleRate; }

}  // namespace engine
