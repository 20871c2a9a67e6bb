#pragma once
// Finds the folder of the shipped assets. The places, in order: the installed
// layout relative to the running executable (so an installed tree still works
// after it is moved to another prefix), the folders compiled in at build time
// (the source tree, then the install prefix), then the configured assets
// variable. Every place tried is kept, so a failed search can say where it looked.
#include <string>
#include <vector>

namespace engine {

struct EngineConfig;

// The outcome of one search: the folder found (empty when none) and every
// place that was tried, in order, up to and including the one found.
struct AssetSearch {
    std::string folder;
    std::vector<std::string> tried;
    // The environment variable that names a folder (for the message; may be empty).
    std::string variable;

    bool Found() const { return !folder.empty(); }
    // The player's message for a failed search: it names every place tried.
    std::string MissingMessage() const;
};

class AssetLocator {
public:
    // What a search starts from; empty entries are skipped.
    struct Places {
        std::string executableDir;         // folder of the running executable
        std::string fromExecutable;        // relative path from it to the assets
        std::vector<std::string> compiledIn;
        std::string environment;           // the value of the assets variable
        std::string environmentVariable;   // its name
    };

    // The first of the places that is a folder.
    static AssetSearch Search(const Places& places);
    // The places of this executable: /proc/self/exe, the configured paths and
    // the real environment.
    static Places PlacesHere(const EngineConfig& config);
    // The places of the compiled message catalogs' folder: beside this
    // executable (a build tree), the installed layout, the configured paths,
    // then the catalogs variable.
    static Places CatalogPlacesHere(const EngineConfig& config);
};

}  // namespace engine
