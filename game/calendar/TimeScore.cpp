#include "game/calendar/TimeScore.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/calendar/AgePage.h"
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

// Years per turn by the turns already played: from `from` turns on, `years`.
struct YearBand {
    int from;
    int years;
};
constexpr YearBand kYearBands[] = {{440, 1}, {420, 2}, {320, 3}, {290, 5}, {230, 10},
                                   {200, 20}, {80, 30},  {47, 60},  {0, 100}};

// The bands of the board the eras uncover.
constexpr int kHalf = World::kSize / 2;

}  // namespace

TimeScore::TimeScore(std::string name) : Node(std::move(name)) {}

TimeScore::~TimeScore() = default;

int TimeScore::YearStep(int turnsPlayed) {
    for (const YearBand& band : kYearBands)
        if (turnsPlayed >= band.from) return band.years;
    return kYearBands[std::size(kYearBands) - 1].years;  // negative counts (never in play): the first band
}

int TimeScore::YearAfter(int turns) {
    int total = 0;
    for (int t = 0; t < turns; ++t) total += YearStep(t);
    return total;
}

std::string TimeScore::YearLabel(int year, bool english) {
    if (english) return year < kYearZero ? std::to_string(kYearZero - year) + "BC" : std::to_string(year - kYearZero) + "AD";
    return year < kYearZero ? "公元前" + std::to_string(kYearZero - year) + "年" : "公元" + std::to_string(year - kYearZero) + "年";
}

bool TimeScore::ControllerInUse() const {
    return GetEngine() && PlayerActions::ControllerInUse(GetEngine()->input());
}

bool TimeScore::English() const { return world && world->menuData && world->menuData->english == 1; }

bool TimeScore::HeroMode() const { return world && world->menuData && world->menuData->hard == 1; }

int TimeScore::EraCount() const { return BattleStartValues::EraCount; }

void TimeScore::Awake() {
    if (!audioSource && GetEngine()) {
        ownedSource_ = std::make_unique<engine::AudioSource>(GetEngine()->audio(), engine::AudioGroup::Music);
        audioSource = ownedSource_.get();
    }
}

void TimeScore::Start() {
    // A new game opens in its era's music and scenery; a loaded game sets both again.
    PlayMusic(backAge);
    ShowBackground(backAge);
}

void TimeScore::NextTurn() {
    year += YearStep(turn);
    turn += 1;
    lastTurn += 1;
    if (world && backAge < EraCount() - 1 && backAge >= 0 && backAge < static_cast<int>(ageturns.size()) &&
        lastTurn > ageturns[backAge])
        world->newAgeing = 1;
    UpdateTime();
}

void TimeScore::UpdateTime() {
    bool english = English();
    if (yearText && yearText->text) yearText->text->text = YearLabel(year, english);
    if (timeScore && timeScore->image && backAge >= 0 && backAge < static_cast<int>(ageturns.size()) &&
        ageturns[backAge] > 0)
        timeScore->image->fillAmount = std::clamp(static_cast<float>(lastTurn) / ageturns[backAge], 0.0f, 1.0f);
    if (ageText && ageText->text && world && world->datas && backAge >= 0 &&
        backAge < static_cast<int>(world->datas->ages.size())) {
        const Age& age = world->datas->ages[backAge];
        ageText->text->text = english ? age.englishName : age.name;
    }
}

void TimeScore::ShowAge() {
    if (backAge < EraCount() - 1 && backAge >= 0 && backAge < static_cast<int>(ageturns.size())) {
        lastTurn -= ageturns[backAge];
        backAge += 1;
        ShowAgePresentation(backAge);
        return;
    }
    if (world) world->newAgeing = 0;
}

void TimeScore::ShowAgePresentation(int age) {
    bool english = English();
    if (world && world->datas && age >= 0 && age < static_cast<int>(world->datas->ages.size())) {
        const Age& row = world->datas->ages[age];
        bool hero = HeroMode();
        if (ageName && ageName->text) ageName->text->text = english ? row.englishName : row.name;
        if (ageDiscription && ageDiscription->text)
            ageDiscription->text->text = english ? (hero ? row.englishDis2 : row.englishDis1)
                                                 : (hero ? row.discription2 : row.discription1);
    }
    if (ageImage && ageImage->image && age >= 1 && age - 1 < static_cast<int>(ageSprites.size()))
        ageImage->image->picture = ageSprites[age - 1];
    if (agePage) {
        if (agePage->hint && agePage->hint->text)
            agePage->hint->text->text = PlayerActions::ContinueHint(ControllerInUse(), english);
        agePage->Open();
    }
}

void TimeScore::Update(float) {
    if (!world || !GetEngine()) return;
    if (agePage && agePage->Shown()) {
        if (world->newAgeing > kClosableAfter) agePage->HintReady();
        // The hint follows the device in use while the page is up.
        if (agePage->hint && agePage->hint->text) {
            std::string text = PlayerActions::ContinueHint(ControllerInUse(), English());
            if (agePage->hint->text->text != text) agePage->hint->text->text = text;
        }
    }
    if (world->newAgeing <= kClosableAfter) return;
    const engine::Input& input = GetEngine()->input();
    bool pressed = input.GetMouseButtonDown(0) || PlayerActions::Taken(input, PlayerAction::Confirm);
    // A tap closes the page as a click does.
    for (const engine::Touch& t : input.Touches()) pressed = pressed || t.phase == engine::TouchPhase::Began;
    if (!pressed) return;
    GetEngine()->time().timeScale = 1;
    if (agePage) agePage->Close();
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
    audioSource->SetClip(clip);
    audioSource->SetVolume(kMusicVolume);
    audioSource->SetLoop(true);
    audioSource->Play();
}

