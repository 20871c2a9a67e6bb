/*
 * Runs the victory screen: a report of the game on the left, and a headline, a rocket and a
 * closing message on the right, while rockets lift off from the board. Build creates it hidden and
 * hands World the callback that shows it; Start fills the texts, clears cells for launch pads and
 * puts pooled rockets on them. FixedUpdate launches these one by one by the waits in launch, and
 * one chosen rocket sets canHoldToExit. Only then does Update fade in the message and, once it is
 * fully visible, count the hold that leads to the menu and unlocks Hero Mode.
 */
#include "game/endings/Vectory.h"

#include <algorithm>

#include "engine/anim/AnimController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "game/board/Block.h"
#include "game/bar/ButtomUI.h"
#include "game/effects/Rocket.h"
#include "game/calendar/TimeScore.h"
#include "game/board/World.h"
#include "game/data/Datas.h"
#include "game/GameServices.h"
#include "game/settings/MenuData.h"
#include "game/ui/PanelPalette.h"
#include "game/frontend/SeedText.h"
#include "game/settings/Texts.h"

namespace game {

using enum BlockKind;

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

const char* const kTag = "[Vectory] ";
// The texts marked N_ stay as keys here and go through Tr when they are shown, because the
// player's language is not known at this point.
const char* const kThanks = N_("Your civilisation has reached the stars.\nThank you for playing!");

// Indexed by difficulty - 1, so the order must follow difficulties 1 to 4.
const char* const kModes[] = {N_("Easy Mode:"), N_("Normal Mode:"), N_("Hard Mode:"), N_("Hell Mode:")};
// Lines 1-10: the labels end with two spaces; the value follows directly.
const char* const kLabels[] = {N_("Combine Count:  "),   N_("Food Product:  "),  N_("Industry Product:  "),
                               N_("Culture Product:  "), N_("Build Wonder:  "),  N_("Kill Beast:  "),
                               N_("War OutBreak:  "),    N_("Nuclear Bomb:  "),  N_("Use Skill:  "),
                               N_("Favourite Skill:  ")};

const Color kCover(0.02f, 0.02f, 0.06f, 0.3f);
const Color kGold = Color::Hex(0xf3cf6b);
const Color kLight = Color::Hex(0xf4e9c8);
const Color kDim = Color::Hex(0xd8c9a0);
const Color kTitleDark = palette::kTextOnGold;

// The two columns beside the board in the 1920 x 1080 frame: the board takes
// the middle 800 units, the bottom bar the lowest 220, and the help and
// settings buttons stay in sight above the columns (their lower edge is 960
// units up; the columns reach 940).
const Vec2 kReportPosition(-690, 55);
// The report spans x -940 to -440, 20 units from the frame's edge and 40 from the board, whose
// edge is at -400. Its lower edge is 250 units up, 30 above the bottom bar. The side column
// mirrors it.
const Vec2 kReportSize(500, 690);
const Vec2 kSidePosition(690, 55);
const Vec2 kSideSize(500, 690);
// Report lines: the difficulty on the panel's gold ribbon, then ten rows. The
// ribbon of Pictures/Panels/panel_hero (y 2-58 of its 760, x 200-800 of its
// 1000) lies 292-343 units above the report's centre and 300 units wide.
const Vec2 kHeadingPosition(0, 318);
const Vec2 kHeadingSize(280, 44);
constexpr float kFirstRowY = 215;
constexpr float kRowStep = 54;
constexpr int kRowFont = 32;

void SetText(Node* node, const std::string& value) {
    if (node && node->text) node->text->text = value;
}

// Adds a centred text that may shrink to half its font size to fit its box: a size of 76 can go
// down to 38. Longer translations therefore need no layout of their own.
Node* Label(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& value, int fontSize,
            Color colour, engine::TextAlign alignment = engine::TextAlign::MiddleCenter) {
    Node* label = parent.Add<Node>(name);
    label->SetCentered(position, size);
    engine::Text& t = label->AddText(value, fontSize, colour);
    t.alignment = alignment;
    t.bestFit = true;
    t.minSize = fontSize / 2;
    t.maxSize = fontSize;
    return label;
}

void Shadowed(Node& label, Color colour, float distance) {
    label.outline = std::make_unique<engine::Outline>();
    label.outline->effectColor = colour;
    label.outline->effectDistance = Vec2(distance, -distance);
}

}  // namespace

