/*
 * Drives a TapTapInitializer through a headless engine and a scripted store: the boot scene is
 * loaded, a frame runs, and the tests then look at what the store was asked and at what the log,
 * the session guard and the listeners received. Results enter through DeliverCompliance, whose
 * last argument picks a worker thread (true), where handling waits for the next frame, or the
 * calling thread (false), where it happens at once. The static lookups answer for the current
 * GameServices record, so a test that builds another record changes what Instance returns while
 * that record is alive.
 */
#include "game/store/TapTapInitializer.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "game/GameServices.h"
#include "game/store/ScriptedStore.h"
#include "game/store/StoreError.h"
#include "game/store/TapTapSessionGuard.h"
#include "support/HeadlessFixture.h"

namespace {

using game::ScriptedStore;
using game::TapTapInitializer;
using game::TapTapSessionGuard;
using Phase = game::TapTapSessionState::Phase;

// A scene holding only a configured initializer, loaded as often as a test likes.
class InitializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetCapture([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
        fx.engine.RegisterScene("boot", [this](engine::Node& root, engine::Engine&) {
            auto* init = root.Add<TapTapInitializer>();
            init->services = &services;
            init->store = &store;
            init->clientId = "client";
            // Read when the scene is built, not when it is registered, so a test can still change
            // the token before it calls Boot.
            init->clientToken = token;
            init->clientPublicKey = "key";
            init->region = 1;
            init->useAgeRange = true;
        });
        fx.engine.RegisterScene("Other", [](engine::Node& root, engine::Engine&) { root.Add<engine::Node>("X"); });
    }
    // The capture holds a pointer to this fixture, so it has to come off before the fixture is
    // destroyed.
    void TearDown() override { engine::Log::SetCapture(nullptr); }
    // Once the one frame after the load has run, the store start has been attempted, so tests can
    // check the store's counters right away.
    void Boot() {
        fx.engine.LoadSceneNow("boot");
        fx.Frame();
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        // With a start position of 0, rfind can match only at the beginning of the line, which
        // makes this a prefix test; the bool adds 1 or 0 to the count.
        for (const auto& l : log) n += l.rfind(prefix, 0) == 0;
        return n;
    }

    std::vector<std::string> log;
    std::string token = "token";
    game::GameServices services;  // outlives the engine below
    testing_support::HeadlessFixture fx;
    // Takes the engine's main-thread object, so it has to be declared after fx; as the last member
    // it is also destroyed first.
    ScriptedStore store{fx.engine.mainThread()};
};

TEST_F(InitializerTest, StartsTheStoreOnceWithItsOptionsAndInstallsTheSignOut) {
    Boot();
    EXPECT_TRUE(TapTapInitializer::IsInitialized());
    EXPECT_EQ(store.initializeCalls, 1);
    EXPECT_EQ(store.registerCalls, 1);
    EXPECT_EQ(store.lastCore.clientId, "client");
    EXPECT_EQ(store.lastCore.clientToken, "token");
    EXPECT_EQ(store.lastCore.clientPublicKey, "key");
    EXPECT_EQ(store.lastCore.region, 1);
    // The boot scene above does not set an orientation, so this value comes from the initializer
    // itself.
    EXPECT_EQ(store.lastCore.screenOrientation, 1);
    // Asserted rather than expected, because the [0] below would read past the end of an empty
    // list.
    ASSERT_EQ(store.lastCompliance.size(), 1u);
    EXPECT_TRUE(store.lastCompliance[0].showSwitchAccount);
    EXPECT_TRUE(store.lastCompliance[0].useAgeRange);
    ASSERT_NE(TapTapSessionGuard::Instance(), nullptr);
    // Only asks whether a sign-out function is installed; calling it here would sign out through
    // the store.
    EXPECT_TRUE(static_cast<bool>(TapTapSessionGuard::Instance()->SignOut));
    EXPECT_EQ(Count("[TapTapInitializer] "), 1);
    EXPECT_TRUE(TapTapInitializer::EnsureInitialized());
    EXPECT_EQ(store.initializeCalls, 1) << "started once";

    // The boot scene again (as after a forced return): its copy removes itself.
    TapTapInitializer* first = TapTapInitializer::Instance();
    Boot();
    // The extra frame gives the duplicate time to be removed before the children are counted.
    fx.Frame();
    EXPECT_EQ(TapTapInitializer::Instance(), first);
    EXPECT_EQ(store.initializeCalls, 1);
    EXPECT_EQ(store.registerCalls, 1);
    int initializers = 0;
    // The surviving initializer sits under the persistent root, which is why loading the boot
    // scene again does not take it away. The cast picks it out from the other nodes kept there,
    // such as the guard.
    for (const auto& c : fx.engine.PersistentRoot().Children())
        initializers += dynamic_cast<TapTapInitializer*>(c.get()) != nullptr;
    EXPECT_EQ(initializers, 1);
    // The duplicate was the only node the boot scene created, so an empty scene root means it is
    // gone.
    EXPECT_EQ(fx.engine.SceneRoot().ChildCount(), 0u);
}

TEST_F(InitializerTest, AStartThatFailsIsLoggedByKindAndTriedAgainOnTheNextCall) {
    token = "";
    Boot();
    EXPECT_FALSE(TapTapInitializer::IsInitialized());
    EXPECT_EQ(log.back(), "[TapTapInitializer] 初始化失败：InvalidOperation");
    EXPECT_EQ(store.initializeCalls, 0) << "refused before the store is asked";

    // The scene is not built again here, so the live component has to be changed; a new value in
    // the fixture's token would not reach it.
    TapTapInitializer::Instance()->clientToken = "token";
    store.initializeError = "StoreUnavailable";
    EXPECT_FALSE(TapTapInitializer::EnsureInitialized());
    EXPECT_EQ(log.back(), "[TapTapInitializer] 初始化失败：StoreUnavailable");
    // A failed initialize ends the attempt before the compliance callback is registered, so the
    // later success registers it just once.
    EXPECT_EQ(store.registerCalls, 0);

    store.initializeError.clear();
    EXPECT_TRUE(TapTapInitializer::EnsureInitialized());
    // Counts the attempt that reported StoreUnavailable and the one that passed; the first attempt
    // did not get as far as the store.
    EXPECT_EQ(store.initializeCalls, 2);
    EXPECT_EQ(store.registerCalls, 1);
}

TEST_F(InitializerTest, AResultFromAWorkerThreadReachesTheGuardFirstThenTheListenersOnTheMainThread) {
    Boot();
    TapTapSessionGuard* guard = TapTapSessionGuard::Instance();
    // A pass moves the guard to Playing only from Authenticating, so without this step the phase
    // could not show who heard the result first.
    ASSERT_TRUE(guard->BeginAuthentication());
    struct Heard {
        int code;
        std::string extra;
        std::thread::id thread;
        Phase guardPhase;
    };
    std::vector<Heard> heard;
    // Notes the guard's phase at the moment of the call. A listener called ahead of the guard
    // would record Authenticating for code 500 instead of Playing.
    TapTapInitializer::AddComplianceListener([&](int code, const std::string& extra) {
        heard.push_back({code, extra, std::this_thread::get_id(), guard->State.Current});
    });
    store.DeliverCompliance(500, "first", true);
    // The guard has no rule for this code and stays in Playing, so the second result serves only
    // to show the order of two queued ones.
    store.DeliverCompliance(4242, "second", true);
    EXPECT_TRUE(heard.empty()) << "nothing is handled on the store's thread";
    EXPECT_EQ(guard->State.Current, Phase::Authenticating);
    fx.Frame();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].code, 500);
    EXPECT_EQ(heard[0].extra, "first");
    EXPECT_EQ(heard[0].thread, std::this_thread::get_id());
    EXPECT_EQ(heard[0].guardPhase, Phase::Playing) << "the guard had it before the listener";
    EXPECT_EQ(heard[1].code, 4242) << "in the order posted";
    EXPECT_EQ(Count("[TapTapCompliance] code=500"), 1);
    EXPECT_EQ(Count("[TapTapCompliance] code=4242"), 1);

    // On the main thread a result is handled at once.
    store.DeliverCompliance(1000, "", false);
    ASSERT_EQ(heard.size(), 3u);
    // Code 1000 is a stop code and the guard was in Playing, so the forced return has begun
    // without a frame in between.
    EXPECT_EQ(guard->State.Current, Phase::ReturningToLogin);
}

