// The look-book's layout check: reads every dump under a folder (the JSON
// files a headless script's "dump" steps wrote, each with its "layout") and
// lists the boxes that overlap where they should not, by the rules of the
// file given (the veil opacity and the pairs that are on top by design).
//
// Usage: layoutcheck --allowed RULES.json [--english RULES.json] [--overflow RULES.json]
//                    [--report FINDINGS.json] FOLDER
// Exit 0 when nothing overlaps (or overflows), 1 when something does, 2 on a bad file.
// The report holds {"screens": N, "findings": [{"screen", "first", "second",
// "rect"}]}, a screen named by its dump's path below FOLDER without ".json",
// "first" the box drawn first and "second" the box drawn over it.
// With --english RULES.json it also checks the languages, by the folder a
// screen lies below ("<language>-<size>", the language a catalog's code): on
// every screen but a Chinese one ("zh-") each drawn label that shows Chinese,
// on a Chinese screen each label that shows an English word that is not a
// name, and on a translated screen (neither "en-" nor "zh-") each label that
// reads as the same label of the same screen in English ("en-<size>/...")
// does, all outside what that file allows; the report then holds "chinese",
// "english" and "untranslated": [{"screen", "path", "text"}] as well, and any
// of them fails the check too, but on the screens of a language that file's
// "pending" names ({"CODE": "why"}: a catalog not yet complete), which the
// report lists under "pending" instead.
// With --overflow RULES.json it also lists, on every screen, each drawn label
// whose text does not fit its box (wider, taller, or cut by a mask or the
// screen) unless that file allows it; the report then holds "overflows":
// [{"screen", "path", "text", "how", "excess"}], and any of them fails.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutOverflows.h"
#include "engine/ui/LayoutOverlaps.h"
#include "engine/ui/LayoutScripts.h"
#include "engine/ui/ScreenLayout.h"

namespace fs = std::filesystem;

