#include "game/saves/SaveGame.h"

#include "game/board/World.h"
#include "game/settings/MenuData.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

// Above the board, the bar and the pointer follower; below the game-over screen.
constexpr int kSortOrder = 20;
const Color kTitleColour = Color::Hex(0xf6dfa4);
const Color kTextColour = Color::Hex(0xf4ede0);

void SetLabel(Node* node, const std::string& value) {
    if (node && node->text) node->text->text = value;
}

}  // namespace

SaveGame* SaveGame::Create(Node& parent, World& world) {
    SaveGame* saves = parent.Add<SaveGame>("SaveGame");
    saves->world = &world;
    saves->AddCanvas(kSortOrder);
    Node* screen = saves->Add<Node>("Screen");
    screen->SetStretch();
    // The dimmed backdrop takes every press, so nothing behind it is dragged.
    screen->AddImage("", Color(0, 0, 0, 0.55f));
    Node* panel = screen->Add<Node>("Panel");
    panel->SetCentered({0, 40}, {820, 420});
    panel->AddImage("Pictures/Panels/tooltip");
    Node* title = panel->Add<Node>("Title");
    title->SetAnchored({0.5f, 1}, {0.5f, 1}, {0, -36}, {720, 70});
    title->AddText("", 52, kTitleColour).wrap = false;
    Node* notice = panel->Add<Node>("Notice");
    notice->SetCentered({0, 10}, {700, 150});
    notice->AddText("", 32, kTextColour);
    Node* close = panel->Add<Node>("Close");
    close->SetAnchored({0.5f, 0}, {0.5f, 0}, {0, 36}, {240, 76});
    close->AddImage("Pictures/Panels/slot_frame");
    close->AddButton([saves] { saves->Close(); });
    Node* closeText = close->Add<Node>("Text");
    closeText->SetStretch();
    closeText->AddText("", 34, kTitleColour).wrap = false;
    screen->SetActive(false);
    saves->screen = screen;
    saves->title = title;
    saves->notice = notice;
    world.saveGame = saves;
    return saves;
}

void SaveGame::Open(bool ifsave) {
    save = ifsave;
    opened += 1;
    bool english = world && world->menuData && world->menuData->english == 1;
    if (english) {
        SetLabel(title, ifsave ? "Save Game" : "Load Game");
        SetLabel(notice, "The save slots are not open yet in this version.");
    } else {
        SetLabel(title, ifsave ? "保存文明" : "读取文明");
        SetLabel(notice, "这个版本还不能使用存档位。");
    }
    if (screen) {
        SetLabel(screen->Find("Panel/Close/Text"), english ? "Close" : "关闭");
        screen->SetActive(true);
    }
    if (world) world->openMenu = screen;
}

void SaveGame::Close() {
    if (world && world->openMenu == screen) world->openMenu = nullptr;
    if (screen) screen->SetActive(false);
}

nlohmann::json SaveGame::DumpState() const {
    return {{"open", screen && screen->ActiveSelf()}, {"save", save}, {"opened", opened}};
}

}  // namespace game
