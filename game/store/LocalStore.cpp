#include "game/store/LocalStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/SystemServices.h"
#include "game/store/StoreError.h"

namespace game {

using engine::Log;
namespace fs = std::filesystem;

namespace {

// The whole text of a file, or nothing when it does not exist.
std::optional<std::string> ReadFile(const fs::path& path) {
    // With an error_code, exists does not throw, and a path that cannot be examined counts as
    // missing. A file that exists but cannot be opened gives empty text, which the callers' JSON
    // parsing rejects.
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

LocalStore::LocalStore(engine::DispatchQueue& mainThread, std::string dataDirectory, PlayClock& clock)
    : mainThread_(mainThread),
      dataDirectory_(std::move(dataDirectory)),
      clock_(clock),
      ledger_((fs::path(dataDirectory_) / PlayTimeLedger::kFileName).string()) {}

// Destroying a std::thread that is still joinable would terminate the program. The queue and the
// clock are held by reference and must outlive the store.
LocalStore::~LocalStore() { StopWatching(); }

void LocalStore::Initialize(const StoreCoreOptions& core, const std::vector<StoreComplianceOption>&) {
    if (core.clientId.empty() || core.clientToken.empty())
        throw StoreError(StoreError::kInvalidOperation, "The client id and token must be set.");
    // If this throws, initialized_ stays false and later logins report failure.
    LoadOrCreateAccount();
    initialized_ = true;
}

void LocalStore::LoadOrCreateAccount() {
    fs::path path = fs::path(dataDirectory_) / kAccountFile;
    if (auto text = ReadFile(path)) {
        nlohmann::json root = engine::ParseOutsideJson(*text);
        if (root.is_object() && root.contains("unionId") && root["unionId"].is_string() &&
            engine::IsIdentifier(root["unionId"].get<std::string>())) {
            unionId_ = root["unionId"].get<std::string>();
            return;
        }
        // Keep the damaged file for a look; the player gets a new identity.
        std::error_code ec;
        fs::rename(path, path.string() + ".damaged", ec);
        Log::Warning("[LocalStore] " + path.string() + " is damaged; kept as " + kAccountFile +
                     ".damaged, a new local account is made");
    }
    std::string id = engine::SystemServices::Native().NewIdentifier();
    std::string error;
    // A folder that cannot be written (a read-only home) does not lock the
    // player out: the account lives in memory for this run, and the next run
    // makes another.
    if (!engine::WriteFileAtomically(path.string(), nlohmann::json{{"unionId", id}}.dump(2) + "\n", error))
        Log::Warning("[LocalStore] the local account cannot be written to " + path.string() + " (" + error +
                     "); it is kept in memory for this run");
    unionId_ = id;
}

void LocalStore::RegisterComplianceCallback(ComplianceCallback callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    callback_ = std::move(callback);
}

void LocalStore::LoginWithScopes(const std::vector<std::string>&, LoginCallback done) {
    StoreLoginResult result;
    if (!initialized_) {
        result.outcome = StoreLoginResult::Outcome::Failed;
        result.errorKind = StoreError::kInvalidOperation;
    } else {
        signedIn_ = true;  // the local player has no password to give
    }
    // Success and failure both travel through the queue, so callers handle one order of events.
    mainThread_.Post([done = std::move(done), result] {
        if (done) done(result);
    });
}

std::string LocalStore::UnionId() const { return signedIn_ ? unionId_ : std::string(); }

PlayTimePolicy LocalStore::ReadPolicy() {
    PlayTimePolicy policy;
    fs::path path = fs::path(dataDirectory_) / PlayTimePolicy::kFileName;
    // A missing file leaves the default policy, and so does a rejected one, because Parse changes
    // policy only on success.
    if (auto text = ReadFile(path)) {
        std::string error;
        if (!PlayTimePolicy::Parse(*text, policy, error))
            Log::Error("[PlayTime] " + path.string() + " is not used: " + error + "; play is not limited");
    }
    return policy;
}

void LocalStore::StartCompliance(const std::string& unionId) {
    StopWatching();
    if (!signedIn_ || unionId != unionId_) {
        Report(1200);  // not this store's account: an invalid client to the compliance service
        return;
    }
    int code;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        policy_ = ReadPolicy();
        ledger_.Load();
        // A wall clock set back before what was already counted starts where
        // the count left off; one far behind it is a clock put right (it ran
        // ahead), and the count starts again from the clock rather than wait
        // for a day that may be months away.
        const int64_t wall = clock_.Now();
        if (ledger_.Until() - wall > kClockPutRightSeconds) {
            Log::Warning("[PlayTime] the clock is " + std::to_string((ledger_.Until() - wall) / PlayClock::kSecondsPerDay) +
                         " days behind the last play counted; the day's count starts again from the clock");
            ledger_.Forget();
        }
        sessionStart_ = std::max(wall, ledger_.Until());
        startElapsed_ = mark_ = lastSave_ = clock_.Elapsed();
        code = policy_.Evaluate(sessionStart_, ledger_.PlayedOn(sessionStart_));
    }
    Report(code);
    if (code != PlayTimePolicy::kAllowed) return;
    stop_ = false;
    playing_ = true;
    watcher_ = std::thread([this] { Watch(); });
}

void LocalStore::Report(int code) {
    // The answer to a check comes at the next frame, as a store's window would give it.
    ComplianceCallback callback;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        callback = callback_;
    }
    if (callback) mainThread_.Post([callback, code] { callback(code, ""); });
}

void LocalStore::Watch() {
    while (!stop_.load()) {
        int code;
        std::optional<int64_t> left;
        int64_t counted;
        ComplianceCallback callback;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            const int64_t now = CountPlay();
            counted = mark_;
            code = policy_.Evaluate(now, ledger_.PlayedOn(now));
            left = policy_.SecondsLeft(now, ledger_.PlayedOn(now));
            if (code != PlayTimePolicy::kAllowed || mark_ - lastSave_ >= kSaveEverySeconds) {
                ledger_.Save();
                lastSave_ = mark_;
            }
            callback = callback_;
        }
        if (code != PlayTimePolicy::kAllowed) {
            playing_ = false;
            // Straight from this thread, as a store's service would call.
            if (callback) callback(code, "");
            return;
        }
        clock_.WaitUntil(counted + std::clamp<int64_t>(left.value_or(kSaveEverySeconds), 1, kSaveEverySeconds), stop_);
    }
}

void LocalStore::StopWatching() {
    if (watcher_.joinable()) {
        stop_ = true;
        clock_.Wake();
        watcher_.join();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (playing_.exchange(false)) {
        CountPlay();
        ledger_.Save();
    }
}

int64_t LocalStore::CountPlay() {
    const int64_t elapsed = clock_.Elapsed();
    const int64_t now = sessionStart_ + (elapsed - startElapsed_);
    ledger_.Add(elapsed - mark_, now);
    mark_ = std::max(mark_, elapsed);
    return now;
}

void LocalStore::ExitCompliance() { StopWatching(); }

void LocalStore::Logout() {
    StopWatching();
    // unionId_ is kept, so a later login returns the same player without another Initialize.
    signedIn_ = false;
}

}  // namespace game
