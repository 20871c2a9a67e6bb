/*
 * Turns the totals held in World into the bar's texts, colours, gauge and markers. ChangeResource
 * only queues an amount in a slot and starts it, while the Show methods read World's totals
 * afresh, so they must run again once a total has moved. UpdateSkill and UpdateHero match the
 * slots by index to the numbers the player owns. Missing nodes are skipped throughout, so a partly
 * built bar still works.
 */
#include "game/bar/ButtomUI.h"

#include <algorithm>
#include <cmath>

#include "game/bar/Icon.h"
#include "game/bar/InformationPanel.h"
#include "game/bar/Resource.h"
#include "game/calendar/TimeScore.h"
#include "game/board/World.h"
#include "game/input/Mouse.h"
#include "game/progression/Hero.h"
#include "game/progression/Skill.h"
#include "game/settings/MenuData.h"
#include "game/settings/Texts.h"

namespace game {

namespace {

const engine::Color kPlainText(1, 1, 1, 1);
const engine::Color kWarningText(1, 0.25f, 0.25f, 1);

// Skips a missing node or one without a label, so callers can pass optional parts unchecked.
void SetText(engine::Node* node, const std::string& value) {
    if (node && node->text) node->text->text = value;
}

std::string TextOf(const engine::Node* node) { return node && node->text ? node->text->text : std::string(); }

// A missing slot becomes JSON null, and "color" is left out when the slot has no label. A slot in
// the hunger colour reads [1, 0.25, 0.25, 1].
nlohmann::json SlotState(const Resource* slot) {
    if (!slot) return nullptr;
    nlohmann::json j = {{"text", TextOf(slot->text)}, {"pulsing", slot->icon && slot->icon->Pulsing()}};
    if (slot->text && slot->text->text) {
        const engine::Color& c = slot->text->text->color;
        j["color"] = {c.r, c.g, c.b, c.a};
    }
    return j;
}

// A template because the skill slots are plain nodes and the hero slots are Hero pointers; null
// entries count as 0.
template <class Slot>
int Shown(const std::vector<Slot*>& slots) {
    int n = 0;
    for (const Slot* s : slots) n += s && s->ActiveSelf();
    return n;
}

}  // namespace

// The slots' own texts are bare numbers, so only the calendar and the two markers need the
// language.
void ButtomUI::ChangeLanguage() {
    if (timeScore) timeScore->UpdateTime();
    Language language = LanguageOf(world ? world->menuData : nullptr);
    SetText(hungryText, Tr(language, "Hungry!"));
    if (techAwake) SetText(techAwake->Find("Text"), Tr(language, "New technology!"));
}

void ButtomUI::Start() {
    UpdateSkill();
    UpdateHero();
    ChangeLanguage();
    // The slots describe themselves on the pointer follower's panel; the
    // follower may be laid out before or after the bar, so it is met here.
    if (world && world->mouse && !world->mouse->information) InformationPanel::Build(*world->mouse);
    // Hero wells only mean something in Hero Mode.
    bool heroMode = world && world->menuData && world->menuData->hard == 1;
    for (engine::Node* well : heroWells)
        if (well) well->SetActive(heroMode);
}

void ButtomUI::Update(float deltaTime) {
    if (!techAwake || !techAwake->ActiveSelf()) {
        // Restarting the clock while the marker is hidden makes the next showing begin near its
        // normal size instead of in mid-swell.
        markerTime_ = 0;
        return;
    }
    markerTime_ += deltaTime;
    // One full sine wave per kMarkerPeriod: at 0.3 s the scale is 1.08, at 0.6 s it is 1 again and
    // at 0.9 s it is 0.92.
    float s = 1 + kMarkerGrowth * std::sin(6.2831853f * markerTime_ / kMarkerPeriod);
    techAwake->localScale = engine::Vec2(s, s);
}

void ButtomUI::ChangeResource(BlockKind kind, int number) {
    Resource* slot = nullptr;
    switch (kind) {
        case BlockKind::Culture: slot = culture; break;
        case BlockKind::Food: slot = food; break;
        case BlockKind::Industry: slot = rock; break;
        default: return;  // not a resource
    }
    if (!slot) return;
    // Amounts add up, so a second change made before the first is worked off is not lost: +5 and
    // then -3 raise the pending amount by 2.
    slot->numberWait += number;
    // Only gains enter the production totals, in full and at once; spending never lowers them.
    // After +5 and -3 food, foodProduction has grown by 5.
    if (number > 0 && world && world->datas) {
        Datas& d = *world->datas;
        if (kind == BlockKind::Culture) d.cultureProduction += number;
        if (kind == BlockKind::Food) d.foodProduction += number;
        if (kind == BlockKind::Industry) d.industryProduction += number;
    }
    slot->StartChange();
}

void ButtomUI::AllChange() {
    ShowFood(kFullRefreshHungerTurns);
    ShowIndustry();
    ShowCulture();
    if (world && world->datas && world->culture == world->datas->nextTechNeed && culture && culture->icon)
        culture->icon->Pulse();
}

void ButtomUI::ShowFood(int hungerTurns) {
    if (!world || !food) return;
    SetText(food->text, std::to_string(world->food) + "(-" + std::to_string(world->foodCost) + ")");
    // The comparison is strict, so exactly enough food still warns: at a cost of 3, a full refresh
    // (5 turns) warns at 15 food and not at 16, while a step refresh (3 turns) warns at 9 and not
    // at 10.
    bool fed = hungerTurns * world->foodCost < world->food;
    if (food->text && food->text->text) food->text->text->color = fed ? kPlainText : kWarningText;
    if (hungry) hungry->SetActive(!fed);
    // The pulse is only started here; once there is food again, the icon itself decides at the end
    // of a pulse whether to go on.
    if (!fed && food->icon) food->icon->Pulse();
}

void ButtomUI::ShowIndustry() {
    if (!world || !rock) return;
    SetText(rock->text, std::to_string(world->rock));
}

void ButtomUI::ShowCulture() {
    if (!world || !culture || !world->datas) return;
    int need = world->datas->nextTechNeed;
    SetText(culture->text, std::to_string(world->culture) + "/" + std::to_string(need));
    // Culture 30 of 40 fills 0.75 of the gauge, and 50 of 40 is held at 1. A need of 0 or less
    // shows a full gauge and avoids the division.
    if (cultureFill && cultureFill->image)
        cultureFill->image->fillAmount =
            need > 0 ? std::min(1.0f, static_cast<float>(world->culture) / static_cast<float>(need)) : 1.0f;
}

// Slot i shows skillNumbers[i], and slots past the end of that list are hidden. With three plain
// slots and the numbers {0, 4}, the first takes picture 70, the second 47 + 4 = 51, and the third
// disappears.
void ButtomUI::UpdateSkill() {
    for (size_t i = 0; i < skills.size(); ++i) {
        if (!skills[i]) continue;
        bool owned = i < skillNumbers.size();
        skills[i]->SetActive(owned);
        // A skill slot shows its skill's picture and price itself.
        if (Skill* slot = dynamic_cast<Skill*>(skills[i])) {
            if (owned) slot->UpdateSkill(skillNumbers[i]);
            continue;
        }
        if (!owned || !skills[i]->image || !world) continue;
        int n = skillNumbers[i];
        int picture = n == 0 ? kFirstSkillPicture : kSkillPictureBase + n;
        // An index outside the sheet or an empty entry leaves the slot's former picture in place.
        if (picture >= 0 && picture < static_cast<int>(world->sprites.size()) && !world->sprites[picture].empty())
            skills[i]->image->picture = world->sprites[picture];
    }
}

void ButtomUI::UpdateHero() {
    for (size_t i = 0; i < heroes.size(); ++i) {
        if (!heroes[i]) continue;
        bool held = i < heroNumbers.size();
        heroes[i]->SetActive(held);
        // Only held slots are filled, which also keeps the index inside heroNumbers.
        if (held) heroes[i]->UpdateHero(heroNumbers[i]);
    }
}

// Reads without changing anything. Missing parts give null, false, 0 or an empty text, so the
// top-level keys are present in every dump.
nlohmann::json ButtomUI::DumpState() const {
    nlohmann::json j;
    j["food"] = SlotState(food);
    j["rock"] = SlotState(rock);
    j["culture"] = SlotState(culture);
    j["gauge"] = cultureFill && cultureFill->image ? cultureFill->image->fillAmount : 0.0f;
    j["hungry"] = hungry && hungry->ActiveSelf();
    j["hungryText"] = TextOf(hungryText);
    j["techAwake"] = techAwake && techAwake->ActiveSelf();
    j["skillNumbers"] = skillNumbers;
    j["heroNumbers"] = heroNumbers;
    j["skillsShown"] = Shown(skills);
    j["heroesShown"] = Shown(heroes);
    return j;
}

}  // namespace game
