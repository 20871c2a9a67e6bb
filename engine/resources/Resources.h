#pragma once
// Read-only game resources by path, relative to the assets folder
// ("Json/newtech" finds assets/Json/newtech.json). The engine owns one, made
// from its configuration: the folder AssetLocator finds (the installed layout
// beside the executable, the built-in folders, then the assets variable). The
// overlay variable names a folder whose files are used in place of the
// shipped ones (a designer trying new values without touching the assets).
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct EngineConfig;

class Resources {
public:
    // The folders the configuration and the environment choose.
    explicit Resources(const EngineConfig& config);
    // Exactly these folders (tests use fixture folders); no overlay when empty.
    explicit Resources(std::string root, std::string overlay = "");

    // The assets folder in use (no trailing slash).
    const std::string& Root() const { return root_; }
    // The overlay folder, empty when there is none.
    const std::string& Overlay() const { return overlay_; }
    // Whole text of a resource: tries the path as given, then with ".json"
    // and ".txt". Nothing when no such file can be read.
    std::optional<std::string> ReadText(const std::string& path) const;
    // Full file path of a resource file that exists, trying the extensions in
    // order; nothing when none exists.
    std::optional<std::string> Find(const std::string& path, const std::vector<std::string>& extensions) const;
    // Full paths of the files in a resource folder whose names end with
    // extension, sorted by file name; a file of the overlay folder is used in
    // place of the shipped file of the same name.
    std::vector<std::string> ListFolder(const std::string& folder, const std::string& extension) const;

private:
    std::string root_;
    std::string overlay_;
};

}  // namespace engine
