// The frame fingerprint decides whether a frame is drawn at all: any visible
// change must change it, or the screen would freeze on a stale picture.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Painter.h"

namespace {

using engine::Color;
using engine::DrawItem;
using engine::Node;

// One row of the parameter table: a single edit to the image node, the label node or the first
// draw item, with the words used to name and print it.
struct Change {
    const char* what;
    std::function<void(Node& image, Node& label, DrawItem& item)> apply;
};

// GoogleTest finds this by argument-dependent lookup and prints the words instead of the raw bytes
// of the struct.
void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class PainterSignatureTest : public ::testing::TestWithParam<Change> {};

TEST_P(PainterSignatureTest, EveryVisibleChangeChangesTheFingerprint) {
    // Names and texts of awkward lengths: changes in their last, partial word count too.
    Node image("Image"), label("Label");
    // The path is 23 bytes and the label below 15 in UTF-8, neither a multiple of 4 or 8, so an
    // edit to the last byte lands in a partial word.
    image.AddImage("Pictures/Blocks/block_0", Color::White());
    label.AddText("方块 12345678", 20, Color::Black());
    std::vector<DrawItem> items(2);
    items[0].node = &image;
    items[1].node = &label;
    const engine::Vec2 screen{1920, 1080};
    uint64_t before = engine::Painter::Signature(items, screen);
    EXPECT_EQ(before, engine::Painter::Signature(items, screen)) << "the same frame, the same fingerprint";
    // The items point at the nodes, so an edit to a node reaches the second fingerprint without
    // rebuilding the list.
    GetParam().apply(image, label, items[0]);
    EXPECT_NE(before, engine::Painter::Signature(items, screen)) << GetParam().what;
}

// Each row makes one edit, so a failure points at one input of the fingerprint. The first-letter
// row cuts three bytes, the UTF-8 length of one Chinese character, and puts another of three bytes
// in front, so the text changes while its length does not.
INSTANTIATE_TEST_SUITE_P(
    Changes, PainterSignatureTest,
    ::testing::Values(
        Change{"last letter of the picture", [](Node& i, Node&, DrawItem&) { i.image->picture.back() = '1'; }},
        Change{"longer picture name", [](Node& i, Node&, DrawItem&) { i.image->picture += "0"; }},
        Change{"last letter of the text", [](Node&, Node& l, DrawItem&) { l.text->text.back() = '9'; }},
        Change{"first letter of the text", [](Node&, Node& l, DrawItem&) { l.text->text = "万" + l.text->text.substr(3); }},
        Change{"text shortened", [](Node&, Node& l, DrawItem&) { l.text->text.pop_back(); }},
        Change{"tint", [](Node& i, Node&, DrawItem&) { i.image->color.g = 0.5f; }},
        Change{"text size", [](Node&, Node& l, DrawItem&) { l.text->fontSize = 21; }},
        Change{"position", [](Node&, Node&, DrawItem& it) { it.world.tx += 1; }},
        Change{"group alpha", [](Node&, Node&, DrawItem& it) { it.alpha = 0.5f; }},
        Change{"clipping switched on", [](Node&, Node&, DrawItem& it) { it.clipped = true; }}),
    [](const ::testing::TestParamInfo<Change>& info) {
        // GoogleTest accepts only letters, digits and underscores here, and the names must differ
        // within the suite: "text size" becomes "text_size".
        std::string name = info.param.what;
        // The cast matters because isalnum is undefined for negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