void TimeScore::LowerMusic(float amount) {
    if (audioSource) audioSource->SetVolume(audioSource->Volume() - amount);
}

void TimeScore::ShowBackground(int era) {
    if (!picture || !picture->image || !world || era < 0 || era >= static_cast<int>(world->pictures.size())) return;
    picture->image->picture = world->pictures[era];
}

void TimeScore::AddWeight(BlockKind kind, int delta) {
    std::vector<int>& gailv = world->datas->gailv;
    if (int k = ToNumber(kind); k >= 0 && k < static_cast<int>(gailv.size())) gailv[k] += delta;
}

void TimeScore::SetWeight(BlockKind kind, int value) {
    std::vector<int>& gailv = world->datas->gailv;
    if (int k = ToNumber(kind); k >= 0 && k < static_cast<int>(gailv.size())) gailv[k] = value;
}

void TimeScore::SetNextDrawn(BlockKind kind) {
    Datas& datas = *world->datas;
    if (datas.poolNumber >= 0 && datas.poolNumber < static_cast<int>(datas.pool.size()))
        datas.pool[datas.poolNumber] = ToNumber(kind);
}

void TimeScore::OpenWideBoard() {
    if (world->lands.size() > 1 && world->lands[1]) world->lands[1]->SetActive(true);
    world->wideLimit = World::kSize;
    for (int y = 0; y < kHalf; ++y)
        for (int x = kHalf; x < World::kSize; ++x)
            if (Block* cell = world->blockCells[x][y]) world->freeBlocks.push_back(cell);
    for (int i = 0; i < kWideNewBlocks; ++i) world->datas->NewBlock();
    if (world->board) world->board->anchoredPosition = engine::Vec2(kWideBoardX, kWideBoardY);
}

void TimeScore::OpenFullBoard() {
    for (size_t q = 2; q < 4 && q < world->lands.size(); ++q)
        if (world->lands[q]) world->lands[q]->SetActive(true);
    world->hightLimit = World::kSize;
    for (int y = kHalf; y < World::kSize; ++y)
        for (int x = 0; x < World::kSize; ++x)
            if (Block* cell = world->blockCells[x][y]) world->freeBlocks.push_back(cell);
    for (int i = 0; i < kFullNewBlocks; ++i) world->datas->NewBlock();
    if (world->board) world->board->anchoredPosition = engine::Vec2(kWideBoardX, kFullBoardY);
}

void TimeScore::RedrawWaitingWars() {
    // The turn that made this era due queued its block from the old weights;
    // a war or bomb among the waiting blocks would arise after the last war.
    // With nothing left to draw the block is dropped.
    std::vector<World::WaitingBlock>& queue = world->appearBlocks;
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
            world->wars.erase(std::remove(world->wars.begin(), world->wars.end(), cell), world->wars.end());
        }
    }
    if (ButtomUI* bar = world->buttomUI) {
        std::vector<int>& skills = bar->skillNumbers;
        skills.erase(std::remove(skills.begin(), skills.end(), kLastEraRemovedSkill), skills.end());
        bar->UpdateSkill();
    }
}

void TimeScore::CheckAge() {
    int e = backAge;
    PlayMusic(e);
    ShowBackground(e);
    if (!world || !world->datas) return;
    Datas& datas = *world->datas;
    bool hero = HeroMode();
    auto foodPlusOne = [this] {
        if (world->buttomUI) world->buttomUI->ChangeResource(Food, 1);
    };
    switch (e) {
        case 1:
            world->foodCost += 1;
            if (!hero) AddWeight(Food, 1);
            foodPlusOne();
            break;
        case 2:
            AddWeight(hero ? War : Food, 1);
            foodPlusOne();
            OpenWideBoard();
            AddWeight(Industry, 1);
            AddWeight(War, 1);
            datas.NewPoor();
            break;
        case 3:
            foodPlusOne();
            OpenFullBoard();
            AddWeight(Food, -1);
            if (!hero) AddWeight(Industry, 1);
            datas.NewPoor();
            break;
        case 4:
            world->foodCost += 1;
            foodPlusOne();
            if (!hero) AddWeight(Industry, 2);
            datas.NewPoor();
            break;
        case 5:
            AddWeight(War, 5);
            AddWeight(Bomb, 6);
            datas.NewPoor();
            SetNextDrawn(Bomb);
            break;
        case 6:
            SetWeight(War, 0);
            SetWeight(Bomb, 0);
            datas.NewPoor();
            SetNextDrawn(Culture);
            RedrawWaitingWars();
            EndAllWars();
            break;
        default:
            break;  // the first era and any beyond the last change nothing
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
    j["ageHint"] = hint && hint->text && hint->ActiveInHierarchy() ? hint->text->text : "";
    j["ageHintReady"] = agePage && agePage->HintIsReady();
    j["background"] = picture && picture->image ? picture->image->picture : "";
    if (audioSource) {
        j["music"] = audioSource->Clip() ? audioSource->Clip()->Name() : std::string();
        j["musicVolume"] = audioSource->Volume();
        j["musicPlaying"] = audioSource->IsPlaying();
    }
    return j;
}

}  // namespace game
