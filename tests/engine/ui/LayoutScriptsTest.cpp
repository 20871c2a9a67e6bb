/*
 * Checks how labels in the wrong language are found, from single texts up to whole screens. One
 * side looks for Chinese characters, the other for Latin words. Screens are then searched for
 * Chinese, for English on a Chinese screen, and for translated labels that still read as their
 * English counterparts. Labels with opacity 0 are passed over in all three searches. Exemptions
 * come from lists whose entries each need a reason, and the last tests cover reading those lists.
 */
#include "engine/ui/LayoutScripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AllowedText;
using engine::LayoutBox;
using engine::LayoutKind;
using engine::LayoutScripts;

// The name goes straight into the test's name, so it may hold only letters, digits and underscores
// and must be unique in the table.
struct TextCase {
    const char* name;
    const char* text;
    bool chinese;
};

class LayoutScriptsTextTest : public ::testing::TestWithParam<TextCase> {};

// The empty second argument means that no text is excused, so the characters alone decide.
TEST_P(LayoutScriptsTextTest, ChineseIsAnIdeographOrACjkPunctuationMark) {
    EXPECT_EQ(LayoutScripts::ShowsChinese(GetParam().text, {}), GetParam().chinese) << GetParam().text;
}

// Being outside ASCII is not enough: accents, dashes, the multiplication sign and Greek stay
// false, while a single full-width colon is true. U+20000 takes four bytes in UTF-8 and checks
// that characters beyond 16 bits are decoded. The last text holds only the first two bytes of a
// three-byte character and must come out as no Chinese.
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
    // An entry is the exact text followed by the reason it is allowed. The text is no pattern, so
    // a shorter or longer label gets no exemption from it.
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
    // The text is Chinese, so opacity is the only thing that keeps this label out of the findings.
    boxes[2].opacity = 0;  // not drawn
    boxes[3].path = "Canvas/Board";  // a graphic, no text
    std::vector<engine::ForeignLabel> found = LayoutScripts::Find(boxes, {});
    // The count has to be right before the first finding is indexed.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, "Canvas/Help/Label");
    EXPECT_EQ(found[0].text, "\u63d0\u793a");
}

// An empty text is refused like a missing one, and the error gives the position of the bad entry,
// counted from 0.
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
        // An empty expected string stands for a document that must read, so one comparison covers
        // both outcomes.
        EXPECT_EQ(read, *c.expected == 0) << error;
        if (*c.expected) {
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        }
    }
}

struct WordsCase {
    const char* name;
    const char* text;
    std::vector<std::string> words;
};

class LayoutScriptsWordsTest : public ::testing::TestWithParam<WordsCase> {};

// The words come back in reading order, without the marks around them, and a single letter is not
// a word.
TEST_P(LayoutScriptsWordsTest, WordsAreRunsOfLatinLettersOutsideFileNames) {
    EXPECT_EQ(LayoutScripts::LatinWords(GetParam().text), GetParam().words) << GetParam().text;
}

// In the last text "v" is dropped as a single letter, and the sharp s ends a run, which leaves
// "Stra" and a lone "e" that is dropped too. A full stop after a word only ends it, but one
// inside, as in age.json, makes the whole piece a file name that yields nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, LayoutScriptsWordsTest,
    ::testing::Values(WordsCase{"Empty", "", {}}, WordsCase{"English", "Start Game", {"Start", "Game"}},
                      WordsCase{"ChineseOnly", "\u5f00\u59cb\u6e38\u620f", {}},
                      WordsCase{"OneLetterIsAButtonsName", "\u6309 A \u952e\u7ee7\u7eed", {}},
                      WordsCase{"BetweenIdeographs", "\u7b2c3\u56deTurn\u7ed3\u675f", {"Turn"}},
                      WordsCase{"FullStopEndsAWord", "Try again.", {"Try", "again"}},
                      WordsCase{"AFileName", "\u6587\u4ef6\uff1aJson/age.json", {}},
                      WordsCase{"AFolderAndALog", "epochs.log \u4e2d ~/.local/state/epochs", {}},
                      WordsCase{"DigitsAndAccents", "3000 v. Chr. \u00b7 Stra\u00dfe", {"Chr", "Stra"}}),
    [](const ::testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

// One entry for each kind of exemption. The first three are compared with what a label reads,
// whereas quoted holds a pattern for the label's path, because the wording of a logged message is
// not known beforehand.
engine::ScriptRules Rules() {
    engine::ScriptRules rules;
    rules.bilingual = {{"TapTap \u767b\u5f55 / Log in", "both languages before one is chosen"}};
    rules.names = {{"Epochs", "the game's name"}};
    rules.same = {{"Normal", "the same in German"}};
    rules.quoted = {{"DataError/**/Message", "the reader's message as logged"}};
    return rules;
}

LayoutBox Text(const char* path, const char* text, float opacity = 1) {
    LayoutBox b;
    b.path = path;
    b.kind = LayoutKind::Text;
    b.text = text;
    b.opacity = opacity;
    return b;
}

// Each label but Help passes for a reason of its own: a name beside Chinese text, the whole
// bilingual text, a quoted path, opacity 0, and no Latin letters at all.
TEST(LayoutScriptsTest, AChineseScreenShowsNoEnglishButNamesAndQuotes) {
    std::vector<LayoutBox> boxes = {Text("Canvas/Title", "\u6587\u660e\u7eaa\u5143 Epochs"),
                                    Text("Canvas/Help/Label", "Help"),
                                    Text("Canvas/Login/Label", "TapTap \u767b\u5f55 / Log in"),
                                    Text("DataError/Panel/Message", "age.json: parse error at line 3"),
                                    Text("Canvas/Hidden", "Close", 0),
                                    Text("Canvas/Seed", "\u79cd\u5b50 1234")};
    std::vector<engine::ForeignLabel> found = LayoutScripts::FindEnglish(boxes, Rules());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, "Canvas/Help/Label");
    // "TapTap" is not among the names, so without the full bilingual text it counts as English.
    EXPECT_TRUE(LayoutScripts::ShowsEnglish("TapTap \u767b\u5f55", Rules())) << "a part of the bilingual text is not it";
}

