/*
 * Shows a hero under the pointer while it is dragged, then on the board, and carries out its
 * action. PutDown stores the hero and cell in number, x and y and starts the animation; its end
 * event leads through EndHeroShow to HeroAction, which reads those three fields. HeroAction
 * applies the steps worked out by DropEffects::PutHero, then adds the random placements, the
 * wonder or the calendar change. PickUp and HideGhost borrow the pointer's skill icon and must
 * leave it fit for skill drags.
 */
#include "game/progression/HeroShow.h"

#include <algorithm>

#include "engine/anim/AnimController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "game/board/Block.h"
#include "game/core/BoardRules.h"
#include "game/core/DropEffects.h"
#include "game/bar/ButtomUI.h"
#include "game/effects/RotateLight.h"
#include "game/calendar/TimeScore.h"
#include "game/board/World.h"
#include "game/effects/Sound.h"
#include "game/input/Mouse.h"
#include "game/progression/Skill.h"

namespace game {

using enum BlockKind;

namespace {

// Move-sound slot of a pick-up, and the other-sound slot of a put-down.
constexpr int kSoundPickUp = 5;
constexpr int kSoundPutDown = 6;
constexpr int kTurnsBack = DropEffects::kTurnsBack;
// The portrait on the board, a little larger than a cell (board units).
constexpr float kPortraitSize = 110;

// An index outside the list gives 0, so a missing entry in a table means level 0.
int At(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : 0;
}

// The price on the ghost icon: its label, with the badge it sits on.
engine::Node* PriceOf(Skill& ghost) {
    engine::Node* label = ghost.text;
    if (!label) return nullptr;
    // Hiding the badge hides the label with it. A label directly under the ghost is returned
    // itself, since returning its parent would hide the whole icon.
    return label->Parent() && label->Parent() != &ghost ? label->Parent() : label;
}

}  // namespace

HeroShow* HeroShow::Create(World& world) {
    engine::Node* board = world.board;
    HeroShow* show = board ? board->Add<HeroShow>("HeroShow") : nullptr;
    if (!show) return nullptr;
    show->SetCentered({0, 0}, {kPortraitSize, kPortraitSize});
    show->world = &world;
    engine::Node* portrait = show->Add<engine::Node>("Portrait");
    portrait->SetStretch();
    // Never in the way of the cell under the pointer while it plays.
    portrait->AddImage("").raycastTarget = false;
    show->image = portrait;
    show->SetActive(false);
    world.heroShow = show;

    return show;
}

void HeroShow::Awake() {
    if (engine::Engine* e = GetEngine()) animator.SetController(e->anims().Get("heroShow"));
    animator.SetTarget(this);
    animator.RegisterEvent("EndHeroShow", [this] { EndHeroShow(); });
    // Stays off until PutDown; Update returns early while it is off, so the end event cannot fire
    // for a hero nobody put down.
    animator.SetEnabled(false);
}

void HeroShow::Update(float deltaTime) {
    if (!animator.IsEnabled()) return;
    // Without an engine the given delta serves as both the scaled and the unscaled time.
    float unscaled = GetEngine() ? GetEngine()->time().unscaledDeltaTime : deltaTime;
    animator.Update(deltaTime, unscaled);
}

int HeroShow::CountYear(int t) { return t <= 0 ? 0 : TimeScore::YearAfter(t); }

int HeroShow::Radius(int n) { return DropEffects::HeroRadius(n); }

void HeroShow::PickUp(int n) {
    if (!world) return;
    if (world->sound) world->sound->PlayMove(kSoundPickUp);
    Skill* ghost = world->mouse ? world->mouse->skill : nullptr;
    // The sound has already played here, so a pick-up is heard even when there is no icon to show.
    if (!ghost || !world->datas) return;
    ghost->SetActive(true);
    // The ghost's own picture (a skill's icon) becomes the portrait; its price is put away.
    engine::Node& icon = *ghost;
    const std::vector<std::string>& portraits = world->datas->heroSprites;
    if (icon.image) icon.image->picture = n >= 0 && n < static_cast<int>(portraits.size()) ? portraits[n] : "";
    if (engine::Node* price = PriceOf(*ghost)) price->SetActive(false);
    ghost->anchoredPosition = engine::Vec2(0, 0);
}

void HeroShow::HideGhost() {
    Skill* ghost = world && world->mouse ? world->mouse->skill : nullptr;
    if (!ghost) return;
    ghost->SetActive(false);
    // Undoes what PickUp put away; without this the next skill drag would show no price.
    if (engine::Node* price = PriceOf(*ghost)) price->SetActive(true);
}

void HeroShow::PutDown(Block& cell, int n) {
    // One portrait on the board: a hero still playing acts now rather than being lost.
    if (ActiveSelf()) EndHeroShow();
    // From here on the old hero's position, number and cell are overwritten, which is why its
    // pending action has to run before this point.
    SetWorldPosition(cell.WorldPosition());
    number = n;
    if (image && image->image && world && world->datas) {
        const std::vector<std::string>& portraits = world->datas->heroSprites;
        image->image->picture = n >= 0 && n < static_cast<int>(portraits.size()) ? portraits[n] : "";
    }
    SetActive(true);
    SetAsLastSibling();
    x = cell.x;
    y = cell.y;
    if (world && world->sound) world->sound->PlayOther(kSoundPutDown);
    if (animator.Controller()) {
        // Switched off first so that switching on is a real change even if the animator was still
        // running.
        animator.SetEnabled(false);
        animator.SetEnabled(true);
        return;
    }
    // With no animation there is no end event to wait for, so the end is called directly.
    engine::Log::Warning("[HeroShow] 缺少英雄动画 Anim/heroShow，英雄立即行动。");
    EndHeroShow();
}

void HeroShow::EndHeroShow() {
    animator.SetEnabled(false);
    // Hidden first, so an action can never find itself still showing.
    SetActive(false);
    HeroAction();
}

Block* HeroShow::HeroCell() const {
    // Checked again when the hero acts; a cell outside the active region gives nullptr, and
    // HeroAction then does nothing.
    if (!world || !world->InActiveRegion(x, y)) return nullptr;
    return world->blockCells[x][y];
}

// Covers the whole square, centre included: r = 1 gives up to 9 cells, r = 2 up to 25, fewer at
// the region's edge. The row order matters, because FindNearbyEmpty picks by index from this list.
std::vector<Block*> HeroShow::Around(int r) const {
    std::vector<Block*> cells;
    if (!world) return cells;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (world->InActiveRegion(x + dx, y + dy) && world->blockCells[x + dx][y + dy])
                cells.push_back(world->blockCells[x + dx][y + dy]);
    return cells;
}

Block* HeroShow::FindNearbyEmpty() {
    Block* own = HeroCell();
    if (!own) return nullptr;
    if (own->kind == Empty) return own;
    // Around returns the full square, not just its rim. The smaller squares held no empty cell by
    // then, so those found at r = 3, for example, all lie exactly 3 away.
    for (int r = 1; r <= kSearchDistance; ++r) {
        std::vector<Block*> empty;
        for (Block* b : Around(r))
            if (b->kind == Empty) empty.push_back(b);
        if (empty.empty()) continue;
        engine::Random* random = GetEngine() ? &GetEngine()->random() : world->datas->random;
        // Relies on Range leaving out its upper bound: with 3 empty cells k must be 0, 1 or 2.
        // Without a generator the first cell is taken.
        int k = random ? random->Range(0, static_cast<int>(empty.size())) : 0;
        return empty[k];
    }
    return nullptr;
}

void HeroShow::Place(Block& cell, BlockKind kind, int level) {
    // A filled cell left in freeBlocks would still be counted as free. A cell not in the list is
    // accepted as it is.
    auto free = std::find(world->freeBlocks.begin(), world->freeBlocks.end(), &cell);
    if (free != world->freeBlocks.end()) world->freeBlocks.erase(free);
    cell.kind = kind;
    cell.level = level;
    cell.FreshBlock(true);
}

void HeroShow::DestroyBlock(Block& cell) {
    // Remembered before BeDestroy, which may change the cell's kind.
    bool war = cell.kind == War;
    cell.BeDestroy();
    if (war) {
        auto listed = std::find(world->wars.begin(), world->wars.end(), &cell);
        if (listed != world->wars.end()) world->wars.erase(listed);
    }
}

void HeroShow::Gain(BlockKind resource, int amount, const Block& at) {
    if (world->buttomUI) world->buttomUI->ChangeResource(resource, amount);
    world->SetFloatUI(at.BoardPosition(), resource, amount);
}

// Searches afresh for each block, since Place has just filled the last cell found. The blocks
// therefore take the hero's own cell first if empty, then spread outwards; when none is left
// within reach, the remaining rounds place nothing.
void HeroShow::Scatter(BlockKind kind, int level, int times) {
    for (int i = 0; i < times; ++i)
        if (Block* c = FindNearbyEmpty()) Place(*c, kind, level);
}

void HeroShow::TurnTimeBack() {
    TimeScore* calendar = world->buttomUI ? world->buttomUI->timeScore : nullptr;
    if (!calendar) return;
    // Never before the start of the game: a negative turn count cannot be saved.
    calendar->turn = std::max(0, calendar->turn - kTurnsBack);
    // Derived from the turn already limited to 0, so going back further than the game has lasted
    // gives turn 0 and year 0.
    calendar->year = CountYear(calendar->turn);
    calendar->lastTurn = std::max(0, calendar->lastTurn - kTurnsBack);
    calendar->UpdateTime();
}

void HeroShow::BuildWonder() {
    Block* c = FindNearbyEmpty();
    world->datas->wonderBuild += 1;
    if (!c) return;
    Place(*c, Wonder, 0);
    if (RotateLight* light = world->light1) {
        light->SetWorldPosition(c->WorldPosition());
        light->Build();
    }
}

void HeroShow::HeroAction() {
    Block* own = HeroCell();
    if (!world || !world->datas || !own) return;
    Datas& d = *world->datas;
    Sound* sound = world->sound;
    // These wrappers let the cases below name a slot without testing for a missing Sound each
    // time.
    auto skillSound = [sound](int slot) { if (sound) sound->PlaySkill(slot); };
    auto moveSound = [sound](int slot) { if (sound) sound->PlayMove(slot); };
    auto otherSound = [sound](int slot) { if (sound) sound->PlayOther(slot); };

    switch (number) {
        case 0: case 20: skillSound(1); break;  // the hunts
        case 1: moveSound(7); break;            // the feast
        case 5: case 7: skillSound(15); break;  // bomb sites, wars cleared
        case 8: otherSound(1); break;
        case 14: skillSound(5); break;
        case 15: case 23: skillSound(11); break;
        case 16: case 21: skillSound(6); break;
        // Heroes 17, 18 and 19 map to slots 2, 3 and 4.
        case 17: case 18: case 19: otherSound(number - 15); break;
        case 22: otherSound(6); break;
        case 24: skillSound(8); break;
        default: break;
    }

    // What the hero does to the blocks and stocks around it; the cells it
    // fills at random are picked below, and the combines that follow are the board's own.
    const DropEffects::Outcome effect = DropEffects::PutHero(world->DropBoard(), number, {x, y});
    for (const DropEffects::Step& s : effect.steps) {
        // A step marked as following is skipped here and left to the board, otherwise it would be
        // applied twice.
        Block* b = s.follows ? nullptr : world->blockCells[s.x][s.y];
        if (!b) continue;
        // Empty as the gain kind means the step brings no resource.
        bool gains = s.gainKind != Empty;
        switch (s.change) {
            case DropEffects::Change::Destroy:
                // The feast counts the food it eats before the block goes.
                if (gains && number == 1) Gain(s.gainKind, s.gain, *b);
                DestroyBlock(*b);
                if (gains && number != 1) Gain(s.gainKind, s.gain, *b);
                break;
            case DropEffects::Change::Alter:
                // Only the level is taken over; the block keeps its kind.
                b->level = s.after.level;
                b->FreshBlock(true);
                break;
            case DropEffects::Change::None:
                if (gains) Gain(s.gainKind, s.gain, *b);
                break;
            default: break;
        }
    }

    // Runs after the steps, so the search for empty cells sees the board as they left it.
    switch (number) {
        case 6: Scatter(War, 0, DropEffects::kWarsStirred); break;
        case 8: TurnTimeBack(); break;
        case 9: BuildWonder(); break;
        // The new blocks start at the level that lows holds for their kind.
        case 11: Scatter(Food, At(d.lows, ToNumber(Food)), DropEffects::kBlocksScattered); break;
        case 12: Scatter(Culture, At(d.lows, ToNumber(Culture)), DropEffects::kBlocksScattered); break;
        case 13: Scatter(Industry, At(d.lows, ToNumber(Industry)), DropEffects::kBlocksScattered); break;
        default: break;
    }
}

// number, x and y keep their last values after the hero has acted, so only shown tells whether one
// is still waiting to act.
nlohmann::json HeroShow::DumpState() const {
    return {{"shown", ActiveSelf()},
            {"number", number},
            {"x", x},
            {"y", y}};
}

}  // namespace game
