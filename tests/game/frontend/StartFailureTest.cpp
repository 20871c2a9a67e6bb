// The message box of a start that fails: an English player's text holds
// nothing the system's box may fail to draw (it showed mojibake for a Chinese
// line), a Chinese player's text carries the English one too, and both end
// with the technical details.
#include "game/frontend/StartFailure.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

bool Ascii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

TEST(StartFailureTest, EachLanguageGetsTextItsBoxCanDrawAndTheDetails) {
    const std::string detail = "the game's assets folder was not found; looked in: /usr/share/games/epochs";
    for (auto cause : {StartFailure::Cause::NoAssets, StartFailure::Cause::NoFont, StartFailure::Cause::NoWindow}) {
        SCOPED_TRACE(static_cast<int>(cause));
        const std::string english = StartFailure::Text(cause, detail, Language::English);
        const std::string chinese = StartFailure::Text(cause, detail, Language::Chinese);
        EXPECT_TRUE(Ascii(english)) << english;
        const std::string englishLine = english.substr(0, english.find('\n'));
        EXPECT_FALSE(Ascii(chinese.substr(0, chinese.find('\n')))) << "Chinese first: " << chinese;
        EXPECT_NE(chinese.find(englishLine), std::string::npos) << "then English: " << chinese;
        for (const std::string& text : {english, chinese})
            EXPECT_EQ(text.substr(text.size() - detail.size()), detail);
    }
    EXPECT_TRUE(Ascii(StartFailure::Title(Language::English)));
}

}  // namespace
}  // namespace game
