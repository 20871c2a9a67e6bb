/*
 * Plays a move on a GameState: Begin checks it and makes its immediate changes, then Run advances
 * fixed steps until the board rests, a choice waits or the game ends. A block is queued, appears
 * on a free cell, is matched when its look ends and may combine, which queues another block.
 * Resources go into pending first and reach the stocks through the looping slots. Course is a thin
 * worker around the state: apart from its step count, all it changes lives in GameState, so play
 * can go on with a new Course. Random draws share s.random, so their order is part of the result.
 */
#include "game/core/CoreRules.h"

#include <algorithm>
#include <cmath>

#include "game/core/BlockPool.h"
#include "game/core/Calendar.h"
#include "game/core/EraRules.h"
#include "game/core/Motion.h"
#include "game/core/SkillRules.h"
#include "game/core/TechRules.h"
#include "game/core/Transfer.h"

namespace game {

using enum BlockKind;
using Look = GameState::Motion::Look;

namespace {

// The first blocks of every new game, in the order they appear.
struct FirstBlock {
    int x, y;
    BlockKind kind;
};
constexpr FirstBlock kFirstBlocks[] = {{0, 2, Culture}, {4, 3, Food}, {1, 4, Industry}};
constexpr int kFirstBlockLevel = 1;
// Coordinates of a queued block at or below this name a cell; 999 is "anywhere".
constexpr int kLastCellCoordinate = 98;
// How long the block's appear and vanish looks last (Anim/block): a block
// appeared is checked at the end of its look, a vanished cell is free then.
constexpr float kAppearSeconds = 0.3f;
constexpr float kVanishSeconds = 0.25f;
// Slides: an absorbed block slides slower than one that slides back after a swap.
constexpr float kAbsorbTime = 0.2f;
constexpr float kSlideBackTime = 0.1f;
// slideTime doubles as the mark of the kind of slide: 0.2 lies above this value and 0.1 below it.
// A change to either time has to keep them on their sides, or CellStep would treat one slide as
// the other.
constexpr float kAbsorbThreshold = 0.15f;  // a slide above it is an absorbed block's
constexpr float kArrivalDistance = 10.0f;  // board units from its aim at which a slide ends
// Units between two cell centres; the board's centre is between cells 4 and 5.
constexpr int kCellSpacing = 100;
// Column 0 stands at -450 and column 9 at 9 * 100 - 450 = 450; rows work the same way.
constexpr int kBoardOffset = 450;
// A war lasts its era index + 6 or + 7 turns.
constexpr int kWarBaseTurns = 6;
// The bomb sites' pictures: a site draws one of six when it is refreshed.
constexpr int kBombPictureCount = 6;

// Cells are numbered row by row: with ten cells a side, cell 23 is x = 3, y = 2.
int X(int i) { return i % GameState::kSize; }
int Y(int i) { return i / GameState::kSize; }
float CellX(int i) { return static_cast<float>(kCellSpacing * X(i) - kBoardOffset); }
float CellY(int i) { return static_cast<float>(kCellSpacing * Y(i) - kBoardOffset); }

template <class List>
bool Contains(const List& list, uint8_t i) {
    return std::find(list.begin(), list.end(), i) != list.end();
}
template <class List>
void Remove(List& list, uint8_t i) {
    // Only the first entry goes, and a cell that is not listed is no error, so callers need not
    // ask first.
    auto it = std::find(list.begin(), list.end(), i);
    if (it != list.end()) list.erase(it);
}

// One move's course worked out on a state: the rules of the board's cells
// and of its controller, step by step.
struct Course {
    // Held by reference, so the state has to outlive the Course.
    GameState& s;
    // May be null: the course then runs the same way but reports nothing.
    CoreEvents* events;
    // Starts at 0 in each Course, and Step raises it before doing anything, so events of the move
    // itself carry 0 and those of the first fixed step carry 1.
    int step = 0;

    Course(GameState& state, CoreEvents* out) : s(state), events(out) {}

    DropEffects::Square& Cell(int i) { return s.board.cells[X(i)][Y(i)]; }
    GameState::Motion& M(int i) { return s.motion[i]; }
    bool InRegion(int i) const { return s.board.InRegion(X(i), Y(i)); }

    // A cell number of -1 means the event has no cell; its coordinates then read 0, 0, which is
    // also the first cell, so a reader has to go by the type.
    void Emit(CoreEvent::Type type, int i, BlockKind kind = Empty, int level = 0, int amount = 0, int to = -1,
              int ticket = 0) {
        if (!events) return;
        CoreEvent e;
        e.type = type;
        e.x = i >= 0 ? X(i) : 0;
        e.y = i >= 0 ? Y(i) : 0;
        e.toX = to >= 0 ? X(to) : 0;
        e.toY = to >= 0 ? Y(to) : 0;
        e.kind = kind;
        e.level = level;
        e.amount = amount;
        e.ticket = ticket;
        e.step = step;
        events->push_back(e);
    }

    // --- resources ---
    void Gain(BlockKind kind, int amount) {
        // The amount goes to pending, not to the stock; SlotUpdate moves it over later. Kinds
        // without a stock are ignored without an event.
        int* pending = kind == Culture ? &s.pending.culture : kind == Food ? &s.pending.food
                       : kind == Industry ? &s.pending.rock : nullptr;
        if (!pending) return;
        *pending += amount;
        // The slots are ordered food, industry, culture; FrameUpdate relies on the same order.
        StartChange(s.slots[kind == Food ? 0 : kind == Industry ? 1 : 2]);
        // Costs come through here as negative amounts and must not lower the production totals.
        if (amount > 0) {
            if (kind == Culture) s.stats.cultureProduction += amount;
            if (kind == Food) s.stats.foodProduction += amount;
            if (kind == Industry) s.stats.industryProduction += amount;
        }
        Emit(CoreEvent::Type::Gained, -1, kind, 0, amount);
    }

    // --- the pool and the queue ---
    void Queue(int x, int y, BlockKind kind, int level) {
        // The ticket ties this entry to the cell that will show it. The counter is raised before
        // use because EndAppearance reads 0 as "no entry".
        s.queue.push_back({x, y, kind, level, ++s.lastTicket});
        Emit(CoreEvent::Type::Queued, -1, kind, level, 0, -1, s.lastTicket);
    }
    // The drawing position belongs to the bag, so the two are replaced together.
    void NewPoor() { s.pool = BlockPool::NewBag(s.gailv, s.random); s.poolNumber = 0; }
    bool DrawKind(BlockKind& kind, int& level) {
        return BlockPool::Draw(s.pool, s.poolNumber, s.gailv, s.board.lows, s.random, kind, level);
    }
    // Queues a block for whichever cell is free when its turn comes; when the draw fails nothing
    // is queued.
    void NewBlock() {
        BlockKind kind;
        int level = 0;
        if (DrawKind(kind, level)) Queue(GameState::kAnyCell, GameState::kAnyCell, kind, level);
    }
    // Takes the block's entry out of the queue once it has appeared. Until then the entry stays
    // there, which makes Busy and CheckStarvation count the block as still on its way. The ticket
    // is cleared first, so a second call does nothing.
    void EndAppearance(int i) {
        int ticket = M(i).ticket;
        M(i).ticket = 0;
        if (ticket == 0) return;
        auto it = std::find_if(s.queue.begin(), s.queue.end(),
                               [ticket](const GameState::Waiting& w) { return w.ticket == ticket; });
        if (it != s.queue.end()) s.queue.erase(it);
    }

    // --- a cell's look ---
    void EnterLook(int i, Look look) {
        M(i).look = look;
        M(i).lookTime = 0;
        // Lets the first step of the look count its starting instant too; see the end test in
        // CellStep.
        M(i).lookFresh = true;
        M(i).appearDone = false;
    }
    void EnableLook(int i) {
        // A look already playing is left alone; only a cell at rest starts one.
        if (M(i).look != Look::Off) return;
        EnterLook(i, Look::Appear);
    }
    void DisableLook(int i) { M(i).look = Look::Off; }

