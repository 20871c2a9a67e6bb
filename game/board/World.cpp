/*
 * Runs a board scene from waking to teardown. Awake fills in services, preferences and the cell
 * grid, Start chooses between menu, restored, loaded and new game, and each fixed step advances
 * starvation, the appearance queue and the shake. New blocks enter through NewBlock, wait in
 * appearBlocks while others move or combine, are placed on a free cell by AppearOne and leave the
 * queue in EndAppearance. The three block queues together hold back starvation and decide Settled,
 * so an entry left behind in one of them stalls the game. Stock changes go through the resource
 * bar, whose pending amounts are read here beside the stocks themselves.
 */
#include "game/board/World.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/Engine.h"
#include "game/GameConfig.h"
#include "game/board/Block.h"
#include "game/core/CoreRules.h"
#include "game/core/BoardRules.h"
#include "game/bar/ButtomUI.h"
#include "game/bar/Icon.h"
#include "game/bar/Resource.h"
#include "game/effects/EffectsLayout.h"
#include "game/bar/InformationPanel.h"
#include "game/calendar/TimeScore.h"
#include "game/data/BattleStartValues.h"
#include "game/data/DataError.h"
#include "game/effects/Sound.h"
#include "game/input/Mouse.h"
#include "game/progression/ChooseHero.h"
#include "game/progression/HeroShow.h"
#include "game/progression/NewTech.h"
#include "game/progression/Skill.h"
#include "game/progression/SkillSlots.h"
#include "game/progression/TechEffects.h"
#include "game/input/BoardCursor.h"
#include "game/input/DropPreview.h"
#include "game/GameServices.h"
#include "game/settings/GamePrefs.h"
#include "game/settings/MenuData.h"
#include "game/input/PlayerActions.h"
#include "game/settings/VolumeSetting.h"

namespace game {

using enum BlockKind;

namespace {

// Coordinates of a queued block at or below this name a cell; 999 is "anywhere".
constexpr int kLastCellCoordinate = 98;
// The first blocks of every new game, in the order they appear.
struct FirstBlock {
    int x, y;
    BlockKind kind;
};
// Zero-based column, row and kind. All three cells lie inside the default 5 x 5 region; a cell
// that is not free when its turn comes is replaced by a random one in AppearOne.
constexpr FirstBlock kFirstBlocks[] = {{0, 2, Culture}, {4, 3, Food}, {1, 4, Industry}};
constexpr int kFirstBlockLevel = 1;
// Move-sound slot played when a block is picked up.
constexpr int kSoundPickUp = 5;

// Writes each block as an [x, y] pair in list order. Starting from array() makes an empty list
// come out as [] rather than null. Null entries are not allowed.
nlohmann::json Cells(const std::vector<Block*>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const Block* b : list) out.push_back({b->x, b->y});
    return out;
}

}  // namespace

World::World(std::string name) : Node(std::move(name)) {
    datas = &ownedDatas;
    // The callback reads the datas pointer when it runs, not now, so a technology is applied to
    // whichever Datas the World points at by then.
    ownedDatas.applyTech = [this](int tech) { TechEffects::Apply(*datas, tech); };
}

World::~World() = default;

int World::LandOf(int x, int y) { return DropEffects::LandOf(x, y); }

// Collects the rules' input from the current state. A missing menuData, datas or resource bar is
// tolerated: Hero Mode then counts as off, the era as 0, and the fields read from datas keep the
// defaults of Board.
DropEffects::Board World::DropBoard() const {
    DropEffects::Board b;
    b.wide = wideLimit;
    b.high = hightLimit;
    b.boardSpeed = speed;
    b.heroMode = menuData && menuData->hard == 1;
    b.hero = heroModeStart_;
    if (datas) {
        b.limits = datas->limits;
        b.lows = datas->lows;
        b.landRule = BoardRules::LandRule::From(datas->unlockTechs);
        b.nextTechNeed = datas->nextTechNeed;
    }
    b.food = food;
    b.rock = rock;
    b.culture = culture;
    b.wonders = static_cast<int>(buildings.size());
    b.era = EraIndex();
    b.waiting = static_cast<int>(appearBlocks.size());
    // A pending amount on any of the three resources, gain or loss, means the stocks copied above
    // are about to change, so they are marked as not settled.
    if (buttomUI)
        for (const Resource* r : {buttomUI->food, buttomUI->rock, buttomUI->culture})
            if (r && r->numberWait != 0) b.stocksSettled = false;
    // Covers the whole 10 x 10 grid, not just the active region; a cell that was never bound keeps
    // the default entry.
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
            if (const Block* c = blockCells[x][y]) b.cells[x][y] = {c->kind, c->land, c->level, c->number, c->speed, c->canMove};
    return b;
}

