#include "SkillPlanner.h"

#include <cmath>

#include "game/progression/Skill.h"

namespace bot {

namespace {

// Skills the bot knows how to use.
constexpr int kCultivate = 0;     // a level-1 food block on an empty cell
constexpr int kHunt = 1;          // drive off a beast, 2 food
constexpr int kWonder = game::Skill::kWonderSkill;  // a wonder on an empty cell: 1 culture every turn
constexpr int kGreatHunt = 9;     // every beast of a land, 2 food each
constexpr int kFarmstead = 11;    // a level-3 food block on an empty cell
constexpr int kRocket = 16;       // 50 culture from an empty cell
// One wonder for every this many cells of the region: more would clog the board.
constexpr int kCellsPerWonder = 12;

}  // namespace

std::optional<std::pair<int, int>> SkillPlanner::QuietEmptyCell(const BoardModel& board) {
    std::optional<std::pair<int, int>> best;
    double bestDistance = -1;
    double cx = (board.wide - 1) / 2.0, cy = (board.high - 1) / 2.0;
    for (int x = 0; x < board.wide; ++x) {
        for (int y = 0; y < board.high; ++y) {
            if (board.cells[x][y].kind != game::BlockKind::Empty) continue;
            double d = std::abs(x - cx) + std::abs(y - cy);
            if (d > bestDistance) {
                bestDistance = d;
                best = {x, y};
            }
        }
    }
    return best;
}

std::optional<SkillUse> SkillPlanner::Choose(const BoardModel& board, const Stocks& stocks, int industry,
                                             const std::vector<HeldSkill>& held) {
    int foodTurns = stocks.foodCost > 0 ? stocks.food / stocks.foodCost : GreedyPlayer::kRichTurns;
    bool hungry = foodTurns < GreedyPlayer::kSafeTurns;
    // The first well holding skill n, when its price can be paid.
    auto affordable = [&](int n) -> const HeldSkill* {
        for (const HeldSkill& s : held)
            if (s.number == n) return s.cost <= industry ? &s : nullptr;
        return nullptr;
    };
    auto use = [](const HeldSkill& s, int x, int y) { return SkillUse{s.well, s.number, x, y}; };

    // Food first: a food block where it completes a three (beside food when hungry).
    // The cheap level-1 food only when hungry: early industry is wanted for the hunt.
    for (int n : {kFarmstead, kCultivate}) {
        const HeldSkill* slot = affordable(n);
        if (!slot || (n == kCultivate && !hungry) || foodTurns >= GreedyPlayer::kRichTurns) continue;
        int level = n == kFarmstead ? 3 : 1;
        BoardModel trial = board;
        for (int x = 0; x < board.wide; ++x) {
            for (int y = 0; y < board.high; ++y) {
                if (board.cells[x][y].kind != game::BlockKind::Empty) continue;
                bool landKnown = true;
                trial.cells[x][y] = game::DropEffects::FreshBlock(board, game::BlockKind::Food, level, {x, y}, landKnown);
                // Three in a group: the new block combines as soon as it has appeared.
                int group = trial.GroupSize(x, y);
                trial.cells[x][y] = board.cells[x][y];
                if (group >= game::BoardRules::kMinGroup || (hungry && group >= 2)) return use(*slot, x, y);
            }
        }
    }
    // Beasts never combine nor leave by themselves: drive them off whenever the
    // industry is there, the whole land at once when that skill is held.
    for (int n : {kGreatHunt, kHunt}) {
        const HeldSkill* slot = affordable(n);
        if (!slot) continue;
        for (int x = 0; x < board.wide; ++x)
            for (int y = 0; y < board.high; ++y)
                if (board.cells[x][y].kind == game::BlockKind::Beast) return use(*slot, x, y);
    }
    if (const HeldSkill* slot = affordable(kRocket)) {
        if (auto cell = QuietEmptyCell(board)) return use(*slot, cell->first, cell->second);
    }
    if (const HeldSkill* slot = affordable(kWonder)) {
        int wonders = board.Count(game::BlockKind::Wonder);
        int room = board.wide * board.high / kCellsPerWonder;
        if (wonders < room && board.EmptyCells() >= 4) {
            if (auto cell = QuietEmptyCell(board)) return use(*slot, cell->first, cell->second);
        }
    }
    return std::nullopt;
}

}  // namespace bot
