/*
 * Builds and runs the panel that offers the player two heroes and hands the chosen one to the
 * bottom bar. An offer is drawn ahead of time: PickTwoHero fills canPickHeros, OpenChoose shows
 * that offer and starts the opening animation, and EndAnimator then lets a card be picked.
 * SelectThis records the choice, draws the next offer and hides the panel. While open, the panel
 * switches between a full window and a small tab, so the board can be looked at before choosing.
 */
#include "game/progression/ChooseHero.h"

#include <algorithm>

#include "engine/anim/AnimController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "game/bar/ButtomUI.h"
#include "game/board/World.h"
#include "game/effects/Sound.h"
#include "game/progression/Hero.h"
#include "game/progression/HeroSelection.h"
#include "game/progression/HeroShow.h"
#include "game/settings/MenuData.h"
#include "game/settings/Texts.h"
#include "game/ui/PanelPalette.h"

namespace game {

namespace {

const char* kTag = "[ChooseHero] ";
// The full form as drawn (Pictures/Panels/panel_hero), a little above the
// screen's centre so the bottom bar (220 units tall) stays in sight, even at
// the opening's overshoot (scale 1.03 about the screen's centre).
const engine::Vec2 kWindowSize(1000, 760);
// The window's lower edge lies at 75 - 380 = -305, and at scale 1.03 it reaches about -314.
const engine::Vec2 kWindowPosition(0, 75);
// The two cards side by side with 80 units between them.
constexpr float kCardX = 220;
// High enough that a hovered card (scaled 1.1) stays clear of the button below it.
constexpr float kCardsY = 0;
// The collapsed form: a tab at the right edge, clear of the board.
const engine::Vec2 kTabSize(360, 150);
// Measured from the right edge to the tab's centre: half the width is 180, so 20 units stay free
// between the tab and the edge.
const engine::Vec2 kTabPosition(-200, 120);
const engine::Color kTitleColour = palette::kTextOnGold;
const engine::Color kLightText = engine::Color::Hex(0xf4e9c8);

// Pads to match the picture names: 7 gives "07" and 12 stays "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A missing node, or one without a text, is skipped, so callers need not check their labels first.
void SetText(engine::Node* node, const std::string& value) {
    if (node && node->text) node->text->text = value;
}

// Makes an empty one-line label whose text shrinks to fit, down to half its size: a 44 point title
// may go to 22. FillTexts supplies the words later.
engine::Node* Label(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                    int fontSize, engine::Color colour) {
    engine::Node* label = parent.Add<engine::Node>(name);
    label->SetCentered(position, size);
    engine::Text& t = label->AddText("", fontSize, colour);
    t.bestFit = true;
    t.minSize = fontSize / 2;
    t.maxSize = fontSize;
    t.wrap = false;
    return label;
}

engine::Node* Button(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                     std::function<void()> onClick) {
    engine::Node* button = parent.Add<engine::Node>(name);
    button->SetCentered(position, size);
    button->AddImage("Pictures/Panels/panel_small");
    button->AddButton(std::move(onClick));
    // FillTexts finds this child by path, as in "Collapse/Text", so its name and the button's name
    // must change together with those lookups.
    engine::Node* text = button->Add<engine::Node>("Text");
    text->SetStretch();
    engine::Text& label = text->AddText("", 30, kLightText);
    label.wrap = false;
    // A longer language's words shrink to stay on the button.
    label.bestFit = true;
    label.minSize = 16;
    label.maxSize = 30;
    return button;
}

}  // namespace

// Builds the whole panel hidden and registers it with world. The bottom bar should exist by now,
// because its hero slots get their world at the end of this method.
ChooseHero* ChooseHero::Create(engine::Node& sceneRoot, World& world) {
    ChooseHero* choose = sceneRoot.Add<ChooseHero>("ChooseHero");
    choose->AddCanvas(kSortOrder);
    choose->world = &world;
    choose->datas = world.datas;
    world.chooseHero = choose;

    if (world.datas) {
        std::vector<std::string>& portraits = world.datas->heroSprites;
        // Every entry starts blank and the portraits are then written by index, so kPortraits and
        // kEmptySlotPicture must stay within kHeroSprites.
        portraits.assign(kHeroSprites, "");
        for (int n = 0; n < kPortraits; ++n) portraits[n] = "Pictures/Heroes/hero_" + TwoDigits(n);
        portraits[HeroShow::kEmptySlotPicture] = "Pictures/Heroes/hero_empty";
    }

    engine::Node* panel = choose->Add<engine::Node>("Panel");
    panel->SetStretch();
    panel->AddGroup();
    choose->panel = panel;

    engine::Node* big = panel->Add<engine::Node>("Big");
    big->SetCentered(kWindowPosition, kWindowSize);
    big->AddImage("Pictures/Panels/panel_hero");
    choose->big = big;
    choose->title = Label(*big, "Title", {0, 352}, {700, 56}, 44, kTitleColour);
    for (int k = 0; k < kOffered; ++k) {
        // Card 0 stands at x = -220 and card 1 at 220; a third card would land on top of card 1.
        engine::Vec2 at(k == 0 ? -kCardX : kCardX, kCardsY);
        choose->heroSelections.push_back(HeroSelection::Create(*big, "Card" + std::to_string(k), at, *choose));
    }
    Button(*big, "Collapse", {0, -330}, {340, 64}, [choose] { choose->ShowSmall(); });

    engine::Node* small = panel->Add<engine::Node>("Small");
    small->SetAnchored({1, 0.5f}, {0.5f, 0.5f}, kTabPosition, kTabSize);
    small->AddImage("Pictures/Panels/panel_hero");
    choose->small = small;
    choose->title2 = Label(*small, "Title", {0, 30}, {320, 50}, 38, kLightText);
    Button(*small, "Expand", {0, -36}, {260, 56}, [choose] { choose->ShowBig(); });
    small->SetActive(false);
    panel->SetActive(false);

    HeroShow::Create(world);
    if (world.buttomUI)
        for (Hero* slot : world.buttomUI->heroes)
            if (slot) slot->world = &world;
    return choose;
}

void ChooseHero::Awake() {
    if (engine::Engine* e = GetEngine()) animator.SetController(e->anims().Get("heroChoose"));
    animator.SetTarget(this);
    // This event is what ends the opening. An animation that does not fire it under this name
    // leaves canPick false, and no card can be chosen.
    animator.RegisterEvent("EndAnimator", [this] { EndAnimator(); });
    animator.SetEnabled(false);
}

void ChooseHero::Update(float deltaTime) {
    if (!animator.IsEnabled()) return;
    // Without an engine, deltaTime stands in for the unscaled time as well.
    float unscaled = GetEngine() ? GetEngine()->time().unscaledDeltaTime : deltaTime;
    animator.Update(deltaTime, unscaled);
}

// Lists, in table order, the heroes available in era and not yet taken. Both ends count: a row
// from 2 to 4 fits eras 2, 3 and 4.
std::vector<int> ChooseHero::Candidates(const std::vector<HeroJson>& table, int era, const std::vector<int>& taken) {
    std::vector<int> out;
    for (const HeroJson& row : table)
        if (row.startAge <= era && era <= row.endAge &&
            std::find(taken.begin(), taken.end(), row.number) == taken.end())
            out.push_back(row.number);
    return out;
}

void ChooseHero::PickTwoHero() {
    if (!datas) return;
    // With no offer standing the draw is for era 0, otherwise for the era after the current one: a
    // choice made in era 2 prepares the offer for era 3. The test must come before the clear
    // below.
    int era = canPickHeros.empty() ? 0 : (world ? world->EraIndex() : 0) + 1;
    canPickHeros.clear();
    std::vector<int> candidates = Candidates(datas->heroJsons, era, showedHeros);
    if (static_cast<int>(candidates.size()) < kOffered) {
        // An offer is two heroes or none: the table has run out for this era.
        engine::Log::Warning(std::string(kTag) + "时代 " + std::to_string(era) + " 可选英雄不足两位，本次不提供英雄。");
        return;
    }
    // With neither random source, k stays 0 and the first two candidates in table order are
    // offered.
    engine::Random* random = GetEngine() ? &GetEngine()->random() : datas->random;
    for (int i = 0; i < kOffered; ++i) {
        int k = random ? random->Range(0, static_cast<int>(candidates.size())) : 0;
        canPickHeros.push_back(candidates[k]);
        // Removing the drawn hero keeps the two cards different: from 3, 5, 8 a k of 1 takes 5 and
        // leaves 3 and 8 for the second draw.
        candidates.erase(candidates.begin() + k);
    }
}

void ChooseHero::OpenChoose() {
    // A failed draw leaves the offer empty, and then the panel does not open at all.
    if (canPickHeros.size() != static_cast<size_t>(kOffered)) return;
    if (panel) panel->SetActive(true);
    opened += 1;
    // Cards stay locked until EndAnimator, so a click during the opening chooses nothing.
    canPick = false;
    ShowBig();
    FillTexts();
    UpdateHero();
    for (HeroSelection* card : heroSelections)
        if (card) card->NoHightLight();
    if (animator.Controller()) {
        // Switched off first, so that it is enabled afresh even if it was still running.
        animator.SetEnabled(false);
        animator.SetEnabled(true);
        return;
    }
    engine::Log::Warning(std::string(kTag) + "缺少英雄面板动画 Anim/heroChoose，面板直接打开。");
    // Does by hand what the animation's last event would do; otherwise the cards would stay
    // locked.
    EndAnimator();
}

void ChooseHero::FillTexts() {
    Language language = LanguageOf(world ? world->menuData : nullptr);
    // The heading and the tab share their English words but have separate contexts, so a language
    // can word them differently.
    SetText(title, TrC(language, "hero choice title", "Choose Hero"));
    SetText(title2, TrC(language, "hero choice tab", "Choose Hero"));
    if (big) SetText(big->Find("Collapse/Text"), Tr(language, "Look at the board"));
    if (small) SetText(small->Find("Expand/Text"), Tr(language, "Show heroes"));
}

void ChooseHero::UpdateHero() {
    if (!datas) return;
    Language language = LanguageOf(world ? world->menuData : nullptr);
    for (int k = 0; k < static_cast<int>(heroSelections.size()); ++k) {
        HeroSelection* card = heroSelections[k];
        if (!card) continue;
        int n = k < static_cast<int>(canPickHeros.size()) ? canPickHeros[k] : -1;
        // The hero number is also the index into heroJsons and heroSprites, so each row's number
        // must equal its position in the table. A card without a valid number keeps its former
        // content.
        if (n < 0 || n >= static_cast<int>(datas->heroJsons.size())) continue;
        const HeroJson& row = datas->heroJsons[n];
        card->number = n;
        if (card->image && card->image->image)
            card->image->image->picture = n < static_cast<int>(datas->heroSprites.size()) ? datas->heroSprites[n] : "";
        SetText(card->heroName, TableText(language, "hero name", row.name, row.englishName));
        SetText(card->discription, TableText(language, "hero discription", row.discription, row.englishDis));
    }
}

// Here n is a hero number, not a card's place. The canPick test also stops a second choice after
// the first has closed the panel.
void ChooseHero::SelectThis(int n) {
    if (!canPick) return;
    // Runs before the bar, showedHeros and the offer change, so it meets the state from before the
    // choice.
    if (world) world->AcceptMove(Move::HeroChoice(n));
    if (world && world->buttomUI) {
        world->buttomUI->heroNumbers.push_back(n);
        world->buttomUI->UpdateHero();
    }
    if (world && world->sound) world->sound->PlaySound(world->sound->newTech);
    // Must precede PickTwoHero, or the hero just chosen could be offered again. The one passed
    // over is not recorded here and remains a candidate.
    showedHeros.push_back(n);
    PickTwoHero();
    UpdateHero();
    canPick = false;
    if (panel) panel->SetActive(false);
}

void ChooseHero::EndAnimator() {
    // Sets full size outright, whatever scale the animation left behind.
    if (panel) panel->localScale = engine::Vec2(1, 1);
    animator.SetEnabled(false);
    canPick = true;
}

void ChooseHero::ShowBig() {
    if (big) big->SetActive(true);
    if (small) small->SetActive(false);
}

void ChooseHero::ShowSmall() {
    if (big) big->SetActive(false);
    if (small) small->SetActive(true);
}

// Also true while collapsed to the tab, since only the inner forms are switched then.
bool ChooseHero::IsShown() const { return panel && panel->ActiveSelf(); }

nlohmann::json ChooseHero::DumpState() const {
    nlohmann::json cards = nlohmann::json::array();
    for (const HeroSelection* card : heroSelections)
        if (card)
            cards.push_back({{"number", card->number},
                             {"name", card->heroName && card->heroName->text ? card->heroName->text->text : ""}});
    // Hidden is tested first because big and small keep their own active flags while the panel is
    // off.
    std::string form = !IsShown() ? "hidden" : big && big->ActiveSelf() ? "big" : "small";
    nlohmann::json j = {{"canPickHeros", canPickHeros},
                        {"showedHeros", showedHeros},
                        {"heroNumbers", world && world->buttomUI ? world->buttomUI->heroNumbers : std::vector<int>{}},
                        {"shown", IsShown()},
                        {"form", form},
                        {"canPick", canPick},
                        {"opened", opened},
                        {"cards", std::move(cards)}};
    if (world && world->heroShow) j["heroShow"] = world->heroShow->DumpState();
    return j;
}

}  // namespace game