// The 450 is half the distance between the first and last cell centres (9 gaps of 100), so it has
// to change with kSize or kCellSpacing. Cell (0, 0) lands at (-450, -450) and cell (9, 9) at (450,
// 450).
engine::Vec2 World::CellPosition(int x, int y) {
    // Cell (0, 0) is the lower-left one; the board's centre is between cells 4 and 5.
    return engine::Vec2(static_cast<float>(kCellSpacing * x - 450), static_cast<float>(kCellSpacing * y - 450));
}

int World::EraIndex() const { return buttomUI && buttomUI->timeScore ? buttomUI->timeScore->backAge : 0; }

// Has to run before Awake: BindBoard builds the free list from the limits set here, and a later
// call would change the limits without touching that list. datas must be set.
void World::ApplyStartValues(const BattleStartValues& values) {
    food = values.food;
    rock = values.rock;
    culture = values.culture;
    foodCost = values.foodCost;
    speed = values.speed;
    hightLimit = values.hightLimit;
    wideLimit = values.wideLimit;
    values.ApplyTo(*datas);
    // Only stored at this point. StartNewGame copies the Hero Mode numbers over the ordinary ones
    // when that mode is on.
    heroModeStart_ = values.heroMode;
    if (buttomUI) {
        buttomUI->skillNumbers = values.skillNumbers;
        if (buttomUI->timeScore) buttomUI->timeScore->ageturns = values.ageturns;
    }
}

void World::Awake() {
    // Preferences and menu data are both reached through services, so nothing below can run
    // without them; the node is switched off before any cell is bound.
    if (!services) {
        engine::Log::Error("[World] 没有游戏服务，场景无法开始。");
        SetActive(false);
        return;
    }
    // This and the datas hooks below are filled in only where nothing is set yet, so a scene can
    // supply its own menu data, random source or queue callback beforehand.
    if (!menuData) menuData = &services->menuData;
    GamePrefs& prefs = services->prefs;
    if (GetEngine() && !datas->random) datas->random = &GetEngine()->random();
    if (!datas->queueBlock)
        datas->queueBlock = [this](int x, int y, BlockKind kind, int level) { NewBlock(x, y, kind, level); };
    if (!datas->world) datas->world = this;

    // A missing entry reads as 0 and counts as a first start. Awake does not write firstOpen
    // itself, so the system language is applied again on each start while the stored value is 0.
    menuData->firstOpen = prefs.GetInt("firstOpen", 0);
    if (menuData->firstOpen == 0) {
        // The very first start: follow the system's language.
        std::string language = engine::SystemInfo::SystemLanguage();
        engine::Log::Info("[World] 系统语言：" + (language.empty() ? std::string("未知") : language));
        prefs.SetInt("english", NumberOf(LanguageForSystem(language)));
    }
    menuData->canHard = prefs.GetInt("canHard", 0);
    menuData->finishGuide = prefs.GetInt("finishGuide", 0);
    menuData->finishHardGuide = prefs.GetInt("finishHardGuide", 0);
    // Read after the first-start branch above, so a language just taken from the system is already
    // in effect in this run.
    menuData->english = prefs.GetInt("english", 0);
    menuData->dropPreview = DropPreview::StoredPreference(prefs);
    if (frontEnd) frontEnd->ReadSlots();
    if (!inMenu) BindBoard();
    engine::SystemInfo::SetScreenSleep(engine::ScreenSleep::FollowSystem);

    if (GetEngine()) {
        // The callback captures this, so it must be taken off the engine before the World is gone;
        // dumperSet_ tells OnDestroy that there is one to remove.
        GetEngine()->SetStateDumper([this] { return DumpState(); });
        dumperSet_ = true;
    }
}

