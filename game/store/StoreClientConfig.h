#pragma once
// The game's identifiers at the store: client id, client token and public
// key. Read from the shipped resource "Store/client", then from
// "store-client.json" in the data folder, then from the environment
// (EPOCHS_STORE_CLIENT_ID, EPOCHS_STORE_CLIENT_TOKEN,
// EPOCHS_STORE_CLIENT_PUBLIC_KEY); each later source overrides the members it
// names. Missing or empty values stay empty: the store's start-up refuses
// them. The token is never logged.
#include <string>

namespace engine {
class Resources;
}

namespace game {

class StoreClientConfig {
public:
    static constexpr const char* kResource = "Store/client";
    static constexpr const char* kDataFile = "store-client.json";

    std::string clientId;
    std::string clientToken;
    std::string clientPublicKey;

    // The values of this run from all three sources (a damaged file is logged and skipped).
    static StoreClientConfig Load(const engine::Resources& resources, const std::string& dataDirectory);
    // Overrides the members that the JSON text names; false when it is not an
    // object of strings.
    bool Apply(const std::string& text);
};

}  // namespace game
