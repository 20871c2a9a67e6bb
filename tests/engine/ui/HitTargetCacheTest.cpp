// The hit-target list is kept between raycasts: after any change of the tree
// it must hold exactly what a list collected afresh holds, or presses would
// land on where things were.
#include "engine/ui/HitTargetCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/ui/EventSystem.h"
#include "support/CaseName.h"
#include "support/HeadlessFixture.h"

namespace {

using engine::Node;
using engine::Vec2;

// The scene every case starts from, in reference units from the screen's centre.
struct Scene {
    // The nodes belong to the tree, not to this struct. Build fills the pointers when the scene
    // loads, and one whose node was destroyed must not be followed again.
    Node* canvas = nullptr;
    Node* a = nullptr;        // a target at (-600, 0)
    Node* panel = nullptr;    // at (0, 0), holding two overlapping targets
    Node* lower = nullptr;    // the panel's first child, under upper
    Node* upper = nullptr;
    Node* hidden = nullptr;   // a switched-off target at (600, 0)
    Node* shade = nullptr;    // a switched-off picture that catches nothing, at (600, 300)
    Node* passing = nullptr;  // a group that lets hits pass, over a target at (-600, 300)
    Node* window = nullptr;   // a mask of 100 x 100 at (0, -300) over a target of 400 x 400
    Node* overlay = nullptr;  // a surface sorted above the rest, with a target at (-600, -300)
};

// The image is what makes a node catch hits, so whatever is built here is a target until its
// raycastTarget is cleared, it is switched off, or a group above it lets hits pass.
Node* Target(Node& parent, const std::string& name, Vec2 at, Vec2 size) {
    Node* n = parent.Add<Node>(name);
    n->SetCentered(at, size);
    n->AddImage();
    return n;
}

// Siblings are added in drawing order and the later one takes the hit. Upper spans x from -80 to
// 120 and Lower from -100 to 100, so at (0, 0) both lie under the probe and Upper answers.
void Build(Node& root, Scene& s) {
    s.canvas = root.Add<Node>("Canvas");
    s.a = Target(*s.canvas, "A", {-600, 0}, {100, 100});
    s.panel = s.canvas->Add<Node>("Panel");
    s.panel->SetCentered({0, 0}, {300, 300});
    s.lower = Target(*s.panel, "Lower", {0, 0}, {200, 200});
    s.upper = Target(*s.panel, "Upper", {20, 0}, {200, 200});
    s.hidden = Target(*s.canvas, "Hidden", {600, 0}, {100, 100});
    s.hidden->SetActive(false);
    s.shade = s.canvas->Add<Node>("Shade");
    s.shade->SetCentered({600, 300}, {100, 100});
    s.shade->AddImage().raycastTarget = false;
    s.shade->SetActive(false);
    s.passing = s.canvas->Add<Node>("Passing");
    s.passing->SetCentered({-600, 300}, {100, 100});
    s.passing->AddGroup().blocksRaycasts = false;
    Target(*s.passing, "Behind", {0, 0}, {100, 100});
    s.window = s.canvas->Add<Node>("Window");
    s.window->SetCentered({0, -300}, {100, 100});
    // The mask leaves x from -50 to 50 of a target that spans -200 to 200. A probe at x = 150
    // therefore lies on Big but misses it until the mask moves or is disabled.
    s.window->mask = std::make_unique<engine::Mask>();
    Target(*s.window, "Big", {0, 0}, {400, 400});
    s.overlay = root.Add<Node>("Overlay");
    // The sort order of a surface outranks the order of adding: Top takes the hit at (-600, -300)
    // although Beneath is added after it at the same place.
    s.overlay->AddCanvas(5);
    Target(*s.overlay, "Top", {-600, -300}, {100, 100});
    // Under the overlay's target, in the lower surface.
    Target(*s.canvas, "Beneath", {-600, -300}, {100, 100});
}

// One change and the hit expected from it. The change receives the fixture besides the scene, so
// it can raycast between two steps, run a frame or resize the screen.
struct Change {
    const char* what;
    std::function<void(Scene&, testing_support::HeadlessFixture&)> apply;
    Vec2 probe;            // reference units from the centre
    const char* hitAfter;  // the node hit there after the change, nullptr for none
};

// GoogleTest finds this overload through the argument's namespace and prints the description where
// it would otherwise dump the bytes of the struct.
void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class HitTargetCacheTest : public ::testing::TestWithParam<Change> {
protected:
    void SetUp() override {
        // The callback fills scene, so its pointers are null until the scene has been loaded.
        fx.engine.RegisterScene("T", [this](Node& root, engine::Engine&) { Build(root, scene); });
        fx.engine.LoadSceneNow("T");
        fx.Frame();
    }
    // Half of 1920 x 1080 is added whatever size the screen has at the moment, so a probe used
    // after a resize must be worked out for the new size.
    Vec2 At(Vec2 p) { return {960 + p.x, 540 + p.y}; }
    std::string NameAt(Vec2 p) {
        Node* hit = fx.engine.events().Raycast(At(p));
        return hit ? hit->Name() : "nothing";
    }

    testing_support::HeadlessFixture fx;
    Scene scene;
};

TEST_P(HitTargetCacheTest, TheKeptListIsTheListCollectedAfresh) {
    const Change& c = GetParam();
    // Every probe used below is looked at once, so the list is kept from before the change.
    for (Vec2 p : {Vec2(-600, 0), Vec2(0, 0), Vec2(600, 0), Vec2(600, 300), Vec2(-600, 300), Vec2(150, -300),
                   Vec2(-600, -300), c.probe})
        NameAt(p);
    c.apply(scene, fx);
    // Naming the expected hit guards against the kept and the fresh list being wrong in the same
    // way, which comparing them with each other could not show.
    EXPECT_EQ(NameAt(c.probe), c.hitAfter ? c.hitAfter : "nothing") << c.what;

    const auto& kept = fx.engine.events().HitTargets();
    // This cache has collected nothing yet, so it has no earlier list to reuse. It stays in scope
    // through the loop because fresh may refer into it.
    engine::HitTargetCache afresh;
    const auto& fresh = afresh.Current(fx.engine);
    // One index runs through both lists below, so a difference in length has to end the test here.
    ASSERT_EQ(kept.size(), fresh.size()) << c.what;
    // Bits are compared, not values within a tolerance: a kept number that differs from the fresh
    // one only in its last place already fails.
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof(x)) == 0; };
    for (size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(fresh[i].node->Path());
        EXPECT_EQ(kept[i].node, fresh[i].node);
        EXPECT_TRUE(same(kept[i].world, fresh[i].world));
        EXPECT_TRUE(same(kept[i].toLocal, fresh[i].toLocal));
        EXPECT_TRUE(same(kept[i].local, fresh[i].local));
        EXPECT_EQ(kept[i].clipped, fresh[i].clipped);
        if (fresh[i].clipped) EXPECT_TRUE(same(kept[i].clip, fresh[i].clip));
    }
}

