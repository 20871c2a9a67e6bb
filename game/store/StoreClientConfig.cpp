/*
 * Collects the three store identifiers from layered sources. Load starts with empty values and
 * lets the shipped resource, the local file and the environment write over them in that order, so
 * the last source to name a member wins. Both JSON sources go through Apply, which takes a text
 * whole or not at all.
 */
#include "game/store/StoreClientConfig.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/resources/Resources.h"

namespace game {

bool StoreClientConfig::Apply(const std::string& text) {
    nlohmann::json root = engine::ParseOutsideJson(text);
    if (root.is_discarded() || !root.is_object()) return false;
    struct Member {
        const char* key;
        std::string* value;
    } members[] = {{"clientId", &clientId}, {"clientToken", &clientToken}, {"clientPublicKey", &clientPublicKey}};
    // All types are checked before anything is assigned: a string "clientId" beside a numeric
    // "clientToken" changes neither, and the values of earlier sources stay.
    for (const Member& m : members) {
        if (!root.contains(m.key)) continue;
        if (!root[m.key].is_string()) return false;
    }
    for (const Member& m : members)
        if (root.contains(m.key)) *m.value = root[m.key].get<std::string>();
    return true;
}

StoreClientConfig StoreClientConfig::Load(const engine::Resources& resources, const std::string& dataDirectory) {
    StoreClientConfig config;
    if (auto shipped = resources.ReadText(kResource)) {
        if (!config.Apply(*shipped)) engine::Log::Error("[TapTapInitializer] The shipped store configuration is damaged");
    }
    std::filesystem::path local = std::filesystem::path(dataDirectory) / kDataFile;
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(local, ec)) {
        std::ifstream in(local, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!config.Apply(text.str()))
            engine::Log::Error("[TapTapInitializer] " + local.string() + " is not an object of strings; ignored");
    }
    struct Variable {
        const char* name;
        std::string* value;
    } variables[] = {{"EPOCHS_STORE_CLIENT_ID", &config.clientId},
                     {"EPOCHS_STORE_CLIENT_TOKEN", &config.clientToken},
                     {"EPOCHS_STORE_CLIENT_PUBLIC_KEY", &config.clientPublicKey}};
    for (const Variable& v : variables)
        if (const char* value = std::getenv(v.name)) *v.value = value;
    return config;
}

}  // namespace game
