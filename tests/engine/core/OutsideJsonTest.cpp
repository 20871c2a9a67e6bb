/*
 * Checks that ParseOutsideJson refuses text nested deeper than its limit and reports why. Each row
 * gives a text and either success or the exact problem expected; the rows past the limit include
 * unclosed brackets, which shows that depth is judged before validity.
 */
#include "engine/core/OutsideJson.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"

namespace {

// Valid JSON of exactly the given depth: Nested(3) is "[[[]]]".
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct DepthCase {
    const char* name;
    std::string text;
    bool parsed;          // ParseOutsideJson gives a value
    const char* problem;  // else what it says
};
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

// Brackets count only outside strings, so the escape rows turn on where a string ends. After an
// escaped quote the 1000 braces are still text; after an escaped backslash the string closes, and
// the 100 arrays that follow count on top of the outer one.
const DepthCase kCases[] = {
    {"a flat object", R"({"do": "load", "scene": "Menu"})", true, ""},
    {"at the limit", Nested(engine::kOutsideJsonMaxDepth), true, ""},
    {"one past the limit", Nested(engine::kOutsideJsonMaxDepth + 1), false, "nested deeper than 64 levels"},
    {"a hundred thousand deep", Nested(100000), false, "nested deeper than 64 levels"},
    {"objects count as arrays do", std::string(65, '{'), false,
     "nested deeper than 64 levels"},
    {"brackets inside a string do not count", "[\"" + std::string(1000, '[') + "\"]", true, ""},
    {"an escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '{') + "\"]", true, ""},
    {"an escaped backslash closes it", "[\"\\\\\", " + Nested(100) + "]", false, "nested deeper than 64 levels"},
    {"unclosed brackets past the limit", std::string(100, '['), false, "nested deeper than 64 levels"},
    {"not JSON", "{\"steps\": [", false, "not valid JSON"},
    {"empty", "", false, "not valid JSON"},
};

class OutsideJson : public ::testing::TestWithParam<DepthCase> {};

TEST_P(OutsideJson, RefusesWhatNestsTooDeepBeforeParsing) {
    const DepthCase& c = GetParam();
    std::string problem;
    nlohmann::json value = engine::ParseOutsideJson(c.text, &problem);
    // A discarded value is how nlohmann::json marks a failed parse when it does not throw.
    EXPECT_EQ(!value.is_discarded(), c.parsed);
    if (!c.parsed) EXPECT_EQ(problem, c.problem);
}

INSTANTIATE_TEST_SUITE_P(Texts, OutsideJson, ::testing::ValuesIn(kCases), testing_support::NameOfCase());

}  // namespace
