// A designer's overlay holding a cut-short animation file: the controller
// cannot be read, yet everything its events would have ended still ends, so
// the game goes on without that motion.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/bar/ButtomUI.h"
#include "game/bar/Resource.h"
#include "game/calendar/AgePage.h"
#include "game/calendar/TimeScore.h"
#include "game/effects/Boom.h"
#include "game/effects/Buff.h"
#include "game/effects/FloatUI.h"
#include "support/EnvGuard.h"
#include "support/TempFolder.h"
#include "tests/game/board/BoardSceneFixture.h"

namespace {

using game::BlockKind;
using game::World;

// One motion to break. The start function runs once on the loaded battle scene, and the check it
// returns is polled between frames, so it must only read state and capture what stays alive until
// the test ends.
struct DamagedCase {
    const char* name;
    const char* animation;  // the file under Anim/ that is cut short
    // Starts what the animation would play and returns a check that it ended.
    std::function<std::function<bool()>(World&)> start;
    int frames = 100;  // enough for any of the motions, had they been there
};

// Test output shows the case and its file through this function instead of the raw bytes of the
// struct.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name << " (Anim/" << c.animation << ")"; }

// A file that cannot be opened gives an empty string, which SetUp turns into a failure.
std::string Shipped(const std::string& name) {
    std::ifstream in(std::string(EPOCHS_SOURCE_DIR) + "/assets/Anim/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DamagedAnimation : public board_test::BoardScene, public ::testing::WithParamInterface<DamagedCase> {
protected:
    // The broken file, the overlay variable and the log capture are all in place before the base
    // class sets up, so nothing it starts can pick up the whole animation or log a line unseen.
    void SetUp() override {
        const std::filesystem::path& overlay = overlayFolder.Path();
        std::filesystem::create_directories(overlay / "Anim");
        std::string whole = Shipped(GetParam().animation);
        ASSERT_FALSE(whole.empty());
        // Integer division keeps the first half, 500 of 1001 characters, so the outermost JSON
        // bracket is never closed and parsing must fail. The temporary stream closes at the end of
        // the statement, which puts the text on disk before the engine looks for it.
        std::ofstream(overlay / "Anim" / (std::string(GetParam().animation) + ".json")) << whole.substr(0, whole.size() / 2);
        overlayVariable.Set("EPOCHS_ASSETS_OVERLAY", overlay.string());
        engine::Log::SetCapture([this](engine::LogLevel, const std::string& line) {
            if (line.find("[Anim]") != std::string::npos) animLines.push_back(line);
        });
        BoardScene::SetUp();
    }
    // The capture holds a pointer to this fixture, so it has to go before the fixture does.
    // Removing it after the scene has ended still catches lines logged while the scene shuts down.
    void TearDown() override {
        BoardScene::TearDown();
        engine::Log::SetCapture(nullptr);
    }
    // Both outlive the scene, which the fixture's TearDown ends.
    testing_support::TempFolder overlayFolder{"epochs-anim-overlay"};
    testing_support::EnvGuard overlayVariable;
    std::vector<std::string> animLines;
};

const DamagedCase kCases[] = {
    {"NewGamesFirstBlocksAppear", "block",
     [](World& w) {
         // The new game's three first blocks.
         return std::function<bool()>([&w] {
             return w.appearBlocks.empty() && w.freeBlocks.size() == 22u && w.blockCells[0][2]->kind == BlockKind::Culture;
         });
     }},
    {"ADestroyedBlockVanishes", "block",
     [](World& w) {
         // Blocks still waiting to appear are dropped so that only this one is in play. The cell
         // also leaves the free list before it is filled as a level 1 food block; otherwise the
         // search for it in that list would succeed without BeDestroy doing anything.
         w.appearBlocks.clear();
         game::Block& b = *w.blockCells[3][3];
         std::erase(w.freeBlocks, &b);
         b.kind = BlockKind::Food;
         b.level = 1;
         b.FreshBlock(false);
         b.BeDestroy();
         return std::function<bool()>([&w, &b] {
             return b.kind == BlockKind::Empty && !b.animator.IsEnabled() &&
                    std::find(w.freeBlocks.begin(), w.freeBlocks.end(), &b) != w.freeBlocks.end();
         });
     }},
    {"FoodReachesItsStock", "resourceSlot",
     [](World& w) {
         // The stock is read before the change. The check then wants both the 12 added and nothing
         // left in numberWait, so an amount stuck on its way fails even if the total looks right
         // later.
         int before = w.food;
         w.buttomUI->ChangeResource(BlockKind::Food, 12);
         return std::function<bool()>([&w, before] {
             return w.food == before + 12 && w.buttomUI->food->numberWait == 0 && !w.buttomUI->food->animator.IsEnabled();
         });
     }},
    {"ARocketPaysItsCulture", "rocket",
     [](World& w) {
         // Stock and waiting amount are summed on both sides, so the reward counts as soon as it
         // is queued and its later move into the stock does not change the sum.
         int before = w.culture + w.buttomUI->culture->numberWait;
         w.RocketHere(World::CellPosition(2, 2));
         return std::function<bool()>([&w, before] { return w.culture + w.buttomUI->culture->numberWait > before; });
     }},
    {"TheEraPageCloses", "agePage",
     [](World& w) {
         game::AgePage& page = *w.buttomUI->timeScore->agePage;
         page.Open();
         // Closing follows opening with no frame between, so the page has to disappear even when
         // neither motion got any time.
         page.Close();
         return std::function<bool()>([&page] { return !page.Shown(); });
     }},
    {"AnExplosionEnds", "boom",
     [](World& w) {
         w.BoomHere(World::CellPosition(2, 2));
         // The pointer is taken right after the explosion starts, which ties the check to this one
         // even if the list grows later.
         game::Boom* boom = w.booms.back();
         return std::function<bool()>([boom] { return !boom->ActiveSelf(); });
     }},
    {"ASkillFlashEnds", "buff",
     [](World& w) {
         w.buff->FlashAt(w.blockCells[2][2]->WorldPosition());
         return std::function<bool()>([&w] { return !w.buff->ActiveSelf(); });
     }},
    {"AFloatingNumberEnds", "floatUI",
     [](World& w) {
         w.SetFloatUI(World::CellPosition(2, 2), BlockKind::Food, 3);
         game::FloatUI* shown = w.floatUIs.back();
         return std::function<bool()>([shown] { return !shown->ActiveSelf(); });
     }},
};

TEST_P(DamagedAnimation, WhatItsEventsEndStillEnds) {
    game::World& w = Load();
    // If the half file could still be read, the case would pass through the normal motion and
    // prove nothing, so the test stops here.
    ASSERT_EQ(fx->engine.anims().Get(GetParam().animation), nullptr) << "the cut-short file was read";
    std::function<bool()> ended = GetParam().start(w);
    // The check runs before each frame and the loop leaves at the first success; with the default
    // limit at most 100 frames pass. The call after the loop also counts what the last frame
    // ended.
    for (int i = 0; i < GetParam().frames && !ended(); ++i) fx->Frame();
    EXPECT_TRUE(ended());
    // The damaged file is reported once, when it is read, however often it would have played.
    EXPECT_EQ(animLines.size(), 1u) << (animLines.empty() ? "" : animLines.back());
}

// The test framework accepts only letters, digits and underscores here, and each name once, so a
// new case needs a name of that form.
std::string CaseName(const ::testing::TestParamInfo<DamagedCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(CutShort, DamagedAnimation, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
