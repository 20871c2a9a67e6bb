#pragma once
// Who the engine runs: the game's names, folders, font, reference frame and
// environment variables, in the one configuration the engine takes. The
// executable, the tools and the test fixtures all start the engine with it.
// Plain data in a header, so anything that starts an engine can use it
// without linking the game.
#include "engine/core/EngineConfig.h"
#include "engine/prefs/PrefStore.h"
#include "game/settings/GamePrefs.h"

// The build names the assets' places: the source tree, the install prefix
// and the installed layout relative to the executable (the target epochs_config).
#if !defined(EPOCHS_ASSET_DIR) || !defined(EPOCHS_INSTALLED_ASSET_DIR) || !defined(EPOCHS_ASSETS_FROM_EXECUTABLE)
#error "the assets' places are not defined: link the target epochs_config"
#endif
// And the compiled message catalogs' places: the build tree's, the installed
// locale folder, and that folder relative to the executable.
#if !defined(EPOCHS_CATALOG_DIR) || !defined(EPOCHS_INSTALLED_CATALOG_DIR) || !defined(EPOCHS_CATALOGS_FROM_EXECUTABLE)
#error "the catalogs' places are not defined: link the target epochs_config"
#endif

namespace game {

// The log of the last runs, in the state folder.
constexpr const char* kLogFile = "epochs.log";

inline engine::EngineConfig GameConfig() {
    engine::EngineConfig config;
    config.windowTitle = "Epochs";
    config.appId = "io.github.epochsgame.Epochs";
    config.windowIcon = "Icon/epochs.svg";
    config.dataFolder = "epochs";
    config.cacheFolder = "epochs";
    config.assetsFromExecutable = EPOCHS_ASSETS_FROM_EXECUTABLE;
    config.builtInAssets = {EPOCHS_ASSET_DIR, EPOCHS_INSTALLED_ASSET_DIR};
    // The texts' catalogs: po/CODE.po compiled to DIR/CODE/LC_MESSAGES/epochs.mo.
    config.catalogDomain = "epochs";
    config.catalogsFromExecutable = EPOCHS_CATALOGS_FROM_EXECUTABLE;
    config.builtInCatalogs = {EPOCHS_CATALOG_DIR, EPOCHS_INSTALLED_CATALOG_DIR};
    // Every layout of the game is drawn for a 1920 x 1080 screen.
    config.referenceFrame = {1920, 1080};
    // The CJK font the game's Chinese texts need.
    config.fontFamily = "WenQuanYi Micro Hei";
    config.fontPackage = "fonts-wqy-microhei";
    config.musicGroup = "musicSound";
    config.effectsGroup = "soundSound";
    // The music plays at 0.3 of its level (the calendar's and the menu's
    // players): lifted by 11 dB it meets about -16 LUFS at full volume; the
    // effects 4 dB down stand a little above it instead of far above.
    config.musicTrimDb = 11;
    config.effectsTrimDb = -4;
    config.environment.dataDir = "EPOCHS_DATA_DIR";
    config.environment.configDir = "EPOCHS_CONFIG_DIR";
    config.environment.stateDir = "EPOCHS_STATE_DIR";
    config.environment.cacheDir = "EPOCHS_CACHE_DIR";
    config.environment.assets = "EPOCHS_ASSETS";
    config.environment.assetsOverlay = "EPOCHS_ASSETS_OVERLAY";
    config.environment.catalogs = "EPOCHS_LOCALE_DIR";
    config.environment.font = "EPOCHS_FONT";
    config.environment.renderer = "EPOCHS_RENDERER";
    config.environment.platform = "EPOCHS_PLATFORM";
    config.environment.benchLog = "EPOCHS_BENCH_LOG";
    config.environment.benchDraws = "EPOCHS_BENCH_DRAWS";
    config.environment.pictureThreads = "EPOCHS_PICTURE_THREADS";
    config.environment.recordPictures = "EPOCHS_RECORD_PICTURES";
    config.scenePictures = "Pictures/scenes";
    // Before the folders followed the XDG layout, everything lived in
    // ~/.local/share/Epochs, the saves in demo-v1.
    config.legacy.folder = "Epochs";
    config.legacy.configFiles = {engine::PrefStore::kFileName};
    config.legacy.stateFiles = {kLogFile};
    config.legacy.dataRenames = {{GameEdition::kOldSaveFolder, GameEdition::kSaveFolder}};
    return config;
}

}  // namespace game
