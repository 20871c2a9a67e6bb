#pragma once
// The one settings and state record shared by every controller of every
// scene for the whole run: language, mode and difficulty of the game being
// played, the slot to load, guide and unlock flags, screen size and mode.
// Its persistent parts are mirrored to preferences and to the save file.
#include <cstdint>

namespace game {

class MenuData {
public:
    // The run's single record, owned by the run's GameServices (which must exist).
    static MenuData& Shared();

    // Slot to load when the battle scene starts (0, 1, 2); 100 starts a new game.
    static constexpr int32_t kNewGame = 100;

    int32_t loading = kNewGame;
    int32_t language = 0;       // carried, not used
    int32_t wide = 1920;        // window or screen width in pixels
    int32_t high = 1080;        // window or screen height in pixels
    int32_t fullScreen = 0;     // carried, not used
    int32_t finishGuide = 0;    // 1 once the normal guide is done
    int32_t finishHardGuide = 0;// 1 once the Hero Mode guide is done
    int32_t firstOpen = 0;      // 1 once the game has been started before
    int32_t music = 0;          // carried, not used (volumes live in the preferences)
    int32_t sound = 0;          // carried, not used
    int32_t totalVoive = 0;     // carried, not used
    int32_t hard = 0;           // 0 normal game, 1 Hero Mode
    int32_t difficulty = 1;     // 1 Easy, 2 Normal, 3 Hard, 4 Hell
    int32_t canHard = 0;        // 1 once Hero Mode is unlocked
    int32_t window = 1;         // 1 windowed, 0 full-screen window
    int32_t english = 0;        // 1 English, 0 Chinese
    int32_t dropPreview = 1;    // 1 while a held piece previews its drop, 0 off
};

}  // namespace game
