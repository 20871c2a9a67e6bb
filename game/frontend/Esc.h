#pragma once
// The settings panel of the menu and the battle scenes: music and effects
// volumes, the window's size and mode on desktop systems, and the ways out
// (close, load a game, back to the menu, quit). Every way out, and the Escape
// key, first stores the volumes and the display settings as preferences.
// On touch devices the size and mode cannot be changed and show the device's own.
// The Escape key reaches it through World, which closes whichever panel is on top.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "game/frontend/SetScreen.h"

namespace engine {
class AudioMixer;
class Slider;
}  // namespace engine

namespace game {

class GamePrefs;

class MenuData;
class World;

class Esc : public engine::Node {
public:
    explicit Esc(std::string name = "Esc") : Node(std::move(name)) {}

    engine::AudioMixer* audioMixer = nullptr;
    // The volume sliders; their values are travels, 0 silence to 1 full (VolumeSetting).
    engine::Slider* sliderMusic = nullptr;
    engine::Slider* sliderSound = nullptr;
    World* world = nullptr;
    int wide = 0, hight = 0, window = 0;  // carried; the live values are in MenuData
    engine::Node* screen = nullptr;       // "width*height"
    engine::Node* full = nullptr;         // the display mode
    engine::Node* preview = nullptr;      // the drop preview's switch
    engine::Node* languageSwitch = nullptr;  // the language's switch: the language's own name
    engine::Node* unlimitedUndo = nullptr;  // the switch of unlimited undo on Easy
    engine::Node* undoButton = nullptr;   // "Undo last move" (a battle's panel only)
    engine::Node* redoButton = nullptr;
    engine::Node* seed = nullptr;         // the seed of the game in play (empty in the menu)
    MenuData* menuData = nullptr;
    std::vector<Resolution> screens;      // the preset window sizes, once awake those that fit the display
    int screenNumber = 0;                 // a preset, or screens.size() for the native size
    engine::Node *title = nullptr, *music = nullptr, *sound = nullptr, *load = nullptr, *exist = nullptr,
                 *back = nullptr;
    bool inBattle = false;
    // The buttons bound to ChangeNumber and ChangeFull: clickable on desktop systems only.
    std::vector<engine::Node*> displayButtons;

    void ChangeMusic(float);
    void ChangeSound(float);
    // Steps through the presets and the native size, both ways round.
    void ChangeNumber(int add);
    void ChangeFull();
    // Switches the drop preview on or off, stored at once.
    void ChangePreview();
    // Steps to the next language whose catalog is installed, stored at once;
    // every text on screen follows.
    void ChangeLanguage();
    // Switches unlimited undo on Easy on or off, stored at once.
    void ChangeUnlimitedUndo();
    // The battle's undo and redo, asked from the panel (which they close).
    void UndoMove();
    void RedoMove();
    // The undo and redo buttons usable or greyed.
    void ShowUndo(bool canUndo, bool canRedo);
    // The four ways out; each stores the preferences first.
    void CloseEsc();
    void CloseGame();
    void OpenSave();
    void BackToMenu();
    void UpdateLanguage();
    void UpdateScreen();
    // True while the panel is shown.
    bool Shown() const { return ActiveInHierarchy(); }

    void Awake() override;
    void OnEnable() override;
    nlohmann::json DumpState() const;

private:
    void StorePreferences();
    MenuData& Menu();
    // The run's preferences, through World.
    GamePrefs& Prefs();
};

}  // namespace game
