#pragma once
// Reads a whole JSON file (a script, a dump) for a test.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace testing_support {

inline nlohmann::json ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

}  // namespace testing_support
