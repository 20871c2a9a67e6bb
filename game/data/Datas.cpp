#include "game/data/Datas.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/BlockPool.h"

namespace game {

void Datas::NewPoor() {
    if (!random) throw std::logic_error("[Datas] random is not set before the pool is built");
    pool = BlockPool::NewBag(gailv, *random);
    poolNumber = 0;
}

void Datas::NewBlock() {
    BlockKind kind;
    int level = 0;
    if (DrawKind(kind, level) && queueBlock) queueBlock(AnyCell, AnyCell, kind, level);
}

bool Datas::DrawKind(BlockKind& drawn, int& level) {
    if ((poolNumber < 0 || poolNumber >= static_cast<int>(pool.size())) && !random)
        throw std::logic_error("[Datas] random is not set before the pool is built");
    if (BlockPool::Draw(pool, poolNumber, gailv, lows, *random, drawn, level)) return true;
    // Weights that add up to nothing leave an empty bag even after a rebuild;
    // there is then nothing to draw, and the turn simply brings no block.
    if (pool.empty())
        engine::Log::Warning("[Datas] 地块生成池为空，本次没有新地块。");
    else
        engine::Log::Warning("[Datas] 随机池中的地块类型 " + std::to_string(pool[poolNumber - 1]) + " 没有对应的等级，已跳过。");
    return false;
}

void Datas::CheckTech(int tech) {
    if (applyTech)
        applyTech(tech);
    else
        engine::Log::Error("[Datas] 科技效果没有接入棋盘，科技 " + std::to_string(tech) + " 没有生效。");
}

}  // namespace game
