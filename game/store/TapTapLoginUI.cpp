/*
 * Drives the login screen from a button press to the start of the game. A press opens
 * authentication at the session guard and asks the store for a login; its answer starts the
 * compliance check, whose result arrives through the listener that OnEnable adds. Two flags mark
 * the stage under way, and a generation number ties each login answer to its request. Failures on
 * the way end in FailAuthentication, which makes the button usable again.
 */
#include "game/store/TapTapLoginUI.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "game/store/BootController.h"
#include "game/store/StoreError.h"
#include "game/store/StoreService.h"
#include "game/store/TapTapInitializer.h"
#include "game/store/TapTapSessionGuard.h"
#include "game/input/PlayerActions.h"

namespace game {

using engine::Log;

TapTapLoginUI::~TapTapLoginUI() { *self_ = nullptr; }

// Cleared here as well as in the destructor, so callbacks stop reaching the screen once it is
// destroyed, even if the object itself is deleted later.
void TapTapLoginUI::OnDestroy() { *self_ = nullptr; }

void TapTapLoginUI::Start() {
    if (loginButton && loginButton->button) loginButton->button->AddListener([this] { OnLoginButtonClicked(); });
    SetBusy(false);
}

void TapTapLoginUI::Update(float) {
    engine::Engine* engine = GetEngine();
    if (!engine || !loginButton || !loginButton->button || !loginButton->ActiveInHierarchy()) return;
    // The button cannot be pressed while busy, so a key cannot start a second login either.
    if (!loginButton->button->interactable) return;
    const engine::Input& in = engine->input();
    if (!PlayerActions::Taken(in, PlayerAction::Confirm)) return;
    auto listeners = loginButton->button->onClick;  // a listener may change the list
    for (auto& listener : listeners)
        if (listener) listener();
}

void TapTapLoginUI::OnEnable() {
    std::weak_ptr<TapTapLoginUI*> weak = self_;
    listenerId_ = TapTapInitializer::AddComplianceListener([weak](int code, const std::string& extra) {
        // Two tests are needed: the lock fails once the object is deleted, and the inner pointer
        // is null once it is destroyed but still in memory.
        if (auto self = weak.lock(); self && *self) (*self)->OnComplianceEvent(code, extra);
    });
    // Shows the guard's last message when the screen opens; without a guard the line is empty.
    ShowStatus(TapTapSessionGuard::Instance() ? TapTapSessionGuard::Instance()->LastMessage : "");
}

void TapTapLoginUI::OnDisable() {
    TapTapInitializer::RemoveComplianceListener(listenerId_);
    listenerId_ = 0;
    isLoggingIn = false;
    waitingCompliance = false;
    // A login still in flight keeps the old number, so its answer fails IsCurrent even if the
    // screen is shown again before it comes.
    ++requestGeneration;
    if (TapTapSessionGuard::Instance()) TapTapSessionGuard::Instance()->State.CancelAuthentication();
    SetBusy(false);
}

bool TapTapLoginUI::IsCurrent(int generation) const {
    return *self_ && !IsDestroyed() && ActiveInHierarchy() && generation == requestGeneration;
}

void TapTapLoginUI::SetBusy(bool busy) {
    if (loadingIndicator) loadingIndicator->SetActive(busy);
    if (loginButton && loginButton->button) loginButton->button->interactable = !busy;
}

Language TapTapLoginUI::PlayerLanguage() const {
    GameServices* services = bootController ? bootController->services : nullptr;
    return services ? services->prefs.PlayerLanguage() : Language::Chinese;
}

void TapTapLoginUI::ShowStatus(const char* message) {
    // The label is made on first use, unless one was already set, and reused from then on.
    if (!statusText) {
        statusText = Add<engine::Node>("LoginStatus");
        statusText->anchorMin = {0.1f, 0.12f};
        statusText->anchorMax = {0.9f, 0.3f};
        statusText->sizeDelta = {0, 0};
        statusText->anchoredPosition = {0, 0};
        engine::Text& label = statusText->AddText("", 28, engine::Color::White());
        label.bestFit = true;
        label.minSize = 16;
        label.maxSize = 28;
        label.alignment = engine::TextAlign::MiddleCenter;
        // The label must not take clicks meant for what lies beneath it.
        label.raycastTarget = false;
    }
    statusText->text->text = message && *message ? Tr(PlayerLanguage(), message) : "";
}

// Leaves isLoggingIn alone: during a login answer, OnLoginResult clears it afterwards.
void TapTapLoginUI::FailAuthentication(const char* message) {
    waitingCompliance = false;
    if (GetEngine()) TapTapSessionGuard::EnsureExists(*GetEngine()).State.CancelAuthentication();
    SetBusy(false);
    ShowStatus(message);
}

void TapTapLoginUI::OnLoginButtonClicked() {
    // One request at a time, through both stages: the login and the compliance check after it.
    if (isLoggingIn || waitingCompliance) return;
    if (!bootController || !GetEngine() || !TapTapInitializer::EnsureInitialized()) {
        ShowStatus(kUnavailable);
        return;
    }
    // Asked before any flag changes, so a refusal by the guard leaves the screen as it was.
    if (!TapTapSessionGuard::EnsureExists(*GetEngine()).BeginAuthentication()) return;
    isLoggingIn = true;
    // The callback carries this copy; the member moves on with the next press or when the screen
    // is hidden.
    int generation = ++requestGeneration;
    SetBusy(true);
    ShowStatus(kLoggingIn);

    StoreService* store = TapTapInitializer::Instance() ? TapTapInitializer::Instance()->store : nullptr;
    std::weak_ptr<TapTapLoginUI*> weak = self_;
    try {
        if (!store) throw StoreError(StoreError::kInvalidOperation, "No store is set for this run.");
        store->LoginWithScopes({"public_profile"}, [weak, generation](const StoreLoginResult& result) {
            if (auto self = weak.lock(); self && *self) (*self)->OnLoginResult(generation, result);
        });
    } catch (const std::exception& error) {
        // A store that throws at once is handled like one that answers with a failure, so the
        // flags and the button are reset in one place.
        StoreLoginResult failed;
        failed.outcome = StoreLoginResult::Outcome::Failed;
        failed.errorKind = StoreError::KindOf(error);
        OnLoginResult(generation, failed);
    }
}

void TapTapLoginUI::OnLoginResult(int generation, const StoreLoginResult& result) {
    if (!IsCurrent(generation)) return;  // stale: a newer request or a hidden screen owns the state now
    auto fail = [&](const std::string& kind) {
        Log::Warning("[TapTapLoginUI] Login failed: " + kind);
        FailAuthentication(kFailed);
    };
    StoreService* store = TapTapInitializer::Instance() ? TapTapInitializer::Instance()->store : nullptr;
    switch (result.outcome) {
        case StoreLoginResult::Outcome::Cancelled:
            FailAuthentication(kCancelled);
            break;
        case StoreLoginResult::Outcome::Failed:
            fail(result.errorKind.empty() ? std::string("Error") : result.errorKind);
            break;
        case StoreLoginResult::Outcome::SignedIn:
            try {
                // A sign-in without an account, or with an empty identifier, is turned into an
                // error here and ends as a failed login.
                std::string unionId = result.hasAccount && store ? store->UnionId() : std::string();
                if (unionId.empty()) throw StoreError(StoreError::kInvalidOperation, "Missing login identifier.");
                // Set before StartCompliance, because OnComplianceEvent drops results while it is
                // false, and one could arrive during that call.
                waitingCompliance = true;
                ShowStatus(kWaitingCompliance);
                store->StartCompliance(unionId);
            } catch (const std::exception& error) {
                // The call may have hidden the screen before throwing; then the failure is no
                // longer this request's to show.
                if (IsCurrent(generation)) fail(StoreError::KindOf(error));
            }
            break;
    }
    // Checked again because the steps above may have made the request stale. The screen stays busy
    // only if the compliance check is still awaited; after a failure the button is freed.
    if (IsCurrent(generation)) {
        isLoggingIn = false;
        SetBusy(waitingCompliance);
    }
}

void TapTapLoginUI::OnComplianceEvent(int code, const std::string&) {
    // Results also arrive when this screen asked for none, such as during play; they are left to
    // the guard.
    if (!waitingCompliance) return;
    waitingCompliance = false;
    SetBusy(false);
    TapTapSessionGuard* guard = TapTapSessionGuard::Instance();
    // The code alone is not enough: the guard must have moved to Playing too. Otherwise the result
    // counts as a failure, even with the allowed code.
    if (code == TapTapSessionGuard::kPlayAllowed && guard &&
        guard->State.Current == TapTapSessionState::Phase::Playing) {
        // The status is cleared first, since nothing of this screen is touched after
        // OnLoginSuccess.
        ShowStatus({});
        if (bootController) bootController->OnLoginSuccess();
        return;
    }
    FailAuthentication(TapTapSessionGuard::MessageFor(code));
}

}  // namespace game
