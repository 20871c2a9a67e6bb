// The game run as a player or a script runs it, with one damaged file each:
// shipped tables and start values through the assets overlay, pictures,
// sounds and fonts, and the player's saves and preferences in the data
// folder. A table the game cannot start without stops it on a screen that
// names the file, in the player's language; anything else falls back with one
// warning and the game plays on. No case touches a save or a preference.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/ui/LayoutScripts.h"
#include "game/frontend/DataErrorScreen.h"
#include "game/saves/SaveFileStore.h"
#include "game/settings/GamePrefs.h"

extern char** environ;

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;

const fs::path kAssets = fs::path(EPOCHS_SOURCE_DIR) / "assets";
// Where Debian's packages put the two fonts the font cases copy.
const fs::path kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const fs::path kOtherFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A list nested depth deep: "[[[...]]]".
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// One run's folders: the overlay, the data folder, the output and a scratch folder.
struct GameRun {
    fs::path root, overlay, data, out, scratch;
    std::map<std::string, std::string> env;

    // The shipped file at rel, cut to half its length, in the overlay.
    void CutShort(const std::string& rel) {
        std::string text = ReadFile(kAssets / rel);
        WriteFile(overlay / rel, text.substr(0, text.size() / 2));
    }
    // The shipped file at rel with from replaced by to (once), in the overlay.
    void Replace(const std::string& rel, const std::string& from, const std::string& to) {
        std::string text = ReadFile(kAssets / rel);
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << rel;
        WriteFile(overlay / rel, text.replace(at, from.size(), to));
    }
    // text in place of the shipped file at rel, in the overlay.
    void Put(const std::string& rel, const std::string& text) { WriteFile(overlay / rel, text); }
    // The shipped JSON file at rel, edited, in the overlay.
    void EditJson(const std::string& rel, const std::function<void(json&)>& edit) {
        json document = json::parse(ReadFile(kAssets / rel));
        edit(document);
        WriteFile(overlay / rel, document.dump(2));
    }
    // A fontconfig set-up that knows only a copy of the system CJK font cut
    // short and one other font.
    void FontsWithTheCjkFontCutShort() {
        std::string cjk = ReadFile(kSystemFont);
        // Cut within the glyph outlines, past the names fontconfig lists it by.
        WriteFile(scratch / "fonts" / kSystemFont.filename(), cjk.substr(0, cjk.size() * 4 / 5));
        fs::copy_file(kOtherFont, scratch / "fonts" / kOtherFont.filename());
        WriteFile(scratch / "fonts.conf", "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                          "<fontconfig><dir>" + (scratch / "fonts").string() + "</dir><cachedir>" +
                                              (scratch / "cache").string() + "</cachedir></fontconfig>\n");
        env["FONTCONFIG_FILE"] = (scratch / "fonts.conf").string();
    }
};

