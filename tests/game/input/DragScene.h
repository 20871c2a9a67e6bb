#pragma once
// A small battle-scene stand-in for drag tests on a 1920 x 1080 headless
// screen (reference frame = screen pixels): two draggable test pieces, a
// 3 x 2 patch of board cells of which 2 x 2 are in play, a bar covering one
// cell, a cell of another board, and the Mouse with its ghost and panel on
// top. Pointers are driven through the engine's real event path.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "game/board/Block.h"
#include "game/board/World.h"
#include "game/input/GameplayDragSource.h"
#include "game/input/Mouse.h"
#include "support/HeadlessFixture.h"

namespace drag_test {

using engine::InputEventType;
using engine::Vec2;

// A piece that records the steps of the drag protocol it is put through.
class TestPiece : public game::GameplayDragSource {
public:
    explicit TestPiece(std::string name) : GameplayDragSource(std::move(name)) {}
    game::World* world = nullptr;
    bool allow = true;
    std::vector<std::string> calls;
    game::Block* target = nullptr;  // World::showingBlock at the commit
    bool holdingAtCommit = true;
    bool ignoreFocusAndPause = false;  // a piece that keeps its drag through both

    game::World* DragWorld() const override { return world; }
    void OnApplicationFocus(bool hasFocus) override {
        if (!ignoreFocusAndPause) GameplayDragSource::OnApplicationFocus(hasFocus);
    }
    void OnApplicationPause(bool paused) override {
        if (!ignoreFocusAndPause) GameplayDragSource::OnApplicationPause(paused);
    }
    int Count(const std::string& step) const {
        int n = 0;
        for (const auto& c : calls) n += c == step;
        return n;
    }

protected:
    bool CanBeginDrag() override {
        calls.push_back("CanBeginDrag");
        return allow;
    }
    void BeginDragVisuals() override { calls.push_back("Begin"); }
    void RestoreDragVisuals() override { calls.push_back("Restore"); }
    void CommitDrag() override {
        calls.push_back("Commit");
        target = world->showingBlock;
        holdingAtCommit = holding;
    }
};

// A pointer: the left mouse button (-1) or a finger (0 and above).
struct Pointer {
    const char* name;
    int id;
};
inline void PrintTo(const Pointer& p, std::ostream* os) { *os << p.name; }

struct DragScene {
    static constexpr Vec2 kScreenCentre{960, 540};
    static constexpr Vec2 kCellSize{100, 100};

    // Declared first so the board outlives the scene's teardown.
    std::unique_ptr<game::World> world = std::make_unique<game::World>();
    std::unique_ptr<game::World> otherWorld = std::make_unique<game::World>();
    testing_support::HeadlessFixture fx;
    engine::Node* canvas = nullptr;
    TestPiece* a = nullptr;
    TestPiece* b = nullptr;
    game::Block* cells[3][2] = {};  // [x][y]
    game::Block* otherCell = nullptr;
    engine::Node* bar = nullptr;
    engine::Node* menu = nullptr;
    game::Mouse* mouse = nullptr;
    game::Block* ghost = nullptr;
    engine::Node* panel = nullptr;
    int pointer = -1;

    // Screen points of the pieces and cells.
    static Vec2 PieceA() { return {300, 300}; }
    static Vec2 PieceB() { return {300, 600}; }
    static Vec2 Cell(int x, int y) { return {1000.0f + 100 * x, 300.0f + 100 * y}; }
    static Vec2 OtherCell() { return {1000, 700}; }
    static Vec2 Nothing() { return {600, 900}; }

    static void Place(engine::Node* n, Vec2 screen, Vec2 size) { n->SetCentered(screen - kScreenCentre, size); }

    DragScene() {
        world->wideLimit = 2;
        world->hightLimit = 2;
        otherWorld->wideLimit = otherWorld->hightLimit = 10;
        canvas = fx.engine.SceneRoot().Add<engine::Node>("Canvas");
        a = AddPiece("PieceA", PieceA());
        b = AddPiece("PieceB", PieceB());
        engine::Node* board = canvas->Add<engine::Node>("Board");
        board->SetStretch();
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y) cells[x][y] = AddCell(board, world.get(), x, y, Cell(x, y));
        otherCell = AddCell(board, otherWorld.get(), 0, 0, OtherCell());
        // The bar lies over cell (1, 1): the cell is hidden beneath it.
        bar = canvas->Add<engine::Node>("Bar");
        Place(bar, Cell(1, 1), kCellSize);
        bar->AddImage();
        menu = canvas->Add<engine::Node>("Menu");
        menu->SetActive(false);

        engine::Node* overlay = canvas->Add<engine::Node>("Overlay");
        overlay->SetStretch();
        mouse = overlay->Add<game::Mouse>();
        mouse->sizeDelta = {0, 0};
        ghost = mouse->Add<game::Block>("Ghost");
        ghost->world = world.get();
        ghost->onMouse = true;
        ghost->sizeDelta = kCellSize;
        ghost->AddImage();
        panel = mouse->Add<engine::Node>("Information");
        panel->sizeDelta = {400, 200};
        panel->AddImage();
        panel->SetActive(false);
        mouse->block = ghost;
        mouse->information = panel;
        world->mouse = mouse;
        otherWorld->mouse = mouse;
        fx.Frame();
    }

    TestPiece* AddPiece(const std::string& name, Vec2 at) {
        auto* p = canvas->Add<TestPiece>(name);
        p->world = world.get();
        Place(p, at, kCellSize);
        p->AddImage();
        return p;
    }

    game::Block* AddCell(engine::Node* board, game::World* owner, int x, int y, Vec2 at) {
        auto* c = board->Add<game::Block>("Block" + std::to_string(x) + std::to_string(y));
        c->world = owner;
        c->x = x;
        c->y = y;
        Place(c, at, kCellSize);
        c->AddImage();
        return c;
    }

    // Pointer events of the current pointer, played in the next frame.
    void Down(Vec2 at) { engine::PointerInput::Send(fx.platform, engine::PointerPhase::Down, pointer, at); }
    void Move(Vec2 at) { engine::PointerInput::Send(fx.platform, engine::PointerPhase::Move, pointer, at); }
    void Up(Vec2 at) { engine::PointerInput::Send(fx.platform, engine::PointerPhase::Up, pointer, at); }
    void Frame(int n = 1) { fx.Frame(n); }
    // Press on a piece and carry it over a point.
    void Pick(Vec2 from, Vec2 over) {
        Down(from);
        Frame();
        Move(over);
        Frame();
    }
};

}  // namespace drag_test
