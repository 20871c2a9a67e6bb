#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "game/progression/Hero.h"
#include "tests/game/input/DropPreviewFixture.h"

namespace {

using namespace preview_test;

enum class Held { MoveThatCombines, Swap, Skill, Hero };

struct DropKind {
    std::string name;
    Held held;
    int number = 0;  // the skill or the hero
};

std::ostream& operator<<(std::ostream& o, const DropKind& k) { return o << k.name; }

// Every kind of drop: a move that combines, a swap, each skill and each hero, by its English name.
std::vector<DropKind> AllDrops() {
    std::vector<DropKind> kinds = {{"MoveThatCombines", Held::MoveThatCombines}, {"Swap", Held::Swap}};
    const char* skills[] = {"Cultivate", "Hunt",      "Record",  "Cart",      "BuildWonder", "Improve",
                            "PeaceTalks", "FineCraft", "Harvest", "GreatHunt", "Train",       "Farmstead",
                            "Airlift",    "Modernise", "Festival", "ClearRuins", "LaunchRocket"};
    const char* heroes[] = {"MasterArcher",   "FeastMaster",     "Agronomist",    "MasterCraftsman", "GreatScholar",
                            "BombExpert",     "Conqueror",       "Peacemaker",    "TimeTraveller",   "MasterArchitect",
                            "Reformer",       "Pioneer",         "Bard",          "MineForeman",     "Industrialist",
                            "GranaryKeeper",  "Visionary",       "Chronicler",    "Shepherd",        "Blacksmith",
                            "GuardianGeneral", "GreatArtist",    "ChiefEngineer", "Merchant",        "Patron"};
    for (int n = 0; n <= DropEffects::kLastSkill; ++n) kinds.push_back({std::string("Skill") + skills[n], Held::Skill, n});
    for (int n = 0; n <= DropEffects::kLastHero; ++n) kinds.push_back({std::string("Hero") + heroes[n], Held::Hero, n});
    return kinds;
}

// The seeded positions each kind of drop is tried on.
constexpr int kPositions = 12;
// Some positions offer no drop of a kind (no suitable cell, no combining
// move); at least this many of them must have been tried.
constexpr int kTriedAtLeast = kPositions / 3;
class DropPreviewProof : public DropPreviewScene, public ::testing::WithParamInterface<DropKind> {};

// For every kind of drop, over seeded positions: the preview shown while the
// piece is held over a cell marks exactly the cells the drop then changes,
// says what they become, and its yield is the one that follows.
TEST_P(DropPreviewProof, MarksWhatTheDropChangesAndItsYield) {
    const DropKind& kind = GetParam();
    bool moves = kind.held == Held::MoveThatCombines || kind.held == Held::Swap;
    hero_ = kind.held == Held::Hero;
    Menu().difficulty = 2;
    LoadStill(hero_ ? 1 : 0);
    int tried = 0;
    for (unsigned seed = 1; seed <= kPositions; ++seed) {
        SCOPED_TRACE(kind.name + ", position " + std::to_string(seed));
        // A move ends the turn, and a turn counts wars down and pays for wonders: moves are tried without them.
        // What earlier drops brought reaches the stocks first: heroes read the stocks.
        Transfer();
        Arrange(seed, !moves);
        fx->Frame();
        DropEffects::Board before = world->DropBoard();
        std::mt19937 pick(seed * 7919u);
        Vec2 piece;
        Spot target{-1, -1};
        if (moves) {
            // The first move of the position (in a seeded order) of the kind wanted.
            std::vector<std::pair<Spot, Spot>> moves;
            for (int fx_ = 0; fx_ < before.wide; ++fx_)
                for (int fy = 0; fy < before.high; ++fy)
                    for (int tx = 0; tx < before.wide; ++tx)
                        for (int ty = 0; ty < before.high; ++ty) moves.push_back({{fx_, fy}, {tx, ty}});
            std::shuffle(moves.begin(), moves.end(), pick);
            for (auto [from, to] : moves) {
                DropEffects::Outcome o = DropEffects::Move(before, from, to);
                if (!o.acts || !o.certain) continue;
                bool swaps = before.At(to.x, to.y).kind != BlockKind::Empty;
                if (kind.held == Held::MoveThatCombines ? o.combines > 0 : swaps && o.combines == 0 && !o.Marked().empty()) {
                    piece = At(from.x, from.y);
                    target = to;
                    break;
                }
            }
        } else if (kind.held == Held::Skill) {
            world->buttomUI->skillNumbers = {kind.number};
            world->buttomUI->UpdateSkill();
            std::vector<Spot> suiting;
            for (int x = 0; x < before.wide; ++x)
                for (int y = 0; y < before.high; ++y)
                    if (DropEffects::SkillSuits(kind.number, before.At(x, y))) suiting.push_back({x, y});
            if (!suiting.empty()) target = suiting[pick() % suiting.size()];
            piece = world->buttomUI->skills.at(0)->WorldRect().Center();
        } else {
            world->buttomUI->heroNumbers = {kind.number};
            world->buttomUI->UpdateHero();
            target = {static_cast<int>(pick() % 5), static_cast<int>(pick() % 5)};
            piece = world->buttomUI->heroes.at(0)->WorldRect().Center();
        }
        if (target.x < 0) continue;
        fx->Frame();
        DropEffects::Yield was = Produced();
        DropEffects::Outcome preview = HoldOver(piece, target.x, target.y);
        ASSERT_TRUE(preview.acts) << "nothing previewed over " << target.x << "," << target.y;
        EXPECT_EQ(world->DropBoard().cells[target.x][target.y], before.cells[target.x][target.y])
            << "holding changes nothing";
        Up(At(target.x, target.y));
        EXPECT_FALSE(world->dropPreview->Shown()) << "the preview goes with the drop";
        SettleAll();
        DropEffects::Yield now = Produced();
        Compare(preview, before, world->DropBoard(),
                {now.food - was.food, now.industry - was.industry, now.culture - was.culture});
        ++tried;
    }
    EXPECT_GE(tried, kTriedAtLeast) << "too few positions offered this drop";
}

INSTANTIATE_TEST_SUITE_P(EveryDrop, DropPreviewProof, ::testing::ValuesIn(AllDrops()),
                         [](const ::testing::TestParamInfo<DropKind>& info) { return info.param.name; });

}  // namespace
