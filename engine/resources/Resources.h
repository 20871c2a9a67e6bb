#pragma once
// Read-only game resources by path, relative to the assets folder
// ("Json/newtech" finds assets/Json/newtech.json). The folder is the one
// AssetLocator finds (beside the executable, compiled in, or EPOCHS_ASSETS).
// EPOCHS_ASSETS_OVERLAY names a folder whose files are used in place of the
// shipped ones (a designer trying new values without touching the assets).
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
public:
    // The assets folder in use (no trailing slash).
    static const std::string& Root();
    // Points every later lookup at another folder (tests use fixture folders).
    static void SetRoot(const std::string& root);
    // Whole text of a resource: tries the path as given, then with ".json"
    // and ".txt". Nothing when no such file can be read.
    static std::optional<std::string> ReadText(const std::string& path);
    // Full file path of a resource file that exists, trying the extensions in
    // order; nothing when none exists.
    static std::optional<std::string> Find(const std::string& path,
                                           const std::vector<std::string>& extensions);
};

}  // namespace engine
