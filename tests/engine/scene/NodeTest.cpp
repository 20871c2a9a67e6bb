/*
 * Pins down when the engine calls a node's hooks, and what may happen to the node tree meanwhile.
 * Small node classes write their name and the hook into a shared log, and the tests compare that
 * log after loading a scene, running headless frames or switching nodes. Waking, switching off and
 * the destroy hooks happen inside the call that causes them, while Start, the per-frame hooks and
 * the freeing of destroyed nodes wait for a frame. The last part covers placement on the screen
 * and the ban on reshaping the tree from a leaving hook, which is tested by letting a child
 * process die.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/HeadlessFixture.h"

namespace {

using engine::Node;

// Writes "name.hook" for each hook it gets, so one vector shows the order across several nodes.
class Hooks : public Node {
public:
    Hooks(std::string name, std::vector<std::string>& log) : Node(std::move(name)), log_(log) {}
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update(float) override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate(float) override { Note("LateUpdate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Unfocus"); }

private:
    void Note(const std::string& what) { log_.push_back(Name() + "." + what); }
    std::vector<std::string>& log_;
};

// Scene T is A with its child B, and beside them C, which is switched off while the scene is still
// being built and so has not woken when the load ends. Scene Other holds one plain node and serves
// as the place to go to.
class NodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx.engine.RegisterScene("T", [this](Node& root, engine::Engine&) {
            Node* a = root.Add<Hooks>("A", log);
            a->Add<Hooks>("B", log);
            Node* c = root.Add<Hooks>("C", log);
            c->SetActive(false);
        });
        fx.engine.RegisterScene("Other", [](Node& root, engine::Engine&) { root.Add<Node>("Fresh"); });
    }
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    testing_support::HeadlessFixture fx;
};

// A parent comes before its child in each pass, and one pass over all nodes ends before the next
// begins. In a frame the order is Start, Update, FixedUpdate, LateUpdate. Other tests here rely on
// the first frame having no fixed step and run one before they count.
TEST_F(NodeTest, EveryAwakeRunsBeforeAnyStartAndStepsRunInFrameOrder) {
    fx.engine.LoadSceneNow("T");
    const std::vector<std::string> woken = {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"};
    EXPECT_EQ(log, woken) << "inactive C sleeps until it is switched on";
    log.clear();
    fx.Frame();  // the first frame has no time behind it: no fixed step yet
    const std::vector<std::string> first = {"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"};
    EXPECT_EQ(log, first);
    log.clear();
    fx.Frame();
    const std::vector<std::string> second = {"A.Update",      "B.Update",     "A.FixedUpdate",
                                             "B.FixedUpdate", "A.LateUpdate", "B.LateUpdate"};
    EXPECT_EQ(log, second);
}

// Each overrides one per-frame hook; the engine stops calling the hooks a
// node leaves to the base class, and must keep calling the overridden one.
template <int Hook>
class OneHook : public Node {
public:
    OneHook(std::string name, std::vector<std::string>& log) : Node(std::move(name)), log_(log) {}
    // The engine learns that a hook is not overridden when the base version runs. The F node
    // reaches that version through this call, so it stands for a class whose Update is the base
    // one.
    void Update(float) override {
        if (Hook == 0) log_.push_back(Name() + ".Update");
        else Node::Update(0);  // counts as no override: skipped from now on
    }
    void FixedUpdate() override {
        if (Hook == 1) log_.push_back(Name() + ".FixedUpdate");
    }

private:
    std::vector<std::string>& log_;
};

// Four frames give U four updates but F only three fixed steps, as the first frame has none.
TEST(NodeHookTest, HooksLeftToTheBaseAreSkippedAndOverriddenOnesRunEveryFrame) {
    std::vector<std::string> log;
    testing_support::HeadlessFixture fx;
    Node* late = nullptr;
    fx.engine.RegisterScene("T", [&](Node& root, engine::Engine&) {
        root.Add<OneHook<0>>("U", log);
        root.Add<OneHook<1>>("F", log);
        late = root.Add<Node>("Plain");
    });
    fx.engine.LoadSceneNow("T");
    fx.Frame(4);
    const std::vector<std::string> expected = {"U.Update", "U.Update", "F.FixedUpdate", "U.Update", "F.FixedUpdate",
                                               "U.Update", "F.FixedUpdate"};
    EXPECT_EQ(log, expected);
    // A routine started on a node long after its hooks were skipped still runs.
    int runs = 0;
    // A routine returns true to be called again. This one returns true at 1 and false at 2, so of
    // the three frames the last must not call it any more.
    late->StartRoutine([&runs] { return ++runs < 2; });
    fx.Frame(3);
    EXPECT_EQ(runs, 2);
}

// Both changes act at once, before any frame runs: switching off tells the child before its
// parent, the reverse of waking. C has not woken before, so switching it on gives Awake and
// OnEnable now and leaves Start to the next frame. With A and B off, C.Start is then the first
// entry.
TEST_F(NodeTest, SwitchingOffStopsHooksForTheSubtreeAndSwitchingOnWakesLateNodes) {
    fx.engine.LoadSceneNow("T");
    fx.Frame();
    log.clear();
    Node* a = fx.engine.Find("A");
    a->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"B.OnDisable", "A.OnDisable"}));
    log.clear();
    fx.Frame();
    EXPECT_TRUE(log.empty());
    fx.engine.Find("C")->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    log.clear();
    fx.Frame();
    EXPECT_EQ(log.front(), "C.Start");
}

// Nodes of the base class run no hooks, so switching them on and off leaves
// the lists of hook-running nodes as they were; what they must still do is
// run a routine given to them at any time, and never stop the others' hooks.
TEST_F(NodeTest, PlainNodesSwitchedOnAndOffRunRoutinesGivenLateAndLeaveOthersRunning) {
    fx.engine.LoadSceneNow("T");
    Node* a = fx.engine.Find("A");
    Node* shade = a->Add<Node>("Shade");
    Node* mark = shade->Add<Node>("Mark");
    // Two frames get past the Start hooks and the first frame without a fixed step, so that from
    // here each frame brings exactly one step.
    fx.Frame(2);
    log.clear();
    for (int round = 0; round < 3; ++round) {
        shade->SetActive(false);
        fx.Frame();
        shade->SetActive(true);
        fx.Frame();
    }
    int steps = 0;
    mark->StartRoutine([&steps] { return ++steps < 3; });
    // The frames since the log was cleared are three rounds of two plus these four, hence the ten
    // counted below. The routine needs three of the four, and the spare one shows that it ends.
    fx.Frame(4);
    EXPECT_EQ(steps, 3) << "the routine given after the switches ran each frame to its end";
    EXPECT_EQ(std::count(log.begin(), log.end(), "B.FixedUpdate"), 10) << "one step a frame for ten frames";
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Update"), 10);
}

TEST_F(NodeTest, ANodeWithoutFixedSteppingIsPassedOverInFixedStepsUntilItIsOnAgain) {
    fx.engine.LoadSceneNow("T");
    Node* b = fx.engine.Find("A/B");
    fx.Frame(2);
    log.clear();
    b->SetFixedStepping(false);
    fx.Frame(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B.FixedUpdate"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B.Update"), 2) << "only the fixed steps pass it over";
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.FixedUpdate"), 2);
    b->SetFixedStepping(true);
    log.clear();
    fx.Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "B.FixedUpdate"), 1);
}

// Destroy works in two stages. The hooks run and the node can no longer be found as soon as the
// call returns, but the parent still counts it until the frame ends, when its memory goes; the
// pointer b must not be used after that frame. LoadScene likewise takes effect in the frame that
// follows.
TEST_F(NodeTest, DestroyIsDeferredToTheEndOfTheFrameAndSceneLoadsTearDownTheOldScene) {
    fx.engine.LoadSceneNow("T");
    fx.Frame();
    log.clear();
    Node* b = fx.engine.Find("A/B");
    b->Destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"B.OnDisable", "B.OnDestroy"}));
    EXPECT_EQ(fx.engine.Find("A/B"), nullptr) << "a destroyed node is no longer found";
    EXPECT_EQ(fx.engine.Find("A")->ChildCount(), 1u) << "memory goes at the end of the frame";
    fx.Frame();
    EXPECT_EQ(fx.engine.Find("A")->ChildCount(), 0u);
    log.clear();
    fx.engine.LoadScene("Other");
    fx.Frame();
    EXPECT_EQ(fx.engine.ActiveSceneName(), "Other");
    EXPECT_NE(std::find(log.begin(), log.end(), "A.OnDestroy"), log.end());
    EXPECT_EQ(fx.engine.Find("A"), nullptr);
    EXPECT_NE(fx.engine.Find("Fresh"), nullptr);
}

TEST_F(NodeTest, PersistentObjectsSurviveSceneLoadsAndHearFocusChanges) {
    fx.engine.LoadSceneNow("T");
    fx.Frame();
    // A is taken out of the scene's tree here, so the load below does not tear it down, and Find
    // still reaches it afterwards.
    fx.engine.Find("A")->DontDestroyOnLoad();
    std::vector<std::string> loaded;
    fx.engine.AddSceneLoadedListener([&loaded](const std::string& name) { loaded.push_back(name); });
    auto load = fx.engine.LoadSceneAsync("Other");
    // The load only starts here. It is done within the next frame, which is also when the listener
    // hears the new scene's name.
    EXPECT_FALSE(load->isDone);
    fx.Frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(loaded, std::vector<std::string>{"Other"});
    ASSERT_NE(fx.engine.Find("A"), nullptr);
    log.clear();
    fx.Inject(engine::InputEventType::FocusLost, {0, 0});
    fx.Frame();
    // The focus change reaches the node before any per-frame hook of the same frame, so it comes
    // first in the log.
    EXPECT_EQ(log.front(), "A.Unfocus");
}

// Moves itself out of the scene while it wakes, as persistent services do.
class Leaver : public Node {
public:
    Leaver() : Node("Leaver") {}
    void Awake() override { DontDestroyOnLoad(); }
};

// Leaver removes itself from the child list that is being walked to wake the scene. A walk by
// plain index over the live list would then step over After, which moves into the free place.
TEST_F(NodeTest, ANodeThatLeavesDuringAwakeDoesNotStopItsSiblingsWaking) {
    fx.engine.RegisterScene("Leaving", [this](Node& root, engine::Engine&) {
        root.Add<Leaver>();
        root.Add<Hooks>("After", log);
    });
    fx.engine.LoadSceneNow("Leaving");
    EXPECT_EQ(log, (std::vector<std::string>{"After.Awake", "After.OnEnable"}));
    EXPECT_NE(fx.engine.PersistentRoot().Find("Leaver"), nullptr);
    fx.Frame();
    EXPECT_EQ(log.back(), "After.LateUpdate");
}

// Woken with its scene, then off before its first frame: it waits to start.
class SleepsAtOnce : public Hooks {
public:
    using Hooks::Hooks;
    // The base call comes first so that Awake is logged before the node goes off. It has then
    // woken but not started, and its Start is still owed.
    void Awake() override {
        Hooks::Awake();
        SetActive(false);
    }
};

// Switches another node on from its Start.
class WakesOther : public Hooks {
public:
    WakesOther(std::string name, std::vector<std::string>& log, std::string other)
        : Hooks(std::move(name), log), other_(std::move(other)) {}
    // The search has to wait until Start: by then the whole scene is built and awake, whichever
    // order its nodes were added in.
    void Start() override {
        Hooks::Start();
        GetEngine()->Find(other_)->SetActive(true);
    }

private:
    std::string other_;
};

// Early and Late both sleep from their Awake on. Early is switched on by Waker, which comes after
// it in the tree, so the pass of Starts has already gone by Early at that moment. Late stays off
// until twelve frames have run, which shows that the engine does not forget a waiting node once
// there is nothing left to start.
TEST_F(NodeTest, ANodeLeftWaitingForItsStartStartsWhenSwitchedOnHoweverLateAndFromWhere) {
    fx.engine.RegisterScene("Waiting", [this](Node& root, engine::Engine&) {
        root.Add<SleepsAtOnce>("Early", log);
        root.Add<SleepsAtOnce>("Late", log);
        root.Add<WakesOther>("Waker", log, "Early");
    });
    fx.engine.LoadSceneNow("Waiting");
    log.clear();
    fx.Frame(2);
    // Switched on by another node's Start in the same pass that passed it over.
    ASSERT_NE(std::find(log.begin(), log.end(), "Early.Start"), log.end()) << "a Start's change is looked at";
    // The first entry for Early other than OnEnable has to be its Start. The log was cleared after
    // the load, so its Awake is not among the entries.
    EXPECT_EQ(std::find(log.begin(), log.end(), "Early.Start"), std::find_if(log.begin(), log.end(), [](auto& s) {
                  return s.rfind("Early.", 0) == 0 && s != "Early.OnEnable";
              })) << "no hook before its Start";
    // Switched on from outside after many frames in which nothing could start.
    fx.Frame(10);
    log.clear();
    fx.engine.Find("Late")->SetActive(true);
    fx.Frame();
    const std::vector<std::string> late = {"Late.OnEnable", "Late.Start", "Late.Update"};
    std::vector<std::string> seen;
    // Only the first three entries for Late are kept; other nodes write in between, and the later
    // hooks of the frame do not matter here.
    for (const std::string& s : log)
        if (s.rfind("Late.", 0) == 0 && seen.size() < late.size()) seen.push_back(s);
    EXPECT_EQ(seen, late);
}

// Scaled time stands still at zero, so no fixed step falls due, while Update goes on with a
// deltaTime of 0 and the unscaled time still moves. Back at 1, the next frame has its one step
// again, with no burst to make up for the five frames.
TEST_F(NodeTest, TimeScaleZeroStopsFixedStepsButNotFrames) {
    fx.engine.LoadSceneNow("T");
    fx.Frame();
    fx.engine.time().timeScale = 0;
    log.clear();
    fx.Frame(5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.FixedUpdate"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Update"), 5);
    EXPECT_FLOAT_EQ(fx.engine.time().deltaTime, 0);
    EXPECT_GT(fx.engine.time().unscaledDeltaTime, 0);
    fx.engine.time().timeScale = 1;
    log.clear();
    fx.Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.FixedUpdate"), 1);
}

// Sizes are given for a frame of 1920 x 1080 and scaled to the window, here by 720 / 1080 = 2/3.
// The panel's offset of 10 becomes 6.67 pixels and its width of 200 becomes 133.3.
TEST(NodePlacementTest, AnchorsPivotAndScalePlaceTheRectangle) {
    testing_support::HeadlessFixture fx(1280, 720);
    Node* root = fx.engine.SceneRoot().Add<Node>("Canvas");
    Node* panel = root->Add<Node>("Panel");
    // Bottom-left corner of the 1920 x 1080 frame, 200 x 100, shifted by (10, 20).
    panel->SetAnchored({0, 0}, {0, 0}, {10, 20}, {200, 100});
    engine::Rect r = panel->WorldRect();
    const float s = 720.0f / 1080.0f;
    EXPECT_NEAR(r.x, 10 * s, 1e-3);
    EXPECT_NEAR(r.y, 20 * s, 1e-3);
    EXPECT_NEAR(r.width, 200 * s, 1e-3);
    Node* child = panel->Add<Node>("Child");
    // An inset of 10 on each side leaves 200 - 20 = 180 of the panel's width, and the scale of one
    // half makes it 90, or 60 pixels. The scale works about the middle, so the centre stays on the
    // panel's centre.
    child->SetStretch(10, 10, 10, 10);
    child->localScale = {0.5f, 0.5f};
    engine::Rect c = child->WorldRect();
    EXPECT_NEAR(c.width, 90 * s, 1e-3);
    EXPECT_NEAR(c.Center().x, r.Center().x, 1e-3);
    child->SetWorldPosition({100, 100});
    EXPECT_NEAR(child->WorldPosition().x, 100, 1e-3);
    EXPECT_NEAR(child->WorldPosition().y, 100, 1e-3);
    panel->SetAsFirstSibling();
    Node* other = root->Add<Node>("Other");
    // Panel was first until now; putting Other at index 0 moves it on to 1 and does not replace
    // it.
    other->SetSiblingIndex(0);
    EXPECT_EQ(root->Child(0), other);
    EXPECT_EQ(root->Child(1), panel);
}

// A node whose leaving hook changes the tree's shape: while the engine walks
// the tree to switch a subtree off or tear it down, such a change would skip
// or repeat nodes, so it stops the game with a message instead.
class Reshaper : public Node {
public:
    enum class When { Disable, Destroy };
    enum class What { AddChild, SetParent, SetSiblingIndex };
    Reshaper(When when, What what) : Node("Reshaper"), when_(when), what_(what) {}
    void OnDisable() override {
        if (when_ == When::Disable) Reshape();
    }
    void OnDestroy() override {
        if (when_ == When::Destroy) Reshape();
    }

private:
    // Makes one forbidden change. The SetParent case moves its sibling, not itself: Child(1) is
    // the node that the test adds after this one. SetAsLastSibling is a reordering too, and the
    // engine reports it under the name SetSiblingIndex.
    void Reshape() {
        Node* parent = Parent();
        switch (what_) {
            case What::AddChild: parent->Add<Node>("Late"); break;
            case What::SetParent: parent->Child(1)->SetParent(parent->Parent()); break;
            case What::SetSiblingIndex: SetAsLastSibling(); break;
        }
    }
    When when_;
    What what_;
};

// The change field is the name of the call as the engine's message prints it, and it begins the
// pattern that the dying process must match.
struct ReshapeCase {
    const char* name;
    Reshaper::When when;
    Reshaper::What what;
    const char* change;
};
void PrintTo(const ReshapeCase& c, std::ostream* os) { *os << c.name; }

class TreeWalkGuardTest : public ::testing::TestWithParam<ReshapeCase> {};

TEST_P(TreeWalkGuardTest, ChangingTheShapeFromALeavingHookStopsTheGame) {
    // In this style the child process runs the test binary anew up to the death statement, and
    // does not go on from a bare fork, which is unreliable once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ReshapeCase& c = GetParam();
    EXPECT_DEATH(
        {
            testing_support::HeadlessFixture fx;
            Node* holder = fx.engine.SceneRoot().Add<Node>("Holder");
            holder->Add<Reshaper>(c.when, c.what);
            holder->Add<Node>("Sibling");
            fx.Frame();
            if (c.when == Reshaper::When::Disable) {
                holder->SetActive(false);
            } else {
                // Destroy also runs OnDisable first, but a Reshaper set to Destroy ignores that
                // hook and acts in OnDestroy.
                holder->Destroy();
            }
            fx.Frame();
        },
        std::string(c.change) + " on .* while the engine walks the tree");
}

const ReshapeCase kReshapes[] = {
    {"AddChildWhileSwitchingOff", Reshaper::When::Disable, Reshaper::What::AddChild, "AddChild"},
    {"ReparentWhileSwitchingOff", Reshaper::When::Disable, Reshaper::What::SetParent, "SetParent"},
    {"ReorderWhileTearingDown", Reshaper::When::Destroy, Reshaper::What::SetSiblingIndex, "SetSiblingIndex"},
    {"AddChildWhileTearingDown", Reshaper::When::Destroy, Reshaper::What::AddChild, "AddChild"},
};

INSTANTIATE_TEST_SUITE_P(Hooks, TreeWalkGuardTest, ::testing::ValuesIn(kReshapes),
                         [](const auto& info) { return std::string(info.param.name); });

// The same changes from Update are fine: the engine walks a snapshot there.
TEST(TreeWalkGuardTest, UpdateMayChangeTheShape) {
    // Changes the tree in three ways from one Update: it adds a node, moves itself to the front
    // and sends Other up one level. Only the first frame finds Other under the holder; later the
    // search gives null and that step is passed over.
    struct Grower : Node {
        Grower() : Node("Grower") {}
        void Update(float) override {
            Parent()->Add<Node>("Grown");
            SetAsFirstSibling();
            if (Node* other = Parent()->Find("Other")) other->SetParent(Parent()->Parent());
        }
    };
    testing_support::HeadlessFixture fx;
    Node* holder = fx.engine.SceneRoot().Add<Node>("Holder");
    holder->Add<Node>("Other");
    holder->Add<Grower>();
    fx.Frame(3);
    // The holder starts with two children. Other leaves in the first frame and each of the three
    // frames adds one, so 2 - 1 + 3 = 4.
    EXPECT_EQ(holder->ChildCount(), 4u) << "the grower and three grown nodes";
    EXPECT_NE(fx.engine.SceneRoot().Find("Other"), nullptr);
}

}  // namespace
