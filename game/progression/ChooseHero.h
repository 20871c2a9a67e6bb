#pragma once
// Hero Mode's hero choice: offers two heroes of the current era that have not
// been taken before, at the start of a game and after every era page, and
// puts the one the player takes into the bottom bar's hero slots. The panel
// has a full form with the two cards and a collapsed form that leaves the
// board in view; time keeps running under both, and only taking a hero
// closes it. An offer not taken stays until it is.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "game/data/Datas.h"

namespace game {

class HeroSelection;
class World;

class ChooseHero : public engine::Node {
public:
    // Heroes in one offer.
    static constexpr int kOffered = 2;
    // The panel's surface draws above the board, the bar and the era page,
    // below the technology panel.
    static constexpr int kSortOrder = 15;
    // Portraits of heroes 0-24 and, at the last entry, the empty slot.
    static constexpr int kPortraits = Datas::kHeroCount;
    static constexpr int kHeroSprites = 32;

    explicit ChooseHero(std::string name = "ChooseHero") : Node(std::move(name)) {}

    // --- fields, in the order the scene knows them ---
    World* world = nullptr;
    Datas* datas = nullptr;
    std::vector<int> canPickHeros;  // the current offer: empty or two hero numbers
    std::vector<int> showedHeros;   // every hero taken in this game; never offered again
    std::vector<HeroSelection*> heroSelections;
    engine::Node* big = nullptr;    // the full form
    engine::Node* small = nullptr;  // the collapsed form
    engine::Animator animator;      // the opening; raises EndAnimator at its end
    bool canPick = false;           // a card may be taken (the opening has finished)
    int opened = 0;                 // times the panel was opened in this scene
    engine::Node* title = nullptr;
    engine::Node* title2 = nullptr;
    engine::Node* panel = nullptr;  // what is shown and hidden: both forms

    // Hooks the animation's end and starts hidden.
    void Awake() override;
    void Update(float deltaTime) override;

    // Draws the next offer: for era 0 when there is none yet, else for the era after the current one.
    void PickTwoHero();
    // Shows the panel in its full form with the current offer; nothing without an offer.
    void OpenChoose();
    // Fills the two cards from the offer.
    void UpdateHero();
    // Takes hero n into the bar, draws the next offer and hides the panel; ignored during the opening.
    void SelectThis(int n);
    // End of the opening: a card may be taken from now on.
    void EndAnimator();
    // The full form, or the collapsed one.
    void ShowBig();
    void ShowSmall();

    // True while the panel is up, in either form.
    bool IsShown() const;
    // Offer, taken heroes and the panel, for the headless driver's dumps.
    nlohmann::json DumpState() const;

    // Rows of table, in row order, that may be offered in era and were not taken.
    static std::vector<int> Candidates(const std::vector<HeroJson>& table, int era, const std::vector<int>& taken);

    // Builds the hidden panel as a root object of the scene, the hero on the
    // board and the portraits, and wires them into world.
    static ChooseHero* Create(engine::Node& sceneRoot, World& world);

private:
    void FillTexts();
};

}  // namespace game
