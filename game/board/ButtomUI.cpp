/*
 * Shows the food, industry and culture stocks and switches the skill and hero nodes on or off.
 * Changes enter through ChangeResource, which adds them to a slot's waiting amount and starts that
 * slot. The Show methods read the totals from World and write only to the nodes.
 */
#include "game/board/ButtomUI.h"

#include <algorithm>

#include "game/board/Icon.h"
#include "game/board/Resource.h"
#include "game/board/TimeScore.h"
#include "game/board/World.h"
#include "game/settings/MenuData.h"

namespace game {

namespace {

const engine::Color kPlainText(1, 1, 1, 1);
const engine::Color kWarningText(1, 0.25f, 0.25f, 1);

void SetText(engine::Node* node, const std::string& value) {
    if (node && node->text) node->text->text = value;
}

}  // namespace

void ButtomUI::Start() {
    UpdateSkill();
    UpdateHero();
    if (timeScore) timeScore->UpdateTime();
    bool english = world && world->menuData && world->menuData->english == 1;
    SetText(hungryText, english ? "Hungry!" : "食物告急！");
}

void ButtomUI::ChangeResource(int kind, int number) {
    Resource* slot = nullptr;
    // These are block kinds, not bar slots: culture is 1 here but 3 in BarSlot.
    switch (kind) {
        case 1: slot = culture; break;
        case 2: slot = food; break;
        case 3: slot = rock; break;
        default: return;  // not a resource
    }
    if (!slot) return;
    slot->numberWait += number;
    // Only gains count as production; a cost still reaches the slot but leaves these totals alone.
    if (number > 0 && world && world->datas) {
        Datas& d = *world->datas;
        if (kind == 1) d.cultureProduction += number;
        if (kind == 2) d.foodProduction += number;
        if (kind == 3) d.industryProduction += number;
    }
    slot->StartChange();
}

void ButtomUI::AllChange() {
    ShowFood(kFullRefreshHungerTurns);
    ShowIndustry();
    ShowCulture();
    // Pulses only when culture exactly equals the need, not once it has passed it.
    if (world && world->datas && world->culture == world->datas->nextTechNeed && culture && culture->icon)
        culture->icon->Pulse();
}

void ButtomUI::ShowFood(int hungerTurns) {
    if (!world || !food) return;
    SetText(food->text, std::to_string(world->food) + "(-" + std::to_string(world->foodCost) + ")");
    // Strictly less: with a cost of 5 over 3 turns, 15 food still warns and 16 does not.
    bool fed = hungerTurns * world->foodCost < world->food;
    if (food->text && food->text->text) food->text->text->color = fed ? kPlainText : kWarningText;
    if (hungry) hungry->SetActive(!fed);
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
    // The fill stops at 1 when culture exceeds the need, and a need of zero or less shows a full
    // bar without dividing.
    if (cultureFill && cultureFill->image)
        cultureFill->image->fillAmount =
            need > 0 ? std::min(1.0f, static_cast<float>(world->culture) / static_cast<float>(need)) : 1.0f;
}

void ButtomUI::UpdateSkill() {
    // Only the count matters: with 2 numbers the first 2 nodes show, and numbers beyond the last
    // node have no effect.
    for (size_t i = 0; i < skills.size(); ++i)
        if (skills[i]) skills[i]->SetActive(i < skillNumbers.size());
}

void ButtomUI::UpdateHero() {
    for (size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i]) heroes[i]->SetActive(i < heroNumbers.size());
}

}  // namespace game
