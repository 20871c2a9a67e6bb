#include "engine/resources/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/resources/AssetLocator.h"

namespace engine {
namespace {

std::string FindRoot() {
    // Without a folder every lookup fails on its own; the game's start has
    // already stopped with the places it looked in.
    const AssetSearch& search = AssetLocator::Here();
    return search.Found() ? search.folder : std::string("assets");
}

std::string& RootStorage() {
    static std::string root = FindRoot();
    return root;
}

}  // namespace

const std::string& Resources::Root() { return RootStorage(); }

void Resources::SetRoot(const std::string& root) { RootStorage() = root; }

std::optional<std::string> Resources::Find(const std::string& path,
                                           const std::vector<std::string>& extensions) {
    // A designer's overlay folder wins over the shipped assets, file by file.
    static const std::string overlay = [] {
        const char* env = std::getenv("EPOCHS_ASSETS_OVERLAY");
        return std::string(env ? env : "");
    }();
    if (!overlay.empty()) {
        for (const std::string& ext : extensions) {
            std::filesystem::path full = std::filesystem::path(overlay) / (path + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(full, ec)) return full.string();
        }
    }
    for (const std::string& ext : extensions) {
        std::filesystem::path full = std::filesystem::path(Root()) / (path + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(full, ec)) return full.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadText(const std::string& path) {
    auto full = Find(path, {"", ".json", ".txt"});
    if (!full) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace engine
