/*
 * Describes a hero of the bar while the pointer is over it and carries it to a board cell by
 * dragging. HightLight and NoHighLight share World::showingHero and the pointer's information
 * node. The drag changes only what is drawn until CommitDrag, which hands the move to the world,
 * puts the hero down and takes its number out of the bar's list.
 */
#include "game/progression/Hero.h"

#include <algorithm>

#include "game/bar/ButtomUI.h"
#include "game/board/Block.h"
#include "game/bar/InformationPanel.h"
#include "game/effects/KuanRange.h"
#include "game/board/World.h"
#include "game/input/Mouse.h"
#include "game/progression/HeroShow.h"
#include "game/settings/MenuData.h"
#include "game/settings/Texts.h"

namespace game {

Hero* Hero::Create(engine::Node& parent, float size, World* world) {
    Hero* slot = parent.Add<Hero>("Hero");
    slot->SetCentered({0, 0}, {size, size});
    // The whole slot takes the press, also where the portrait is transparent.
    slot->AddImage("", engine::Color::Clear());
    slot->world = world;
    engine::Node* picture = slot->Add<engine::Node>("Picture");
    picture->SetStretch();
    engine::Image& image = picture->AddImage("");
    image.preserveAspect = true;
    // The picture lets the pointer through, so the press lands on the slot itself.
    image.raycastTarget = false;
    slot->image = picture;
    slot->SetActive(false);
    return slot;
}

void Hero::ShowPicture(int sprite) {
    if (!image || !image->image || !world || !world->datas) return;
    const std::vector<std::string>& portraits = world->datas->heroSprites;
    // A number outside the portrait list gives an empty picture name instead of a read past the
    // end.
    image->image->picture = sprite >= 0 && sprite < static_cast<int>(portraits.size()) ? portraits[sprite] : "";
}

void Hero::UpdateHero(int n) {
    number = n;
    ShowPicture(n);
}

void Hero::HightLight() {
    // A slot stays at rest while something is being dragged, so its description cannot replace
    // what the drag shows.
    if (!world || (world->mouse && world->mouse->DragOwner())) return;
    if (!world->datas || number < 0 || number >= static_cast<int>(world->datas->heroJsons.size())) return;
    localScale = engine::Vec2(kHighlightScale, kHighlightScale);
    world->showingHero = this;
    const HeroJson& row = world->datas->heroJsons[number];
    Language language = LanguageOf(world->menuData);
    if (world->mouse && world->mouse->information)
        world->mouse->information->anchoredPosition = engine::Vec2(0, kInformationY);
    InformationPanel::Show(*world, TableText(language, "hero name", row.name, row.englishName), TableText(language, "hero discription", row.discription, row.englishDis));
    // The wells stand in a column at the screen's left edge: the description goes to their right.
    if (world->mouse) world->mouse->KeepInformationClearOf(WorldRect(), false);
}

void Hero::NoHighLight() {
    localScale = engine::Vec2(1, 1);
    if (!world) return;
    if (world->mouse && world->mouse->information) world->mouse->information->anchoredPosition = engine::Vec2(0, 0);
    // Withdraws only its own claim: if another slot has already set showingHero, that one stays.
    if (world->showingHero == this) world->showingHero = nullptr;
    InformationPanel::Hide(*world);
}

bool Hero::OnPointerEnter(engine::PointerEvent&) {
    HightLight();
    return true;
}

bool Hero::OnPointerExit(engine::PointerEvent&) {
    NoHighLight();
    return true;
}

// BeginDragVisuals uses world without a check and relies on this test having passed.
bool Hero::CanBeginDrag() {
    return world && world->datas && number >= 0 && number < static_cast<int>(world->datas->heroJsons.size());
}

void Hero::BeginDragVisuals() {
    // Changes the picture but not number, so RestoreDragVisuals can bring the portrait back from
    // number.
    ShowPicture(HeroShow::kEmptySlotPicture);
    world->PickUpHero(number);
    // The frame is told both the hero number and that it stands for a hero; RestoreDragVisuals
    // clears the hero flag again.
    if (KuanRange* frame = world->kuanRange) {
        frame->number = number;
        frame->hero = true;
    }
}

void Hero::RestoreDragVisuals() {
    ShowPicture(number);
    if (world->heroShow) world->heroShow->HideGhost();
    if (KuanRange* frame = world->kuanRange) {
        frame->hero = false;
        if (frame->image) frame->image->SetActive(false);
    }
}

// Asks the same DropEffects::PutHero that HeroShow::HeroAction later carries out, so a change to
// the rule reaches both the preview and the result.
DropEffects::Outcome Hero::PreviewDrop(const Block& cell) const {
    if (!world) return {};
    return DropEffects::PutHero(world->DropBoard(), number, {cell.x, cell.y});
}

void Hero::CommitDrag() {
    if (!world->showingBlock) return;
    int slot = 0;
    if (world->buttomUI) {
        const std::vector<Hero*>& slots = world->buttomUI->heroes;
        auto at = std::find(slots.begin(), slots.end(), this);
        // The slot's place in the bar, counted from 0: the second entry gives 1. Without a bar or
        // a match it stays 0.
        if (at != slots.end()) slot = static_cast<int>(at - slots.begin());
    }
    world->AcceptMove(Move::Hero(slot, number, world->showingBlock->x, world->showingBlock->y));
    world->PutDownHero(number);
    if (!world->buttomUI) return;
    std::vector<int>& held = world->buttomUI->heroNumbers;
    auto it = std::find(held.begin(), held.end(), number);
    // Removes one entry only: with 4 and 9 held, putting down 9 leaves 4. The bar then refreshes
    // its slots from the shorter list.
    if (it != held.end()) held.erase(it);
    world->buttomUI->UpdateHero();
}

}  // namespace game
