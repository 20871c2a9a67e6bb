/*
 * Gathers the places where a shipped folder may lie and picks the first that exists. PlacesHere
 * and CatalogPlacesHere turn the configuration, the executable's path and the environment into a
 * Places; Search works on that value and the file system alone, so it can be run with places made
 * by hand. Its result also feeds the message for a failed search.
 */
#include "engine/resources/AssetLocator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "engine/core/EngineConfig.h"

namespace engine {
namespace {

std::string ExecutableDir() {
    char buffer[4096];
    // readlink adds no closing NUL, so one byte of the buffer is held back for it. On failure the
    // empty result makes Search skip the place relative to the executable.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0) return {};
    buffer[n] = 0;
    return std::filesystem::path(buffer).parent_path().string();
}

}  // namespace

std::string AssetSearch::MissingMessage() const {
    std::string text = "the game's assets folder was not found; looked in:";
    for (const std::string& place : tried) text += "\n  " + place;
    if (tried.empty()) text += " (nowhere: no place is known)";
    if (!variable.empty()) text += "\nSet " + variable + " to the folder that holds Json/, Pictures/ and Sounds/.";
    return text;
}

AssetSearch AssetLocator::Search(const Places& places) {
    namespace fs = std::filesystem;
    std::vector<std::string> candidates;
    // Both parts are needed. "/opt/game/bin" with "../share/game" becomes "/opt/game/share/game";
    // the ".." is resolved as text, without asking the file system.
    if (!places.executableDir.empty() && !places.fromExecutable.empty())
        candidates.push_back((fs::path(places.executableDir) / places.fromExecutable).lexically_normal().string());
    for (const std::string& dir : places.compiledIn)
        if (!dir.empty()) candidates.push_back(dir);
    // Coming last, the variable counts only when no earlier place is a folder; it does not
    // override them.
    if (!places.environment.empty()) candidates.push_back(places.environment);

    AssetSearch search;
    search.variable = places.environmentVariable;
    for (std::string& candidate : candidates) {
        // "a/b/" and "a/b" are the same place; keep the message tidy.
        while (candidate.size() > 1 && candidate.back() == '/') candidate.pop_back();
        search.tried.push_back(candidate);
        std::error_code ec;
        // A place that cannot be examined sets ec instead of throwing, and the search moves on to
        // the next.
        if (fs::is_directory(candidate, ec)) {
            search.folder = candidate;
            break;
        }
    }
    return search;
}

AssetLocator::Places AssetLocator::PlacesHere(const EngineConfig& config) {
    Places places;
    places.executableDir = ExecutableDir();
    places.fromExecutable = config.assetsFromExecutable;
    places.compiledIn = config.builtInAssets;
    places.environmentVariable = config.environment.assets;
    // An unset variable leaves environment empty, which Search skips.
    if (!places.environmentVariable.empty()) {
        if (const char* env = std::getenv(places.environmentVariable.c_str())) places.environment = env;
    }
    return places;
}

AssetLocator::Places AssetLocator::CatalogPlacesHere(const EngineConfig& config) {
    Places places;
    places.executableDir = ExecutableDir();
    places.fromExecutable = config.catalogsFromExecutable;
    // A build tree keeps them in a folder beside the programs it builds.
    if (!places.executableDir.empty()) places.compiledIn.push_back(places.executableDir + "/locale");
    places.compiledIn.insert(places.compiledIn.end(), config.builtInCatalogs.begin(), config.builtInCatalogs.end());
    places.environmentVariable = config.environment.catalogs;
    if (!places.environmentVariable.empty()) {
        if (const char* env = std::getenv(places.environmentVariable.c_str())) places.environment = env;
    }
    return places;
}

}  // namespace engine
