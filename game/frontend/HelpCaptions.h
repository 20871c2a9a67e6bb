#pragma once
// The captions of the help pages: for each page, the plates of its picture
// that carry a text, with the text in both languages. The pictures cannot
// hold text, so the help window lays these labels over them. The table is
// designer data ("UI/GameHelp/help_captions"), drawn with the pages.
#include <optional>
#include <string>
#include <vector>

namespace game {

class HelpCaptions {
public:
    // The pages' pictures are drawn on a frame of this size.
    static constexpr float kPageWidth = 1920;
    static constexpr float kPageHeight = 1080;
    static constexpr const char* Resource = "UI/GameHelp/help_captions";

    struct Caption {
        float x = 0, y = 0, width = 0, height = 0;  // the plate, in page units from the top left
        int size = 32;                              // the largest font size
        std::string chinese, english;
    };

    // Captions by page; nothing (and error says why) when the text is not such a table.
    static std::optional<std::vector<std::vector<Caption>>> Parse(const std::string& text, std::string& error);
};

}  // namespace game