    // --- a cell's content ---
    void FreshBlock(int i, bool newBlock) {
        // Brings a cell's derived values in line with its kind and level. With newBlock the block
        // counts as just made: number, land, reach and look start afresh. Without it, as after a
        // move, the block keeps them and only the lists and canMove are renewed.
        DropEffects::Square& c = Cell(i);
        // Taken out before the switch may add it again, so a wonder is listed once and the wonders
        // counted below do not include this one.
        Remove(s.buildings, static_cast<uint8_t>(i));
        if (newBlock) {
            c.speed = s.board.boardSpeed;
            // A resource block is worth its level by default: a level 3 block has number 3. Hero
            // mode may replace that on the next line.
            if (c.kind != Empty) c.number = c.level;
            if (s.heroMode) c.number = s.tables->start.heroMode.Number(c.kind, c.level, c.number);
            EnableLook(i);
            // A destroyed block may still be waiting to vanish in this cell; left set, the mark
            // would turn the new block's look into Vanish at its next step.
            M(i).vanishAsked = false;
            EnterLook(i, Look::Appear);
            c.land = DropEffects::LandOf(X(i), Y(i));
            switch (c.kind) {
                case Culture:
                    // Range leaves out its upper bound, so this draws land 1 or 2, whatever the
                    // cell's position gave.
                    if (c.level >= 4) c.land = s.random.Range(1, 3);
                    break;
                case Industry: c.land = 1; break;
                case Wonder:
                    c.land = 1;
                    // The level is the number of wonders already standing: with two on the board
                    // the third gets level 2.
                    c.level = static_cast<int>(s.buildings.size());
                    break;
                case Bomb: s.stats.nuclearBomb += 1; break;
                default: break;
            }
        }
        switch (c.kind) {
            case Wonder: s.buildings.push_back(static_cast<uint8_t>(i)); break;
            case War:
                if (newBlock) {
                    // Replaces the queued level and the number set above. In era index 2 a war
                    // gets level 3 and 2 + 6 or 2 + 7 turns, so 8 or 9.
                    c.level = s.era + 1;
                    c.number = s.era + kWarBaseTurns + s.random.Range(0, 2);
                }
                // Listed twice, a war would lose two turns at each NextYear.
                if (!Contains(s.wars, static_cast<uint8_t>(i))) s.wars.push_back(static_cast<uint8_t>(i));
                break;
            // The result is dropped, but the draw moves s.random on; without it the same seed
            // would give different draws from here on.
            case Bomb: s.random.Range(0, kBombPictureCount); break;  // the site's picture
            default: break;
        }
        c.canMove = !BoardRules::IsLocked(c.kind);
    }
    // Puts the lists right after a cell's content has changed: a filled cell leaves freeCells and
    // an empty one joins it.
    void CheckNull(int i) {
        DropEffects::Square& c = Cell(i);
        if (c.kind != Empty) {
            Remove(s.freeCells, static_cast<uint8_t>(i));
            FreshBlock(i, false);
        } else {
            // Cells outside the active region stay out of the list, because AppearOne takes any
            // listed cell as a place for a block.
            if (!Contains(s.freeCells, static_cast<uint8_t>(i)) && InRegion(i)) s.freeCells.push_back(static_cast<uint8_t>(i));
            c.speed = s.board.boardSpeed;
            Remove(s.buildings, static_cast<uint8_t>(i));
        }
    }
    // The end of a vanish or of an absorbed slide. CheckNull makes the cell available again, which
    // is why a destroyed block's cell is not free until its look is over.
    void DisAppear(int i) {
        M(i).ticket = 0;
        CheckNull(i);
        DisableLook(i);
    }
    // Empties the cell and asks for the vanish look, but leaves s.wars to the caller, who has to
    // remove a war from it.
    void BeDestroy(int i) {
        DropEffects::Square& c = Cell(i);
        // CellStep passes over a cell whose look is off, so without this the request below would
        // not be taken up.
        EnableLook(i);
        if (c.kind == War) s.stats.wars += 1;
        if (c.kind == Beast) s.stats.monsterKill += 1;
        // Reported before the kind is cleared, so the event still tells what was destroyed.
        Emit(CoreEvent::Type::Destroyed, i, c.kind, c.level);
        c.kind = Empty;
        c.canMove = true;
        M(i).vanishAsked = true;
    }
    void ToEnd(int i) {
        auto it = std::find(s.order.begin(), s.order.end(), static_cast<uint8_t>(i));
        // Moves the cell last and keeps the others in order: 0, 1, 2, 3 with cell 1 becomes 0, 2,
        // 3, 1. As cells act in this order, a combining cell acts after the slides listed before
        // it and can combine in the step the last one arrives.
        if (it != s.order.end()) std::rotate(it, it + 1, s.order.end());
    }

    // --- matching and combining ---
    void StartMove(int i, float time) {
        M(i).slideTime = time;
        M(i).moving = true;
        // The list holds a cell once; a second entry would survive the single Remove on arrival
        // and block the board.
        if (!Contains(s.moving, static_cast<uint8_t>(i))) s.moving.push_back(static_cast<uint8_t>(i));
    }
    // Starts a combine on cell i when its group is large enough, and tells whether it did. It
    // reads the cells as they stand, so blocks already absorbed, whose kind is Empty, cannot be
    // counted again.
    bool BigCheckSame(int i) {
        const DropEffects::Square& c = Cell(i);
        if (!IsResource(c.kind)) return false;
        auto faceAt = [this](int x, int y) {
            const DropEffects::Square& q = s.board.cells[x][y];
            return BoardRules::Face{q.kind, q.land, q.level};
        };
        std::vector<BoardRules::Cell> group = BoardRules::Group(X(i), Y(i), s.board.Region(), s.board.landRule, faceAt);
        if (static_cast<int>(group.size()) < BoardRules::kMinGroup) return false;
        std::vector<int> members;
        // Entry 0 of the group is the cell itself, which stays and receives the others.
        for (size_t k = 1; k < group.size(); ++k) members.push_back(GameState::Index(group[k].x, group[k].y));
        StartCombine(i, members);
        return true;
    }
    // Sends the members sliding into cell i and adds up their numbers there; Combine does the rest
    // once the slides are over. An empty list is allowed: the block then combines alone.
    void StartCombine(int i, const std::vector<int>& members) {
        if (!Contains(s.combiningCells, static_cast<uint8_t>(i))) s.combiningCells.push_back(static_cast<uint8_t>(i));
        for (int k : members) {
            GameState::Motion& m = M(k);
            // A member may be the centre of a combine of its own. That one is called off, and the
            // sum it has gathered passes on with its number.
            if (m.combining || Contains(s.combiningCells, static_cast<uint8_t>(k))) {
                m.combining = false;
                Remove(s.combiningCells, static_cast<uint8_t>(k));
            }
            if (m.look != Look::Off) {
                DisableLook(k);
                // The member's look ends here and not in EndAnimator, so its queue entry has to be
                // dropped now.
                EndAppearance(k);
            }
            Emit(CoreEvent::Type::Absorbed, k, Cell(k).kind, Cell(k).level, Cell(k).number, i);
            // Emptied at once, while its picture is still sliding, so no other check can match it.
            Cell(k).kind = Empty;
            m.aimX = M(i).x;
            m.aimY = M(i).y;
            StartMove(k, kAbsorbTime);
            // Three level 1 blocks with number 1 each give 1 + 1 + 1 = 3, which Combine pays out.
            Cell(i).number += Cell(k).number;
        }
        M(i).combining = true;
        ToEnd(i);
    }
    // Raises the level, pays the gathered number and queues a new block. The cell stays in
    // combiningCells until its new look ends, so BoardStep lets nothing appear before the check
    // that may chain another combine.
    void Combine(int i) {
        DropEffects::Square& c = Cell(i);
        c.level = BoardRules::CombinedLevel(s.board.limits, c.kind, c.level);
        s.stats.combineCount += 1;
        Emit(CoreEvent::Type::Combined, i, c.kind, c.level, c.number);
        // Paid before FreshBlock, which sets the number back to the new level: the 3 from above is
        // gained and the level 2 block then starts at 2.
        if (c.kind != Wonder) Gain(c.kind, c.number);
        FreshBlock(i, true);
        NewBlock();
    }
    // Runs when a block's appear look is over: its entry leaves the queue and the block is tried
    // for a combine.
    void EndAnimator(int i) {
        DisableLook(i);
        EndAppearance(i);
        // Has to come before the check, which may list the cell again for the next combine of a
        // chain.
        Remove(s.combiningCells, static_cast<uint8_t>(i));
        if (!M(i).skill) {
            BigCheckSame(i);
            if (Cell(i).kind != Empty) Remove(s.freeCells, static_cast<uint8_t>(i));
            return;
        }
        // Placed by a skill: gather every block of its kind in range, whatever
        // its level or land, and combine with them (also alone).
        std::vector<int> members;
        // The range reaches to all sides, corners included: a range of 1 covers the 3 x 3 square
        // around the block.
        int range = DropEffects::GatherRange(Cell(i).kind);
        for (int yy = Y(i) - range; yy <= Y(i) + range; ++yy)
            for (int xx = X(i) - range; xx <= X(i) + range; ++xx) {
                if (!s.board.InRegion(xx, yy) || (xx == X(i) && yy == Y(i))) continue;
                if (s.board.cells[xx][yy].kind == Cell(i).kind) members.push_back(GameState::Index(xx, yy));
            }
        StartCombine(i, members);
        // Cleared so that the look after this combine ends in the ordinary match check and does
        // not gather again.
        M(i).skill = false;
    }

