/*
 * Copies a JSON list of objects into string pairs, stopping at the first entry that breaks the
 * rules.
 */
#include "engine/ui/ReasonedList.h"

namespace engine {

bool ReasonedList::Read(const nlohmann::json& document, const char* list, const char* key, bool required,
                        std::vector<std::pair<std::string, std::string>>& out, std::string& error) {
    out.clear();
    bool present = document.is_object() && document.contains(list);
    // A document that is not an object fails even when the list is optional. The present test
    // comes before the lookup, so a missing key is not indexed.
    if ((!present && required) || (present && !document[list].is_array()) || !document.is_object()) {
        error = std::string("needs a list \"") + list + "\"";
        return false;
    }
    if (!present) return true;
    const nlohmann::json& entries = document[list];
    for (size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& j = entries[i];
        auto bad = [&](const std::string& why) {
            error = std::string(list) + " entry " + std::to_string(i) + ": " + why;
            return false;
        };
        if (!j.is_object()) return bad("not an object");
        // Tests key before "why", so an entry lacking both is reported for key.
        for (const char* field : {key, "why"})
            if (!j.contains(field) || !j[field].is_string() || j[field].get<std::string>().empty())
                return bad(std::string("needs a \"") + field + "\"");
        out.emplace_back(j[key].get<std::string>(), j["why"].get<std::string>());
    }
    return true;
}

}  // namespace engine
