#pragma once
// The page-by-page guide over the battle scene at the player's first new
// game of each mode: six pages for a normal game, four for Hero Mode. The
// continue button, a click or tap anywhere, a right click, Enter and Space
// turn the page; while it shows, nothing behind it can be touched. At its end
// the mode's flag is stored, so each guide is shown until it has been read
// through once. Each page frames the part of the screen it explains.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace game {

class World;

class StartGame : public engine::Node {
public:
    static constexpr int kNormalPages = 6;
    static constexpr int kHardPages = 4;
    // The page of the Hero Mode guide that explains heroes: the hero choice opens with it.
    static constexpr int kHeroPage = 2;

    // The English texts; the Chinese ones are laid out with the pages, but for the heading.
    // The texts' ids (English), shown in the player's language.
    static const char* const kTitle;
    static const char* const kTexts[kNormalPages];
    static const char* const kHardTexts[kHardPages];

    explicit StartGame(std::string name = "StartGame") : Node(std::move(name)) {}

    World* world = nullptr;
    engine::Node* title = nullptr;               // the heading
    std::vector<engine::Node*> texts;            // normal pages, each with its label "Text"
    std::vector<engine::Node*> hardTexts;        // Hero Mode pages
    engine::Node* continueButton = nullptr;      // a button, or none
    int count = 0;                               // page now shown
    // What each page points at (empty: nothing) and the frame drawn around it.
    std::vector<std::vector<engine::Node*>> pointsAt, hardPointsAt;
    engine::Node* marker = nullptr;

    // Shows the first page, the English texts when they are wanted, and wires the button.
    void Start() override;
    // Right click, Enter and Space (the controller's A) turn the page; the frame follows what
    // the page explains; the heading names the controller's button while it is in use.
    void Update(float deltaTime) override;
    void LateUpdate(float deltaTime) override;
    // A click or tap on the guide turns the page.
    bool OnPointerClick(engine::PointerEvent& e) override;
    bool HandlesPointer() const override { return true; }

    // One page on; in Hero Mode the step from page 1 to page 2 opens the hero choice.
    void NextStep();
    // Hides the guide and stores that the guide of that mode has been seen.
    void EndNormalGuide();
    void EndHardGuide();
    // Shows page 0 of the current mode's guide.
    void AllPosition();
    // Puts the English texts on every page of both guides.
    void ChangeLanguage();

    // True while the guide is up.
    bool Showing() const { return ActiveInHierarchy(); }
    nlohmann::json DumpState() const;

private:
    // Puts the heading for the device in use: the right click, or the controller's A.
    void ShowTitle(bool controller);
    bool controllerTitle_ = false;
    bool Hard() const;
    const std::vector<engine::Node*>& Pages() const { return Hard() ? hardTexts : texts; }
    void PlaceMarker();
};

}  // namespace game
