#pragma once
// A Hero Mode battle scene for hero tests: Hard, as the menu starts it, with
// a quiet pool (beasts only) and the opening choice put away, so a test puts
// the blocks it needs on the board, gives the player a hero and drags it
// from its bar slot onto a cell with injected mouse events.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/board/BoardSceneFixture.h"
#include "game/board/Block.h"
#include "game/bar/ButtomUI.h"
#include "game/effects/FloatUI.h"
#include "game/effects/Sound.h"
#include "game/progression/ChooseHero.h"
#include "game/progression/Hero.h"
#include "game/progression/HeroShow.h"

namespace hero_test {

using board_test::Placed;

class HeroScene : public board_test::BoardScene {
public:
    // The board scene's helpers, open to the tables of cases.
    using BoardScene::Cell;
    using BoardScene::fx;
    using BoardScene::Free;
    using BoardScene::Kinds;
    using BoardScene::Put;
    using BoardScene::Settle;
    using BoardScene::WidenBoard;
    using BoardScene::world;

    // Hard (Hero Mode, difficulty 3) with the opening offer drawn but its panel put away.
    game::World& LoadHero() {
        Menu().difficulty = 3;
        Load(1);
        world->appearBlocks.clear();
        world->appearCount = 0;
        world->datas->gailv = {0, 0, 0, 0, 0, 1, 0, 0};
        world->datas->limits = {0, 6, 6, 6, 0, 0, 0, 0};
        world->datas->NewPoor();
        if (world->chooseHero && world->chooseHero->panel) world->chooseHero->panel->SetActive(false);
        return *world;
    }
    // The player holds exactly these heroes, in slot order.
    void Give(const std::vector<int>& heroes) {
        world->buttomUI->heroNumbers = heroes;
        world->buttomUI->UpdateHero();
    }
    engine::Vec2 SlotCentre(int slot) const { return world->buttomUI->heroes[slot]->WorldRect().Center(); }
    engine::Vec2 CellCentre(int x, int y) const { return world->blockCells[x][y]->WorldRect().Center(); }
    // Presses on a hero slot, carries the pointer to a point and releases it there.
    void DragSlotTo(int slot, engine::Vec2 to) {
        fx->PointerMove(SlotCentre(slot));
        fx->PointerDown(SlotCentre(slot));
        fx->PointerMove(to);
        fx->PointerUp(to);
    }
    // Plays until the hero on the board has acted (or gives up).
    void WaitForAction(int limit = 300) {
        for (int i = 0; i < limit && world->heroShow->ActiveSelf(); ++i) fx->Frame();
        ASSERT_FALSE(world->heroShow->ActiveSelf()) << "the hero never acted";
    }
    // Gives hero n, drops it on cell (x, y) through the drag path and lets it act.
    void UseHero(int n, int x, int y) {
        Give({n});
        DragSlotTo(0, CellCentre(x, y));
        ASSERT_TRUE(world->heroShow->ActiveSelf()) << "hero " << n << " was not put down";
        WaitForAction();
    }
    // A stock with what is still on its way to it.
    int FoodTotal() const { return world->food + world->buttomUI->food->numberWait; }
    int RockTotal() const { return world->rock + world->buttomUI->rock->numberWait; }
    int CultureTotal() const { return world->culture + world->buttomUI->culture->numberWait; }
    // Puts kind into every free cell of the active region at once (no appearance).
    void Fill(game::BlockKind kind) {
        for (game::Block* b : std::vector<game::Block*>(world->freeBlocks)) {
            b->kind = kind;
            b->level = 1;
            b->CheckNull();
        }
    }
    // Texts of the floating numbers shown now, sorted.
    std::vector<std::string> Floats() const {
        std::vector<std::string> out;
        for (const game::FloatUI* f : world->floatUIs)
            if (f->ActiveSelf() && f->text && f->text->text) out.push_back(f->text->text->text);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Puts a block on the board and sets the number it shows (as a decayed Hero Mode number would).
    void PutNumbered(int x, int y, game::BlockKind kind, int level, int number) {
        Put({{x, y, kind, level}});
        Cell(x, y).number = number;
        Cell(x, y).ShowNumber();
    }
    void HideFloats() {
        for (game::FloatUI* f : world->floatUIs) f->SetActive(false);
    }
};

}  // namespace hero_test