// Fresh, empty folders for one run under the temporary folder.
GameRun NewRun(const std::string& name) {
    GameRun run;
    run.root = fs::temp_directory_path() / ("epochs-damaged-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(run.root);
    run.overlay = run.root / "overlay";
    run.data = run.root / "data";
    run.out = run.root / "out";
    run.scratch = run.root / "scratch";
    for (const fs::path& dir : {run.overlay, run.data, run.out, run.scratch}) fs::create_directories(dir);
    return run;
}

enum class Outcome {
    Screen,    // the data error screen; closing it ends the run with a failure
    PlaysOn,   // a warning in the log and the game goes on
    NoStart,   // the game stops before any screen, with a message
};

struct DamageCase {
    const char* name;
    std::function<void(GameRun&)> damage;
    Outcome outcome;
    const char* file;     // the file the screen names (Screen)
    const char* logLine;  // the beginning of the one log line about the damage ("{overlay}": the overlay folder)
    bool english;         // the player's language
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

const DamageCase kCases[] = {
    {"TechnologiesCutShort", [](GameRun& r) { r.CutShort("Json/newtech.json"); }, Outcome::Screen, "Json/newtech.json",
     "[ImportJson] newtech.json 不是有效的 JSON：", true},
    {"ErasCutShort", [](GameRun& r) { r.CutShort("Json/age.json"); }, Outcome::Screen, "Json/age.json",
     "[ImportJson] age.json 不是有效的 JSON：", false},
    {"HeroesCutShort", [](GameRun& r) { r.CutShort("Json/hero.json"); }, Outcome::Screen, "Json/hero.json",
     "[ImportJson] hero.json 不是有效的 JSON：", true},
    {"AStartValueWrittenAsAString", [](GameRun& r) {
         r.EditJson("Scenes/SampleScene.json", [](json& s) { s["food"] = std::to_string(s["food"].get<int>()); });
     },
     Outcome::Screen, "Scenes/SampleScene.json", "[StartValues] Scenes/SampleScene的 food 必须是整数。", false},
    {"WonderNamesCutShort", [](GameRun& r) { r.CutShort("Json/wondername.json"); }, Outcome::Screen,
     "Json/wondername.json", "[StartValues] Json/wondername 不是有效的 JSON：", true},
    {"ThreeTechnologies", [](GameRun& r) { r.EditJson("Json/newtech.json", [](json& t) { t.erase(t.begin() + 3, t.end()); }); },
     Outcome::Screen, "Json/newtech.json", "[ImportJson] newtech.json 只有 3 项，游戏需要第 0 到 41 项", false},
    {"ATechnologyInAnEraFarBeyondTheEras",
     [](GameRun& r) { r.EditJson("Json/newtech.json", [](json& t) { t[12]["age"] = 70; }); }, Outcome::Screen,
     "Json/newtech.json", "[ImportJson] newtech.json 第 12 项的 age=70，必须在时代 0 到 6 之间。", true},
    {"AStartSkillPastTheSkillTable",
     [](GameRun& r) { r.Replace("Scenes/SampleScene.json", "\"skillNumbers\": [0]", "\"skillNumbers\": [0, 17]"); },
     Outcome::Screen, "Scenes/SampleScene.json",
     "[ImportJson] 开局数值 Scenes/SampleScene 的 skillNumbers 含技能 17，skill.json 只有第 0 到 16 项。", false},
    {"TechnologiesNestedTooDeep", [](GameRun& r) { r.Put("Json/newtech.json", Nested(100000)); }, Outcome::Screen,
     "Json/newtech.json", "[ImportJson] newtech.json 嵌套超过 64 层。", false},
    {"BlockGuidesNestedTooDeep", [](GameRun& r) { r.Put("Json/blockguide.json", Nested(100000)); }, Outcome::Screen,
     "Json/blockguide.json", "[StartValues] Json/blockguide 嵌套超过 64 层。", true},
    {"ABlockPictureCutShort", [](GameRun& r) { r.CutShort("Pictures/Blocks/block_01.svg"); }, Outcome::PlaysOn, nullptr,
     "[Resources] Picture \"Pictures/Blocks/block_01\" is damaged: ", true},
    {"ASoundRecipeTableCutShort", [](GameRun& r) { r.CutShort("Sounds/board.json"); }, Outcome::PlaysOn, nullptr,
     "[Sound] {overlay}/Sounds/board.json is damaged (not valid JSON)", true},
    {"ABlockPictureMissingFromItsIndex",
     [](GameRun& r) { r.EditJson("Pictures/Blocks/index.json", [](json& index) { index.erase("1"); }); },
     Outcome::PlaysOn, nullptr, "[World] 图集中没有第 1 张图片（图集索引 Pictures/Blocks/index.json）", true},
    {"AMissingClip",
     [](GameRun& r) { r.EditJson("Scenes/SoundSlots.json", [](json& slots) { slots["moveSounds"][5] = "pickUpLost"; }); },
     Outcome::PlaysOn, nullptr, "[Sound] no clip called \"pickUpLost\": ", true},
    {"TheSystemCjkFontCutShort", [](GameRun& r) { r.FontsWithTheCjkFontCutShort(); }, Outcome::PlaysOn, nullptr,
     "[Font] The font \"WenQuanYi Micro Hei\" is damaged (", true},
    {"AFontFileCutShortGivenByName",
     [](GameRun& r) {
         std::string font = ReadFile(kSystemFont);
         WriteFile(r.scratch / "font.ttc", font.substr(0, font.size() / 3));
         r.env["EPOCHS_FONT"] = (r.scratch / "font.ttc").string();
     },
     Outcome::NoStart, nullptr, "[Engine] The font file ", true},
};

// The data folder of a player who has played before: preferences with a
// language, and a save file with its backup, written as the game writes them.
void FillDataFolder(const fs::path& data, bool english) {
    json prefs = {{"ZAPH.Demo.v1.firstOpen", 1}, {"ZAPH.Demo.v1.english", english ? 1 : 0},
                  {"ZAPH.Demo.v1.canHard", 1}, {"ZAPH.Demo.v1.music", -6.5}};
    WriteFile(data / "prefs.json", prefs.dump(2) + "\n");
    std::string save = SaveFileStore::Serialize(std::vector<SaveData>(SaveFileStore::SlotCount));
    WriteFile(data / game::GameEdition::kSaveFolder / "save.json", save);
    WriteFile(data / game::GameEdition::kSaveFolder / "save.json.bak", save);
}

// Every file under data but the log, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& data) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file() || entry.path().filename() == "epochs.log") continue;
        files[fs::relative(entry.path(), data).string()] = ReadFile(entry.path());
    }
    return files;
}

