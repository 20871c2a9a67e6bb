/*
 * Plays one game by turning the planners' choices into moves on a GameState. Play deals the state,
 * then loops: it tests for an ending, answers an open panel, waits for the board to rest, and then
 * tries a technology, a hero, a skill and a drop in that order. The handlers act through Frame,
 * which plans the fixed steps, hands over the move and leaves the core's answer in accepted_. Play
 * resets neither the counters, the random players nor the clock fields, so a second game needs a
 * new CoreGame.
 */
#include "CoreGame.h"

#include <cstdio>
#include <filesystem>
#include <numeric>

#include "BotReport.h"
#include "HeroPlanner.h"
#include "SkillPlanner.h"
#include "TechPriority.h"
#include "engine/platform/null/HeadlessPlatform.h"
#include "engine/core/FramePlanner.h"
#include "engine/scene/Engine.h"
#include "game/GameConfig.h"
#include "game/GameServices.h"
#include "game/bar/ButtomUI.h"
#include "game/board/World.h"
#include "game/calendar/TimeScore.h"
#include "game/core/CoreRules.h"
#include "game/core/Move.h"
#include "game/progression/NewTech.h"
#include "game/scenes/BarLayout.h"
#include "game/scenes/SceneRegistry.h"
#include "game/settings/MenuData.h"
#include "engine/prefs/PrefStore.h"

