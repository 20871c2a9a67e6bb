#pragma once
// The game-over screen: laid over everything once the civilisation has
// starved. It plays its sound once and fills a gauge while the player holds a
// finger or the mouse button down anywhere; after 1.5 seconds of holding, in
// real time, the menu scene is loaded.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "game/endings/HoldToReturnScreen.h"

namespace game {

class World;

class EndGame : public HoldToReturnScreen {
public:
    // Seconds of continuous holding that take the player back to the menu.
    static constexpr float kHoldSeconds = 1.5f;
    // Other-sound slot of the game-over sound.
    static constexpr int kEndSound = 7;

    explicit EndGame(std::string name = "EndGame") : HoldToReturnScreen(std::move(name), "[EndGame] ") {}

    engine::Node* fill = nullptr;  // the hold gauge (filled image)
    float fillAmount = 0;           // held seconds / 1.5
    engine::Node* title = nullptr;
    engine::Node* text = nullptr;   // the instruction
    engine::Node* seed = nullptr;   // the seed of the game just lost, small under the gauge
    // The era the civilisation fell in: its picture and "name · year".
    engine::Node* eraPicture = nullptr;
    engine::Node* era = nullptr;
    int endAmount = 0;              // 1 once the end sound has played

    // Builds the screen (hidden) as the last child of parent, in the 1920 x 1080 frame.
    static EndGame* Build(engine::Node& parent, World& world);

    // Texts in the player's language, and the era the game ended in.
    void Start() override;
    // The current era's picture, name and year, as the bar shows them.
    void ShowEra();
    // The end sound once, then the hold gauge and, when full, the way back to the menu.
    void Update(float deltaTime) override;
    // The hold and its gauge from nothing.
    void ResetHold() override;

    // The screen for the headless driver's dumps.
    nlohmann::json DumpState() const;
};

}  // namespace game