void World::BindBoard() {
    // Checked before anything is bound, so a scene list that is too short leaves blockCells
    // entirely null instead of partly filled.
    if (freeBlocks.size() < static_cast<size_t>(kSize * kSize)) {
        engine::Log::Error("[World] 场景中的棋盘格子不足 100 个。");
        return;
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The scene list runs row by row, so cell (3, 2) is entry 3 + 10 * 2 = 23. A different
            // order in the scene would give cells the wrong coordinates.
            Block* cell = freeBlocks[x + kSize * y];
            blockCells[x][y] = cell;
            cell->x = x;
            cell->y = y;
            cell->world = this;
            // Overlays are optional: a short list leaves null entries, which StartDrag and EndDrag
            // skip.
            if (static_cast<size_t>(x + kSize * y) < freeShadows.size()) shadows[x][y] = freeShadows[x + kSize * y];
        }
    }
    // From here the list changes meaning, from all cells of the scene to the free cells of the
    // active region. With limits of 5 x 5 it holds 25 entries; the other cells stay reachable
    // through blockCells but get no block from AppearOne until they are added here.
    freeBlocks.clear();
    for (int y = 0; y < hightLimit; ++y)
        for (int x = 0; x < wideLimit; ++x) freeBlocks.push_back(blockCells[x][y]);
}

void World::ApplyVolumes() {
    if (!services || !audioMixer) return;
    ApplyStoredVolumes(services->prefs, *audioMixer);
}

void World::ApplyStoredVolumes(GamePrefs& prefs, engine::AudioMixer& mixer) {
    using Group = VolumeSetting::Group;
    mixer.SetFloat(GameConfig().effectsGroup, VolumeSetting::MixerDecibels(VolumeSetting::Travel(prefs, Group::Effects)));
    mixer.SetFloat(GameConfig().musicGroup, VolumeSetting::MixerDecibels(VolumeSetting::Travel(prefs, Group::Music)));
}

void World::Start() {
    ApplyVolumes();
    if (inMenu) {
        if (frontEnd) frontEnd->ShowMenu();
        return;
    }
    // A move taken back or redone: the game stands again as it was, restored as a load restores it.
    UndoHistory& history = services->undoHistory;
    if (history.restoring && frontEnd && frontEnd->CanLoad()) {
        // Moved out and reset before Restore runs, so a later Start does not restore the same
        // state again. This path returns before the Clear below, which keeps the rest of the
        // history for further steps back or forward.
        SaveData restoring = std::move(*history.restoring);
        history.restoring.reset();
        frontEnd->Restore(restoring);
        if (history.cursor && boardCursor) boardCursor->ShowAt(history.cursor->x, history.cursor->y);
        history.cursor.reset();
        return;
    }
    // A new game or a loaded one has no move to take back.
    history.Clear();
    // A move list holds games dealt from a seed only; StartNewGame begins one.
    if (services && services->moveLog) services->moveLog->Stop();
    if (menuData->loading == MenuData::kNewGame) {
        StartNewGame();
        return;
    }
    if (frontEnd && frontEnd->CanLoad()) {
        frontEnd->LoadSlot(menuData->loading);
        // The slot request is used up, so the next Start deals a new game unless a slot is chosen
        // again.
        menuData->loading = MenuData::kNewGame;
        return;
    }
    // Without a save controller the slot cannot be read, so the player gets
    // a new game rather than a blank board.
    engine::Log::Warning("[World] 没有存档控制器，无法读取存档 " + std::to_string(menuData->loading) +
                         "，开始新游戏。");
    menuData->loading = MenuData::kNewGame;
    StartNewGame();
}

void World::StartNewGame() {
    // Each new game deals from a seed of its own, so that seed alone deals
    // the same game again: the run's own seed first, then the next of its sequence.
    if (engine::Engine* engine = GetEngine()) {
        seed = engine->seeds().Next();
        // Seeding comes before anything below that may draw a number; a draw made earlier would
        // not be repeatable from the seed handed to the move list. Without an engine, neither the
        // seed nor the move list is started.
        engine->random().Seed(*seed);
        if (services && services->moveLog) services->moveLog->Begin({*seed, menuData->difficulty});
    }
    // These are only queued. FixedUpdate places them one at a time, the first after 20 fixed steps
    // at the earliest.
    for (const FirstBlock& b : kFirstBlocks) NewBlock(b.x, b.y, b.kind, kFirstBlockLevel);
    datas->AddReported = 1;
    // Replaces the values from ApplyStartValues for food, its cost, rock and the next technology's
    // need; culture, speed and the region limits stay as they were.
    if (menuData->hard == 1) {
        foodCost = heroModeStart_.foodCost;
        food = heroModeStart_.food;
        rock = heroModeStart_.rock;
        datas->nextTechNeed = heroModeStart_.nextTechNeed;
        // The Hero Mode guide offers the first heroes itself; a scene without it offers them here.
        if (chooseHero && (menuData->finishHardGuide == 1 || !startGame)) {
            chooseHero->PickTwoHero();
            chooseHero->OpenChoose();
        }
    }
    if (buttomUI) buttomUI->AllChange();
    datas->NewPoor();
    // The first new game of each mode walks the player through the rules.
    int finished = menuData->hard == 1 ? menuData->finishHardGuide : menuData->finishGuide;
    if (frontEnd && finished == 0) frontEnd->ShowGuide();
}

