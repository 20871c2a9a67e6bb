#pragma once
// One resource slot of the bottom bar: the amount still pending for its
// stock, the value label and the icon. While amounts are pending, the slot's
// animation calls ChangeText to move them into the stock in steps and
// EndChange at the end of each cycle, which stops it once nothing is left.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "game/data/BlockKind.h"

namespace game {

class ButtomUI;
class Icon;

class Resource : public engine::Node {
public:
    explicit Resource(std::string name = "Resource");

    ButtomUI* buttomUI = nullptr;
    int numberWait = 0;  // not yet in the stock; may be negative
    BarSlot kind = BarSlot::None;
    engine::Animator animator;
    engine::Node* text = nullptr;
    std::string textName, discription;   // carried; the texts are the catalogs'
    std::string englishName, englishDis; // the slot's name and description: text ids, shown in the player's language
    bool bestright = false;
    Icon* icon = nullptr;

    // Hooks the transfer animation's events.
    void Awake() override;
    // Plays the transfer animation while it is enabled.
    void Update(float deltaTime) override;

    // Starts (or keeps running) the transfer animation.
    void StartChange();
    // One transfer step into the stock.
    void ChangeText();
    // End of one animation cycle: stops once nothing is pending.
    void EndChange();

    // The slot's name and description in the information panel (moved left for bestright).
    void HightLight();
    // Hides the panel and puts its content back.
    void NoHightLight();
    // Opens the technology choice when culture has reached the need; otherwise nothing.
    void OpenTech();

    bool OnPointerEnter(engine::PointerEvent& e) override;
    bool OnPointerExit(engine::PointerEvent& e) override;
    bool OnPointerClick(engine::PointerEvent& e) override;
    // A slot takes presses, so a click on any part of it reaches OpenTech.
    bool HandlesPointer() const override { return true; }

    // The step of a pending gain: 5 from 24, 4 from 18, 3 from 12, 2 from 6, else 1.
    static int TransferStep(int pending);
};

}  // namespace game
