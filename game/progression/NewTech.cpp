#include "game/progression/NewTech.h"

#include <algorithm>

#include "engine/anim/AnimController.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/board/Block.h"
#include "game/bar/ButtomUI.h"
#include "game/bar/Resource.h"
#include "game/board/World.h"
#include "game/core/TechRules.h"
#include "game/progression/TechSelection.h"
#include "game/settings/MenuData.h"
#include "game/settings/Texts.h"
#include "game/ui/PanelPalette.h"

namespace game {

using enum BlockKind;

namespace {

const char* kTag = "[NewTech] ";
// The panel's window as drawn (Pictures/Panels/panel_tech), above the
// screen's centre so the bottom bar (220 units tall) stays in sight below it
// with the bar's "New technology!" marker: the window's lower edge is 16 units above the bar.
const engine::Vec2 kWindowSize(1400, 820);
const engine::Vec2 kWindowPosition(0, 106);
// The three cards sit side by side with 70 units between them, high enough
// that a card grown under the pointer stays clear of the lines below.
constexpr float kCardStep = 400;
constexpr float kCardsY = 24;
// The lines below the cards: the eras' heading and two notes in one smaller
// size, a steady 38 units apart, left of the close button.
constexpr float kNotesX = -170;
constexpr float kNotesWidth = 960;
constexpr float kNotesTopY = -268;
constexpr float kNotesStep = 38;
constexpr int kHeadingFont = 28;
constexpr int kNoteFont = 24;
const engine::Color kBackdrop(0, 0, 0, 0.55f);
const engine::Color kTitleColour = palette::kTextOnGold;
const engine::Color kLightText = engine::Color::Hex(0xf4e9c8);
const engine::Color kDimText = engine::Color::Hex(0xd8c9a0);
// The technology pictures: tech_01 ... tech_41.
constexpr int kPictures = 41;

// Gives the two-digit number in the picture names: 7 becomes "07", 41 stays "41".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A null node, or one without a text, is passed over, so the result of a lookup can be handed in
// directly.
void SetText(engine::Node* node, const std::string& value) {
    if (node && node->text) node->text->text = value;
}

// The text may shrink to half its font size to fit the box, so a longer translation of a 44 point
// title can go down to 22.
engine::Node* Label(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                    const std::string& value, int fontSize, engine::Color colour) {
    engine::Node* label = parent.Add<engine::Node>(name);
    label->SetCentered(position, size);
    engine::Text& t = label->AddText(value, fontSize, colour);
    t.bestFit = true;
    t.minSize = fontSize / 2;
    t.maxSize = fontSize;
    return label;
}

}  // namespace

NewTech* NewTech::Create(engine::Node& sceneRoot, World& world) {
    NewTech* tech = sceneRoot.Add<NewTech>("NewTech");
    tech->AddCanvas(kSortOrder);
    tech->world = &world;
    world.newTech = tech;
    for (int n = 1; n <= kPictures; ++n) tech->techSprites.push_back("Pictures/Techs/tech_" + TwoDigits(n));

    engine::Node* panel = tech->Add<engine::Node>("Panel");
    panel->SetStretch();
    panel->AddGroup();
    // The backdrop catches every press, so nothing under the panel is touched while it is up.
    panel->AddImage("", kBackdrop);
    tech->panel = panel;

    engine::Node* window = panel->Add<engine::Node>("Window");
    window->SetCentered(kWindowPosition, kWindowSize);
    window->AddImage("Pictures/Panels/panel_tech");

    tech->title = Label(*window, "Title", {0, 380}, {800, 54}, "", 44, kTitleColour);
    tech->discription = Label(*window, "Discription", {0, 318}, {1200, 46}, "", 30, kLightText);
    tech->ageName = Label(*window, "AgeName", {kNotesX, kNotesTopY}, {kNotesWidth, 36}, "", kHeadingFont, kLightText);
    tech->ageDiscription = Label(*window, "AgeDiscription", {kNotesX, kNotesTopY - kNotesStep}, {kNotesWidth, 32}, "",
                                 kNoteFont, kDimText);
    tech->other = Label(*window, "Other", {kNotesX, kNotesTopY - 2 * kNotesStep}, {kNotesWidth, 32}, "", kNoteFont,
                        kDimText);

    for (int k = 0; k < kCards; ++k) {
        engine::Vec2 at((k - 1) * kCardStep, kCardsY);
        tech->techSelections.push_back(TechSelection::Create(*window, "Card" + std::to_string(k), at, *tech));
    }

    engine::Node* close = window->Add<engine::Node>("Close");
    close->SetCentered({540, kNotesTopY - kNotesStep}, {230, 72});
    close->AddImage("Pictures/Panels/panel_small");
    close->AddButton([tech] { tech->Close(); });
    engine::Node* closeText = close->Add<engine::Node>("Text");
    closeText->SetStretch();
    closeText->AddText("", 32, kLightText).wrap = false;
    tech->closeButton = close;

    engine::Node* agePage = window->Add<engine::Node>("AgePage");
    agePage->SetActive(false);
    tech->agePage = agePage;

    panel->SetActive(false);
    return tech;
}

// "appear" starts true so that the first run is the opening. The animator stays disabled until
// Animate enables it, otherwise it would play while the panel is hidden.
void NewTech::Awake() {
    if (engine::Engine* e = GetEngine()) animator.SetController(e->anims().Get("techPanel"));
    animator.SetTarget(this);
    animator.RegisterEvent("StopAppear", [this] { StopAppear(); });
    animator.RegisterEvent("DisAppear", [this] { DisAppear(); });
    animator.SetBool("appear", true);
    animator.SetEnabled(false);
}

void NewTech::Start() {
    // The scene's own texts, in the language of the preferences World has read by now.
    Language language = LanguageOf(world ? world->menuData : nullptr);
    SetText(discription, Tr(language, "Choose one technology. It costs the culture shown on the card."));
    SetText(ageName, Tr(language, "Technology eras"));
    SetText(ageDiscription, Tr(language, "When every technology of an era has been chosen, the next era is offered."));
    SetText(other, Tr(language, "Not now? Close the panel and click the culture slot later."));
    if (closeButton) SetText(closeButton->Find("Text"), Tr(language, "Later"));
}

void NewTech::Update(float deltaTime) {
    engine::Engine* engine = GetEngine();
    // The flag is cleared before animating, so one press starts the animator once. This comes
    // before the enabled test below, which would otherwise return while the animator is still
    // stopped.
    if (newAge && engine && engine->input().GetMouseButtonDown(0)) {
        newAge = false;
        Animate();
    }
    if (!animator.IsEnabled()) return;
    float unscaled = engine ? engine->time().unscaledDeltaTime : deltaTime;
    animator.Update(deltaTime, unscaled);
}

void NewTech::ShowTech() {
    if (!world || !world->datas) return;
    Language language = LanguageOf(world->menuData);
    SetText(title, Tr(language, "New Technology"));
    engine::Engine* engine = GetEngine();
    // Another pause is showing; the player can open the panel again afterwards.
    if (engine && engine->time().timeScale == 0) return;
    // The choice is the move; taking it back gives the game as it was before the panel opened.
    if (world->frontEnd) world->frontEnd->HoldMove();
    if (engine) engine->time().timeScale = 0;
    if (panel) panel->SetActive(true);

    FillOffer();
    int need = world->datas->nextTechNeed;
    for (int k = 0; k < static_cast<int>(techSelections.size()); ++k) {
        TechSelection* card = techSelections[k];
        if (!card) continue;
        if (k >= static_cast<int>(canUsedTechs.size()) || k >= kCards) {
            card->SetActive(false);
            continue;
        }
        const NewTechJson& offer = canUsedTechs[k];
        card->SetActive(true);
        card->number = offer.number;
        int sprite = offer.number - 1;
        if (card->image && card->image->image)
            card->image->image->picture =
                sprite >= 0 && sprite < static_cast<int>(techSprites.size()) ? techSprites[sprite] : "";
        SetText(card->techName, TableText(language, "newtech name", offer.name, offer.englishName));
        SetText(card->discription, TableText(language, "newtech discription", offer.discription, offer.englishDis));
        SetText(card->price, Fill(Tr(language, "Culture {0}"), {std::to_string(need)}));
    }
    AdjustFoodWeight();
    Animate();
}

// Moves on by one era at most per call. If the next era has nothing to offer either, canUsedTechs
// stays empty and ShowTech hides all the cards.
void NewTech::FillOffer() {
    Datas& d = *world->datas;
    canUsedTechs = TechRules::Offer(d.newTechjsons, d.unlockTechs, d.nowAge);
    if (canUsedTechs.empty()) {
        // Every technology of this era is chosen: the next era's are on offer.
        d.nowAge += 1;
        canUsedTechs = TechRules::Offer(d.newTechjsons, d.unlockTechs, d.nowAge);
    }
}

void NewTech::AdjustFoodWeight() {
    if (!world->menuData) return;
    Datas& d = *world->datas;
    TechRules::AdjustFoodWeight(world->menuData->hard != 0, d.nowTech, d.weightAdjustedAt, d.gailv);
}

// Does not choose a direction: "appear" does, true for opening and false for closing. Without a
// controller the matching end handler runs at once, so the panel is already open, or closed with
// time running, when this returns.
void NewTech::Animate() {
    if (animator.Controller()) {
        animator.SetEnabled(true);
        return;
    }
    // Without its animation file the panel still works, only without motion.
    engine::Log::Warning(std::string(kTag) + "缺少科技面板动画 Anim/techPanel，面板直接打开或关闭。");
    if (animator.GetBool("appear"))
        StopAppear();
    else
        DisAppear();
}

// Clearing "appear" here makes the next Animate play the closing, whether SelectTech or Close asks
// for it.
void NewTech::StopAppear() {
    animator.SetEnabled(false);
    animator.SetBool("appear", false);
    canClick = true;
}

void NewTech::SelectTech(int number) {
    if (!world || !world->datas) return;
    Datas& d = *world->datas;
    if (number < 0 || number >= static_cast<int>(d.newTechjsons.size())) return;
    if (world->frontEnd) world->frontEnd->RecordHeldMove();
    world->AcceptMove(Move::Technology(number));
    d.unlockTechs.push_back(number);
    d.CheckTech(number);
    // The price is the need just reached; any culture above it stays.
    world->culture -= d.nextTechNeed;
    d.nowTech += 1;
    bool lastOfEra = canUsedTechs.size() == 1;
    int difficulty = world->menuData ? world->menuData->difficulty : 0;
    d.nextTechNeed = TechRules::NextNeed(difficulty, d.nowTech, d.nowAge, lastOfEra, d.nextTechNeed);
    if (world->buttomUI && world->buttomUI->culture) world->buttomUI->culture->ChangeText();
    if (lastOfEra) d.nowAge += 1;
    if (world->buttomUI && world->buttomUI->techAwake) world->buttomUI->techAwake->SetActive(false);
    canClick = false;
    // "appear" is false now, so the animator plays the closing.
    if (IsShown()) Animate();
}

// Setting "appear" back to true prepares the next opening. Time was stopped by ShowTech and stays
// stopped until this runs, so every closing has to end here.
void NewTech::DisAppear() {
    animator.SetEnabled(false);
    animator.SetBool("appear", true);
    canClick = false;
    if (panel) panel->SetActive(false);
    if (engine::Engine* engine = GetEngine()) engine->time().timeScale = 1;
}

// Presses during the opening or closing animation are ignored, because canClick is true only
// between StopAppear and the start of the closing.
void NewTech::Close() {
    if (!canClick) return;
    // Closing: no choice can be made any more, and nothing else changes.
    canClick = false;
    Animate();
}

bool NewTech::IsShown() const { return panel && panel->ActiveSelf(); }

nlohmann::json NewTech::DumpState() const {
    nlohmann::json offer = nlohmann::json::array();
    for (const NewTechJson& t : canUsedTechs) offer.push_back(t.number);
    nlohmann::json cards = nlohmann::json::array();
    for (const TechSelection* card : techSelections) {
        if (!card || !card->ActiveSelf()) continue;
        cards.push_back({{"number", card->number},
                         {"name", card->techName && card->techName->text ? card->techName->text->text : ""},
                         {"highlighted", card->OutlineOn()}});
    }
    // The phase tests depend on their order. "appear" is true both when closed and while opening,
    // so the closed case is ruled out first; canClick then picks out the open panel, and only the
    // two animations are left for "appear" to tell apart.
    return {{"shown", IsShown()},
            {"phase", !IsShown()           ? "closed"
                      : canClick           ? "open"
                      : animator.GetBool("appear") ? "opening"
                                                   : "closing"},
            {"canClick", canClick},
            {"newAge", newAge},
            {"animator", animator.IsEnabled() ? animator.CurrentState() : ""},
            {"offer", std::move(offer)},
            {"cards", std::move(cards)}};
}

}  // namespace game
