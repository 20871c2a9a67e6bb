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
// With --english RULES.json it also lists, on every screen below a folder
// whose name begins "en-", each drawn label that shows Chinese outside the
// parts that file allows; the report then holds "chinese": [{"screen",
// "path", "text"}] as well, and any of them fails the check too.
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
    std::vector<engine::AllowedText> bilingual;
    if (!englishPath.empty() &&
        (!ReadJson(englishPath, document, error) || !engine::LayoutScripts::ReadAllowed(document, bilingual, error))) {
        std::fprintf(stderr, "layoutcheck: %s: %s\n", englishPath.c_str(), error.c_str());
        return 2;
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
    nlohmann::json overflows = nlohmann::json::array();
    int screens = 0;
    for (const fs::path& path : dumps) {
        nlohmann::json dump;
        if (!ReadJson(path, dump, error)) {
            std::fprintf(stderr, "layoutcheck: %s: %s\n", path.c_str(), error.c_str());
            return 2;
        }
        if (!dump.is_object() || !dump.contains("layout")) continue;  // preferences, reports and the like
        engine::Vec2 canvas;
        std::vector<engine::LayoutBox> boxes;
        if (!engine::ScreenLayout::FromJson(dump["layout"], canvas, boxes, error)) {
            std::fprintf(stderr, "layoutcheck: %s: %s\n", path.c_str(), error.c_str());
            return 2;
        }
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
        if (englishPath.empty() || screen.rfind("en-", 0) != 0) continue;
        for (const engine::ForeignLabel& f : engine::LayoutScripts::Find(boxes, bilingual)) {
            std::printf("%s: %s shows Chinese in English: %s\n", screen.c_str(), f.path.c_str(), f.text.c_str());
            chinese.push_back({{"screen", screen}, {"path", f.path}, {"text", f.text}});
        }
    }
    std::printf("layoutcheck: %d screens, %zu overlaps", screens, findings.size());
    if (!englishPath.empty()) std::printf(", %zu Chinese labels on English screens", chinese.size());
    if (!overflowPath.empty()) std::printf(", %zu texts that do not fit", overflows.size());
    std::printf("\n");
    if (!reportPath.empty()) {
        std::ofstream out(reportPath, std::ios::binary | std::ios::trunc);
        nlohmann::json report{{"screens", screens}, {"findings", findings}};
        if (!englishPath.empty()) report["chinese"] = chinese;
        if (!overflowPath.empty()) report["overflows"] = overflows;
        out << report.dump(1) << "\n";
        if (!out) {
            std::fprintf(stderr, "layoutcheck: %s: cannot be written\n", reportPath.c_str());
            return 2;
        }
    }
    return findings.empty() && chinese.empty() && overflows.empty() ? 0 : 1;
}
