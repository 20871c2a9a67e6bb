/*
 * Lets the keys walk through and press the controls of whichever panel is on top. Each Update
 * recomputes the reachable controls with Choices, drops a focus that is no longer among them, and
 * then turns the taken actions into moves, slider steps or an activation. The highlight goes
 * through Mark and Unmark, which use each control's own way of lighting up, so the keys and the
 * pointer show the same look on menu items, cards and buttons.
 */
#include "game/frontend/KeyboardFocus.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/ui/Slider.h"
#include "game/board/World.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/MenuItem.h"
#include "game/progression/ChooseHero.h"
#include "game/progression/HeroSelection.h"
#include "game/progression/NewTech.h"
#include "game/progression/TechSelection.h"
#include "game/frontend/Esc.h"
#include "game/input/PlayerActions.h"

namespace game {

namespace {

// The settings panel's controls in the order the keys visit them.
constexpr const char* kEscControls[] = {"Panel/MusicSlider", "Panel/SoundSlider", "Panel/SizeDown",      "Panel/SizeUp",
                                        "Panel/Full",        "Panel/Preview",     "Panel/UnlimitedUndo", "Panel/Language",
                                        "Panel/Undo",        "Panel/Redo",        "Panel/Load",          "Panel/Back",
                                        "Panel/Exit",        "Panel/Close"};

bool Shown(const engine::Node* n) { return n && n->ActiveInHierarchy(); }

}  // namespace

// The tests run from the topmost panel down, and the first that applies decides the whole list, so
// controls of different panels are never mixed. The order of the list is the order in which the
// keys move.
std::vector<engine::Node*> KeyboardFocus::Choices() const {
    std::vector<engine::Node*> out;
    if (!world) return out;
    if (world->esc && world->openMenu == world->esc && world->esc->Shown()) {
        for (const char* path : kEscControls) {
            engine::Node* n = world->esc->Find(path);
            // Controls that are absent, hidden or greyed out are left out. Sliders have no button
            // to test and need only be shown.
            if (!Shown(n) || (n->button && !n->button->interactable)) continue;
            out.push_back(n);
        }
        return out;
    }
    // The technology panel draws over everything of the battle but the settings panel.
    if (world->newTech && world->newTech->IsShown()) {
        for (TechSelection* card : world->newTech->techSelections)
            if (Shown(card)) out.push_back(card);
        if (Shown(world->newTech->closeButton)) out.push_back(world->newTech->closeButton);
        return out;
    }
    // The hero choice in its full form; collapsed, it leaves the keys to the board.
    if (ChooseHero* heroes = world->chooseHero; heroes && !world->openMenu && heroes->IsShown() && Shown(heroes->big)) {
        for (HeroSelection* card : heroes->heroSelections)
            if (Shown(card)) out.push_back(card);
        if (engine::Node* collapse = heroes->big->Find("Collapse"); Shown(collapse)) out.push_back(collapse);
        return out;
    }
    MainMenu* menu = world->mainMenu;
    // Any other open panel leaves the list empty, so the keys cannot move the menu behind it.
    if (world->openMenu || !menu) return out;
    if (Shown(menu->credit)) {
        if (engine::Node* close = menu->credit->Find("Close")) out.push_back(close);
        return out;
    }
    // Each difficulty panel's items follow the item that opened it.
    auto add = [&](int n) {
        // Selectable is asked before the image is looked up, so an item that cannot be chosen now
        // is skipped even if its picture shows.
        if (menu->Selectable(n) && Shown(menu->images[n])) out.push_back(menu->images[n]);
    };
    add(MainMenu::kStartGame);
    add(MainMenu::kEasy);
    add(MainMenu::kNormal);
    add(MainMenu::kLoadGame);
    add(MainMenu::kHeroMode);
    add(MainMenu::kHard);
    add(MainMenu::kHell);
    add(MainMenu::kSetting);
    add(MainMenu::kCredit);
    add(MainMenu::kExitGame);
    return out;
}

void KeyboardFocus::Unmark(engine::Node* node) {
    if (!node) return;
    if (auto* item = dynamic_cast<MenuItem*>(node)) {
        // The pointer may have moved the menu's selection to another item since. Only a highlight
        // that still belongs to this item is cleared.
        if (item->mainMenu && item->mainMenu->selection == item->number) item->mainMenu->NoHightLight();
    } else if (auto* tech = dynamic_cast<TechSelection*>(node)) {
        tech->NoHightLight();
    } else if (auto* hero = dynamic_cast<HeroSelection*>(node)) {
        hero->NoHightLight();
    } else if (auto* slider = dynamic_cast<engine::Slider*>(node)) {
        if (slider->knob) slider->knob->localScale = engine::Vec2(1, 1);
        if (engine::Node* frame = slider->Find(kSliderFocusName)) frame->SetActive(false);
    } else if (node->button) {
        node->button->hovered = false;
    }
}

// The counterpart of Unmark: each kind of control lit here must be put out there, or its highlight
// would stay behind. The specific types are tried before the plain button.
void KeyboardFocus::Mark(engine::Node* node) {
    if (!node) return;
    if (auto* item = dynamic_cast<MenuItem*>(node)) {
        // The pointer's highlight: whatever it pointed at lets go first.
        if (item->mainMenu) {
            item->mainMenu->NoHightLight();
            item->mainMenu->HightLight(item->number);
        }
    } else if (auto* tech = dynamic_cast<TechSelection*>(node)) {
        tech->HightLight();
    } else if (auto* hero = dynamic_cast<HeroSelection*>(node)) {
        hero->HightLight();
    } else if (auto* slider = dynamic_cast<engine::Slider*>(node)) {
        if (slider->knob) slider->knob->localScale = engine::Vec2(kKnobScale, kKnobScale);
        if (engine::Node* frame = slider->Find(kSliderFocusName)) frame->SetActive(true);
    } else if (node->button) {
        node->button->hovered = true;
    }
    if (GetEngine()) GetEngine()->ForceRedraw();
}

// The old control lets go before the new one lights up. A null node simply clears the focus, as
// Mark ignores it.
void KeyboardFocus::Focus(engine::Node* node) {
    if (node == focused_) return;
    Unmark(focused_);
    focused_ = node;
    Mark(focused_);
}

void KeyboardFocus::Move(int step) {
    std::vector<engine::Node*> choices = Choices();
    if (choices.empty()) return;
    int count = static_cast<int>(choices.size());
    auto it = std::find(choices.begin(), choices.end(), focused_);
    int next;
    // With nothing focused yet, a forward step enters at the first choice and a backward step at
    // the last.
    if (it == choices.end()) {
        next = step > 0 ? 0 : count - 1;
    } else {
        // C++ keeps the sign of the dividend in %, so the count is added before the second %. With
        // 5 choices, index 0 and step -1: -1 % 5 = -1, plus 5 is 4, the last choice. Index 4 and
        // step 1 give 0.
        next = ((static_cast<int>(it - choices.begin()) + step) % count + count) % count;
    }
    Focus(choices[next]);
}

void KeyboardFocus::Activate() {
    engine::Node* node = focused_;
    if (!node) return;
    if (auto* item = dynamic_cast<MenuItem*>(node)) {
        MainMenu* menu = item->mainMenu;
        if (!menu) return;
        // Click takes no argument and works on the menu's own selection, which the pointer may
        // have moved elsewhere, so the focused item is selected again first.
        if (menu->selection != item->number) menu->HightLight(item->number);
        menu->Click();
        return;
    }
    if (auto* tech = dynamic_cast<TechSelection*>(node)) {
        tech->SetetThis();
        return;
    }
    if (auto* hero = dynamic_cast<HeroSelection*>(node)) {
        hero->SelectThis();
        return;
    }
    // Sends the button's listeners what a press would. A focused slider without a button does
    // nothing on Confirm.
    if (node->button && node->button->interactable) {
        auto listeners = node->button->onClick;  // a listener may change the list
        for (auto& l : listeners)
            if (l) l();
    }
}

void KeyboardFocus::Update(float) {
    if (!GetEngine()) return;
    // The stale focus must go before any key is read, so that Confirm cannot press a control of a
    // panel that is closed or covered.
    std::vector<engine::Node*> choices = Choices();
    if (focused_ && std::find(choices.begin(), choices.end(), focused_) == choices.end()) {
        // Its panel closed (or another came on top): the highlight goes with it.
        Unmark(focused_);
        focused_ = nullptr;
    }
    const engine::Input& in = GetEngine()->input();
    // Taken once, before the moves: Left and Right act on the slider focused at the start of the
    // frame, and on anything else they move the focus like Up and Down.
    auto* slider = dynamic_cast<engine::Slider*>(focused_);
    auto taken = [&](PlayerAction action) { return PlayerActions::Taken(in, action); };
    if (taken(PlayerAction::NextChoice)) Move(1);
    if (taken(PlayerAction::PreviousChoice)) Move(-1);
    if (taken(PlayerAction::Down)) Move(1);
    if (taken(PlayerAction::Up)) Move(-1);
    if (taken(PlayerAction::Right)) {
        if (slider) {
            slider->Step(1);
        } else {
            Move(1);
        }
    }
    if (taken(PlayerAction::Left)) {
        if (slider) {
            slider->Step(-1);
        } else {
            Move(-1);
        }
    }
    // Read last, so a move and a Confirm in the same frame activate the control the move arrived
    // at.
    if (taken(PlayerAction::Confirm)) Activate();
}

// The choices are computed afresh, so they can already differ from those the last Update worked
// with. The focus is null when nothing is focused.
nlohmann::json KeyboardFocus::DumpState() const {
    nlohmann::json choices = nlohmann::json::array();
    for (const engine::Node* n : Choices()) choices.push_back(n->Name());
    return {{"focus", focused_ ? nlohmann::json(focused_->Name()) : nlohmann::json()}, {"choices", choices}};
}

}  // namespace game
