#include "game/endings/EndGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/board/World.h"
#include "game/frontend/SeedText.h"
#include "game/frontend/Sound.h"
#include "game/settings/MenuData.h"

namespace game {

using engine::Color;
using engine::Node;

namespace {

// The scene's own Chinese title; the English one replaces it at the start.
const char* const kChineseTitle = "文明陨落";
const Color kTitleColor = Color::Hex(0xf2d9a0);
const Color kTextColor = Color::Hex(0xe8dcc4);

}  // namespace

EndGame* EndGame::Build(Node& parent, World& world) {
    EndGame* screen = parent.Add<EndGame>("EndGame");
    screen->SetStretch();
    screen->world = &world;
    // The dark cover takes every press, so a hold anywhere lands here.
    screen->AddImage("", Color(0.04f, 0.02f, 0.02f, 0.82f));

    Node* panel = screen->Add<Node>("Panel");
    panel->SetCentered({0, 60}, {1200, 760});
    panel->AddImage("Pictures/Panels/panel_era_page", Color(0.62f, 0.52f, 0.5f, 1)).raycastTarget = false;

    Node* title = panel->Add<Node>("Title");
    title->SetCentered({0, 150}, {1000, 140});
    title->AddText(kChineseTitle, 96, kTitleColor).wrap = false;
    title->outline = std::make_unique<engine::Outline>();
    title->outline->effectColor = Color(0.2f, 0.05f, 0.03f, 1);
    title->outline->effectDistance = engine::Vec2(3, -3);
    screen->title = title;

    Node* text = panel->Add<Node>("Text");
    text->SetCentered({0, -30}, {1000, 70});
    text->AddText("", 44, kTextColor).wrap = false;
    text->outline = std::make_unique<engine::Outline>();
    text->outline->effectColor = Color(0, 0, 0, 0.8f);
    text->outline->effectDistance = engine::Vec2(2, -2);
    screen->text = text;

    Node* gauge = panel->Add<Node>("Gauge");
    gauge->SetCentered({0, -150}, {640, 36});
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
    bool english = world && world->menuData && world->menuData->english == 1;
    SeedText::Show(seed, world ? world->seed : std::nullopt, english);
    if (english) {
        if (title && title->text) title->text->text = "Game Over";
        if (text && text->text) text->text->text = "Hold to return to menu.";
    } else if (text && text->text) {
        text->text->text = "长按返回主菜单";
    }
}

void EndGame::ResetHold() {
    HoldToReturnScreen::ResetHold();
    fillAmount = 0;
    ShowFill(fill, 0);
}

void EndGame::Update(float) {
    if (!GetEngine()) return;
    if (endAmount == 0) {
        endAmount = 1;
        if (world && world->sound) world->sound->PlayOther(kEndSound);
    }
    fillAmount = TickHold() / kHoldSeconds;
    ShowFill(fill, fillAmount);
    if (fillAmount >= 1) ReturnToMenu("返回主菜单。");
}

nlohmann::json EndGame::DumpState() const {
    return {{"shown", ActiveInHierarchy()}, {"fillAmount", fillAmount}, {"endAmount", endAmount},
            {"holding", hold.pointer.has_value()}, {"leaving", Leaving()},
            {"title", title && title->text ? title->text->text : ""},
            {"text", text && text->text ? text->text->text : ""},
            {"seed", seed && seed->text ? seed->text->text : ""}};
}

}  // namespace game
