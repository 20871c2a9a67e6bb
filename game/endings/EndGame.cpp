/*
 * Builds and runs the screen shown when a game is lost. Build lays out the hidden node tree and
 * keeps pointers to the parts that change; Start fills in the texts, the era and the music. Update
 * then plays the end sound once and turns the hold time kept by the base class into a gauge, and a
 * full gauge leads to the menu. Era name and year are copied from the calendar's own labels, so
 * they read as they do there.
 */
#include "game/endings/EndGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/bar/ButtomUI.h"
#include "game/board/World.h"
#include "game/calendar/TimeScore.h"
#include "game/ui/PanelPalette.h"
#include "game/frontend/PanelStyle.h"
#include "game/frontend/SeedText.h"
#include "game/effects/Sound.h"
#include "game/settings/MenuData.h"
#include "game/settings/Texts.h"

namespace game {

using engine::Color;
using engine::Node;

namespace {

const Color kTextColor = Color::Hex(0xe8dcc4);
// The window as drawn (Pictures/Panels/panel_end), between the bottom bar and the top.
const engine::Vec2 kPanelAt{0, 85};  // its ribbon over the board's top edge
const engine::Vec2 kPanelSize{1200, 760};
// The era the civilisation fell in, in its picture, faded as an old print.
const engine::Vec2 kPictureAt{0, 130};
const engine::Vec2 kPictureSize{560, 315};
constexpr float kPictureRim = 4;
const Color kFaded(0.62f, 0.55f, 0.52f, 1);
const Color kRim = Color::Hex(0xd9b870);

}  // namespace

EndGame* EndGame::Build(Node& parent, World& world) {
    EndGame* screen = parent.Add<EndGame>("EndGame");
    screen->SetStretch();
    screen->world = &world;
    // The dark cover takes every press, so a hold anywhere lands here.
    screen->AddImage("", Color(0.04f, 0.02f, 0.02f, 0.82f));

    Node* panel = PanelStyle::Window(*screen, "Panel", kPanelAt, kPanelSize, "Pictures/Panels/panel_end");
    // The panel and its images take no presses, so a finger on the window still reaches the cover
    // behind it.
    panel->image->raycastTarget = false;
    Node* title = PanelStyle::RibbonTitle(*panel, {0, 0}, kPanelSize, 44);
    screen->title = title;

    Node* rim = panel->Add<Node>("EraRim");
    // The rim is 568 x 323 units, 4 more than the picture on each side. It is added before the
    // picture, which covers its middle and leaves only the edge in sight.
    rim->SetCentered(kPictureAt, kPictureSize + engine::Vec2(2 * kPictureRim, 2 * kPictureRim));
    rim->AddImage("", kRim).raycastTarget = false;
    Node* picture = panel->Add<Node>("EraPicture");
    picture->SetCentered(kPictureAt, kPictureSize);
    picture->AddImage("", kFaded).raycastTarget = false;
    screen->eraPicture = picture;
    Node* era = panel->Add<Node>("Era");
    era->SetCentered({0, -80}, {1000, 56});
    engine::Text& eraText = era->AddText("", 36, palette::kTitleOnDark);
    eraText.wrap = false;
    eraText.bestFit = true;
    eraText.minSize = 24;
    eraText.maxSize = 36;
    screen->era = era;

    Node* text = panel->Add<Node>("Text");
    text->SetCentered({0, -155}, {1000, 64});
    text->AddText("", 40, kTextColor).wrap = false;
    text->outline = std::make_unique<engine::Outline>();
    text->outline->effectColor = Color(0, 0, 0, 0.8f);
    text->outline->effectDistance = engine::Vec2(2, -2);
    screen->text = text;

    Node* gauge = panel->Add<Node>("Gauge");
    gauge->SetCentered({0, -230}, {640, 32});
    gauge->AddImage("", Color::Hex(0x1a0f0a)).raycastTarget = false;
    Node* bar = gauge->Add<Node>("Fill");
    bar->SetStretch(4, 4, 4, 4);
    engine::Image& image = bar->AddImage("", Color::Hex(0xd9482b));
    image.fillMethod = engine::FillMethod::Horizontal;
    image.fillAmount = 0;
    image.raycastTarget = false;
    screen->fill = bar;
    screen->seed = SeedText::Build(*panel, {0, -300}, 600);

    screen->SetActive(false);
    return screen;
}

void EndGame::Start() {
    Language language = LanguageOf(world ? world->menuData : nullptr);
    SeedText::Show(seed, world ? world->seed : std::nullopt, language);
    ShowEra();
    // The era's music gives way to the game over's.
    if (TimeScore* calendar = world && world->buttomUI ? world->buttomUI->timeScore : nullptr)
        calendar->PlayMusic(TimeScore::kGameOverMusic);
    if (title && title->text) title->text->text = Tr(language, "Game Over");
    if (text && text->text) text->text->text = Tr(language, "Hold to return to menu.");
}

// Without a calendar the age counts as 0, so the first picture is used and the era text stays as
// it was. An age outside the picture list keeps the picture already set.
void EndGame::ShowEra() {
    if (!world) return;
    TimeScore* calendar = world->buttomUI ? world->buttomUI->timeScore : nullptr;
    int age = calendar ? calendar->backAge : 0;
    if (eraPicture && eraPicture->image && age >= 0 && age < static_cast<int>(world->pictures.size()))
        eraPicture->image->picture = world->pictures[age];
    if (!era || !era->text || !calendar) return;
    auto shown = [](const Node* n) { return n && n->text ? n->text->text : std::string(); };
    std::string name = shown(calendar->ageText), year = shown(calendar->yearText);
    // The separator appears only when both parts exist; with one of them empty, the other stands
    // alone.
    era->text->text = name.empty() || year.empty() ? name + year : name + " · " + year;
}

// The gauge has to be cleared along with the base's hold, or it would go on showing the old
// fraction until the next Update.
void EndGame::ResetHold() {
    HoldToReturnScreen::ResetHold();
    fillAmount = 0;
    ShowFill(fill, 0);
}

void EndGame::Update(float) {
    if (!GetEngine()) return;
    if (endAmount == 0) {
        // The mark is set before the sound is looked up, so a scene without a sound player does
        // not try again on each frame.
        endAmount = 1;
        if (world && world->sound) world->sound->PlayOther(kEndSound);
    }
    // Held seconds become a fraction of the 1.5 needed: 0.75 s gives 0.5, a half-full gauge. From
    // 1 upwards ReturnToMenu is called on each frame, and the base class lets only the first call
    // act.
    fillAmount = TickHold() / kHoldSeconds;
    ShowFill(fill, fillAmount);
    if (fillAmount >= 1) ReturnToMenu("返回主菜单。");
}

// Parts that were not built are reported as empty strings, so the dump keeps the same keys in any
// state.
nlohmann::json EndGame::DumpState() const {
    return {{"shown", ActiveInHierarchy()}, {"fillAmount", fillAmount}, {"endAmount", endAmount},
            {"holding", hold.pointer.has_value()}, {"leaving", Leaving()},
            {"title", title && title->text ? title->text->text : ""},
            {"text", text && text->text ? text->text->text : ""},
            {"era", era && era->text ? era->text->text : ""},
            {"eraPicture", eraPicture && eraPicture->image ? eraPicture->image->picture : ""},
            {"seed", seed && seed->text ? seed->text->text : ""}};
}

}  // namespace game
