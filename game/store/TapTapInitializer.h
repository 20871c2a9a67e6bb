#pragma once
// Starts the store's client once per run, registers for its compliance
// results, and hands each result to the main thread: first to the session
// guard, then to every ComplianceEvent listener (the login screen). Supplies
// the guard's sign-out. It sits in the boot scene, survives every later scene
// load, and exists once; a copy from a later boot removes itself.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DispatchQueue.h"
#include "engine/scene/Node.h"
#include "game/store/StoreService.h"

namespace game {

class TapTapInitializer : public engine::Node {
public:
    using ComplianceListener = std::function<void(int code, const std::string& extra)>;

    explicit TapTapInitializer(std::string name = "TapTapInitializer") : Node(std::move(name)) {}
    ~TapTapInitializer() override;

    // --- configuration, set by the boot scene ---
    StoreService* store = nullptr;  // the run's store; outlives every scene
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

    static TapTapInitializer* Instance() { return instance.load(); }
    static bool IsInitialized() { return s_Initialized; }
    // Listener bookkeeping; safe from any thread. Add returns the id to remove it by.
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
    struct Listener {
        int id;
        ComplianceListener call;
    };
    using ListenerList = std::vector<Listener>;

    void InitializeSdk();
    void RegisterComplianceCallbackOnce();
    static void RaiseComplianceEvent(int code, const std::string& extra);
    static void ClearComplianceListeners();

    static std::atomic<TapTapInitializer*> instance;
    static bool s_Initialized;
    // Held while the store's thread reads the instance and its dispatch context, and while they go.
    static std::mutex s_Delivery;
    static std::atomic<std::shared_ptr<const ListenerList>> s_Listeners;
    static std::atomic<int> s_NextListenerId;
};

}  // namespace game