// The player's way in: the menu (which reads the saves too), then a new game.
const char* kScreenScript = R"([
  {"do": "load", "scene": "Menu"},
  {"do": "frames", "count": 30},
  {"do": "pointerDown", "target": "Canvas/Items/StartGame"},
  {"do": "pointerUp", "target": "Canvas/Items/StartGame"},
  {"do": "frames", "count": 30},
  {"do": "pointerDown", "target": "Canvas/EazySelect/Easy"},
  {"do": "pointerUp", "at": [960, 540]},
  {"do": "frames", "count": 90},
  {"do": "screenshot", "file": "screen.png"},
  {"do": "dump", "file": "screen.json"},
  {"do": "pointerDown", "target": "DataError/Panel/Quit"},
  {"do": "pointerUp", "target": "DataError/Panel/Quit"},
  {"do": "frames", "count": 2},
  {"do": "dump", "file": "after-quit.json"}
])";

// Every kind of block on the board, played for a while.
const char* kPlayScript = R"([
  {"do": "load", "scene": "BoardShowcase"},
  {"do": "frames", "count": 25},
  {"do": "screenshot", "file": "board.png"},
  {"do": "dump", "file": "board.json"}
])";

struct Result {
    int status = -1;
    std::string stderrText;
    std::vector<std::string> log;
};

// Runs the game on script; small is a smaller screen for runs whose pictures
// are not looked at; more are further options.
Result Play(const GameRun& run, const std::string& script, bool small, const std::vector<std::string>& more = {}) {
    WriteFile(run.scratch / "script.json", script);
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        size_t eq = entry.find('=');
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    env.erase("EPOCHS_FONT");
    env.erase("EPOCHS_VERBOSE");
    env["SDL_AUDIODRIVER"] = "dummy";
    env["EPOCHS_DATA_DIR"] = run.data.string();
    env["EPOCHS_ASSETS"] = kAssets.string();
    env["EPOCHS_ASSETS_OVERLAY"] = run.overlay.string();
    for (const auto& [key, value] : run.env) env[key] = value;
    std::vector<std::string> entries;
    for (const auto& [key, value] : env) entries.push_back(key + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::string binary = EPOCHS_BINARY;
    std::string scriptPath = (run.scratch / "script.json").string(), outPath = run.out.string();
    std::vector<std::string> args = {binary, "--headless", "--seed", "1", "--script", scriptPath, "--out", outPath};
    if (small) args.insert(args.end(), {"--size", "640x360"});
    args.insert(args.end(), more.begin(), more.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::string errPath = (run.scratch / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Result result;
    int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.stderrText = ReadFile(errPath);
    std::istringstream log(ReadFile(run.data / "epochs.log"));
    for (std::string line; std::getline(log, line);) result.log.push_back(line);
    return result;
}

// The lines of log whose text (after the level) begins with prefix.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : log) {
        size_t text = line.find(": ");
        if (text != std::string::npos && line.compare(text + 2, prefix.size(), prefix) == 0)
            found.push_back(line.substr(text + 2));
    }
    return found;
}

// A table of cases, each with fresh folders of its own named after the case.
template <class Case>
class GameRunTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { run = NewRun(this->GetParam().name); }
    void TearDown() override {
        // EPOCHS_KEEP_TEST_OUTPUT keeps the screenshots to look at.
        if (!std::getenv("EPOCHS_KEEP_TEST_OUTPUT")) fs::remove_all(run.root);
    }
    GameRun run;
};

class DamagedDataRun : public GameRunTest<DamageCase> {};

