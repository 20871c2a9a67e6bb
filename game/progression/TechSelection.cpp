/*
 * Builds the cards of the technology panel and turns pointer events into their hover look or a
 * choice. Create hangs the labels and picture under the card and leaves it at rest; enter and exit
 * then switch scale, outline and picture tint together. A click hands the card's number to the
 * panel, which decides through canClick whether it counts.
 */
#include "game/progression/TechSelection.h"

#include "game/board/World.h"
#include "game/effects/Sound.h"
#include "game/progression/CardFace.h"
#include "game/progression/NewTech.h"

namespace game {

namespace {

// The card's size in the reference frame: the card picture (drawn 360 x 520)
// a little smaller, so a hovered card still clears the panel's texts.
const engine::Vec2 kCardSize(330, 477);
const engine::Color kPriceColour = engine::Color::Hex(0x1f4f8a);
// A warm gold rim, thick enough to read at 1280 x 720.
const engine::Color kOutlineColour = engine::Color::Hex(0xffd24a);
const engine::Vec2 kOutlineDistance(5, -5);

Sound* PanelSound(const NewTech* panel) { return panel && panel->world ? panel->world->sound : nullptr; }

}  // namespace

TechSelection* TechSelection::Create(engine::Node& parent, const std::string& name, engine::Vec2 position,
                                     NewTech& panel) {
    TechSelection* card = parent.Add<TechSelection>(name);
    card->SetCentered(position, kCardSize);
    // Only the panel is set here; number stays 0 until it is assigned elsewhere, and a click
    // passes on whatever it holds then.
    card->newTech = &panel;

    CardFace face = CardFace::Build(*card, {{0, 106}, {200, 200}, {0, -22}, {300, 52}, 36, {0, -120}, {284, 140}});
    card->outline = face.frame;
    card->image = face.picture;
    card->techName = face.name;
    card->discription = face.description;

    engine::Node* cost = card->Add<engine::Node>("Price");
    cost->SetCentered({0, -206}, {284, 38});
    cost->AddText("", 27, kPriceColour).wrap = false;
    card->price = cost;

    // Must follow the wiring above: the rest tint goes through image, which is null before it.
    card->NoHightLight();
    return card;
}

void TechSelection::SetTint(float shade) {
    if (image && image->image) image->image->color = engine::Color(shade, shade, shade, 1);
}

void TechSelection::HightLight() {
    localScale = engine::Vec2(kHighlightScale, kHighlightScale);
    // A repeated enter keeps the outline already there, though the sound plays again.
    if (outline && !outline->outline) {
        outline->outline = std::make_unique<engine::Outline>();
        outline->outline->effectColor = kOutlineColour;
        outline->outline->effectDistance = kOutlineDistance;
    }
    if (Sound* sound = PanelSound(newTech)) sound->PlaySound(sound->selection);
    SetTint(kHighlightTint);
}

void TechSelection::NoHightLight() {
    localScale = engine::Vec2(1, 1);
    if (outline) outline->outline.reset();
    SetTint(kRestTint);
}

void TechSelection::SetetThis() {
    // A click before the panel is ready ends here, with neither a choice nor a sound.
    if (!newTech || !newTech->canClick) return;
    newTech->SelectTech(number);
    if (Sound* sound = PanelSound(newTech)) sound->PlaySound(sound->newTech);
}

bool TechSelection::OnPointerEnter(engine::PointerEvent&) {
    HightLight();
    return true;
}

bool TechSelection::OnPointerExit(engine::PointerEvent&) {
    NoHightLight();
    return true;
}

bool TechSelection::OnPointerClick(engine::PointerEvent&) {
    SetetThis();
    return true;
}

}  // namespace game