void World::FixedUpdate() {
    if (inMenu) return;
    InformationPanel::CountHover(*this);
    CheckStarvation();
    // The era count below sits inside this check as well, so an era change advances only while a
    // block is waiting and nothing moves or combines.
    if (!appearBlocks.empty() && movingBlocks.empty() && combiningBlocks.empty() && !dead) {
        // newAgeing is 0 with no era change, 1 when one is due, and a step count after that. While
        // it is not 0, no block appears.
        if (newAgeing != 0) {
            TimeScore* calendar = buttomUI ? buttomUI->timeScore : nullptr;
            if (newAgeing == 1) {
                if (calendar)
                    calendar->ShowAge();
                else
                    newAgeing = 0;
            }
            // Tested again because the branch above may have ended the change, either by clearing
            // the value itself or inside ShowAge.
            if (newAgeing != 0) {
                newAgeing += 1;
                // Counting on from 1, the values 2 to 119 lower the music: 118 steps of 0.0025,
                // about 0.295 in all.
                if (newAgeing <= kNewAgeingFadeEnd && calendar) calendar->LowerMusic(kMusicFadeStep);
            }
            return;  // no shake either while an era change is under way
        }
        // The count pauses while blocks move or combine and is not reset: a count of 12 goes on to
        // 13 once the board is free again.
        appearCount += 1;
        if (appearCount >= kAppearSteps) {
            // The placed entry stays at the head of the queue until EndAppearance removes it, so
            // an appearance has to end before the next 20 steps are counted; otherwise the same
            // entry would be placed a second time.
            AppearOne();
            appearCount = 0;
        }
    }
    WorldShake();
}

void World::CheckStarvation() {
    int pending = buttomUI && buttomUI->food ? buttomUI->food->numberWait : 0;
    // Food may still be on its way: a combine sliding in or a block still
    // to appear (and match) holds the count, as it holds the appearances.
    bool mayArrive = !movingBlocks.empty() || !combiningBlocks.empty() || !appearBlocks.empty();
    // StarveStep stands before the test of dead, so it still runs after the game is lost, while
    // the game-over screen and the log line come once.
    if (CoreRules::StarveStep(food, pending, mayArrive, checkDead) && !dead) {
        if (frontEnd) frontEnd->ShowGameOver();
        // Also stops the appearance queue, which FixedUpdate advances only while the game is not
        // lost.
        dead = true;
        engine::Log::Info("[World] 食物耗尽，游戏结束。");
    }
}

void World::AppearOne() {
    if (freeBlocks.empty()) {
        // A full board: the waiting blocks are lost.
        appearBlocks.clear();
        return;
    }
    // Needs a non-empty queue, which FixedUpdate checks before calling. Held by reference because
    // the chosen cell is written back into the entry.
    WaitingBlock& head = appearBlocks.front();
    Block* cell = nullptr;
    // The range tests keep the blockCells index valid, and the "anywhere" value fails them too. A
    // named cell that is already taken falls through to the random choice below.
    if (head.x <= kLastCellCoordinate && head.x >= 0 && head.x < kSize && head.y >= 0 && head.y < kSize) {
        Block* wanted = blockCells[head.x][head.y];
        if (std::find(freeBlocks.begin(), freeBlocks.end(), wanted) != freeBlocks.end()) cell = wanted;
    }
    if (!cell) {
        engine::Random& random = GetEngine() ? GetEngine()->random() : *datas->random;
        // The index points into freeBlocks, so the order of that list is part of what a seed
        // reproduces: with 25 free cells the same draw gives the same cell only if the list is in
        // the same order. The upper bound has to be exclusive.
        cell = freeBlocks[random.Range(0, static_cast<int>(freeBlocks.size()))];
        head.x = cell->x;
        head.y = cell->y;
    }
    // An ordered erase, not a swap with the last entry, since later draws depend on the order. The
    // cell was taken from this list, so find succeeds.
    freeBlocks.erase(std::find(freeBlocks.begin(), freeBlocks.end(), cell));
    cell->appearTicket = head.ticket;
    cell->kind = head.kind;
    cell->level = head.level;
    // Called last, once ticket, kind and level are in place, so the refresh works on the new
    // contents and not on what the cell held before.
    cell->FreshBlock(true);
}