Vectory::Vectory(std::string name) : HoldToReturnScreen(std::move(name), kTag) {}

// The screen gets a canvas of its own, with its own sort order. World keeps a plain pointer to the
// screen, both directly and inside the showVictory callback, so the callback must not be used once
// the screen is gone.
Vectory* Vectory::Build(Node& sceneRoot, World& world) {
    Node* surface = sceneRoot.Add<Node>("VectoryCanvas");
    surface->AddCanvas(kSortOrder);
    Vectory* screen = surface->Add<Vectory>("Vectory");
    screen->SetStretch();
    screen->world = &world;
    // A light veil that takes every press: the board stays in sight, rockets
    // and all, but no block can be picked up once the game is won.
    screen->AddImage("", kCover);

    // Left: the report.
    Node* report = screen->Add<Node>("Report");
    report->SetCentered(kReportPosition, kReportSize);
    report->AddImage("Pictures/Panels/panel_hero").raycastTarget = false;
    // Dark on the gold ribbon, as the hero choice's title.
    Node* heading = Label(*report, "Line0", kHeadingPosition, kHeadingSize, "", 40, kTitleDark);
    // The heading goes in first, so that an index into reports equals the line number that
    // ReportLine expects.
    screen->reports.push_back(heading);
    for (int line = 1; line < kReportLines; ++line) {
        Node* row = Label(*report, "Line" + std::to_string(line),
                          {0, kFirstRowY - kRowStep * static_cast<float>(line - 1)}, {420, 52}, "", kRowFont,
                          kLight, engine::TextAlign::MiddleLeft);
        row->text->wrap = false;
        screen->reports.push_back(row);
    }
    screen->report = report;

    // Right: headline, Hero Mode line, the rocket, and the closing message.
    Node* side = screen->Add<Node>("Side");
    side->SetCentered(kSidePosition, kSideSize);
    side->AddImage("Pictures/Panels/panel_small").raycastTarget = false;
    Node* headline = Label(*side, "Text1", {0, 248}, {420, 120}, "", 76, kGold);
    headline->text->wrap = false;
    Shadowed(*headline, Color(0.25f, 0.12f, 0.02f, 1), 3);
    screen->text1 = headline;
    Node* heroLine = Label(*side, "Text2", {0, 160}, {440, 48}, "", 34, kLight);
    Shadowed(*heroLine, Color(0, 0, 0, 0.8f), 2);
    screen->text2 = heroLine;
    Node* rocket = side->Add<Node>("Rocket");
    rocket->SetCentered({0, 44}, {72, 164});
    rocket->AddImage("Pictures/Effects/rocket").raycastTarget = false;
    screen->rocket = rocket;

    Node* thanks = side->Add<Node>("Thanks");
    thanks->SetCentered({0, -190}, {460, 300});
    thanks->AddGroup().alpha = 0;
    // The message group lies over part of the veil and must let presses through, so that a hold
    // begun on it still counts.
    thanks->group->blocksRaycasts = false;
    screen->thanks = thanks;
    Node* message = Label(*thanks, "Message", {0, 60}, {440, 130}, "", 34, kDim);
    message->text->lineSpacing = 1.2f;
    screen->thanksText = message;
    Node* instruction = Label(*thanks, "Text3", {0, -40}, {440, 50}, "", 32, kLight);
    Shadowed(*instruction, Color(0, 0, 0, 0.8f), 2);
    screen->text3 = instruction;
    Node* gauge = thanks->Add<Node>("Gauge");
    gauge->SetCentered({0, -90}, {360, 22});
    gauge->AddImage("", Color::Hex(0x1a120c)).raycastTarget = false;
    Node* fill = gauge->Add<Node>("Fill");
    fill->SetStretch(3, 3, 3, 3);
    engine::Image& bar = fill->AddImage("", kGold);
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillAmount = 0;
    bar.raycastTarget = false;
    screen->holdFill = fill;
    screen->seed = SeedText::Build(*side, {0, -330}, 440);

    // Hidden only after all parts are in place and their pointers set, since hiding starts the
    // hold over and that touches the gauge.
    screen->SetActive(false);
    world.vectory = screen;
    world.showVictory = [screen] { screen->Show(); };
    return screen;
}