TEST_F(InitializerTest, ResultsAfterTheInitializerIsGoneAreDroppedWithoutALogLine) {
    Boot();
    int heard = 0;
    TapTapInitializer::AddComplianceListener([&](int, const std::string&) { ++heard; });
    store.DeliverCompliance(500, "", true);  // posted while it still exists
    TapTapInitializer::Instance()->Destroy();
    // The queued result comes up only now, after Destroy was called, so it has to be dropped when
    // it is handled and not when it is posted.
    fx.Frame();
    EXPECT_EQ(TapTapInitializer::Instance(), nullptr);
    EXPECT_FALSE(TapTapInitializer::IsInitialized());
    // Removes the start-up lines, so that the check below sees only what the late results might
    // log.
    log.clear();
    store.DeliverCompliance(1050, "", true);
    store.DeliverCompliance(1050, "", false);
    fx.Frame(2);
    EXPECT_EQ(heard, 0);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.empty()) << log.front();
    // The guard is not destroyed along with the initializer, so its phase can still be read.
    EXPECT_EQ(TapTapSessionGuard::Instance()->State.Current, Phase::SignedOut);
}

TEST_F(InitializerTest, AResultAStoreThreadDeliversAfterTheRunHasEndedIsDropped) {
    // The fixture's own record is alive as well; the newer one becomes current for the static
    // lookups until it is reset below.
    auto run = std::make_unique<game::GameServices>();
    auto engineOfRun = std::make_unique<testing_support::HeadlessFixture>();
    int heard = 0;
    {
        ScriptedStore runStore{engineOfRun->engine.mainThread()};
        engineOfRun->engine.RegisterScene("boot", [&](engine::Node& root, engine::Engine&) {
            auto* init = root.Add<TapTapInitializer>();
            init->services = run.get();
            init->store = &runStore;
            init->clientId = "client";
            init->clientToken = "token";
        });
        engineOfRun->engine.LoadSceneNow("boot");
        engineOfRun->Frame();
        // Confirms that Instance answers for this run and not for the fixture's record before the
        // listener is added.
        ASSERT_EQ(TapTapInitializer::Instance()->services, run.get());
        TapTapInitializer::AddComplianceListener([&](int, const std::string&) { ++heard; });
        // The engine goes first, then the record: the store outlives both, as the application's does.
        engineOfRun.reset();
        run.reset();
        log.clear();
        // One result comes from a worker thread and one from the calling thread, because the two
        // take different ways to the handler.
        runStore.DeliverCompliance(1050, "late", true);
        runStore.DeliverCompliance(500, "", false);
    }
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(TapTapInitializer::Instance(), nullptr) << "the fixture's own record has no initializer yet";
}

