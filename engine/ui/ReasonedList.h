#pragma once
// A list of a rules file that names exceptions, each with the reason it is
// allowed: [{KEY: "what is allowed", "why": "the reason"}], both non-empty.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ReasonedList {
public:
    // The (value, why) pairs of document[list]; a missing list reads as empty
    // unless required. False with error set ("LIST entry N: needs a \"KEY\"").
    static bool Read(const nlohmann::json& document, const char* list, const char* key, bool required,
                     std::vector<std::pair<std::string, std::string>>& out, std::string& error);
};

}  // namespace engine
