#pragma once
// Every clip the game can play, by name. Reads the sound descriptions in the
// assets' "Sounds" folder (files of {"clips": [...]}, see ClipRecipe) at
// start-up, which is quick, and synthesises each clip the first time it is
// asked for, keeping it for later: at once, or, with background synthesis on,
// on a worker thread while the clip is handed out pending (players start it
// when its samples are there). A WAV file "Sounds/<name>.wav" serves a name
// that no description has, and music comes from "Music/<name>.ogg", read as
// it plays (before any description of that name). Called from the main thread only.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRecipe.h"
#include "engine/core/BackgroundWorker.h"

namespace engine {

class Resources;

class SoundBank {
public:
    // Where the music files are, in the assets.
    static constexpr const char* kMusicFolder = "Music";

    // Reads recipes and WAV files from resources, which must outlive the bank.
    explicit SoundBank(const Resources& resources) : resources_(resources) {}

    // Reads every *.json in the resource folder (default: the assets' Sounds);
    // a file of the assets overlay replaces the shipped one of its name. A
    // malformed file or recipe is skipped with one "[Sound] " warning per file.
    // Returns the number of recipes read.
    int LoadFolder(const std::string& resourceFolder = "Sounds");
    // Adds or replaces one recipe (tests, tools).
    void Add(ClipRecipe recipe);

    // The clip called name, made on first request; nullptr (and one warning per
    // name) when no music file, recipe or WAV file of that name exists, or its
    // music file is damaged.
    std::shared_ptr<const AudioClip> Get(const std::string& name);
    // True when name has a music file, a recipe or a WAV file.
    bool Has(const std::string& name) const;
    // The recipe called name, or nullptr.
    const ClipRecipe* Recipe(const std::string& name) const;
    // Names of all recipes, sorted.
    std::vector<std::string> Names() const;
    // Makes every clip now and waits until all are ready (a loading screen, the bake tool).
    void RenderAll();
    // Clips made from now on from recipes are synthesised on a worker thread
    // (a window: the first frame does not wait for the music). Off by default,
    // so a run without it has no thread at all.
    void SetBackground(bool background) { background_ = background; }
    // Nothing will hear the clips (a silent output): clips made from now on from
    // recipes have their length but no samples, and cost no synthesis.
    void SetSilent(bool silent) { silent_ = silent; }

private:
    std::string WavPath(const std::string& name) const;
    std::string MusicPath(const std::string& name) const;

    const Resources& resources_;
    std::string folder_ = "Sounds";
    std::map<std::string, ClipRecipe> recipes_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::set<std::string> warned_;
    bool silent_ = false;
    bool background_ = false;
    bool damagedFiles_ = false;  // a description file could not be read whole
    // Last member: destroyed first, so no task outlives what it was given.
    BackgroundWorker worker_;
};

}  // namespace engine
