#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/OggStream.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// What opening a music file found: its length in frames, or what is wrong
// with it (then frames is 0).
struct MusicCheck {
    std::size_t frames = 0;
    std::string error;
    std::uintmax_t size = 0;  // of the file checked, to see it change
    std::filesystem::file_time_type written;
};

// Opens the music at path once a process while the file stays the same: a
// later engine (the bot's next game) takes the length found before instead of
// setting up the decoder again.
MusicCheck CheckMusic(const std::string& path) {
    static std::mutex lock;
    static std::map<std::string, MusicCheck> checks;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const auto written = std::filesystem::last_write_time(path, ec);
    std::lock_guard<std::mutex> held(lock);
    auto it = checks.find(path);
    if (it != checks.end() && it->second.size == size && it->second.written == written) return it->second;
    MusicCheck check;
    check.size = size;
    check.written = written;
    if (std::unique_ptr<OggStream> stream = OggStream::Open(path, &check.error))
        check.frames = stream->Frames();
    else if (check.error.empty())
        check.error = path + " cannot be read";
    checks[path] = check;
    return check;
}

}  // namespace

int SoundBank::LoadFolder(const std::string& resourceFolder) {
    // Kept for later: WavPath and the warning in Get use it too. A second call moves the WAV
    // lookup to the new folder, while recipes read earlier stay.
    folder_ = resourceFolder;
    // Sorted by name: a duplicate name resolves the same way everywhere.
    std::vector<std::string> files = resources_.ListFolder(resourceFolder, ".json");
    if (files.empty()) Log::Warning("[Sound] no sound descriptions in " + resources_.Root() + "/" + resourceFolder);
    int count = 0;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // This catches a file that did not open. An empty file leaves the state of in good and
        // goes on to the parser.
        if (!in) {
            Log::Warning("[Sound] cannot read " + file + "; its clips stay silent");
            continue;
        }
        std::vector<std::string> errors;
        // A damaged file can still yield recipes: the errors are only reported, and whatever was
        // parsed is added below.
        std::vector<ClipRecipe> recipes = ClipRecipe::ListFromJson(text.str(), &errors);
        // One line per damaged file, however many of its recipes are broken.
        if (!errors.empty()) {
            std::string line = "[Sound] " + file + " is damaged (";
            for (size_t i = 0; i < errors.size(); ++i) line += (i ? "; " : "") + errors[i];
            Log::Warning(line + "); its broken clips stay silent");
            damagedFiles_ = true;
        }
        std::string name = std::filesystem::path(file).filename().string();
        for (ClipRecipe& recipe : recipes) {
            // The map also holds recipes from earlier files and calls, so repeats across files are
            // noticed too. A repeat still counts: two recipes of one name add 2 to the count but
            // leave one entry.
            if (recipes_.count(recipe.name)) {
                Log::Warning("[Sound] " + name + ": clip \"" + recipe.name +
                             "\" is defined twice; the later one is used");
            }
            Add(std::move(recipe));
            ++count;
        }
    }
    return count;
}

void SoundBank::Add(ClipRecipe recipe) {
    // The cached clip was made from the old recipe, and Get would go on returning it. Anyone still
    // holding that clip keeps it alive through their own pointer.
    clips_.erase(recipe.name);
    std::string name = recipe.name;
    recipes_[name] = std::move(recipe);
}

std::shared_ptr<const AudioClip> SoundBank::Get(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    if (std::string music = MusicPath(name); !music.empty()) {
        // Music is read as it plays; opening it here checks it and gives its length.
        MusicCheck check = CheckMusic(music);
        if (check.frames > 0) {
            clip = AudioClip::Streamed(name, music, check.frames, true);
        } else {
            if (warned_.insert(name).second) Log::Warning("[Sound] " + check.error + "; this music stays silent");
            return nullptr;
        }
    } else if (auto it = recipes_.find(name); it != recipes_.end()) {
        if (silent_) {
            clip = ClipSynth::Silent(it->second);
        } else if (background_) {
            std::shared_ptr<AudioClip> pending = AudioClip::Pending(name, ClipSynth::SampleCount(it->second), it->second.loop);
            // The task owns a copy of the recipe: Add may replace it meanwhile.
            auto make = [pending, recipe = it->second] { pending->Fill(ClipSynth::RenderSamples(recipe)); };
            // Music is played the moment it is asked for; effects are asked for
            // in a batch when a scene wakes, well before they sound.
            if (it->second.group == "music")
                worker_.PostFirst(std::move(make));
            else
                worker_.Post(std::move(make));
            clip = pending;
        } else {
            clip = ClipSynth::Render(it->second);
        }
    } else if (std::string path = WavPath(name); !path.empty()) {
        clip = AudioClip::LoadWav(path, name);
    }
    if (!clip) {
        if (warned_.insert(name).second) {
            // After a damaged description the missing names are most likely
            // its clips, already warned about with the file: a note is enough.
            if (damagedFiles_)
                Log::Info("[Sound] no clip called \"" + name + "\" (a damaged sound description may have held it)");
            else
                Log::Warning("[Sound] no clip called \"" + name + "\": no recipe in " + folder_ + "/*.json and no file " +
                             folder_ + "/" + name + ".wav; it stays silent");
        }
        return nullptr;
    }
    clips_[name] = clip;
    return clip;
}

bool SoundBank::Has(const std::string& name) const {
    return recipes_.count(name) != 0 || !WavPath(name).empty() || !MusicPath(name).empty();
}

// The pointer leads into the map: adding other names leaves it valid, but Add with the same name
// overwrites the recipe it points to.
const ClipRecipe* SoundBank::Recipe(const std::string& name) const {
    auto it = recipes_.find(name);
    return it == recipes_.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : recipes_) names.push_back(name);
    return names;
}

void SoundBank::RenderAll() {
    // All clips are requested before the first wait, so the worker has the whole batch queued. Get
    // changes the cache but not recipes_, which keeps the loop over it valid.
    std::vector<std::shared_ptr<const AudioClip>> made;
    for (const auto& [name, recipe] : recipes_) made.push_back(Get(name));
    for (const auto& clip : made)
        if (clip) clip->WaitReady();
}

std::string SoundBank::MusicPath(const std::string& name) const {
    auto found = resources_.Find(kMusicFolder + ("/" + name), {".ogg"});
    return found ? *found : std::string();
}

std::string SoundBank::WavPath(const std::string& name) const {
    auto found = resources_.Find(folder_ + "/" + name, {".wav"});
    return found ? *found : std::string();
}

}  // namespace engine
