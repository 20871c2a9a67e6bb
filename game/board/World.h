#pragma once
// The battle scene's controller: owns the 10 x 10 board of permanent cells,
// the three stocks and the queues of blocks that move, combine or wait to
// appear, and holds the scene's other controllers, through which they reach
// each other. The menu scene has a World too (inMenu), which only reads the
// preferences; none of its board logic runs there.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "game/board/BoardFrontEnd.h"
#include "game/data/BlockKind.h"
#include "game/core/BoardRules.h"
#include "game/core/DropEffects.h"
#include "game/core/Move.h"
#include "game/data/BattleStartValues.h"
#include "game/data/Datas.h"

namespace engine {
class AudioMixer;
class Resources;
}

namespace game {

class Block;
class ButtomUI;
class GameServices;
class GamePrefs;
class MenuData;
class Sound;
// Controllers of the scene that the board reaches through World; each is
// wired in by the scene that builds it (null while a scene has none).
class Mouse;
class NewTech;
class EndGame;
class SaveGame;
class StartGame;
class GameHelpOverlay;
class RotateLight;
class Vectory;
class Esc;
class SetScreen;
class Buff;
class HeroShow;
class ChooseHero;
class ChangeEnglish;
class MainMenu;
class KeyboardFocus;
class KuanRange;
class BoardCursor;
class DropPreview;
class UndoControl;
class FloatUI;
class Boom;

class World : public engine::Node {
public:
    // A block waiting to appear; x = y = AnyCell means any free cell. The
    // ticket names the entry, so the block it becomes can leave with exactly it.
    struct WaitingBlock {
        int x = 0;
        int y = 0;
        BlockKind kind = BlockKind::Empty;
        int level = 0;
        int ticket = 0;
    };

    static constexpr int kSize = BoardRules::kSize;
    static constexpr int kCellSpacing = 100;      // units between two cell centres
    static constexpr int kAnyCell = Datas::AnyCell;
    static constexpr int kAppearSteps = 20;       // fixed steps between appearances (0.4 s at 50 per second)
    static constexpr int kStarveSteps = 51;       // fixed steps of food below zero before the game is lost
    static constexpr int kNewAgeingFadeEnd = 119; // last era-change step that still lowers the music
    static constexpr float kMusicFadeStep = 0.0025f;

    explicit World(std::string name = "World");
    ~World() override;

    // --- fields, in the order the other controllers know them ---
    bool inMenu = false;
    int hightLimit = 5;
    int wideLimit = 5;
    int speed = 1;
    std::vector<Block*> freeBlocks;            // scene: the 100 cells in row order; then the free cells
    Block* blockCells[kSize][kSize] = {};      // [x][y]
    engine::Node* shadows[kSize][kSize] = {};  // [x][y]
    std::vector<engine::Node*> lands;          // terrain of land q at entry q - 1
    std::vector<std::string> sprites;          // the block picture sheet by index ("" where unused)
    std::set<int> missingSprites;              // sheet entries a block asked for in vain (warned once each)
    std::vector<std::string> pictures;         // background by era index
    std::vector<engine::Node*> freeShadows;    // scene: the 100 shade overlays in row order
    GameServices* services = nullptr;  // the run's services; required
    MenuData* menuData = nullptr;      // services->menuData unless a scene says otherwise
    ButtomUI* buttomUI = nullptr;
    Block* showingBlock = nullptr;
    Block* movingBlock = nullptr;
    engine::Node* showingHero = nullptr;
    engine::Node* showingSkill = nullptr;
    Mouse* mouse = nullptr;
    Datas* datas = nullptr;
    NewTech* newTech = nullptr;
    EndGame* endGame = nullptr;
    Sound* sound = nullptr;
    SaveGame* saveGame = nullptr;
    StartGame* startGame = nullptr;
    GameHelpOverlay* gameHelp = nullptr;  // built into the scene once it has loaded
    RotateLight* light1 = nullptr;
    Vectory* vectory = nullptr;
    // Shows the victory screen when the last technology is chosen; the victory
    // screen sets it when it is part of the scene.
    std::function<void()> showVictory;
    Esc* esc = nullptr;
    engine::AudioMixer* audioMixer = nullptr;
    SetScreen* setScreen = nullptr;
    Buff* buff = nullptr;
    HeroShow* heroShow = nullptr;
    ChooseHero* chooseHero = nullptr;
    ChangeEnglish* changeEnglish = nullptr;
    MainMenu* mainMenu = nullptr;
    KeyboardFocus* keyboardFocus = nullptr;  // keyboard play of the menus and panels
    KuanRange* kuanRange = nullptr;
    BoardCursor* boardCursor = nullptr;      // keyboard play of the board
    DropPreview* dropPreview = nullptr;      // what a held piece's drop would do
    UndoControl* undoControl = nullptr;      // takes moves back (a battle only)
    // The screens above the board as the board reaches them; the scene that
    // makes this World gives it (none: the board runs without them).
    std::unique_ptr<BoardFrontEnd> frontEnd;
    std::vector<WaitingBlock> appearBlocks;  // oldest first
    std::vector<Block*> movingBlocks;
    std::vector<Block*> combiningBlocks;
    std::vector<FloatUI*> floatUIs;
    std::vector<Boom*> booms;
    std::vector<engine::Node*> rockets;
    int appearCount = 0;
    int checkDead = 0;
    std::vector<Block*> wars;
    std::vector<Block*> buildings;
    bool dead = false;
    bool loading = false;
    // The seed the game in play was dealt from (a new game's own, or the one
    // its save kept); none in the menu. The player reads it on the settings
    // panel and the end screens, and a save keeps it.
    std::optional<uint64_t> seed;
    engine::Node* openMenu = nullptr;
    int food = 0;
    int rock = 0;
    int culture = 0;
    int foodCost = 0;
    int shakeCount = 0;
    int newAgeing = 0;
    int showBlockCount = 0;
    std::vector<engine::Vec2> worldShakes;

