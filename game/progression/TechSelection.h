#pragma once
// One choice card of the technology panel: the technology's picture, name,
// description and price. Hovering lifts and lights it with a click of sound;
// a click chooses its technology once the panel is ready for a choice.
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace game {

class NewTech;

class TechSelection : public engine::Node {
public:
    // A hovered card grows to this size; a resting one stays at 1.
    static constexpr float kHighlightScale = 1.1f;
    // Tints of the picture: bright while hovered, dimmed at rest.
    static constexpr float kHighlightTint = 0.8f;
    static constexpr float kRestTint = 0.3f;

    explicit TechSelection(std::string name = "TechSelection") : Node(std::move(name)) {}

    // --- fields, in the order the panel knows them ---
    engine::Node* techName = nullptr;     // name label
    engine::Node* discription = nullptr;  // description label
    engine::Node* image = nullptr;        // the card's picture
    int number = 0;                       // the technology shown
    NewTech* newTech = nullptr;           // the panel
    engine::Node* outline = nullptr;      // the card frame whose outline lights up on hover
    engine::Node* price = nullptr;        // price label: the culture the choice costs

    // Pointer enter: larger, outlined, brighter, with the selection sound.
    void HightLight();
    // Pointer leave: back to rest.
    void NoHightLight();
    // Click: chooses this card's technology while the panel takes a choice.
    void SetetThis();
    // True while the card's outline is lit.
    bool OutlineOn() const { return outline && outline->outline != nullptr; }

    bool HandlesPointer() const override { return true; }
    bool OnPointerEnter(engine::PointerEvent& e) override;
    bool OnPointerExit(engine::PointerEvent& e) override;
    bool OnPointerClick(engine::PointerEvent& e) override;

    // Builds a card with its labels under parent, at rest.
    static TechSelection* Create(engine::Node& parent, const std::string& name, engine::Vec2 position,
                                 NewTech& panel);

private:
    void SetTint(float shade);
};

}  // namespace game