void World::NewBlock(int x, int y, BlockKind kind, int level) {
    // The counter is raised before use, so the first ticket is 1 and 0 stays free to mean "not
    // from the queue" in EndAppearance.
    appearBlocks.push_back({x, y, kind, level, ++lastTicket_});
}

void World::EndAppearance(Block& b) {
    int ticket = b.appearTicket;
    // Cleared at once, so a second call for the same appearance returns without touching the
    // queue.
    b.appearTicket = 0;
    if (ticket == 0) return;
    // Matched by ticket because two waiting blocks can agree in cell, kind and level. An entry
    // that is already gone, for instance after AppearOne cleared the queue, is simply not found.
    auto entry = std::find_if(appearBlocks.begin(), appearBlocks.end(),
                              [ticket](const WaitingBlock& w) { return w.ticket == ticket; });
    if (entry != appearBlocks.end()) appearBlocks.erase(entry);
}

void World::SetFloatUI(engine::Vec2 position, BlockKind kind, int number) {
    // Round robin over the pool: the oldest floating number is taken over.
    // The scene has no floating numbers until the resource bar brings them.
    if (floatUIs.empty()) return;
    FloatUI* first = floatUIs.front();
    floatUIs.erase(floatUIs.begin());
    floatUIs.push_back(first);
    EffectsLayout::ShowFloat(*this, *first, position, kind, number);
}

void World::BoomHere(engine::Vec2 position) {
    if (!booms.empty()) {
        Boom* first = booms.front();
        booms.erase(booms.begin());
        booms.push_back(first);
        EffectsLayout::ShowBoom(*first, position);
    }
    // Shake, statistics and sound do not depend on the pool: they happen even when the scene has
    // no explosion to show. Setting 1 starts the shake from its first entry.
    shakeCount = 1;
    datas->nuclearBomb += 1;
    if (sound) sound->PlayOther(0);
}

void World::RocketHere(engine::Vec2 position) {
    // Unlike BoomHere, an empty pool ends the call with no effect at all.
    if (rockets.empty()) return;
    engine::Node* first = rockets.front();
    rockets.erase(rockets.begin());
    rockets.push_back(first);
    EffectsLayout::ShowRocket(*first, position);
}

void World::StartSkill(int number) {
    if (sound) sound->PlayMove(kSoundPickUp);
    if (!mouse || !mouse->skill) return;
    Skill* ghost = mouse->skill;
    ghost->SetActive(true);
    ghost->UpdateSkill(number);
    ghost->anchoredPosition = engine::Vec2(0, 0);
}

void World::PickUpHero(int n) {
    if (heroShow) heroShow->PickUp(n);
}

void World::PutDownHero(int n) {
    if (heroShow && showingBlock) heroShow->PutDown(*showingBlock, n);
}

void World::AcceptMove(const Move& move) {
    if (!services || !services->moveLog) return;
    MoveLog& log = *services->moveLog;
    log.Record(move);
    // A recording error is logged and goes no further; the move itself stands.
    if (std::string error = log.TakeError(); !error.empty()) engine::Log::Warning("[Moves] " + error);
}

int World::SpendableIndustry() const {
    // A loss not yet taken from the stock is spent already: two skills paid
    // in quick succession cannot both use the same industry.
    return CoreRules::Spendable(rock, buttomUI && buttomUI->rock ? buttomUI->rock->numberWait : 0);
}

bool World::CanPay(int cost) const { return SpendableIndustry() >= cost; }