namespace {

bool ReadJson(const fs::path& path, nlohmann::json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    out = nlohmann::json::parse(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), nullptr, false);
    if (out.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return true;
}

// Reads a dump's layout; isScreen is false for a JSON file that holds none.
bool ReadScreen(const fs::path& path, engine::Vec2& canvas, std::vector<engine::LayoutBox>& boxes, bool& isScreen,
                std::string& error) {
    nlohmann::json dump;
    if (!ReadJson(path, dump, error)) return false;
    isScreen = dump.is_object() && dump.contains("layout");
    return !isScreen || engine::ScreenLayout::FromJson(dump["layout"], canvas, boxes, error);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: layoutcheck --allowed RULES.json [--english RULES.json] [--overflow RULES.json] "
                 "[--report FINDINGS.json] FOLDER\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string rulesPath, englishPath, overflowPath, reportPath, folder;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--allowed" && i + 1 < argc) rulesPath = argv[++i];
        else if (arg == "--english" && i + 1 < argc) englishPath = argv[++i];
        else if (arg == "--overflow" && i + 1 < argc) overflowPath = argv[++i];
        else if (arg == "--report" && i + 1 < argc) reportPath = argv[++i];
        else if (!arg.empty() && arg[0] != '-' && folder.empty()) folder = arg;
        else return Usage();
    }
    if (rulesPath.empty() || folder.empty()) return Usage();

    std::string error;
    nlohmann::json document;
    engine::LayoutRules rules;
    if (!ReadJson(rulesPath, document, error) || !engine::LayoutOverlaps::ReadRules(document, rules, error)) {
        std::fprintf(stderr, "layoutcheck: %s: %s\n", rulesPath.c_str(), error.c_str());
        return 2;
    }
    engine::ScriptRules scripts;
    std::set<std::string> pending;  // languages whose texts are still coming into the catalogs
    if (!englishPath.empty()) {
        if (!ReadJson(englishPath, document, error) || !engine::LayoutScripts::ReadRules(document, scripts, error)) {
            std::fprintf(stderr, "layoutcheck: %s: %s\n", englishPath.c_str(), error.c_str());
            return 2;
        }
        if (document.contains("pending")) {
            const nlohmann::json& p = document["pending"];
            bool good = p.is_object();
            for (auto it = p.begin(); good && it != p.end(); ++it) {
                good = it.value().is_string() && !it.value().get<std::string>().empty();
                pending.insert(it.key());
            }
            if (!good) {
                std::fprintf(stderr, "layoutcheck: %s: \"pending\" must map language codes to reasons\n",
                             englishPath.c_str());
                return 2;
            }
        }
    }
    engine::OverflowRules fit;
    if (!overflowPath.empty() &&
        (!ReadJson(overflowPath, document, error) || !engine::LayoutOverflows::ReadRules(document, fit, error))) {
        std::fprintf(stderr, "layoutcheck: %s: %s\n", overflowPath.c_str(), error.c_str());
        return 2;
    }

    std::vector<fs::path> dumps;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") dumps.push_back(it->path());
    if (ec) {
        std::fprintf(stderr, "layoutcheck: %s: %s\n", folder.c_str(), ec.message().c_str());
        return 2;
    }
    std::sort(dumps.begin(), dumps.end());

    nlohmann::json findings = nlohmann::json::array();
    nlohmann::json chinese = nlohmann::json::array();
    nlohmann::json english = nlohmann::json::array();
    nlohmann::json untranslated = nlohmann::json::array();
    nlohmann::json pendingFindings = nlohmann::json::array();
    nlohmann::json overflows = nlohmann::json::array();
    int screens = 0;
    for (const fs::path& path : dumps) {
        engine::Vec2 canvas;
        std::vector<engine::LayoutBox> boxes;
        bool isScreen = false;
        if (!ReadScreen(path, canvas, boxes, isScreen, error)) {
            std::fprintf(stderr, "layoutcheck: %s: %s\n", path.c_str(), error.c_str());
            return 2;
        }
        if (!isScreen) continue;  // preferences, reports and the like
        ++screens;
        std::string screen = fs::relative(path, folder).replace_extension().string();
        // Boxes of the same name (a list of captions, say) may meet the same box more than once.
        std::set<std::tuple<std::string, std::string>> seen;
        for (const engine::LayoutOverlap& o : engine::LayoutOverlaps::Find(boxes, canvas, rules)) {
            if (!seen.insert({o.under, o.over}).second) continue;
            std::printf("%s: %s under %s at x %.0f y %.0f, %.0f x %.0f\n", screen.c_str(), o.under.c_str(), o.over.c_str(),
                        o.area.x, o.area.y, o.area.width, o.area.height);
            findings.push_back({{"screen", screen},
                                {"first", o.under},
                                {"second", o.over},
                                {"rect", {o.area.x, o.area.y, o.area.width, o.area.height}}});
        }
        if (!overflowPath.empty()) {
            for (const engine::OverflowingLabel& o : engine::LayoutOverflows::Find(boxes, fit)) {
                const char* how = engine::LayoutOverflows::Describe(o.kind);
                std::printf("%s: %s is %s by %.0f: %s\n", screen.c_str(), o.path.c_str(), how, o.excess, o.text.c_str());
                overflows.push_back({{"screen", screen}, {"path", o.path}, {"text", o.text}, {"how", how},
                                     {"excess", std::round(o.excess * 10) / 10}});
            }
        }
        if (englishPath.empty()) continue;
        std::string language = screen.substr(0, screen.find('-'));
        bool waiting = pending.count(language) > 0;
        auto list = [&](nlohmann::json& into, const std::vector<engine::ForeignLabel>& found, const char* what) {
            for (const engine::ForeignLabel& f : found) {
                if (!waiting) std::printf("%s: %s %s: %s\n", screen.c_str(), f.path.c_str(), what, f.text.c_str());
                (waiting ? pendingFindings : into).push_back({{"screen", screen}, {"path", f.path}, {"text", f.text}, {"what", what}});
            }
        };
        if (language == "zh") {
            list(english, engine::LayoutScripts::FindEnglish(boxes, scripts), "shows English on a Chinese screen");
            continue;
        }
        list(chinese, engine::LayoutScripts::Find(boxes, scripts.bilingual), "shows Chinese");
        if (language == "en") continue;
        // The same screen in English, when the look-book has it.
        fs::path inEnglish = fs::path(folder) / ("en" + fs::relative(path, folder).string().substr(language.size()));
        engine::Vec2 englishCanvas;
        std::vector<engine::LayoutBox> englishBoxes;
        bool englishScreen = false;
        if (fs::exists(inEnglish) && ReadScreen(inEnglish, englishCanvas, englishBoxes, englishScreen, error) && englishScreen)
            list(untranslated, engine::LayoutScripts::FindUntranslated(boxes, englishBoxes, scripts), "reads as in English");
    }
    std::printf("layoutcheck: %d screens, %zu overlaps", screens, findings.size());
    if (!englishPath.empty())
        std::printf(", %zu Chinese labels on other screens, %zu English labels on Chinese screens, %zu untranslated labels"
                    " (and %zu in languages still pending)",
                    chinese.size(), english.size(), untranslated.size(), pendingFindings.size());
    if (!overflowPath.empty()) std::printf(", %zu texts that do not fit", overflows.size());
    std::printf("\n");
    if (!reportPath.empty()) {
        std::ofstream out(reportPath, std::ios::binary | std::ios::trunc);
        nlohmann::json report{{"screens", screens}, {"findings", findings}};
        if (!englishPath.empty()) {
            report["chinese"] = chinese;
            report["english"] = english;
            report["untranslated"] = untranslated;
            report["pending"] = pendingFindings;
        }
        if (!overflowPath.empty()) report["overflows"] = overflows;
        out << report.dump(1) << "\n";
        if (!out) {
            std::fprintf(stderr, "layoutcheck: %s: cannot be written\n", reportPath.c_str());
            return 2;
        }
    }
    return findings.empty() && chinese.empty() && english.empty() && untranslated.empty() && overflows.empty() ? 0 : 1;
}
