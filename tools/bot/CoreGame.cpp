#include "CoreGame.h"

#include <filesystem>
#include <numeric>

#include "TechPriority.h"
#include "engine/platform/null/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "game/GameConfig.h"
#include "game/GameServices.h"
#include "game/bar/ButtomUI.h"
#include "game/board/World.h"
#include "game/calendar/TimeScore.h"
#include "game/core/CoreRules.h"
#include "game/core/Move.h"
#include "game/progression/NewTech.h"
#include "game/scenes/SceneRegistry.h"
#include "game/settings/MenuData.h"
#include "engine/prefs/PrefStore.h"

namespace bot {

namespace {

using game::CoreRules;
using game::GameState;
using GameMove = game::Move;

// A wait frame of the real-path bot runs five fixed steps; a press, a carry
// and a release run one each.
constexpr int kWaitFrameSteps = 5;
// The real-path bot carries a block in a press and a carry frame before the release ends the turn.
constexpr int kStepsBeforeDrop = 2;
// The press on the culture slot that opens the technology panel.
constexpr int kStepsBeforeTech = 1;

}  // namespace

CoreGame::CoreGame(const GameSettings& settings, std::shared_ptr<const game::CoreTables> tables)
    : settings_(settings), tables_(std::move(tables)), greedy_(settings.seed * 7919 + 1),
      careless_(settings.seed * 104729 + 3) {}

std::shared_ptr<const game::CoreTables> CoreGame::LoadTables(const std::string& folder) {
    std::filesystem::create_directories(folder);
    engine::HeadlessPlatform platform(BotGame::kScreenWidth, BotGame::kScreenHeight);
    engine::Engine engine(platform, game::GameConfig(), 1);
    engine.SetDrawing(false);
    engine::PrefStore store((std::filesystem::path(folder) / "prefs.json").string());
    game::GameServices services(store);
    services.prefs.SetInt("firstOpen", 1);
    services.prefs.SetInt("finishGuide", 1);
    services.prefs.SetInt("finishHardGuide", 1);
    services.menuData.loading = game::MenuData::kNewGame;
    game::SceneRegistry::RegisterAll(engine, services);
    engine.LoadSceneNow("SampleScene");
    auto* world = static_cast<game::World*>(engine.Find("World"));
    auto tables = std::make_shared<game::CoreTables>();
    tables->start = game::BattleStartValues::Load(engine.resources());
    if (!world || !world->datas) return tables;
    for (const game::NewTechJson& t : world->datas->newTechjsons) tables->techAges.push_back(t.age);
    if (world->buttomUI && world->buttomUI->timeScore) tables->ageturns = world->buttomUI->timeScore->ageturns;
    for (const game::SkillJson& s : world->datas->skilljsons)
        tables->skillPrices.push_back({{s.cost1, s.cost2, s.cost3, s.cost4}});
    return tables;
}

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

int CoreGame::RestAfter(int steps, int firstFrame) {
    if (steps <= firstFrame) return firstFrame - steps;
    int past = steps - firstFrame;
    int frames = (past + kWaitFrameSteps - 1) / kWaitFrameSteps;
    return firstFrame + frames * kWaitFrameSteps - steps;
}

bool CoreGame::ChooseTech() {
    if (!CoreRules::TechDue(state_)) return false;
    std::vector<int> offered = CoreRules::TechOffer(state_);
    // The panel shows three cards at most.
    if (offered.size() > static_cast<size_t>(game::NewTech::kCards)) offered.resize(game::NewTech::kCards);
    if (offered.empty()) return false;
    int choice = settings_.careless ? offered[careless_.Pick(static_cast<int>(offered.size()))]
                                    : TechPriority::Choose(offered);
    CoreRules::Rest(state_, kStepsBeforeTech);
    if (!CoreRules::Play(state_, GameMove::Technology(choice))) {
        ++refused_;
        return false;
    }
    // The panel closes in a frame that runs no step; the bot then waits in frames of five.
    CoreRules::Rest(state_, state_.courseSteps == 0 ? 0 : RestAfter(state_.courseSteps, 0));
    return true;
}

bool CoreGame::PlayMove() {
    BoardModel board;
    static_cast<game::DropEffects::Board&>(board) = state_.board;
    Stocks stocks;
    stocks.food = state_.board.food + state_.pending.food;
    stocks.culture = state_.board.culture + state_.pending.culture;
    stocks.industry = state_.board.rock + state_.pending.rock;
    stocks.foodCost = state_.foodCost;
    std::optional<bot::Move> move = settings_.careless ? careless_.Choose(board) : greedy_.Choose(board, stocks);
    if (!move) return false;
    bool empty = state_.board.At(move->toX, move->toY).kind == game::BlockKind::Empty;
    GameMove m = empty ? GameMove::Shift(move->fromX, move->fromY, move->toX, move->toY)
                   : GameMove::Swap(move->fromX, move->fromY, move->toX, move->toY);
    CoreRules::Rest(state_, kStepsBeforeDrop);
    if (!CoreRules::Play(state_, m)) {
        ++refused_;
        return true;
    }
    // The release runs one step; then the bot waits in frames of five until the board rests.
    CoreRules::Rest(state_, RestAfter(state_.courseSteps, 1));
    return true;
}

GameResult CoreGame::Finish(const std::string& ending) {
    GameResult r;
    const GameState& s = state_;
    r.seed = settings_.seed;
    r.ending = ending;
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
    r.board = BoardText(s.board);
    return r;
}

GameResult CoreGame::Play() {
    state_ = CoreRules::NewGame(settings_.seed, settings_.difficulty, tables_);
    int lastTurn = -1, idle = 0;
    while (true) {
        if (state_.won) return Finish("won");
        if (state_.dead) return Finish("starved");
        if (state_.turn >= settings_.maxTurns) return Finish("turn limit");
        if (state_.turn != lastTurn) {
            lastTurn = state_.turn;
            idle = 0;
        } else if (++idle > BotGame::kStuckFrames) {
            return Finish("stuck");
        }
        if (state_.eraPage) {
            // The page is clicked away: the press and the release run a step each, then frames of five.
            if (CoreRules::Play(state_, GameMove::EraPage())) CoreRules::Rest(state_, RestAfter(state_.courseSteps, 2));
            continue;
        }
        if (ChooseTech()) continue;
        if (!PlayMove()) {
            CoreRules::Rest(state_, kWaitFrameSteps);
        }
    }
}

}  // namespace bot