// Not a plain query: success charges the cost, so call it once per use and ask CanPay when only
// the answer is needed. The charge goes through the bar and counts against the next call while it
// is still pending.
bool World::canSkill(int cost) {
    if (CanPay(cost)) {
        if (buttomUI) buttomUI->ChangeResource(Industry, -cost);
        return true;
    }
    if (buttomUI && buttomUI->rock && buttomUI->rock->icon) buttomUI->rock->icon->Pulse();
    return false;
}

void World::ShowInformation() {
    std::string name, text;
    if (showingBlock && InformationPanel::DescribeBlock(*this, *showingBlock, name, text))
        InformationPanel::Show(*this, name, text);
}

void World::ToggleSettings() {
    if (frontEnd && frontEnd->SettingsOnTop()) {
        frontEnd->CloseTop();
        return;
    }
    if (openMenu != nullptr) return;  // another window is on top: it is left first
    // As Escape does with nothing open: what the cursor holds goes back, the menu's panel closes.
    if (boardCursor) boardCursor->Escape();
    if (frontEnd) frontEnd->CloseMenuPanel();
    OpenEsc();
}

void World::OpenEsc() {
    if (frontEnd) frontEnd->OpenSettings();
}

void World::Update(float) {
    if (!GetEngine()) return;
    const engine::Input& in = GetEngine()->input();
    if (PlayerActions::Taken(in, PlayerAction::Back)) {
        // One home for the key, so that one press closes or opens exactly one panel:
        // the panel on top closes; with none open, the settings panel opens.
        // A block, skill or hero the keyboard holds is put back first, and only that.
        if (boardCursor && boardCursor->Escape()) {
        } else if (openMenu == nullptr) {
            // In the menu a credits or difficulty panel on top closes first.
            if (!(frontEnd && frontEnd->CloseMenuPanel())) OpenEsc();
        } else if (frontEnd) {
            // The settings panel or the slot screen on top closes.
            frontEnd->CloseTop();
        }
    }
    if (PlayerActions::Taken(in, PlayerAction::Settings)) ToggleSettings();
    if (inMenu) return;
    // While the guide shows, a right click turns its page instead.
    if (GuideShowing()) return;
    if (GetEngine()->input().GetMouseButtonDown(1) && showingBlock && showingBlock->kind != Empty) ShowInformation();
}

void World::WorldShake() {
    if (shakeCount == 0) return;
    if (worldShakes.empty() || !board) {
        shakeCount = 0;
        return;
    }
    // The entries are offsets added to the current position, so the board ends where it began only
    // if they sum to zero. shakeCount is one-based: with three entries it runs 1, 2, 3, using
    // entries 0, 1 and 2, then returns to 0.
    board->anchoredPosition = board->anchoredPosition + worldShakes[shakeCount - 1];
    shakeCount += 1;
    if (shakeCount > static_cast<int>(worldShakes.size())) shakeCount = 0;
}

void World::StartDrag(Block* b) {
    if (!b) return;
    if (sound) sound->PlayMove(kSoundPickUp);
    // EndDrag takes down the display only and leaves this pointer set.
    movingBlock = b;
    if (mouse && mouse->block) {
        Block* ghost = mouse->block;
        ghost->SetActive(true);
        ghost->kind = b->kind;
        ghost->land = b->land;
        ghost->level = b->level;
        ghost->number = b->number;
        ghost->FreshBlock(false);
        ghost->anchoredPosition = engine::Vec2(0, 0);
        // The ghost keeps the size the cell has on screen, however the board is zoomed.
        float ghostWidth = ghost->WorldRect().width;
        // Guards the division below against a ghost without width.
        if (ghostWidth > 0) {
            // A ghost 50 wide over a cell 80 wide gives k = 1.6. The factor multiplies the present
            // scale, which the measured width already reflects, so the scale left by an earlier
            // drag is corrected rather than piled up.
            float k = b->WorldRect().width / ghostWidth;
            ghost->localScale = engine::Vec2(ghost->localScale.x * k, ghost->localScale.y * k);
        }
    }
    for (int y = 0; y < hightLimit; ++y)
        for (int x = 0; x < wideLimit; ++x)
            if (shadows[x][y] && !BoardRules::InReach(b->x, b->y, x, y, b->speed)) shadows[x][y]->SetActive(true);
}

