/*
 * Turns a chosen technology number into changes to the rules in Datas, to the blocks standing on
 * the board or waiting in appearBlocks, and to the skill numbers of the bottom bar. Apply picks
 * the case and the helpers do the work, passing over a missing world or bar; limits, lows and
 * gailv change even without a world. No record is kept here of what was applied, so a repeated
 * call would add a skill twice or raise the lowest war level again.
 */
#include "game/progression/TechEffects.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/board/Block.h"
#include "game/board/BoardRules.h"
#include "game/bar/ButtomUI.h"
#include "game/board/World.h"
#include "game/data/Datas.h"

namespace game {

using enum BlockKind;

namespace {

// Sets kind's entry of a list indexed by kind when the list has that entry; a
// short list (bad start values) is reported instead of written past its end.
bool SetEntry(std::vector<int>& list, BlockKind kind, int value, const char* name) {
    int index = ToNumber(kind);
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Log::Warning(std::string("[NewTech] ") + name + " 没有第 " + std::to_string(index) + " 项，科技效果未生效。");
        return false;
    }
    list[index] = value;
    return true;
}

}  // namespace

void TechEffects::Apply(Datas& datas, int tech) {
    World* world = datas.world;
    switch (tech) {
        // AddSkill and RemoveSkill edit only the list of numbers, so each case that uses them
        // refreshes the bar once, after its last edit.
        case 1: AddSkill(world, 1); RefreshSkillBar(world); break;
        // Caps are set to a fixed level, not stepped up: Food gets 3 here, 4 from technology 11, 5
        // from 22 and 6 from 36, and the one applied last holds.
        case 2: SetCap(datas, Food, 3); break;
        case 3: SetCap(datas, Culture, 3); break;
        case 4: AddSkill(world, 2); RefreshSkillBar(world); break;
        case 5: SetCap(datas, Industry, 3); break;
        case 6: AddSkill(world, 3); RefreshSkillBar(world); break;
        case 7: AddSkill(world, 4); RefreshSkillBar(world); break;
        case 8: AddSkill(world, 5); RefreshSkillBar(world); break;
        case 9: SetCap(datas, Culture, 4); break;
        case 10: AddSkill(world, 6); RefreshSkillBar(world); break;
        case 11: SetCap(datas, Food, 4); break;
        case 12: SetCap(datas, Industry, 4); break;
        // Raise lifts every level up to its first number to its second: technology 13 takes
        // culture 1 to 2, 27 takes 1 and 2 to 3, and 40 takes 1 through 4 to 5.
        case 13: Raise(datas, Culture, 1, 2); break;
        case 14:
            Raise(datas, Food, 1, 2);
            RemoveSkill(world, 0);
            RefreshSkillBar(world);
            break;
        case 15: Raise(datas, Industry, 1, 2); break;
        case 16:
            AddSkill(world, 7);
            // Skill 7 replaces skill 5, which technology 8 gives; technology 30 swaps 7 for 13 in
            // the same way. If the old skill is not held, only the new one is added.
            RemoveSkill(world, 5);
            RefreshSkillBar(world);
            break;
        case 17: AddSkill(world, 8); RefreshSkillBar(world); break;
        case 18:
            // The old value is read while the arguments are built, before SetEntry can check the
            // index, so the size is tested here first. Technologies 18 and 28 each add one: a
            // start value of 1 is 3 after both.
            if (int war = ToNumber(War); war < static_cast<int>(datas.lows.size()))
                SetEntry(datas.lows, War, datas.lows[war] + 1, "lows");
            AddSkill(world, 9);
            RemoveSkill(world, 1);
            RefreshSkillBar(world);
            break;
        case kCheaperSkills:
            // Nothing changes on the board: the skill prices look this technology up.
            RefreshSkillBar(world);
            break;
        case 20: SetCap(datas, Culture, 5); break;
        case 21: SetCap(datas, Industry, 5); break;
        case 22: SetCap(datas, Food, 5); break;
        case BoardRules::kFoodAcrossLandsTech:
            // The board's matching looks the technology up; food already side by side combines now.
            RemoveSkill(world, 8);
            RecheckKind(world, Food);
            RefreshSkillBar(world);
            break;
        case 24:
            AddSkill(world, 10);
            RemoveSkill(world, 3);
            RefreshSkillBar(world);
            break;
        case 25: BanishBeasts(datas); break;
        case 26: AddSkill(world, 11); RefreshSkillBar(world); break;
        case 27: Raise(datas, Culture, 2, 3); break;
        case 28:
            AddSkill(world, 12);
            RefreshSkillBar(world);
            if (int war = ToNumber(War); war < static_cast<int>(datas.lows.size()))
                SetEntry(datas.lows, War, datas.lows[war] + 1, "lows");
            break;
        case 29: Raise(datas, Industry, 2, 3); break;
        case 30:
            AddSkill(world, 13);
            RemoveSkill(world, 7);
            RefreshSkillBar(world);
            break;
        case 31: SetCap(datas, Culture, 6); break;
        case 32: AddSkill(world, 14); RefreshSkillBar(world); break;
        case 33: WidenReach(world); break;
        case 34: Raise(datas, Food, 2, 3); break;
        case BoardRules::kCultureAcrossLandsTech: RecheckKind(world, Culture); break;
        case 36: SetCap(datas, Food, 6); break;
        case 37: AddSkill(world, 15); RefreshSkillBar(world); break;
        case 38: SetCap(datas, Industry, 6); break;
        case 39: AddSkill(world, 16); RefreshSkillBar(world); break;
        case 40: Raise(datas, Culture, 4, 5); break;
        case kVictory: Victory(world); break;
        default: break;  // 0 and unknown numbers change nothing
    }
}

