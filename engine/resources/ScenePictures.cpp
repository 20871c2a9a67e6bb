/*
 * Reads a JSON document into an ordered list of scene names and a table of rasters by screen size
 * and scene, then answers lookups from them. Load fetches and parses the text and hands it to
 * Read, which checks each value before keeping it and accepts the document whole or not at all. Of
 * and After only query what Read left behind, so on an empty object they return empty results.
 */
#include "engine/resources/ScenePictures.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/resources/PictureCache.h"
#include "engine/resources/Resources.h"

namespace engine {

ScenePictures ScenePictures::Load(const Resources& resources, const std::string& path) {
    ScenePictures pictures;
    if (path.empty()) return pictures;
    std::optional<std::string> text = resources.ReadText(path);
    if (!text) return pictures;
    std::string problem;
    nlohmann::json document = ParseOutsideJson(*text, &problem);
    // Read runs only on a document that parsed. After either failure pictures is empty, so callers
    // need no separate error path.
    if (document.is_discarded() || !pictures.Read(document, problem))
        Log::Warning("[Resources] The scenes' pictures in " + path + " cannot be used (" + problem +
                     "); no picture is drawn ahead");
    return pictures;
}

bool ScenePictures::Read(const nlohmann::json& document, std::string& problem) {
    order_.clear();
    screens_.clear();
    // The loops below fill the members as they go, so a failure part way has to clear them again.
    auto fail = [&](const std::string& why) {
        problem = why;
        order_.clear();
        screens_.clear();
        return false;
    };
    // Each contains comes before its lookup, because indexing a const JSON object with an absent
    // key is undefined.
    if (!document.is_object() || !document.contains("order") || !document["order"].is_array() ||
        !document.contains("screens") || !document["screens"].is_object())
        return fail("it needs an \"order\" list and a \"screens\" object");
    for (const auto& scene : document["order"]) {
        if (!scene.is_string()) return fail("\"order\" lists scene names");
        order_.push_back(scene.get<std::string>());
    }
    for (const auto& [screen, scenes] : document["screens"].items()) {
        if (!scenes.is_object()) return fail("screen " + screen + " must map scenes to rasters");
        for (const auto& [scene, rasters] : scenes.items()) {
            if (!rasters.is_array()) return fail("the rasters of " + scene + " must be a list");
            std::vector<Raster>& out = screens_[screen][scene];
            for (const auto& r : rasters) {
                const bool shaped = r.is_array() && r.size() == 4 && r[0].is_string() && r[1].is_number_integer() &&
                                    r[2].is_number_integer() && r[3].is_number_integer();
                // The shape is tested first, since get would throw on a string. Ranges are
                // compared as int64_t, before the narrowing to int could change a large number.
                // ["hill", 640, 360, 0] passes; a frame of 1001 or a width of 640.5 rejects the
                // whole document.
                if (!shaped || r[1].get<int64_t>() <= 0 || r[2].get<int64_t>() <= 0 ||
                    r[1].get<int64_t>() > PictureCache::kMaxSide || r[2].get<int64_t>() > PictureCache::kMaxSide ||
                    r[3].get<int64_t>() < 0 || r[3].get<int64_t>() > kMaxFrame)
                    return fail("a raster of " + scene + " is not [picture, width, height, frame] of 1 to " +
                                std::to_string(PictureCache::kMaxSide) + " pixels");
                out.push_back({r[0].get<std::string>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()});
            }
        }
    }
    return true;
}

std::string ScenePictures::ScreenKey(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Matches the exact screen size, with no fallback to a near one. The reference points into
// screens_ or to the static empty list, so it holds until Read runs again or this object goes
// away.
const std::vector<ScenePictures::Raster>& ScenePictures::Of(const std::string& scene, int width, int height) const {
    static const std::vector<Raster> none;
    auto screen = screens_.find(ScreenKey(width, height));
    if (screen == screens_.end()) return none;
    auto rasters = screen->second.find(scene);
    return rasters == screen->second.end() ? none : rasters->second;
}

// With the order a, b, c, After("a") gives b, c and After("c") gives nothing.
std::vector<std::string> ScenePictures::After(const std::string& scene) const {
    auto at = std::find(order_.begin(), order_.end(), scene);
    if (at == order_.end()) return {};
    return {std::next(at), order_.end()};
}

}  // namespace engine
