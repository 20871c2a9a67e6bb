// A game process killed outright (SIGKILL) the moment the slot screen has
// reported a save: the save is already on the device, so another process
// finds the slot and loads it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/bar/ButtomUI.h"
#include "game/board/World.h"
#include "game/calendar/TimeScore.h"
#include "game/saves/SaveSceneFixture.h"
#include "game/settings/MenuData.h"

namespace {

class SaveKillTest : public savetest::SaveScene {};

TEST_F(SaveKillTest, AKilledGameLeavesTheSlotItReportedSavedForTheNextStart) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        Load();
        world->food = 4242;
        world->buttomUI->timeScore->turn = 37;
        Saves().Open(true);
        Saves().SaveOrLoad(1);
        // The screen closes only once the save has succeeded.
        char report = Saves().screen->ActiveSelf() ? 'F' : 'S';
        if (::write(fds[1], &report, 1) != 1) ::_exit(3);
        for (;;) ::pause();
    }
    ::close(fds[1]);
    char report = 0;
    ASSERT_EQ(::read(fds[0], &report, 1), 1);
    ::close(fds[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(report, 'S');

    // This process never wrote the file: it starts as the next run would.
    Menu().loading = 1;
    Load();
    EXPECT_EQ(world->food, 4242);
    EXPECT_EQ(world->buttomUI->timeScore->turn, 37);
    EXPECT_EQ(Files(), std::vector<std::string>{"save.json"});
}

}  // namespace
