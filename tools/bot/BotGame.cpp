/*
 * Plays one whole game on a headless engine, sending pointer input through a MovePlayer and
 * reading the scene's World to decide what to do. Play is a loop: it tests for an end, lets open
 * panels go first, waits until the board is settled, and then opens the technology panel, uses a
 * hero or a skill, or makes a move. Nearly every step ends the pass, so the next decision is taken
 * on fresh state. Drops are judged by what changed in the world afterwards, and refused ones are
 * counted. The helpers use world_ without a check, so they may run only after Play has set it.
 */
#include "BotGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "BotReport.h"
#include "CoreGame.h"
#include "HeroPlanner.h"
#include "SkillPlanner.h"
#include "TechPriority.h"
#include "engine/driver/ScriptRunner.h"
#include "game/GameConfig.h"
#include "game/board/Block.h"
#include "game/bar/ButtomUI.h"
#include "game/bar/Resource.h"
#include "game/calendar/TimeScore.h"
#include "game/board/World.h"
#include "game/progression/ChooseHero.h"
#include "game/progression/Hero.h"
#include "game/progression/HeroSelection.h"
#include "game/progression/HeroShow.h"
#include "game/progression/NewTech.h"
#include "game/progression/Skill.h"
#include "game/progression/TechSelection.h"
#include "game/endings/Vectory.h"
#include "game/saves/SaveGame.h"
#include "game/saves/SaveRoundTrip.h"
#include "game/scenes/SceneRegistry.h"
#include "game/settings/MenuData.h"

