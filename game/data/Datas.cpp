#include "game/data/Datas.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/progression/TechEffects.h"

namespace game {

void Datas::NewPoor() {
    if (!random) throw std::logic_error("[Datas] random is not set before the pool is built");
    pool.clear();
    std::vector<int> bag;
    for (int kind = 0; kind < static_cast<int>(gailv.size()); ++kind)
        for (int n = 0; n < gailv[kind]; ++n) bag.push_back(kind);
    // Draw the bag empty in random order: every permutation is equally likely.
    while (!bag.empty()) {
        int pick = random->Range(0, static_cast<int>(bag.size()));
        pool.push_back(bag[pick]);
        bag.erase(bag.begin() + pick);
    }
    poolNumber = 0;
}

void Datas::NewBlock() {
    BlockKind kind;
    int level = 0;
    if (DrawKind(kind, level) && queueBlock) queueBlock(AnyCell, AnyCell, kind, level);
}

bool Datas::DrawKind(BlockKind& drawn, int& level) {
    if (poolNumber < 0 || poolNumber >= static_cast<int>(pool.size())) NewPoor();
    // Weights that add up to nothing leave an empty bag even after a rebuild;
    // there is then nothing to draw, and the turn simply brings no block.
    if (pool.empty()) {
        engine::Log::Warning("[Datas] 地块生成池为空，本次没有新地块。");
        return false;
    }
    int kind = pool[poolNumber];
    poolNumber += 1;
    if (kind < 0 || kind >= static_cast<int>(lows.size())) {
        engine::Log::Warning("[Datas] 随机池中的地块类型 " + std::to_string(kind) + " 没有对应的等级，已跳过。");
        return false;
    }
    drawn = ToBlockKind(kind);
    level = lows[kind];
    return true;
}

void Datas::CheckTech(int tech) { TechEffects::Apply(*this, tech); }

}  // namespace game
