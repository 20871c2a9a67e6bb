/*
 * Checks the help caption table in two ways: the shipped resource is read and parsed as a whole,
 * and small inline JSON strings probe single rules. Parse hands back either the pages or nothing
 * plus an error text, so each test passes in a string for the error and looks at it when the
 * result isn't what it expects. Pages are lists of captions, each with a box, a size and one text
 * per language.
 */
#include "game/frontend/HelpCaptions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "game/GameConfig.h"
#include "game/frontend/GameHelpOverlay.h"

namespace {

using game::HelpCaptions;

TEST(HelpCaptionsTest, TheShippedTableHasCaptionsInBothLanguagesForEveryPage) {
    engine::Resources resources(game::GameConfig());
    auto text = resources.ReadText(HelpCaptions::Resource);
    ASSERT_TRUE(text.has_value());
    std::string error;
    auto pages = HelpCaptions::Parse(*text, error);
    ASSERT_TRUE(pages.has_value()) << error;
    // The table is matched to the overlay's pictures by count, so adding a help page means adding
    // its caption list as well.
    ASSERT_EQ(pages->size(), game::GameHelpOverlay::PageResources.size());
    for (const auto& page : *pages) {
        ASSERT_FALSE(page.empty());
        for (const HelpCaptions::Caption& c : page) {
            EXPECT_FALSE(c.chinese.empty());
            EXPECT_FALSE(c.english.empty());
            // Equal texts would mean that one language was pasted into both fields.
            EXPECT_NE(c.chinese, c.english);
        }
    }
}

TEST(HelpCaptionsTest, ReadsBoxesSizesAndTexts) {
    std::string error;
    auto pages = HelpCaptions::Parse(
        R"({"pages": [[{"box": [10, 20, 300, 40], "size": 28, "zh": "移动", "en": "Move"}], []]})", error);
    ASSERT_TRUE(pages.has_value()) << error;
    ASSERT_EQ(pages->size(), 2u);
    ASSERT_EQ((*pages)[0].size(), 1u);
    const HelpCaptions::Caption& c = (*pages)[0][0];
    EXPECT_EQ(c.x, 10);
    EXPECT_EQ(c.y, 20);
    EXPECT_EQ(c.width, 300);
    EXPECT_EQ(c.height, 40);
    EXPECT_EQ(c.size, 28);
    EXPECT_EQ(c.chinese, "移动");
    EXPECT_EQ(c.english, "Move");
    // A page with no captions parses and keeps its place, so later pages aren't renumbered.
    EXPECT_TRUE((*pages)[1].empty());
}

// Messages count pages and captions from 1: the faulty caption at index [1][0] is reported as
// "page 2, caption 1". The box starting at 1800 with width 200 would reach x = 2000, beyond the
// page.
TEST(HelpCaptionsTest, BadTablesSayWhatIsWrong) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    } cases[] = {
        {"not JSON", "{pages", "\"pages\""},
        {"no pages", R"({"page": []})", "\"pages\""},
        {"a page that is not a list", R"({"pages": [3]})", "page 1 is not a list"},
        {"no box", R"({"pages": [[{"zh": "a", "en": "a"}]]})", "caption 1: needs \"box\""},
        {"a short box", R"({"pages": [[{"box": [1, 2, 3], "zh": "a", "en": "a"}]]})", "needs \"box\""},
        {"a box of words", R"({"pages": [[{"box": [1, "2", 3, 4], "zh": "a", "en": "a"}]]})", "numbers only"},
        {"a box off the page", R"({"pages": [[{"box": [1800, 0, 200, 40], "zh": "a", "en": "a"}]]})", "inside"},
        {"an empty box", R"({"pages": [[{"box": [10, 10, 0, 40], "zh": "a", "en": "a"}]]})", "inside"},
        {"a size of 0", R"({"pages": [[{"box": [1, 2, 3, 4], "size": 0, "zh": "a", "en": "a"}]]})", "\"size\""},
        {"no English", R"({"pages": [[], [{"box": [1, 2, 3, 4], "zh": "a"}]]})", "page 2, caption 1: needs the text \"en\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(HelpCaptions::Parse(c.text, error).has_value());
        // Only a fragment has to match, so the rest of the wording may change freely.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
