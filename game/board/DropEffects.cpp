#include "game/board/DropEffects.h"

#include <algorithm>
#include <cstdlib>

namespace game {

using enum BlockKind;
using Cell = BoardRules::Cell;

namespace {

// A quadrant of the board is 5 x 5 cells.
constexpr int kQuadrant = BoardRules::kSize / 2;
// A combine's chain re-checks its origin; each combine uses up at least two
// blocks, so no chain on a 10 x 10 board needs more checks than this.
constexpr int kMostChecks = BoardRules::kSize * BoardRules::kSize;

bool IsBuildingOrResource(BlockKind kind) { return kind >= Culture && kind <= Wonder; }
int At(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : 0;
}

}  // namespace

void DropEffects::Yield::Add(BlockKind kind, int amount) {
    switch (kind) {
        case Food: food += amount; break;
        case Industry: industry += amount; break;
        case Culture: culture += amount; break;
        default: break;
    }
}

int DropEffects::Yield::Of(BlockKind kind) const {
    switch (kind) {
        case Food: return food;
        case Industry: return industry;
        case Culture: return culture;
        default: return 0;
    }
}

std::vector<Cell> DropEffects::Outcome::Marked() const {
    std::vector<Cell> cells;
    for (const Step& s : steps) {
        bool changes = s.change != Change::None && (s.change != Change::Alter || s.after != s.before);
        if (!changes) continue;
        Cell c{s.x, s.y};
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    }
    return cells;
}

int DropEffects::LandOf(int x, int y) {
    if (y < kQuadrant) return x < kQuadrant ? 1 : 2;
    return x < kQuadrant ? 3 : 4;
}

int DropEffects::FreshNumber(const Board& board, BlockKind kind, int level) {
    int number = kind != Empty ? level : 0;
    return board.heroMode ? board.hero.Number(kind, level, number) : number;
}

int DropEffects::FreshLand(BlockKind kind, int level, Cell at, bool& certain) {
    certain = true;
    if (kind == Industry || kind == Wonder) return 1;
    if (kind == Culture && level >= 4) certain = false;  // the game draws land 1 or 2
    return LandOf(at.x, at.y);
}

int DropEffects::HeroRadius(int n) {
    switch (n) {
        case 5: case 7: case 10: case 20: return 3;
        case 0: case 1: case 2: case 3: case 4: case 17: case 18: case 19: return 2;
        default: return 0;
    }
}

bool DropEffects::CanMove(BoardRules::Region region, Cell from, int reach, Cell to, bool toMovable) {
    return !(to == from) && toMovable && region.Contains(to.x, to.y) &&
           BoardRules::InReach(from.x, from.y, to.x, to.y, reach);
}

bool DropEffects::SkillSuits(int n, const Square& t) {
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

// The working copy of one drop: the board as the steps leave it and the outcome so far.
struct DropEffects::Work {
    Board b;
    Outcome out;

    explicit Work(const Board& board) : b(board) {}

    // A check waiting to run: the cell, and whether what it finds is known for sure.
    struct Check {
        Cell at;
        bool certain = true;
    };

    Step& Record(Cell at, Change change, const Square& after, bool certain = true, bool follows = false) {
        Step s;
        s.x = at.x;
        s.y = at.y;
        s.change = change;
        s.before = b.At(at.x, at.y);
        s.after = after;
        s.certain = certain;
        s.follows = follows;
        if (change != Change::MayFill) b.At(at.x, at.y) = after;
        if (!certain) out.certain = false;
        out.steps.push_back(s);
        return out.steps.back();
    }
    void Gain(Step& s, BlockKind kind, int amount) {
        s.gainKind = kind;
        s.gain = amount;
        out.yield.Add(kind, amount);
    }
    // The square once its content has gone: empty, its other fields as they were, the board's reach.
    Square Emptied(Cell at) const {
        Square s = b.At(at.x, at.y);
        s.kind = Empty;
        s.canMove = true;
        s.speed = b.boardSpeed;
        return s;
    }
    // A block of kind and level arriving as new at (x, y); certain is false when its land is drawn.
    Square Fresh(BlockKind kind, int level, Cell at, bool& certain) const {
        Square s;
        s.kind = kind;
        s.level = level;
        s.number = FreshNumber(b, kind, level);
        s.land = FreshLand(kind, level, at, certain);
        s.speed = b.boardSpeed;
        s.canMove = !BoardRules::IsLocked(kind);
        if (kind == Wonder) s.level = b.wonders;
        return s;
    }
    // The cells of the active region within the square r around at, row by row.
    std::vector<Cell> Around(Cell at, int r) const {
        std::vector<Cell> cells;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (b.InRegion(at.x + dx, at.y + dy)) cells.push_back({at.x + dx, at.y + dy});
        return cells;
    }
    std::vector<BoardRules::Cell> Group(Cell at) const {
        return BoardRules::Group(at.x, at.y, b.Region(), b.landRule, [this](int x, int y) {
            const Square& s = b.At(x, y);
            return BoardRules::Face{s.kind, s.land, s.level};
        });
    }

    // The match checks of blocks that came to rest at once, then, round by
    // round, of every origin that combined (once it has arrived at its new
    // level). A round's origins rise only when the round is over: until the
    // absorbed blocks have slid in, they still show their old level. ordered:
    // the first round's checks run in the order given (else blocks that came
    // to rest together are checked in an order the rules do not know).
    void Settle(std::vector<Check> round, bool ordered = false) {
        int checks = 0;
        while (!round.empty() && checks < kMostChecks) {
            struct Pending {
                Cell at;
                Square risen;
                bool certain;
            };
            std::vector<Pending> risen;
            for (size_t i = 0; i < round.size() && checks < kMostChecks; ++i, ++checks) {
                Cell at = round[i].at;
                Square origin = b.At(at.x, at.y);
                if (!IsResource(origin.kind)) continue;
                std::vector<Cell> group = Group(at);
                if (static_cast<int>(group.size()) < BoardRules::kMinGroup) continue;
                // Another block of the group that came to rest in the same round may be checked
                // first in the game: then it is the origin, and where the risen block stands is not sure.
                bool certain = round[i].certain;
                for (size_t j = i + 1; j < round.size() && !ordered; ++j)
                    if (std::find(group.begin(), group.end(), round[j].at) != group.end()) certain = false;
                int sum = 0;
                for (const Cell& c : group) sum += b.At(c.x, c.y).number;
                for (size_t k = 1; k < group.size(); ++k) Record(group[k], Change::Absorb, Emptied(group[k]), certain, true);
                int level = BoardRules::CombinedLevel(b.limits, origin.kind, origin.level);
                bool landKnown = true;
                Square up = Fresh(origin.kind, level, at, landKnown);
                Step& s = Record(at, Change::Combine, origin, certain && landKnown, true);
                Gain(s, origin.kind, sum);
                out.combines += 1;
                out.levelsGained += level - origin.level;
                // The land of the risen block decides its next match unless the technologies lifted it.
                bool landMatters = !(origin.kind == Culture && b.landRule.cultureAnyLand) &&
                                   !(origin.kind == Food && b.landRule.foodAnyLand) && origin.kind != Industry;
                risen.push_back({at, up, certain && (landKnown || !landMatters)});
            }
            round.clear();
            ordered = false;
            for (const Pending& p : risen) {
                b.At(p.at.x, p.at.y) = p.risen;
                // The combine step shows what the origin becomes.
                for (auto it = out.steps.rbegin(); it != out.steps.rend(); ++it)
                    if (it->change == Change::Combine && it->x == p.at.x && it->y == p.at.y) {
                        it->after = p.risen;
                        break;
                    }
                round.push_back({p.at, p.certain});
            }
        }
    }

    // The cells heroes fill, nearest first: the hero's own cell when empty,
    // else the empty cells of the nearest ring that has one, picked at random.
    // A ring that has more empty cells than blocks still to place is not sure.
    void Scatter(Cell at, BlockKind kind, int level, int times, std::vector<Check>& arrived) {
        int left = times;
        auto fill = [&](Cell c, bool sure) {
            bool landKnown = true;
            Square s = Fresh(kind, level, c, landKnown);
            // A war lasts a number of turns the game draws.
            bool known = landKnown && kind != War;
            if (kind == War) {
                s.level = b.era + 1;
                s.number = 0;
            }
            Record(c, sure ? Change::Fill : Change::MayFill, s, sure && known);
            if (sure) arrived.push_back({c, known});
        };
        if (b.At(at.x, at.y).kind == Empty) {
            fill(at, true);
            --left;
        }
        for (int r = 1; r <= kSearchDistance && left > 0; ++r) {
            std::vector<Cell> ring;
            for (const Cell& c : Around(at, r))
                if (std::max(std::abs(c.x - at.x), std::abs(c.y - at.y)) == r && b.At(c.x, c.y).kind == Empty)
                    ring.push_back(c);
            bool sure = static_cast<int>(ring.size()) <= left;
            for (const Cell& c : ring) fill(c, sure);
            left = sure ? left - static_cast<int>(ring.size()) : 0;
        }
    }
};

DropEffects::Outcome DropEffects::Move(const Board& board, Cell from, Cell to) {
    Work w(board);
    if (!board.InRegion(from.x, from.y)) return w.out;
    const Square s = board.At(from.x, from.y);
    if (s.kind == Empty || !s.canMove ||
        !CanMove(board.Region(), from, s.speed, to, board.InRegion(to.x, to.y) && board.At(to.x, to.y).canMove))
        return w.out;
    w.out.acts = true;
    const Square t = board.At(to.x, to.y);
    Square moved = s, displaced = t;
    moved.speed = displaced.speed = board.boardSpeed;
    moved.canMove = displaced.canMove = true;
    w.Record(to, Change::Alter, moved);
    w.Record(from, Change::Alter, displaced);
    // The moved block is checked at once, the displaced one when it has slid back.
    w.Settle({{to, true}, {from, true}}, true);
    w.out.after = w.b;
    return w.out;
}

DropEffects::Outcome DropEffects::UseSkill(const Board& board, int n, Cell at) {
    Work w(board);
    if (!board.InRegion(at.x, at.y) || n < 0 || n > kLastSkill || !SkillSuits(n, board.At(at.x, at.y))) return w.out;
    w.out.acts = true;
    const Square t = board.At(at.x, at.y);
    bool sure = true;
    auto raise = [&](int level) {
        Square s = w.Fresh(t.kind, level, at, sure);
        w.Record(at, Change::Alter, s, sure);
        w.Settle({{at, sure}});
    };
    switch (n) {
        case 0:
        case 11: {
            // Queued: it appears in the cell when the blocks waiting before it have.
            Square s = w.Fresh(Food, n == 0 ? 1 : 3, at, sure);
            sure = board.waiting == 0;
            w.Record(at, Change::Fill, s, sure);
            w.Settle({{at, sure}});
            break;
        }
        case 1:
        case 15: {
            Step& s = w.Record(at, Change::Destroy, w.Emptied(at));
            if (n == 1) w.Gain(s, Food, kBeastFood);
            else w.Gain(s, Culture, kBombCulture);
            break;
        }
        case 2: break;  // the save slots open; the board stays as it is
        case 3:
        case 10:
        case 12: {
            Square s = t;
            s.speed = n == 3 ? kCartReach : n == 10 ? kTrainReach : kAirliftReach;
            w.Record(at, Change::Alter, s);
            break;
        }
        case 4: {
            Square s = w.Fresh(Wonder, 1, at, sure);
            w.Record(at, Change::Fill, s, board.waiting == 0);
            break;
        }
        case 5: raise(2); break;
        case 7: raise(3); break;
        case 13: raise(4); break;
        case 6: {
            Square s = t;
            s.number -= kPeaceTurns;
            if (s.number <= 0) {
                Square gone = w.Emptied(at);
                gone.number = 0;
                w.Record(at, Change::Destroy, gone);
            } else {
                w.Record(at, Change::Alter, s);
            }
            break;
        }
        case 8:
        case 14: {
            // A gathering block: once it has appeared it pulls in every block
            // of its kind around it, whatever its level or land, also alone.
            BlockKind kind = n == 8 ? Food : Culture;
            int level = n == 8 ? 2 : 4;
            Square s = w.Fresh(kind, level, at, sure);
            s.number = level;
            w.Record(at, Change::Fill, s, sure);
            int range = GatherRange(kind);
            int sum = s.number;
            for (int yy = at.y - range; yy <= at.y + range; ++yy)
                for (int xx = at.x - range; xx <= at.x + range; ++xx) {
                    if (!board.InRegion(xx, yy) || (xx == at.x && yy == at.y) || w.b.At(xx, yy).kind != kind) continue;
                    sum += w.b.At(xx, yy).number;
                    w.Record({xx, yy}, Change::Absorb, w.Emptied({xx, yy}), true, true);
                }
            int up = BoardRules::CombinedLevel(board.limits, kind, level);
            bool landKnown = true;
            Square risen = w.Fresh(kind, up, at, landKnown);
            Step& c = w.Record(at, Change::Combine, risen, landKnown, true);
            w.Gain(c, kind, sum);
            w.out.combines += 1;
            w.out.levelsGained += up - level;
            w.Settle({{at, landKnown || w.b.landRule.cultureAnyLand}});
            break;
        }
        case 9: {
            // Every beast of the cell's quadrant is hunted.
            int left = at.x < kQuadrant ? 0 : kQuadrant;
            int down = at.y < kQuadrant ? 0 : kQuadrant;
            for (int y = down; y < down + kQuadrant; ++y)
                for (int x = left; x < left + kQuadrant; ++x) {
                    if (board.At(x, y).kind != Beast) continue;
                    Step& s = w.Record({x, y}, Change::Destroy, w.Emptied({x, y}));
                    w.Gain(s, Food, kBeastFood);
                }
            break;
        }
        case 16: {
            // The rocket pays once it flies off; the cell stays empty.
            Step& s = w.Record(at, Change::None, t);
            w.Gain(s, Culture, kRocketCulture);
            break;
        }
        default: break;
    }
    w.out.after = w.b;
    return w.out;
}

DropEffects::Outcome DropEffects::PutHero(const Board& board, int n, Cell at) {
    Work w(board);
    if (!board.InRegion(at.x, at.y) || n < 0 || n > kLastHero) return w.out;
    w.out.acts = true;
    std::vector<Work::Check> arrived;
    auto around = [&](BlockKind kind, int r) {
        std::vector<Cell> cells;
        for (const Cell& c : w.Around(at, r))
            if (w.b.At(c.x, c.y).kind == kind) cells.push_back(c);
        return cells;
    };
    auto destroyEach = [&](BlockKind kind, int r, BlockKind gainKind, int gain) {
        for (const Cell& c : around(kind, r)) {
            Step& s = w.Record(c, Change::Destroy, w.Emptied(c));
            if (gain != 0) w.Gain(s, gainKind, gain);
        }
    };
    auto gainHere = [&](BlockKind kind, int amount) {
        Step& s = w.Record(at, Change::None, w.b.At(at.x, at.y));
        w.Gain(s, kind, amount);
    };
    // A hero that doubles or converts a stock reads it when it acts, after its
    // put-down: amounts still on their way may have arrived by then.
    auto gainFromStock = [&](BlockKind kind, int amount) {
        gainHere(kind, amount);
        if (!board.stocksSettled) {
            w.out.steps.back().certain = false;
            w.out.certain = false;
        }
    };
    auto arrive = [&](const Cell& c, int level) {
        bool sure = true;
        Square s = w.Fresh(w.b.At(c.x, c.y).kind, level, c, sure);
        w.Record(c, Change::Alter, s, sure);
        arrived.push_back({c, sure});
    };
    auto raiseToCap = [&](BlockKind kind) {
        int top = BoardRules::LevelCap(board.limits, kind, -1);
        for (const Cell& c : around(kind, 2)) arrive(c, top);
        gainHere(kind, kRaiseBonus);
    };
    switch (n) {
        case 0: destroyEach(Beast, 2, Food, kArcherFood); break;
        case 1:
            for (const Cell& c : around(Food, 2)) {
                int number = w.b.At(c.x, c.y).number;
                Step& s = w.Record(c, Change::Destroy, w.Emptied(c));
                w.Gain(s, Food, number + kFeastBonus);
            }
            break;
        case 2: raiseToCap(Food); break;
        case 3: raiseToCap(Industry); break;
        case 4: raiseToCap(Culture); break;
        case 5: destroyEach(Bomb, 3, Culture, kBombSiteCulture); break;
        case 6:
            gainHere(Culture, kConquerorCulture);
            w.Scatter(at, War, 0, kWarsStirred, arrived);
            arrived.clear();  // wars never combine
            break;
        case 7: destroyEach(War, 3, Culture, kPeaceCulture); break;
        case 8: break;  // the calendar turns back; the board stays as it is
        case 9:
            w.Scatter(at, Wonder, 0, 1, arrived);
            arrived.clear();
            break;
        case 10:
            for (const Cell& c : w.Around(at, 3))
                if (IsResource(w.b.At(c.x, c.y).kind)) arrive(c, w.b.At(c.x, c.y).level);
            break;
        case 11: w.Scatter(at, Food, At(board.lows, ToNumber(Food)), kBlocksScattered, arrived); break;
        case 12: w.Scatter(at, Culture, At(board.lows, ToNumber(Culture)), kBlocksScattered, arrived); break;
        case 13: w.Scatter(at, Industry, At(board.lows, ToNumber(Industry)), kBlocksScattered, arrived); break;
        case 14: gainFromStock(Industry, std::min(board.rock, kDoubleMost)); break;
        case 15: gainFromStock(Food, std::min(board.food, kDoubleMost)); break;
        case 16: gainFromStock(Culture, board.nextTechNeed - board.culture + 1); break;
        case 17:
        case 18:
        case 19: {
            BlockKind kind = n == 17 ? Culture : n == 18 ? Food : Industry;
            for (const Cell& c : around(kind, 2)) {
                Step& s = w.Record(c, Change::None, w.b.At(c.x, c.y));
                w.Gain(s, kind, kPerBlock);
            }
            break;
        }
        case 20:
            for (const Cell& c : w.Around(at, 3))
                if (w.b.At(c.x, c.y).kind >= Beast) w.Record(c, Change::Destroy, w.Emptied(c));
            break;
        case 21: gainFromStock(Culture, std::min(board.culture, kDoubleMost)); break;
        case 22: gainFromStock(Industry, std::min(board.culture, kConvertMost)); break;
        case 23: gainFromStock(Food, std::min(board.rock, kConvertMost)); break;
        case 24: gainFromStock(Culture, std::min(board.food, kConvertMost)); break;
        default: break;
    }
    // Blocks filled at random places may join what the sure ones combine with.
    if (!w.out.certain)
        for (Work::Check& c : arrived) c.certain = false;
    w.Settle(arrived);
    w.out.after = w.b;
    return w.out;
}

}  // namespace game