TEST_P(DamagedDataRun, TellsThePlayerOrPlaysOnAndKeepsEverySaveAndPreference) {
    const DamageCase& c = GetParam();
    if (!fs::exists(kSystemFont) || !fs::exists(kOtherFont)) GTEST_SKIP() << "the fonts of install-deps.sh are missing";
    c.damage(run);
    if (HasFailure()) return;
    FillDataFolder(run.data, c.english);
    const auto before = Snapshot(run.data);

    const bool screen = c.outcome == Outcome::Screen;
    Result r = Play(run, screen ? kScreenScript : kPlayScript, !screen);
    SCOPED_TRACE("stderr: " + r.stderrText);

    std::string logLine = c.logLine;
    if (size_t at = logLine.find("{overlay}"); at != std::string::npos)
        logLine.replace(at, std::string("{overlay}").size(), run.overlay.string());
    std::vector<std::string> lines = LinesStartingWith(r.log, logLine);
    ASSERT_EQ(lines.size(), 1u) << "one log line about the damage, not one per use";
    EXPECT_EQ(Snapshot(run.data), before) << "saves and preferences are kept byte for byte";

    switch (c.outcome) {
        case Outcome::Screen: {
            const std::string& message = lines[0];
            EXPECT_EQ(r.status, 2) << "a run that stops on the screen fails as a bad step does";
            EXPECT_THAT(r.stderrText, HasSubstr("the game stopped: " + message));
            ASSERT_TRUE(fs::exists(run.out / "screen.png"));
            json shown = json::parse(ReadFile(run.out / "screen.json"))["state"]["dataError"];
            EXPECT_EQ(shown["file"], c.file);
            EXPECT_EQ(shown["english"], c.english);
            EXPECT_EQ(shown["title"], c.english ? "The game's data is damaged" : "游戏数据已损坏");
            EXPECT_EQ(shown["fileText"], std::string(c.english ? "File: " : "文件：") + c.file);
            EXPECT_EQ(shown["detail"], DataErrorScreen::Detail(message, c.english ? game::Language::English : game::Language::Chinese));
            if (c.english) {
                EXPECT_FALSE(engine::LayoutScripts::ShowsChinese(shown["detail"].get<std::string>(), {}))
                    << "the log's words are Chinese";
            } else {
                EXPECT_EQ(shown["detail"], DataErrorScreen::Shorten(message));
            }
            EXPECT_EQ(shown["quit"], c.english ? "Quit" : "退出");
            EXPECT_FALSE(fs::exists(run.out / "after-quit.json")) << "Quit ends the run";
            break;
        }
        case Outcome::PlaysOn:
            EXPECT_EQ(r.status, 0);
            EXPECT_TRUE(fs::exists(run.out / "board.png"));
            EXPECT_EQ(json::parse(ReadFile(run.out / "board.json"))["state"]["cells"].size(), 100u)
                << "the board plays on";
            break;
        case Outcome::NoStart:
            EXPECT_EQ(r.status, 1);
            EXPECT_THAT(r.stderrText, HasSubstr(lines[0].substr(std::string("[Engine] ").size())));
            EXPECT_FALSE(fs::exists(run.out / "board.png"));
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedDataRun, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A table cut inside a character: the parser's message quotes the bytes it
// read last, half a character among them. The screen still names the file,
// and every dump (the script's and the state file kept while the game runs)
// is well-formed UTF-8 JSON.
struct CutCharacterCase {
    const char* name;
    const char* file;
    const char* logLine;  // the beginning of the one log line about the damage
    bool english;
};
void PrintTo(const CutCharacterCase& c, std::ostream* os) { *os << c.name; }

const CutCharacterCase kCutCharacterCases[] = {
    {"BlockGuideCutInsideACharacter", "Json/blockguide.json", "[StartValues] Json/blockguide 不是有效的 JSON：", false},
    {"TechnologiesCutInsideACharacter", "Json/newtech.json", "[ImportJson] newtech.json 不是有效的 JSON：", true},
};

class DamagedDataCutCharacter : public GameRunTest<CutCharacterCase> {};

// The text of a dump the run wrote, checked to be well-formed UTF-8 JSON.
json ReadDump(const fs::path& path) {
    const std::string text = ReadFile(path);
    EXPECT_TRUE(engine::IsValidUtf8(text)) << path;
    json dump = json::parse(text, nullptr, false);
    EXPECT_FALSE(dump.is_discarded()) << path << " is not JSON";
    return dump;
}

TEST_P(DamagedDataCutCharacter, ShowsTheScreenAndEveryDumpIsValidUtf8) {
    const CutCharacterCase& c = GetParam();
    if (!fs::exists(kSystemFont)) GTEST_SKIP() << "the fonts of install-deps.sh are missing";
    const std::string text = ReadFile(kAssets / c.file);
    // Just after the lead byte of the first character of several bytes past the middle.
    size_t cut = text.size() / 2;
    while (cut < text.size() && static_cast<unsigned char>(text[cut]) < 0xC0) ++cut;
    ASSERT_LT(cut, text.size()) << c.file << " has no character of several bytes in its second half";
    WriteFile(run.overlay / c.file, text.substr(0, cut + 1));
    FillDataFolder(run.data, c.english);
    const auto before = Snapshot(run.data);

    const fs::path stateFile = run.scratch / "state.json";
    Result r = Play(run, kScreenScript, true, {"--state-file", stateFile.string()});
    SCOPED_TRACE("stderr: " + r.stderrText);
    EXPECT_EQ(r.status, 2) << "a run that stops on the screen fails as a bad step does, and does not abort";
    std::vector<std::string> lines = LinesStartingWith(r.log, c.logLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(engine::IsValidUtf8(lines[0])) << "the logged message is well-formed";
    EXPECT_THAT(lines[0], HasSubstr("\xEF\xBF\xBD")) << "the half character is shown as U+FFFD";
    EXPECT_EQ(Snapshot(run.data), before);

    json shown = ReadDump(run.out / "screen.json")["state"]["dataError"];
    EXPECT_EQ(shown["file"], c.file);
    EXPECT_EQ(shown["title"], c.english ? "The game's data is damaged" : "游戏数据已损坏");
    EXPECT_EQ(shown["message"], lines[0]);
    EXPECT_EQ(shown["detail"], DataErrorScreen::Detail(lines[0], c.english ? game::Language::English : game::Language::Chinese));
    ASSERT_TRUE(fs::exists(stateFile));
    EXPECT_EQ(ReadDump(stateFile)["state"]["dataError"]["message"], lines[0]) << "the state file kept the screen";
    EXPECT_FALSE(fs::exists(run.out / "after-quit.json")) << "Quit ends the run";
}

INSTANTIATE_TEST_SUITE_P(Tables, DamagedDataCutCharacter, ::testing::ValuesIn(kCutCharacterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A script or a recording nested far deeper than any the game writes is
// refused with a message before a step is played (exit 2), never by
// overflowing the stack.
struct NestedScriptCase {
    const char* name;
    std::string script;
};
void PrintTo(const NestedScriptCase& c, std::ostream* os) { *os << c.name; }

const NestedScriptCase kNestedScripts[] = {
    {"AListOfSteps", Nested(100000)},
    {"ARecordingsSteps", R"({"seed": 1, "size": [640, 360], "steps": )" + Nested(100000) + "}"},
    {"AStepsEvents", R"([{"do": "load", "scene": "Menu"}, {"do": "frame", "us": 20000, "events": )" + Nested(100000) +
                         "}]"},
};

class DamagedScriptRun : public GameRunTest<NestedScriptCase> {};

TEST_P(DamagedScriptRun, ANestingTooDeepIsRefusedWithAMessage) {
    Result r = Play(run, GetParam().script, true);
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.stderrText, HasSubstr("is nested deeper than 64 levels"));
    EXPECT_TRUE(fs::is_empty(run.out)) << "no step was played";
}

INSTANTIATE_TEST_SUITE_P(Scripts, DamagedScriptRun, ::testing::ValuesIn(kNestedScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedDataRunFont, TheFallbackFontIsNamedInTheLog) {
    GameRun run = NewRun("font");
    if (!fs::exists(kSystemFont) || !fs::exists(kOtherFont)) GTEST_SKIP() << "the fonts of install-deps.sh are missing";
    run.FontsWithTheCjkFontCutShort();
    Result r = Play(run, kPlayScript, true);
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> used = LinesStartingWith(r.log, "[Font] Drawing text with ");
    ASSERT_EQ(used.size(), 1u);
    EXPECT_THAT(used[0], HasSubstr("DejaVu Sans (" + (run.scratch / "fonts" / kOtherFont.filename()).string() + ")"));
    fs::remove_all(run.root);
}

}  // namespace
}  // namespace game
