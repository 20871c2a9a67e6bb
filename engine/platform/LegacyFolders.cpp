/*
 * Brings entries from their old places to the current ones and reports each attempt. Move handles
 * whole folders first, then single files, then renames inside the data folder, since the later
 * steps look in the place the first one fills. Waiting picks the entries that need a move,
 * MoveEntry does the work, and Note turns its result into a report line.
 */
#include "engine/platform/LegacyFolders.h"

#include <filesystem>
#include <system_error>

#include "engine/core/EngineConfig.h"
#include "engine/platform/SystemInfo.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void Note(LegacyFolders::Report& report, const fs::path& from, const fs::path& to) {
    std::string error;
    if (LegacyFolders::MoveEntry(from.string(), to.string(), error))
        report.moved.push_back("[System] moved " + from.string() + " to " + to.string());
    else
        report.failed.push_back("[System] " + from.string() + " is left where it is: " + error);
}

// from exists and is not the same entry as to (a file system that ignores case).
bool Waiting(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing. When to is missing, equivalent gives false and from counts as waiting.
    if (!fs::exists(fs::symlink_status(from, ec))) return false;
    return !fs::equivalent(from, to, ec);
}

}  // namespace

bool LegacyFolders::MoveEntry(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    // Checked first because a rename can replace an existing file without an error.
    if (fs::exists(fs::symlink_status(to, ec))) {
        error = to + " already exists";
        return false;
    }
    fs::create_directories(fs::path(to).parent_path(), ec);
    ec.clear();
    fs::rename(from, to, ec);
    if (!ec) return true;
    if (ec != std::errc::cross_device_link) {
        error = ec.message();
        return false;
    }
    // Another file system: a whole copy first, then the old one goes.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        error = ec.message();
        std::error_code ignored;
        // Nothing was at to when the move began, so what is there now is the partial copy.
        fs::remove_all(to, ignored);
        return false;
    }
    // The copy is whole by now, so the move counts as done even if this removal fails.
    fs::remove_all(from, ec);
    return true;
}

LegacyFolders::Report LegacyFolders::Move(const EngineConfig& config) {
    Report report;
    const std::string& old = config.legacy.folder;
    if (!old.empty() && old != config.dataFolder) {
        // The folders under their old name, unless a variable names the folder itself.
        if (!SystemInfo::OverrideSet(config.environment.dataDir)) {
            fs::path base = SystemInfo::DataHome();
            if (!base.empty() && Waiting(base / old, base / config.dataFolder))
                Note(report, base / old, base / config.dataFolder);
        }
        if (!SystemInfo::OverrideSet(config.environment.cacheDir) && !config.cacheFolder.empty()) {
            fs::path base = SystemInfo::CacheHome();
            if (!base.empty() && Waiting(base / old, base / config.cacheFolder))
                Note(report, base / old, base / config.cacheFolder);
        }
    }
    // DataDirectory creates the folder, so asking earlier would occupy the target of the folder
    // move above and make MoveEntry refuse it.
    const fs::path data = SystemInfo::DataDirectory(config);
    // If only the data variable is set, both folders are the data folder, and Waiting skips the
    // files as already in place.
    for (const auto& [files, folder] : {std::pair{&config.legacy.configFiles, SystemInfo::ConfigDirectory(config)},
                                        std::pair{&config.legacy.stateFiles, SystemInfo::StateDirectory(config)}}) {
        for (const std::string& name : *files)
            if (Waiting(data / name, fs::path(folder) / name)) Note(report, data / name, fs::path(folder) / name);
    }
    for (const auto& [from, to] : config.legacy.dataRenames)
        if (Waiting(data / from, data / to)) Note(report, data / from, data / to);
    return report;
}

}  // namespace engine
