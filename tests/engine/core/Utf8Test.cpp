/*
 * Checks that ValidUtf8 replaces ill-formed bytes with U+FFFD and leaves well-formed text alone,
 * and that IsValidUtf8 agrees with it on both the input and the result.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string in;
    std::string out;  // what ValidUtf8 makes of it
};
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

// Must stay above kCases, whose rows are built from it when the program starts.
const std::string R = "\xEF\xBF\xBD";  // U+FFFD

// A character cut short gives one replacement however many of its bytes are there: E6 97 becomes
// one. Bytes that could never begin a valid character together are replaced singly, so E0 80 AF
// becomes three. Some literals are split because a hex escape would otherwise swallow a following
// letter such as "a" or "b".
const Utf8Case kCases[] = {
    {"plain ASCII", "newtech.json", "newtech.json"},
    {"Chinese kept", "不是有效的 JSON", "不是有效的 JSON"},
    {"every length kept", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"},
    {"a character cut after its first byte", "last read: '\xE6'", "last read: '" + R + "'"},
    {"a character cut after two of three bytes", "x\xE6\x97", "x" + R},
    {"a cut character followed by text", "\xE6\x97" "abc", R + "abc"},
    {"a lone continuation byte", "a\x80" "b", "a" + R + "b"},
    {"two lone continuation bytes are two replacements", "\x80\xBF", R + R},
    {"an overlong slash", "\xC0\xAF", R + R},
    {"an overlong three-byte form", "\xE0\x80\xAF", R + R + R},
    {"a surrogate", "\xED\xA0\x80", R + R + R},
    {"past the last code point", "\xF4\x90\x80\x80", R + R + R + R},
    {"a lead byte that never starts a character", "\xFF" "a", R + "a"},
    {"a four-byte character cut short then ASCII", "\xF0\x9F\x98" "!", R + "!"},
    {"a zero byte is valid", std::string("a\0b", 3), std::string("a\0b", 3)},
    {"empty", "", ""},
};

class Utf8Repair : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Repair, ReplacesEachIllFormedPartAndKeepsTheRest) {
    const Utf8Case& c = GetParam();
    const std::string repaired = engine::ValidUtf8(c.in);
    EXPECT_EQ(repaired, c.out);
    EXPECT_TRUE(engine::IsValidUtf8(repaired));
    // An input is valid exactly when the repair left it unchanged.
    EXPECT_EQ(engine::IsValidUtf8(c.in), c.in == c.out);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Repair, ::testing::ValuesIn(kCases), testing_support::NameOfCase());

}  // namespace
