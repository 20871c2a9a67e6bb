#pragma once
// The login screen: one button, a busy indicator and a status line. A press
// logs the player in with the store, then starts the store's compliance
// check for the account, and every outcome is written in the status line.
// A request made stale (the screen hidden, a newer request) changes nothing
// when its answer comes. Enter or Space presses the button, as a click does.
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "game/settings/Texts.h"

namespace game {

class BootController;
struct StoreLoginResult;

class TapTapLoginUI : public engine::Node {
public:
    // Status texts.
    static constexpr const char* kLoggingIn = N_("Logging in…");
    static constexpr const char* kWaitingCompliance = N_("Verifying: please finish in the verification window…");
    static constexpr const char* kUnavailable = N_("Login is unavailable for now. Please try again later.");
    static constexpr const char* kCancelled = N_("Login cancelled. You can log in again.");
    static constexpr const char* kFailed = N_("Login or verification failed. Check your network and try again.");

    explicit TapTapLoginUI(std::string name = "Login") : Node(std::move(name)) {}
    ~TapTapLoginUI() override;

    engine::Node* loginButton = nullptr;
    BootController* bootController = nullptr;
    engine::Node* loadingIndicator = nullptr;
    bool isLoggingIn = false;
    bool waitingCompliance = false;
    int requestGeneration = 0;
    engine::Node* statusText = nullptr;

    void OnLoginButtonClicked();
    void OnComplianceEvent(int code, const std::string& extra);
    void FailAuthentication(const char* message);
    void SetBusy(bool busy);
    // The status line in the player's language; an empty pair clears it.
    void ShowStatus(const char* message);
    // The player's language (the run's preferences', or the system's before the first start).
    Language PlayerLanguage() const;
    bool IsCurrent(int generation) const;

    void Start() override;
    // Enter, Space or the keypad's Enter: the button's click, while it can be pressed.
    void Update(float deltaTime) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnLoginResult(int generation, const StoreLoginResult& result);

    int listenerId_ = 0;
    // Answers that come after this screen is gone find it expired.
    std::shared_ptr<TapTapLoginUI*> self_ = std::make_shared<TapTapLoginUI*>(this);
};

}  // namespace game
