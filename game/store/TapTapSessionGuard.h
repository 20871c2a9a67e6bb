#pragma once
// The account session of the whole run. TapTapSessionState is where the
// player stands: signed out, authenticating, playing, or being returned to
// the login screen. TapTapSessionGuard is the one persistent object that owns
// that state, turns compliance results into changes of it, and, when the
// compliance service stops a player who is playing, freezes the game, covers
// the screen, signs the account out and reloads "boot". The run's guard is
// kept in the run's GameServices. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace game {

class GameServices;

class TapTapSessionState {
public:
    enum class Phase { SignedOut = 0, Authenticating = 1, Playing = 2, ReturningToLogin = 3 };

    Phase Current = Phase::SignedOut;

    // SignedOut or Authenticating -> Authenticating, true; otherwise unchanged, false.
    bool BeginAuthentication();
    // Authenticating -> SignedOut; any other phase unchanged.
    void CancelAuthentication();
    // Applies a compliance result; true exactly when a forced return must begin.
    bool Receive(int code);
    // The return is over: SignedOut.
    void CompleteReturn() { Current = Phase::SignedOut; }

    // The seven codes by which the compliance service stops play.
    static bool IsStopCode(int code);
};

class TapTapSessionGuard : public engine::Node {
public:
    // The guard of the current run's services, or none.
    static TapTapSessionGuard* Instance();
    // The code of a pass.
    static constexpr int kPlayAllowed = 500;
    // Above every other surface of the game.
    static constexpr int kBlockerSortOrder = 32767;
    static constexpr const char* kLoginScene = "boot";

    explicit TapTapSessionGuard(std::string name = "TapTapSessionGuard") : Node(std::move(name)) {}
    ~TapTapSessionGuard() override;

    // The guard of services, made (as a persistent object) when there is none yet.
    static TapTapSessionGuard& EnsureExists(engine::Engine& engine, GameServices& services);
    // The guard of the current run's services, which must exist (throws std::logic_error otherwise).
    static TapTapSessionGuard& EnsureExists(engine::Engine& engine);

    GameServices* services = nullptr;  // where the run's guard is kept; the current run's when unset

    TapTapSessionState State;
    const char* LastMessage = "";  // the text id the login screen shows when it next opens (empty: nothing)
    // Run on a forced return to end the store session; may throw.
    std::function<void()> SignOut;

    // As the state's BeginAuthentication; a start clears LastMessage.
    bool BeginAuthentication();
    // Every compliance result comes here first.
    void HandleCompliance(int code);
    // The player's text for a compliance code, in both languages.
    static const char* MessageFor(int code);

    // For tests and dumps.
    engine::Node* Blocker() const { return blocker; }
    bool ReturnFailed() const { return returnFailed; }

    void Awake() override;
    void Update(float deltaTime) override;
    void OnGUI(engine::ImmediateGui& gui) override;
    void OnDestroy() override;

private:
    void ShowBlocker();
    void StartReturnRoutine();
    void Freeze();

    engine::Node* blocker = nullptr;
    bool returnFailed = false;
    bool audioWasPaused = false;
    std::shared_ptr<engine::SceneLoad> load_;
};

}  // namespace game
