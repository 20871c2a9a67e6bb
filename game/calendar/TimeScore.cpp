/*
 * Advances the calendar turn by turn and carries an era change from falling due to taking effect.
 * NextTurn sets world->newAgeing to 1 when the era has run its length; ShowAge moves backAge on
 * and opens the page, and a press seen by Update closes it and runs CheckAge. CheckAge reads
 * backAge, so ShowAge has to come first, and its changes add up, so it may run just once per era.
 * The counter world->newAgeing ties these steps together: 0 means no change is pending, and
 * presses are ignored until it passes kClosableAfter.
 */
#include "game/calendar/TimeScore.h"

#include "game/settings/Texts.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/calendar/AgePage.h"
#include "game/calendar/CarriedMusic.h"
#include "game/core/BlockPool.h"
#include "game/core/Calendar.h"
#include "game/core/EraRules.h"
#include "game/board/Block.h"
#include "game/bar/ButtomUI.h"
#include "game/board/World.h"
#include "game/data/BattleStartValues.h"
#include "game/progression/ChooseHero.h"
#include "game/settings/MenuData.h"
#include "game/input/PlayerActions.h"

namespace game {

using enum BlockKind;

namespace {

// The bands of the board the eras uncover.
constexpr int kHalf = World::kSize / 2;

}  // namespace

TimeScore::TimeScore(std::string name) : Node(std::move(name)) {}

TimeScore::~TimeScore() = default;

int TimeScore::YearStep(int turnsPlayed) { return Calendar::YearStep(turnsPlayed); }

int TimeScore::YearAfter(int turns) { return Calendar::YearAfter(turns); }

// A year equal to kYearZero falls into the AD branch and reads 0AD, so there is no 0BC; a value
// 100 below it reads 100BC and one 100 above it 100AD.
std::string TimeScore::YearLabel(int year, Language language) {
    if (year < kYearZero) return Fill(Tr(language, "{0}BC"), {std::to_string(kYearZero - year)});
    return Fill(Tr(language, "{0}AD"), {std::to_string(year - kYearZero)});
}

bool TimeScore::ControllerInUse() const {
    return GetEngine() && PlayerActions::ControllerInUse(GetEngine()->input());
}

Language TimeScore::PlayerLanguage() const { return LanguageOf(world ? world->menuData : nullptr); }

bool TimeScore::HeroMode() const { return world && world->menuData && world->menuData->hard == 1; }

int TimeScore::EraCount() const { return BattleStartValues::EraCount; }

// A source set beforehand wins and leaves ownedSource_ empty, which is how HandOverMusic later
// knows the player is not its own to give away. Take moves the carried player out, so the carrier
// has nothing left to stop when the load ends.
void TimeScore::Awake() {
    if (!audioSource && GetEngine()) {
        ownedSource_ = CarriedMusic::Take(*GetEngine());
        if (!ownedSource_)
            ownedSource_ = std::make_unique<engine::AudioSource>(GetEngine()->audio(), engine::AudioGroup::Music);
        audioSource = ownedSource_.get();
    }
}

void TimeScore::Start() {
    // A new game opens in its era's music and scenery; a loaded game sets both again.
    PlayMusic(backAge);
    // Only music and scenery are set here. Calling CheckAge instead would apply the era's weights,
    // costs and board changes once more.
    ShowBackground(backAge);
}

void TimeScore::NextTurn() {
    // The step is taken from the turns played before this one, so it must be read before turn goes
    // up.
    year += YearStep(turn);
    turn += 1;
    lastTurn += 1;
    if (world && Calendar::EraDue(backAge, lastTurn, ageturns)) world->newAgeing = 1;
    UpdateTime();
}

void TimeScore::UpdateTime() {
    Language language = PlayerLanguage();
    if (yearText && yearText->text) yearText->text->text = YearLabel(year, language);
    // The length must be above zero because it is the divisor. With 5 turns played of an era of 20
    // the bar stands at 0.25; the clamp holds it at full when lastTurn runs past the length, as it
    // can in the last era.
    if (timeScore && timeScore->image && backAge >= 0 && backAge < static_cast<int>(ageturns.size()) &&
        ageturns[backAge] > 0)
        timeScore->image->fillAmount = std::clamp(static_cast<float>(lastTurn) / ageturns[backAge], 0.0f, 1.0f);
    if (ageText && ageText->text && world && world->datas && backAge >= 0 &&
        backAge < static_cast<int>(world->datas->ages.size())) {
        const Age& age = world->datas->ages[backAge];
        ageText->text->text = TableText(language, "age name", age.name, age.englishName);
    }
}

void TimeScore::ShowAge() {
    if (backAge < EraCount() - 1 && backAge >= 0 && backAge < static_cast<int>(ageturns.size())) {
        // Subtracting instead of zeroing keeps turns played beyond the due one: 21 turns in an era
        // of 20 leave 1 for the next. It must come before backAge moves on, since the length is
        // that of the era now ending.
        lastTurn -= ageturns[backAge];
        backAge += 1;
        ShowAgePresentation(backAge);
        return;
    }
    // With no next era, or no length for this one, the pending change is cancelled so that Update
    // does not wait for a press. lastTurn keeps counting.
    if (world) world->newAgeing = 0;
}

void TimeScore::ShowAgePresentation(int age) {
    Language language = PlayerLanguage();
    if (world && world->datas && age >= 0 && age < static_cast<int>(world->datas->ages.size())) {
        const Age& row = world->datas->ages[age];
        bool hero = HeroMode();
        if (ageName && ageName->text) ageName->text->text = TableText(language, "age name", row.name, row.englishName);
        if (ageDiscription && ageDiscription->text)
            ageDiscription->text->text = hero ? TableText(language, "age discription2", row.discription2, row.englishDis2)
                                              : TableText(language, "age discription1", row.discription1, row.englishDis1);
    }
    // Era 0 is the opening era and has no picture here, so era 1 uses entry 0. Without an entry
    // the image keeps what it showed before.
    if (ageImage && ageImage->image && age >= 1 && age - 1 < static_cast<int>(ageSprites.size()))
        ageImage->image->picture = ageSprites[age - 1];
    if (agePage) {
        if (agePage->hint && agePage->hint->text)
            agePage->hint->text->text = PlayerActions::ContinueHint(ControllerInUse(), language);
        agePage->Open();
    }
}

void TimeScore::Update(float) {
    if (!world || !GetEngine()) return;
    if (agePage && agePage->Shown()) {
        // The same threshold guards the press below, so the hint brightens in the very frame from
        // which a press counts.
        if (world->newAgeing > kClosableAfter) agePage->HintReady();
        // The hint follows the device in use while the page is up.
        if (agePage->hint && agePage->hint->text) {
            std::string text = PlayerActions::ContinueHint(ControllerInUse(), PlayerLanguage());
            if (agePage->hint->text->text != text) agePage->hint->text->text = text;
        }
    }
    if (world->newAgeing <= kClosableAfter) return;
    const engine::Input& input = GetEngine()->input();
    bool pressed = input.GetMouseButtonDown(0) || PlayerActions::Taken(input, PlayerAction::Confirm);
    // A tap closes the page as a click does.
    for (const engine::Touch& t : input.Touches()) pressed = pressed || t.phase == engine::TouchPhase::Began;
    if (!pressed) return;
    world->AcceptMove(Move::EraPage());
    GetEngine()->time().timeScale = 1;
    if (agePage) agePage->Close();
    // Back to 0 before the changes run, so the next frame's press cannot apply the same era twice.
    // UpdateTime follows to show the new era's name and its leftover turns.
    world->newAgeing = 0;
    CheckAge();
    UpdateTime();
    if (HeroMode()) OpenHeroChoice();
}

void TimeScore::OpenHeroChoice() {
    if (openHeroChoice)
        openHeroChoice();
    else if (world && world->chooseHero)
        world->chooseHero->OpenChoose();
}

void TimeScore::PlayMusic(int index) {
    if (!audioSource || !GetEngine() || index < 0 || index >= static_cast<int>(audioClips.size())) return;
    std::shared_ptr<const engine::AudioClip> clip = GetEngine()->sounds().Get(audioClips[index]);
    // The level is set before the early return because LowerMusic may have faded this very clip;
    // returning first would leave it quiet.
    audioSource->SetVolume(kMusicVolume);
    if (audioSource->IsPlaying() && audioSource->Clip() == clip) return;
    audioSource->SetClip(clip);
    audioSource->SetLoop(true);
    audioSource->Play();
}

std::unique_ptr<engine::AudioSource> TimeScore::HandOverMusic() {
    if (!ownedSource_ || audioSource != ownedSource_.get()) return nullptr;
    // The raw pointer is cleared before ownership leaves, so PlayMusic and LowerMusic find null
    // and do nothing instead of reaching a player that now belongs to someone else.
    audioSource = nullptr;
    return std::move(ownedSource_);
}

void TimeScore::LowerMusic(float amount) {
    if (audioSource) audioSource->SetVolume(audioSource->Volume() - amount);
}

void TimeScore::ShowBackground(int era) {
    if (!picture || !picture->image || !world || era < 0 || era >= static_cast<int>(world->pictures.size())) return;
    picture->image->picture = world->pictures[era];
}

// Relies on CheckAge having tested world and world->datas. It frees the right half of the lower
// rows, x 5 to 9 and y 0 to 4, 25 cells, and lists them before the new blocks are drawn. A second
// call would list the same cells twice.
void TimeScore::OpenWideBoard(int newBlocks) {
    if (world->lands.size() > 1 && world->lands[1]) world->lands[1]->SetActive(true);
    world->wideLimit = World::kSize;
    for (int y = 0; y < kHalf; ++y)
        for (int x = kHalf; x < World::kSize; ++x)
            if (Block* cell = world->blockCells[x][y]) world->freeBlocks.push_back(cell);
    for (int i = 0; i < newBlocks; ++i) world->datas->NewBlock();
    if (world->board) world->board->anchoredPosition = engine::Vec2(kWideBoardX, kWideBoardY);
}

// Adds only the upper rows, y 5 to 9 over the full width, 50 cells. The lower right quarter is
// left to OpenWideBoard, which has to have run in an earlier change.
void TimeScore::OpenFullBoard(int newBlocks) {
    for (size_t q = 2; q < 4 && q < world->lands.size(); ++q)
        if (world->lands[q]) world->lands[q]->SetActive(true);
    world->hightLimit = World::kSize;
    for (int y = kHalf; y < World::kSize; ++y)
        for (int x = 0; x < World::kSize; ++x)
            if (Block* cell = world->blockCells[x][y]) world->freeBlocks.push_back(cell);
    for (int i = 0; i < newBlocks; ++i) world->datas->NewBlock();
    if (world->board) world->board->anchoredPosition = engine::Vec2(kWideBoardX, kFullBoardY);
}

void TimeScore::RedrawWaitingWars() {
    // The turn that made this era due queued its block from the old weights;
    // a war or bomb among the waiting blocks would arise after the last war.
    // With nothing left to draw the block is dropped.
    std::vector<World::WaitingBlock>& queue = world->appearBlocks;
    // A successful draw rewrites the entry in place, so it keeps its position in the queue. The
    // new kind is not tested again, so the result depends on the weights and pool as they stand
    // when this change runs.
    for (auto it = queue.begin(); it != queue.end();) {
        if ((it->kind == War || it->kind == Bomb) && !world->datas->DrawKind(it->kind, it->level))
            it = queue.erase(it);
        else
            ++it;
    }
}

void TimeScore::EndAllWars() {
    for (int y = 0; y < World::kSize; ++y) {
        for (int x = 0; x < World::kSize; ++x) {
            Block* cell = world->blockCells[x][y];
            if (!cell || cell->kind != War) continue;
            cell->number = 0;
            // Only the label changes: a refreshed war would take this era's
            // picture, and the sheet has none for a war after the last.
            cell->ShowNumber();
            cell->BeDestroy();
            // The scan goes over the cells and not over wars, so shrinking that list here does not
            // disturb the loop.
            world->wars.erase(std::remove(world->wars.begin(), world->wars.end(), cell), world->wars.end());
        }
    }
}

void TimeScore::CheckAge() {
    int e = backAge;
    PlayMusic(e);
    ShowBackground(e);
    // Music and background have already changed by now; only the rule changes need the world and
    // its data.
    if (!world || !world->datas) return;
    Datas& datas = *world->datas;
    using Op = EraRules::Op;
    // Changes run in the order listed, and that order matters. The weight changes touch only
    // gailv, so blocks already in the pool keep their kinds until it is built again.
    for (const EraRules::Change& c : EraRules::Changes(e, HeroMode())) {
        switch (c.op) {
            case Op::FoodCostUp: world->foodCost += 1; break;
            case Op::AddWeight: BlockPool::AddWeight(datas.gailv, c.kind, c.value); break;
            case Op::SetWeight: BlockPool::SetWeight(datas.gailv, c.kind, c.value); break;
            case Op::FoodPlusOne:
                if (world->buttomUI) world->buttomUI->ChangeResource(Food, 1);
                break;
            case Op::OpenWideBoard: OpenWideBoard(c.value); break;
            case Op::OpenFullBoard: OpenFullBoard(c.value); break;
            case Op::NewPool: datas.NewPoor(); break;
            // This writes into the current pool, so it belongs after a NewPool in the list; a
            // later rebuild would lose the chosen kind.
            case Op::SetNextDrawn: BlockPool::SetNextDrawn(datas.pool, datas.poolNumber, c.kind); break;
            case Op::RedrawWaitingWars: RedrawWaitingWars(); break;
            case Op::EndAllWars: EndAllWars(); break;
            case Op::RemoveSkill:
                if (ButtomUI* bar = world->buttomUI) {
                    std::erase(bar->skillNumbers, c.value);
                    bar->UpdateSkill();
                }
                break;
        }
    }
    engine::Log::Info("[TimeScore] 进入时代 " + std::to_string(e) + "。");
}

nlohmann::json TimeScore::DumpState() const {
    nlohmann::json j;
    j["turn"] = turn;
    j["year"] = year;
    j["backAge"] = backAge;
    j["lastTurn"] = lastTurn;
    j["yearText"] = yearText && yearText->text ? yearText->text->text : "";
    j["ageText"] = ageText && ageText->text ? ageText->text->text : "";
    j["progress"] = timeScore && timeScore->image ? timeScore->image->fillAmount : 0.0f;
    j["agePage"] = agePage && agePage->Shown();
    j["agePageState"] = agePage && agePage->animator.IsEnabled() ? agePage->animator.CurrentState() : "";
    j["ageName"] = ageName && ageName->text ? ageName->text->text : "";
    j["agePicture"] = ageImage && ageImage->image ? ageImage->image->picture : "";
    const engine::Node* hint = agePage ? agePage->hint : nullptr;
    // The label keeps its text while the page is hidden, so visibility is checked to report only a
    // hint that is on screen.
    j["ageHint"] = hint && hint->text && hint->ActiveInHierarchy() ? hint->text->text : "";
    j["ageHintReady"] = agePage && agePage->HintIsReady();
    j["background"] = picture && picture->image ? picture->image->picture : "";
    // Without a player the three music keys are absent, not empty.
    if (audioSource) {
        j["music"] = audioSource->Clip() ? audioSource->Clip()->Name() : std::string();
        j["musicVolume"] = audioSource->Volume();
        j["musicPlaying"] = audioSource->IsPlaying();
    }
    return j;
}

}  // namespace game
