#include "game/progression/TechEffects.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/board/Block.h"
#include "game/core/BoardRules.h"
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
    bool skillsChanged = false;
    using Op = TechRules::Op;
    for (const TechRules::Effect& e : TechRules::Effects(tech)) {
        switch (e.op) {
            case Op::AddSkill:
                AddSkill(world, e.value);
                skillsChanged = true;
                break;
            case Op::RemoveSkill:
                RemoveSkill(world, e.value);
                skillsChanged = true;
                break;
            case Op::SetCap: SetCap(datas, e.kind, e.value); break;
            case Op::Raise: Raise(datas, e.kind, e.from, e.value); break;
            case Op::RaiseWarLevel:
                if (int war = ToNumber(War); war < static_cast<int>(datas.lows.size()))
                    SetEntry(datas.lows, War, datas.lows[war] + 1, "lows");
                break;
            case Op::RecheckKind:
                // The board's matching looks the technology up; blocks already side by side combine now.
                RecheckKind(world, e.kind);
                break;
            case Op::BanishBeasts: BanishBeasts(datas, e.value); break;
            case Op::WidenReach: WidenReach(world, e.value); break;
            // Nothing changes on the board: the skill prices look this technology up.
            case Op::RefreshPrices: skillsChanged = true; break;
            case Op::Victory: Victory(world); break;
        }
    }
    if (skillsChanged) RefreshSkillBar(world);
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

void TechEffects::BanishBeasts(Datas& datas, int retiredSkill) {
    World* world = datas.world;
    if (SetEntry(datas.gailv, Beast, 0, "gailv")) datas.NewPoor();
    RemoveSkill(world, retiredSkill);
    RefreshSkillBar(world);
    if (!world) return;
    for (int y = 0; y < world->hightLimit && y < World::kSize; ++y)
        for (int x = 0; x < world->wideLimit && x < World::kSize; ++x) {
            Block* cell = world->blockCells[x][y];
            if (cell && cell->kind == Beast) cell->BeDestroy();
        }
    for (World::WaitingBlock& waiting : world->appearBlocks) {
        if (waiting.kind != Beast) continue;
        waiting.kind = Culture;
        waiting.level = kBanishedBeastLevel;
    }
}

void TechEffects::WidenReach(World* world, int reach) {
    if (!world) return;
    world->speed = reach;
    // Only the usual reach of 1 widens: a block a skill gave more keeps it.
    for (int y = 0; y < world->hightLimit && y < World::kSize; ++y)
        for (int x = 0; x < world->wideLimit && x < World::kSize; ++x) {
            Block* cell = world->blockCells[x][y];
            if (cell && cell->speed == 1) cell->speed = reach;
        }
}

void TechEffects::Victory(World* world) {
    engine::Log::Info("[NewTech] 最后一项科技已完成，文明取得胜利。");
    // The callback may be unset; the win is then only logged.
    if (world && world->showVictory) world->showVictory();
}

}  // namespace game
