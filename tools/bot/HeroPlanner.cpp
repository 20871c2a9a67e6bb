#include "HeroPlanner.h"

#include <algorithm>
#include <cstdlib>

#include "game/core/DropEffects.h"

namespace bot {

namespace {

using game::BlockKind;
using game::IsResource;

// Heroes in the order the bot takes them: food and what turns into food
// first, then culture towards the next technology, clearing the board, and
// last what only builds up the board or industry. The conqueror (6) brings
// wars and comes near the end.
constexpr int kOrder[] = {15, 23, 18, 2, 1, 0, 8, 11, 16, 24, 21, 7, 20, 10, 17, 4, 12, 9, 22, 14, 3, 19, 13, 5, 6};

// Hero numbers as the game's hero table numbers them.
constexpr int kArcher = 0, kFeast = 1, kAgronomist = 2, kCraftsman = 3, kScholar = 4, kBombExpert = 5,
              kConqueror = 6, kPeacemaker = 7, kTimeTraveller = 8, kArchitect = 9, kReformer = 10, kPioneer = 11,
              kBard = 12, kForeman = 13, kIndustrialist = 14, kGranary = 15, kVisionary = 16, kChronicler = 17,
              kShepherd = 18, kBlacksmith = 19, kGeneral = 20, kArtist = 21, kEngineer = 22, kMerchant = 23,
              kPatron = 24;

// What each action gives and how far a hero reaches: the game's own hero rules.
using game::DropEffects;
constexpr int kArcherFood = DropEffects::kArcherFood, kFeastBonus = DropEffects::kFeastBonus,
              kRaiseBonus = DropEffects::kRaiseBonus, kBombCulture = DropEffects::kBombSiteCulture,
              kConquerorCulture = DropEffects::kConquerorCulture, kWarCulture = DropEffects::kPeaceCulture,
              kPerBlock = DropEffects::kPerBlock, kDoubleMost = DropEffects::kDoubleMost,
              kConvertMost = DropEffects::kConvertMost, kTurnsBack = DropEffects::kTurnsBack,
              kScattered = DropEffects::kBlocksScattered, kWarsStirred = DropEffects::kWarsStirred;
int Reach(int hero) { return DropEffects::HeroRadius(hero); }
// Worth of a cell cleared of a beast, a war or a bomb site: room, and a war's end.
constexpr double kClearedCell = 6;
// Worth of one turn the era is held back: the next era costs more food and brings wars.
constexpr double kTurnBackWorth = 3;
// Worth of a block scattered onto an empty cell, and of a wonder (one culture every turn for long).
constexpr double kScatteredBlock = 4;
constexpr double kWonderWorth = 40;
// Cells that must stay empty after a hero fills some, so the board can still move.
constexpr int kRoomKept = 4;
// The doubling and converting heroes wait until they bring most of their
// most (this share), unless the need is pressing.
constexpr double kNearlyFull = 0.8;
// Culture is worth little once the next technology is paid for.
constexpr double kSurplusCulture = 0.3;

double FoodWeight(const Stocks& s) {
    int turns = s.foodCost > 0 ? s.food / s.foodCost : GreedyPlayer::kRichTurns;
    if (turns < GreedyPlayer::kSafeTurns / 2) return 4.0;
    if (turns < GreedyPlayer::kSafeTurns) return 2.0;
    if (turns > GreedyPlayer::kRichTurns) return 0.6;
    return 1.0;
}

int Top(const BoardModel& board, BlockKind kind) { return game::BoardRules::LevelCap(board.limits, kind, 1); }

template <typename F>
void ForAround(const BoardModel& board, int x, int y, int r, F f) {
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (board.InRegion(x + dx, y + dy)) f(board.cells[x + dx][y + dy]);
}

// Culture gained, with what lies beyond the next technology's need worth less.
double CultureWorth(int gain, const HeroContext& c) {
    int short_ = std::max(0, c.nextTechNeed - c.stocks.culture);
    int useful = std::min(gain, short_);
    return useful + (gain - useful) * kSurplusCulture;
}

// A doubling or converting hero's gain: counted once it is near its most,
// or at once when pressing.
int Held(int gain, int most, bool pressing) { return pressing || gain >= most * kNearlyFull ? gain : 0; }

}  // namespace

int HeroPlanner::Choose(const std::vector<int>& offered) {
    for (int hero : kOrder)
        if (std::find(offered.begin(), offered.end(), hero) != offered.end()) return hero;
    return offered.front();
}

double HeroPlanner::Value(int hero, int x, int y, const BoardModel& board, const HeroContext& c) {
    double food = FoodWeight(c.stocks);
    auto count = [&](BlockKind kind) {
        int n = 0;
        ForAround(board, x, y, Reach(hero), [&](const ModelCell& m) { n += m.kind == kind; });
        return n;
    };
    auto raise = [&](BlockKind kind) {
        int top = Top(board, kind), gain = 0;
        ForAround(board, x, y, Reach(hero), [&](const ModelCell& m) {
            if (m.kind == kind) gain += std::max(0, board.FreshNumber(kind, top) - m.number) + (top - m.level) * 2;
        });
        return gain + kRaiseBonus;
    };
    int empty = board.EmptyCells();
    bool starving = food >= 4.0;
    bool culturePressing = c.stocks.culture < c.nextTechNeed;
    switch (hero) {
        case kArcher: return count(BlockKind::Beast) * (kArcherFood * food + kClearedCell);
        case kFeast: {
            int gain = 0;
            ForAround(board, x, y, Reach(hero), [&](const ModelCell& m) {
                if (m.kind == BlockKind::Food) gain += m.number + kFeastBonus;
            });
            // The food blocks are used up: only worth it when food is short.
            return food >= 2.0 ? gain * food : gain * 0.5;
        }
        case kAgronomist: return raise(BlockKind::Food) * food;
        case kCraftsman: return raise(BlockKind::Industry) * 0.6;
        case kScholar: return CultureWorth(raise(BlockKind::Culture), c);
        case kBombExpert: return count(BlockKind::Bomb) * (kBombCulture + kClearedCell);
        case kConqueror:
            // Three wars take cells: only with room, and for a technology.
            return empty >= kWarsStirred + kRoomKept ? CultureWorth(kConquerorCulture, c) - kWarsStirred * kClearedCell : 0;
        case kPeacemaker: return count(BlockKind::War) * (kWarCulture * 0.7 + kClearedCell);
        case kTimeTraveller: return std::min(c.eraTurns, kTurnsBack) * kTurnBackWorth;
        case kArchitect:
            return board.cells[x][y].kind == BlockKind::Empty && empty >= kRoomKept ? kWonderWorth : 0;
        case kReformer: {
            int gain = 0;
            ForAround(board, x, y, Reach(hero), [&](const ModelCell& m) {
                if (!IsResource(m.kind)) return;
                int fresh = std::max(0, board.FreshNumber(m.kind, m.level) - m.number);
                gain += m.kind == BlockKind::Food ? static_cast<int>(fresh * food) : fresh;
            });
            return gain;
        }
        case kPioneer:
        case kBard:
        case kForeman: {
            int room = 0;
            ForAround(board, x, y, DropEffects::kSearchDistance, [&](const ModelCell& m) { room += m.kind == BlockKind::Empty; });
            int placed = std::min({kScattered, room, std::max(0, empty - kRoomKept)});
            double worth = hero == kPioneer ? food : hero == kForeman ? 0.6 : 1.0;
            return placed * kScatteredBlock * worth;
        }
        case kIndustrialist: return Held(std::min(c.industry, kDoubleMost), kDoubleMost, false) * 0.6;
        case kGranary: return Held(std::min(c.food, kDoubleMost), kDoubleMost, starving) * food;
        case kVisionary: return std::max(0, c.nextTechNeed - c.stocks.culture + 1);
        case kChronicler: return CultureWorth(count(BlockKind::Culture) * kPerBlock, c);
        case kShepherd: return count(BlockKind::Food) * kPerBlock * food;
        case kBlacksmith: return count(BlockKind::Industry) * kPerBlock * 0.6;
        case kGeneral:
            return (count(BlockKind::Beast) + count(BlockKind::War) + count(BlockKind::Bomb)) * kClearedCell;
        case kArtist: {
            int gain = std::min(c.culture, kDoubleMost);
            return CultureWorth(Held(gain, kDoubleMost, culturePressing && c.stocks.culture + gain >= c.nextTechNeed), c);
        }
        case kEngineer: return Held(std::min(c.culture, kConvertMost), kConvertMost, false) * 0.6;
        case kMerchant: return Held(std::min(c.industry, kConvertMost), kConvertMost, starving) * food;
        case kPatron: {
            // Food is not spent, so the patron only waits for the most it can bring.
            int gain = std::min(c.food, kConvertMost);
            return CultureWorth(Held(gain, kConvertMost, culturePressing && c.stocks.culture + gain >= c.nextTechNeed), c);
        }
        default: return 0;
    }
}

std::optional<HeroPlan> HeroPlanner::Plan(int hero, const BoardModel& board, const HeroContext& c) {
    std::optional<HeroPlan> best;
    for (int x = 0; x < board.wide; ++x) {
        for (int y = 0; y < board.high; ++y) {
            double v = Value(hero, x, y, board, c);
            if (v >= kWorthUsing && (!best || v > best->value)) best = HeroPlan{hero, x, y, v};
        }
    }
    return best;
}

}  // namespace bot
