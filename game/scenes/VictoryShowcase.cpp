/*
 * Builds a late game one technology short of victory. Awake adjusts the menu data, then Start
 * opens the whole board, fills its cells by fixed rules, moves the calendar and writes the
 * statistics. The bar is refreshed last, once board, calendar, technologies and culture agree with
 * each other.
 */
#include "game/scenes/VictoryShowcase.h"

#include "engine/scene/Engine.h"
#include "game/scenes/BattleScene.h"
#include "game/board/Block.h"
#include "game/bar/ButtomUI.h"
#include "game/calendar/TimeScore.h"
#include "game/board/World.h"
#include "game/progression/TechEffects.h"
#include "game/settings/MenuData.h"

namespace game {

using enum BlockKind;

namespace {

struct Cell {
    int x, y;
};
// Left free by the late game: the victory must clear twelve more for its rockets.
constexpr Cell kFree[] = {{2, 7}, {6, 3}, {9, 0}};
// Wonders of a long game (levels 0-5); the rockets never take their cells.
constexpr Cell kWonders[] = {{1, 1}, {4, 6}, {7, 8}, {3, 3}, {8, 5}, {5, 1}};
constexpr Cell kBeasts[] = {{0, 9}, {9, 6}};
// The last era and a calendar deep into it.
constexpr int kLastEra = 6;
constexpr int kTurnsPlayed = 452;
constexpr int kLastTech = TechEffects::kVictory;
// The full board's place once it has grown (as the calendar leaves it).
const engine::Vec2 kFullBoardPosition(TimeScore::kWideBoardX, TimeScore::kFullBoardY);

template <size_t N>
bool In(const Cell (&cells)[N], int x, int y) {
    for (const Cell& c : cells)
        if (c.x == x && c.y == y) return true;
    return false;
}

// Returns the position in the list, or -1 when the cell is not in it. Start uses the position as
// the wonder's level: (7, 8) stands third in kWonders, so it gets level 2. Reordering that list
// therefore changes the levels.
int IndexOf(const Cell* cells, size_t n, int x, int y) {
    for (size_t i = 0; i < n; ++i)
        if (cells[i].x == x && cells[i].y == y) return static_cast<int>(i);
    return -1;
}

}  // namespace

void VictoryShowcase::Register(engine::Engine& engine, GameServices& services) {
    // Difficulty 2 is written into the shared menu data each time one of these scenes is built.
    RegisterLanguages<VictoryShowcase>(engine, services, "VictoryShowcase", 2);
}

void VictoryShowcase::Awake() {
    // The base class sets the language, so an override that left this call out would lose it.
    Showcase::Awake();
    if (world && world->menuData) world->menuData->canHard = 0;
}

void VictoryShowcase::Start() {
    if (!world) return;
    World& w = *world;
    w.appearBlocks.clear();
    // Both limits go to the full size, and every land node is switched on to match, before the
    // loop fills cells over the whole square.
    w.wideLimit = World::kSize;
    w.hightLimit = World::kSize;
    for (engine::Node* land : w.lands) land->SetActive(true);
    if (w.board) w.board->anchoredPosition = kFullBoardPosition;
    for (int y = 0; y < World::kSize; ++y)
        for (int x = 0; x < World::kSize; ++x) {
            Block* cell = w.blockCells[x][y];
            if (!cell || In(kFree, x, y)) continue;
            cell->land = World::LandOf(x, y);
            // Special cells are tested before the resource mix, and a cell found in both lists
            // would become a wonder.
            if (int wonder = IndexOf(kWonders, std::size(kWonders), x, y); wonder >= 0) {
                cell->kind = Wonder;
                cell->level = wonder;
            } else if (In(kBeasts, x, y)) {
                cell->kind = Beast;
                cell->level = 1;
            } else {
                // A late mix of the three resources at levels 3-5, set down
                // directly, so nothing combines.
                cell->kind = ToBlockKind(ToNumber(Culture) + (x + 2 * y) % 3);
                // The kind steps by one along a row and by two along a column, modulo 3, so
                // resource cells side by side always differ. The level depends on x alone, since y
                // * 3 adds nothing modulo 3: cell (1, 2) gets kind offset 5 % 3 = 2 and level 3 +
                // 13 % 3 = 4.
                cell->level = 3 + (x * 7 + y * 3) % 3;
            }
            cell->number = cell->level;
            cell->CheckNull();
        }
    // The list must name the same cells the loop skipped, so both are taken from kFree.
    w.freeBlocks.clear();
    for (const Cell& c : kFree) w.freeBlocks.push_back(w.blockCells[c.x][c.y]);

    if (TimeScore* calendar = w.buttomUI ? w.buttomUI->timeScore : nullptr) {
        calendar->backAge = kLastEra;
        calendar->turn = kTurnsPlayed;
        // The year is derived from the turn count, so changing kTurnsPlayed keeps the two in step.
        calendar->year = TimeScore::YearAfter(kTurnsPlayed);
        calendar->UpdateTime();
        calendar->ShowBackground(kLastEra);
    }

    Datas& d = *w.datas;
    d.unlockTechs.clear();
    // Unlocks every number below kLastTech, leaving kLastTech itself as the one still to be taken.
    for (int t = 0; t < kLastTech; ++t) d.unlockTechs.push_back(t);
    d.nowTech = kLastTech - 1;
    d.nowAge = kLastEra;
    d.AddReported = 1;
    d.combineCount = 1287;
    d.foodProduction = 20455;
    d.industryProduction = 9318;
    d.cultureProduction = 31760;
    d.wonderBuild = 4;
    d.monsterKill = 37;
    d.wars = 12;
    d.nuclearBomb = 3;
    d.skillCounts.assign(d.skilljsons.size(), 0);
    const int uses[][2] = {{0, 14}, {4, 6}, {8, 21}, {13, 9}, {16, 3}};
    // Skills beyond the loaded table are dropped, so a shorter table causes no write past the end.
    for (const auto& u : uses)
        if (u[0] < static_cast<int>(d.skillCounts.size())) d.skillCounts[u[0]] = u[1];

    w.culture = d.nextTechNeed;
    if (w.buttomUI) {
        w.buttomUI->AllChange();
        if (w.buttomUI->techAwake) w.buttomUI->techAwake->SetActive(true);
    }
}

}  // namespace game
