// No text the player can meet holds one of the misspellings that once stood
// on screen: every string of the designer's tables and scene files, and every
// label and state dump of the screens in both languages (menu, battle with
// its guides, settings, slot screen, game over and the victory report).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/board/World.h"
#include "game/endings/EndGame.h"
#include "game/endings/Vectory.h"
#include "game/saves/SaveGame.h"
#include "support/CaseName.h"
#include "tests/game/settings/FrontEndFixture.h"

namespace {

// Misspellings the game has shown, as the player saw them. Node names and
// file keys (such as "EazySelect" or "discription") are no text and are not
// looked at; these are matched only against what is shown.
const char* const kMisspelt[] = {"方元", "Use Sill", "Faver Sill", "appropriatly", "pleace",
                                 "Eazy Mode", "together,they"};

// Every misspelling found in text, as "where: misspelling in text" lines.
void Look(const std::string& text, const std::string& where, std::vector<std::string>& found) {
    for (const char* word : kMisspelt)
        if (text.find(word) != std::string::npos) found.push_back(where + ": \"" + word + "\" in \"" + text + "\"");
}

void LookThroughJson(const nlohmann::json& value, const std::string& where, std::vector<std::string>& found) {
    if (value.is_string()) {
        Look(value.get<std::string>(), where, found);
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) LookThroughJson(it.value(), where + "." + it.key(), found);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            LookThroughJson(value[i], where + "[" + std::to_string(i) + "]", found);
    }
}

// Every label of the tree, shown or hidden: a hidden page or panel is shown later.
void LookThroughTree(const engine::Node& node, const std::string& where, std::vector<std::string>& found) {
    std::string path = where.empty() ? node.Name() : where + "/" + node.Name();
    if (node.text) Look(node.text->text, path, found);
    for (const auto& child : node.Children()) LookThroughTree(*child, path, found);
}

TEST(ShownText, NoTableOrSceneFileOfTheGameHoldsAKnownMisspelling) {
    const std::filesystem::path assets = std::filesystem::path(EPOCHS_SOURCE_DIR) / "assets";
    std::vector<std::string> found;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << entry.path();
        LookThroughJson(doc, std::filesystem::relative(entry.path(), assets).string(), found);
        ++files;
    }
    // The four tables, the block guide, the wonder names, the help captions and the scene files at least.
    EXPECT_GE(files, 8);
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

struct ScreenCase {
    const char* name;
    const char* scene;
    int english;
    int hard;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ShownTextOnScreen : public frontend_test::FrontEnd, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ShownTextOnScreen, NoLabelOrDumpHoldsAKnownMisspelling) {
    const ScreenCase& c = GetParam();
    StartGame();
    Prefs().SetInt("firstOpen", 1);
    Prefs().SetInt("english", c.english);
    // Guides not read yet, so their pages are on the board.
    Prefs().SetInt("finishGuide", 0);
    Prefs().SetInt("finishHardGuide", 0);
    Menu().hard = c.hard;
    Menu().difficulty = c.hard ? 3 : 1;
    Load(c.scene);
    fx->Frame(60);

    std::vector<std::string> found;
    auto lookAtScreen = [&](const std::string& screen) {
        LookThroughTree(fx->engine.SceneRoot(), screen, found);
        LookThroughTree(fx->engine.PersistentRoot(), screen, found);
        LookThroughJson(fx->engine.DumpState(), screen + " dump", found);
    };
    lookAtScreen("first frames");
    if (auto* world = dynamic_cast<game::World*>(fx->engine.Find("World"))) {
        // The panels a player opens over the scene, each filled in the player's language.
        if (world->esc) {
            world->OpenEsc();
            fx->Frame();
            lookAtScreen("settings");
        }
        if (world->saveGame) {
            world->saveGame->Open(false);
            fx->Frame();
            lookAtScreen("slot screen");
            world->saveGame->Close();
        }
        if (world->vectory) {
            world->vectory->Show();
            fx->Frame(3);
            lookAtScreen("victory");
        }
        if (world->endGame) {
            world->endGame->SetActive(true);
            fx->Frame(3);
            lookAtScreen("game over");
        }
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, ShownTextOnScreen,
    ::testing::Values(ScreenCase{"menu, Chinese", "Menu", 0, 0}, ScreenCase{"menu, English", "Menu", 1, 0},
                      ScreenCase{"battle, Chinese", "SampleScene", 0, 0},
                      ScreenCase{"battle, English", "SampleScene", 1, 0},
                      ScreenCase{"Hero Mode, Chinese", "SampleScene", 0, 1},
                      ScreenCase{"Hero Mode, English", "SampleScene", 1, 1},
                      ScreenCase{"victory report, Chinese", "VictoryShowcase", 0, 0},
                      ScreenCase{"victory report, English", "VictoryShowcaseEnglish", 1, 0}),
    testing_support::NameOfCase());

}  // namespace
