#pragma once
// What the game asks of a game store's client: start it, hear its play-time
// compliance results, log the player in, read the account's union identifier,
// start and end the compliance session, log out. The game reaches the store
// only through this; the local store and the scripted store implement it.
#include <functional>
#include <string>
#include <vector>

namespace game {

// Core start-up options.
struct StoreCoreOptions {
    std::string clientId;
    std::string clientToken;
    std::string clientPublicKey;
    int region = 0;             // 0 the mainland-China service, 1 overseas
    int preferredLanguage = 0;  // language of the store's own windows; 0 automatic
    bool enableLog = false;
    int screenOrientation = 1;  // landscape
};

// Options of the compliance service.
struct StoreComplianceOption {
    bool showSwitchAccount = true;
    bool useAgeRange = false;
};

// How a login ended.
struct StoreLoginResult {
    enum class Outcome { SignedIn, Cancelled, Failed };
    Outcome outcome = Outcome::SignedIn;
    bool hasAccount = true;  // SignedIn without an account is possible and an error for the game
    std::string errorKind;   // Failed: the kind of the store's error
};

class StoreService {
public:
    using ComplianceCallback = std::function<void(int code, const std::string& extra)>;
    using LoginCallback = std::function<void(const StoreLoginResult& result)>;

    virtual ~StoreService() = default;

    // Starts the store's client; throws StoreError when it cannot start.
    virtual void Initialize(const StoreCoreOptions& core, const std::vector<StoreComplianceOption>& compliance) = 0;
    // Every later compliance result goes to callback, possibly from another thread.
    virtual void RegisterComplianceCallback(ComplianceCallback callback) = 0;
    // Starts a login; done runs once, later, on the main thread (never inside this call).
    virtual void LoginWithScopes(const std::vector<std::string>& scopes, LoginCallback done) = 0;
    // The signed-in account's union identifier; empty when nobody is signed in.
    virtual std::string UnionId() const = 0;
    // Starts the compliance check of an account; its outcome comes as a compliance result.
    virtual void StartCompliance(const std::string& unionId) = 0;
    // Ends the compliance session; may throw StoreError.
    virtual void ExitCompliance() = 0;
    // Signs the account out; may throw StoreError.
    virtual void Logout() = 0;
};

}  // namespace game
