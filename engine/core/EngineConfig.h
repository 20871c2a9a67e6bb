#pragma once
// What the engine is told about the application it runs: its names and
// folders, the environment variables that override its choices, the font its
// texts are drawn in, the reference frame its layouts use and the names of the
// mixer's two level groups. The application fills one in at start; nothing of
// the application is written into the engine itself.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Names of the environment variables the engine reads; empty means "not read".
struct EnvironmentNames {
    std::string dataDir;        // the per-user data folder, in place of the usual one
    std::string configDir;      // the per-user configuration folder, likewise
    std::string stateDir;       // the per-user state folder (the log), likewise
    std::string cacheDir;       // the per-user cache folder, in place of the usual one
    std::string assets;         // the assets folder
    std::string assetsOverlay;  // a folder whose files replace assets file by file
    std::string catalogs;       // the folder of the compiled message catalogs
    std::string font;           // a font file in place of the family's
    std::string renderer;       // "accelerated" or "software" in place of the choice
    std::string platform;       // "touch" or "desktop" in place of the device's kind
    std::string benchLog;       // a file for one line per drawn frame (benchmarks)
    std::string benchDraws;     // a file for what the drawn frame uses (benchmarks)
    std::string pictureThreads; // how many threads rasterise pictures (0: in turn), headless too
    std::string recordPictures; // a file for the rasters each scene of a window made (ScenePictures)
};

struct EngineConfig {
    std::string windowTitle;
    // The desktop id the window is known by (its desktop entry's name).
    std::string appId;
    // The window's icon: an SVG drawing, relative to the assets folder.
    std::string windowIcon;
    // The folder under the XDG data, configuration and state homes that holds
    // what the application writes.
    std::string dataFolder;
    // The folder under the XDG cache home that holds what can be made again
    // (pictures kept between runs).
    std::string cacheFolder;
    // Where the assets are looked for, in order: the installed layout (a path
    // relative to the executable's folder), the built-in folders, then the
    // folder the assets variable names.
    std::string assetsFromExecutable;
    std::vector<std::string> builtInAssets;
    // The compiled message catalogs: their domain (DIR/LANG/LC_MESSAGES/DOMAIN.mo)
    // and where their folder is looked for, in the same order as the assets.
    std::string catalogDomain;
    std::string catalogsFromExecutable;
    std::vector<std::string> builtInCatalogs;
    // Every layout is drawn in this frame, scaled to fit the screen.
    Vec2 referenceFrame;
    // The font family (found through fontconfig) and the package to name when it is missing.
    std::string fontFamily;
    std::string fontPackage;
    // The mixer's exposed level parameters, one per output group.
    std::string musicGroup;
    std::string effectsGroup;
    // Each group's level in the mix before its slider, in decibels: the
    // game's balance of music against effects (may lift a group above 0).
    float musicTrimDb = 0;
    float effectsTrimDb = 0;
    EnvironmentNames environment;
    // The data file (a resource path) of the rasters each scene asks for first
    // and the order scenes are met in (ScenePictures); "" foresees nothing.
    std::string scenePictures;
    // What an earlier version kept elsewhere, moved once at start (LegacyFolders).
    struct Legacy {
        std::string folder;                    // the old name of the data and cache folders
        std::vector<std::string> configFiles;  // files of the data folder that belong in the configuration folder
        std::vector<std::string> stateFiles;   // files of the data folder that belong in the state folder
        std::vector<std::pair<std::string, std::string>> dataRenames;  // entries of the data folder renamed
    } legacy;
};

}  // namespace engine