// Each probe is placed so that the answer before the change differs from the one after it. Scaling
// the panel by 2, for instance, takes Upper's centre to x = 40 and its half width to 200, so it
// reaches 240 and catches (200, 0), where it ended at 120 before.
INSTANTIATE_TEST_SUITE_P(
    Changes, HitTargetCacheTest,
    ::testing::Values(
        Change{"a target moved", [](Scene& s, auto&) { s.a->anchoredPosition.x += 300; }, {-300, 0}, "A"},
        Change{"its parent moved", [](Scene& s, auto&) { s.panel->anchoredPosition.y += 400; }, {0, 400}, "Upper"},
        Change{"its parent scaled", [](Scene& s, auto&) { s.panel->localScale = {2, 2}; }, {200, 0}, "Upper"},
        Change{"its parent resized under a stretched child",
               [](Scene& s, auto&) {
                   // Once stretched, Upper follows the panel's width and reaches from -300 to 300.
                   // Lower keeps its own size and ends at -100, so only Upper can answer at -250.
                   s.upper->SetStretch();
                   s.panel->sizeDelta = {600, 300};
               },
               {-250, 0}, "Upper"},
        Change{"a target switched on", [](Scene& s, auto&) { s.hidden->SetActive(true); }, {600, 0}, "Hidden"},
        Change{"a target switched off", [](Scene& s, auto&) { s.upper->SetActive(false); }, {90, 0}, "Lower"},
        Change{"a target moved under a masked parent",
               [](Scene& s, auto&) { s.a->SetParent(s.window); }, {-600, 0}, nullptr},
        Change{"the lower of two moved last among its siblings",
               [](Scene& s, auto&) { s.lower->SetAsLastSibling(); }, {0, 0}, "Lower"},
        Change{"the upper of two moved first among its siblings",
               [](Scene& s, auto&) { s.upper->SetAsFirstSibling(); }, {0, 0}, "Lower"},
        Change{"a target no longer catching hits",
               [](Scene& s, auto&) { s.upper->image->raycastTarget = false; }, {0, 0}, "Lower"},
        Change{"a picture switched on, then set to catch hits",
               [](Scene& s, auto& fx) {
                   // The raycast between the two steps makes the cache look at Shade while it is
                   // on but catches nothing. Without it both steps would reach the cache as one
                   // change.
                   s.shade->SetActive(true);
                   fx.engine.events().Raycast({0, 0});
                   s.shade->image->raycastTarget = true;
               },
               {600, 300}, "Shade"},
        Change{"a bare node switched on, then given a picture",
               [](Scene& s, auto& fx) {
                   s.shade->image.reset();
                   s.shade->SetActive(true);
                   fx.engine.events().Raycast({0, 0});
                   s.shade->AddImage();
               },
               {600, 300}, "Shade"},
        Change{"a group no longer letting hits pass",
               [](Scene& s, auto&) { s.passing->group->blocksRaycasts = true; }, {-600, 300}, "Behind"},
        Change{"a target switched on below a group that lets hits pass, then the group blocking",
               [](Scene& s, auto& fx) {
                   // Late is looked at both switched off and switched on while its group still
                   // lets hits pass, so only the last step can make it a target. It wins over
                   // Behind because it was added later.
                   Node* late = Target(*s.passing, "Late", {0, 0}, {100, 100});
                   late->SetActive(false);
                   fx.engine.events().Raycast({0, 0});
                   late->SetActive(true);
                   fx.engine.events().Raycast({0, 0});
                   s.passing->group->blocksRaycasts = true;
               },
               {-600, 300}, "Late"},
        Change{"a mask moved", [](Scene& s, auto&) { s.window->anchoredPosition.x += 150; }, {150, -300}, "Big"},
        Change{"a mask switched off", [](Scene& s, auto&) { s.window->mask->enabled = false; }, {150, -300}, "Big"},
        Change{"a surface sorted below the rest",
               [](Scene& s, auto&) { s.overlay->canvas->sortOrder = -1; }, {-600, -300}, "Beneath"},
        Change{"a target added under a target",
               [](Scene& s, auto&) { Target(*s.upper, "Child", {0, 0}, {50, 50}); }, {20, 0}, "Child"},
        Change{"a target destroyed",
               [](Scene& s, auto& fx) {
                   // The frame gives the destruction time to finish before the probe. At x = 90
                   // Lower is still there, as it reaches to 100.
                   s.upper->Destroy();
                   fx.Frame();
               },
               {90, 0}, "Lower"},
        // Half the screen: A's centre at (180, 270) of 960 x 540.
        Change{"the screen resized", [](Scene&, auto& fx) { fx.platform.Resize(960, 540); }, {-780, -270}, "A"}),
    [](const ::testing::TestParamInfo<Change>& info) { return testing_support::CaseName(info.param.what); });

}  // namespace