Language Vectory::PlayerLanguage() const { return LanguageOf(world ? world->menuData : nullptr); }

void Vectory::Show() {
    engine::Log::Info(std::string(kTag) + "胜利画面打开。");
    SetActive(true);
}

void Vectory::Start() { StartVectory(); }

// Does nothing without world, datas and menuData; the helpers below rely on this check. The steps
// at the end have a fixed order: count is the number of pads MakeRoom aims for, and SetUpRockets
// then draws its pads from the cells MakeRoom has freed.
void Vectory::StartVectory() {
    if (!world || !world->datas || !world->menuData) return;
    if (report) report->SetActive(world->datas->AddReported == 1);
    if (world->datas->AddReported == 1) FreshReport();

    if (world->buttomUI && world->buttomUI->timeScore) world->buttomUI->timeScore->PlayMusic(TimeScore::kVictoryMusic);

    // Read before BeforeReturn sets canHard, so the unlock line still appears on the win that
    // earns it and is blank on later ones.
    bool heroUnlocked = world->menuData->canHard == 1;
    Language language = PlayerLanguage();
    SeedText::Show(seed, world->seed, language);
    SetText(text1, Tr(language, "Victory!"));
    SetText(text2, heroUnlocked ? "" : Tr(language, "Unlock Hero Mode."));
    SetText(text3, Tr(language, "Hold to return to menu."));
    SetText(thanksText, Tr(language, kThanks));

    count = kRocketCount;
    MakeRoom();
    SetUpRockets();
}

// Clears random cells of the inner square until there are count free cells. Without a random
// source it clears nothing, and the launch uses the cells that are free already.
void Vectory::MakeRoom() {
    if (!world->datas->random) return;
    engine::Random& random = *world->datas->random;
    // A cell that can still be cleared for a pad: in play, not a wonder, not free yet.
    auto clearable = [this](int x, int y) {
        Block* cell = world->blockCells[x][y];
        return cell && world->InActiveRegion(x, y) && cell->kind != Wonder &&
               std::find(world->freeBlocks.begin(), world->freeBlocks.end(), cell) == world->freeBlocks.end();
    };
    auto anyClearable = [&] {
        for (int y = kInnerFirst; y <= kInnerLast; ++y)
            for (int x = kInnerFirst; x <= kInnerLast; ++x)
                if (clearable(x, y)) return true;
        return false;
    };
    // A board without enough clearable cells (mostly wonders, or not grown)
    // launches fewer rockets rather than searching forever.
    while (static_cast<int>(world->freeBlocks.size()) < count && anyClearable()) {
        // The upper bound of Range is exclusive, hence the + 1 to include the last row and column.
        int x = random.Range(kInnerFirst, kInnerLast + 1);
        int y = random.Range(kInnerFirst, kInnerLast + 1);
        Block* cell = world->blockCells[x][y];
        if (!cell || cell->kind == Wonder) continue;
        // The kind is set to Empty before DisAppear runs, so DisAppear already sees an empty cell.
        cell->kind = Empty;
        cell->DisAppear();
    }
}