void TechEffects::AddSkill(World* world, int skill) {
    if (world && world->buttomUI) world->buttomUI->skillNumbers.push_back(skill);
}

void TechEffects::RemoveSkill(World* world, int skill) {
    if (!world || !world->buttomUI) return;
    std::vector<int>& skills = world->buttomUI->skillNumbers;
    // Only the first copy goes, so a skill held twice stays once. The numbers behind it move up
    // one place.
    auto first = std::find(skills.begin(), skills.end(), skill);
    if (first != skills.end()) skills.erase(first);
}

void TechEffects::RefreshSkillBar(World* world) {
    if (world && world->buttomUI) world->buttomUI->UpdateSkill();
}

void TechEffects::SetCap(Datas& datas, BlockKind kind, int cap) { SetEntry(datas.limits, kind, cap, "limits"); }

// A level lives in three places: the lows list, the blocks standing on the board and the blocks
// waiting to appear. All three are raised together, so a block already queued does not arrive at
// the old level.
void TechEffects::Raise(Datas& datas, BlockKind kind, int fromLevel, int toLevel) {
    SetEntry(datas.lows, kind, toLevel, "lows");
    World* world = datas.world;
    if (!world) return;
    // The play area may be smaller than the array, so both limits are tested to keep the indices
    // inside blockCells.
    for (int y = 0; y < world->hightLimit && y < World::kSize; ++y) {
        for (int x = 0; x < world->wideLimit && x < World::kSize; ++x) {
            Block* cell = world->blockCells[x][y];
            // Higher levels are left alone: with 1 and 2, a level 4 block keeps its 4 instead of
            // dropping to 2.
            if (!cell || cell->kind != kind || cell->level > fromLevel) continue;
            // A block in the middle of its combine already holds the group's
            // yield in its number; refreshing it now would throw that away.
            // It rises when its combine ends.
            if (cell->combining) continue;
            cell->level = toLevel;
            cell->FreshBlock(true);
        }
    }
    for (World::WaitingBlock& waiting : world->appearBlocks)
        if (waiting.kind == kind && waiting.level <= fromLevel) waiting.level = toLevel;
}

void TechEffects::RecheckKind(World* world, BlockKind kind) {
    if (!world) return;
    for (int y = 0; y < world->hightLimit && y < World::kSize; ++y)
        for (int x = 0; x < world->wideLimit && x < World::kSize; ++x) {
            // The kind is tested when the cell is reached, so a cell changed by an earlier check
            // is judged by what it holds now.
            Block* cell = world->blockCells[x][y];
            if (cell && cell->kind == kind) cell->BigCheckSame();
        }
}

void TechEffects::BanishBeasts(Datas& datas) {
    World* world = datas.world;
    // If gailv has no entry for beasts, the warning is logged and NewPoor is skipped, but the rest
    // of the banishing still runs.
    if (SetEntry(datas.gailv, Beast, 0, "gailv")) datas.NewPoor();
    // Skill 9 is the one technology 18 gives; it is retired here even when there is no board to
    // clear.
    RemoveSkill(world, 9);
    RefreshSkillBar(world);
    if (!world) return;
    for (int y = 0; y < world->hightLimit && y < World::kSize; ++y)
        for (int x = 0; x < world->wideLimit && x < World::kSize; ++x) {
            Block* cell = world->blockCells[x][y];
            if (cell && cell->kind == Beast) cell->BeDestroy();
        }
    // The loop above reaches only placed cells, so waiting beasts are turned into culture here.
    // They keep their entries, so the queue stays the same length.
    for (World::WaitingBlock& waiting : world->appearBlocks) {
        if (waiting.kind != Beast) continue;
        waiting.kind = Culture;
        waiting.level = kBanishedBeastLevel;
    }
}

void TechEffects::WidenReach(World* world) {
    if (!world) return;
    // The world's own value and the one in each standing block are separate fields, so both have
    // to be changed.
    world->speed = kWideReach;
    // Only the usual reach of 1 widens: a block a skill gave more keeps it.
    for (int y = 0; y < world->hightLimit && y < World::kSize; ++y)
        for (int x = 0; x < world->wideLimit && x < World::kSize; ++x) {
            Block* cell = world->blockCells[x][y];
            if (cell && cell->speed == 1) cell->speed = kWideReach;
        }
}

void TechEffects::Victory(World* world) {
    engine::Log::Info("[NewTech] 最后一项科技已完成，文明取得胜利。");
    // The callback may be unset; the win is then only logged.
    if (world && world->showVictory) world->showVictory();
}

}  // namespace game
