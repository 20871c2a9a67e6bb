// The folders of game/ stand in layers, each including only its own layer and
// those below it, so that the rules never depend on a view, nor a view on a
// screen, nor a screen on the scene that builds it. The test reads every
// include of every file under game/. (The engine beneath them all includes
// nothing of game/: tests/engine/EngineIsolationTest.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#ifndef EPOCHS_SOURCE_DIR
#define EPOCHS_SOURCE_DIR EPOCHS_ASSET_DIR "/.."
#endif

namespace {

namespace fs = std::filesystem;

// The layers, lowest first. A file may include its own layer and any below.
const char* const kLayerNames[] = {"data", "core", "shared", "views", "front end", "scenes"};

// Every folder and top-level file of game/, and its layer.
const std::map<std::string, int> kLayerOf = {
    // data: the tables, start values and their reader.
    {"data", 0},
    // core: the game's state and rules as plain data.
    {"core", 1},
    // shared: what every view and screen of a run reaches: the run's
    // services and configuration, the settings record and preferences, and
    // the pieces of look every panel uses.
    {"GameConfig.h", 2},
    {"GameServices.h", 2},
    {"GameServices.cpp", 2},
    {"settings", 2},
    {"ui", 2},
    // views: the battle as the player sees and handles it.
    {"board", 3},
    {"bar", 3},
    {"calendar", 3},
    {"effects", 3},
    {"progression", 3},
    {"input", 3},
    // front end: the menu, guide, help, settings panel, save screens, the
    // store and its login, the ends of a game.
    {"frontend", 4},
    {"saves", 4},
    {"store", 4},
    {"endings", 4},
    // scenes: the builders that put all of it together.
    {"scenes", 5},
};

// Includes that ran up a layer when the layers were first checked, each to
// be mended. This list may only shrink: never add to it.
const std::set<std::pair<std::string, std::string>> kTolerated = {
    {"game/data/Datas.cpp", "game/core/BlockPool.h"},
    {"game/data/ImportJson.cpp", "game/core/DropEffects.h"},
    {"game/data/ImportJson.cpp", "game/core/TechRules.h"},
};

const char* const kWhatToDo =
    "A lower layer must not know a higher one. Instead: declare in the lower layer the protocol or "
    "callback it needs and let the higher layer fill it in (as game/input/GameplayDragSource.h does), "
    "move the declaration the lower file needs down to where it belongs, or, when the file itself "
    "belongs higher (or lower), move it to a folder of that layer. The layers are in kLayerOf in "
    "tests/game/GameLayersTest.cpp and in the README's \"Layout of the code\". Adding the include to "
    "kTolerated is no way out: that list only shrinks.";

struct Include {
    std::string file;      // "game/board/World.cpp"
    int line = 0;
    std::string included;  // "game/frontend/Esc.h"
};

fs::path SourceDir() { return fs::path(EPOCHS_SOURCE_DIR); }

// The entry of kLayerOf that a path under game/ belongs to: its first folder,
// or the file itself at the top.
std::string LayerKey(const std::string& path) {
    std::string rest = path.substr(std::string("game/").size());
    return rest.substr(0, rest.find('/'));
}

std::optional<int> LayerOf(const std::string& path) {
    auto it = kLayerOf.find(LayerKey(path));
    if (it == kLayerOf.end()) return std::nullopt;
    return it->second;
}

bool RunsUp(const std::string& file, const std::string& included) {
    auto from = LayerOf(file);
    auto to = LayerOf(included);
    return from && to && *to > *from;
}

std::string Describe(const std::string& path) {
    auto layer = LayerOf(path);
    return std::string(layer ? kLayerNames[*layer] : "no layer") + " (" + LayerKey(path) + ")";
}

std::vector<std::string> GameFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / "game")) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        files.push_back(fs::relative(entry.path(), SourceDir()).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The includes of game/ headers in every file under game/; an include
// written relative to its file is read as the path it names.
std::vector<Include> GameIncludes(const std::vector<std::string>& files) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<Include> includes;
    for (const std::string& file : files) {
        std::ifstream in(SourceDir() / file);
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            if (text.find("include") == std::string::npos) continue;
            std::smatch m;
            if (!std::regex_search(text, m, kInclude)) continue;
            std::string target = m[1];
            if (target.rfind("game/", 0) != 0) {
                fs::path beside = (fs::path(file).parent_path() / target).lexically_normal();
                if (!fs::exists(SourceDir() / beside)) continue;  // a system or engine header
                target = beside.generic_string();
            }
            if (target.rfind("game/", 0) == 0) includes.push_back({file, number, target});
        }
    }
    return includes;
}

struct LayerCase {
    const char* name;
    const char* file;
    const char* included;
    bool runsUp;
};

