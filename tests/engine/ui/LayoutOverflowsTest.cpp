/*
 * Checks the search for texts that do not fit their labels, and the reader of the rules that
 * excuse some of them. Boxes are made by hand with three rectangles each: the label's frame, the
 * text as laid out, and what remains visible of it. Laid out against frame gives Wider and Taller,
 * and visible against laid out gives Cut. The table compares whole lists of findings, so an
 * unexpected finding fails a case just as a missing one does.
 */
#include "engine/ui/LayoutOverflows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::LayoutBox;
using engine::LayoutKind;
using engine::LayoutOverflows;
using engine::OverflowKind;
using engine::Rect;

// A label whose rectangle is frame, whose text is laid out at laid, and of
// which rect is left after masks and the screen's edge.
LayoutBox Label(std::string path, Rect frame, Rect laid, Rect rect, float opacity = 1) {
    LayoutBox b{std::move(path), LayoutKind::Text, rect, opacity, false, false, "", "Einstellungen"};
    b.frame = frame;
    b.laid = laid;
    return b;
}
// The visible part equals the laid-out text, so a box made here can be too wide or too tall but
// never Cut.
LayoutBox Whole(std::string path, Rect frame, Rect laid) { return Label(std::move(path), frame, laid, laid); }

// The allowed list defaults to empty, so a case names it only when it tests an exemption.
struct Case {
    const char* what;
    std::vector<LayoutBox> boxes;
    std::vector<std::pair<std::string, OverflowKind>> expected;
    std::vector<engine::AllowedOverflow> allowed = {};
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class LayoutOverflowsTest : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutOverflowsTest, FindsTheTextsThatDoNotFitAndNothingElse) {
    engine::OverflowRules rules;
    // Only the exemptions come from the case. The tolerance stays at its default, which must let
    // through the text that is 0.4 over on either side.
    rules.allowed = GetParam().allowed;
    std::vector<std::pair<std::string, OverflowKind>> found;
    for (const auto& o : LayoutOverflows::Find(GetParam().boxes, rules)) found.emplace_back(o.path, o.kind);
    // Order counts in this comparison: a label that overflows both ways has to report Wider before
    // Taller.
    EXPECT_EQ(found, GetParam().expected);
}

// Spans x from 100 to 300 and y from 100 to 150. A text laid out from x = 80 to 320 thus sticks
// out by 20 on both sides, and one from y = 80 to 170 by 20 above and below.
const Rect kBox{100, 100, 200, 50};

// In the last case the pattern excuses only the number, whose frame has no size at all; the title
// beside it is still reported, so an exemption does not spread to other labels.
INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutOverflowsTest,
    ::testing::Values(
        Case{"a text well inside its box", {Whole("A", kBox, {150, 110, 100, 30})}, {}},
        Case{"a text that fills its box exactly", {Whole("A", kBox, kBox)}, {}},
        Case{"a text a rounding wider than its box", {Whole("A", kBox, {99.6f, 100, 200.8f, 50})}, {}},
        Case{"a line too long for its box", {Whole("A", kBox, {80, 110, 240, 30})}, {{"A", OverflowKind::Wider}}},
        Case{"more lines than the box holds", {Whole("A", kBox, {100, 80, 200, 90})}, {{"A", OverflowKind::Taller}}},
        Case{"too long and too many lines",
             {Whole("A", kBox, {80, 80, 240, 90})},
             {{"A", OverflowKind::Wider}, {"A", OverflowKind::Taller}}},
        Case{"a text that fits, cut by a mask", {Label("A", kBox, {150, 110, 100, 30}, {150, 110, 60, 30})},
             {{"A", OverflowKind::Cut}}},
        Case{"a text cut at the screen's top edge", {Label("A", kBox, {150, 110, 100, 30}, {150, 110, 100, 12})},
             {{"A", OverflowKind::Cut}}},
        Case{"an invisible label is not read", {Label("A", kBox, {80, 80, 240, 90}, {80, 80, 240, 90}, 0)}, {}},
        Case{"a graphic has no text to fit", {LayoutBox{"Panel", LayoutKind::Image, kBox, 1, true, false, "", ""}}, {}},
        Case{"an allowed label may reach outside",
             {Whole("Canvas/Float/Number", {0, 0, 0, 0}, {-20, -10, 40, 20}), Whole("Canvas/Title", kBox, {80, 110, 240, 30})},
             {{"Canvas/Title", OverflowKind::Wider}},
             {{"Canvas/*/Number", "drawn about a point"}}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Turns the description into a test name of letters and digits: "a line too long for its
        // box" becomes ALineTooLongForItsBox. Names must be unique, so two descriptions may not
        // differ in case, spaces or punctuation alone.
        std::string name;
        bool up = true;
        for (const char* p = info.param.what; *p; ++p) {
            char c = *p;
            // The cast is needed because the character functions are undefined for a negative
            // char.
            if (std::isalnum(static_cast<unsigned char>(c))) {
                name += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
                up = false;
            } else {
                up = true;
            }
        }
        return name;
    });

TEST(LayoutOverflowsTest, TheExcessIsHowFarTheTextReachesOut) {
    // The excess adds up both sides. Across, the text runs from 80 to 323 against 100 to 300, so
    // 20 + 23 = 43; down, from 90 to 160 against 100 to 150, so 10 + 10 = 20.
    auto found = LayoutOverflows::Find({Whole("A", kBox, {80, 90, 243, 70})}, {});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_FLOAT_EQ(found[0].excess, 43);
    EXPECT_FLOAT_EQ(found[1].excess, 20);
    EXPECT_EQ(found[0].text, "Einstellungen") << "the finding says what the label reads";
}

// Each document is well-formed JSON, so what is tested is the check of its shape and not the
// parser. An exemption without a reason is refused like one without a path.
TEST(LayoutOverflowsTest, TheRulesNeedPathsWithReasons) {
    struct Case {
        const char* document;
        const char* expected;  // a part of the error; "" when it reads
    } cases[] = {
        {R"({"allowed": []})", ""},
        {R"({"tolerance": 2, "allowed": [{"path": "Canvas/**/Number", "why": "drawn about a point"}]})", ""},
        {R"([])", "\"allowed\""},
        {R"({"tolerance": -1, "allowed": []})", "\"tolerance\""},
        {R"({"tolerance": "1", "allowed": []})", "\"tolerance\""},
        {R"({"allowed": [3]})", "entry 0: not an object"},
        {R"({"allowed": [{"why": "x"}]})", "entry 0: needs a \"path\""},
        {R"({"allowed": [{"path": "A"}]})", "needs a \"why\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        engine::OverflowRules rules;
        std::string error;
        bool read = LayoutOverflows::ReadRules(nlohmann::json::parse(c.document), rules, error);
        if (*c.expected == 0) {
            EXPECT_TRUE(read) << error;
        } else {
            EXPECT_FALSE(read);
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        }
    }
}

}  // namespace
