#include "game/progression/Skill.h"

#include <algorithm>

#include "game/board/Block.h"
#include "game/effects/Buff.h"
#include "game/bar/ButtomUI.h"
#include "game/bar/InformationPanel.h"
#include "game/effects/KuanRange.h"
#include "game/effects/RotateLight.h"
#include "game/board/World.h"
#include "game/frontend/Sound.h"
#include "game/input/Mouse.h"
#include "game/saves/SaveGame.h"
#include "game/settings/MenuData.h"

namespace game {

using enum BlockKind;

namespace {

// A hunted beast feeds this much; a cleared bomb site gives this much culture.
constexpr int kBeastFood = 2;
constexpr int kBombCulture = 5;
// Turns a peace treaty takes off a war.
constexpr int kPeaceTurns = 6;
// Reach given by the cart, the train and the airlift (100: anywhere on the board);
// each takes only a block that does not reach that far already.
constexpr int kCartReach = 4;
constexpr int kTrainReach = 6;
constexpr int kAirliftReach = 100;
// A quadrant of the board is 5 x 5 cells.
constexpr int kQuadrant = World::kSize / 2;

bool IsBuildingOrResource(BlockKind kind) { return kind >= Culture && kind <= Wonder; }

void SetLabel(engine::Node* node, const std::string& value) {
    if (node && node->text) node->text->text = value;
}

void SetPicture(engine::Node* node, const World& world, int index) {
    if (!node || !node->image || index < 0 || index >= static_cast<int>(world.sprites.size())) return;
    if (!world.sprites[index].empty()) node->image->picture = world.sprites[index];
}

void Remove(std::vector<Block*>& list, Block* b) {
    auto it = std::find(list.begin(), list.end(), b);
    if (it != list.end()) list.erase(it);
}

}  // namespace

int Skill::Price(const World& world, int n, int fallback) {
    if (!world.datas || n < 0 || n >= static_cast<int>(world.datas->skilljsons.size())) return fallback;
    const SkillJson& row = world.datas->skilljsons[n];
    int difficulty = world.menuData ? world.menuData->difficulty : 0;
    int price = 0;
    switch (difficulty) {
        case 1: price = row.cost1; break;
        case 2: price = row.cost2; break;
        case 3: price = row.cost3; break;
        case 4: price = row.cost4; break;
        // No price list for any other difficulty: the slot keeps what it showed.
        default: return fallback;
    }
    const std::vector<int>& techs = world.datas->unlockTechs;
    if (std::find(techs.begin(), techs.end(), kCheaperSkillsTech) != techs.end()) price -= 1;
    if (n == kWonderSkill) price += (2 * difficulty + 6) * static_cast<int>(world.buildings.size());
    return price;
}

void Skill::UpdateSkill(int n) {
    number = n;
    if (!world) return;
    SetPicture(this, *world, n >= 1 ? kSkillPictureBase + n : kFirstSkillPicture);
    cost = Price(*world, n, cost);
    SetLabel(text, std::to_string(cost));
}

bool Skill::Suits(int n, const Block& t) {
    switch (n) {
        case 0: case 4: case 8: case 11: case 14: case 16: return t.kind == Empty;
        case 1: return t.kind == Beast;
        case 2: return t.kind == Culture;
        case 3: return IsBuildingOrResource(t.kind) && t.speed < kCartReach;
        case 5: return IsResource(t.kind) && t.level == 1;
        case 6: return t.kind == War;
        case 7: return IsResource(t.kind) && (t.level == 1 || t.level == 2);
        case 9: return true;
        case 10: return IsBuildingOrResource(t.kind) && t.speed < kTrainReach;
        case 12: return IsBuildingOrResource(t.kind) && t.speed < kAirliftReach;
        case 13: return IsResource(t.kind) && t.level >= 1 && t.level <= 3;
        case 15: return t.kind == Bomb;
        default: return false;
    }
}

void Skill::HightLight() {
    if (!world || (world->mouse && world->mouse->DragOwner())) return;
    localScale = engine::Vec2(kHoverScale, kHoverScale);
    world->showingSkill = this;
    if (!world->datas || number < 0 || number >= static_cast<int>(world->datas->skilljsons.size())) return;
    const SkillJson& row = world->datas->skilljsons[number];
    bool english = world->menuData && world->menuData->english == 1;
    InformationPanel::Show(*world, english ? row.english : row.name,
                           english ? row.englishDiscription : row.discription);
}

void Skill::NoHighLight() {
    localScale = engine::Vec2(1, 1);
    if (!world) return;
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

void Skill::UseSkill() {
    if (!world) return;
    if (world->mouse && world->mouse->skill) world->mouse->skill->SetActive(false);
    Block* t = world->showingBlock;
    if (!t) return;  // dropped beside the board: nothing, not even a sound
    // The cell is looked at before the price is charged, so a wrong cell costs nothing.
    if (number > kLastSkill || !Suits(number, *t) || !world->canSkill(cost)) {
        if (world->sound) world->sound->PlaySkill(kRefusedSound);
        return;
    }
    Apply(*t);
    if (world->datas) {
        std::vector<int>& counts = world->datas->skillCounts;
        if (number >= static_cast<int>(counts.size())) counts.resize(number + 1, 0);
        counts[number] += 1;
    }
    if (world->sound) world->sound->PlaySkill(number);
    // The hunts and the wonder have their own show (floats, the wonder light).
    if (number != 1 && number != kWonderSkill && number != 9 && world->buff) world->buff->FlashAt(t->WorldPosition());
}

void Skill::Apply(Block& t) {
    World& w = *world;
    switch (number) {
        case 0: w.NewBlock(t.x, t.y, Food, 1); break;
        case 1:
            if (w.buttomUI) w.buttomUI->ChangeResource(Food, kBeastFood);
            w.SetFloatUI(t.BoardPosition(), Food, kBeastFood);
            t.BeDestroy();
            break;
        case 2:
            if (w.saveGame) w.saveGame->Open(true);
            break;
        case 3: t.speed = kCartReach; break;
        case 4:
            if (w.datas) w.datas->wonderBuild += 1;
            w.NewBlock(t.x, t.y, Wonder, 1);
            if (w.light1) {
                w.light1->SetWorldPosition(t.WorldPosition());
                w.light1->Build();
            }
            break;
        case 5:
            t.level = 2;
            t.FreshBlock(true);
            break;
        case 6:
            t.number -= kPeaceTurns;
            t.ShowNumber();
            if (t.number <= 0) {
                t.number = 0;
                t.ShowNumber();
                t.BeDestroy();
                Remove(w.wars, &t);
            }
            break;
        case 7:
            t.level = 3;
            t.FreshBlock(true);
            break;
        case 8:
        case 14: {
            // A gathering block: when it has appeared it pulls in every block
            // of its kind around it (3 x 3 for food, 5 x 5 for culture).
            bool food = number == 8;
            int level = food ? 2 : 4;
            Remove(w.freeBlocks, &t);
            t.kind = food ? Food : Culture;
            t.skill = true;
            t.level = level;
            t.number = level;
            t.FreshBlock(true);
            if (w.menuData && w.menuData->hard == 1) {
                t.number = level;
                t.ShowNumber();
            }
            SetPicture(t.image, w, food ? kGatherFoodPicture : kGatherCulturePicture);
            break;
        }
        case 9: {
            int left = t.x < kQuadrant ? 0 : kQuadrant;
            int down = t.y < kQuadrant ? 0 : kQuadrant;
            for (int y = down; y < down + kQuadrant; ++y) {
                for (int x = left; x < left + kQuadrant; ++x) {
                    Block* b = w.blockCells[x][y];
                    if (!b || b->kind != Beast) continue;
                    b->BeDestroy();
                    if (w.buttomUI) w.buttomUI->ChangeResource(Food, kBeastFood);
                    w.SetFloatUI(b->BoardPosition(), Food, kBeastFood);
                }
            }
            break;
        }
        case 10: t.speed = kTrainReach; break;
        case 11: w.NewBlock(t.x, t.y, Food, 3); break;
        case 12: t.speed = kAirliftReach; break;
        case 13:
            t.level = 4;
            t.FreshBlock(true);
            break;
        case 15:
            t.BeDestroy();
            if (w.buttomUI) w.buttomUI->ChangeResource(Culture, kBombCulture);
            w.SetFloatUI(t.BoardPosition(), Culture, kBombCulture);
            break;
        case 16: w.RocketHere(t.BoardPosition()); break;
        default: break;
    }
}

}  // namespace game
