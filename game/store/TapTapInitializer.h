#pragma once
// Starts the store's client once per run, registers for its compliance
// results, and hands each result to the main thread: first to the session
// guard, then to every ComplianceEvent listener (the login screen). Supplies
// the guard's sign-out. It sits in the boot scene, survives every later scene
// load, and exists once; a copy from a later boot removes itself. What it
// keeps for the whole run lives in the run's GameServices; the static
// accessors reach the services of the current run.
#include <memory>
#include <string>
#include <thread>

#include "engine/core/DispatchQueue.h"
#include "engine/scene/Node.h"
#include "game/store/StoreService.h"
#include "game/data/TapTapInitializerState.h"

namespace game {

class GameServices;

class TapTapInitializer : public engine::Node {
public:
    using ComplianceListener = TapTapInitializerState::ComplianceListener;

    explicit TapTapInitializer(std::string name = "TapTapInitializer") : Node(std::move(name)) {}
    ~TapTapInitializer() override;

    // --- configuration, set by the boot scene ---
    GameServices* services = nullptr;  // where the run keeps this; the current run's when unset
    StoreService* store = nullptr;     // the run's store; outlives every scene
    std::string clientId;
    std::string clientToken;
    std::string clientPublicKey;
    int region = 0;
    int preferredLanguage = 0;
    bool enableLog = true;  // honoured only in development builds
    bool showSwitchAccount = true;
    bool useAgeRange = false;

    bool complianceCallbackRegistered = false;
    // The main thread's dispatch context, captured at start-up.
    struct DispatchContext {
        engine::DispatchQueue* queue = nullptr;
        std::thread::id thread;
    } mainThread;

    // The current run's initializer, or none.
    static TapTapInitializer* Instance();
    // The current run's store has started.
    static bool IsInitialized();
    // Listener bookkeeping; safe from any thread. Add returns the id to remove
    // it by (0, adding nothing, when no run is under way).
    static int AddComplianceListener(ComplianceListener listener);
    static void RemoveComplianceListener(int id);

    // Starts the store if it has not started; false (logged) when it cannot.
    static bool EnsureInitialized();
    // Ends the compliance session and logs the account out; rethrows an exit error after the logout.
    static void SignOut();
    // The store's compliance callback; any thread.
    static void ReceiveCompliance(int code, const std::string& extra);
    // Delivers one result on the main thread: the guard, then the listeners.
    static void DispatchCompliance(int code, const std::string& extra);

    void Awake() override;
    void OnDestroy() override;

private:
    void InitializeSdk();
    void RegisterComplianceCallbackOnce();
    // The state of the current run, or none.
    static TapTapInitializerState* CurrentState();
    static bool EnsureInitialized(TapTapInitializerState& state);
    static void Receive(const std::shared_ptr<TapTapInitializerState>& state, int code, const std::string& extra);
    static void Dispatch(TapTapInitializerState& state, int code, const std::string& extra);

    // The run's state this initializer took part in, kept while it lives.
    std::shared_ptr<TapTapInitializerState> state_;
};

}  // namespace game
