// The startup notification's remove message: the id quoted as launchers parse
// it, cut into client-message pieces that a receiver joins back up to the
// first NUL, and the launcher's id taken out of the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/sdl/StartupNotification.h"

namespace engine {
namespace {

struct QuotingCase {
    const char* name;
    const char* id;
    const char* message;
};

class StartupRemoveMessageTest : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(StartupRemoveMessageTest, QuotesOnlyWhatTheProtocolNeeds) {
    EXPECT_EQ(StartupNotification::RemoveMessage(GetParam().id), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, StartupRemoveMessageTest,
    ::testing::Values(
        QuotingCase{"Plain", "openbox-123-host-epochs-0_TIME42", "remove: ID=openbox-123-host-epochs-0_TIME42"},
        QuotingCase{"Space", "a b", "remove: ID=\"a b\""},
        QuotingCase{"Quote", "a\"b", "remove: ID=\"a\\\"b\""},
        QuotingCase{"Backslash", "a\\b", "remove: ID=\"a\\\\b\""}),
    [](const auto& info) { return std::string(info.param.name); });

// What a receiver does: joins the pieces and reads up to the first NUL.
std::string Joined(const std::vector<StartupNotification::Piece>& pieces) {
    std::string all;
    for (const auto& piece : pieces) all.append(piece.data(), piece.size());
    return all;
}

TEST(StartupNotificationPiecesTest, EveryLengthRoundTripsAndEndsInANul) {
    // Lengths around the piece size: the NUL may need a piece of its own.
    for (std::size_t length : {0u, 1u, 18u, 19u, 20u, 21u, 39u, 40u, 200u}) {
        SCOPED_TRACE(length);
        std::string message(length, 'x');
        for (std::size_t i = 0; i < length; ++i) message[i] = static_cast<char>('a' + i % 26);
        auto pieces = StartupNotification::Pieces(message);
        ASSERT_EQ(pieces.size(), length / StartupNotification::kPieceSize + 1);
        std::string all = Joined(pieces);
        EXPECT_EQ(all.substr(0, length), message);
        // Everything after the message is NUL padding.
        EXPECT_EQ(all.find_first_not_of('\0', length), std::string::npos);
    }
}

TEST(StartupNotificationTest, TakingTheIdUnsetsItForChildren) {
    setenv("DESKTOP_STARTUP_ID", "launcher-7_TIME9", 1);
    EXPECT_EQ(StartupNotification::TakeStartupId(), "launcher-7_TIME9");
    EXPECT_EQ(std::getenv("DESKTOP_STARTUP_ID"), nullptr);
    EXPECT_EQ(StartupNotification::TakeStartupId(), "");
}

TEST(StartupNotificationTest, NothingIsSentWithoutAWindowOrAnId) {
    EXPECT_FALSE(StartupNotification::Complete(nullptr, "launcher-7_TIME9"));
}

}  // namespace
}  // namespace engine
