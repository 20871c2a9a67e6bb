/*
 * Moves pending gains and losses into the food, rock and culture stocks of World, and answers the
 * pointer over a bar slot. An amount waits in numberWait until StartChange enables the animator.
 * Its events then call ChangeText, which transfers a part and refreshes the bar, and EndChange,
 * which turns the animator off at zero. Culture also halts at the technology need, the same
 * threshold that lets a click open the choice.
 */
#include "game/bar/Resource.h"

#include "engine/anim/AnimController.h"
#include "engine/scene/Engine.h"
#include "game/bar/ButtomUI.h"
#include "game/core/Transfer.h"
#include "game/bar/Icon.h"
#include "game/bar/InformationPanel.h"
#include "game/board/World.h"
#include "game/effects/Sound.h"
#include "game/input/Mouse.h"
#include "game/progression/NewTech.h"
#include "game/settings/MenuData.h"
#include "game/settings/Texts.h"

namespace game {

Resource::Resource(std::string name) : Node(std::move(name)) {}

void Resource::Awake() {
    if (engine::Engine* e = GetEngine()) animator.SetController(e->anims().Get("resourceSlot"));
    animator.SetTarget(this);
    animator.RegisterEvent("ChangeText", [this] { ChangeText(); });
    animator.RegisterEvent("EndChange", [this] { EndChange(); });
    // Off at rest, so Update returns at once until StartChange enables it.
    animator.SetEnabled(false);
}

void Resource::Update(float deltaTime) {
    if (!animator.IsEnabled()) return;
    if (!animator.HasMotion()) {
        // Without its animation the amount still moves, one step a frame.
        ChangeText();
        EndChange();
        return;
    }
    float unscaled = GetEngine() ? GetEngine()->time().unscaledDeltaTime : deltaTime;
    animator.Update(deltaTime, unscaled);
}

void Resource::StartChange() { animator.SetEnabled(true); }

int Resource::TransferStep(int pending) { return Transfer::Step(pending); }

void Resource::ChangeText() {
    World* world = buttomUI ? buttomUI->world : nullptr;
    if (!world) return;
    // Only these three kinds have a stock. For another kind the pointer is null and the method
    // leaves with numberWait untouched.
    int* stock = kind == BarSlot::Food       ? &world->food
                 : kind == BarSlot::Industry ? &world->rock
                 : kind == BarSlot::Culture  ? &world->culture
                                             : nullptr;
    if (!stock) return;
    if (numberWait <= 0) {
        // Losses (and a stray zero) are taken at once.
        *stock += numberWait;
        numberWait = 0;
    } else {
        int step = TransferStep(numberWait);
        if (kind == BarSlot::Culture) {
            // Culture waits while a technology can be chosen.
            if (world->culture >= world->datas->nextTechNeed) return;
            world->culture += step;
            numberWait -= step;
            // Passed once per threshold, because the return above blocks further steps until
            // culture is below the need again. The last step may overshoot: at 98 of 100, a step
            // of 5 leaves culture at 103.
            if (world->culture >= world->datas->nextTechNeed) {
                if (icon) icon->Pulse();
                if (buttomUI->techAwake) buttomUI->techAwake->SetActive(true);
                if (world->sound) world->sound->PlaySound(world->sound->newTech);
            }
        } else {
            *stock += step;
            numberWait -= step;
        }
    }
    switch (kind) {
        case BarSlot::Food: buttomUI->ShowFood(ButtomUI::kStepHungerTurns); break;
        case BarSlot::Industry: buttomUI->ShowIndustry(); break;
        case BarSlot::Culture: buttomUI->ShowCulture(); break;
        default: break;
    }
}

void Resource::HightLight() {
    World* world = buttomUI ? buttomUI->world : nullptr;
    if (!world) return;
    Language language = LanguageOf(world->menuData);
    InformationPanel::Show(*world, Tr(language, englishName.c_str()), Tr(language, englishDis.c_str()));
    if (bestright) InformationPanel::PlaceContent(*world, true);
    // The slots stand side by side in the bar: the description goes above the bar, clear of every stock.
    InformationPanel::KeepAboveBar(*world);
}

void Resource::NoHightLight() {
    World* world = buttomUI ? buttomUI->world : nullptr;
    if (!world) return;
    InformationPanel::Hide(*world);
    // The panel is shared with the board cells, so a content position left on the left side would
    // carry over to whatever is described next.
    if (bestright) InformationPanel::PlaceContent(*world, false);
}

void Resource::OpenTech() {
    World* world = buttomUI ? buttomUI->world : nullptr;
    if (!world || !world->datas || world->culture < world->datas->nextTechNeed) return;
    if (world->newTech) world->newTech->ShowTech();
}

bool Resource::OnPointerEnter(engine::PointerEvent&) {
    HightLight();
    return true;
}

bool Resource::OnPointerExit(engine::PointerEvent&) {
    NoHightLight();
    return true;
}

bool Resource::OnPointerClick(engine::PointerEvent&) {
    OpenTech();
    return true;
}

// Culture held at the need keeps numberWait above zero, so the animator goes on cycling and the
// transfer resumes without another StartChange once culture drops below the need.
void Resource::EndChange() {
    if (numberWait == 0) animator.SetEnabled(false);
}

}  // namespace game
