/*
 * Decodes Ogg Vorbis music on demand into interleaved stereo floats and can loop it with a
 * crossfade at the seam. Open checks the format, keeps the opening frames in head_ and rewinds;
 * Read then pulls blocks through Decode, blends the end into head_ and seeks round. position_
 * mirrors the decoder's place, so a seek has to set it too. Once damaged_ is set it stays set, and
 * later reads give no frames.
 */
#include "engine/audio/OggStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

struct OggStream::File {
    OggVorbis_File vf{};
    bool open = false;
    // ov_clear also closes the file; after a failed ov_fopen there is nothing to clear, so open
    // stays false.
    ~File() {
        if (open) ov_clear(&vf);
    }
};

std::unique_ptr<OggStream> OggStream::Open(const std::string& path, std::string* error) {
    std::unique_ptr<OggStream> stream(new OggStream());
    stream->file_ = std::make_unique<File>();
    if (ov_fopen(path.c_str(), &stream->file_->vf) != 0) {
        if (error) *error = path + " is missing or not an Ogg Vorbis file";
        return nullptr;
    }
    stream->file_->open = true;
    const vorbis_info* info = ov_info(&stream->file_->vf, -1);
    const ogg_int64_t total = ov_pcm_total(&stream->file_->vf, -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate != AudioClip::kSampleRate || total <= 0) {
        if (error) *error = path + " is not mono or stereo music at 44.1 kHz";
        return nullptr;
    }
    stream->channels_ = info->channels;
    stream->frames_ = static_cast<std::size_t>(total);
    // Only a piece longer than 1764 frames gets a seam, so the faded start and end cannot overlap;
    // a shorter one jumps straight back to frame 0.
    if (stream->frames_ > 4 * kSeamFrames) {
        stream->head_.resize(kSeamFrames * 2);
        if (stream->Decode(stream->head_.data(), kSeamFrames) != kSeamFrames ||
            ov_pcm_seek(&stream->file_->vf, 0) != 0) {
            if (error) *error = path + " is damaged";
            return nullptr;
        }
        stream->position_ = 0;
    } else {
        stream->head_.clear();
    }
    return stream;
}

// Defined here because unique_ptr needs the complete File to delete it.
OggStream::~OggStream() = default;

std::size_t OggStream::Decode(float* out, std::size_t frames) {
    std::size_t done = 0;
    while (done < frames && !damaged_) {
        float** pcm = nullptr;
        int section = 0;
        // One call may give fewer frames than asked, hence the loop. pcm points into the decoder's
        // own buffers, so the samples are copied out before the next call.
        const long got = ov_read_float(&file_->vf, &pcm, static_cast<int>(frames - done), &section);
        if (got < 0) {
            damaged_ = true;
            break;
        }
        if (got == 0) break;
        for (long i = 0; i < got; ++i) {
            out[2 * (done + i)] = pcm[0][i];
            out[2 * (done + i) + 1] = pcm[channels_ > 1 ? 1 : 0][i];
        }
        done += static_cast<std::size_t>(got);
    }
    position_ += done;
    return done;
}

std::size_t OggStream::Read(float* out, std::size_t frames, bool loop) {
    const bool seam = loop && !head_.empty();
    // Looping, the last kSeamFrames fade into the first ones, and each time
    // round goes on from just after them.
    const std::size_t fadeFrom = frames_ - kSeamFrames;
    std::size_t done = 0;
    while (done < frames && !damaged_) {
        if (position_ >= frames_) {
            if (!loop) break;
            // With a seam, frames 0 to 440 were already heard in the fade, so the next round
            // starts at 441.
            const std::size_t restart = seam ? kSeamFrames : 0;
            if (ov_pcm_seek(&file_->vf, static_cast<ogg_int64_t>(restart)) != 0) {
                damaged_ = true;
                break;
            }
            position_ = restart;
            continue;
        }
        // Decode moves position_, so the block's first frame is kept to place the fade.
        const std::size_t from = position_;
        const std::size_t want = std::min(frames - done, frames_ - position_);
        const std::size_t got = Decode(out + 2 * done, want);
        if (seam) {
            for (std::size_t i = 0; i < got; ++i) {
                if (from + i < fadeFrom) continue;
                // The two sides are the same music in step: an equal-gain fade.
                const std::size_t k = from + i - fadeFrom;
                // w goes from 1/442 at k = 0 to 441/442 at k = 440, so neither side drops out
                // abruptly.
                const float w = static_cast<float>(k + 1) / (kSeamFrames + 1);
                float* frame = out + 2 * (done + i);
                frame[0] = frame[0] * (1 - w) + head_[2 * k] * w;
                frame[1] = frame[1] * (1 - w) + head_[2 * k + 1] * w;
            }
        }
        done += got;
        // The file ended before its length: it is damaged or cut short.
        if (got < want) {
            damaged_ = true;
            break;
        }
    }
    return done;
}

}  // namespace engine