void World::EndDrag() {
    if (mouse && mouse->block) mouse->block->SetActive(false);
    for (int y = 0; y < hightLimit; ++y)
        for (int x = 0; x < wideLimit; ++x)
            if (shadows[x][y]) shadows[x][y]->SetActive(false);
}

void World::NextYear() {
    if (buttomUI) buttomUI->ChangeResource(Food, -foodCost);
    datas->NewBlock();
    // Every war on the list counts down once, also one that follows a war removed this turn.
    std::vector<Block*> counting = wars;
    // Walks a copy because the erase below would invalidate iterators into wars. A war that stands
    // at 1 reaches 0 and is destroyed in this same turn.
    for (Block* war : counting) {
        war->number -= 1;
        war->ShowNumber();
        if (war->number <= 0) {
            war->BeDestroy();
            // Relies on the war still being listed after BeDestroy: erasing at end() is undefined
            // behaviour.
            wars.erase(std::find(wars.begin(), wars.end(), war));
        }
    }
    // Each wonder pays one culture per turn, so three wonders bring 3, each with its own floating
    // number.
    for (Block* wonder : buildings) {
        SetFloatUI(wonder->BoardPosition(), Culture, 1);
        if (buttomUI) buttomUI->ChangeResource(Culture, 1);
    }
    if (buttomUI && buttomUI->timeScore) buttomUI->timeScore->NextTurn();
    if (!menuData || menuData->hard != 1) return;
    // Hero Mode: resource blocks above their level lose one each turn.
    for (int y = 0; y < hightLimit; ++y) {
        for (int x = 0; x < wideLimit; ++x) {
            Block* b = blockCells[x][y];
            if (!b) continue;
            // A block far enough into its move counts as already absorbed; Decays gets this
            // together with the combining and skill state to decide whether the block may still
            // lose one.
            bool absorbed = b->moving && b->moveTime > Block::kAbsorbThreshold;
            if (!CoreRules::Decays(b->kind, b->number, b->level, absorbed, b->combining, b->skill)) continue;
            b->number -= 1;
            b->ShowNumber();
        }
    }
}

void World::OnDestroy() {
    // The flag keeps a World that never installed a dumper from removing someone else's.
    if (dumperSet_ && GetEngine()) GetEngine()->SetStateDumper(nullptr);
    dumperSet_ = false;
}

bool World::Settled() const {
    if (!appearBlocks.empty() || !movingBlocks.empty() || !combiningBlocks.empty()) return false;
    // A hero put down acts when its portrait's animation ends.
    if (heroShow && heroShow->ActiveSelf()) return false;
    // Looks at all cells, also those outside the active region. An animator has to be disabled
    // when its cell comes to rest, or the board never counts as settled.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (blockCells[x][y] && blockCells[x][y]->animator.IsEnabled()) return false;
    return true;
}

