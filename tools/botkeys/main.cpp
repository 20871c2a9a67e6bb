// botkeys: the balance bot's next decision as the keys a player presses, for
// a game played in a real window that keeps its state in a file
// (epochs --state-file FILE).
//
// Usage: botkeys STATE.json [--seed S] [--difficulty 1|2] [--attempt N] [--after K]
// Prints the keys on one line (X key names, for xdotool key; an empty line
// when the game must first be waited for) and what they do on stderr.
// --attempt N: the same keys were already sent N times on this very state
// without changing it (a drop refused): no skill then, other tie-breaks.
// --after K: K keys were sent so far; until the game has taken them all (the
// state file's "input" "keyPresses"), the answer is to wait.
// Exit status: 0 keys or wait, 3 the game is won, 4 it is lost or stuck, 2 a
// state file that cannot be read.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "KeyPlanner.h"

namespace {

int Usage(const std::string& why) {
    std::fprintf(stderr, "botkeys: %s\nusage: botkeys STATE.json [--seed S] [--difficulty 1|2] [--attempt N] [--after K]\n", why.c_str());
    return 2;
}

bool ParseNumber(const char* text, unsigned long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    return end && *end == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    unsigned long long seed = 1, difficulty = 1, attempt = 0, after = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seed") {
            if (i + 1 >= argc || !ParseNumber(argv[++i], seed)) return Usage("--seed needs a number");
        } else if (a == "--difficulty") {
            if (i + 1 >= argc || !ParseNumber(argv[++i], difficulty) || difficulty < 1 || difficulty > 2)
                return Usage("--difficulty needs 1 (Easy) or 2 (Normal)");
        } else if (a == "--attempt") {
            if (i + 1 >= argc || !ParseNumber(argv[++i], attempt) || attempt > 1000000)
                return Usage("--attempt needs a count");
        } else if (a == "--after") {
            if (i + 1 >= argc || !ParseNumber(argv[++i], after)) return Usage("--after needs a count of keys");
        } else if (path.empty() && !a.starts_with("--")) {
            path = a;
        } else {
            return Usage("unknown option " + a);
        }
    }
    if (path.empty()) return Usage("no state file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Usage("cannot read " + path);
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (!dump.is_object()) return Usage(path + " is not a JSON object");
    if (after > 0) {
        const nlohmann::json* taken = dump.contains("input") && dump["input"].is_object() && dump["input"].contains("keyPresses")
                                          ? &dump["input"]["keyPresses"]
                                          : nullptr;
        if (!taken || !taken->is_number_integer())
            return Usage(path + " counts no key presses (is it written by epochs --state-file?)");
        if (taken->get<long long>() < static_cast<long long>(after)) {
            std::printf("\n");
            std::fprintf(stderr, "the game has not taken every key sent yet\n");
            return 0;
        }
    }
    bot::KeyPlan plan;
    try {
        bot::PlanOptions options;
        options.seed = seed;
        options.difficulty = static_cast<int>(difficulty);
        options.attempt = static_cast<int>(attempt);
        plan = bot::KeyPlanner::Next(dump, options);
    } catch (const std::exception& e) {
        return Usage(path + " lacks what the decision needs: " + e.what());
    }
    std::string line;
    for (const std::string& k : plan.keys) line += (line.empty() ? "" : " ") + k;
    std::printf("%s\n", line.c_str());
    std::fprintf(stderr, "%s\n", plan.what.c_str());
    switch (plan.kind) {
        case bot::KeyPlan::Kind::Won: return 3;
        case bot::KeyPlan::Kind::Lost: return 4;
        default: return 0;
    }
}