    // --- the turn ---
    void NextYear() {
        // Goes through one turn after a drag: the food cost, a new block, the wars' countdown, the
        // wonders' culture, the calendar and the check whether the era is over.
        Gain(Food, -s.foodCost);
        NewBlock();
        // A copy, because Remove changes s.wars while the wars are being counted down.
        std::vector<uint8_t> counting = s.wars;
        for (uint8_t w : counting) {
            Cell(w).number -= 1;
            // A war with number 1 drops to 0 and ends this turn.
            if (Cell(w).number <= 0) {
                BeDestroy(w);
                Remove(s.wars, w);
            }
        }
        // Each wonder pays on its own: three wonders make three events of 1 culture.
        for (size_t k = 0; k < s.buildings.size(); ++k) Gain(Culture, 1);
        // Uses the turns played before this one, so it has to come before the count is raised. The
        // first turn, with 0 played, adds 100 years, as YearAfter(1) does.
        s.year += Calendar::YearStep(s.turn);
        s.turn += 1;
        s.lastTurn += 1;
        Emit(CoreEvent::Type::TurnEnded, -1, Empty, 0, s.turn);
        if (Calendar::EraDue(s.era, s.lastTurn, s.tables->ageturns)) {
            // A value of 1 asks BoardStep for the era page; after that it counts the steps the
            // page has been up.
            s.newAgeing = 1;
            Emit(CoreEvent::Type::EraDue, -1, Empty, 0, s.era + 1);
        }
        if (!s.heroMode) return;
        // Hero Mode: resource blocks above their level lose one each turn.
        for (int y = 0; y < s.board.high; ++y)
            for (int x = 0; x < s.board.wide; ++x) {
                int i = GameState::Index(x, y);
                DropEffects::Square& c = Cell(i);
                bool absorbed = M(i).moving && M(i).slideTime > kAbsorbThreshold;
                // A block of level 2 with number 5 goes to 4, 3 and 2 and stays there. One that is
                // combining is spared, since its number is the sum about to be paid.
                if (CoreRules::Decays(c.kind, c.number, c.level, absorbed, M(i).combining, M(i).skill)) c.number -= 1;
            }
    }

