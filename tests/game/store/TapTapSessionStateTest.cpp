/*
 * Checks the phase rules on their own, without an engine or a store. A parameterised test feeds
 * each phase a pass, the stop codes and some unrelated codes, with expectations that AllCases
 * works out by rule, and a second test covers beginning, cancelling and completing. Each case
 * builds a fresh state, so the cases do not depend on their order.
 */
#include "game/store/TapTapSessionGuard.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using game::TapTapSessionState;
using Phase = TapTapSessionState::Phase;

// The switch has no default, so compilers that warn about unhandled enumerators will point here
// when a phase is added. The final return serves only values outside the enum.
const char* Name(Phase p) {
    switch (p) {
        case Phase::SignedOut:
            return "SignedOut";
        case Phase::Authenticating:
            return "Authenticating";
        case Phase::Playing:
            return "Playing";
        case Phase::ReturningToLogin:
            return "ReturningToLogin";
    }
    return "?";
}

struct ReceiveCase {
    Phase from;
    int code;
    Phase to;
    // What Receive should return: true only when a stop code interrupts Playing, which tells the
    // caller to begin the return.
    bool forcedReturn;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// ReceiveCase.
void PrintTo(const ReceiveCase& c, std::ostream* out) { *out << Name(c.from) << " + " << c.code; }

class ReceiveTest : public ::testing::TestWithParam<ReceiveCase> {};

TEST_P(ReceiveTest, MovesThePhaseAsTheTableSays) {
    const ReceiveCase& c = GetParam();
    TapTapSessionState state;
    state.Current = c.from;
    EXPECT_EQ(state.Receive(c.code), c.forcedReturn);
    EXPECT_EQ(state.Current, c.to) << Name(state.Current);
}

// Every phase against a pass, each of the seven stop codes and codes outside the table.
std::vector<ReceiveCase> AllCases() {
    std::vector<ReceiveCase> cases;
    const int stops[] = {1000, 1001, 1030, 1050, 1100, 1200, 9002};
    // Several are neighbours of real codes, such as 499 and 501 around 500 and 9001 below 9002, so
    // a comparison by range would be caught.
    const int others[] = {0, -1, 499, 501, 1040, 9001, 2000};
    for (Phase p : {Phase::SignedOut, Phase::Authenticating, Phase::Playing, Phase::ReturningToLogin}) {
        Phase onPass = p == Phase::Authenticating ? Phase::Playing : p;
        cases.push_back({p, 500, onPass, false});
        for (int code : stops) {
            Phase to = p == Phase::Playing            ? Phase::ReturningToLogin
                       : p == Phase::ReturningToLogin ? Phase::ReturningToLogin
                                                      : Phase::SignedOut;
            // A stop during ReturningToLogin keeps the phase and reports false, so a second stop
            // cannot begin a second return.
            cases.push_back({p, code, to, p == Phase::Playing});
        }
        for (int code : others) {
            // An unknown code ends an authentication but disturbs nothing else: Authenticating
            // with 499 gives SignedOut, Playing with 499 stays Playing.
            Phase to = p == Phase::Authenticating ? Phase::SignedOut : p;
            cases.push_back({p, code, to, false});
        }
    }
    return cases;
}

// Four phases with 1 + 7 + 7 codes each make 60 tests.
INSTANTIATE_TEST_SUITE_P(EveryPhaseAndCode, ReceiveTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<ReceiveCase>& info) {
                             // Test names may not contain a minus sign, so -1 while playing
                             // becomes Playing_minus1.
                             std::string code = info.param.code < 0 ? "minus" + std::to_string(-info.param.code)
                                                                    : std::to_string(info.param.code);
                             return std::string(Name(info.param.from)) + "_" + code;
                         });

TEST(TapTapSessionStateTest, AuthenticationStartsOnlyWhenNotPlayingAndCancelsOnlyWhileAuthenticating) {
    struct Case {
        Phase from;
        bool begins;
        Phase afterBegin;
        Phase afterCancel;
    } cases[] = {
        {Phase::SignedOut, true, Phase::Authenticating, Phase::SignedOut},
        {Phase::Authenticating, true, Phase::Authenticating, Phase::SignedOut},
        {Phase::Playing, false, Phase::Playing, Phase::Playing},
        {Phase::ReturningToLogin, false, Phase::ReturningToLogin, Phase::ReturningToLogin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.from));
        TapTapSessionState state;
        state.Current = c.from;
        EXPECT_EQ(state.BeginAuthentication(), c.begins);
        EXPECT_EQ(state.Current, c.afterBegin);
        // Goes back to the starting phase, so that cancelling is judged by itself and not after
        // the begin above.
        state.Current = c.from;
        state.CancelAuthentication();
        EXPECT_EQ(state.Current, c.afterCancel);
        // Runs from whatever phase the cancel left, and each of them has to end in SignedOut.
        state.CompleteReturn();
        EXPECT_EQ(state.Current, Phase::SignedOut);
    }
}

}  // namespace
