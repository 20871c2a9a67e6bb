#include "game/core/DropEffects.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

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

// A list that never touches the heap, for what a drop gathers (a group, the
// checks of a round): none outgrows the board. Its storage is left unset,
// since most lists hold one or two entries.
template <class T>
struct BoardList {
    static constexpr size_t kCapacity = BoardRules::kSize * BoardRules::kSize;
    BoardList() {}
    union {
        T items[kCapacity];
    };
    size_t count = 0;
    void clear() { count = 0; }
    void push_back(const T& t) {
        if (count < kCapacity) items[count++] = t;
    }
    bool empty() const { return count == 0; }
    size_t size() const { return count; }
    T& operator[](size_t i) { return items[i]; }
    const T& operator[](size_t i) const { return items[i]; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }
};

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

DropEffects::Square DropEffects::FreshBlock(const Board& board, BlockKind kind, int level, Cell at, bool& certain) {
    Square s;
    s.kind = kind;
    s.level = level;
    s.number = FreshNumber(board, kind, level);
    s.land = FreshLand(kind, level, at, certain);
    s.speed = board.boardSpeed;
    s.canMove = !BoardRules::IsLocked(kind);
    if (kind == Wonder) s.level = board.wonders;
    return s;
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

// One drop worked out on a board: the board as the steps leave it and what
// the drop has brought so far. For an Outcome it works on a copy and keeps
// the steps; played in place it keeps none, and saves each cell it changes
// to the journal when there is one.
struct DropEffects::Work {
    Board& b;
    std::vector<Step>* steps;
    std::vector<Saved>* journal;
    Played tally;
    Step last;  // stands for the step recorded when no steps are kept

    Work(Board& board, std::vector<Step>* kept, std::vector<Saved>* saved = nullptr)
        : b(board), steps(kept), journal(saved) {}

    // A check waiting to run: the cell, and whether what it finds is known for sure.
    struct Check {
        Cell at;
        bool certain = true;
    };

    // The drop's tally written into out, whose board and steps it has filled.
    void Tally(Outcome& out) const {
        out.acts = tally.acts;
        out.yield = tally.yield;
        out.certain = tally.certain;
        out.combines = tally.combines;
        out.levelsGained = tally.levelsGained;
    }

    void Set(Cell at, const Square& s) {
        if (journal) journal->push_back({at, b.At(at.x, at.y)});
        b.At(at.x, at.y) = s;
    }
    Step& Record(Cell at, Change change, const Square& after, bool certain = true, bool follows = false) {
        if (!certain) tally.certain = false;
        if (!steps) {
            if (change != Change::MayFill) Set(at, after);
            return last;
        }
        return Keep(at, change, after, certain, follows);
    }
    Step& Keep(Cell at, Change change, const Square& after, bool certain, bool follows) {
        Step s;
        s.x = at.x;
        s.y = at.y;
        s.change = change;
        s.before = b.At(at.x, at.y);
        s.after = after;
        s.certain = certain;
        s.follows = follows;
        if (change != Change::MayFill) Set(at, after);
        steps->push_back(s);
        return steps->back();
    }
    void Gain(Step& s, BlockKind kind, int amount) {
        s.gainKind = kind;
        s.gain = amount;
        tally.yield.Add(kind, amount);
    }
    // A step whose amount is read from a stock that may still be receiving.
    void Unsure(Step& s) {
        s.certain = false;
        tally.certain = false;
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
        return FreshBlock(b, kind, level, at, certain);
    }
    // The cells of the active region within the square r around at, row by row.
    std::vector<Cell> Around(Cell at, int r) const {
        std::vector<Cell> cells;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (b.InRegion(at.x + dx, at.y + dy)) cells.push_back({at.x + dx, at.y + dy});
        return cells;
    }
    BoardRules::Face FaceAt(int x, int y) const {
        const Square& s = b.At(x, y);
        return BoardRules::Face{s.kind, s.land, s.level};
    }
    // The group of the origin at (x, y) into group; a block with no matching
    // edge neighbour is a group of one, found without the search.
    void Group(Cell at, BoardList<Cell>& group) const {
        const BoardRules::Face origin = FaceAt(at.x, at.y);
        auto joins = [&](int x, int y) {
            return b.InRegion(x, y) && BoardRules::Matches(origin, FaceAt(x, y), b.landRule);
        };
        if (!joins(at.x - 1, at.y) && !joins(at.x + 1, at.y) && !joins(at.x, at.y + 1) && !joins(at.x, at.y - 1)) {
            group.clear();
            group.push_back(at);
            return;
        }
        BoardRules::GroupInto(at.x, at.y, b.Region(), b.landRule, [this](int x, int y) { return FaceAt(x, y); },
                              group);
    }

    // The block at from dropped on to (see DropEffects::Move).
    void Move(Cell from, Cell to) {
        if (!b.InRegion(from.x, from.y)) return;
        const Square s = b.At(from.x, from.y);
        if (!CanLift(s) || !CanMove(b.Region(), from, s.speed, to, b.InRegion(to.x, to.y) && b.At(to.x, to.y).canMove))
            return;
        tally.acts = true;
        const Square t = b.At(to.x, to.y);
        Square moved = s, displaced = t;
        moved.speed = displaced.speed = b.boardSpeed;
        moved.canMove = displaced.canMove = true;
        Record(to, Change::Alter, moved);
        Record(from, Change::Alter, displaced);
        // The moved block is checked at once, the displaced one when it has slid back.
        Settle({{to, true}, {from, true}}, true);
    }

    void Settle(std::initializer_list<Check> first, bool ordered = false) {
        BoardList<Check> round;
        for (const Check& c : first) round.push_back(c);
        SettleRounds(round, ordered);
    }
    void Settle(const std::vector<Check>& first) {
        BoardList<Check> round;
        for (const Check& c : first) round.push_back(c);
        SettleRounds(round, false);
    }

    // The match checks of blocks that came to rest at once, then, round by
    // round, of every origin that combined (once it has arrived at its new
    // level). A round's origins rise only when the round is over: until the
    // absorbed blocks have slid in, they still show their old level. ordered:
    // the first round's checks run in the order given (else blocks that came
    // to rest together are checked in an order the rules do not know).
    void SettleRounds(BoardList<Check>& round, bool ordered) {
        int checks = 0;
        BoardList<Cell> group;
        struct Pending {
            Cell at;
            Square risen;
            bool certain;
        };
        BoardList<Pending> risen;
        while (!round.empty() && checks < kMostChecks) {
            risen.clear();
            for (size_t i = 0; i < round.size() && checks < kMostChecks; ++i, ++checks) {
                Cell at = round[i].at;
                Square origin = b.At(at.x, at.y);
                if (!IsResource(origin.kind)) continue;
                Group(at, group);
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
                tally.combines += 1;
                tally.levelsGained += level - origin.level;
                // The land of the risen block decides its next match unless the technologies lifted it.
                bool landMatters = !(origin.kind == Culture && b.landRule.cultureAnyLand) &&
                                   !(origin.kind == Food && b.landRule.foodAnyLand) && origin.kind != Industry;
                risen.push_back({at, up, certain && (landKnown || !landMatters)});
            }
            round.clear();
            ordered = false;
            for (const Pending& p : risen) {
                Set(p.at, p.risen);
                // The combine step shows what the origin becomes.
                if (steps)
                    for (auto it = steps->rbegin(); it != steps->rend(); ++it)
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
    Outcome out;
    out.after = board;
    Work w(out.after, &out.steps);
    w.Move(from, to);
    w.Tally(out);
    return out;
}

DropEffects::Played DropEffects::PlayMove(Board& board, Cell from, Cell to, std::vector<Saved>* journal) {
    Work w(board, nullptr, journal);
    w.Move(from, to);
    return w.tally;
}

void DropEffects::Undo(Board& board, std::vector<Saved>& journal) {
    for (auto it = journal.rbegin(); it != journal.rend(); ++it) board.At(it->at.x, it->at.y) = it->before;
    journal.clear();
}

DropEffects::Outcome DropEffects::UseSkill(const Board& board, int n, Cell at) {
    Outcome out;
    out.after = board;
    Work w(out.after, &out.steps);
    if (!board.InRegion(at.x, at.y) || n < 0 || n > kLastSkill || !SkillSuits(n, board.At(at.x, at.y))) return out;
    w.tally.acts = true;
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
            w.tally.combines += 1;
            w.tally.levelsGained += up - level;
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
    w.Tally(out);
    return out;
}

DropEffects::Outcome DropEffects::PutHero(const Board& board, int n, Cell at) {
    Outcome out;
    out.after = board;
    Work w(out.after, &out.steps);
    if (!board.InRegion(at.x, at.y) || n < 0 || n > kLastHero) return out;
    w.tally.acts = true;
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
    auto gainHere = [&](BlockKind kind, int amount) -> Step& {
        Step& s = w.Record(at, Change::None, w.b.At(at.x, at.y));
        w.Gain(s, kind, amount);
        return s;
    };
    // A hero that doubles or converts a stock reads it when it acts, after its
    // put-down: amounts still on their way may have arrived by then.
    auto gainFromStock = [&](BlockKind kind, int amount) {
        Step& s = gainHere(kind, amount);
        if (!board.stocksSettled) w.Unsure(s);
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
    if (!w.tally.certain)
        for (Work::Check& c : arrived) c.certain = false;
    w.Settle(arrived);
    w.Tally(out);
    return out;
}

}  // namespace game
