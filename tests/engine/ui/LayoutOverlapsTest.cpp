/*
 * Checks which pairs of boxes count as overlapping on a screen, how path patterns match, and how
 * the rules are read. A screen is a list of boxes in drawing order, so a later box lies over an
 * earlier one and each finding is an (under, over) pair. Whether a pair counts depends on more
 * than geometry: the control a label belongs to, opacity, a veil drawn between the two, and the
 * allowed pairs all have a say. The patterns tested here are the ones those allowed pairs are
 * written in.
 */
#include "engine/ui/LayoutOverlaps.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::LayoutBox;
using engine::LayoutKind;
using engine::LayoutOverlaps;
using engine::Rect;

// A button names itself as its control. The path is used twice, so it is copied here and not
// moved.
LayoutBox Button(std::string path, Rect r) { return {path, LayoutKind::Button, r, 1, true, true, path, ""}; }
// Passing a button's path as control ties the label to that button wherever the label's own path
// lies, so the two may overlap without a finding.
LayoutBox Label(std::string path, Rect r, std::string control = "") {
    return {std::move(path), LayoutKind::Text, r, 1, false, false, std::move(control), "label"};
}
LayoutBox Panel(std::string path, Rect r, float opacity = 1) {
    return {std::move(path), LayoutKind::Image, r, opacity, true, false, "", ""};
}
// A button with opacity 0: it draws nothing but still takes presses. It is therefore reported when
// it lies over another button and ignored when it lies below one.
LayoutBox HitArea(std::string path, Rect r) { return {path, LayoutKind::Button, r, 0, true, true, path, ""}; }

// The veils use this rectangle because they have to cover the whole screen that is handed to Find.
const Rect kScreen{0, 0, 1920, 1080};

struct Case {
    const char* what;
    std::vector<LayoutBox> boxes;  // in drawing order
    // The order is the reverse of an allowed pair, which names the pattern for the box on top
    // first and the one beneath it second.
    std::vector<std::pair<std::string, std::string>> expected;  // (under, over)
    std::vector<engine::AllowedOverlap> allowed = {};
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class LayoutOverlapsTest : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutOverlapsTest, FindsWhatOverlapsAndNothingElse) {
    engine::LayoutRules rules;
    rules.allowed = GetParam().allowed;
    std::vector<std::pair<std::string, std::string>> found;
    // Only the allowed pairs come from the case. The default tolerance must accept the buttons
    // that share a strip 1 wide, and the default veil limit must tell an opacity of 0.2 from one
    // of 0.6.
    for (const auto& o : LayoutOverlaps::Find(GetParam().boxes, {1920, 1080}, rules)) found.emplace_back(o.under, o.over);
    EXPECT_EQ(found, GetParam().expected);
}

