#pragma once
// The window of the age-rating notice: a panel with a background, a frame,
// a title, a body text and a close button, laid out with the menu scene. The
// code only wires the close button, colours the window and sizes it; the
// texts come from the picture that opens it.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace game {

class ShilingPopup : public engine::Node {
public:
    static constexpr engine::Vec2 kDefaultSize{1024, 720};

    explicit ShilingPopup(std::string name = "ShilingPopup") : Node(std::move(name)) {}

    engine::Node* panelRoot = nullptr;   // the window panel whose size is set
    engine::Node* bgImage = nullptr;     // the window background
    engine::Node* frameImage = nullptr;  // the window frame
    engine::Node* titleText = nullptr;
    engine::Node* bodyText = nullptr;
    engine::Node* closeButton = nullptr;
    engine::Vec2 defaultSize = kDefaultSize;
    engine::Color bgColor{32 / 255.0f, 30 / 255.0f, 31 / 255.0f, 1};
    engine::Color frameTint{115 / 255.0f, 108 / 255.0f, 91 / 255.0f, 1};

    // The first time the window is up: the close button wired, the colours and the default size applied.
    void Start() override;
    // Shows the window with these texts (empty for a missing one), at size when one is given.
    void Show(const std::string& title, const std::string& body, std::optional<engine::Vec2> overrideSize = std::nullopt);
    void Close();
    // The panel's size; nothing without a panel.
    void SetSize(engine::Vec2 size);
    // Background and frame colours, each only when present.
    void ApplyStyle();

    bool Shown() const { return ActiveSelf(); }
    nlohmann::json DumpState() const;

private:
    // Start-up runs once, also when the window is shown before its first frame.
    void StartUp();
    bool startedUp_ = false;
};

}  // namespace game
