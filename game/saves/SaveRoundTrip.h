#pragma once
// What a save keeps, stated on the battle scene's state dumps: compares a
// dump taken when a game was saved with one taken once that slot has been
// loaded into a fresh battle scene, field by field over everything a slot
// records, and names the fields that differ. Amounts still flying to a
// counter when saving count as part of that stock; lists the board keeps in
// an order of its own (wars, wonders) compare as sets. The bot's save check
// and the tests use it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class SaveRoundTrip {
public:
    // The compared fields, as paths into the dump's state ("datas/pool").
    static const std::vector<std::string>& Fields();
    // The fields of Fields() that differ ("food: 12 != 10"); empty when the load gave back the save.
    static std::vector<std::string> Differences(const nlohmann::json& atSave, const nlohmann::json& afterLoad);
};

}  // namespace game
