/*
 * Compares two JSON dumps of a game, one taken at saving and one after loading, and reports each
 * listed field that differs. Differences walks the paths from Fields, finds each in both dumps
 * through At, and brings values whose form may change across a save to a common form before
 * comparing. The dumps themselves are never altered.
 */
#include "game/saves/SaveRoundTrip.h"

#include <algorithm>

namespace game {

namespace {

using Json = nlohmann::json;

// The skill statistics are completed with zeros to this length when a slot is written.
constexpr std::size_t kMinSkillCounts = 20;

// Follows a slash-separated path through nested objects: "board/lands" looks up "board", then
// "lands" inside it. Gives nullptr when a step is missing or its parent is no object. The result
// points into state, so it must not outlive it.
const Json* At(const Json& state, const std::string& path) {
    const Json* node = &state;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string key = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!node->is_object() || !node->contains(key)) return nullptr;
        node = &(*node)[key];
        // Must stop here after the last key: npos + 1 wraps to 0 and would restart the path.
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

Json SortedCells(const Json& list) {
    Json sorted = list;
    // Order is ignored but duplicates still count.
    if (sorted.is_array()) std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// The board as a slot records it: kind, land, level, number and speed of every non-empty cell.
Json SavedCells(const Json& cells) {
    Json out = Json::array();
    if (!cells.is_array()) return out;
    for (const Json& c : cells) {
        if (c.value("kind", 0) == 0) continue;
        // Rows keep the dump's order, so the same cells listed differently count as a difference.
        out.push_back({c.value("x", -1), c.value("y", -1), c.value("kind", 0), c.value("land", 0),
                       c.value("level", 0), c.value("number", 0), c.value("speed", 0)});
    }
    return out;
}

// [3, 1] becomes 3, 1 and eighteen zeros, so it matches its padded form; longer lists stay whole.
Json PaddedCounts(const Json& counts) {
    Json out = counts.is_array() ? counts : Json::array();
    while (out.size() < kMinSkillCounts) out.push_back(0);
    return out;
}

}  // namespace

// A path added here is compared exactly unless Differences has a branch for it.
const std::vector<std::string>& SaveRoundTrip::Fields() {
    static const std::vector<std::string> fields = {
        "hard", "difficulty", "cells", "wars", "buildings", "wideLimit", "hightLimit", "speed", "food", "rock",
        "culture", "foodCost", "eraIndex", "board/position", "board/lands",
        "calendar/turn", "calendar/year", "calendar/backAge", "calendar/lastTurn", "calendar/yearText",
        "calendar/ageText", "calendar/background", "calendar/music",
        "datas/gailv", "datas/lows", "datas/limits", "datas/pool", "datas/poolNumber", "datas/unlockTechs",
        "datas/nowTech", "datas/nowAge", "datas/nextTechNeed", "datas/AddReported", "datas/foodProduction",
        "datas/industryProduction", "datas/cultureProduction", "datas/combineCount", "datas/wonderBuild",
        "datas/monsterKill", "datas/wars", "datas/nuclearBomb", "datas/skillCounts",
        "bar/skillNumbers", "bar/heroNumbers", "heroes/canPickHeros", "heroes/showedHeros", "seed", "randomState",
        "datas/weightAdjustedAt"};
    return fields;
}

std::vector<std::string> SaveRoundTrip::Differences(const Json& atSave, const Json& afterLoad) {
    std::vector<std::string> out;
    for (const std::string& field : Fields()) {
        const Json* a = At(atSave, field);
        const Json* b = At(afterLoad, field);
        // A missing field becomes null, so one absent from both dumps counts as equal.
        Json expected = a ? *a : Json();
        Json actual = b ? *b : Json();
        if (field == "food" || field == "rock" || field == "culture") {
            // In flight when saved: part of the stock; a fresh scene has nothing in flight.
            const Json* flying = At(atSave, "numberWait/" + field);
            const Json* flyingAfter = At(afterLoad, "numberWait/" + field);
            // For example, 50 in stock with 10 in flight at saving matches 60 after loading.
            expected = expected.get<int>() + (flying ? flying->get<int>() : 0);
            actual = actual.get<int>() + (flyingAfter ? flyingAfter->get<int>() : 0);
        } else if (field == "cells") {
            expected = SavedCells(expected);
            actual = SavedCells(actual);
        } else if (field == "wars" || field == "buildings") {
            expected = SortedCells(expected);
            actual = SortedCells(actual);
        } else if (field == "datas/skillCounts") {
            expected = PaddedCounts(expected);
            actual = PaddedCounts(actual);
        }
        if (expected != actual) out.push_back(field + ": " + expected.dump() + " != " + actual.dump());
    }
    return out;
}

}  // namespace game
