/*
 * Runs one skill slot through hovering, dragging and dropping, and carries the skill's effect out
 * on the board. UpdateSkill fixes the slot's number and caches its cost; the preview and the
 * payment both read that cached cost, so the slot must be refreshed when a price may have changed.
 * A drop reaches UseSkill, which takes its target from World::showingBlock, tests the cell,
 * charges the price, records the move and hands over to Apply. Apply and PreviewDrop both ask
 * DropEffects::UseSkill for the outcome, so the rules stay there and Apply turns the resulting
 * steps into changes of live blocks.
 */
#include "game/progression/Skill.h"

#include "game/core/SkillRules.h"

#include <algorithm>

#include "game/board/Block.h"
#include "game/effects/Buff.h"
#include "game/bar/ButtomUI.h"
#include "game/bar/InformationPanel.h"
#include "game/effects/KuanRange.h"
#include "game/effects/RotateLight.h"
#include "game/board/World.h"
#include "game/effects/Sound.h"
#include "game/input/Mouse.h"
#include "game/settings/MenuData.h"
#include "game/settings/Texts.h"

namespace game {

using enum BlockKind;

namespace {

void SetLabel(engine::Node* node, const std::string& value) {
    if (node && node->text) node->text->text = value;
}

// An index outside the sheet or an empty entry leaves the picture the node already has.
void SetPicture(engine::Node* node, const World& world, int index) {
    if (!node || !node->image || index < 0 || index >= static_cast<int>(world.sprites.size())) return;
    if (!world.sprites[index].empty()) node->image->picture = world.sprites[index];
}

// Erases the first match only, comparing pointers without reading the block; a block not in the
// list is no error.
void Remove(std::vector<Block*>& list, Block* b) {
    auto it = std::find(list.begin(), list.end(), b);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// Without data or a table row the caller's fallback comes back unchanged. A missing menuData
// counts as difficulty 0, which lies outside 1-4.
int Skill::Price(const World& world, int n, int fallback) {
    if (!world.datas || n < 0 || n >= static_cast<int>(world.datas->skilljsons.size())) return fallback;
    const SkillJson& row = world.datas->skilljsons[n];
    const int cost[4] = {row.cost1, row.cost2, row.cost3, row.cost4};
    int difficulty = world.menuData ? world.menuData->difficulty : 0;
    return SkillRules::Price(cost, n, difficulty, world.datas->unlockTechs, static_cast<int>(world.buildings.size()),
                             fallback);
}

void Skill::UpdateSkill(int n) {
    number = n;
    if (!world) return;
    // Skill 5 shows entry 47 + 5 = 52, while skill 0 has its own entry, 70. Skills 8 and 14 come
    // out at 55 and 61, the same entries Apply gives to the gathering blocks they make.
    SetPicture(this, *world, n >= 1 ? kSkillPictureBase + n : kFirstSkillPicture);
    // The old cost is the fallback, so a number without a table row keeps the price shown before.
    cost = Price(*world, n, cost);
    SetLabel(text, std::to_string(cost));
}

bool Skill::Suits(int n, const Block& t) {
    return DropEffects::SkillSuits(n, {t.kind, t.land, t.level, t.number, t.speed, t.canMove});
}

void Skill::HightLight() {
    if (!world || (world->mouse && world->mouse->DragOwner())) return;
    localScale = engine::Vec2(kHoverScale, kHoverScale);
    world->showingSkill = this;
    // The slot has already grown and claimed showingSkill here; a number without a table row loses
    // only its description.
    if (!world->datas || number < 0 || number >= static_cast<int>(world->datas->skilljsons.size())) return;
    const SkillJson& row = world->datas->skilljsons[number];
    Language language = LanguageOf(world->menuData);
    InformationPanel::Show(*world, TableText(language, "skill name", row.name, row.english),
                           TableText(language, "skill discription", row.discription, row.englishDiscription));
    // The skills stand in two rows in the bar: the description goes above it, clear of them all.
    InformationPanel::KeepAboveBar(*world);
}

void Skill::NoHighLight() {
    localScale = engine::Vec2(1, 1);
    if (!world) return;
    // Cleared only while it still points here, so a late exit cannot wipe the claim of another
    // slot entered meanwhile.
    if (world->showingSkill == this) world->showingSkill = nullptr;
    InformationPanel::Hide(*world);
}

bool Skill::OnPointerEnter(engine::PointerEvent&) {
    HightLight();
    return true;
}

bool Skill::OnPointerExit(engine::PointerEvent&) {
    NoHighLight();
    return true;
}

// BeginDragVisuals uses world without a check and relies on this test having passed. A row beyond
// kLastSkill can still be dragged; UseSkill then refuses it.
bool Skill::CanBeginDrag() {
    return world && world->datas && number >= 0 && number < static_cast<int>(world->datas->skilljsons.size());
}

void Skill::ShowPicture(bool shown) {
    if (image) image->color.a = shown ? 1.0f : 0.0f;
}

void Skill::BeginDragVisuals() {
    ShowPicture(false);
    world->StartSkill(number);
    if (world->kuanRange) {
        world->kuanRange->skill = true;
        world->kuanRange->number = number;
    }
}

// The picture comes back before the world check, so the slot never stays invisible after a drag.
void Skill::RestoreDragVisuals() {
    ShowPicture(true);
    if (!world) return;
    if (world->kuanRange) {
        world->kuanRange->skill = false;
        if (world->kuanRange->image) world->kuanRange->image->SetActive(false);
    }
    if (world->mouse && world->mouse->skill) world->mouse->skill->SetActive(false);
}

void Skill::CommitDrag() { UseSkill(); }

// Found by pointer in the bar's list. The result 0 is ambiguous: the first well, or a slot that is
// not in the list.
int Skill::Well() const {
    if (!world || !world->buttomUI) return 0;
    const std::vector<engine::Node*>& wells = world->buttomUI->skills;
    auto it = std::find(wells.begin(), wells.end(), this);
    return it == wells.end() ? 0 : static_cast<int>(it - wells.begin());
}

// An empty outcome means the price cannot be paid.
DropEffects::Outcome Skill::PreviewDrop(const Block& cell) const {
    if (!world || !world->CanPay(cost)) return {};
    return DropEffects::UseSkill(world->DropBoard(), number, {cell.x, cell.y});
}

void Skill::UseSkill() {
    if (!world) return;
    if (world->mouse && world->mouse->skill) world->mouse->skill->SetActive(false);
    Block* t = world->showingBlock;
    if (!t) return;  // dropped beside the board: nothing, not even a sound
    // The cell is looked at before the price is charged, so a wrong cell costs nothing.
    const bool suits = number <= kLastSkill && Suits(number, *t);
    // Recording has to come before canSkill, which takes the price; afterwards the industry would
    // already be lower. CanPay asks without charging, so a refused drop records no move.
    if (suits && world->CanPay(cost) && world->frontEnd) world->frontEnd->RecordMove();
    // The order matters: on an unsuitable cell the test stops before canSkill is called.
    if (!suits || !world->canSkill(cost)) {
        if (world->sound) world->sound->PlaySkill(kRefusedSound);
        return;
    }
    world->AcceptMove(Move::Skill(Well(), number, t->x, t->y));
    Apply(*t);
    if (world->datas) {
        std::vector<int>& counts = world->datas->skillCounts;
        // The list grows on demand: the first use of skill 5 on an empty list makes six entries,
        // five of them 0, before the count goes up.
        if (number >= static_cast<int>(counts.size())) counts.resize(number + 1, 0);
        counts[number] += 1;
    }
    if (world->sound) world->sound->PlaySkill(number);
    // The hunts and the wonder have their own show (floats, the wonder light).
    if (number != 1 && number != kWonderSkill && number != 9 && world->buff) world->buff->FlashAt(t->WorldPosition());
}

void Skill::Apply(Block& t) {
    World& w = *world;
    // Worked out before anything changes, so before and after in each step describe the cell as it
    // was at the drop.
    const DropEffects::Outcome effect = DropEffects::UseSkill(w.DropBoard(), number, {t.x, t.y});
    if (effect.steps.empty()) {
        // The save skill opens the slots; nothing on the board changes.
        if (number == 2 && w.frontEnd) w.frontEnd->OpenSlotsToSave();
        return;
    }
    const DropEffects::Step& first = effect.steps.front();
    auto gainAt = [&w](const DropEffects::Step& s, Block& b) {
        if (s.gain == 0) return;
        if (w.buttomUI) w.buttomUI->ChangeResource(s.gainKind, s.gain);
        w.SetFloatUI(b.BoardPosition(), s.gainKind, s.gain);
    };
    switch (number) {
        case 0:
        case 11: w.NewBlock(t.x, t.y, first.after.kind, first.after.level); break;
        case 4:
            if (w.datas) w.datas->wonderBuild += 1;
            // A wonder is queued at level 1; the level it shows is set as it appears.
            w.NewBlock(t.x, t.y, Wonder, 1);
            if (w.light1) {
                w.light1->SetWorldPosition(t.WorldPosition());
                w.light1->Build();
            }
            break;
        case 3:
        case 10:
        case 12: t.speed = first.after.speed; break;
        case 5:
        case 7:
        case 13:
            t.level = first.after.level;
            t.FreshBlock(true);
            break;
        case 6:
            // The lowered count is shown first; if the step ends the war, the final number
            // replaces it before the block is destroyed and leaves the list of wars.
            t.number = first.before.number - DropEffects::kPeaceTurns;
            t.ShowNumber();
            if (first.change == DropEffects::Change::Destroy) {
                t.number = first.after.number;
                t.ShowNumber();
                t.BeDestroy();
                Remove(w.wars, &t);
            }
            break;
        case 8:
        case 14: {
            // A gathering block: when it has appeared it pulls in every block
            // of its kind around it (3 x 3 for food, 5 x 5 for culture).
            Remove(w.freeBlocks, &t);
            t.kind = first.after.kind;
            t.skill = true;
            t.level = first.after.level;
            t.number = first.after.number;
            t.FreshBlock(true);
            if (w.menuData && w.menuData->hard == 1) {
                // Written again after FreshBlock so that the number from the step is the one that
                // stands and is shown.
                t.number = first.after.number;
                t.ShowNumber();
            }
            // Set after FreshBlock so the gathering picture is the last one written.
            SetPicture(t.image, w, number == 8 ? kGatherFoodPicture : kGatherCulturePicture);
            break;
        }
        case 1:
        case 9:
        case 15:
            // Hunts and the bomb site: each block destroyed pays where it stood.
            for (const DropEffects::Step& s : effect.steps) {
                // Steps index the grid directly, so their coordinates must lie on the board. An
                // empty cell is skipped and pays nothing.
                Block* b = w.blockCells[s.x][s.y];
                if (!b) continue;
                if (number == 1) {
                    gainAt(s, *b);
                    b->BeDestroy();
                } else {
                    // Here the gain follows the destruction and still reads the block's position,
                    // so BeDestroy must leave the object usable until this step is done.
                    b->BeDestroy();
                    gainAt(s, *b);
                }
            }
            break;
        case 16: w.RocketHere(t.BoardPosition()); break;
        default: break;
    }
}

}  // namespace game