nlohmann::json World::DumpState() const {
    nlohmann::json s;
    s["inMenu"] = inMenu;
    s["hard"] = menuData ? menuData->hard : 0;
    s["difficulty"] = menuData ? menuData->difficulty : 0;
    s["english"] = menuData ? menuData->english : 0;
    s["openMenu"] = openMenu ? nlohmann::json(openMenu->Name()) : nlohmann::json();
    if (frontEnd) frontEnd->DumpState(s);
    if (boardCursor) s["cursor"] = boardCursor->DumpState();
    if (dropPreview) s["preview"] = dropPreview->DumpState();
    if (menuData) {
        // wide, high and window are the values held in the menu data, while windowSize and
        // fullscreen are asked of the platform, so the dump shows both the setting and the actual
        // window.
        s["screen"] = {{"wide", menuData->wide}, {"high", menuData->high}, {"window", menuData->window}};
        if (GetEngine()) {
            engine::Vec2 w = GetEngine()->GetPlatform().WindowSize();
            s["screen"]["windowSize"] = {static_cast<int>(w.x), static_cast<int>(w.y)};
            s["screen"]["fullscreen"] = GetEngine()->GetPlatform().IsFullscreenWindow();
        }
    }
    s["seed"] = seed ? nlohmann::json(*seed) : nlohmann::json();
    if (datas && datas->random) s["randomState"] = datas->random->State();
    // Everything above applies to both scenes; what follows describes a board, which the menu
    // scene never binds.
    if (inMenu) return s;
    nlohmann::json cells = nlohmann::json::array();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Block* b = blockCells[x][y];
            if (!b) continue;
            cells.push_back({{"x", b->x}, {"y", b->y}, {"kind", ToNumber(b->kind)}, {"land", b->land}, {"level", b->level},
                             {"number", b->number}, {"speed", b->speed}, {"moving", b->moving},
                             {"combining", b->combining}});
        }
    }
    s["cells"] = std::move(cells);
    s["freeBlocks"] = Cells(freeBlocks);
    nlohmann::json queue = nlohmann::json::array();
    for (const WaitingBlock& w : appearBlocks)
        queue.push_back({{"x", w.x}, {"y", w.y}, {"kind", ToNumber(w.kind)}, {"level", w.level}});
    // An entry queued for any cell shows kAnyCell as its coordinates until AppearOne writes the
    // chosen cell into it.
    s["appearBlocks"] = std::move(queue);
    s["movingBlocks"] = Cells(movingBlocks);
    s["combiningBlocks"] = Cells(combiningBlocks);
    s["wars"] = Cells(wars);
    s["buildings"] = Cells(buildings);
    s["appearCount"] = appearCount;
    s["wideLimit"] = wideLimit;
    s["hightLimit"] = hightLimit;
    s["speed"] = speed;
    s["food"] = food;
    s["rock"] = rock;
    s["culture"] = culture;
    nlohmann::json waits;
    waits["food"] = buttomUI && buttomUI->food ? buttomUI->food->numberWait : 0;
    waits["rock"] = buttomUI && buttomUI->rock ? buttomUI->rock->numberWait : 0;
    waits["culture"] = buttomUI && buttomUI->culture ? buttomUI->culture->numberWait : 0;
    s["numberWait"] = std::move(waits);
    s["foodCost"] = foodCost;
    s["checkDead"] = checkDead;
    s["dead"] = dead;
    s["newAgeing"] = newAgeing;
    s["eraIndex"] = EraIndex();
    s["settled"] = Settled();
    if (board) {
        nlohmann::json shown = nlohmann::json::array();
        // A missing land node is written as false, so positions in the array still match the
        // entries of lands.
        for (const engine::Node* land : lands) shown.push_back(land && land->ActiveSelf());
        s["board"] = {{"position", {board->anchoredPosition.x, board->anchoredPosition.y}}, {"lands", shown}};
    }
    if (buttomUI && buttomUI->timeScore) s["calendar"] = buttomUI->timeScore->DumpState();
    // Two numbers in braces make a JSON array, so a block is written as [x, y] and its absence as
    // null.
    s["movingBlock"] = movingBlock ? nlohmann::json{movingBlock->x, movingBlock->y} : nlohmann::json(nullptr);
    s["showingBlock"] = showingBlock ? nlohmann::json{showingBlock->x, showingBlock->y} : nlohmann::json(nullptr);
    if (mouse) s["drag"] = mouse->DumpState();
    if (buttomUI) s["bar"] = buttomUI->DumpState();
    s["effects"] = EffectsLayout::DumpState(*this);
    if (newTech) s["newTech"] = newTech->DumpState();
    if (chooseHero) s["heroes"] = chooseHero->DumpState();
    s["skills"] = SkillSlots::DumpState(*this);
    const Datas& d = *datas;
    // Every inner pair begins with a string, which is what makes nlohmann::json build an object
    // here; one entry without a string key would turn the whole value into an array.
    s["datas"] = {{"gailv", d.gailv},
                  {"lows", d.lows},
                  {"limits", d.limits},
                  {"pool", d.pool},
                  {"poolNumber", d.poolNumber},
                  {"unlockTechs", d.unlockTechs},
                  {"nowTech", d.nowTech},
                  {"weightAdjustedAt", d.weightAdjustedAt},
                  {"nowAge", d.nowAge},
                  {"nextTechNeed", d.nextTechNeed},
                  {"AddReported", d.AddReported},
                  {"foodProduction", d.foodProduction},
                  {"industryProduction", d.industryProduction},
                  {"cultureProduction", d.cultureProduction},
                  {"combineCount", d.combineCount},
                  {"wonderBuild", d.wonderBuild},
                  {"monsterKill", d.monsterKill},
                  {"wars", d.wars},
                  {"nuclearBomb", d.nuclearBomb},
                  {"skillCounts", d.skillCounts}};
    return s;
}

}  // namespace game
