#pragma once
// The battle scene for the drop preview's tests: seeded positions put on the
// board at once, a piece held over a cell through the real pointer path, and
// the comparison of what the preview showed with what the drop then did.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "game/core/DropEffects.h"
#include "game/input/DropPreview.h"
#include "game/progression/HeroShow.h"
#include "game/saves/SaveGame.h"
#include "tests/game/board/MoveFixture.h"

namespace preview_test {

using engine::Vec2;
using game::BlockKind;
using game::DropEffects;
using Spot = game::BoardRules::Cell;

// A skill price is never above this: every skill can be paid.
constexpr int kRich = 900;

inline bool SameContent(const DropEffects::Square& a, const DropEffects::Square& b) {
    return a.kind == b.kind && a.level == b.level && a.number == b.number && a.land == b.land && a.speed == b.speed;
}

inline std::string Describe(const DropEffects::Square& s) {
    return "kind " + std::to_string(game::ToNumber(s.kind)) + " level " + std::to_string(s.level) + " number " +
           std::to_string(s.number) + " land " + std::to_string(s.land) + " speed " + std::to_string(s.speed);
}

class DropPreviewScene : public board_test::MoveScene {
protected:
    // A seeded position on the 5 x 5 board: resources of levels 1-3 and, for
    // the drops that do not end a turn, beasts, wars, bomb sites and wonders.
    void Arrange(unsigned seed, bool withObstacles) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> percent(0, 99);
        const DropEffects::Board fresh = world->DropBoard();
        world->wars.clear();
        world->buildings.clear();
        for (int x = 0; x < game::World::kSize; ++x) {
            for (int y = 0; y < game::World::kSize; ++y) {
                game::Block& b = Cell(x, y);
                b.kind = BlockKind::Empty;
                b.speed = world->speed;
                if (world->InActiveRegion(x, y)) {
                    int roll = percent(random);
                    if (roll < 62) {
                        b.kind = game::ToBlockKind(1 + roll % 3);
                        b.level = 1 + percent(random) % 3;
                    } else if (withObstacles && roll < 70) {
                        b.kind = BlockKind::Beast;
                        b.level = 1;
                    } else if (withObstacles && roll < 76) {
                        b.kind = BlockKind::War;
                        b.level = 1;
                    } else if (withObstacles && roll < 80) {
                        b.kind = BlockKind::Bomb;
                        b.level = 0;
                    } else if (withObstacles && roll < 83) {
                        b.kind = BlockKind::Wonder;
                        b.level = static_cast<int>(world->buildings.size());
                    }
                }
                b.land = b.kind == BlockKind::Industry || b.kind == BlockKind::Wonder ? 1 : game::World::LandOf(x, y);
                b.number = b.kind == BlockKind::War ? 1 + percent(random) % 12
                           : hero_ && game::IsResource(b.kind) ? DropEffects::FreshNumber(fresh, b.kind, b.level)
                                                               : b.level;
                b.CheckNull();
            }
        }
        world->rock = kRich;
        world->food = 40 + percent(random);
        world->culture = percent(random);
        world->datas->nextTechNeed = 30 + percent(random);
    }

    // Holds the piece over cell (x, y) and reads what the preview shows there.
    DropEffects::Outcome HoldOver(Vec2 piece, int x, int y) {
        Down(piece);
        MoveTo(At(x, y));
        fx->Frame();
        return world->dropPreview->Shown() ? world->dropPreview->Current() : DropEffects::Outcome{};
    }

    // Production so far: what the stocks received (losses are not counted).
    DropEffects::Yield Produced() const {
        return {world->datas->foodProduction, world->datas->industryProduction, world->datas->cultureProduction};
    }

    // Plays until the drop has been carried out: the hero has acted, nothing moves or appears.
    void SettleAll() {
        for (int i = 0; i < 600 && world->heroShow && world->heroShow->ActiveSelf(); ++i) fx->Frame();
        Settle();
        // A rocket pays when it flies off.
        for (int i = 0; i < 400; ++i) fx->Frame();
        Settle();
        if (world->saveGame && world->saveGame->screen && world->saveGame->screen->ActiveSelf()) world->saveGame->Close();
    }

    // Checks that the drop changed exactly the cells the preview marked, into
    // what it said they become, and brought the yield it said.
    void Compare(const DropEffects::Outcome& preview, const DropEffects::Board& before,
                 const DropEffects::Board& after, DropEffects::Yield produced) {
        std::vector<Spot> marked = preview.Marked();
        auto isMarked = [&](int x, int y) { return std::find(marked.begin(), marked.end(), Spot{x, y}) != marked.end(); };
        for (int x = 0; x < game::World::kSize; ++x) {
            for (int y = 0; y < game::World::kSize; ++y) {
                SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
                const DropEffects::Square &was = before.At(x, y), &is = after.At(x, y);
                bool changed = !SameContent(was, is);
                if (changed) EXPECT_TRUE(isMarked(x, y)) << "changed but not marked: " << Describe(is);
                if (!isMarked(x, y)) continue;
                // The last step on the cell says what it becomes, and whether that is sure.
                const DropEffects::Step* last = nullptr;
                bool sure = true;
                for (const DropEffects::Step& s : preview.steps)
                    if (s.x == x && s.y == y) {
                        last = &s;
                        sure = sure && s.certain;
                    }
                ASSERT_NE(last, nullptr);
                if (last->change == DropEffects::Change::MayFill) continue;
                // A step that depends on a draw is only known to touch the cell.
                if (!sure) continue;
                EXPECT_TRUE(SameContent(last->after, is))
                    << "preview " << Describe(last->after) << ", board " << Describe(is);
                if (last->change != DropEffects::Change::Combine) EXPECT_TRUE(changed) << "marked but unchanged";
            }
        }
        if (preview.certain) {
            // What the stocks received is the sum of the steps' gains (a loss counts for nothing).
            DropEffects::Yield gains;
            for (const DropEffects::Step& s : preview.steps)
                if (s.gain > 0) gains.Add(s.gainKind, s.gain);
            EXPECT_EQ(produced.food, gains.food);
            EXPECT_EQ(produced.industry, gains.industry);
            EXPECT_EQ(produced.culture, gains.culture);
        }
    }

    bool hero_ = false;
};

}  // namespace preview_test