    // --- one fixed step ---
    void AppearOne() {
        // Puts the block at the head of the queue on a free cell. The queue must not be empty,
        // which BoardStep has made sure of. The entry is not removed here but by EndAppearance.
        if (s.freeCells.empty()) {
            // A full board: the waiting blocks are lost.
            s.queue.clear();
            return;
        }
        GameState::Waiting& head = s.queue.front();
        int cell = -1;
        // A named cell is used only while it is free. If it has been taken, or the entry says
        // "anywhere", a free cell is drawn below.
        if (head.x >= 0 && head.x <= kLastCellCoordinate && head.x < GameState::kSize && head.y >= 0 &&
            head.y < GameState::kSize && Contains(s.freeCells, static_cast<uint8_t>(GameState::Index(head.x, head.y))))
            cell = GameState::Index(head.x, head.y);
        if (cell < 0) {
            cell = s.freeCells[s.random.Range(0, static_cast<int>(s.freeCells.size()))];
            // The chosen cell is written back, since the entry stays in the queue while the block
            // appears.
            head.x = X(cell);
            head.y = Y(cell);
        }
        Remove(s.freeCells, static_cast<uint8_t>(cell));
        M(cell).ticket = head.ticket;
        Cell(cell).kind = head.kind;
        Cell(cell).level = head.level;
        FreshBlock(cell, true);
        // Reads the cell and not the entry, because FreshBlock sets the level of wars and wonders
        // itself.
        Emit(CoreEvent::Type::Appeared, cell, Cell(cell).kind, Cell(cell).level, Cell(cell).number, -1, head.ticket);
    }
    void CheckStarvation() {
        // As long as something slides, combines or waits to appear, food may still come in, so the
        // hunger count is held.
        bool mayArrive = !s.moving.empty() || !s.combiningCells.empty() || !s.queue.empty();
        if (CoreRules::StarveStep(s.board.food, s.pending.food, mayArrive, s.checkDead) && !s.dead) {
            s.dead = true;
            Emit(CoreEvent::Type::Starved, -1);
        }
    }
    void BoardStep() {
        // Checked ahead of the early return, so hunger counts on an empty queue too.
        CheckStarvation();
        // Both the era page and new blocks wait for slides and combines to end, and both need a
        // waiting block; NextYear tries to queue one each turn.
        if (s.queue.empty() || !s.moving.empty() || !s.combiningCells.empty() || s.dead) return;
        if (s.newAgeing != 0) {
            if (s.newAgeing == 1) ShowAge();
            // ShowAge may have withdrawn the request by setting it to 0; only a page that is up
            // counts on. The return keeps blocks from appearing behind it.
            if (s.newAgeing != 0) s.newAgeing += 1;
            return;
        }
        // The count keeps its value through steps that return above, so a pause delays the next
        // block without starting its wait again.
        s.appearCount += 1;
        if (s.appearCount >= CoreRules::kAppearSteps) {
            AppearOne();
            s.appearCount = 0;
        }
    }
    // Moves on to the next era and puts its page up. The era's changes to the rules wait for
    // CloseEraPage.
    void ShowAge() {
        int last = static_cast<int>(s.tables->ageturns.size());
        if (s.era < Calendar::kEraCount - 1 && s.era >= 0 && s.era < last) {
            // Turns beyond the era's length carry over: with 30 turns EraDue first holds at 31,
            // which leaves 1 for the new era.
            s.lastTurn -= s.tables->ageturns[s.era];
            s.era += 1;
            s.board.era = s.era;
            s.eraPage = true;
            Emit(CoreEvent::Type::EraChanged, -1, Empty, 0, s.era);
            return;
        }
        // No further era: dropping the request lets blocks appear again.
        s.newAgeing = 0;
    }
    // Moves one cell on by a fixed step, in a set order: slide, combine, look. A slide that ends
    // can thus release a combine, and a combine starts its look in the same step.
    void CellStep(int i) {
        GameState::Motion& m = M(i);
        if (!m.moving && !m.combining && m.look == Look::Off) return;
        if (m.moving) {
            Motion::Point at{m.x, m.y}, velocity{m.speedX, m.speedY};
            at = Motion::SmoothDamp(at, {m.aimX, m.aimY}, velocity, m.slideTime, CoreRules::kStepSeconds);
            m.x = at.x;
            m.y = at.y;
            m.speedX = velocity.x;
            m.speedY = velocity.y;
            // Damped motion only creeps up on its aim, so the last stretch, a tenth of a cell, is
            // jumped.
            if (Motion::Distance({m.aimX, m.aimY}, at) <= kArrivalDistance) {
                m.x = m.aimX;
                m.y = m.aimY;
                m.moving = false;
                Remove(s.moving, static_cast<uint8_t>(i));
                if (m.slideTime > kAbsorbThreshold) {
                    // Absorbed: the cell goes back home, empty.
                    m.x = CellX(i);
                    m.y = CellY(i);
                    DisAppear(i);
                } else {
                    // Slid back after a swap: only now is it checked.
                    BigCheckSame(i);
                }
            }
        }
        // Waits for all slides on the board, not just those of its own members.
        if (m.combining && s.moving.empty()) {
            m.combining = false;
            Combine(i);
        }
        if (m.look == Look::Off) return;
        // The vanish starts from time 0 even if the block was still appearing, so it plays at full
        // length.
        if (m.look == Look::Appear && m.vanishAsked) EnterLook(i, Look::Vanish);
        Look look = m.look;
        float length = look == Look::Appear ? kAppearSeconds : kVanishSeconds;
        bool includeStart = m.lookFresh;
        m.lookFresh = false;
        float from = m.lookTime;
        // Stops exactly at the end: from 0.29 an appear look goes to 0.3 and no further, whatever
        // is left of the step.
        float to = std::fmin(from + CoreRules::kStepSeconds, length);
        m.lookTime = to;
        if (to >= length) m.appearDone = true;
        // True in the one step that reaches the end. Once the time stands at length, the strict
        // comparison fails and the look cannot end twice.
        bool ends = includeStart ? (length >= from && length <= to) : (length > from && length <= to);
        if (!ends) return;
        if (look == Look::Appear) EndAnimator(i);
        else DisAppear(i);
    }
    // One fixed step: first the board's rules, then the cells, then the wonder's light.
    void Step() {
        ++step;
        BoardStep();
        // The cells act in their drawing order as it stood when the step began.
        std::array<uint8_t, GameState::kCells> order = s.order;
        // Goes over the copy, because a combine started on the way rotates s.order and could make
        // the loop miss or repeat a cell.
        for (uint8_t i : order) CellStep(i);
        LightStep();
    }
    // A frame of dt seconds with steps fixed steps.
    void Frame(float dt, int steps) {
        // Runs once per frame, however many fixed steps follow, even none.
        FrameUpdate(dt);
        for (int k = 0; k < steps; ++k) Step();
        s.courseSteps = step;
        Mirror();
    }
    // Nothing more reaches a stock by itself: what is pending waits for a technology, or nothing is.
    bool StocksStill() const {
        // Culture may stay pending for good once the stock has reached the need, until a
        // technology is chosen; waiting for it would keep Run going.
        bool cultureWaits = s.pending.culture == 0 || s.board.culture >= s.board.nextTechNeed;
        return s.pending.food == 0 && s.pending.rock == 0 && cultureWaits && s.rockets.empty();
    }
    // True while something is still happening on the board. Unlike AtRest it takes no notice of a
    // pending era page.
    bool Busy() const {
        if (!s.queue.empty() || !s.moving.empty() || !s.combiningCells.empty()) return true;
        for (const GameState::Motion& m : s.motion)
            if (m.look != Look::Off) return true;
        return s.heroShow.on;
    }
    // Runs the course in frames of one fixed step until the board rests and
    // nothing more arrives, the era page or the hero choice waits, or the game ends.
    void Run() {
        // kMostSteps bounds the course, so it ends even if the board does not settle.
        while (step < CoreRules::kMostSteps && !s.dead && !s.won && !s.heroChoiceUp) {
            // The same condition on newAgeing under which Begin accepts the EraPage move, so the
            // course does not stop at a page that cannot be closed yet.
            bool pageWaits = s.eraPage && s.newAgeing > CoreRules::kEraPageSteps && s.moving.empty() &&
                             s.combiningCells.empty();
            if (pageWaits || (!Busy() && StocksStill())) break;
            FrameUpdate(CoreRules::kStepSeconds);
            Step();
        }
        s.courseSteps = step;
        Mirror();
    }
    // Copies what is derived from the lists and pending amounts into the board. DropEffects works
    // on the board alone, so this has to run after changes and before it is asked.
    void Mirror() {
        s.board.wonders = static_cast<int>(s.buildings.size());
        s.board.waiting = static_cast<int>(s.queue.size());
        s.board.era = s.era;
        s.board.stocksSettled = s.pending.food == 0 && s.pending.rock == 0 && s.pending.culture == 0;
        s.board.landRule = BoardRules::LandRule::From(s.unlockTechs);
    }

