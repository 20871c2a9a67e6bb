#pragma once
// The menu scene's controller: the six main items and the items of the two
// difficulty panels, the highlight of the item under the pointer, what a
// click does, the credits panel, and every menu label in the current
// language. Hero Mode cannot be chosen until a game has been won.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace engine {
class AudioSource;
}

namespace game {

class MenuData;
class SaveGame;
class ShilingPopup;
class World;

class MainMenu : public engine::Node {
public:
    // Item numbers: the index into images and the value of selection.
    static constexpr int kStartGame = 0, kLoadGame = 1, kHeroMode = 2, kSetting = 3, kCredit = 4, kExitGame = 5;
    static constexpr int kEasy = 11, kNormal = 12, kHard = 13, kHell = 14;
    static constexpr int kItemCount = 15;  // 6 to 10 are not used
    static constexpr int kNone = 100;
    static constexpr float kHighlightScale = 1.2f;
    // The Hero Mode label: gold once unlocked; while locked a muted stone grey
    // that still reads on the dark plaque, over the line that says how it unlocks.
    static constexpr engine::Color kHeroUnlocked{0.78f, 0.58f, 0.30f, 1};
    static constexpr engine::Color kHeroLocked{0.66f, 0.62f, 0.56f, 1};
    static constexpr int kLockedLabelSize = 32;

    explicit MainMenu(std::string name = "MainMenu");
    ~MainMenu() override;

    std::vector<engine::Node*> images;  // the items by number; empty entries are not items
    int selection = kNone;
    MenuData* menuData = nullptr;
    SaveGame* saveGame = nullptr;
    engine::Node* credit = nullptr;
    engine::Node* esc = nullptr;
    engine::Node* eazySelect = nullptr;
    engine::Node* hardSelect = nullptr;
    World* world = nullptr;
    engine::Node *creditTitle = nullptr, *maker = nullptr;
    engine::Node *startGame = nullptr, *loadGame = nullptr, *heroMode = nullptr, *setting = nullptr,
                 *credit1 = nullptr, *exitGame = nullptr;
    engine::Node *easy = nullptr, *normal = nullptr, *hard = nullptr, *hell = nullptr;
    engine::Node* menutitle = nullptr;
    std::string chineseTitle, englishTitle;  // the title picture in each language
    ShilingPopup* shilingPopup = nullptr;     // the age-rating notice
    // On the Hero Mode item while it is locked: its padlock and "Win a game to unlock".
    engine::Node* heroLock = nullptr;
    engine::Node* heroLockHint = nullptr;
    // The line that says this run saves nothing (a folder cannot be written); shown only then.
    engine::Node* noSaveNotice = nullptr;
    // The menu's theme, and the level its player plays at (as the eras' music).
    static constexpr const char* kTheme = "musicMenu";
    static constexpr float kMusicVolume = 0.3f;
    std::string music = kTheme;               // the clip that loops while the menu is up

    // Every label and the title picture in the current language.
    void ChangeMenu();
    // Selects item n when it is one that can be chosen (scale 1.2 and a sound); else nothing.
    void HightLight(int n);
    void NoHightLight();
    // Acts on the selected item; with none, closes the difficulty panels.
    void Click();
    void CloseCredit();
    void UpdateCredit();
    // Hides the age-rating notice, else the credits or a difficulty panel, when one is
    // shown; false when none was.
    bool CloseTopPanel();
    // True when item n exists and may be chosen now.
    bool Selectable(int n) const;

    void Start() override;
    void OnDestroy() override;
    nlohmann::json DumpState() const;

private:
    MenuData& Menu();
    // The clip the menu's music plays and whether it sounds: the run's theme,
    // else the menu's own player (a menu started without the boot scene).
    std::string MusicPlaying() const;
    bool MusicSounds() const;
    std::unique_ptr<engine::AudioSource> musicPlayer_;
};

}  // namespace game
