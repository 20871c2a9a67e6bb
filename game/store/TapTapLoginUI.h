#pragma once
// The login screen: one button, a busy indicator and a status line. A press
// logs the player in with the store, then starts the store's compliance
// check for the account, and every outcome is written in the status line.
// A request made stale (the screen hidden, a newer request) changes nothing
// when its answer comes. Enter or Space presses the button, as a click does.
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace game {

class BootController;
struct StoreLoginResult;

class TapTapLoginUI : public engine::Node {
public:
    // Status texts.
    static constexpr const char* kLoggingIn = "正在登录…";
    static constexpr const char* kWaitingCompliance = "正在认证，请完成认证窗口中的操作…";
    static constexpr const char* kUnavailable = "登录暂时不可用，请稍后重试。";
    static constexpr const char* kCancelled = "登录已取消，可以重新登录。";
    static constexpr const char* kFailed = "登录或认证失败，请检查网络后重试。";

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
    void FailAuthentication(const std::string& message);
    void SetBusy(bool busy);
    void ShowStatus(const std::string& message);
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