namespace bot {

namespace {

using game::CoreRules;
using game::GameState;
using GameMove = game::Move;

// Hero Mode's first offer opens a moment after the scene starts: the real-path bot waits this many frames.
constexpr int kHeroOfferFrames = 10;
// The hero choice can be picked from once its opening has played (Anim/heroChoose).
constexpr float kHeroPanelOpens = 0.35f;

}  // namespace

// Both players are seeded from the one game seed, so a game can be repeated, yet they draw
// different sequences: seed 1 gives 7920 and 104732.
CoreGame::CoreGame(const GameSettings& settings, std::shared_ptr<const game::CoreTables> tables)
    : settings_(settings), tables_(std::move(tables)), greedy_(settings.seed * 7919 + 1),
      careless_(settings.seed * 104729 + 3) {}

// Starts a battle scene without drawing and copies the needed lists out of it. The result is
// shared and read-only, so one load can serve many games.
std::shared_ptr<const game::CoreTables> CoreGame::LoadTables(const std::string& folder) {
    std::filesystem::create_directories(folder);
    engine::HeadlessPlatform platform(BotGame::kScreenWidth, BotGame::kScreenHeight);
    engine::Engine engine(platform, game::GameConfig(), 1);
    engine.SetDrawing(false);
    engine::PrefStore store((std::filesystem::path(folder) / "prefs.json").string());
    game::GameServices services(store);
    // The preferences and the new-game mark are set before the scene loads, so they are already in
    // place for code that reads them at start-up.
    services.prefs.SetInt("firstOpen", 1);
    services.prefs.SetInt("finishGuide", 1);
    services.prefs.SetInt("finishHardGuide", 1);
    services.menuData.loading = game::MenuData::kNewGame;
    game::SceneRegistry::RegisterAll(engine, services);
    engine.LoadSceneNow("SampleScene");
    auto* world = static_cast<game::World*>(engine.Find("World"));
    auto tables = std::make_shared<game::CoreTables>();
    tables->start = game::BattleStartValues::Load(engine.resources());
    // Without a world or its data the caller still gets tables, but with only the start values
    // filled; the pointer itself is not null.
    if (!world || !world->datas) return tables;
    for (const game::NewTechJson& t : world->datas->newTechjsons) tables->techAges.push_back(t.age);
    if (world->buttomUI && world->buttomUI->timeScore) tables->ageturns = world->buttomUI->timeScore->ageturns;
    for (const game::HeroJson& h : world->datas->heroJsons) tables->heroEras.push_back({h.startAge, h.endAge});
    for (const game::SkillJson& s : world->datas->skilljsons)
        tables->skillPrices.push_back({{s.cost1, s.cost2, s.cost3, s.cost4}});
    return tables;
}

// Writes a cell as its kind's letter and its level: kind number 2 at level 3 becomes "F3". The
// mask keeps the index within the eight letters, and an empty cell shows level 0 whatever level it
// stores. Slashes stand between rows, with none after the last.
std::string CoreGame::BoardText(const game::DropEffects::Board& board) {
    std::string text;
    for (int y = board.high - 1; y >= 0; --y) {
        for (int x = 0; x < board.wide; ++x) {
            const game::DropEffects::Square& c = board.cells[x][y];
            text += ".CFIWBXN"[game::ToNumber(c.kind) & 7];
            text += std::to_string(c.kind == game::BlockKind::Empty ? 0 : c.level);
        }
        if (y > 0) text += '/';
    }
    return text;
}

namespace {

// Copies only the base part of the model, so the planners can try moves without touching the live
// state.
BoardModel BoardOf(const GameState& s) {
    BoardModel board;
    static_cast<game::DropEffects::Board&>(board) = s.board;
    return board;
}

// Pending amounts count as already owned: food 12 with 3 pending is planned as 15. OpenTechWhenDue
// and Finish use the board's own figures instead, without what is pending.
Stocks StocksOf(const GameState& s) {
    Stocks stocks;
    stocks.food = s.board.food + s.pending.food;
    stocks.culture = s.board.culture + s.pending.culture;
    stocks.industry = s.board.rock + s.pending.rock;
    stocks.foodCost = s.foodCost;
    return stocks;
}

}  // namespace

void CoreGame::Frame(int64_t us, const GameMove* move, bool pauses) {
    // The engine's first frame has no time behind it.
    int64_t elapsed = firstFrame_ ? 0 : us;
    firstFrame_ = false;
    engine::FramePlan plan = engine::FramePlanner::Plan(elapsed, paused_ ? 0.0f : 1.0f, leftoverUs_);
    leftoverUs_ = plan.leftoverUs;
    // Rewritten on each frame and false when no move is given, so a caller must read it before
    // running another frame.
    accepted_ = move && CoreRules::Begin(state_, *move);
    // The opening time restarts only on the frame that first sees the choice up. It then grows by
    // unscaled frame time, so a pause does not hold it back, and stops at the opening's length.
    if (state_.heroChoiceUp && !heroWasUp_) heroPanelSeconds_ = 0;
    heroWasUp_ = state_.heroChoiceUp;
    float dt = plan.scaledFrameUs / 1e6f;
    if (state_.heroChoiceUp) heroPanelSeconds_ = std::fmin(heroPanelSeconds_ + plan.frameUs / 1e6f, kHeroPanelOpens);
    if (pauses) {
        // The panel stops time in the frame's events: its update still runs, its steps wait.
        CoreRules::Frame(state_, dt, 0);
        // The planned steps were not run, so their time goes back into the leftover; dropping it
        // would lose those steps from the game.
        leftoverUs_ += static_cast<int64_t>(plan.fixedSteps) * engine::FramePlanner::kFixedStepUs;
        paused_ = true;
        return;
    }
    CoreRules::Frame(state_, dt, plan.fixedSteps);
}

// The move belongs to the second frame, the release, so accepted_ still holds its answer when this
// returns.
void CoreGame::Click(const GameMove* onRelease, bool pauses) {
    Frame(engine::HeadlessPlatform::kFrameUs);
    Frame(engine::HeadlessPlatform::kFrameUs, onRelease, pauses);
}

void CoreGame::Drag(const GameMove& move) {
    Frame(engine::HeadlessPlatform::kFrameUs);
    Frame(engine::HeadlessPlatform::kFrameUs);
    Frame(engine::HeadlessPlatform::kFrameUs, &move);
}

// The flag is cleared at once, so an opened panel gets one answer, whether the core takes it or
// not.
bool CoreGame::HandleTechPanel() {
    if (!techPanel_) return false;
    // While the panel is up no time passes; what the bot waits for there changes nothing.
    techPanel_ = false;
    std::vector<int> offered = CoreRules::TechOffer(state_);
    // The panel shows three cards at most.
    if (offered.size() > static_cast<size_t>(game::NewTech::kCards)) offered.resize(game::NewTech::kCards);
    // With nothing to pick there is no click, so time must be started again here. The test also
    // guarantees Pick a count above zero.
    if (offered.empty()) {
        paused_ = false;
        return true;
    }
    int choice = settings_.careless ? offered[careless_.Pick(static_cast<int>(offered.size()))]
                                    : TechPriority::Choose(offered);
    GameMove tech = GameMove::Technology(choice);
    Click(&tech);
    if (!accepted_) ++refused_;
    // The panel closes while time still stands; the next frame has the step it held.
    paused_ = false;
    return true;
}

bool CoreGame::HandleHeroChoice() {
    if (!state_.heroChoiceUp) return false;
    // The choice is not clicked until its opening has played; each call until then spends one wait
    // frame and reports the pass as used.
    if (heroPanelSeconds_ < kHeroPanelOpens) {
        Frame(BotGame::kWaitFrameUs);
        return true;
    }
    std::vector<int> offered = state_.heroOffer;
    // A careless player, or one with heroes switched off, gets -1 here and so takes the first hero
    // offered.
    int wanted = offered.empty() || settings_.careless || !settings_.useHeroes ? -1 : HeroPlanner::Choose(offered);
    int pick = wanted >= 0 ? wanted : offered.front();
    GameMove hero = GameMove::HeroChoice(pick);
    Click(&hero);
    if (accepted_) ++heroes_;
    Frame(BotGame::kWaitFrameUs);
    return true;
}

bool CoreGame::HandleEraPage() {
    if (state_.newAgeing == 0) return false;
    // The page takes a press only once its counter has passed kEraPageSteps; up to and including
    // that value the bot just waits. The move goes with the press, not with the release as in
    // Click.
    if (state_.newAgeing > game::CoreRules::kEraPageSteps) {
        // The press closes the page in the frame's update.
        GameMove page = GameMove::EraPage();
        Frame(engine::HeadlessPlatform::kFrameUs, &page);
        Frame(engine::HeadlessPlatform::kFrameUs);
    } else {
        Frame(BotGame::kWaitFrameUs);
    }
    return true;
}

bool CoreGame::OpenTechWhenDue() {
    if (state_.board.culture < state_.board.nextTechNeed) return false;
    // The release frame opens the panel and sets paused_, so the wait frame below runs with time
    // stopped. HandleTechPanel answers on the next pass.
    Click(nullptr, true);
    techPanel_ = true;
    Frame(BotGame::kWaitFrameUs);
    return true;
}

// Compares the best spot of each held hero and plays the most valuable. Plan returns nothing below
// its own threshold, so a hero not worth using yet stays in hand.
bool CoreGame::UseHero() {
    if (settings_.careless || !settings_.useHeroes || state_.heroNumbers.empty()) return false;
    BoardModel board = BoardOf(state_);
    HeroContext context;
    context.stocks = StocksOf(state_);
    context.culture = state_.board.culture;
    context.food = state_.board.food;
    context.industry = state_.board.rock;
    context.nextTechNeed = state_.board.nextTechNeed;
    context.eraTurns = state_.lastTurn;
    std::optional<HeroPlan> best;
    int slot = -1;
    int slots = std::min(static_cast<int>(state_.heroNumbers.size()), game::BarLayout::kHeroSlots);
    for (int i = 0; i < slots; ++i) {
        std::optional<HeroPlan> plan = HeroPlanner::Plan(state_.heroNumbers[i], board, context);
        // The strict comparison keeps the earlier slot when two heroes are worth the same.
        if (plan && (!best || plan->value > best->value)) {
            best = plan;
            slot = i;
        }
    }
    if (!best) return false;
    Drag(GameMove::Hero(slot, best->hero, best->x, best->y));
    if (accepted_) {
        ++heroesUsed_;
        return true;
    }
    // A refusal returns false, so Play goes on to a skill or a drop in the same pass instead of
    // trying the same hero again straight away.
    ++refused_;
    return false;
}

bool CoreGame::UseSkill() {
    if (settings_.careless || !settings_.useSkills) return false;
    std::vector<HeldSkill> held;
    int wells = std::min(static_cast<int>(state_.skillNumbers.size()), game::BarLayout::kSkillSlots);
    // The well index travels with the number and price because the move must name the well the
    // skill came from.
    for (int w = 0; w < wells; ++w) held.push_back({w, state_.skillNumbers[w], CoreRules::BarPrice(state_, w)});
    std::optional<SkillUse> use = SkillPlanner::Choose(BoardOf(state_), StocksOf(state_),
                                                       CoreRules::Spendable(state_.board.rock, state_.pending.rock), held);
    if (!use) return false;
    Drag(GameMove::Skill(use->well, use->number, use->x, use->y));
    if (accepted_) return true;
    ++refused_;
    return false;
}

bool CoreGame::PlayMove() {
    BoardModel board = BoardOf(state_);
    Stocks stocks = StocksOf(state_);
    std::optional<bot::Move> move = settings_.careless ? careless_.Choose(board) : greedy_.Choose(board, stocks);
    // False means that no legal drop exists. A drop the core refuses still returns true, since its
    // three frames have been spent.
    if (!move) return false;
    if (settings_.trace)
        BotReport::PrintTurn(stderr, state_.turn, stocks, state_.board.culture, state_.board.nextTechNeed,
                             state_.nowTech, board, *move);
    // The core has separate moves for the two cases: an empty target takes a shift, an occupied
    // one a swap.
    bool empty = state_.board.At(move->toX, move->toY).kind == game::BlockKind::Empty;
    GameMove m = empty ? GameMove::Shift(move->fromX, move->fromY, move->toX, move->toY)
                       : GameMove::Swap(move->fromX, move->fromY, move->toX, move->toY);
    Drag(m);
    if (!accepted_) ++refused_;
    return true;
}

GameResult CoreGame::Finish(const std::string& ending) {
    GameResult r;
    const GameState& s = state_;
    r.seed = settings_.seed;
    r.ending = ending;
    // The win is read from the ending's text, so it must match the word Play passes.
    r.won = ending == "won";
    r.turns = s.turn;
    r.year = s.year;
    r.era = s.era;
    r.techs = s.nowTech;
    r.food = s.board.food;
    r.culture = s.board.culture;
    r.industry = s.board.rock;
    r.foodProduction = s.stats.foodProduction;
    r.industryProduction = s.stats.industryProduction;
    r.cultureProduction = s.stats.cultureProduction;
    r.combineCount = s.stats.combineCount;
    r.wonderBuild = s.stats.wonderBuild;
    r.monsterKill = s.stats.monsterKill;
    r.wars = s.stats.wars;
    r.nuclearBomb = s.stats.nuclearBomb;
    r.skillUses = std::accumulate(s.stats.skillCounts.begin(), s.stats.skillCounts.end(), 0);
    r.refusedDrops = refused_;
    r.heroesTaken = heroes_;
    r.heroesUsed = heroesUsed_;
    r.board = BoardText(s.board);
    return r;
}

GameResult CoreGame::Play() {
    state_ = CoreRules::Deal(settings_.seed, settings_.difficulty, tables_);
    // The scene's first frame, then the frames the real-path bot gives Hero Mode's first offer.
    Frame(engine::HeadlessPlatform::kFrameUs);
    for (int i = 0; i < kHeroOfferFrames; ++i) Frame(engine::HeadlessPlatform::kFrameUs);
    // Starting at -1 makes the first pass count as a new turn, which leaves idle at zero.
    int lastTurn = -1, idle = 0;
    while (true) {
        // The order settles ties: a game won on the turn that reaches the limit is reported as
        // won.
        if (state_.won) return Finish("won");
        if (state_.dead) return Finish("starved");
        if (state_.turn >= settings_.maxTurns) return Finish("turn limit");
        if (state_.turn != lastTurn) {
            lastTurn = state_.turn;
            // Counts passes of this loop without a new turn, not single frames, as a drop alone
            // runs three. With a limit of 3, the fourth idle pass would end the game.
            idle = 0;
        } else if (++idle > BotGame::kStuckFrames) {
            return Finish("stuck");
        }
        // Panels come before the rest test, and the first handler that acts ends the pass, so the
        // endings are tested again before anything else is decided.
        if (HandleTechPanel() || HandleHeroChoice() || HandleEraPage()) continue;
        if (!state_.AtRest()) {
            Frame(BotGame::kWaitFrameUs);
            continue;
        }
        if (OpenTechWhenDue()) continue;
        if (UseHero()) continue;
        if (UseSkill()) continue;
        // With no drop possible time still has to move on, either until the board changes or until
        // the idle count ends the game.
        if (!PlayMove()) Frame(BotGame::kWaitFrameUs);
    }
}

}  // namespace bot
