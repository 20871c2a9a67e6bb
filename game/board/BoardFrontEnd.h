#pragma once
// What the board's controller and views ask of the screens above them: the
// save controller and its slot screen, the settings panel, the first-game
// guide, the menu's panels, the game-over screen and the control that takes
// moves back. The front end provides it (SceneFrontEnd) and the scene hands
// it to World; the board knows those screens only through this.
#include <nlohmann/json.hpp>

#include "game/data/SaveData.h"

namespace game {

class BoardFrontEnd {
public:
    virtual ~BoardFrontEnd() = default;

    // --- the save controller ---
    // True when the scene has a save controller; without one no slot can be read.
    virtual bool CanLoad() const = 0;
    // Reads the save slots as the scene wakes.
    virtual void ReadSlots() = 0;
    // Applies slot to the battle just started.
    virtual void LoadSlot(int slot) = 0;
    // Restores state (a move taken back or redone) onto the battle just started.
    virtual void Restore(const SaveData& state) = 0;
    // Opens the slot screen to save into (the save skill).
    virtual void OpenSlotsToSave() = 0;

    // --- the windows ---
    // The menu scene's start: its panels as the stored settings say.
    virtual void ShowMenu() = 0;
    // Closes the menu's panel on top (credits, difficulty); false when none was open.
    virtual bool CloseMenuPanel() = 0;
    // Opens the settings panel as the window on top, its texts filled.
    virtual void OpenSettings() = 0;
    // True when the settings panel is the window on top.
    virtual bool SettingsOnTop() const = 0;
    // Closes the window on top when it is the settings panel or the slot screen;
    // the settings panel a slot screen was opened from is on top again.
    virtual void CloseTop() = 0;
    // Shows the first page of the first-game guide.
    virtual void ShowGuide() = 0;
    // True while the guide is up: nothing behind it can be touched.
    virtual bool GuideShowing() const = 0;
    // Shows the game-over screen.
    virtual void ShowGameOver() = 0;

    // --- the moves taken back ---
    // A move is being accepted: the game as it stands can be had back.
    virtual void RecordMove() = 0;
    // The technology panel opens: the game as it stands is what its choice takes back.
    virtual void HoldMove() = 0;
    // A technology is chosen: the state held (or now) can be had back.
    virtual void RecordHeldMove() = 0;

    // Adds the screens' state to the scene's dump.
    virtual void DumpState(nlohmann::json& scene) const = 0;
};

}  // namespace game
