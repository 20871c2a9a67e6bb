/*
 * Checks how a record of services makes itself reachable through static accessors for as long as
 * it lives. Constructing one makes it current, and destroying it hands the role to the newest one
 * still alive.
 */
#include "game/GameServices.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/frontend/SceneTransitionFader.h"

namespace {

using game::GameServices;
using game::MenuData;

TEST(GameServicesTest, TheSingleAccessorsReachTheRecordOfTheRun) {
    GameServices run;
    EXPECT_EQ(&MenuData::Shared(), &run.menuData);
    EXPECT_EQ(run.menuData.loading, MenuData::kNewGame) << "a run starts with no slot to load";
    EXPECT_EQ(game::SceneTransitionFader::Instance(), nullptr) << "no fader has woken yet";
}

TEST(GameServicesTest, AFreshRecordStartsFromTheStartValuesAndGivesTheOldOneBack) {
    GameServices first;
    // Values other than the defaults, so the checks can tell this record from a fresh one.
    first.menuData.english = 1;
    first.menuData.loading = 2;
    {
        GameServices second;
        EXPECT_EQ(&MenuData::Shared(), &second.menuData);
        EXPECT_EQ(second.menuData.english, 0);
        EXPECT_EQ(second.menuData.loading, MenuData::kNewGame);
    }
    EXPECT_EQ(&MenuData::Shared(), &first.menuData);
    EXPECT_EQ(MenuData::Shared().english, 1);
}

TEST(GameServicesTest, RecordsMayEndInAnyOrder) {
    auto first = std::make_unique<GameServices>();
    auto second = std::make_unique<GameServices>();
    auto third = std::make_unique<GameServices>();
    // The middle record goes while the third is current. When the third goes too, the role must
    // pass to the first and not to the record already destroyed.
    second.reset();
    EXPECT_EQ(GameServices::Current(), third.get());
    third.reset();
    EXPECT_EQ(GameServices::Current(), first.get()) << "the middle one is out of the chain";
    first.reset();
    EXPECT_EQ(GameServices::Current(), nullptr);
    // With no record alive the menu data has nothing to refer to and throws, whereas the fader
    // accessor answers null.
    EXPECT_THROW(MenuData::Shared(), std::logic_error);
    EXPECT_EQ(game::SceneTransitionFader::Instance(), nullptr);
}

}  // namespace
