#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

int SoundBank::LoadFolder(const std::string& resourceFolder) {
    namespace fs = std::filesystem;
    folder_ = resourceFolder;
    fs::path dir = fs::path(resources_.Root()) / resourceFolder;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (ec) {
        Log::Warning("[Sound] cannot read the folder " + dir.string() + ": " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end());  // a fixed order, so a duplicate name resolves the same way everywhere
    int count = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            Log::Warning("[Sound] cannot read " + file.string());
            continue;
        }
        std::vector<std::string> errors;
        std::vector<ClipRecipe> recipes = ClipRecipe::ListFromJson(text.str(), &errors);
        for (const std::string& error : errors) {
            Log::Warning("[Sound] " + file.filename().string() + ": " + error);
        }
        for (ClipRecipe& recipe : recipes) {
            if (recipes_.count(recipe.name)) {
                Log::Warning("[Sound] " + file.filename().string() + ": clip \"" + recipe.name +
                             "\" is defined twice; the later one is used");
            }
            Add(std::move(recipe));
            ++count;
        }
    }
    return count;
}

void SoundBank::Add(ClipRecipe recipe) {
    clips_.erase(recipe.name);
    std::string name = recipe.name;
    recipes_[name] = std::move(recipe);
}

std::shared_ptr<const AudioClip> SoundBank::Get(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    if (auto it = recipes_.find(name); it != recipes_.end()) {
        clip = silent_ ? ClipSynth::Silent(it->second) : ClipSynth::Render(it->second);
    } else if (std::string path = WavPath(name); !path.empty()) {
        clip = AudioClip::LoadWav(path, name);
    }
    if (!clip) {
        if (warned_.insert(name).second) Log::Warning("[Sound] no clip called \"" + name + "\"");
        return nullptr;
    }
    clips_[name] = clip;
    return clip;
}

bool SoundBank::Has(const std::string& name) const {
    return recipes_.count(name) != 0 || !WavPath(name).empty();
}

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
    for (const auto& [name, recipe] : recipes_) Get(name);
}

std::string SoundBank::WavPath(const std::string& name) const {
    auto found = resources_.Find(folder_ + "/" + name, {".wav"});
    return found ? *found : std::string();
}

}  // namespace engine
