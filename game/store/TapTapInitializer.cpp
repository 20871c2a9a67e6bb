#include "game/store/TapTapInitializer.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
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

std::atomic<TapTapInitializer*> TapTapInitializer::instance{nullptr};
bool TapTapInitializer::s_Initialized = false;
std::mutex TapTapInitializer::s_Delivery;
std::atomic<std::shared_ptr<const TapTapInitializer::ListenerList>> TapTapInitializer::s_Listeners;
std::atomic<int> TapTapInitializer::s_NextListenerId{1};

TapTapInitializer::~TapTapInitializer() { OnDestroy(); }

void TapTapInitializer::Awake() {
    if (instance.load() && instance.load() != this) {
        Destroy();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(s_Delivery);
        mainThread.queue = GetEngine() ? &GetEngine()->mainThread() : nullptr;
        mainThread.thread = std::this_thread::get_id();
        instance = this;
    }
    DontDestroyOnLoad();
    if (GetEngine()) TapTapSessionGuard::EnsureExists(*GetEngine()).SignOut = &TapTapInitializer::SignOut;
    EnsureInitialized();
}

void TapTapInitializer::OnDestroy() {
    if (instance.load() != this) return;
    {
        std::lock_guard<std::mutex> lock(s_Delivery);
        instance = nullptr;
    }
    s_Initialized = false;
    ClearComplianceListeners();
}

// --- start-up ---

bool TapTapInitializer::EnsureInitialized() {
    if (s_Initialized) return true;
    TapTapInitializer* self = instance.load();
    if (!self) return false;
    try {
        self->InitializeSdk();
        self->RegisterComplianceCallbackOnce();
        s_Initialized = true;
        Log::Info("[TapTapInitializer] The store client has started.");
        return true;
    } catch (const std::exception& error) {
        Log::Error("[TapTapInitializer] 初始化失败：" + StoreError::KindOf(error));
        return false;
    }
}

void TapTapInitializer::InitializeSdk() {
    if (clientId.empty() || clientToken.empty())
        throw StoreError(StoreError::kInvalidOperation, "TapTap 初始化配置缺失。");
    if (!store) throw StoreError(StoreError::kInvalidOperation, "No store is set for this run.");
    StoreCoreOptions core;
    core.clientId = clientId;
    core.clientToken = clientToken;
    core.clientPublicKey = clientPublicKey;
    core.region = region;
    core.preferredLanguage = preferredLanguage;
    core.enableLog = enableLog && kDevelopmentBuild;
    core.screenOrientation = 1;
    StoreComplianceOption compliance;
    compliance.showSwitchAccount = showSwitchAccount;
    compliance.useAgeRange = useAgeRange;
    store->Initialize(core, {compliance});
}

void TapTapInitializer::RegisterComplianceCallbackOnce() {
    if (complianceCallbackRegistered) return;
    store->RegisterComplianceCallback(&TapTapInitializer::ReceiveCompliance);
    complianceCallbackRegistered = true;
}

void TapTapInitializer::SignOut() {
    TapTapInitializer* self = instance.load();
    if (!self || !self->store) return;
    std::exception_ptr exitError;
    try {
        self->store->ExitCompliance();
    } catch (...) {
        exitError = std::current_exception();
    }
    self->store->Logout();
    if (exitError) std::rethrow_exception(exitError);
}

// --- results ---

void TapTapInitializer::ReceiveCompliance(int code, const std::string& extra) {
    std::unique_lock<std::mutex> lock(s_Delivery);
    TapTapInitializer* self = instance.load();
    if (!self) return;
    DispatchContext context = self->mainThread;
    if (context.queue && context.thread != std::this_thread::get_id()) {
        context.queue->Post([code, extra] { DispatchCompliance(code, extra); });
        return;
    }
    lock.unlock();
    DispatchCompliance(code, extra);
}

void TapTapInitializer::DispatchCompliance(int code, const std::string& extra) {
    TapTapInitializer* self = instance.load();
    if (!self) return;
    Log::Info("[TapTapCompliance] code=" + std::to_string(code));
    if (engine::Engine* e = self->GetEngine()) TapTapSessionGuard::EnsureExists(*e).HandleCompliance(code);
    RaiseComplianceEvent(code, extra);
}

// --- listeners: the list is replaced whole, by compare-and-swap ---

int TapTapInitializer::AddComplianceListener(ComplianceListener listener) {
    int id = s_NextListenerId.fetch_add(1);
    auto current = s_Listeners.load();
    for (;;) {
        auto next = std::make_shared<ListenerList>(current ? *current : ListenerList{});
        next->push_back({id, listener});
        std::shared_ptr<const ListenerList> replacement = std::move(next);
        if (s_Listeners.compare_exchange_weak(current, replacement)) return id;
    }
}

void TapTapInitializer::RemoveComplianceListener(int id) {
    auto current = s_Listeners.load();
    for (;;) {
        if (!current) return;
        auto next = std::make_shared<ListenerList>();
        for (const Listener& l : *current)
            if (l.id != id) next->push_back(l);
        std::shared_ptr<const ListenerList> replacement = std::move(next);
        if (s_Listeners.compare_exchange_weak(current, replacement)) return;
    }
}

void TapTapInitializer::ClearComplianceListeners() { s_Listeners.store(nullptr); }

void TapTapInitializer::RaiseComplianceEvent(int code, const std::string& extra) {
    // A snapshot: listeners may come and go while it is raised.
    auto listeners = s_Listeners.load();
    if (!listeners) return;
    for (const Listener& l : *listeners) l.call(code, extra);
}

}  // namespace game
