/*
 * Reads the help pages' caption table from JSON text into plain structures, checking each value
 * before it is used. Parsing is all or nothing: the first wrong entry ends it with a message that
 * names the page and caption, and no partial table is returned.
 */
#include "game/frontend/HelpCaptions.h"

#include <nlohmann/json.hpp>

#include "engine/core/OutsideJson.h"

namespace game {

std::optional<std::vector<std::vector<HelpCaptions::Caption>>> HelpCaptions::Parse(const std::string& text,
                                                                                   std::string& error) {
    nlohmann::json doc = engine::ParseOutsideJson(text);
    // Presence is checked before indexing, because indexing a missing key of this non-const object
    // would insert a null there.
    if (!doc.is_object() || !doc.contains("pages") || !doc["pages"].is_array()) {
        error = "not an object with a list \"pages\"";
        return std::nullopt;
    }
    std::vector<std::vector<Caption>> pages;
    for (size_t p = 0; p < doc["pages"].size(); ++p) {
        const nlohmann::json& list = doc["pages"][p];
        if (!list.is_array()) {
            error = "page " + std::to_string(p + 1) + " is not a list";
            return std::nullopt;
        }
        std::vector<Caption> page;
        for (size_t i = 0; i < list.size(); ++i) {
            const nlohmann::json& c = list[i];
            // Counted from 1 for the reader of the message: p = 0 and i = 2 give "page 1, caption
            // 3".
            std::string where = "page " + std::to_string(p + 1) + ", caption " + std::to_string(i + 1);
            if (!c.is_object() || !c.contains("box") || !c["box"].is_array() || c["box"].size() != 4) {
                error = where + ": needs \"box\" [x, y, width, height]";
                return std::nullopt;
            }
            Caption caption;
            float* box[] = {&caption.x, &caption.y, &caption.width, &caption.height};
            for (size_t k = 0; k < 4; ++k) {
                // The type is tested first, since get would throw on a string.
                if (!c["box"][k].is_number()) {
                    error = where + ": \"box\" holds numbers only";
                    return std::nullopt;
                }
                *box[k] = c["box"][k].get<float>();
            }
            // A box may touch the page's edge: x 1800 with width 120 ends at 1920 and passes,
            // width 121 does not. Empty boxes are refused.
            bool inside = caption.x >= 0 && caption.y >= 0 && caption.width > 0 && caption.height > 0 &&
                          caption.x + caption.width <= kPageWidth && caption.y + caption.height <= kPageHeight;
            if (!inside) {
                error = where + ": the box must lie inside the 1920 x 1080 page";
                return std::nullopt;
            }
            // Optional; without it the caption keeps its default of 32. A value written as 32.0 is
            // not an integer to the JSON library and is refused.
            if (c.contains("size")) {
                if (!c["size"].is_number_integer() || c["size"].get<int>() <= 0) {
                    error = where + ": \"size\" must be a whole number above 0";
                    return std::nullopt;
                }
                caption.size = c["size"].get<int>();
            }
            // Both languages are required for each caption, though an empty string passes. The
            // pointer in each pair sends the text to its own field.
            for (auto [key, field] : {std::pair{"zh", &caption.chinese}, std::pair{"en", &caption.english}}) {
                if (!c.contains(key) || !c[key].is_string()) {
                    error = where + ": needs the text \"" + key + "\"";
                    return std::nullopt;
                }
                *field = c[key].get<std::string>();
            }
            page.push_back(std::move(caption));
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace game