    // --- the skill bar ---
    void RefreshBar() {
        // Prices are stored per well, and UseSkill charges the stored one: a new technology or
        // wonder changes the cost only at the next refresh. It must follow each change to
        // skillNumbers, or wells and prices no longer line up.
        s.barPrices.resize(s.skillNumbers.size());
        for (size_t w = 0; w < s.skillNumbers.size(); ++w) {
            int n = s.skillNumbers[w];
            // A number without an entry in the price table leaves its stored price as it is.
            if (n < 0 || n >= static_cast<int>(s.tables->skillPrices.size())) continue;
            s.barPrices[w] = SkillRules::Price(s.tables->skillPrices[n].cost, n, s.difficulty, s.unlockTechs,
                                               static_cast<int>(s.buildings.size()), s.barPrices[w]);
        }
    }
    // The wonder's light, one fixed step on: the bar's prices are refreshed when it ends.
    void LightStep() {
        // Counts down to 0 and stays there, so the refresh happens once: from 3 it comes on the
        // third step.
        if (s.lightSteps > 0 && --s.lightSteps == 0) RefreshBar();
    }
    // The rockets on their pads, dt seconds of the frame on: each pays when it lifts off.
    void RocketsUpdate(float dt) {
        for (float& t : s.rockets) {
            float to = std::fmin(t + dt, CoreRules::kRocketSeconds);
            // True only in the frame that reaches the end, so a rocket pays once; it is then
            // erased below.
            bool lifts = t < CoreRules::kRocketSeconds && to >= CoreRules::kRocketSeconds;
            t = to;
            if (lifts) Gain(Culture, DropEffects::kRocketCulture);
        }
        std::erase_if(s.rockets, [](float t) { return t >= CoreRules::kRocketSeconds; });
    }
    // One slot of the resource bar, dt seconds of the frame on: its looping
    // animation moves one transfer step at the middle of each cycle and stops
    // at a cycle's end once nothing is pending.
    void SlotUpdate(GameState::Slot& slot, int& stock, int& pending, const int* need, float dt) {
        if (!slot.on) return;
        // Written this way round so that a dt that is not a number also becomes 0.
        if (!(dt > 0)) dt = 0;
        bool includeStart = slot.fresh;
        slot.fresh = false;
        float from = slot.time;
        float to = from + dt;
        auto fire = [&](float a, float b, bool withStart) {
            auto inside = [&](float t) { return withStart ? (t >= a && t <= b) : (t > a && t <= b); };
            // The transfer comes before the test for the end, so a stretch that holds both can
            // move the last amount and stop at once.
            if (inside(CoreRules::kSlotChangeAt)) Transfer::One(stock, pending, need);
            if (inside(CoreRules::kSlotCycle) && pending == 0) {
                slot.on = false;
                return false;
            }
            return true;
        };
        int cycles = 0;
        // A long frame is played cycle by cycle so that no transfer is missed. With a cycle of 1
        // s, time 0.8 and dt 0.5, it fires for 0.8 to 1, then for 0 to 0.3.
        while (to >= CoreRules::kSlotCycle && cycles < CoreRules::kSlotMostCycles) {
            slot.time = CoreRules::kSlotCycle;
            if (!fire(from, CoreRules::kSlotCycle, includeStart)) return;
            to -= CoreRules::kSlotCycle;
            from = 0;
            // Instant 0 of the new cycle has not been played yet, so it is counted in.
            includeStart = true;
            ++cycles;
        }
        // Beyond the most cycles allowed per frame, whole cycles left over are dropped and only
        // the position within the cycle is kept.
        if (to >= CoreRules::kSlotCycle) to = std::fmod(to, CoreRules::kSlotCycle);
        slot.time = to;
        fire(from, to, includeStart);
    }
    void StartChange(GameState::Slot& slot) {
        // A slot that is running keeps its place in the cycle; a new amount simply joins what is
        // pending.
        if (slot.on) return;
        slot.on = true;
        slot.time = 0;
        slot.fresh = true;
    }
    // The hero put down, dt seconds of the frame on: it acts when its show ends.
    void HeroShowUpdate(float dt) {
        GameState::HeroOnBoard& h = s.heroShow;
        if (!h.on) return;
        bool includeStart = h.fresh;
        h.fresh = false;
        float from = h.time;
        // Held at the show's length, so even a very long frame passes the end exactly once.
        float to = std::fmin(from + (dt > 0 ? dt : 0), CoreRules::kHeroShowSeconds);
        h.time = to;
        float end = CoreRules::kHeroShowSeconds;
        if (includeStart ? (end >= from && end <= to) : (end > from && end <= to)) EndHeroShow();
    }
    void EndHeroShow() {
        // Turned off before the hero acts; HeroAction still reads the number and cell, which stay
        // in heroShow.
        s.heroShow.on = false;
        HeroAction();
    }
    // The cell nearest the hero that is empty: its own, else one drawn from
    // the empty cells of the smallest square around it that has any.
    int FindNearbyEmpty() {
        const GameState::HeroOnBoard& h = s.heroShow;
        if (!s.board.InRegion(h.x, h.y)) return -1;
        // A cell whose block is still vanishing counts as empty too, since BeDestroy clears the
        // kind at once; FreshBlock then cancels the vanish.
        if (s.board.At(h.x, h.y).kind == Empty) return GameState::Index(h.x, h.y);
        // Each larger square takes in the smaller ones again, but those had no empty cell, so the
        // cells found lie on its edge.
        for (int r = 1; r <= DropEffects::kSearchDistance; ++r) {
            std::vector<int> empty;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (s.board.InRegion(h.x + dx, h.y + dy) && s.board.At(h.x + dx, h.y + dy).kind == Empty)
                        empty.push_back(GameState::Index(h.x + dx, h.y + dy));
            if (empty.empty()) continue;
            return empty[s.random.Range(0, static_cast<int>(empty.size()))];
        }
        return -1;
    }
    // Puts a block straight on the board without the queue, so its event carries no ticket.
    void Place(int i, BlockKind kind, int level) {
        Remove(s.freeCells, static_cast<uint8_t>(i));
        Cell(i).kind = kind;
        Cell(i).level = level;
        FreshBlock(i, true);
        Emit(CoreEvent::Type::Appeared, i, kind, Cell(i).level, Cell(i).number);
    }
    void DestroyBlock(int i) {
        // Asked first, because BeDestroy clears the kind.
        bool war = Cell(i).kind == War;
        BeDestroy(i);
        if (war) Remove(s.wars, static_cast<uint8_t>(i));
    }
    void HeroAction() {
        const GameState::HeroOnBoard& h = s.heroShow;
        // A hero may be put on a cell outside the active region; it is then used up without
        // effect.
        if (!s.board.InRegion(h.x, h.y)) return;
        // PutHero reads the wonder count, the era and the rest from the board, so they have to be
        // current.
        Mirror();
        const int number = h.number;
        // What the hero does to the blocks and stocks around it; the cells it
        // fills at random are picked below, and the combines that follow are the board's own.
        const DropEffects::Outcome effect = DropEffects::PutHero(s.board, number, {h.x, h.y});
        for (const DropEffects::Step& st : effect.steps) {
            // These steps describe combines that follow; the board makes them itself, and applying
            // them here would count them twice.
            if (st.follows) continue;
            int i = GameState::Index(st.x, st.y);
            bool gains = st.gainKind != Empty;
            switch (st.change) {
                case DropEffects::Change::Destroy:
                    // The feast counts the food it eats before the block goes.
                    if (gains && number == 1) Gain(st.gainKind, st.gain);
                    DestroyBlock(i);
                    if (gains && number != 1) Gain(st.gainKind, st.gain);
                    break;
                case DropEffects::Change::Alter:
                    Cell(i).level = st.after.level;
                    // Gives the block the number of its new level and a new look, at whose end it
                    // is checked for a match.
                    FreshBlock(i, true);
                    break;
                case DropEffects::Change::None:
                    if (gains) Gain(st.gainKind, st.gain);
                    break;
                default: break;
            }
        }
        auto scatter = [this](BlockKind kind, int level, int times) {
            for (int k = 0; k < times; ++k)
                if (int c = FindNearbyEmpty(); c >= 0) Place(c, kind, level);
        };
        switch (number) {
            case 6: scatter(War, 0, DropEffects::kWarsStirred); break;
            case 8:
                // Never before the start of the game.
                s.turn = std::max(0, s.turn - DropEffects::kTurnsBack);
                // Worked out anew from the turn count, as the years per turn differ between
                // stretches. The era itself does not go back.
                s.year = s.turn <= 0 ? 0 : Calendar::YearAfter(s.turn);
                s.lastTurn = std::max(0, s.lastTurn - DropEffects::kTurnsBack);
                break;
            case 9: {
                int c = FindNearbyEmpty();
                s.stats.wonderBuild += 1;
                if (c < 0) break;
                Place(c, Wonder, 0);
                // The bar's prices follow the new wonder only when this count has run out; see
                // LightStep.
                s.lightSteps = CoreRules::kLightSteps;
                break;
            }
            case 11: scatter(Food, TechRules::Entry(s.board.lows, Food), DropEffects::kBlocksScattered); break;
            case 12: scatter(Culture, TechRules::Entry(s.board.lows, Culture), DropEffects::kBlocksScattered); break;
            case 13: scatter(Industry, TechRules::Entry(s.board.lows, Industry), DropEffects::kBlocksScattered); break;
            default: break;
        }
    }
    bool PutDownHero(int slot, int number, int x, int y) {
        // Slot and number have to agree, so a request made for an older hand is refused and does
        // not play another hero.
        if (slot < 0 || slot >= static_cast<int>(s.heroNumbers.size()) || s.heroNumbers[slot] != number) return false;
        if (x < 0 || y < 0 || x >= GameState::kSize || y >= GameState::kSize) return false;
        // One portrait on the board: a hero still playing acts now rather than being lost.
        if (s.heroShow.on) EndHeroShow();
        s.heroShow = {true, true, number, x, y, 0};
        TechRules::RemoveFirst(s.heroNumbers, number);
        return true;
    }

