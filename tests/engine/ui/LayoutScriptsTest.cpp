#include "engine/ui/LayoutScripts.h"

#include <gtest/gtest.h>

namespace {

using engine::AllowedText;
using engine::LayoutBox;
using engine::LayoutKind;
using engine::LayoutScripts;

struct TextCase {
    const char* name;
    const char* text;
    bool chinese;
};

class LayoutScriptsTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(LayoutScriptsTextTest, ChineseIsAnIdeographOrACjkPunctuationMark) {
    EXPECT_EQ(LayoutScripts::ShowsChinese(GetParam().text, {}), GetParam().chinese) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LayoutScriptsTextTest,
    ::testing::Values(TextCase{"Empty", "", false}, TextCase{"PlainEnglish", "Start Game", false},
                      TextCase{"AccentsAndDashes", "Caf\u00e9 \u2014 \u201cNa\u00efve\u201d \u00b7 10\u00d72\u2026", false},
                      TextCase{"GermanAndGreek", "Stra\u00dfe \u03a9", false},
                      TextCase{"OneIdeographAmongLetters", "Level 3 \u7ea7", true},
                      TextCase{"FullWidthColonOnly", "Food\uff1a 3", true},
                      TextCase{"IdeographicFullStop", "Done\u3002", true},
                      TextCase{"CornerBrackets", "\u300cHero\u300d", true},
                      TextCase{"ExtensionB", "\U00020000", true},
                      TextCase{"CompatibilityIdeograph", "\uf900", true},
                      TextCase{"IllFormedBytes", "\xe4\xb8", false}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(LayoutScriptsTest, AnAllowedTextPassesOnlyWhole) {
    std::vector<AllowedText> allowed = {{"TapTap \u767b\u5f55 / Log in", "both languages before one is chosen"}};
    EXPECT_FALSE(LayoutScripts::ShowsChinese("TapTap \u767b\u5f55 / Log in", allowed));
    EXPECT_TRUE(LayoutScripts::ShowsChinese("TapTap \u767b\u5f55", allowed)) << "a part of it is not the text";
    EXPECT_TRUE(LayoutScripts::ShowsChinese("TapTap \u767b\u5f55 / Log in \u63d0\u793a", allowed)) << "nor is more";
}

TEST(LayoutScriptsTest, FindsTheDrawnLabelsThatShowChinese) {
    std::vector<LayoutBox> boxes(4);
    boxes[0].path = "Canvas/Help/Label";
    boxes[0].kind = LayoutKind::Text;
    boxes[0].text = "\u63d0\u793a";
    boxes[1].path = "Canvas/Close/Label";
    boxes[1].kind = LayoutKind::Text;
    boxes[1].text = "Close";
    boxes[2].path = "Canvas/Hidden/Label";
    boxes[2].kind = LayoutKind::Text;
    boxes[2].text = "\u5173\u95ed";
    boxes[2].opacity = 0;  // not drawn
    boxes[3].path = "Canvas/Board";  // a graphic, no text
    std::vector<engine::ForeignLabel> found = LayoutScripts::Find(boxes, {});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, "Canvas/Help/Label");
    EXPECT_EQ(found[0].text, "\u63d0\u793a");
}

TEST(LayoutScriptsTest, TheAllowedListNeedsTextsWithReasons) {
    struct Case {
        const char* document;
        const char* expected;  // a part of the error; "" when it reads
    } cases[] = {
        {R"({"allowed": []})", ""},
        {R"({"allowed": [{"text": "文明纪元", "why": "the game's name"}]})", ""},
        {R"([])", "\"allowed\""},
        {R"({"allowed": [3]})", "entry 0: not an object"},
        {R"({"allowed": [{"why": "x"}]})", "entry 0: needs a \"text\""},
        {R"({"allowed": [{"text": "", "why": "x"}]})", "needs a \"text\""},
        {R"({"allowed": [{"text": "文"}]})", "needs a \"why\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        std::vector<AllowedText> allowed;
        std::string error;
        bool read = LayoutScripts::ReadAllowed(nlohmann::json::parse(c.document), allowed, error);
        EXPECT_EQ(read, *c.expected == 0) << error;
        if (*c.expected) {
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        }
    }
}

}  // namespace