namespace bot {

namespace {

using engine::Vec2;

// The era page takes a press anywhere; this corner holds nothing else that reacts.
const Vec2 kCorner{2, 2};

}  // namespace

// Each player gets its own number derived from the game's seed: seed 1 gives 7920 for the greedy
// one and 104732 for the careless one. The engine below takes the seed as it is.
BotGame::BotGame(const GameSettings& settings, game::GameServices& services)
    : settings_(settings), services_(services), greedy_(settings.seed * 7919 + 1),
      careless_(settings.seed * 104729 + 3) {
    // The order matters: the engine is built on the platform, and the hand on both.
    platform_ = std::make_unique<engine::HeadlessPlatform>(kScreenWidth, kScreenHeight);
    engine_ = std::make_unique<engine::Engine>(*platform_, game::GameConfig(), settings.seed);
    // Nobody looks at the bot's screen.
    engine_->SetDrawing(false);
    game::SceneRegistry::RegisterAll(*engine_, services_);
    hand_ = std::make_unique<game::MovePlayer>(*platform_, *engine_, services_);
}

BotGame::~BotGame() {
    // Torn down in the reverse order of construction, so that nothing outlives what it was built
    // on.
    hand_.reset();
    engine_.reset();
    platform_.reset();
}

void BotGame::Frame(int64_t us) { hand_->Frame(us); }
void BotGame::Press(Vec2 at) { hand_->Press(at); }
void BotGame::MoveTo(Vec2 at) { hand_->MoveTo(at); }
void BotGame::Release(Vec2 at) { hand_->Release(at); }
void BotGame::Click(Vec2 at) { hand_->Click(at); }
void BotGame::Drag(Vec2 from, Vec2 to) { hand_->Drag(from, to); }
Vec2 BotGame::CellCentre(int x, int y) const { return hand_->CellCentre(x, y); }

bool BotGame::Settled() const { return world_->Settled(); }

// Adds the amounts still waiting in the bar to what the world already holds: food 10 with 3
// waiting counts as 13. The world's rock is reported as industry. Code that needs what can be
// spent right now reads the world's fields instead.
Stocks BotGame::CurrentStocks() const {
    const game::World& w = *world_;
    Stocks s;
    const game::ButtomUI* bar = w.buttomUI;
    s.food = w.food + (bar && bar->food ? bar->food->numberWait : 0);
    s.culture = w.culture + (bar && bar->culture ? bar->culture->numberWait : 0);
    s.industry = w.rock + (bar && bar->rock ? bar->rock->numberWait : 0);
    s.foodCost = w.foodCost;
    return s;
}

// The game is won once the final technology is among the unlocked ones; no victory screen is
// looked for.
bool BotGame::Won() const {
    const auto& techs = world_->datas->unlockTechs;
    return std::find(techs.begin(), techs.end(), TechPriority::kFinal) != techs.end();
}

bool BotGame::HandleTechPanel() {
    game::NewTech* panel = world_->newTech;
    if (!panel || !panel->IsShown()) return false;
    // The panel is up but takes no clicks yet. Returning true makes Play start a new pass, so
    // nothing else is tried while it is shown.
    if (!panel->canClick) {
        Frame(kWaitFrameUs);
        return true;
    }
    std::vector<int> offered;
    std::vector<game::TechSelection*> cards;
    for (game::TechSelection* card : panel->techSelections) {
        // Hidden cards are left out of both lists together, which keeps offered[i] and cards[i]
        // the same card.
        if (!card->ActiveInHierarchy()) continue;
        offered.push_back(card->number);
        cards.push_back(card);
    }
    if (offered.empty()) {
        // Nothing on offer: the panel can only be closed.
        if (panel->closeButton) Click(panel->closeButton->WorldRect().Center());
        else panel->Close();
        Frame(kWaitFrameUs);
        return true;
    }
    // Both ways yield a technology number, not a position; the loop below finds the card that
    // carries it.
    int choice = settings_.careless ? offered[careless_.Pick(static_cast<int>(offered.size()))]
                                    : TechPriority::Choose(offered);
    for (size_t i = 0; i < offered.size(); ++i)
        if (offered[i] == choice) Click(cards[i]->WorldRect().Center());
    Frame(kWaitFrameUs);
    return true;
}

bool BotGame::HandleHeroChoice() {
    game::ChooseHero* choose = world_->chooseHero;
    if (!choose || !choose->IsShown()) return false;
    if (!choose->canPick) {
        Frame(kWaitFrameUs);
        return true;
    }
    // Done before the cards are collected, as only those active in the hierarchy count.
    if (choose->small && choose->small->ActiveInHierarchy() && choose->big && !choose->big->ActiveInHierarchy())
        choose->ShowBig();
    std::vector<int> offered;
    for (game::HeroSelection* card : choose->heroSelections)
        if (card->ActiveInHierarchy()) offered.push_back(card->number);
    // The careless player takes the first; the greedy one the better by its order.
    int wanted = offered.empty() || settings_.careless || !settings_.useHeroes ? -1 : HeroPlanner::Choose(offered);
    for (game::HeroSelection* card : choose->heroSelections) {
        if (!card->ActiveInHierarchy() || (wanted >= 0 && card->number != wanted)) continue;
        // A hero counts as taken only if the click made this list longer. If it did not, the
        // choice is tried again on a later pass for as long as it is shown.
        int before = static_cast<int>(choose->showedHeros.size());
        Click(card->WorldRect().Center());
        if (static_cast<int>(choose->showedHeros.size()) > before) ++heroes_;
        break;
    }
    Frame(kWaitFrameUs);
    return true;
}

bool BotGame::HandleEraPage() {
    if (world_->newAgeing == 0) return false;
    // Up to this threshold the page is only given time to run; after it a click closes it. Either
    // way the pass ends here, so no drop is made while an era page is up.
    if (world_->newAgeing > game::TimeScore::kClosableAfter) Click(kCorner);
    else Frame(kWaitFrameUs);
    return true;
}

bool BotGame::OpenTechWhenDue() {
    // Compares the culture already in the world, without the amount still on its way that
    // CurrentStocks would add.
    if (world_->culture < world_->datas->nextTechNeed) return false;
    if (!world_->buttomUI || !world_->buttomUI->culture) return false;
    Click(world_->buttomUI->culture->WorldRect().Center());
    Frame(kWaitFrameUs);
    // If the panel did not open, false lets Play go on to a hero, a skill or a move in the same
    // pass.
    return world_->newTech && world_->newTech->IsShown();
}

bool BotGame::DropSkill(game::Skill* slot, int x, int y) {
    // Held by reference, so reading it again after the drag sees the new count. A skill number
    // past the end of the list counts as 0 uses.
    const auto& counts = world_->datas->skillCounts;
    int n = slot->number;
    int before = n < static_cast<int>(counts.size()) ? counts[n] : 0;
    int industry = world_->rock;
    Drag(slot->WorldRect().Center(), CellCentre(x, y));
    int after = n < static_cast<int>(counts.size()) ? counts[n] : 0;
    // Taken when counted or paid for (the rocket is counted only when it lifts off).
    if (after > before || world_->rock < industry) return true;
    // Returning false after a refusal sends Play on to an ordinary move instead of straight back
    // to the same skill.
    ++refused_;
    if (settings_.trace)
        std::fprintf(stderr, "[bot] seed %llu turn %d: skill %d on (%d, %d) refused, kind %d, industry %d, cost %d\n",
                     static_cast<unsigned long long>(settings_.seed), world_->buttomUI->timeScore->turn, n, x, y,
                     game::ToNumber(world_->blockCells[x][y]->kind), world_->rock, slot->cost);
    return false;
}

bool BotGame::UseSkill() {
    if (settings_.careless || !settings_.useSkills || !world_->buttomUI) return false;
    std::vector<HeldSkill> held;
    const std::vector<engine::Node*>& wells = world_->buttomUI->skills;
    for (size_t i = 0; i < wells.size(); ++i) {
        // The cast gives null for an empty well or another kind of node, and both are passed over.
        // The well's index goes into HeldSkill so that the planner's answer can be traced back to
        // its slot.
        auto* slot = dynamic_cast<game::Skill*>(wells[i]);
        if (slot && slot->ActiveInHierarchy()) held.push_back({static_cast<int>(i), slot->number, slot->cost});
    }
    // The price is paid from the stock less what is already spent, not from what is still on its way.
    std::optional<SkillUse> use =
        SkillPlanner::Choose(BoardModel::Capture(*world_), CurrentStocks(), world_->SpendableIndustry(), held);
    if (!use) return false;
    // The unchecked cast relies on the planner naming a well out of held, whose entries all passed
    // the dynamic_cast above.
    return DropSkill(static_cast<game::Skill*>(wells[use->well]), use->x, use->y);
}

bool BotGame::UseHero() {
    if (settings_.careless || !settings_.useHeroes || !world_->buttomUI) return false;
    game::ButtomUI& bar = *world_->buttomUI;
    if (bar.heroNumbers.empty()) return false;
    BoardModel board = BoardModel::Capture(*world_);
    HeroContext context;
    // The planner gets both views of the stocks: these include amounts on their way, while
    // culture, food and industry below are what the world holds now.
    context.stocks = CurrentStocks();
    context.culture = world_->culture;
    context.food = world_->food;
    context.industry = world_->rock;
    context.nextTechNeed = world_->datas->nextTechNeed;
    context.eraTurns = bar.timeScore ? bar.timeScore->lastTurn : 0;
    std::optional<HeroPlan> best;
    game::Hero* slot = nullptr;
    for (game::Hero* hero : bar.heroes) {
        if (!hero || !hero->ActiveInHierarchy()) continue;
        std::optional<HeroPlan> plan = HeroPlanner::Plan(hero->number, board, context);
        // The strict comparison keeps the earlier hero on a tie: values 5, 8, 8 choose the second.
        // A hero without a plan is passed over.
        if (plan && (!best || plan->value > best->value)) {
            best = plan;
            slot = hero;
        }
    }
    if (!best) return false;
    size_t before = bar.heroNumbers.size();
    Drag(slot->WorldRect().Center(), CellCentre(best->x, best->y));
    // The drop was taken if the list of held heroes became shorter; bar refers to the live bar, so
    // the size is read anew.
    if (bar.heroNumbers.size() < before) {
        ++heroesUsed_;
        if (settings_.trace)
            std::fprintf(stderr, "[bot] turn %d: hero %d on (%d, %d), worth %.0f\n", bar.timeScore->turn, best->hero,
                         best->x, best->y, best->value);
        return true;
    }
    ++refused_;
    if (settings_.trace)
        std::fprintf(stderr, "[bot] seed %llu: hero %d on (%d, %d) refused\n",
                     static_cast<unsigned long long>(settings_.seed), best->hero, best->x, best->y);
    return false;
}

bool BotGame::PlayMove() {
    BoardModel board = BoardModel::Capture(*world_);
    std::optional<Move> move =
        settings_.careless ? careless_.Choose(board) : greedy_.Choose(board, CurrentStocks());
    if (!move) return false;
    // A move the game accepts raises the turn number, so an unchanged number after the drag means
    // a refusal.
    int before = world_->buttomUI->timeScore->turn;
    if (settings_.trace)
        BotReport::PrintTurn(stderr, before, CurrentStocks(), world_->culture, world_->datas->nextTechNeed,
                             world_->datas->nowTech, board, *move);
    Drag(CellCentre(move->fromX, move->fromY), CellCentre(move->toX, move->toY));
    if (world_->buttomUI->timeScore->turn == before) {
        ++refused_;
        if (settings_.trace)
            std::fprintf(stderr, "[bot] seed %llu turn %d: move (%d, %d) -> (%d, %d) refused\n",
                         static_cast<unsigned long long>(settings_.seed), before, move->fromX, move->fromY, move->toX,
                         move->toY);
    }
    // True even for a refused drop, because a drag was made. If refusals go on, the turn stays the
    // same and Play ends the game as stuck.
    return true;
}

void BotGame::CheckSave() {
    game::World& w = *world_;
    if (!w.saveGame) return;
    // Goes round the slots, so successive checks write to different ones and come back to the
    // first after the last. Whatever those slots held is overwritten.
    const int slot = saves_.saveChecks % game::SaveGame::SlotCount;
    saves_.saveChecks += 1;
    // Dumped before saving, this is the state the loaded scene is compared with.
    nlohmann::json atSave = w.DumpState();
    game::MenuData& menu = services_.menuData;
    // The second engine shares services_, and with it this menu data. The copy is put back below
    // so that the running game does not keep the slot set for loading.
    const game::MenuData before = menu;
    std::vector<std::string> differences;
    if (!w.saveGame->SaveTransaction(slot)) {
        differences.push_back("the save failed");
    } else {
        // A second engine with its own scene, as a new start of the game would have.
        engine::HeadlessPlatform platform(kScreenWidth, kScreenHeight);
        // Started from another seed, so a state that agrees does not owe it to an equal random
        // start.
        engine::Engine fresh(platform, game::GameConfig(), settings_.seed + 1);
        fresh.SetDrawing(false);
        game::SceneRegistry::RegisterAll(fresh, services_);
        menu.loading = slot;
        fresh.LoadSceneNow("SampleScene");
        // The clock is moved on before the frame is run, and the loaded scene is dumped after this
        // single frame.
        platform.Advance(engine::HeadlessPlatform::kFrameUs);
        fresh.RunFrame();
        auto* loaded = static_cast<game::World*>(fresh.Find("World"));
        if (!loaded || fresh.ActiveSceneName() != "SampleScene")
            differences.push_back("the slot did not load");
        else
            differences = game::SaveRoundTrip::Differences(atSave, loaded->DumpState());
    }
    menu = before;
    const int era = atSave["eraIndex"].get<int>();
    // One bit for each era index: eras 0 and 2 together give 1 | 4 = 5.
    saves_.saveEras |= 1 << era;
    const nlohmann::json& flying = atSave["numberWait"];
    if (flying["food"] != 0 || flying["rock"] != 0 || flying["culture"] != 0) saves_.saveFlying += 1;
    if (differences.empty()) return;
    // Counts the check once, however many differences it found; each of them is printed below.
    saves_.saveCheckFailures += 1;
    for (const std::string& d : differences)
        std::fprintf(stderr, "save check, seed %llu turn %d slot %d: %s\n",
                     static_cast<unsigned long long>(settings_.seed), w.buttomUI->timeScore->turn, slot, d.c_str());
}

GameResult BotGame::Finish(const std::string& ending) {
    GameResult r;
    r.seed = settings_.seed;
    r.ending = ending;
    // The text decides: Play must pass exactly "won", and BotReport counts the endings by the same
    // words.
    r.won = ending == "won";
    const game::World& w = *world_;
    const game::Datas& d = *w.datas;
    if (w.buttomUI && w.buttomUI->timeScore) {
        r.turns = w.buttomUI->timeScore->turn;
        r.year = w.buttomUI->timeScore->year;
        r.era = w.buttomUI->timeScore->backAge;
    }
    r.techs = d.nowTech;
    r.food = w.food;
    r.culture = w.culture;
    r.industry = w.rock;
    r.foodProduction = d.foodProduction;
    r.industryProduction = d.industryProduction;
    r.cultureProduction = d.cultureProduction;
    r.combineCount = d.combineCount;
    r.wonderBuild = d.wonderBuild;
    r.monsterKill = d.monsterKill;
    r.wars = d.wars;
    r.nuclearBomb = d.nuclearBomb;
    r.skillUses = std::accumulate(d.skillCounts.begin(), d.skillCounts.end(), 0);
    r.heroesTaken = heroes_;
    r.heroesUsed = heroesUsed_;
    r.refusedDrops = refused_;
    r.frames = engine_->time().frameCount;
    r.fixedSteps = engine_->time().fixedStepCount;
    r.saveChecks = saves_.saveChecks;
    r.saveCheckFailures = saves_.saveCheckFailures;
    r.saveEras = saves_.saveEras;
    r.saveFlying = saves_.saveFlying;
    // This and every figure above are read before the play-out below, so the result describes the
    // moment the game ended, while the dump shows the scene after it.
    r.board = CoreGame::BoardText(w.DropBoard());
    if (!settings_.finalDump.empty()) {
        // Played out as a replay of the game's moves ends, so the two dumps can be compared.
        hand_->PlayOut();
        std::string error;
        if (!engine::ScriptRunner::WriteState(*engine_, settings_.finalDump, error))
            std::fprintf(stderr, "bot: %s\n", error.c_str());
    }
    return r;
}

GameResult BotGame::Play() {
    if (!hand_->Start({settings_.seed, settings_.difficulty})) {
        GameResult r;
        r.seed = settings_.seed;
        r.ending = "no scene";
        return r;
    }
    world_ = hand_->world();

    // Counts passes of this loop during which the turn number stayed the same, whatever those
    // passes did. The -1 below makes the first pass count as a new turn.
    int idle = 0;
    int lastTurn = -1;
    while (true) {
        // Tested before starvation, so a game that is both won and dead counts as won.
        if (Won()) return Finish("won");
        if (world_->dead) return Finish("starved");
        int turn = world_->buttomUI->timeScore->turn;
        if (turn >= settings_.maxTurns) return Finish("turn limit");
        if (turn != lastTurn) {
            lastTurn = turn;
            idle = 0;
        } else if (++idle > kStuckFrames) {
            return Finish("stuck");
        }
        // Evaluation stops at the first handler that returns true, so at most one of them acts in
        // a pass.
        if (HandleTechPanel() || HandleHeroChoice() || HandleEraPage()) continue;
        if (!Settled()) {
            Frame(kWaitFrameUs);
            continue;
        }
        // Reached only on a settled board with no panel open. With saveCheckEvery 10 the first
        // check comes at once; if the next chance after turn 10 is turn 12, the one after that is
        // due at 22, not 20.
        if (settings_.saveCheckEvery > 0 && turn >= nextSaveCheck_) {
            CheckSave();
            nextSaveCheck_ = turn + settings_.saveCheckEvery;
        }
        if (OpenTechWhenDue()) continue;
        if (UseHero()) continue;
        if (UseSkill()) continue;
        // With no move to make, time still has to pass; the idle count ends the game if nothing
        // changes.
        if (!PlayMove()) Frame(kWaitFrameUs);
    }
}

}  // namespace bot
