/*
 * Plays a store without a network: each call bumps its counter, records what it was given and
 * answers from the public fields. Answers go through After onto the main queue, so a login or an
 * automatic compliance check finishes after the call that began it. DeliverCompliance is the
 * exception and runs the callback before it returns.
 */
#include "game/store/ScriptedStore.h"

#include <thread>

#include "game/store/StoreError.h"

namespace game {

void ScriptedStore::After(int frames, engine::DispatchQueue::Task task) {
    // After(2, task) takes three posts, each run in a later drain: After(1), After(0), then task
    // itself.
    if (frames <= 0) {
        mainThread_.Post(std::move(task));
        return;
    }
    // A task posted while the queue drains waits for the next frame.
    mainThread_.Post([this, frames, task = std::move(task)]() mutable { After(frames - 1, std::move(task)); });
}

void ScriptedStore::Initialize(const StoreCoreOptions& core, const std::vector<StoreComplianceOption>& compliance) {
    ++initializeCalls;
    lastCore = core;
    lastCompliance = compliance;
    if (!initializeError.empty()) throw StoreError(initializeError, "The scripted store refuses to start.");
}

void ScriptedStore::RegisterComplianceCallback(ComplianceCallback callback) {
    ++registerCalls;
    callback_ = std::move(callback);
}

void ScriptedStore::LoginWithScopes(const std::vector<std::string>& scopes, LoginCallback done) {
    ++loginCalls;
    lastScopes = scopes;
    pendingLogin_ = std::move(done);
    // SettleLogin's 0 already means the next frame, so one is taken off: loginDelayFrames 1
    // becomes 0.
    if (loginAnswer) SettleLogin(*loginAnswer, loginDelayFrames - 1);
}

bool ScriptedStore::SettleLogin(const StoreLoginResult& result, int delayFrames) {
    if (!pendingLogin_) return false;
    LoginCallback done = std::move(pendingLogin_);
    // Cleared at once, not when the delay ends, so a second settle returns false and done runs
    // once.
    pendingLogin_ = nullptr;
    After(delayFrames, [this, done, result] {
        // Set before done runs, so the callback can already read UnionId.
        signedIn_ = result.outcome == StoreLoginResult::Outcome::SignedIn && result.hasAccount;
        done(result);
    });
    return true;
}

void ScriptedStore::StartCompliance(const std::string& unionId) {
    ++startComplianceCalls;
    lastComplianceUnionId = unionId;
    if (complianceAnswer) {
        int code = *complianceAnswer;
        After(0, [this, code] { DeliverCompliance(code, "", false); });
    }
}

void ScriptedStore::DeliverCompliance(int code, const std::string& extra, bool fromWorkerThread) {
    if (!callback_) return;
    if (!fromWorkerThread) {
        callback_(code, extra);
        return;
    }
    // The worker gets its own copies; the join means the callback must not wait for the calling
    // thread.
    ComplianceCallback callback = callback_;
    std::thread worker([callback, code, extra] { callback(code, extra); });
    worker.join();
}

void ScriptedStore::ExitCompliance() {
    ++exitComplianceCalls;
    if (!exitComplianceError.empty()) throw StoreError(exitComplianceError, "The scripted store refuses to exit.");
}

void ScriptedStore::Logout() {
    ++logoutCalls;
    // Cleared before the throw: a refused logout still leaves nobody signed in.
    signedIn_ = false;
    if (!logoutError.empty()) throw StoreError(logoutError, "The scripted store refuses to log out.");
}

}  // namespace game