void Vectory::SetUpRockets() {
    // The scarcest of the three sets the launch: 15 wanted with 9 free cells and 15 pooled rockets
    // gives 9. This also guarantees that each draw below finds a cell left in freeBlocks.
    int pads = std::min({count, static_cast<int>(world->freeBlocks.size()), static_cast<int>(world->rockets.size())});
    if (pads < count)
        engine::Log::Warning(std::string(kTag) + "只有 " + std::to_string(pads) + " 枚火箭可以发射（应为 " +
                             std::to_string(count) + " 枚）。");
    count = pads;
    // The seventh rocket arms the way back; a smaller launch arms at its last rocket.
    armAt_ = std::min(kRocketCount - kArmBeforeLast, count - 1);
    engine::Random* random = world->datas->random;
    for (int k = 0; k < count; ++k) {
        int pick = random ? random->Range(0, static_cast<int>(world->freeBlocks.size())) : 0;
        Block* cell = world->freeBlocks[pick];
        // Taking the cell out of the list keeps two rockets from sharing a pad. Without a random
        // source the first cell in the list is taken.
        world->freeBlocks.erase(world->freeBlocks.begin() + pick);
        Node* pooled = world->rockets[k];
        Rocket* r = dynamic_cast<Rocket*>(pooled->Find("Rocket"));
        pooled->anchoredPosition = World::CellPosition(cell->x, cell->y);
        pooled->SetActive(true);
        if (r) {
            // On the pad: reset from any earlier flight and wait for the launch.
            r->fly = false;
            r->speed = 0;
            r->flyCount = 0;
            // A disabled animator is what holds the rocket back until FixedUpdate enables it. This
            // also holds for a rocket whose animation is missing: its FinishWithoutMotion does
            // nothing while the animator is disabled.
            r->animator.SetEnabled(false);
            // Stand on the pad as the launch begins (tower up, engine cold),
            // not as an earlier flight left it.
            if (const auto& launchAnimation = r->animator.Controller())
                r->animator.Play(launchAnimation->defaultState);
            // Marks the flight as silent and free of the culture payment, which Rocket checks in
            // its launch events.
            r->vectory = true;
            rockets.push_back(r);
        }
        pooled->SetAsFirstSibling();
    }
    // Nothing to launch: the way back is open at once.
    if (count == 0) canHoldToExit = true;
}

// Counts fixed steps since the last launch; launch[k] is the wait before rocket k. With waits of
// 50 and 20 the first rocket starts at step 50 and the second at step 70. The counter is already 1
// at the first comparison and must match exactly, so a wait has to be at least 1. The list also
// has to reach the arming rocket, or the way back would not open.
void Vectory::FixedUpdate() {
    underCount += 1;
    if (rocketCount < count && rocketCount < static_cast<int>(launch.size()) && underCount == launch[rocketCount]) {
        // The list can be shorter than count, because a pooled object without a Rocket is placed
        // but not added to it. Its turn still passes, which keeps the timing.
        if (rocketCount < static_cast<int>(rockets.size())) rockets[rocketCount]->animator.SetEnabled(true);
        underCount -= launch[rocketCount];
        rocketCount += 1;
        // rocketCount has just gone up, so the rocket launched in this step is rocketCount - 1.
        if (rocketCount - 1 == armAt_) canHoldToExit = true;
    }
}

// Uses unscaled time, so the fade goes on while the game clock is stopped. TickHold is not called
// until the message is fully opaque, so frames before that add nothing to the hold.
void Vectory::Update(float) {
    if (!canHoldToExit || !GetEngine()) return;
    float dt = GetEngine()->time().unscaledDeltaTime;
    thanksFadeTime += dt;
    float alpha = std::clamp(kFadeRate * thanksFadeTime, 0.0f, 1.0f);
    if (thanks && thanks->group) thanks->group->alpha = alpha;
    if (alpha < 1) return;
    endHoldTime = TickHold();
    // The quotient can pass 1 on the last frame; ShowFill clamps it.
    ShowFill(holdFill, endHoldTime / kHoldSeconds);
    if (endHoldTime >= kHoldSeconds) ReturnToMenu("英雄模式已解锁，返回主菜单。");
}

// Called by the base class on the way out, so Hero Mode is unlocked when the hold completes and
// not when the screen opens. The value goes to the live menu data and to the preferences, and
// either is still written if the other is absent.
void Vectory::BeforeReturn() {
    if (world && world->menuData) world->menuData->canHard = 1;
    if (world && world->services) world->services->prefs.SetInt("canHard", 1);
}

// Leaves thanksFadeTime alone, so after an interruption the message stays as visible as it was and
// only the hold begins again.
void Vectory::ResetHold() {
    HoldToReturnScreen::ResetHold();
    endHoldTime = 0;
    ShowFill(holdFill, 0);
}