    // The frame's update: the rockets and the bar's slots, dt seconds on.
    void FrameUpdate(float dt) {
        // The rockets and the hero's portrait stand on the board, which updates before the bar.
        RocketsUpdate(dt);
        // Heroes and rockets come before the slots, so what they gain starts moving in the same
        // frame.
        HeroShowUpdate(dt);
        SlotUpdate(s.slots[0], s.board.food, s.pending.food, nullptr, dt);
        SlotUpdate(s.slots[1], s.board.rock, s.pending.rock, nullptr, dt);
        // Only culture passes a need, the price of the next technology.
        SlotUpdate(s.slots[2], s.board.culture, s.pending.culture, &s.board.nextTechNeed, dt);
    }
    // Makes all its checks first and changes nothing when it refuses; after that the price is
    // charged and the effect applied.
    bool UseSkill(int well, int n, int x, int y) {
        if (well < 0 || well >= static_cast<int>(s.skillNumbers.size()) || s.skillNumbers[well] != n) return false;
        if (!s.board.InRegion(x, y)) return false;
        int i = GameState::Index(x, y);
        // The cell is looked at before the price is charged, so a wrong cell costs nothing.
        if (n > DropEffects::kLastSkill || !DropEffects::SkillSuits(n, Cell(i))) return false;
        int cost = s.barPrices[well];
        if (!CoreRules::CanPay(s, cost)) return false;
        // The price goes to pending as a loss. The stock falls later, which is why CanPay looks at
        // both.
        Gain(Industry, -cost);
        Emit(CoreEvent::Type::Paid, i, Industry, 0, cost);
        const DropEffects::Outcome effect = DropEffects::UseSkill(s.board, n, {x, y});
        // An outcome without steps leaves the board as it is, yet the price is paid and the use
        // counted. ApplySkill reads the first step and must not be called without one.
        if (!effect.steps.empty()) ApplySkill(n, i, effect);
        std::vector<int>& counts = s.stats.skillCounts;
        if (n >= static_cast<int>(counts.size())) counts.resize(n + 1, 0);
        counts[n] += 1;
        return true;
    }
    // Carries out the worked-out effect with the board's own means, so that queue, looks and lists
    // stay right.
    void ApplySkill(int n, int i, const DropEffects::Outcome& effect) {
        const DropEffects::Step& first = effect.steps.front();
        DropEffects::Square& t = Cell(i);
        switch (n) {
            case 0:
            case 11: Queue(X(i), Y(i), first.after.kind, first.after.level); break;
            case 4:
                s.stats.wonderBuild += 1;
                // A wonder is queued at level 1; the level it shows is set as it appears.
                Queue(X(i), Y(i), Wonder, 1);
                s.lightSteps = CoreRules::kLightSteps;
                break;
            case 3:
            case 10:
            case 12: t.speed = first.after.speed; break;
            case 5:
            case 7:
            case 13:
                t.level = first.after.level;
                FreshBlock(i, true);
                break;
            case 6:
                // The war loses kPeaceTurns turns; when the outcome says it ends, it is destroyed
                // and unlisted as well.
                t.number = first.before.number - DropEffects::kPeaceTurns;
                if (first.change == DropEffects::Change::Destroy) {
                    t.number = first.after.number;
                    BeDestroy(i);
                    Remove(s.wars, static_cast<uint8_t>(i));
                }
                break;
            case 8:
            case 14:
                // A gathering block: once it has appeared it pulls in every block of its kind around it.
                Remove(s.freeCells, static_cast<uint8_t>(i));
                t.kind = first.after.kind;
                // Read by EndAnimator when the look ends, which gathers by range instead of
                // matching.
                M(i).skill = true;
                t.level = first.after.level;
                t.number = first.after.number;
                FreshBlock(i, true);
                // FreshBlock took the number from the hero table, so the skill's own number is put
                // back.
                if (s.heroMode) t.number = first.after.number;
                break;
            case 1:
            case 9:
            case 15:
                // Hunts and the bomb site: each block destroyed pays where it stood.
                for (const DropEffects::Step& st : effect.steps) {
                    int k = GameState::Index(st.x, st.y);
                    // Only the order of the two events differs: skill 1 reports the gain before
                    // the destruction, the others after it.
                    if (n == 1) {
                        if (st.gain != 0) Gain(st.gainKind, st.gain);
                        BeDestroy(k);
                    } else {
                        BeDestroy(k);
                        if (st.gain != 0) Gain(st.gainKind, st.gain);
                    }
                }
                break;
            // Its time on the pad starts at 0; the culture comes from RocketsUpdate when it lifts
            // off.
            case 16: s.rockets.push_back(0.0f); break;
            default: break;
        }
    }

    // --- heroes ---
    void PickTwoHero() {
        // The first offer is for era 0. Later ones are picked as soon as a hero is chosen, for the
        // era after the present one.
        int era = s.heroOffer.empty() ? 0 : s.era + 1;
        s.heroOffer.clear();
        std::vector<int> candidates;
        for (int n = 0; n < static_cast<int>(s.tables->heroEras.size()); ++n) {
            const CoreTables::HeroEras& row = s.tables->heroEras[n];
            if (row.startAge <= era && era <= row.endAge &&
                std::find(s.showedHeros.begin(), s.showedHeros.end(), n) == s.showedHeros.end())
                candidates.push_back(n);
        }
        // An offer is two heroes or none: the table has run out for this era.
        if (candidates.size() < 2) return;
        for (int i = 0; i < 2; ++i) {
            int k = s.random.Range(0, static_cast<int>(candidates.size()));
            s.heroOffer.push_back(candidates[k]);
            // Taken out of the list, so the second draw cannot give the same hero.
            candidates.erase(candidates.begin() + k);
        }
    }
    void OpenHeroChoice() { s.heroChoiceUp = s.heroOffer.size() == 2; }
    bool ChooseHero(int number) {
        if (!s.heroChoiceUp || std::find(s.heroOffer.begin(), s.heroOffer.end(), number) == s.heroOffer.end())
            return false;
        s.heroNumbers.push_back(number);
        // Noted before the next offer is picked, so the chosen hero is not offered again. The one
        // passed over is not noted and may return.
        s.showedHeros.push_back(number);
        PickTwoHero();
        s.heroChoiceUp = false;
        return true;
    }

