/*
 * Connects one scene node to the store and carries compliance results back to the main thread.
 * Awake claims the instance slot in the run's shared state, then starts the store and registers
 * the callback. A result enters through Receive, which posts it to the main queue if it came from
 * another thread, and Dispatch passes it to the session guard and then the listeners. The state's
 * delivery mutex covers the instance pointer when it is set, cleared or read by Receive, so
 * OnDestroy cannot finish while a worker is using the object.
 */
#include "game/store/TapTapInitializer.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "game/store/StoreError.h"
#include "game/store/TapTapSessionGuard.h"

namespace game {

using engine::Log;

namespace {
#ifdef NDEBUG
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif
}  // namespace

// OnDestroy may have run already; the second call finds the instance no longer points here and
// returns.
TapTapInitializer::~TapTapInitializer() { OnDestroy(); }

TapTapInitializerState* TapTapInitializer::CurrentState() {
    GameServices* run = GameServices::Current();
    // The pointer is borrowed: the run's services own the state, so callers must not keep it
    // beyond the run.
    return run ? run->storeStartup.get() : nullptr;
}

TapTapInitializer* TapTapInitializer::Instance() {
    TapTapInitializerState* state = CurrentState();
    return state ? state->instance.load() : nullptr;
}

bool TapTapInitializer::IsInitialized() {
    TapTapInitializerState* state = CurrentState();
    return state && state->initialized;
}

void TapTapInitializer::Awake() {
    if (!services) services = GameServices::Current();
    if (!services) {
        Log::Error("[TapTapInitializer] No game services given; the store is not started.");
        return;
    }
    TapTapInitializerState& run = *services->storeStartup;
    // A duplicate leaves before state_ is set, so its own OnDestroy does nothing and the first
    // instance keeps its listeners.
    if (run.instance.load() && run.instance.load() != this) {
        Destroy();
        return;
    }
    state_ = services->storeStartup;
    {
        // Queue, thread id and instance are published under one lock, so a worker that sees the
        // instance also sees where to post.
        std::lock_guard<std::mutex> lock(run.delivery);
        mainThread.queue = GetEngine() ? &GetEngine()->mainThread() : nullptr;
        mainThread.thread = std::this_thread::get_id();
        run.instance = this;
    }
    DontDestroyOnLoad();
    // The guard gets its sign-out before the store starts, ahead of the first results.
    if (GetEngine()) TapTapSessionGuard::EnsureExists(*GetEngine(), *services).SignOut = &TapTapInitializer::SignOut;
    EnsureInitialized(run);
}

void TapTapInitializer::OnDestroy() {
    // Only the node holding the slot may clear the run's state.
    if (!state_ || state_->instance.load() != this) return;
    {
        std::lock_guard<std::mutex> lock(state_->delivery);
        state_->instance = nullptr;
    }
    // Lets a later initializer in the same run start the store again.
    state_->initialized = false;
    state_->ClearListeners();
}

// --- start-up ---

bool TapTapInitializer::EnsureInitialized() {
    TapTapInitializerState* state = CurrentState();
    return state && EnsureInitialized(*state);
}

bool TapTapInitializer::EnsureInitialized(TapTapInitializerState& state) {
    // Success is remembered for the run, but failure is not: after a failed start the next call
    // tries again from the beginning.
    if (state.initialized) return true;
    TapTapInitializer* self = state.instance.load();
    if (!self) return false;
    try {
        self->InitializeSdk();
        self->RegisterComplianceCallbackOnce();
        state.initialized = true;
        Log::Info("[TapTapInitializer] The store client has started.");
        return true;
    } catch (const std::exception& error) {
        // Logs the kind alone, because the message may carry account details.
        Log::Error("[TapTapInitializer] 初始化失败：" + StoreError::KindOf(error));
        return false;
    }
}

void TapTapInitializer::InitializeSdk() {
    // Checked before the store is called. The public key is not checked here and is passed on as
    // it stands.
    if (clientId.empty() || clientToken.empty())
        throw StoreError(StoreError::kInvalidOperation, "TapTap 初始化配置缺失。");
    if (!store) throw StoreError(StoreError::kInvalidOperation, "No store is set for this run.");
    StoreCoreOptions core;
    core.clientId = clientId;
    core.clientToken = clientToken;
    core.clientPublicKey = clientPublicKey;
    core.region = region;
    core.preferredLanguage = preferredLanguage;
    // Builds with NDEBUG keep the store's log off whatever enableLog says.
    core.enableLog = enableLog && kDevelopmentBuild;
    core.screenOrientation = 1;
    StoreComplianceOption compliance;
    compliance.showSwitchAccount = showSwitchAccount;
    compliance.useAgeRange = useAgeRange;
    store->Initialize(core, {compliance});
}

void TapTapInitializer::RegisterComplianceCallbackOnce() {
    // The flag belongs to this object, so a retried start does not register twice, while a new
    // initializer registers its own callback.
    if (complianceCallbackRegistered) return;
    // The callback shares the run's state, so a result delivered after this object is gone still finds it.
    store->RegisterComplianceCallback(
        [state = state_](int code, const std::string& extra) { Receive(state, code, extra); });
    // Set after the call, so a registration that throws is tried again.
    complianceCallbackRegistered = true;
}

void TapTapInitializer::SignOut() {
    TapTapInitializer* self = Instance();
    if (!self || !self->store) return;
    std::exception_ptr exitError;
    try {
        self->store->ExitCompliance();
    } catch (...) {
        // The error is held back so that a failed exit cannot prevent the logout. If Logout throws
        // as well, its error is the one the caller sees.
        exitError = std::current_exception();
    }
    self->store->Logout();
    if (exitError) std::rethrow_exception(exitError);
}

// --- results ---

void TapTapInitializer::ReceiveCompliance(int code, const std::string& extra) {
    if (GameServices* run = GameServices::Current()) Receive(run->storeStartup, code, extra);
}

void TapTapInitializer::Receive(const std::shared_ptr<TapTapInitializerState>& state, int code,
                                const std::string& extra) {
    // Held while self is read and the result is posted, so the object cannot go through OnDestroy
    // in between.
    std::unique_lock<std::mutex> lock(state->delivery);
    TapTapInitializer* self = state->instance.load();
    if (!self) return;
    DispatchContext context = self->mainThread;
    if (context.queue && context.thread != std::this_thread::get_id()) {
        // The task owns the state and a copy of extra, because it runs after this call has
        // returned.
        context.queue->Post([state, code, extra] { Dispatch(*state, code, extra); });
        return;
    }
    // Released before dispatching: a guard or listener that destroys the initializer reaches
    // OnDestroy, which takes this same non-recursive mutex.
    lock.unlock();
    Dispatch(*state, code, extra);
}

void TapTapInitializer::DispatchCompliance(int code, const std::string& extra) {
    if (TapTapInitializerState* state = CurrentState()) Dispatch(*state, code, extra);
}

void TapTapInitializer::Dispatch(TapTapInitializerState& state, int code, const std::string& extra) {
    // Looked up afresh because a posted result may run after the initializer has gone; it is then
    // dropped.
    TapTapInitializer* self = state.instance.load();
    if (!self) return;
    Log::Info("[TapTapCompliance] code=" + std::to_string(code));
    // Without an engine the guard is skipped, but the listeners still hear the result.
    if (engine::Engine* e = self->GetEngine()) TapTapSessionGuard::EnsureExists(*e, *self->services).HandleCompliance(code);
    state.RaiseListeners(code, extra);
}

// --- listeners ---

int TapTapInitializer::AddComplianceListener(ComplianceListener listener) {
    // Needs a run but no initializer, since the list lives in the run's state; a listener may be
    // added before Awake.
    TapTapInitializerState* state = CurrentState();
    return state ? state->AddListener(std::move(listener)) : 0;
}

void TapTapInitializer::RemoveComplianceListener(int id) {
    // Without a run there is no list, so a late removal passes quietly.
    if (TapTapInitializerState* state = CurrentState()) state->RemoveListener(id);
}

}  // namespace game
