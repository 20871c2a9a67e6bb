#pragma once
// A store whose every answer is set by a test or a headless script: start-up
// may fail with a named error kind; each login is settled automatically after
// some frames or held until Settle; a compliance check answers with a set
// code (or waits), and compliance results can be delivered at any time, on
// the main thread or from a worker thread. It counts every call.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DispatchQueue.h"
#include "game/store/StoreService.h"

namespace game {

class ScriptedStore : public StoreService {
public:
    static constexpr const char* kDefaultUnionId = "scripted-player";

    explicit ScriptedStore(engine::DispatchQueue& mainThread) : mainThread_(mainThread) {}

    // --- answers ---
    std::string initializeError;   // a kind name: Initialize throws a StoreError of it
    std::string exitComplianceError, logoutError;
    // How every login ends by itself after loginDelayFrames; nothing: held until Settle.
    std::optional<StoreLoginResult> loginAnswer = StoreLoginResult{};
    int loginDelayFrames = 1;
    // The union identifier of an account signed in by a login.
    std::string accountUnionId = kDefaultUnionId;
    // The code a compliance check answers on the main thread at the next frame; nothing: it waits.
    std::optional<int> complianceAnswer = 500;

    // Settles the login in flight after delayFrames (0: at the next frame); false when none is.
    bool SettleLogin(const StoreLoginResult& result, int delayFrames = 0);
    bool LoginPending() const { return static_cast<bool>(pendingLogin_); }
    // Reports a compliance result through the registered callback: on the
    // calling thread, or from a new worker thread (joined before returning).
    void DeliverCompliance(int code, const std::string& extra, bool fromWorkerThread);

    // --- calls seen ---
    int initializeCalls = 0, registerCalls = 0, loginCalls = 0, startComplianceCalls = 0, exitComplianceCalls = 0,
        logoutCalls = 0;
    StoreCoreOptions lastCore;
    std::vector<StoreComplianceOption> lastCompliance;
    std::vector<std::string> lastScopes;
    std::string lastComplianceUnionId;

    void Initialize(const StoreCoreOptions& core, const std::vector<StoreComplianceOption>& compliance) override;
    void RegisterComplianceCallback(ComplianceCallback callback) override;
    void LoginWithScopes(const std::vector<std::string>& scopes, LoginCallback done) override;
    std::string UnionId() const override { return signedIn_ ? accountUnionId : std::string(); }
    void StartCompliance(const std::string& unionId) override;
    void ExitCompliance() override;
    void Logout() override;

private:
    // Runs task on the main thread after frames frames (0: the next one).
    void After(int frames, engine::DispatchQueue::Task task);

    engine::DispatchQueue& mainThread_;
    ComplianceCallback callback_;
    LoginCallback pendingLogin_;
    bool signedIn_ = false;
};

}  // namespace game