    // --- the player's moves ---
    bool Drag(int from, int to) {
        DropEffects::Square& a = Cell(from);
        DropEffects::Square& t = Cell(to);
        std::swap(a.kind, t.kind);
        // Land travels with the block, so food keeps the land it appeared on wherever it is
        // dragged.
        std::swap(a.land, t.land);
        std::swap(a.level, t.level);
        std::swap(a.number, t.number);
        Emit(CoreEvent::Type::Moved, from, t.kind, t.level, t.number, to);
        ToEnd(to);
        // Reach is not swapped: after a move both cells have the board's ordinary reach.
        t.speed = a.speed = s.board.boardSpeed;
        CheckNull(to);
        CheckNull(from);
        BigCheckSame(to);
        // Tested after the check above: when two equal blocks are swapped, the displaced one may
        // already be sliding into the combine and must not get a second slide.
        if (a.kind != Empty) {
            // The displaced block slides back from the target into its new cell and is checked on arrival.
            M(from).aimX = CellX(from);
            M(from).aimY = CellY(from);
            M(from).x = M(to).x;
            M(from).y = M(to).y;
            StartMove(from, kSlideBackTime);
        }
        NextYear();
        return true;
    }
    // Makes the changes of the era that ShowAge entered. With newAgeing back at 0, BoardStep lets
    // blocks appear again.
    void CloseEraPage() {
        s.eraPage = false;
        s.newAgeing = 0;
        for (const EraRules::Change& c : EraRules::Changes(s.era, s.heroMode)) ApplyEraChange(c);
        Emit(CoreEvent::Type::EraApplied, -1, Empty, 0, s.era);
        if (s.heroMode) OpenHeroChoice();
    }
    void ApplyEraChange(const EraRules::Change& c) {
        using Op = EraRules::Op;
        switch (c.op) {
            case Op::FoodCostUp: s.foodCost += 1; break;
            case Op::AddWeight: BlockPool::AddWeight(s.gailv, c.kind, c.value); break;
            case Op::SetWeight: BlockPool::SetWeight(s.gailv, c.kind, c.value); break;
            case Op::FoodPlusOne: Gain(Food, 1); break;
            case Op::OpenWideBoard:
                s.board.wide = GameState::kSize;
                // On a 10 x 10 board these are x 5 to 9 and y 0 to 4, 25 cells. They are added
                // without a check for doubles, so the board may be widened only once.
                for (int y = 0; y < GameState::kSize / 2; ++y)
                    for (int x = GameState::kSize / 2; x < GameState::kSize; ++x)
                        s.freeCells.push_back(static_cast<uint8_t>(GameState::Index(x, y)));
                for (int k = 0; k < c.value; ++k) NewBlock();
                break;
            case Op::OpenFullBoard:
                s.board.high = GameState::kSize;
                // The lower half in full width: y 5 to 9 makes 50 cells.
                for (int y = GameState::kSize / 2; y < GameState::kSize; ++y)
                    for (int x = 0; x < GameState::kSize; ++x)
                        s.freeCells.push_back(static_cast<uint8_t>(GameState::Index(x, y)));
                for (int k = 0; k < c.value; ++k) NewBlock();
                break;
            case Op::NewPool: NewPoor(); break;
            case Op::SetNextDrawn: BlockPool::SetNextDrawn(s.pool, s.poolNumber, c.kind); break;
            case Op::RedrawWaitingWars:
                // Each waiting war or bomb becomes whatever the bag gives next and keeps its
                // ticket and place; if nothing can be drawn, the entry goes.
                for (auto it = s.queue.begin(); it != s.queue.end();) {
                    if ((it->kind == War || it->kind == Bomb) && !DrawKind(it->kind, it->level))
                        it = s.queue.erase(it);
                    else
                        ++it;
                }
                break;
            case Op::EndAllWars:
                // Goes over the cells and not s.wars, which shrinks with each war removed.
                for (int y = 0; y < GameState::kSize; ++y)
                    for (int x = 0; x < GameState::kSize; ++x) {
                        int i = GameState::Index(x, y);
                        if (Cell(i).kind != War) continue;
                        Cell(i).number = 0;
                        BeDestroy(i);
                        Remove(s.wars, static_cast<uint8_t>(i));
                    }
                break;
            case Op::RemoveSkill:
                // Takes out all entries of this number; the wells behind them move up, so the
                // prices are refreshed at once.
                std::erase(s.skillNumbers, c.value);
                RefreshBar();
                break;
        }
    }
    void ChooseTech(int number, const std::vector<int>& offer) {
        // Unlocked before the effects run, because prices and land rules are looked up from this
        // list.
        s.unlockTechs.push_back(number);
        bool barChanged = false;
        for (const TechRules::Effect& e : TechRules::Effects(number)) {
            ApplyTechEffect(e);
            barChanged = barChanged || e.op == TechRules::Op::AddSkill || e.op == TechRules::Op::RemoveSkill ||
                         e.op == TechRules::Op::RefreshPrices;
        }
        // One refresh after all effects covers however many of them touched the bar.
        if (barChanged) RefreshBar();
        s.board.landRule = BoardRules::LandRule::From(s.unlockTechs);
        // Pays the need that was just met, so it has to come before nextTechNeed gets its new
        // value.
        s.board.culture -= s.board.nextTechNeed;
        Emit(CoreEvent::Type::Paid, -1, Culture, 0, s.board.nextTechNeed);
        s.nowTech += 1;
        // When the offer held just this technology, the technology age is used up and moves on
        // below. NextNeed still gets the old age together with the raised count.
        bool lastOfEra = offer.size() == 1;
        s.board.nextTechNeed = TechRules::NextNeed(s.difficulty, s.nowTech, s.nowAge, lastOfEra, s.board.nextTechNeed);
        // The culture waiting at the need moves on at once by one step.
        Transfer::One(s.board.culture, s.pending.culture, &s.board.nextTechNeed);
        if (lastOfEra) s.nowAge += 1;
        Emit(CoreEvent::Type::TechChosen, -1, Empty, 0, number);
    }
    void ApplyTechEffect(const TechRules::Effect& e) {
        using Op = TechRules::Op;
        switch (e.op) {
            case Op::AddSkill: s.skillNumbers.push_back(e.value); break;
            case Op::RemoveSkill: TechRules::RemoveFirst(s.skillNumbers, e.value); break;
            case Op::SetCap: TechRules::SetEntry(s.board.limits, e.kind, e.value); break;
            case Op::RaiseWarLevel:
                // Affects wars drawn from now on; those on the board stay as they are.
                TechRules::SetEntry(s.board.lows, War, TechRules::Entry(s.board.lows, War) + 1);
                break;
            case Op::Raise: {
                TechRules::SetEntry(s.board.lows, e.kind, e.value);
                for (int y = 0; y < s.board.high; ++y)
                    for (int x = 0; x < s.board.wide; ++x) {
                        int i = GameState::Index(x, y);
                        DropEffects::Square& c = Cell(i);
                        // With from 1 and value 2, blocks of level 0 or 1 become level 2 and a
                        // level 3 block is left alone. A combining block is skipped because
                        // FreshBlock would overwrite the sum it has gathered.
                        if (c.kind != e.kind || c.level > e.from || M(i).combining) continue;
                        c.level = e.value;
                        FreshBlock(i, true);
                    }
                // Waiting blocks were drawn at the old level and are raised in the same way.
                for (GameState::Waiting& w : s.queue)
                    if (w.kind == e.kind && w.level <= e.from) w.level = e.value;
                break;
            }
            case Op::RecheckKind:
                // The rule is needed here already; ChooseTech renews it only after all effects.
                s.board.landRule = BoardRules::LandRule::From(s.unlockTechs);
                for (int y = 0; y < s.board.high; ++y)
                    for (int x = 0; x < s.board.wide; ++x)
                        if (Cell(GameState::Index(x, y)).kind == e.kind) BigCheckSame(GameState::Index(x, y));
                break;
            case Op::BanishBeasts:
                // Bags already filled still hold beasts, so a new one is made from the changed
                // weights.
                if (TechRules::SetEntry(s.gailv, Beast, 0)) NewPoor();
                TechRules::RemoveFirst(s.skillNumbers, e.value);
                RefreshBar();
                for (int y = 0; y < s.board.high; ++y)
                    for (int x = 0; x < s.board.wide; ++x)
                        if (Cell(GameState::Index(x, y)).kind == Beast) BeDestroy(GameState::Index(x, y));
                for (GameState::Waiting& w : s.queue)
                    if (w.kind == Beast) {
                        // A waiting beast keeps its ticket and place in the queue and will appear
                        // as culture.
                        w.kind = Culture;
                        w.level = TechRules::kBanishedBeastLevel;
                    }
                break;
            case Op::WidenReach:
                s.board.boardSpeed = e.value;
                for (int y = 0; y < s.board.high; ++y)
                    for (int x = 0; x < s.board.wide; ++x)
                        if (Cell(GameState::Index(x, y)).speed == 1) Cell(GameState::Index(x, y)).speed = e.value;
                break;
            case Op::Victory:
                s.won = true;
                Emit(CoreEvent::Type::Won, -1);
                break;
            case Op::RefreshPrices: break;  // prices look the technology up
        }
    }
};

// A lost or won game takes no more moves.
bool Refuses(const GameState& s) { return s.dead || s.won; }

}  // namespace

int GameState::Stock(BlockKind kind) const {
    return kind == BlockKind::Culture ? board.culture : kind == BlockKind::Food ? board.food
           : kind == BlockKind::Industry ? board.rock : 0;
}

int GameState::Pending(BlockKind kind) const {
    // Negative while a cost has not yet been taken from the stock.
    return kind == BlockKind::Culture ? pending.culture : kind == BlockKind::Food ? pending.food
           : kind == BlockKind::Industry ? pending.rock : 0;
}

bool GameState::AtRest() const {
    // A due or open era page also counts as unrest, so no block can be dragged until it is closed.
    if (!queue.empty() || !moving.empty() || !combiningCells.empty() || newAgeing != 0 || heroShow.on) return false;
    for (const Motion& m : motion)
        if (m.look != Motion::Look::Off) return false;
    return true;
}

// Deals and runs the board until the first blocks have settled. In hero mode an open hero choice
// stops the run before its first step, and the blocks appear after the choice.
GameState CoreRules::NewGame(uint64_t seed, int difficulty, std::shared_ptr<const CoreTables> tables,
                             CoreEvents* events) {
    GameState s = Deal(seed, difficulty, std::move(tables), events);
    Course c(s, events);
    c.Run();
    return s;
}

// Sets up a game with its first blocks still queued, for callers that play the steps themselves.
// The tables must not be null.
GameState CoreRules::Deal(uint64_t seed, int difficulty, std::shared_ptr<const CoreTables> tables, CoreEvents* events) {
    GameState s;
    const BattleStartValues& v = tables->start;
    s.tables = tables;
    s.seed = seed;
    // Seeded before anything draws: first the hero offer, if there is one, then the bag.
    s.random.Seed(seed);
    s.difficulty = difficulty;
    s.heroMode = difficulty >= 3;
    s.board.wide = v.wideLimit;
    s.board.high = v.hightLimit;
    s.board.boardSpeed = v.speed;
    s.board.limits = v.limits;
    s.board.lows = v.lows;
    s.board.heroMode = s.heroMode;
    s.board.hero = v.heroMode;
    s.board.food = v.food;
    s.board.rock = v.rock;
    s.board.culture = v.culture;
    s.board.nextTechNeed = v.nextTechNeed;
    s.foodCost = v.foodCost;
    s.gailv = v.gailv;
    s.unlockTechs = v.unlockTechs;
    s.stats.skillCounts = v.skillCounts;
    s.skillNumbers = v.skillNumbers;
    for (int y = 0; y < GameState::kSize; ++y)
        for (int x = 0; x < GameState::kSize; ++x) {
            int i = GameState::Index(x, y);
            s.order[i] = static_cast<uint8_t>(i);
            s.motion[i].x = s.motion[i].aimX = CellX(i);
            s.motion[i].y = s.motion[i].aimY = CellY(i);
            s.board.cells[x][y].speed = v.speed;
        }
    // Only the starting region is free at first; the era changes add the rest.
    for (int y = 0; y < s.board.high; ++y)
        for (int x = 0; x < s.board.wide; ++x) s.freeCells.push_back(static_cast<uint8_t>(GameState::Index(x, y)));
    Course c(s, events);
    for (const FirstBlock& b : kFirstBlocks) c.Queue(b.x, b.y, b.kind, kFirstBlockLevel);
    if (s.heroMode) {
        // Hero mode replaces the ordinary starting values set above.
        s.foodCost = v.heroMode.foodCost;
        s.board.food = v.heroMode.food;
        s.board.rock = v.heroMode.rock;
        s.board.nextTechNeed = v.heroMode.nextTechNeed;
        c.PickTwoHero();
        c.OpenHeroChoice();
    }
    c.RefreshBar();
    c.NewPoor();
    c.Mirror();
    return s;
}

bool CoreRules::StarveStep(int food, int pendingFood, bool foodMayArrive, int& checkDead) {
    // Stock and pending count together: stock 2 with a cost of 3 pending gives -1 and is hunger,
    // while exactly 0 is not.
    if (pendingFood + food >= 0) {
        checkDead = 0;
        return false;
    }
    // Food may still be on its way: a combine sliding in or a block still to appear holds the count.
    if (foodMayArrive) return false;
    // Counts consecutive hungry steps apart from the held ones; one step with enough food sets it
    // back to 0.
    checkDead += 1;
    return checkDead >= kStarveSteps;
}

bool CoreRules::Decays(BlockKind kind, int number, int level, bool absorbed, bool combining, bool skill) {
    return IsResource(kind) && number > level && !absorbed && !combining && !skill;
}

bool CoreRules::CanDrag(const GameState& s, int fromX, int fromY, int toX, int toY) {
    if (Refuses(s) || !s.AtRest() || s.eraPage) return false;
    // The target only has to lie on the full board here, so that its cell can be read; region and
    // reach are left to CanMove.
    if (!s.board.InRegion(fromX, fromY) || toX < 0 || toY < 0 || toX >= GameState::kSize || toY >= GameState::kSize)
        return false;
    const DropEffects::Square& a = s.board.At(fromX, fromY);
    const DropEffects::Square& t = s.board.At(toX, toY);
    return DropEffects::CanLift(a) &&
           DropEffects::CanMove(s.board.Region(), {fromX, fromY}, a.speed, {toX, toY}, t.canMove);
}

bool CoreRules::TechDue(const GameState& s) { return s.board.culture >= s.board.nextTechNeed; }

std::vector<int> CoreRules::TechOffer(const GameState& s) {
    std::vector<int> offer = TechRules::OfferNumbers(s.tables->techAges, s.unlockTechs, s.nowAge);
    // Looks one age ahead when the present one has nothing left, as Begin does, but without moving
    // nowAge on.
    if (offer.empty()) offer = TechRules::OfferNumbers(s.tables->techAges, s.unlockTechs, s.nowAge + 1);
    return offer;
}

int CoreRules::BarPrice(const GameState& s, int well) {
    return well >= 0 && well < static_cast<int>(s.barPrices.size()) ? s.barPrices[well] : 0;
}

bool CoreRules::CanPay(const GameState& s, int cost) {
    // A loss not yet taken from the stock is spent already.
    return Spendable(s.board.rock, s.pending.rock) >= cost;
}

int CoreRules::LastCourseSteps(const GameState& s) { return s.courseSteps; }

// Plays a move to its end. A caller that wants to show the course calls Begin and then Frame
// instead.
bool CoreRules::Play(GameState& s, const Move& move, CoreEvents* events) {
    if (!Begin(s, move, events)) return false;
    Course c(s, events);
    c.Run();
    return true;
}

bool CoreRules::Begin(GameState& s, const Move& move, CoreEvents* events) {
    if (Refuses(s)) return false;
    Course c(s, events);
    switch (move.kind) {
        case MoveKind::Shift:
        case MoveKind::Swap: {
            if (!CanDrag(s, move.fromX, move.fromY, move.x, move.y)) return false;
            // Shift needs an empty target and Swap a filled one, so a move planned for another
            // board is refused.
            bool empty = s.board.At(move.x, move.y).kind == Empty;
            if (empty != (move.kind == MoveKind::Shift)) return false;
            c.Drag(GameState::Index(move.fromX, move.fromY), GameState::Index(move.x, move.y));
            break;
        }
        case MoveKind::Technology: {
            if (!s.AtRest() || s.eraPage || !TechDue(s)) return false;
            // The panel opens: the food weight moves at two points of a normal game.
            TechRules::AdjustFoodWeight(s.heroMode, s.nowTech, s.weightAdjustedAt, s.gailv);
            std::vector<int> offer = TechRules::OfferNumbers(s.tables->techAges, s.unlockTechs, s.nowAge);
            if (offer.empty()) {
                s.nowAge += 1;
                offer = TechRules::OfferNumbers(s.tables->techAges, s.unlockTechs, s.nowAge);
            }
            if (std::find(offer.begin(), offer.end(), move.number) == offer.end()) return false;
            c.ChooseTech(move.number, offer);
            break;
        }
        case MoveKind::Hero:
            if (!s.heroMode || !c.PutDownHero(move.well, move.number, move.x, move.y)) return false;
            break;
        case MoveKind::HeroChoice:
            if (!c.ChooseHero(move.number)) return false;
            break;
        case MoveKind::Skill:
            if (s.eraPage || !c.UseSkill(move.well, move.number, move.x, move.y)) return false;
            break;
        case MoveKind::EraPage:
            // The page has to have been up for more than kEraPageSteps steps before it can be
            // closed.
            if (!s.eraPage || s.newAgeing <= kEraPageSteps) return false;
            c.CloseEraPage();
            break;
        default:
            return false;  // the guide's pages are not the core's
    }
    // The move may have changed lists and pending amounts, so the board's copies are renewed
    // before a caller reads them.
    c.Mirror();
    return true;
}

CoreRules::Result CoreRules::Apply(const GameState& state, const Move& move) {
    Result r;
    r.state = state;
    r.accepted = Play(r.state, move, &r.events);
    // A refused technology move may already have changed the food weight or nowAge in the copy, so
    // the result goes back to the given state.
    if (!r.accepted) r.state = state;
    return r;
}

void CoreRules::Rest(GameState& s, int steps) {
    // Runs exactly this many steps, whether or not the board rests sooner. As each Frame starts
    // its own Course, LastCourseSteps reads 1 afterwards.
    for (int k = 0; k < steps; ++k) Frame(s, kStepSeconds, 1);
}

// seconds drives rockets, hero show and resource slots, while steps drives the board; a view may
// pass 0 steps for a short frame.
void CoreRules::Frame(GameState& s, float seconds, int steps, CoreEvents* events) {
    Course c(s, events);
    c.Frame(seconds, steps);
}

}  // namespace game
