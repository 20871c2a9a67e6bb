/*
 * Carries a compliance code from HandleCompliance into the phase machine, whose Receive alone
 * decides whether a return to login begins. When it does, the guard freezes the game, raises the
 * blocker, calls SignOut and loads the login scene asynchronously. A routine waits for that load,
 * then resets the phase and lifts the freeze and blocker. If the load cannot start, the phase
 * stays ReturningToLogin and OnGUI offers a button that tries again.
 */
#include "game/store/TapTapSessionGuard.h"

#include "game/settings/Texts.h"

#include <exception>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/ui/ImmediateGui.h"
#include "game/GameServices.h"
#include "game/frontend/SceneTransitionFader.h"
#include "game/store/StoreError.h"

namespace game {

using engine::Log;
using Phase = TapTapSessionState::Phase;

// --- state ---

bool TapTapSessionState::BeginAuthentication() {
    if (Current == Phase::Playing || Current == Phase::ReturningToLogin) return false;
    Current = Phase::Authenticating;
    return true;
}

void TapTapSessionState::CancelAuthentication() {
    // A cancel that arrives after the result changes nothing, so it cannot end a session that is
    // already Playing.
    if (Current == Phase::Authenticating) Current = Phase::SignedOut;
}

bool TapTapSessionState::IsStopCode(int code) {
    switch (code) {
        case 1000:
        case 1001:
        case 1030:
        case 1050:
        case 1100:
        case 1200:
        case 9002:
            return true;
        default:
            return false;
    }
}

// While Authenticating, 500 leads to Playing and any other code to SignedOut, both with false
// because no game has to be torn down. While Playing, 1050 moves to ReturningToLogin and gives
// true, whereas 500 or an unlisted code changes nothing. A second stop code then finds
// ReturningToLogin and gives false, so a return begins only once.
bool TapTapSessionState::Receive(int code) {
    switch (Current) {
        case Phase::SignedOut:
        case Phase::ReturningToLogin:
            return false;
        case Phase::Authenticating:
            Current = code == TapTapSessionGuard::kPlayAllowed ? Phase::Playing : Phase::SignedOut;
            return false;
        case Phase::Playing:
            if (!IsStopCode(code)) return false;
            Current = Phase::ReturningToLogin;
            return true;
    }
    return false;
}

// --- guard ---

TapTapSessionGuard* TapTapSessionGuard::Instance() {
    GameServices* run = GameServices::Current();
    return run ? run->sessionGuard : nullptr;
}

// Clears the services' pointer even if the guard is deleted without the callback; a repeated call
// finds the pointer no longer equal to this and does nothing.
TapTapSessionGuard::~TapTapSessionGuard() { OnDestroy(); }

TapTapSessionGuard& TapTapSessionGuard::EnsureExists(engine::Engine& engine) {
    return EnsureExists(engine, GameServices::Run());
}

TapTapSessionGuard& TapTapSessionGuard::EnsureExists(engine::Engine& engine, GameServices& services) {
    if (!services.sessionGuard) {
        // Straight into the objects that survive scene loads; its Awake makes it the run's guard.
        auto guard = std::make_unique<TapTapSessionGuard>("TapTapSessionGuard");
        // Set before the guard joins the tree, because Awake falls back on the current run's
        // services when this field is null.
        guard->services = &services;
        engine.PersistentRoot().AddChild(std::move(guard));
    }
    return *services.sessionGuard;
}

void TapTapSessionGuard::Awake() {
    if (!services) services = GameServices::Current();
    if (!services) {
        Log::Error("[TapTapSession] No game services given; this guard does nothing.");
        return;
    }
    // A second guard for the same services removes itself, and the first stays registered.
    if (services->sessionGuard && services->sessionGuard != this) {
        Destroy();
        return;
    }
    services->sessionGuard = this;
    DontDestroyOnLoad();
}

void TapTapSessionGuard::OnDestroy() {
    // The comparison keeps a duplicate's destruction from clearing the registered guard's entry.
    if (services && services->sessionGuard == this) services->sessionGuard = nullptr;
}

bool TapTapSessionGuard::BeginAuthentication() {
    if (!State.BeginAuthentication()) return false;
    LastMessage = "";
    return true;
}

const char* TapTapSessionGuard::MessageFor(int code) {
    switch (code) {
        case 1000:
            return N_("You left the verification. Please log in again.");
        case 1001:
            return N_("Please switch accounts and log in again.");
        case 1030:
            return N_("The game cannot be played at this time of day.");
        case 1050:
            return N_("Your play time for now is used up.");
        case 1100:
            return N_("This account cannot play at the moment.");
        case 1200:
            return N_("Verification is unavailable. Check your network and try again.");
        case 9002:
            return N_("The identity check was closed. You can log in and verify again.");
        default:
            return N_("Verification was not completed. Please try again.");
    }
}

void TapTapSessionGuard::Freeze() {
    engine::Engine* e = GetEngine();
    if (!e) return;
    e->time().timeScale = 0;
    e->audio().SetPaused(true);
}

void TapTapSessionGuard::HandleCompliance(int code) {
    // Later codes are dropped during a return, so LastMessage keeps the first reason: 1100 after
    // 1050 does not replace the play-time text.
    if (State.Current == Phase::ReturningToLogin) return;
    // Must come before Receive, which moves a failed authentication to SignedOut; tested
    // afterwards, this condition would be false and the message lost.
    if (code != kPlayAllowed && State.Current != Phase::SignedOut) LastMessage = MessageFor(code);
    if (!State.Receive(code)) return;

    engine::Engine* e = GetEngine();
    // Read before Freeze pauses the audio; read later it would always be true with an engine
    // present, and the sound would stay paused after the return.
    audioWasPaused = e && e->audio().IsPaused();
    Freeze();
    ShowBlocker();
    if (SceneTransitionFader* fader = SceneTransitionFader::Instance()) fader->CancelTransition();
    if (SignOut) {
        // A failed sign-out is only logged, so the player still gets back to login.
        try {
            SignOut();
        } catch (const std::exception& error) {
            Log::Warning("[TapTapSession] Sign-out failed: " + StoreError::KindOf(error));
        }
    }
    StartReturnRoutine();
}

void TapTapSessionGuard::ShowBlocker() {
    if (blocker) return;
    // The blocker is a child of this persistent guard, so it keeps covering the screen while
    // scenes are swapped.
    blocker = Add<engine::Node>("SessionBlocked");
    blocker->SetStretch();
    blocker->AddCanvas(kBlockerSortOrder);
    // A full-screen graphic that catches every hit and hands it to nobody.
    engine::Node* panel = blocker->Add<engine::Node>("Panel");
    panel->SetStretch();
    panel->AddImage("", engine::Color(0.08f, 0.08f, 0.08f, 0.98f)).raycastTarget = true;
}

void TapTapSessionGuard::StartReturnRoutine() {
    engine::Engine* e = GetEngine();
    // Dropping the old handle leaves load_ null if anything below throws, which is what the
    // failure test relies on.
    load_.reset();
    try {
        if (!e) throw StoreError(StoreError::kSceneLoad, "The guard is not in a running game.");
        if (!e->HasScene(kLoginScene)) throw StoreError(StoreError::kSceneLoad, "There is no login scene.");
        load_ = e->LoadSceneAsync(kLoginScene);
    } catch (const std::exception& error) {
        Log::Error("[TapTapSession] Cannot open login: " + StoreError::KindOf(error));
    }
    if (!load_) {
        returnFailed = true;
        return;
    }
    // Returns true to keep waiting and false once finished. The phase must leave ReturningToLogin
    // here, or Update would freeze the game again on the next frame.
    StartRoutine([this]() -> bool {
        if (!load_ || !load_->isDone) return true;
        load_.reset();
        State.CompleteReturn();
        if (engine::Engine* engine = GetEngine()) {
            engine->time().timeScale = 1;
            engine->audio().SetPaused(audioWasPaused);
        }
        if (blocker) {
            blocker->Destroy();
            blocker = nullptr;
        }
        return false;
    });
}

void TapTapSessionGuard::Update(float) {
    // Nothing may resume play while the return is under way.
    if (State.Current == Phase::ReturningToLogin) Freeze();
}

void TapTapSessionGuard::OnGUI(engine::ImmediateGui& gui) {
    if (!returnFailed || !GetEngine()) return;
    engine::Vec2 screen = GetEngine()->ScreenSize();
    // 200 x 60 pixels, centred.
    if (gui.Button({screen.x / 2 - 100, screen.y / 2 - 30, 200, 60}, "返回登录 / Retry")) {
        // Cleared before the attempt, since StartReturnRoutine sets it again on failure and the
        // button must then stay.
        returnFailed = false;
        StartReturnRoutine();
    }
}

}  // namespace game
