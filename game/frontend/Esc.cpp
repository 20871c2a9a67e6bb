/*
 * Runs the settings panel, in the menu and in battle. Awake restores the sliders and the list of
 * window sizes from the preferences, and each handler then changes the shared MenuData, the
 * preferences or the mixer and redraws the affected labels through UpdateLanguage or UpdateScreen.
 * Language, drop preview and undo mode are written to the preferences at once. Volumes and the
 * chosen size take effect at once too but are written only by StorePreferences, which each way out
 * of the panel calls first.
 */
#include "game/frontend/Esc.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Slider.h"
#include "game/GameConfig.h"
#include "game/bar/ButtomUI.h"
#include "game/board/World.h"
#include "game/frontend/GameHelpOverlay.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/SeedText.h"
#include "game/frontend/StartGame.h"
#include "game/input/DropPreview.h"
#include "game/saves/SaveGame.h"
#include "game/saves/UndoControl.h"
#include "game/GameServices.h"
#include "game/settings/Catalogs.h"
#include "game/settings/GamePrefs.h"
#include "game/settings/MenuData.h"
#include "game/settings/Texts.h"
#include "game/settings/VolumeSetting.h"

namespace game {

namespace {

void SetLabel(engine::Node* node, const std::string& value) {
    if (node && node->text) node->text->text = value;
}

float SliderValue(const engine::Slider* s) { return s ? s->Value() : 0.0f; }

}  // namespace

// The first call settles which MenuData is used and keeps it, so world has to be set before then;
// a world assigned later changes nothing here.
MenuData& Esc::Menu() {
    if (!menuData) menuData = world && world->menuData ? world->menuData : &MenuData::Shared();
    return *menuData;
}

// Looked up afresh on each call, unlike Menu(): the world's services when there are some, else
// those of the run.
GamePrefs& Esc::Prefs() { return world && world->services ? world->services->prefs : GameServices::Run().prefs; }

void Esc::Awake() {
    if (sliderMusic) {
        // The value is set silently and before the handler is attached, so restoring it does not
        // count as a change by the player.
        sliderMusic->SetValueWithoutNotify(VolumeSetting::Travel(Prefs(), VolumeSetting::Group::Music));
        sliderMusic->onValueChanged.push_back([this](float v) { ChangeMusic(v); });
    }
    if (sliderSound) {
        sliderSound->SetValueWithoutNotify(VolumeSetting::Travel(Prefs(), VolumeSetting::Group::Effects));
        sliderSound->onValueChanged.push_back([this](float v) { ChangeSound(v); });
    }
    // The sliders hand their values to the mixer as they would on a change.
    ChangeMusic(0);
    // The argument is ignored; the handler reads the slider itself, and a missing slider counts as
    // 0.
    ChangeSound(0);
    // A window larger than the display would open partly off it.
    if (GetEngine()) screens = SetScreen::FittingSizes(screens, SetScreen::NativeResolution(GetEngine()->GetPlatform()));
    // Numbers 0 to n-1 pick a preset and n is one extra slot for the screen's own reset size. A
    // stored number may come from a longer list, so it is clamped: with 4 presets, a stored 6
    // becomes 4.
    int n = static_cast<int>(screens.size());
    screenNumber = std::clamp(Prefs().GetInt("screenNumber", n), 0, n);
    UpdateLanguage();
}

// The size or window mode may have changed while the panel was hidden, so its display labels are
// read again at each showing.
void Esc::OnEnable() { UpdateScreen(); }

void Esc::ChangeMusic(float) {
    if (audioMixer)
        audioMixer->SetFloat(game::GameConfig().musicGroup, VolumeSetting::MixerDecibels(SliderValue(sliderMusic)));
}

void Esc::ChangeSound(float) {
    if (audioMixer)
        audioMixer->SetFloat(game::GameConfig().effectsGroup, VolumeSetting::MixerDecibels(SliderValue(sliderSound)));
}

void Esc::ChangeNumber(int add) {
    if (!SetScreen::SupportsWindowSettings()) return;
    int n = static_cast<int>(screens.size());
    // Steps round n+1 slots in either direction. The remainder of a negative number is negative in
    // C++, hence the second n+1: with 4 presets, going back from 0 gives -1, then 4, the extra
    // slot; going on from 4 gives 0.
    screenNumber = ((screenNumber + add) % (n + 1) + n + 1) % (n + 1);
    if (screenNumber == n) {
        if (world && world->setScreen) world->setScreen->RetSetResolution();
    } else {
        Menu().wide = screens[screenNumber].width;
        Menu().high = screens[screenNumber].height;
    }
    // Comes after the new size is in place, whichever branch chose it, and before the label is
    // redrawn from Menu().
    if (world && world->setScreen) world->setScreen->ChangeResolution();
    UpdateScreen();
}

void Esc::ChangeFull() {
    if (!SetScreen::SupportsWindowSettings()) return;
    // The same switch as F11: the mode is stored at once, so key and panel never disagree.
    if (GetEngine()) SetScreen::ToggleWindowMode(*GetEngine(), Menu(), Prefs());
    UpdateScreen();
}

void Esc::ChangePreview() {
    // Any value but 0 counts as on, so the result is always exactly 0 or 1.
    Menu().dropPreview = Menu().dropPreview != 0 ? 0 : 1;
    Prefs().SetInt(DropPreview::kPreference, Menu().dropPreview);
    UpdateLanguage();
}

void Esc::ChangeLanguage() {
    // Moves on to the next language whose catalogue is installed.
    Language next = NextLanguage(LanguageOf(&Menu()), [](Language l) { return Catalogs::Installed().Has(l); });
    // The field holds the number of the language, not a yes or no. It must be set before
    // UpdateLanguage, which reads the language back from Menu().
    Menu().english = NumberOf(next);
    Prefs().SetInt("english", NumberOf(next));
    UpdateLanguage();
    // The battle's own texts are filled once; they are filled again in the new language.
    if (inBattle && world) {
        if (world->buttomUI) world->buttomUI->ChangeLanguage();
        if (world->startGame) world->startGame->ChangeLanguage();
        if (world->gameHelp) world->gameHelp->ChangeLanguage();
    }
}

void Esc::ChangeUnlimitedUndo() {
    // Only the preference is switched; UpdateLanguage reads it again for the label and asks the
    // undo control anew which buttons may be pressed.
    Prefs().SetInt(UndoControl::kPreference, UndoControl::UnlimitedStored(Prefs()) ? 0 : 1);
    UpdateLanguage();
}

void Esc::UndoMove() {
    if (world && world->undoControl) world->undoControl->Undo(true);
}

void Esc::RedoMove() {
    if (world && world->undoControl) world->undoControl->Redo(true);
}

// Greys the buttons out or frees them; it does not hide them.
void Esc::ShowUndo(bool canUndo, bool canRedo) {
    if (undoButton && undoButton->button) undoButton->button->interactable = canUndo;
    if (redoButton && redoButton->button) redoButton->button->interactable = canRedo;
}

// Puts the values into the preferences without calling Save; of the ways out here, CloseGame alone
// does that. Where the window cannot be set, the display values already stored are left as they
// are.
void Esc::StorePreferences() {
    if (SetScreen::SupportsWindowSettings()) {
        Prefs().SetInt("screenNumber", screenNumber);
        Prefs().SetInt("hight", Menu().high);
        Prefs().SetInt("wide", Menu().wide);
        Prefs().SetInt("window", Menu().window);
    }
    VolumeSetting::Store(Prefs(), VolumeSetting::Group::Effects, SliderValue(sliderSound));
    VolumeSetting::Store(Prefs(), VolumeSetting::Group::Music, SliderValue(sliderMusic));
}

void Esc::CloseEsc() {
    StorePreferences();
    // Cleared only if it still points here, so that another menu opened meanwhile stays
    // registered.
    if (world && world->openMenu == this) world->openMenu = nullptr;
    SetActive(false);
}

void Esc::CloseGame() {
    StorePreferences();
    // Must follow StorePreferences, or the last volumes and window size would be missing from what
    // is saved.
    Prefs().Save();
    engine::Log::Info("[Esc] Quit");
    if (GetEngine()) GetEngine()->Quit();
}

void Esc::OpenSave() {
    StorePreferences();
    if (world && world->saveGame) world->saveGame->Open(false);
}

void Esc::BackToMenu() {
    // Stored before the scene change, while the sliders can still be read.
    StorePreferences();
    if (GetEngine()) GetEngine()->LoadScene("Menu");
}

// Redraws every text of the panel from the current state, so handlers call it for a changed option
// as well as for a changed language.
void Esc::UpdateLanguage() {
    Language language = LanguageOf(&Menu());
    // Looked up with a context, which lets this "Setting" be translated apart from the same word
    // elsewhere.
    SetLabel(title, TrC(language, "settings panel", "Setting"));
    SetLabel(music, Tr(language, "Music"));
    SetLabel(sound, Tr(language, "Sound"));
    SetLabel(load, Tr(language, "Load Game"));
    SetLabel(exist, Tr(language, "Exit"));
    SetLabel(back, Tr(language, "Back to menu"));
    SetLabel(languageSwitch, InfoOf(language).ownName);
    bool on = Menu().dropPreview != 0;
    SetLabel(preview, on ? Tr(language, "Drop preview: On") : Tr(language, "Drop preview: Off"));
    SetLabel(unlimitedUndo, UndoControl::UnlimitedStored(Prefs()) ? Tr(language, "Easy undo: unlimited")
                                                                  : Tr(language, "Easy undo: 1 move"));
    SetLabel(undoButton ? undoButton->Find("Text") : nullptr, Tr(language, "Undo last move"));
    SetLabel(redoButton ? redoButton->Find("Text") : nullptr, Tr(language, "Redo"));
    // WhyNot is asked about undo with false and about redo with true; a button is free only when
    // there is no reason to refuse. Without an undo control both are greyed out.
    if (world && world->undoControl)
        ShowUndo(world->undoControl->WhyNot(false, true) == UndoControl::Refusal::None,
                 world->undoControl->WhyNot(true, true) == UndoControl::Refusal::None);
    else
        ShowUndo(false, false);
    SeedText::Show(seed, world ? world->seed : std::nullopt, language);
    // The main menu's texts follow the language only outside battle; in battle ChangeLanguage
    // refreshes the battle's own.
    if (!inBattle && world && world->mainMenu) world->mainMenu->ChangeMenu();
    // The window mode's label is translated too, so it has to be redrawn last with the rest.
    UpdateScreen();
}

void Esc::UpdateScreen() {
    bool desktop = SetScreen::SupportsWindowSettings();
    // The display buttons stay visible but cannot be pressed where the platform decides the
    // window.
    for (engine::Node* b : displayButtons)
        if (b && b->button) b->button->interactable = desktop;
    Language language = LanguageOf(&Menu());
    if (desktop) {
        SetLabel(screen, std::to_string(Menu().wide) + "*" + std::to_string(Menu().high));
        if (Menu().window != 0) {
            SetLabel(full, Tr(language, "Window"));
        } else {
            SetLabel(full, Tr(language, "Full Screen"));
        }
    } else {
        // Without window settings the figures come from the engine's real screen size, cut to
        // whole numbers, and not from Menu(); with no engine the label reads 0*0.
        engine::Vec2 size = GetEngine() ? GetEngine()->ScreenSize() : engine::Vec2(0, 0);
        SetLabel(screen, std::to_string(static_cast<int>(size.x)) + "*" + std::to_string(static_cast<int>(size.y)));
        SetLabel(full, Tr(language, "Device display"));
    }
}

nlohmann::json Esc::DumpState() const {
    // Both stay 0 when there is no mixer. The decibels are read back from the mixer, so a dump
    // shows what arrived there beside the slider positions.
    float musicDb = 0, effectsDb = 0;
    if (audioMixer) {
        audioMixer->GetFloat(game::GameConfig().musicGroup, musicDb);
        audioMixer->GetFloat(game::GameConfig().effectsGroup, effectsDb);
    }
    nlohmann::json buttons = nlohmann::json::array();
    for (const engine::Node* b : displayButtons)
        buttons.push_back({{"name", b->Name()}, {"interactable", b->button && b->button->interactable}});
    auto label = [](const engine::Node* n) { return n && n->text ? n->text->text : std::string(); };
    return {{"shown", ActiveInHierarchy()},
            {"screenNumber", screenNumber},
            {"presets", static_cast<int>(screens.size())},
            {"music", SliderValue(sliderMusic)},
            {"sound", SliderValue(sliderSound)},
            {"mixerMusic", musicDb},
            {"mixerSound", effectsDb},
            {"screen", label(screen)},
            {"full", label(full)},
            {"preview", label(preview)},
            {"unlimitedUndo", label(unlimitedUndo)},
            {"undo", {{"shown", undoButton && undoButton->ActiveInHierarchy()},
                      {"interactable", undoButton && undoButton->button && undoButton->button->interactable}}},
            {"redo", {{"shown", redoButton && redoButton->ActiveInHierarchy()},
                      {"interactable", redoButton && redoButton->button && redoButton->button->interactable}}},
            {"seed", label(seed)},
            {"title", label(title)},
            {"displayButtons", buttons}};
}

}  // namespace game