class GameLayersCaseTest : public testing::TestWithParam<LayerCase> {};

// What the check calls running up, on paths of every kind it meets.
TEST_P(GameLayersCaseTest, RunsUp) {
    const LayerCase& c = GetParam();
    EXPECT_EQ(RunsUp(c.file, c.included), c.runsUp) << c.file << " -> " << c.included;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, GameLayersCaseTest,
    testing::Values(LayerCase{"ViewIncludesScene", "game/board/World.cpp", "game/scenes/BattleScene.h", true},
                    LayerCase{"DataIncludesView", "game/data/Datas.h", "game/board/Block.h", true},
                    LayerCase{"CoreIncludesShared", "game/core/Board.h", "game/GameServices.h", true},
                    LayerCase{"TopLevelIncludesView", "game/GameServices.h", "game/board/World.h", true},
                    LayerCase{"SceneIncludesData", "game/scenes/BattleScene.cpp", "game/data/Datas.h", false},
                    LayerCase{"ViewsIncludeEachOther", "game/bar/ButtomUI.cpp", "game/board/World.h", false},
                    LayerCase{"ViewIncludesTopLevel", "game/board/World.cpp", "game/GameServices.h", false},
                    LayerCase{"SameFolder", "game/frontend/Esc.cpp", "game/frontend/Esc.h", false}),
    [](const testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST(GameLayersTest, EveryFolderHasALayer) {
    std::vector<std::string> files = GameFiles();
    ASSERT_GT(files.size(), 100u) << "game/ not found under " << SourceDir();
    for (const std::string& file : files)
        EXPECT_TRUE(LayerOf(file)) << file << " is in no layer: add \"" << LayerKey(file)
                                   << "\" to kLayerOf in tests/game/GameLayersTest.cpp, in the lowest "
                                      "layer that everything it includes allows, and to the README's "
                                      "\"Layout of the code\".";
}

TEST(GameLayersTest, NoIncludeRunsUpALayer) {
    for (const Include& inc : GameIncludes(GameFiles())) {
        if (!RunsUp(inc.file, inc.included)) continue;
        if (kTolerated.count({inc.file, inc.included})) continue;
        ADD_FAILURE() << inc.file << ":" << inc.line << ": includes " << inc.included << "\n  "
                      << Describe(inc.file) << " may not include " << Describe(inc.included) << ", a higher layer.\n  "
                      << kWhatToDo;
    }
}

// The list of includes still tolerated only ever shrinks: an entry whose
// include is gone, or no longer runs up, is struck off.
TEST(GameLayersTest, ToleratedIncludesStillRunUp) {
    std::set<std::pair<std::string, std::string>> upward;
    for (const Include& inc : GameIncludes(GameFiles()))
        if (RunsUp(inc.file, inc.included)) upward.insert({inc.file, inc.included});
    for (const auto& [file, included] : kTolerated)
        EXPECT_TRUE(upward.count({file, included}))
            << "{\"" << file << "\", \"" << included << "\"} no longer runs up a layer: "
            << "strike it off kTolerated in tests/game/GameLayersTest.cpp, so it cannot come back.";
}

// The pure code stands on the standard library alone: game/core on pure/ and
// the data beneath it, pure/ on nothing. Neither knows the engine, SDL or a
// scene.
TEST(GameLayersTest, PureCodeIncludesNoEngine) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*(["<][^">]+[">]))");
    struct Folder {
        const char* path;
        std::vector<std::string> allowed;  // prefixes of the quoted includes it may have
    };
    const Folder folders[] = {{"game/core", {"game/core/", "game/data/", "pure/"}}, {"pure", {"pure/"}}};
    for (const Folder& folder : folders) {
        ASSERT_TRUE(fs::is_directory(SourceDir() / folder.path)) << folder.path;
        for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / folder.path)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string text;
            int number = 0;
            while (std::getline(in, text)) {
                ++number;
                std::smatch m;
                if (text.find("include") == std::string::npos || !std::regex_search(text, m, kInclude)) continue;
                std::string target = m[1];
                bool quoted = target[0] == '"';
                std::string name = target.substr(1, target.size() - 2);
                bool fine = quoted ? std::any_of(folder.allowed.begin(), folder.allowed.end(),
                                                 [&](const std::string& p) { return name.rfind(p, 0) == 0; })
                                   : name.find('/') == std::string::npos && name.rfind("SDL", 0) != 0;
                EXPECT_TRUE(fine) << fs::relative(entry.path(), SourceDir()).generic_string() << ":" << number
                                  << ": includes " << target << "\n  " << folder.path
                                  << " is plain code on the standard library: keep the engine, SDL, "
                                     "libraries and scenes out of it, and hand it plain values instead.";
            }
        }
    }
}

}  // namespace
