#pragma once
// The battle scene with a pointer: presses, moves and releases go through the
// headless platform and the engine's event path, as a player's would. Cells
// are found on screen by their drawn rectangles.
#include <string>

#include "BoardSceneFixture.h"
#include "engine/platform/InputEvent.h"
#include "engine/scene/Engine.h"
#include "game/endings/EndGame.h"
#include "game/effects/Sound.h"
#include "game/input/Mouse.h"
#include "game/progression/ChooseHero.h"

namespace board_test {

using engine::InputEventType;
using engine::Vec2;

// -1 drags with the left mouse button, 0 and above with that finger.
constexpr int kMouse = -1;

class MoveScene : public BoardScene {
protected:
    Vec2 At(int x, int y) { return Cell(x, y).WorldRect().Center(); }

    void Down(Vec2 p, int pointer = kMouse) { fx->Press(p, pointer); }
    void MoveTo(Vec2 p, int pointer = kMouse) { fx->PointerMove(p, pointer); }
    void Up(Vec2 p, int pointer = kMouse) { fx->PointerUp(p, pointer); }
    // Picks a cell up, carries it to a screen point and lets go there.
    void DragTo(int fromX, int fromY, Vec2 to, int pointer = kMouse) {
        Down(At(fromX, fromY), pointer);
        MoveTo(to, pointer);
        Up(to, pointer);
    }
    void Drag(int fromX, int fromY, int toX, int toY, int pointer = kMouse) {
        DragTo(fromX, fromY, At(toX, toY), pointer);
    }
    // A press and a release where nothing else is (the era page takes any press).
    void Click(Vec2 p = {5, 5}) {
        Down(p);
        Up(p);
    }
    game::TimeScore& Calendar() { return *world->buttomUI->timeScore; }
    // How often a move-sound slot has played so far.
    int MoveSounds(int slot) {
        const auto& clips = world->sound->moveSounds;
        if (slot < 0 || slot >= static_cast<int>(clips.size()) || !clips[slot]) return -1;
        int n = 0;
        for (const auto& c : world->sound->History()) n += c == clips[slot];
        return n;
    }
    // A quiet board whose pool is empty: turns draw no block, so moves follow each other at once.
    game::World& LoadStill(int hard = 0) {
        Load(hard);
        // A Hero Mode game opens with the hero choice; these boards are played without heroes.
        if (world->chooseHero && world->chooseHero->panel) world->chooseHero->panel->SetActive(false);
        world->appearBlocks.clear();
        world->appearCount = 0;
        world->datas->gailv.assign(world->datas->gailv.size(), 0);
        world->datas->limits = {0, 6, 6, 6, 0, 0, 0, 0};
        world->datas->NewPoor();
        engine::Log::SetQuiet(true);
        return *world;
    }
    void TearDown() override {
        engine::Log::SetQuiet(false);
        BoardScene::TearDown();
    }
};

}  // namespace board_test