// Labels are compared with the English ones at the same path, and list rows may share a path: of
// the two rows, Hunt became Jagd and passes while Cart is reported. "Setting" passes at
// Canvas/Other because the English screen has no label there, and at Canvas/Title because it is
// not drawn.
TEST(LayoutScriptsTest, ATranslatedLabelThatReadsAsInEnglishIsUntranslated) {
    std::vector<LayoutBox> english = {Text("Canvas/Start/Label", "Start Game"), Text("Canvas/Normal/Label", "Normal"),
                                      Text("Canvas/Year", "3000"), Text("Canvas/List/Name", "Hunt"),
                                      Text("Canvas/List/Name", "Cart"), Text("Canvas/Title", "Setting")};
    std::vector<LayoutBox> german = {Text("Canvas/Start/Label", "Spiel starten"), Text("Canvas/Normal/Label", "Normal"),
                                     Text("Canvas/Year", "3000"), Text("Canvas/List/Name", "Jagd"),
                                     Text("Canvas/List/Name", "Cart"), Text("Canvas/Other", "Setting"),
                                     Text("Canvas/Title", "Setting", 0)};
    // The translated screen goes first and the English one second. Both have the same type, so a
    // swap would not be noticed by the compiler.
    std::vector<engine::ForeignLabel> found = LayoutScripts::FindUntranslated(german, english, Rules());
    ASSERT_EQ(found.size(), 1u) << "names, numbers, other labels and hidden ones pass";
    EXPECT_EQ(found[0].path, "Canvas/List/Name");
    EXPECT_EQ(found[0].text, "Cart");
}

// Leaving a list out is fine, but one that is present must be well formed: an object in place of a
// list is refused, and so is an entry without a reason.
TEST(LayoutScriptsTest, TheRulesListsBeyondTheBilingualTextsAreOptional) {
    engine::ScriptRules rules;
    std::string error;
    ASSERT_TRUE(LayoutScripts::ReadRules(nlohmann::json::parse(R"({"allowed": []})"), rules, error)) << error;
    ASSERT_TRUE(LayoutScripts::ReadRules(
        nlohmann::json::parse(R"({"allowed": [], "names": [{"text": "Epochs", "why": "the name"}],
                                  "same": [{"text": "Normal", "why": "alike"}], "quoted": [{"text": "A/**", "why": "q"}]})"),
        rules, error))
        << error;
    EXPECT_EQ(rules.names.size(), 1u);
    EXPECT_EQ(rules.same[0].text, "Normal");
    EXPECT_EQ(rules.quoted[0].text, "A/**");
    EXPECT_FALSE(LayoutScripts::ReadRules(nlohmann::json::parse(R"({"allowed": [], "names": [{"text": "Epochs"}]})"),
                                          rules, error));
    // The error names the list as well as the entry, since several lists in one document can each
    // have an entry 0.
    EXPECT_NE(error.find("names entry 0: needs a \"why\""), std::string::npos) << error;
    EXPECT_FALSE(LayoutScripts::ReadRules(nlohmann::json::parse(R"({"allowed": [], "same": {}})"), rules, error));
    EXPECT_NE(error.find("\"same\""), std::string::npos) << error;
}

}  // namespace
