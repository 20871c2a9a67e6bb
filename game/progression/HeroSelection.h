#pragma once
// One card of the hero choice panel: the hero's portrait, name and
// description. Hovering lifts it with a click of sound; a click takes its
// hero once the panel is ready for a choice.
#include <string>

#include "engine/scene/Node.h"

namespace game {

class ChooseHero;

class HeroSelection : public engine::Node {
public:
    // A hovered card grows to this size; a resting one stays at 1.
    static constexpr float kHighlightScale = 1.1f;

    explicit HeroSelection(std::string name = "HeroSelection") : Node(std::move(name)) {}

    // --- fields, in the order the panel knows them ---
    int number = 0;                       // the hero shown
    engine::Node* image = nullptr;        // portrait
    engine::Node* heroName = nullptr;     // name label
    engine::Node* discription = nullptr;  // description label
    ChooseHero* chooseHero = nullptr;     // the panel

    // Pointer enter: larger, with the selection sound.
    void HightLight();
    // Pointer leave: back to rest.
    void NoHightLight();
    // Click: takes this card's hero.
    void SelectThis();

    bool HandlesPointer() const override { return true; }
    bool OnPointerEnter(engine::PointerEvent& e) override;
    bool OnPointerExit(engine::PointerEvent& e) override;
    bool OnPointerClick(engine::PointerEvent& e) override;

    // Builds a card with its labels under parent, at rest.
    static HeroSelection* Create(engine::Node& parent, const std::string& name, engine::Vec2 position,
                                 ChooseHero& panel);
};

}  // namespace game
