/*
 * Maps resource paths without extension to files under a root folder and an optional overlay
 * folder whose files win. Find does the search for single files and ReadText builds on it, while
 * ListFolder merges both folders by file name. Both folders are fixed at construction and nothing
 * is cached, so each call looks at the disk again.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/EngineConfig.h"
#include "engine/resources/AssetLocator.h"

namespace engine {
namespace {

// A variable that is unset gives the same as an empty one, and an empty overlay means there is
// none.
std::string Env(const std::string& name) {
    if (name.empty()) return {};
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

std::string FindRoot(const EngineConfig& config) {
    // Without a folder every lookup fails on its own; the game's start has
    // already stopped with the places it looked in.
    AssetSearch search = AssetLocator::Search(AssetLocator::PlacesHere(config));
    // The fallback is relative to the working directory.
    return search.Found() ? search.folder : std::string("assets");
}

}  // namespace

Resources::Resources(const EngineConfig& config)
    : root_(FindRoot(config)), overlay_(Env(config.environment.assetsOverlay)) {}

Resources::Resources(std::string root, std::string overlay) : root_(std::move(root)), overlay_(std::move(overlay)) {}

std::optional<std::string> Resources::Find(const std::string& path,
                                           const std::vector<std::string>& extensions) const {
    // A designer's overlay folder wins over the shipped assets, file by file.
    if (!overlay_.empty()) {
        // All extensions are tried in the overlay before the root is looked at. With {".svg",
        // ".png"} an overlay's x.png therefore wins over a shipped x.svg.
        for (const std::string& ext : extensions) {
            std::filesystem::path full = std::filesystem::path(overlay_) / (path + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(full, ec)) return full.string();
        }
    }
    for (const std::string& ext : extensions) {
        std::filesystem::path full = std::filesystem::path(root_) / (path + ext);
        std::error_code ec;
        // The form with ec answers false for a missing file or an unreadable folder instead of
        // throwing.
        if (std::filesystem::is_regular_file(full, ec)) return full.string();
    }
    return std::nullopt;
}

std::vector<std::string> Resources::ListFolder(const std::string& folder, const std::string& extension) const {
    namespace fs = std::filesystem;
    // Keyed by file name, which both lets the overlay replace a file and returns the list sorted
    // by name, whichever folder each file comes from.
    std::map<std::string, std::string> byName;
    // Shipped files first, so that the overlay's replace them by name.
    for (const std::string& base : {root_, overlay_}) {
        if (base.empty()) continue;
        std::error_code ec;
        // A folder that does not exist sets ec and yields no entries, so a base without it adds
        // nothing.
        for (const auto& entry : fs::directory_iterator(fs::path(base) / folder, ec)) {
            std::string name = entry.path().filename().string();
            if (name.size() >= extension.size() &&
                name.compare(name.size() - extension.size(), extension.size(), extension) == 0 &&
                entry.is_regular_file(ec))
                byName[name] = entry.path().string();
        }
    }
    std::vector<std::string> files;
    for (const auto& [name, file] : byName) files.push_back(file);
    return files;
}

std::optional<std::string> Resources::ReadText(const std::string& path) const {
    // The path as given comes first, so a caller may name the extension or leave it out.
    auto full = Find(path, {"", ".json", ".txt"});
    if (!full) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // Only in is tested: copying an empty file sets the fail bit of text, yet its result, an empty
    // string, is right.
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace engine
