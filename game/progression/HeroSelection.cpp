/*
 * Builds one card of the hero choice and turns pointer events into its reactions. Entering and
 * leaving change the scale, while a click passes the card's number to the panel. The card does not
 * decide whether a click counts; ChooseHero::SelectThis does.
 */
#include "game/progression/HeroSelection.h"

#include "game/board/World.h"
#include "game/effects/Sound.h"
#include "game/progression/CardFace.h"
#include "game/progression/ChooseHero.h"

namespace game {

namespace {

// The card picture is drawn 360 x 520.
const engine::Vec2 kCardSize(360, 520);

}  // namespace

HeroSelection* HeroSelection::Create(engine::Node& parent, const std::string& name, engine::Vec2 position,
                                     ChooseHero& panel) {
    HeroSelection* card = parent.Add<HeroSelection>(name);
    card->SetCentered(position, kCardSize);
    card->chooseHero = &panel;

    // The face supplies the three child nodes, kept here so the panel can fill them later.
    CardFace face = CardFace::Build(*card, {{0, 120}, {220, 220}, {0, -26}, {330, 56}, 38, {0, -150}, {310, 180}});
    card->image = face.picture;
    card->heroName = face.name;
    card->discription = face.description;
    return card;
}

void HeroSelection::HightLight() {
    localScale = engine::Vec2(kHighlightScale, kHighlightScale);
    // The world is reached through the panel, so a card without one still grows but makes no
    // sound.
    World* world = chooseHero ? chooseHero->world : nullptr;
    if (world && world->sound) world->sound->PlaySound(world->sound->selection);
}

void HeroSelection::NoHightLight() { localScale = engine::Vec2(1, 1); }

void HeroSelection::SelectThis() {
    if (chooseHero) chooseHero->SelectThis(number);
}

bool HeroSelection::OnPointerEnter(engine::PointerEvent&) {
    HightLight();
    return true;
}

bool HeroSelection::OnPointerExit(engine::PointerEvent&) {
    NoHightLight();
    return true;
}

bool HeroSelection::OnPointerClick(engine::PointerEvent&) {
    SelectThis();
    return true;
}

}  // namespace game
