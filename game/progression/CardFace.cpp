/*
 * Adds four child nodes to a card node and hands back plain pointers to them, so the caller can
 * fill in the picture and the texts later. Positions and sizes come from the caller's layout,
 * while the colours and the smallest font sizes are fixed here for every card.
 */
#include "game/progression/CardFace.h"

namespace game {
namespace {
const engine::Color kNameColour = engine::Color::Hex(0x3b2412);
const engine::Color kTextColour = engine::Color::Hex(0x4a3522);
// Smallest sizes that still read at 1280 x 720.
constexpr int kNameMinSize = 22;
constexpr int kTextMinSize = 16;
constexpr int kTextMaxSize = 25;
}  // namespace

CardFace CardFace::Build(engine::Node& card, const Layout& layout) {
    CardFace face;
    face.frame = card.Add<engine::Node>("Frame");
    face.frame->SetStretch();
    face.frame->AddImage("Pictures/Panels/card");

    face.picture = card.Add<engine::Node>("Image");
    face.picture->SetCentered(layout.picturePosition, layout.pictureSize);
    face.picture->AddImage("").preserveAspect = true;

    face.name = card.Add<engine::Node>("Name");
    face.name->SetCentered(layout.namePosition, layout.nameSize);
    // With wrapping off the name stays on one line, so a long one shrinks from layout.nameFontSize
    // towards 22 instead of breaking.
    engine::Text& t = face.name->AddText("", layout.nameFontSize, kNameColour);
    t.bestFit = true;
    t.minSize = kNameMinSize;
    t.maxSize = layout.nameFontSize;
    t.wrap = false;

    face.description = card.Add<engine::Node>("Discription");
    face.description->SetCentered(layout.textPosition, layout.textSize);
    engine::Text& d = face.description->AddText("", kTextMaxSize, kTextColour);
    d.bestFit = true;
    d.minSize = kTextMinSize;
    d.maxSize = kTextMaxSize;
    d.alignment = engine::TextAlign::UpperCenter;
    return face;
}

}  // namespace game