// Behind the light veil, the gear spans y from 960 to 1056 and the first box ends at 990, so the
// gear's top 30 are covered and the rest shows: a finding. The second box spans x from 1700 to
// 1920 and y from 900 to 1080 and hides the gear whole, which is none. Behind the veil of 0.6 even
// A and B, which overlap each other by half, are passed over.
INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutOverlapsTest,
    ::testing::Values(
        Case{"two buttons one over the other",
             {Button("A", {0, 0, 100, 50}), Button("B", {90, 40, 100, 50})}, {{"A", "B"}}},
        Case{"buttons whose edges touch", {Button("A", {0, 0, 100, 50}), Button("B", {99, 0, 100, 50})}, {}},
        Case{"a label inside its own button", {Button("A", {0, 0, 100, 50}), Label("A/Label", {10, 10, 200, 30}, "A")}, {}},
        Case{"a label of the button, not its child",
             {Button("A", {0, 0, 100, 50}), Label("Caption", {10, 10, 200, 30}, "A")}, {}},
        Case{"a label inside the panel drawn before it", {Panel("Panel", {0, 0, 400, 300}), Label("Title", {10, 250, 200, 30})}, {}},
        Case{"a label reaching out of the panel drawn before it",
             {Panel("Panel", {0, 0, 400, 300}), Label("Title", {300, 250, 200, 30})}, {{"Panel", "Title"}}},
        Case{"a panel drawn over a label", {Label("Year", {10, 10, 200, 30}), Panel("Tooltip", {0, 0, 400, 300})},
             {{"Year", "Tooltip"}}},
        Case{"two labels on each other", {Label("Name", {0, 0, 200, 30}), Label("Price", {150, 10, 100, 30})},
             {{"Name", "Price"}}},
        Case{"an invisible hit area below a button", {HitArea("Cell", {0, 0, 120, 120}), Button("Gear", {100, 100, 50, 50})}, {}},
        Case{"an invisible hit area over a button", {Button("Gear", {100, 100, 50, 50}), HitArea("Cell", {0, 0, 120, 120})},
             {{"Gear", "Cell"}}},
        Case{"behind an opaque veil nothing counts",
             {Button("A", {0, 0, 100, 50}), Button("B", {50, 0, 100, 50}), Panel("Veil", kScreen, 0.6f),
              Panel("Dialog", {40, 20, 400, 300}), Button("Dialog/Ok", {60, 30, 100, 40})},
             {}},
        Case{"behind a light veil a control cut by the box above counts",
             {Button("Gear", {1800, 960, 96, 96}), Label("Score", {0, 0, 100, 30}), Panel("Veil", kScreen, 0.2f),
              Panel("Box", {1485, 390, 420, 600}), Label("Box/Hint", {10, 10, 200, 30})},
             {{"Gear", "Box"}}},
        Case{"behind a light veil a control wholly under the box above does not",
             {Button("Gear", {1800, 960, 96, 96}), Panel("Veil", kScreen, 0.2f), Panel("Box", {1700, 900, 220, 180})}, {}},
        Case{"a pair on top by design",
             {Label("Board/Number", {10, 10, 30, 30}), Panel("Choice/Card", {0, 0, 400, 300})}, {},
             {{"Choice/**", "Board/**", "the choice opens over the board"}}},
        Case{"the same pair the other way round",
             {Panel("Choice/Card", {0, 0, 400, 300}), Label("Board/Number", {300, 10, 200, 30})},
             {{"Choice/Card", "Board/Number"}},
             {{"Choice/**", "Board/**", "the choice opens over the board"}}},
        Case{"an invisible label", {Button("A", {0, 0, 100, 50}), {"Faded", LayoutKind::Text, {0, 0, 100, 50}, 0, false, false, "", "faded"}},
             {}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Every character that is not a letter or digit becomes an underscore, as test names allow
        // no spaces or commas. Descriptions that differ only in such characters would end up with
        // the same name.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// A pattern must match the whole path, so naming a button does not take in the icon below it. A
// star may also stand for nothing, as in "Skill*" against "Skill", and for several parts of one
// name, as "Cell_*" takes "Cell_3_4".
TEST(LayoutOverlapsPatternTest, StarsStayWithinANameAndDoubleStarsCrossNames) {
    struct Case {
        const char* pattern;
        const char* path;
        bool matches;
    } cases[] = {
        {"Canvas/escButton", "Canvas/escButton", true},
        {"Canvas/escButton", "Canvas/escButton/Icon", false},
        {"Canvas/*", "Canvas/escButton", true},
        {"Canvas/*", "Canvas/Items/StartGame", false},
        {"Canvas/**", "Canvas/Items/StartGame", true},
        {"*/Close", "CreditPanel/Close", true},
        {"*/Close", "Canvas/CreditPanel/Close", false},
        {"**/Close", "Canvas/CreditPanel/Close", true},
        {"Canvas/Cells/Cell_*/Image", "Canvas/Cells/Cell_3_4/Image", true},
        {"Canvas/Cells/Cell_*/Image", "Canvas/Cells/Cell_3_4/Other/Image", false},
        {"Skill*", "Skills", true},
        {"Skill*", "Skill", true},
        {"", "", true},
        {"A", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.path);
        // The pattern comes first and the path second. Both are strings, so swapping them would
        // still compile.
        EXPECT_EQ(LayoutOverlaps::Matches(c.pattern, c.path), c.matches);
    }
}

TEST(LayoutOverlapsRulesTest, ReadsTheRulesAndRefusesBadOnes) {
    engine::LayoutRules rules;
    std::string error;
    // Reading has to succeed before the values are looked at, because the first allowed pair is
    // indexed below.
    ASSERT_TRUE(LayoutOverlaps::ReadRules(nlohmann::json::parse(R"({"veilOpacity": 0.4, "tolerance": 2,
        "allowed": [{"over": "A/**", "under": "B", "why": "A is a tooltip"}]})"), rules, error)) << error;
    // The comparison allows for the rounding of 0.4 on its way from the document into a float.
    EXPECT_FLOAT_EQ(rules.veilOpacity, 0.4f);
    EXPECT_FLOAT_EQ(rules.tolerance, 2);
    ASSERT_EQ(rules.allowed.size(), 1u);
    EXPECT_EQ(rules.allowed[0].over, "A/**");
    // Each document has one fault, and the error must name the key or the number of the pair. An
    // empty reason is refused just like a missing one.
    struct Case {
        const char* rules;
        const char* expected;
    } cases[] = {
        {R"([])", "not an object"},
        {R"({"veilOpacity": "half"})", "\"veilOpacity\""},
        {R"({"tolerance": -1})", "\"tolerance\""},
        {R"({"allowed": {}})", "\"allowed\" must be a list"},
        {R"({"allowed": [{"over": "A", "under": "B"}]})", "allowed pair 0"},
        {R"({"allowed": [{"over": "A", "under": "B", "why": ""}]})", "allowed pair 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rules);
        EXPECT_FALSE(LayoutOverlaps::ReadRules(nlohmann::json::parse(c.rules), rules, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