    // The board object the cells sit in (moved by the era changes and the shake).
    engine::Node* board = nullptr;

    // --- lifecycle ---
    // Early start: preferences, first-start language, board binding (battle scene).
    void Awake() override;
    // Volumes; in the battle scene a new game (or, later, a saved one).
    void Start() override;
    // Sets mixer's levels from the volumes stored in prefs (VolumeSetting).
    // Every scene that plays sound applies them so when it starts.
    static void ApplyStoredVolumes(GamePrefs& prefs, engine::AudioMixer& mixer);
    // Starvation, the appearance queue and the shake, once per fixed step.
    void FixedUpdate() override;
    // Escape puts back what the keyboard holds, else opens the settings panel
    // while no panel is open (or closes the panel on top); a right click on a
    // hovered cell describes it.
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // --- operations ---
    // Queues a block to appear at (x, y), or anywhere free with (kAnyCell, kAnyCell).
    void NewBlock(int x, int y, BlockKind kind, int level);
    // The appearance of b is over (ended or cut short): the queue entry it was
    // placed from leaves the queue; a block placed beside the queue takes none.
    void EndAppearance(Block& b);
    // A floating number with the icon of resource kind (culture, food or industry).
    void SetFloatUI(engine::Vec2 position, BlockKind kind, int number);
    // An explosion at a board position: shake, statistics and sound.
    void BoomHere(engine::Vec2 position);
    // One step of the board shake; nothing while shakeCount is 0.
    void WorldShake();
    // Display of a block drag: the ghost under the pointer and the cells out of b's reach shaded.
    void StartDrag(Block* b);
    // Ends that display.
    void EndDrag();
    // The end of a turn (a valid drop): food, a drawn block, wars, wonders, the calendar, Hero Mode decay.
    void NextYear();
    // A rocket at a board position: it launches, pays culture and flies off.
    void RocketHere(engine::Vec2 position);
    // The information panel for the cell under the pointer.
    void ShowInformation();
    // Display of a skill drag: the pick-up sound and the ghost icon with skill number's picture and price.
    void StartSkill(int number);
    // Pays cost in industry when the stock (less losses not yet taken) covers it; else the industry icon pulses.
    bool canSkill(int cost);
    // True when the industry stock, less losses not yet taken, covers cost.
    bool CanPay(int cost) const;
    // The industry a price can be paid from: the stock less the losses not yet taken from it.
    int SpendableIndustry() const;
    // Display of a hero drag: the pick-up sound and the ghost icon with hero n's portrait.
    void PickUpHero(int n);
    // Puts hero n down on showingBlock; it acts when its animation there ends.
    void PutDownHero(int n);
    // The game has taken the player's decision move (whatever device made it):
    // the one place moves are handed on, to the run's move list when one is kept.
    void AcceptMove(const Move& move);
    // Shows the settings panel as the open panel, its texts filled.
    void OpenEsc();
    // The controller's Start: closes the settings panel when it is on top, else opens it
    // as Escape does with nothing open; nothing while another window is on top.
    void ToggleSettings();

    // The era index of the calendar (0 when the scene has no calendar).
    int EraIndex() const;
    // True when (x, y) lies in the active region.
    bool InActiveRegion(int x, int y) const { return x >= 0 && y >= 0 && x < wideLimit && y < hightLimit; }
    // The board is still: nothing moves, combines, waits to appear or plays its
    // animation, and no hero put down is still acting; the next move can be made.
    bool Settled() const;
    // True while the first-game guide is up: nothing behind it can be touched.
    bool GuideShowing() const { return frontEnd && frontEnd->GuideShowing(); }
    // The land (1-4) of the quadrant that holds cell (x, y).
    static int LandOf(int x, int y);
    // Local position of cell (x, y) in the board object.
    static engine::Vec2 CellPosition(int x, int y);
    // Sets the start values a designer tuned (read and checked by the table loader).
    void ApplyStartValues(const BattleStartValues& values);
    // The Hero Mode start and block numbers the scene's start values gave.
    const BattleStartValues::HeroModeStart& HeroModeValues() const { return heroModeStart_; }
    // The scene's state for the headless driver.
    nlohmann::json DumpState() const;
    // The board and what the drop rules read besides it, as they stand now.
    DropEffects::Board DropBoard() const;

    // Datas of the scene, owned here (the table loader and the start values fill it).
    Datas ownedDatas;

private:
    void BindBoard();
    void StartNewGame();
    void AppearOne();
    void CheckStarvation();
    // Mixer levels from the stored volumes (VolumeSetting).
    void ApplyVolumes();
    BattleStartValues::HeroModeStart heroModeStart_;
    int lastTicket_ = 0;
    bool dumperSet_ = false;
};

}  // namespace game
