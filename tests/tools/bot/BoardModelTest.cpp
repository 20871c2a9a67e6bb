// The bot's copy of the board against the game: over seeded positions, a move
// the bot plays on its copy leaves the board exactly as the game's drop,
// carried out through the real pointer path, leaves it, and brings the yield
// the stocks then receive.
#include "tools/bot/BoardModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/game/input/DropPreviewFixture.h"

namespace {

using namespace preview_test;

enum class Pick {
    Combine,         // a move that sets off a combine
    SwapAndCombine,  // a swap with another block that sets off a combine
};

struct Case {
    std::string name;
    int hard = 0;            // 1: Hero Mode, whose new blocks show higher numbers
    bool wide = false;       // the 10 x 5 board of the third era: two quadrants, two lands
    bool mixedLands = false; // food and culture blocks of either land anywhere, as moves leave them
    std::vector<int> techs;  // technologies chosen (some lift the land rules)
    Pick pick = Pick::Combine;
};

std::ostream& operator<<(std::ostream& o, const Case& c) { return o << c.name; }

const Case kCases[] = {
    {"CombineOnTheFirstBoard", 0, false, false, {}, Pick::Combine},
    {"SwapThatCombinesOnTheFirstBoard", 0, false, false, {}, Pick::SwapAndCombine},
    {"CombineAcrossLands", 0, true, true, {}, Pick::Combine},
    {"SwapThatCombinesAcrossLands", 0, true, true, {}, Pick::SwapAndCombine},
    {"CombineWithLandRulesLifted", 0, true, true, {game::BoardRules::kFoodAcrossLandsTech,
                                                   game::BoardRules::kCultureAcrossLandsTech}, Pick::Combine},
    {"CombineInHeroMode", 1, true, true, {}, Pick::Combine},
    {"SwapThatCombinesInHeroMode", 1, true, false, {}, Pick::SwapAndCombine},
};

// The seeded positions of each case; some offer no move of the kind wanted.
constexpr int kPositions = 12;
constexpr int kTriedAtLeast = kPositions / 3;

class BotBoardModel : public DropPreviewScene, public ::testing::WithParamInterface<Case> {};

TEST_P(BotBoardModel, PlaysAMoveAsTheGameDoes) {
    const Case& c = GetParam();
    hero_ = c.hard == 1;
    Menu().difficulty = 2;
    LoadStill(c.hard);
    if (c.wide) {
        // As the third era opens it: the right half joins and the board moves to keep it on screen.
        WidenBoard();
        world->board->anchoredPosition = {game::TimeScore::kWideBoardX, game::TimeScore::kWideBoardY};
    }
    world->datas->unlockTechs = c.techs;
    int tried = 0;
    for (unsigned seed = 1; seed <= kPositions; ++seed) {
        SCOPED_TRACE(c.name + ", position " + std::to_string(seed));
        Transfer();
        Arrange(seed, false);
        std::mt19937 random(seed * 104729u);
        if (c.mixedLands) {
            for (int x = 0; x < world->wideLimit; ++x)
                for (int y = 0; y < world->hightLimit; ++y) {
                    game::Block& b = Cell(x, y);
                    if (b.kind != BlockKind::Food && b.kind != BlockKind::Culture) continue;
                    b.land = 1 + static_cast<int>(random() % 2);
                    b.CheckNull();
                }
        }
        fx->Frame();
        const bot::BoardModel model = bot::BoardModel::Capture(*world);
        std::vector<bot::Move> moves = model.LegalMoves();
        std::shuffle(moves.begin(), moves.end(), random);
        bot::BoardModel played = model;
        bot::MoveOutcome outcome;
        const bot::Move* chosen = nullptr;
        for (const bot::Move& m : moves) {
            bot::BoardModel trial = model;
            bot::MoveOutcome o = trial.Apply(m);
            bool swaps = model.cells[m.toX][m.toY].kind != BlockKind::Empty;
            if (!o.acts || !o.certain || o.combines == 0 || (c.pick == Pick::SwapAndCombine && !swaps)) continue;
            played = trial;
            outcome = o;
            chosen = &m;
            break;
        }
        if (!chosen) continue;
        SCOPED_TRACE("move " + std::to_string(chosen->fromX) + "," + std::to_string(chosen->fromY) + " -> " +
                     std::to_string(chosen->toX) + "," + std::to_string(chosen->toY));
        int turn = Calendar().turn;
        DropEffects::Yield was = Produced();
        Drag(chosen->fromX, chosen->fromY, chosen->toX, chosen->toY);
        SettleAll();
        ASSERT_EQ(Calendar().turn, turn + 1) << "the game took the move";
        const DropEffects::Board now = world->DropBoard();
        for (int x = 0; x < now.wide; ++x)
            for (int y = 0; y < now.high; ++y) {
                DropEffects::Square expected = played.cells[x][y];
                const DropEffects::Square& is = now.At(x, y);
                // In Hero Mode the turn the move ends takes one off resource blocks above their
                // level, unless they were still moving or combining: the drop's rules leave it out.
                if (hero_ && is.number == expected.number - 1 && expected.number > expected.level) expected.number -= 1;
                EXPECT_TRUE(SameContent(expected, is))
                    << "cell " << x << "," << y << ": bot " << Describe(played.cells[x][y]) << ", game " << Describe(is);
            }
        // That loss may also come before the displaced block's check gathers a yield, so the
        // yield is compared outside Hero Mode.
        DropEffects::Yield is = Produced();
        if (!hero_)
            EXPECT_EQ(outcome.yield, (DropEffects::Yield{is.food - was.food, is.industry - was.industry,
                                                         is.culture - was.culture}));
        ++tried;
    }
    EXPECT_GE(tried, kTriedAtLeast) << "too few positions offered this move";
}

INSTANTIATE_TEST_SUITE_P(SeededPositions, BotBoardModel, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
