#pragma once
// The store of every build: offline, no network. The account is the local
// player, known by a random union identifier kept in "store-account.json" in
// the data folder. Its compliance service is the parents' play-time limit
// (PlayTimePolicy, read afresh at every check): a check answers on the main
// thread at the next frame, and while the player plays a worker thread counts
// the time into the day's ledger and reports the stop (1050 when the day's
// minutes run out, 1030 when the allowed hours end) the moment it comes.
// Play is measured on the steady clock; the wall clock is read once a session,
// at its start (never before the last moment the ledger counted), and the
// session's hours and day follow from there, so changing the system's time
// while playing neither gives nor takes play.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/DispatchQueue.h"
#include "game/store/PlayClock.h"
#include "game/store/PlayTimeLedger.h"
#include "game/store/PlayTimePolicy.h"
#include "game/store/StoreService.h"

namespace game {

class LocalStore : public StoreService {
public:
    static constexpr const char* kAccountFile = "store-account.json";
    // How often a running session writes the ledger, so that a crash loses
    // at most this much counted play.
    static constexpr int64_t kSaveEverySeconds = 60;
    // A clock further behind the last play counted than this (two days) was
    // put right after running ahead: turning it back a day never gives time,
    // and a wrong date never holds the limit for long.
    static constexpr int64_t kClockPutRightSeconds = 2 * PlayClock::kSecondsPerDay;

    // mainThread runs the completions; files live in dataDirectory.
    LocalStore(engine::DispatchQueue& mainThread, std::string dataDirectory, PlayClock& clock);
    // Ends a running session, counting its time.
    ~LocalStore() override;

    void Initialize(const StoreCoreOptions& core, const std::vector<StoreComplianceOption>& compliance) override;
    void RegisterComplianceCallback(ComplianceCallback callback) override;
    void LoginWithScopes(const std::vector<std::string>& scopes, LoginCallback done) override;
    std::string UnionId() const override;
    void StartCompliance(const std::string& unionId) override;
    void ExitCompliance() override;
    void Logout() override;

    // True while a session is counted (tests).
    bool Playing() const { return playing_.load(); }

private:
    void LoadOrCreateAccount();
    PlayTimePolicy ReadPolicy();
    void Report(int code);
    void Watch();
    void StopWatching();
    // Counts the play since the last count into the ledger; the session's local time now. Locked.
    int64_t CountPlay();

    engine::DispatchQueue& mainThread_;
    std::string dataDirectory_;
    PlayClock& clock_;
    bool initialized_ = false;
    bool signedIn_ = false;
    std::string unionId_;

    mutable std::mutex mutex_;  // guards what the worker shares: callback, policy, ledger, mark
    ComplianceCallback callback_;
    PlayTimePolicy policy_;
    PlayTimeLedger ledger_;
    int64_t sessionStart_ = 0;  // local time at the session's start
    int64_t startElapsed_ = 0;  // the steady clock then
    int64_t mark_ = 0;          // play up to here (steady clock) is in the ledger
    int64_t lastSave_ = 0;      // steady clock
    std::atomic<bool> stop_{false};
    std::atomic<bool> playing_{false};
    std::thread watcher_;
};

}  // namespace game
