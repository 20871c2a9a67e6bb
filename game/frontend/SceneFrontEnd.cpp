/*
 * Passes the board's requests on to the controllers held in World. Each pointer is read at the
 * time of the call, so a controller may be wired in later, and a missing one turns the request
 * into nothing or false. The screen on top is shared through World's openMenu, which OpenSettings
 * sets and SettingsOnTop and CloseTop read.
 */
#include "game/frontend/SceneFrontEnd.h"

#include "game/GameServices.h"
#include "game/board/World.h"
#include "game/endings/EndGame.h"
#include "game/endings/Vectory.h"
#include "game/frontend/Esc.h"
#include "game/frontend/GameHelpOverlay.h"
#include "game/frontend/KeyboardFocus.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/SceneTransitionFader.h"
#include "game/frontend/StartGame.h"
#include "game/saves/SaveGame.h"
#include "game/saves/UndoControl.h"

namespace game {

// Tells only that the scene has a save controller, not that a slot holds a game.
bool SceneFrontEnd::CanLoad() const { return world_.saveGame != nullptr; }

void SceneFrontEnd::ReadSlots() {
    if (!world_.saveGame) return;
    world_.saveGame->EnsureSlots();
    world_.saveGame->AllLoad();
}

void SceneFrontEnd::LoadSlot(int slot) {
    if (world_.saveGame) world_.saveGame->Load(slot);
}

void SceneFrontEnd::Restore(const SaveData& state) {
    if (world_.saveGame) world_.saveGame->LoadSnapshot(state);
}

void SceneFrontEnd::OpenSlotsToSave() {
    if (world_.saveGame) world_.saveGame->Open(true);
}

void SceneFrontEnd::ShowMenu() {
    if (world_.mainMenu) world_.mainMenu->ChangeMenu();
}

bool SceneFrontEnd::CloseMenuPanel() { return world_.mainMenu && world_.mainMenu->CloseTopPanel(); }

// Without a settings panel openMenu keeps its value, so whatever was on top stays there.
void SceneFrontEnd::OpenSettings() {
    Esc* esc = world_.esc;
    if (!esc) return;
    esc->SetActive(true);
    world_.openMenu = esc;
    esc->UpdateLanguage();
}

// The null check matters: with no settings panel and no open menu, the two pointers would both be
// null and compare equal.
bool SceneFrontEnd::SettingsOnTop() const { return world_.esc && world_.openMenu == world_.esc; }

// Closes one screen per call. With the slots opened over the settings, the first call closes the
// slots and makes the settings the top again, and the second closes the settings. Any other open
// menu is left alone.
void SceneFrontEnd::CloseTop() {
    Esc* esc = world_.esc;
    SaveGame* saves = world_.saveGame;
    if (esc && world_.openMenu == esc) {
        esc->CloseEsc();
    } else if (saves && world_.openMenu == saves->screen) {
        saves->Close();
        // The settings panel it was opened from is on top again.
        if (esc && esc->Shown()) world_.openMenu = esc;
    }
}

void SceneFrontEnd::ShowGuide() {
    if (world_.startGame) world_.startGame->SetActive(true);
}

// Asks the guide itself whether it shows; having the node in the scene is not enough.
bool SceneFrontEnd::GuideShowing() const { return world_.startGame && world_.startGame->Showing(); }

void SceneFrontEnd::ShowGameOver() {
    if (world_.endGame) world_.endGame->SetActive(true);
}

void SceneFrontEnd::RecordMove() {
    if (world_.undoControl) world_.undoControl->Record();
}

void SceneFrontEnd::HoldMove() {
    if (world_.undoControl) world_.undoControl->Hold();
}

void SceneFrontEnd::RecordHeldMove() {
    if (world_.undoControl) world_.undoControl->RecordHeld();
}

// Only "fading" is written every time; a controller the scene lacks leaves no key.
void SceneFrontEnd::DumpState(nlohmann::json& s) const {
    const World& w = world_;
    // A scene change under way: what the screen shows is about to go.
    s["fading"] = w.services && w.services->fader && w.services->fader->Transitioning();
    if (w.esc) s["esc"] = w.esc->DumpState();
    if (w.keyboardFocus) s["keyboard"] = w.keyboardFocus->DumpState();
    if (w.undoControl) s["undo"] = w.undoControl->DumpState();
    if (w.saveGame) s["saveGame"] = w.saveGame->DumpState();
    // The menu scene stops here, so the game-over, guide, help and victory states are reported
    // only during a game.
    if (w.inMenu) {
        if (w.mainMenu) s["mainMenu"] = w.mainMenu->DumpState();
        return;
    }
    if (w.endGame) s["endGame"] = w.endGame->DumpState();
    if (w.startGame) s["guide"] = w.startGame->DumpState();
    if (w.gameHelp) s["help"] = w.gameHelp->DumpState();
    if (w.vectory) s["vectory"] = w.vectory->DumpState();
}

}  // namespace game
