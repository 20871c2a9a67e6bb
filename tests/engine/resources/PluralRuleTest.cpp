// A catalog's plural rule picks the form a number takes; a wrong pick puts
// "1 turns" or a Slavic genitive on screen, and a rule that cannot be read
// must never stop the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/PluralRule.h"
#include "support/CaseName.h"

namespace {

struct RuleCase {
    const char* name;
    const char* header;
    int count;
    std::vector<std::pair<unsigned long, int>> forms;  // n -> form
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class PluralRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PluralRuleTest, PicksTheFormOfEachNumber) {
    auto rule = engine::PluralRule::Parse(GetParam().header);
    ASSERT_TRUE(rule.has_value()) << GetParam().header;
    EXPECT_EQ(rule->Count(), GetParam().count);
    for (auto [n, form] : GetParam().forms) EXPECT_EQ(rule->FormFor(n), form) << "n = " << n;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PluralRuleTest,
    ::testing::Values(
        RuleCase{"Chinese", "nplurals=1; plural=0;", 1, {{0, 0}, {1, 0}, {2, 0}, {1000, 0}}},
        RuleCase{"English", "nplurals=2; plural=(n != 1);", 2, {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        RuleCase{"French", "nplurals=2; plural=(n > 1);", 2, {{0, 0}, {1, 0}, {2, 1}}},
        RuleCase{"Russian",
                 "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
                 3, {{1, 0}, {2, 1}, {5, 2}, {11, 2}, {12, 2}, {21, 0}, {22, 1}, {111, 2}, {1004, 1}}},
        RuleCase{"Arabic",
                 "nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5;",
                 6, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}}},
        RuleCase{"spaced and negated", "  nplurals = 2 ; plural = ! ( n == 1 ) ;", 2, {{1, 0}, {7, 1}}},
        // A rule that divides by zero or names a form past the count picks form 0.
        RuleCase{"division by zero", "nplurals=2; plural=n/0;", 2, {{5, 0}}},
        RuleCase{"form past the count", "nplurals=2; plural=n;", 2, {{1, 1}, {5, 0}}}),
    testing_support::NameOfCase());

TEST(PluralRuleTest, RefusesWhatItCannotRead) {
    for (const char* header : {"", "nplurals=2;", "plural=(n != 1);", "nplurals=0; plural=0;", "nplurals=x; plural=0;",
                               "nplurals=2; plural=(n != 1;", "nplurals=2; plural=n = 1;", "nplurals=2; plural=n +;",
                               "nplurals=2; plural=m;", "nplurals=2; plural=99999999999999999999;"})
        EXPECT_FALSE(engine::PluralRule::Parse(header).has_value()) << header;
    // Nesting deeper than any real rule is refused, not followed down the stack.
    std::string deep = "nplurals=2; plural=" + std::string(10000, '(') + "n" + std::string(10000, ')') + ";";
    EXPECT_FALSE(engine::PluralRule::Parse(deep).has_value());
}

TEST(PluralRuleTest, WithoutARuleOneIsSingular) {
    engine::PluralRule rule;
    EXPECT_EQ(rule.FormFor(1), 0);
    EXPECT_EQ(rule.FormFor(0), 1);
    EXPECT_EQ(rule.FormFor(3), 1);
}

}  // namespace
