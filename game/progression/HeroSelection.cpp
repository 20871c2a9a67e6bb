#include "game/progression/HeroSelection.h"

#include "game/board/World.h"
#include "game/frontend/Sound.h"
#include "game/progression/ChooseHero.h"

namespace game {

namespace {

// The card picture is drawn 360 x 520.
const engine::Vec2 kCardSize(360, 520);
const engine::Color kNameColour = engine::Color::Hex(0x3b2412);
const engine::Color kTextColour = engine::Color::Hex(0x4a3522);

}  // namespace

HeroSelection* HeroSelection::Create(engine::Node& parent, const std::string& name, engine::Vec2 position,
                                     ChooseHero& panel) {
    HeroSelection* card = parent.Add<HeroSelection>(name);
    card->SetCentered(position, kCardSize);
    card->chooseHero = &panel;

    engine::Node* frame = card->Add<engine::Node>("Frame");
    frame->SetStretch();
    frame->AddImage("Pictures/Panels/card");

    engine::Node* portrait = card->Add<engine::Node>("Image");
    portrait->SetCentered({0, 120}, {220, 220});
    portrait->AddImage("").preserveAspect = true;
    card->image = portrait;

    engine::Node* title = card->Add<engine::Node>("Name");
    title->SetCentered({0, -26}, {330, 56});
    engine::Text& t = title->AddText("", 38, kNameColour);
    t.bestFit = true;
    t.minSize = 22;
    t.maxSize = 38;
    t.wrap = false;
    card->heroName = title;

    engine::Node* text = card->Add<engine::Node>("Discription");
    text->SetCentered({0, -150}, {310, 180});
    engine::Text& d = text->AddText("", 25, kTextColour);
    d.bestFit = true;
    d.minSize = 16;
    d.maxSize = 25;
    d.alignment = engine::TextAlign::UpperCenter;
    card->discription = text;
    return card;
}

void HeroSelection::HightLight() {
    localScale = engine::Vec2(kHighlightScale, kHighlightScale);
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
