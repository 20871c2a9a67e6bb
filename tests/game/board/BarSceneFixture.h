#pragma once
// The battle scene with the pointer follower and its information panel laid
// over the canvas, and a piece that can hold the one drag, for tests of what
// the bar, the cells and the board effects show.
#include <string>

#include "engine/scene/Engine.h"
#include "game/bar/InformationPanel.h"
#include "game/input/GameplayDragSource.h"
#include "game/input/Mouse.h"
#include "tests/game/board/BoardSceneFixture.h"

namespace bar_test {

// A piece that only holds a drag: it lets the tests put the pointer controller into a drag.
class HeldPiece : public game::GameplayDragSource {
public:
    explicit HeldPiece(game::World* w) : GameplayDragSource("HeldPiece"), world(w) {}
    game::World* world;
    game::World* DragWorld() const override { return world; }

protected:
    bool CanBeginDrag() override { return true; }
    void BeginDragVisuals() override {}
    void RestoreDragVisuals() override {}
    void CommitDrag() override {}
};

class BarScene : public board_test::BoardScene {
protected:
    // The quiet battle scene with its pointer follower and information panel.
    game::World& LoadWithPanel(int english = 0) {
        Menu().english = english;
        Prefs().SetInt("english", english);
        Prefs().SetInt("firstOpen", 1);
        LoadQuiet();
        if (!world->mouse) {
            engine::Node* overlay = fx->engine.Find("Canvas")->Add<engine::Node>("Overlay");
            overlay->SetStretch();
            world->mouse = overlay->Add<game::Mouse>();
            world->mouse->sizeDelta = {0, 0};
        }
        mouse = world->mouse;
        if (!mouse->information) game::InformationPanel::Build(*mouse);
        fx->Frame();
        return *world;
    }
    // Moves the mouse to a screen point and plays one frame.
    void MoveTo(engine::Vec2 at) {
        fx->PointerMove(at);
    }
    engine::Vec2 Away() const { return {2, fx->engine.ScreenSize().y - 2}; }
    bool PanelShown() const { return world->mouse->information->ActiveSelf(); }
    std::string PanelName() const { return world->mouse->inforName->text->text; }
    std::string PanelText() const { return world->mouse->inforDiscrption->text->text; }

    game::Mouse* mouse = nullptr;
};

}  // namespace bar_test
