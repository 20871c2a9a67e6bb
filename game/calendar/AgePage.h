#pragma once
// The era page: a card over the whole screen with the new era's picture,
// name and text. It opens when shown and plays its closing animation once the
// bool "disAppear" of its animator is set, then takes itself off the screen.
// The calendar fills and shows it; the page itself knows no game rules.
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"

namespace game {

class AgePage : public engine::Node {
public:
    // The page draws on a surface of its own, above the pointer follower's
    // floating panels (a cell's description under a resting pointer) and the
    // drop preview's marks, below the hero choice that follows it.
    static constexpr int kSortOrder = 13;

    explicit AgePage(std::string name = "AgePage");

    engine::Animator animator;
    engine::Node* picture = nullptr;      // the era's picture
    engine::Node* title = nullptr;        // the era's name
    engine::Node* discription = nullptr;  // the era's text
    engine::Node* hint = nullptr;         // the label of how to go on: faint until the page can be closed

    // Builds the page (hidden) as the last child of parent, laid out in the 1920 x 1080 frame.
    static AgePage* Build(engine::Node& parent);

    // Shows the page, its hint faint, and starts its opening animation.
    void Open();
    // The hint at full strength: the page can be closed now.
    void HintReady();
    bool HintIsReady() const;
    // Starts the closing animation; the page hides itself at its end.
    void Close();
    // True while the page is on screen (opening, open or closing).
    bool Shown() const { return ActiveSelf(); }

    // Hooks the closing animation's end.
    void Awake() override;
    // The animation runs on real time, so a paused game cannot hold the page.
    void Update(float deltaTime) override;

private:
    // End of the closing animation.
    void EndClose();
};

}  // namespace game