void Vectory::FreshReport() {
    if (!world || !world->datas || !world->menuData) return;
    Language language = PlayerLanguage();
    for (int line = 0; line < static_cast<int>(reports.size()) && line < kReportLines; ++line) {
        std::optional<std::string> value = ReportLine(line, *world->datas, world->menuData->difficulty, language);
        // A line without a value keeps its present text, as the heading does for a difficulty
        // outside 1 to 4.
        if (value) SetText(reports[line], *value);
    }
}

// Returns the index of the highest count. The strict comparison gives ties to the lower index: {2,
// 5, 5} yields 1. An empty list or one of zeros yields 0, so callers must check the index before
// using it.
int Vectory::FavouriteSkill(const std::vector<int>& skillCounts) {
    int best = 0;
    for (int n = 1; n < static_cast<int>(skillCounts.size()); ++n)
        if (skillCounts[n] > skillCounts[best]) best = n;
    return best;
}

int Vectory::SkillUses(const std::vector<int>& skillCounts) {
    int total = 0;
    for (int c : skillCounts) total += c;
    return total;
}

std::optional<std::string> Vectory::ReportLine(int line, const Datas& datas, int difficulty, Language language) {
    if (line == 0) {
        if (difficulty < 1 || difficulty > 4) return std::nullopt;
        return Tr(language, kModes[difficulty - 1]);
    }
    if (line < 1 || line >= kReportLines) return std::nullopt;
    std::string label = Tr(language, kLabels[line - 1]);
    switch (line) {
        case 1: return label + std::to_string(datas.combineCount);
        case 2: return label + std::to_string(datas.foodProduction);
        case 3: return label + std::to_string(datas.industryProduction);
        case 4: return label + std::to_string(datas.cultureProduction);
        case 5: return label + std::to_string(datas.wonderBuild);
        case 6: return label + std::to_string(datas.monsterKill);
        case 7: return label + std::to_string(datas.wars);
        case 8: return label + std::to_string(datas.nuclearBomb);
        case 9: return label + std::to_string(SkillUses(datas.skillCounts));
        default: {
            int favourite = FavouriteSkill(datas.skillCounts);
            std::string name;
            // The counts and the skill table are separate lists, so the index is checked against
            // the table; past its end the label stands without a name.
            if (favourite < static_cast<int>(datas.skilljsons.size()))
                name = TableText(language, "skill name", datas.skilljsons[favourite].name, datas.skilljsons[favourite].english);
            return label + name;
        }
    }
}

// "launched" means the rocket's animation has been enabled, while "fly" turns true only at its
// StartFly event, so the two can differ for a while.
nlohmann::json Vectory::DumpState() const {
    nlohmann::json lines = nlohmann::json::array();
    for (const Node* r : reports) lines.push_back(r && r->text ? r->text->text : "");
    nlohmann::json pads = nlohmann::json::array();
    for (size_t k = 0; k < rockets.size(); ++k) {
        const Node* pooled = rockets[k]->Parent();
        Vec2 at = pooled ? pooled->anchoredPosition : Vec2(0, 0);
        pads.push_back({{"at", {at.x, at.y}},
                        {"launched", static_cast<int>(k) < rocketCount},
                        {"fly", rockets[k]->fly}});
    }
    return {{"shown", ActiveInHierarchy()},
            {"count", count},
            {"rocketCount", rocketCount},
            {"underCount", underCount},
            {"rockets", std::move(pads)},
            {"reportShown", report && report->ActiveSelf()},
            {"reports", std::move(lines)},
            {"text1", text1 && text1->text ? text1->text->text : ""},
            {"text2", text2 && text2->text ? text2->text->text : ""},
            {"text3", text3 && text3->text ? text3->text->text : ""},
            {"seed", seed && seed->text ? seed->text->text : ""},
            {"canHoldToExit", canHoldToExit},
            {"thanksAlpha", thanks && thanks->group ? thanks->group->alpha : 0.0f},
            {"thanksFadeTime", thanksFadeTime},
            {"endHoldTime", endHoldTime},
            {"holding", hold.pointer.has_value()},
            {"leaving", Leaving()}};
}

}  // namespace game
