#pragma once
// The game's services for one run of the application: the shared settings
// record, the preferences, the run's scene fader, the save documents already
// read, and the store's session guard and start-up state. The application makes one before its engine and hands it to
// the scene registry; every controller reaches it through World. A test or
// a tool makes a fresh one, so nothing carries over between them.
#include <memory>
#include <string>

#include "game/core/MoveLog.h"
#include "game/data/SaveDocumentCache.h"
#include "game/data/UndoHistory.h"
#include "game/settings/GamePrefs.h"
#include "game/settings/MenuData.h"
#include "game/data/TapTapInitializerState.h"

namespace engine {
class PrefStore;
}

namespace game {

class SceneTransitionFader;
class ThemeMusic;
class TapTapSessionGuard;

class GameServices {
public:
    // Preferences in the game's own file in the data directory.
    GameServices();
    // Preferences in store, which must outlive this.
    explicit GameServices(engine::PrefStore& store);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    MenuData menuData;
    GamePrefs prefs;
    SaveDocumentCache saveDocuments;
    // The moves of the game in play that can be taken back or redone; never saved.
    UndoHistory undoHistory;
    // The run's fader once it has woken; the fader keeps this up to date.
    SceneTransitionFader* fader = nullptr;
    // The run's theme music once it has woken; the theme keeps this up to date.
    ThemeMusic* themeMusic = nullptr;
    // The run's account-session guard once it has woken; the guard keeps this up to date.
    TapTapSessionGuard* sessionGuard = nullptr;
    // The store start-up's state; shared with the callback registered with
    // the store, which may deliver a result after this record is gone.
    std::shared_ptr<TapTapInitializerState> storeStartup = std::make_shared<TapTapInitializerState>();
    // A folder the game must write to but cannot (a read-only home): the run
    // plays without saving and says so; empty when every folder is writable.
    std::string unwritableFolder;
    // The moves of the games of the run, when they are asked for (--moves-out); none otherwise.
    std::unique_ptr<MoveLog> moveLog;

    // The services of the run: the record made last that is still alive, or
    // none. Only for the single-instance accessors (MenuData::Shared, the
    // Instance of the fader, the session guard and the store's initializer);
    // code that can be handed the record takes it as a parameter.
    static GameServices* Current();
    // Current(), which must exist (throws std::logic_error otherwise).
    static GameServices& Run();

private:
    GameServices* previous_ = nullptr;
};

}  // namespace game