TEST_F(InitializerTest, AFreshRecordStartsWithNoInitializerNoGuardAndNoListeners) {
    Boot();
    int heardByFirst = 0;
    TapTapInitializer::AddComplianceListener([&](int, const std::string&) { ++heardByFirst; });
    ASSERT_TRUE(TapTapInitializer::IsInitialized());
    {
        // Building a second record makes it the current one, with an empty slate; the end of the
        // block hands that place back to the first, as the last checks confirm.
        game::GameServices second;
        EXPECT_EQ(TapTapInitializer::Instance(), nullptr);
        EXPECT_FALSE(TapTapInitializer::IsInitialized());
        EXPECT_EQ(TapTapSessionGuard::Instance(), nullptr);
        EXPECT_FALSE(TapTapInitializer::EnsureInitialized()) << "no initializer in this run";
        int heardBySecond = 0;
        // A listener can be added before a run has an initializer, and it still gets a usable id
        // other than 0.
        EXPECT_NE(TapTapInitializer::AddComplianceListener([&](int, const std::string&) { ++heardBySecond; }), 0);
        // The callback the store holds was registered by the first run's initializer, so this
        // raises heardByFirst even though the second record is current.
        store.DeliverCompliance(500, "", false);
        EXPECT_EQ(heardBySecond, 0) << "the store reports to the run that started it";
    }
    EXPECT_EQ(heardByFirst, 1);
    EXPECT_TRUE(TapTapInitializer::IsInitialized()) << "the first run is back";
    EXPECT_NE(TapTapSessionGuard::Instance(), nullptr);
}

TEST_F(InitializerTest, SignOutLogsOutEvenWhenLeavingComplianceFailsAndThenRaisesThatError) {
    Boot();
    // This call, with no error set, gives the base counts. In the next one leaving compliance
    // fails, and logoutCalls reaching 2 shows that the logout still ran before the error came out.
    TapTapInitializer::SignOut();
    EXPECT_EQ(store.exitComplianceCalls, 1);
    EXPECT_EQ(store.logoutCalls, 1);
    store.exitComplianceError = "ExitRefused";
    try {
        TapTapInitializer::SignOut();
        // Reached only if nothing is thrown; without it a quiet return would let the test pass.
        ADD_FAILURE() << "the exit error comes back";
    } catch (const game::StoreError& e) {
        EXPECT_EQ(e.KindName(), "ExitRefused");
    }
    EXPECT_EQ(store.logoutCalls, 2);
}

TEST_F(InitializerTest, ListenersComeAndGoSafelyFromManyThreads) {
    Boot();
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    std::atomic<int> kept{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                int id = TapTapInitializer::AddComplianceListener([&kept](int, const std::string&) { ++kept; });
                // Odd rounds remove what they just added, 100 of each thread's 200, so 4 * 200 / 2
                // = 400 listeners stay and a single result raises kept to 400.
                if (i % 2) TapTapInitializer::RemoveComplianceListener(id);
            }
        });
    }
    // The joins come before the delivery, so the set of listeners is settled by the time they are
    // counted.
    for (auto& t : threads) t.join();
    store.DeliverCompliance(500, "", false);
    EXPECT_EQ(kept.load(), kThreads * kEach / 2) << "every add and every removal took effect";
}

}  // namespace
