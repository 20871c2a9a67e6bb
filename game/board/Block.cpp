/*
 * Runs the life of a board cell's content: it appears, is matched with its neighbours, absorbs
 * them, pays out and appears again one stage further. FreshBlock(true) starts an appearance,
 * EndAnimator ends it and looks for a match, StartCombine sends the other members sliding in, and
 * FixedUpdate calls Combine once nothing on the board moves, which leads back to FreshBlock(true).
 * A drag enters the same chain through CommitDrag. The cells coordinate through lists in World
 * (movingBlocks, combiningBlocks, freeBlocks, buildings, wars), so each change of state has to
 * keep the cell's membership in step.
 */
#include "game/board/Block.h"

#include <algorithm>

#include "engine/anim/AnimController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "game/bar/ButtomUI.h"
#include "game/bar/InformationPanel.h"
#include "game/core/BoardRules.h"
#include "game/core/DropEffects.h"
#include "game/board/SmoothDamp.h"
#include "game/board/World.h"
#include "game/data/Datas.h"
#include "game/effects/Sound.h"
#include "game/input/Mouse.h"
#include "game/settings/MenuData.h"

namespace game {

using enum BlockKind;

namespace {

// Move-sound slots of the sound player.
constexpr int kSoundAppearCulture = 0;
constexpr int kSoundAppearFood = 1;
constexpr int kSoundAppearIndustry = 2;
constexpr int kSoundAppearBeast = 3;
constexpr int kSoundAppearWar = 4;
constexpr int kSoundCombine = 7;
constexpr int kSoundMove = 6;
constexpr int kSoundAppearModernWar = 8;
// Wars from this era index on sound like modern warfare.
constexpr int kLastEarlyWarEra = 4;
// The picture sheet: first index of each group.
constexpr int kBeastPictures = 31;    // + land
constexpr int kWarPictures = 36;      // + era index
constexpr int kLastWarPictureEra = 5; // the sheet draws wars up to era index 5; after it come the bomb sites
constexpr int kBombPictures = 42;     // six sites, 42-47
constexpr int kBombPictureCount = 6;
constexpr int kIndustryPictures = 63; // + level
constexpr int kFoodTopPicture = 69;
constexpr int kWonderPictures = 80;   // + level
constexpr int kLastWonderPicture = 95;
// A war lasts its era index + 6 or + 7 turns.
constexpr int kWarBaseTurns = 6;

}  // namespace

Block::Block(std::string name) : GameplayDragSource(std::move(name)) {}

void Block::Awake() {
    // numberText has to be assigned before Awake. Otherwise both outline pointers stay null and
    // ApplyLabelColours skips them. The pointers are borrowed; the nodes own the outlines.
    if (numberText) {
        outline1 = numberText->outline.get();
        if (engine::Node* second = numberText->Find("Outline2")) outline2 = second->outline.get();
    }
    if (engine::Engine* e = GetEngine()) animator.SetController(e->anims().Get("block"));
    animator.SetTarget(this);
    animator.RegisterEvent("EndAnimator", [this] { EndAnimator(); });
    animator.RegisterEvent("DisAppear", [this] { DisAppear(); });
    // A cell rests until something appears in it.
    animator.SetEnabled(false);
}

void Block::Start() { moveSpeed = engine::Vec2(0, 0); }

void Block::FixedUpdate() {
    // Most cells rest: nothing to do until a move, a combine or an animation
    // wakes them (each of which turns the steps on again).
    if (!moving && !combining && !animator.IsEnabled()) {
        SetFixedStepping(false);
        return;
    }
    float dt = GetEngine() ? GetEngine()->time().fixedDeltaTime : 0.02f;
    if (moving && world) {
        SetBoardPosition(SmoothDamp(BoardPosition(), aimPosition, moveSpeed, moveTime, dt));
        if ((aimPosition - BoardPosition()).Magnitude() <= kArrivalDistance) {
            SetBoardPosition(aimPosition);
            moving = false;
            RemoveFrom(world->movingBlocks);
            // The smoothing time doubles as the kind of motion: 0.2 for an absorbed block is above
            // the 0.15 threshold, 0.1 for a slide back is below it. A changed or new motion time
            // must stay on the right side.
            if (moveTime > kAbsorbThreshold) {
                // Absorbed: the cell goes back home, empty.
                SetBoardPosition(World::CellPosition(x, y));
                DisAppear();
            } else {
                // Slid back after a swap: only now is it checked.
                BigCheckSame();
            }
        }
    }
    // Waits for every slide on the board, not just those of this group. Combine turns the animator
    // on, so the new appearance already takes its first step further down in this same call.
    if (combining && world && world->movingBlocks.empty()) {
        combining = false;
        Combine();
    }
    // The appear and vanish animations run on the fixed step, so an appearance
    // always ends the same number of steps after it began.
    if (!animator.IsEnabled()) return;
    if (animator.HasMotion()) {
        animator.Update(dt, dt);
    } else if (animator.GetBool("appear")) {
        // Without its animation an appearance or a vanish ends on the next step.
        EndAnimator();
    } else {
        DisAppear();
    }
}

// With newBlock false, only the picture, label, lock, list entries and position are rebuilt from
// the fields. With newBlock true, number, land and, for some kinds, level are set first, so the
// caller must have set kind and level beforehand.
void Block::FreshBlock(bool newBlock) {
    if (!world) return;
    if (image) image->SetActive(true);
    if (numberText) numberText->SetActive(true);
    // Taken out first so that a wonder does not count itself when its level is read from the list
    // size, and so that the push further down cannot enter it twice.
    RemoveFrom(world->buildings);
    bool heroMode = world->menuData && world->menuData->hard == 1;
    int era = world->EraIndex();
    engine::Random& random = GetEngine() ? GetEngine()->random() : *world->datas->random;

    if (newBlock) {
        speed = world->speed;
        // This also discards the sum gathered by a combine, which Combine has paid out by then. A
        // block that has just reached level 3 starts again with number 3, unless Hero Mode
        // replaces it.
        if (kind != Empty) number = level;
        if (heroMode) number = world->HeroModeValues().Number(kind, level, number);
        animator.SetEnabled(true);
        SetFixedStepping(true);
        animator.SetBool("appear", true);
        animator.Play("blockAppear");
        land = World::LandOf(x, y);
        Sound* sound = world->sound;
        switch (kind) {
            case Culture:
                // The upper bound is exclusive, so land becomes 1 or 2. PictureIndex turns that
                // into one of two pictures per level: 3 or 7 at level 4, 11 or 15 above it.
                if (level >= 4) land = random.Range(1, 3);
                if (sound) sound->PlayMove(kSoundAppearCulture);
                break;
            case Food:
                if (sound) sound->PlayMove(kSoundAppearFood);
                break;
            case Industry:
                land = 1;
                if (sound) sound->PlayMove(kSoundAppearIndustry);
                break;
            case Wonder:
                land = 1;
                // The number of other wonders on the board becomes the level and so picks the
                // picture: with two already standing, the new one gets level 2 and picture 82.
                level = static_cast<int>(world->buildings.size());
                break;
            case Beast:
                if (sound) sound->PlayMove(kSoundAppearBeast);
                break;
            case War:
                if (sound) sound->PlayMove(era <= kLastEarlyWarEra ? kSoundAppearWar : kSoundAppearModernWar);
                break;
            case Bomb:
                world->BoomHere(BoardPosition());
                break;
            default:
                break;
        }
    }

    switch (kind) {
        case Culture:
        case Food:
        case Industry:
        case Beast:
            SetPicture(PictureIndex(kind, land, level, era));
            break;
        case Wonder:
            SetPicture(PictureIndex(kind, land, level, era));
            if (!onMouse) world->buildings.push_back(this);
            break;
        case War:
            if (newBlock) {
                // Replaces the number set above by the war's length. At era index 2 the level is 3
                // and the number 8 or 9. A plain refresh keeps both, though the picture follows
                // the current era.
                level = era + 1;
                number = era + kWarBaseTurns + random.Range(0, 2);
            }
            SetPicture(PictureIndex(kind, land, level, era));
            // Unlike buildings, the wars list is not cleared of this cell at the top, so a refresh
            // must look before it adds.
            if (!onMouse && std::find(world->wars.begin(), world->wars.end(), this) == world->wars.end())
                world->wars.push_back(this);
            break;
        case Bomb:
            SetPicture(kBombPictures + random.Range(0, kBombPictureCount));
            break;
        default:
            break;  // an empty cell keeps its picture (hidden)
    }

    canMove = !IsLocked(kind);
    if (lockImage) lockImage->SetActive(IsLocked(kind));
    if (kind == Wonder || kind == Beast || kind == Bomb)
        SetLabel("");
    else
        SetLabel(std::to_string(number));
    ApplyLabelColours();
    // Snaps the cell home and so cancels any offset. A caller that wants a slide has to set the
    // starting position after this call, as CommitDrag does.
    SetBoardPosition(World::CellPosition(x, y));
}

void Block::ApplyLabelColours() {
    bool heroMode = world && world->menuData && world->menuData->hard == 1;
    // Relies on the order of the BlockKind values: kinds placed after Industry are never shown as
    // raised.
    bool raised = heroMode && number > level && kind <= Industry;
    if (numberText && numberText->text) numberText->text->color = LabelColor(raised);
    if (outline1) outline1->effectColor = OutlineColor(raised);
    if (outline2) outline2->effectColor = OutlineColor(raised);
    if (numberText) {
        if (engine::Node* second = numberText->Find("Outline2"); second && second->text)
            second->text->color = LabelColor(raised);
    }
}

void Block::StartMove(float time) {
    moveTime = time;
    moving = true;
    SetFixedStepping(true);
    // One entry per cell matters: arrival erases a single entry, and a leftover duplicate would
    // keep movingBlocks from emptying, which holds back every combine and every drag.
    if (world && std::find(world->movingBlocks.begin(), world->movingBlocks.end(), this) == world->movingBlocks.end())
        world->movingBlocks.push_back(this);
}

// Run this after any change of kind. It moves the cell into or out of freeBlocks, shows or hides
// the picture and, for a filled cell, refreshes the look without treating the content as new.
void Block::CheckNull() {
    if (!world) return;
    if (kind != Empty) {
        RemoveFrom(world->freeBlocks);
        if (image) image->SetActive(true);
        FreshBlock(false);
    } else {
        // Only cells of the active region are candidates for new blocks.
        if (!InFree() && world->InActiveRegion(x, y)) world->freeBlocks.push_back(this);
        if (image) image->SetActive(false);
        speed = world->speed;
        RemoveFrom(world->buildings);
    }
}

bool Block::BigCheckSame() {
    if (!IsResource(kind)) return false;
    sameBlock.clear();
    sameBlock.push_back(this);
    if (!world) return false;
    BoardRules::Region region{world->wideLimit, world->hightLimit};
    BoardRules::LandRule rule;
    if (world->datas) rule = BoardRules::LandRule::From(world->datas->unlockTechs);
    auto faceAt = [this](int xx, int yy) -> BoardRules::Face {
        // The origin answers from its own fields and the other cells through blockCells. A missing
        // cell counts as empty and so cannot join a group.
        if (xx == x && yy == y) return {kind, land, level};
        const Block* c = world->blockCells[xx][yy];
        return c ? BoardRules::Face{c->kind, c->land, c->level} : BoardRules::Face{Empty};
    };
    std::vector<BoardRules::Cell> group = BoardRules::Group(x, y, region, rule, faceAt);
    // Starts at 1 because the first entry of the group is the origin, which is already in
    // sameBlock.
    for (size_t i = 1; i < group.size(); ++i) sameBlock.push_back(world->blockCells[group[i].x][group[i].y]);
    if (static_cast<int>(sameBlock.size()) < BoardRules::kMinGroup) return false;
    StartCombine();
    return true;
}

void Block::StartCombine() {
    if (!world) return;
    if (std::find(world->combiningBlocks.begin(), world->combiningBlocks.end(), this) == world->combiningBlocks.end())
        world->combiningBlocks.push_back(this);
    // Index 0 is this block, so callers must put it first in sameBlock. With no other members the
    // loop does nothing and the block combines alone.
    for (size_t i = 1; i < sameBlock.size(); ++i) {
        Block* m = sameBlock[i];
        // A member that was itself combining or still appearing would never
        // finish that once absorbed: its combine (already counted in its
        // number) and its place in the queues end here.
        if (m->combining || std::find(world->combiningBlocks.begin(), world->combiningBlocks.end(), m) !=
                                world->combiningBlocks.end()) {
            m->combining = false;
            m->RemoveFrom(world->combiningBlocks);
        }
        if (m->animator.IsEnabled()) {
            m->animator.SetEnabled(false);
            world->EndAppearance(*m);
        }
        // Emptied at once, while its picture still slides, so that no other match check counts it
        // again. The cell joins freeBlocks only on arrival, through DisAppear, so it is not
        // offered for a new block in mid-slide.
        m->kind = Empty;
        m->sameBlock.clear();
        m->aimPosition = BoardPosition();
        m->StartMove(kAbsorbTime);
        // The origin collects the numbers of all members: 2, 3 and 4 give 9, which Combine pays
        // out. The label is not refreshed here and keeps the old number until then.
        number += m->number;
    }
    if (world->sound) world->sound->PlayMove(kSoundCombine);
    combining = true;
    SetFixedStepping(true);
    SetAsLastSibling();
}

void Block::Combine() {
    if (!world || !world->datas) return;
    Datas& datas = *world->datas;
    // The level has to rise before FreshBlock, which derives the new number from it, and the
    // payout has to come before FreshBlock too, because that overwrites the collected number.
    level = BoardRules::CombinedLevel(datas.limits, kind, level);
    datas.combineCount += 1;
    if (kind != Wonder) {
        world->SetFloatUI(BoardPosition(), kind, number);
        if (world->buttomUI) world->buttomUI->ChangeResource(kind, number);
    }
    // The block stays in combiningBlocks through this new appearance. EndAnimator takes it out and
    // checks for a further match, which is how chains form.
    FreshBlock(true);
    datas.NewBlock();
}

void Block::BeDestroy() {
    animator.SetEnabled(true);
    SetFixedStepping(true);
    // Counted before kind is cleared, since afterwards a war or beast can no longer be told apart.
    if (world && world->datas) {
        if (kind == War) world->datas->wars += 1;
        if (kind == Beast) world->datas->monsterKill += 1;
    }
    kind = Empty;
    canMove = true;
    // With "appear" false the fixed step leads to DisAppear instead of EndAnimator. Until then the
    // picture stays visible and the cell is not yet in freeBlocks, although its kind is already
    // Empty.
    animator.SetBool("appear", false);
}

void Block::DisAppear() {
    // A block destroyed while it still appeared leaves its queue entry waiting,
    // to be placed again; the empty cell no longer answers for it.
    appearTicket = 0;
    // Goes by the kind held now, so a cell that received a block again while its old content was
    // vanishing is shown filled.
    CheckNull();
    animator.SetEnabled(false);
    ResetRestLook();
}

void Block::EndAnimator() {
    animator.SetEnabled(false);
    ResetRestLook();
    if (!world) return;
    world->EndAppearance(*this);
    // Must come before the match check, because BigCheckSame may enter this block again for its
    // next combine and a later removal would drop that entry.
    RemoveFrom(world->combiningBlocks);
    if (!skill) {
        BigCheckSame();
        if (kind != Empty) RemoveFrom(world->freeBlocks);
        return;
    }
    // Placed by a skill: gather every block of this kind in range, whatever
    // its level or land, and combine with them (also alone).
    sameBlock.clear();
    sameBlock.push_back(this);
    int range = DropEffects::GatherRange(kind);
    for (int yy = y - range; yy <= y + range; ++yy) {
        for (int xx = x - range; xx <= x + range; ++xx) {
            // The region is tested before blockCells is indexed, since the square can reach past
            // the edge: at x 0 with range 1, xx starts at -1. Range 1 covers up to eight
            // neighbours, diagonals included.
            if (!world->InActiveRegion(xx, yy) || (xx == x && yy == y)) continue;
            Block* c = world->blockCells[xx][yy];
            if (c && c->kind == kind) sameBlock.push_back(c);
        }
    }
    StartCombine();
    // Cleared so that the appearance following this combine ends with the ordinary match check
    // instead of gathering by kind again.
    skill = false;
}

void Block::HightLight() {
    if (!world || moving || (world->mouse && world->mouse->DragOwner())) return;
    localScale = engine::Vec2(kHoverScale, kHoverScale);
    world->showingBlock = this;
}

void Block::NoHightLight() {
    localScale = engine::Vec2(kRestScale, kRestScale);
    if (!world) return;
    bool dragging = world->mouse && world->mouse->DragOwner();
    // During a drag the hovered cell is kept, because CommitDrag reads it as the drop target.
    // Otherwise it is cleared only if it is still this cell, so a late exit does not wipe out a
    // cell entered since.
    if (!dragging && world->showingBlock == this) world->showingBlock = nullptr;
    InformationPanel::Hide(*world);
    world->showBlockCount = 0;
}

bool Block::OnPointerEnter(engine::PointerEvent&) {
    HightLight();
    return true;
}

bool Block::OnPointerExit(engine::PointerEvent&) {
    NoHightLight();
    return true;
}

void Block::ShowNumber() {
    SetLabel(std::to_string(number));
    ApplyLabelColours();
}

bool Block::CanBeginDrag() {
    if (onMouse || moving || !world || !DropEffects::CanLift({kind, land, level, number, speed, canMove})) return false;
    // A combined block stays in combiningBlocks until its new appearance ends, so nothing can be
    // picked up before a whole chain has settled.
    return world->appearBlocks.empty() && world->movingBlocks.empty() && world->combiningBlocks.empty();
}

void Block::BeginDragVisuals() {
    if (image) image->SetActive(false);
    if (world) world->StartDrag(this);
}

void Block::RestoreDragVisuals() {
    // Only the block the board records as dragged ends the drag display; for another block just
    // the picture is restored.
    if (world && world->movingBlock == this) {
        world->EndDrag();
        world->movingBlock = nullptr;
    }
    if (image && kind != Empty) image->SetActive(true);
}

DropEffects::Outcome Block::PreviewDrop(const Block& cell) const {
    if (!world) return {};
    return DropEffects::Move(world->DropBoard(), {x, y}, {cell.x, cell.y});
}

void Block::CommitDrag() {
    if (!world) return;
    Block* target = world->showingBlock;
    bool valid = target && DropEffects::CanMove({world->wideLimit, world->hightLimit}, {x, y}, speed,
                                                {target->x, target->y}, target->canMove);
    if (!valid) {
        // Back to its cell; no turn passes.
        if (image && kind != Empty) image->SetActive(true);
        world->movingBlock = nullptr;
        return;
    }
    if (world->frontEnd) world->frontEnd->RecordMove();
    Sound* sound = world->sound;
    if (sound) sound->PlayMove(kSoundMove);
    // Recorded before the contents are exchanged, while the target's kind still tells a shift into
    // an empty cell from a swap.
    world->AcceptMove(target->kind == Empty ? Move::Shift(x, y, target->x, target->y)
                                            : Move::Swap(x, y, target->x, target->y));
    std::swap(kind, target->kind);
    std::swap(land, target->land);
    std::swap(level, target->level);
    std::swap(number, target->number);
    target->SetAsLastSibling();
    // A skill's extra reach is used up by the move.
    target->speed = speed = world->speed;
    // Both cells settle their lists and looks before the match check reads the board. canMove is
    // not swapped above; FreshBlock derives it again for a cell that now holds a block.
    target->CheckNull();
    CheckNull();
    target->BigCheckSame();
    // Tested again after the target's check: if the displaced block matched the moved one, it may
    // have been absorbed, which empties this cell and already has it sliding.
    if (kind != Empty) {
        // The displaced block slides back from the target into this cell and is checked on arrival.
        aimPosition = World::CellPosition(x, y);
        // Has to follow CheckNull, whose refresh put this cell at its home position; otherwise
        // there would be no distance to slide back.
        SetBoardPosition(target->BoardPosition());
        StartMove(kSlideBackTime);
        if (sound) sound->PlayMove(kSoundMove);
    }
    world->NextYear();
    world->movingBlock = nullptr;
}

int Block::PictureIndex(BlockKind kind, int land, int level, int era) {
    switch (kind) {
        case Culture:
            // With lands 1 to 4, levels 1 to 3 fill three places in each run of four (0 to 2, 4 to
            // 6, 8 to 10, 12 to 14). The two higher levels use the fourth places, 3 and 7, then 11
            // and 15.
            if (level <= 3) return 4 * land + level - 5;
            if (level == 4) return 4 * land - 1;
            return 4 * land + 7;
        case Food:
            // For lands 1 to 4 and levels 1 to 4 this covers 16 to 31, for instance land 2 at
            // level 3 gives 22. Higher levels share one picture whatever the land.
            if (level <= 4) return 4 * land + 11 + level;
            return kFoodTopPicture;
        case Industry:
            return kIndustryPictures + level;
        case Wonder:
            // Levels 0 to 15 map to 80 to 95; any further wonder repeats the last picture.
            return level > kLastWonderPicture - kWonderPictures ? kLastWonderPicture : kWonderPictures + level;
        case Beast:
            return kBeastPictures + land;
        case War:
            return kWarPictures + std::min(era, kLastWarPictureEra);
        default:
            return -1;
    }
}

bool Block::IsLocked(BlockKind kind) { return BoardRules::IsLocked(kind); }

engine::Color Block::LabelColor(bool raised) {
    return raised ? engine::Color(0.6f, 0.85f, 0.6f, 1) : engine::Color(0.25f, 0.15f, 0.15f, 1);
}

engine::Color Block::OutlineColor(bool raised) {
    return raised ? engine::Color(0, 0, 0, 1) : engine::Color(1, 1, 1, 1);
}

void Block::SetPicture(int index) {
    if (!image || !image->image || !world) return;
    if (index < 0 || index >= static_cast<int>(world->sprites.size()) || world->sprites[index].empty()) {
        // The insert succeeds only the first time, so each index is logged once however many cells
        // ask for it. The cell's current picture is left in place.
        if (world->missingSprites.insert(index).second)
            engine::Log::Warning("[World] 图集中没有第 " + std::to_string(index) +
                                 " 张图片（图集索引 Pictures/Blocks/index.json），这种地块不显示图片。");
        return;
    }
    image->image->picture = world->sprites[index];
}

void Block::SetLabel(const std::string& label) {
    if (!numberText) return;
    if (numberText->text) numberText->text->text = label;
    if (engine::Node* second = numberText->Find("Outline2"); second && second->text) second->text->text = label;
    // The cream backing behind the number only shows when there is a number.
    if (engine::Node* backing = numberText->Parent() ? numberText->Parent()->Find("Backing") : nullptr)
        backing->SetActive(!label.empty());
}

// Undoes the scale and transparency that a stopped animation or a hover may have left behind.
void Block::ResetRestLook() {
    localScale = engine::Vec2(kRestScale, kRestScale);
    if (group) group->alpha = 1;
}

bool Block::InFree() const {
    return world && std::find(world->freeBlocks.begin(), world->freeBlocks.end(), this) != world->freeBlocks.end();
}

// Does nothing when the block is not listed. Erasing shifts the later entries, so it must not be
// called on a list that is being looped over.
void Block::RemoveFrom(std::vector<Block*>& list) {
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
}

}  // namespace game
