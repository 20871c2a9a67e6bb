#pragma once
// The technology panel. When the player opens it with enough culture it stops
// time, offers up to three technologies of the current technology era in
// table order, and on a choice records the technology, applies its effect,
// takes its price, works out the next need and lets time run again once the
// closing animation has played. Its animations run on real time, since the
// game's time stands still while it is up.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "game/data/Datas.h"

namespace game {

class TechSelection;
class World;

class NewTech : public engine::Node {
public:
    // Cards shown at once; the rest of an era's offer waits for later openings.
    static constexpr int kCards = 3;
    // The panel's surface draws above the board and the bottom bar.
    static constexpr int kSortOrder = 20;

    explicit NewTech(std::string name = "NewTech") : Node(std::move(name)) {}

    // --- fields, in the order the scene knows them ---
    engine::Node* title = nullptr;
    engine::Node* discription = nullptr;
    engine::Node* other = nullptr;
    engine::Node* ageName = nullptr;
    engine::Node* ageDiscription = nullptr;
    World* world = nullptr;
    engine::Animator animator;  // opening and closing; bool parameter "appear"
    bool canClick = false;      // a choice may be made (the opening has finished)
    bool newAge = false;        // set by the scene only: the next primary press plays the animator
    std::vector<TechSelection*> techSelections;  // the choice cards, in display order
    engine::Node* agePage = nullptr;
    std::vector<NewTechJson> canUsedTechs;   // the whole offer, in table order
    std::vector<std::string> techSprites;    // technology n uses entry n - 1
    engine::Node* panel = nullptr;           // what opens and closes: backdrop, window and cards
    engine::Node* closeButton = nullptr;

    // Hooks the animation events and starts closed.
    void Awake() override;
    // The panel's own texts in the player's language.
    void Start() override;
    // Plays the animator on real time; the scene's new-era press.
    void Update(float deltaTime) override;

    // Opens the panel with the current offer and stops time; nothing while time is already stopped.
    void ShowTech();
    // Chooses technology number: effect, price, next need, era advance, then closes.
    void SelectTech(int number);
    // End of the opening animation: choices are taken from now on.
    void StopAppear();
    // End of the closing animation: the panel is gone and time runs again.
    void DisAppear();
    // The close control: leaves without a choice once the panel is open.
    void Close();

    // True while the panel is up (from the opening until the end of the closing).
    bool IsShown() const;
    // The panel's state and offer for the headless driver, under "newTech" in
    // World's dump: "shown", "phase" (closed, opening, open, closing),
    // "canClick", "newAge", "animator" (the playing state, "" when stopped),
    // "offer" (every technology on offer, in table order) and "cards" (the
    // shown cards in display order: "number", "name", "highlighted").
    nlohmann::json DumpState() const;

    // Builds the panel as a root object of the scene, closed, and wires it to world.
    static NewTech* Create(engine::Node& sceneRoot, World& world);

private:
    void FillOffer();
    void AdjustFoodWeight();
    // Plays the animator, or without an animation file goes straight to its end.
    void Animate();
};

}  // namespace game
