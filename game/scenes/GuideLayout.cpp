#include "game/scenes/GuideLayout.h"

#include <string>

#include "game/bar/ButtomUI.h"
#include "game/bar/Resource.h"
#include "game/board/Block.h"
#include "game/board/World.h"
#include "game/frontend/StartGame.h"
#include "game/ui/PanelPalette.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

const Color kTitleColour = palette::kTitleOnDark;
const Color kTextColour = palette::kTextOnDark;
const Color kButtonText = palette::kTextOnGold;
const Color kMarkerColour = Color::Hex(0xffd54a);
constexpr float kMarkerWidth = 6;  // thick enough to see at 1280 x 720

// The box stands right of the board's first region and of the hero choice,
// clear of the bar, of the hero column on the left and of the settings and
// help buttons above it (their bottom edge is 960 units up; the box's top is at 940).
const Vec2 kBoxPosition(735, 100);
const Vec2 kBoxSize(420, 600);

Node* Page(Node& box, const std::string& name, const char* text) {
    Node* page = box.Add<Node>(name);
    page->SetStretch(34, 130, 34, 110);
    Node* label = page->Add<Node>("Text");
    label->SetStretch();
    engine::Text& t = label->AddText(text, 32, kTextColour);
    t.alignment = engine::TextAlign::MiddleCenter;
    t.lineSpacing = 1.25f;
    // The long first page shrinks rather than run out of the box.
    t.bestFit = true;
    t.minSize = 18;
    t.maxSize = 32;
    page->SetActive(false);
    return page;
}

// The region of the board a new game plays on: its lower-left and upper-right cells.
std::vector<Node*> BoardRegion(World& world) {
    // The cells are still in row order here: the board binds them when the scene wakes.
    size_t last = static_cast<size_t>(world.wideLimit - 1 + World::kSize * (world.hightLimit - 1));
    if (world.freeBlocks.size() <= last) return {};
    return {world.freeBlocks[0], world.freeBlocks[last]};
}

}  // namespace

StartGame* GuideLayout::Build(Node& root, World& world) {
    Node* canvas = root.Add<Node>("GuideCanvas");
    canvas->AddCanvas(kSortOrder);
    StartGame* guide = canvas->Add<StartGame>("StartGame");
    guide->SetStretch();
    // A light veil that takes every press: no block can be picked up behind the guide.
    guide->AddImage("", Color(0, 0, 0, 0.22f));
    guide->world = &world;

    Node* marker = guide->Add<Node>("Marker");
    // Four bars of the same thickness whatever the size of what is framed.
    struct Edge {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, size;
    } edges[] = {{"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, kMarkerWidth}},
                 {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, kMarkerWidth}},
                 {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {kMarkerWidth, 0}},
                 {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {kMarkerWidth, 0}}};
    for (const Edge& e : edges) {
        Node* bar = marker->Add<Node>(e.name);
        bar->anchorMin = e.anchorMin;
        bar->anchorMax = e.anchorMax;
        bar->pivot = e.pivot;
        bar->sizeDelta = e.size;
        bar->anchoredPosition = {0, 0};
        bar->AddImage("", kMarkerColour).raycastTarget = false;
        bar->outline = std::make_unique<engine::Outline>();
        bar->outline->effectColor = Color(0, 0, 0, 0.55f);
        bar->outline->effectDistance = Vec2(2, -2);
    }
    marker->SetActive(false);
    guide->marker = marker;

    Node* box = guide->Add<Node>("Box");
    box->SetCentered(kBoxPosition, kBoxSize);
    box->AddImage("Pictures/Panels/panel_small");
    Node* title = box->Add<Node>("Title");
    title->SetAnchored({0.5f, 1}, {0.5f, 1}, {0, -30}, {kBoxSize.x - 60, 60});
    engine::Text& t = title->AddText("", 30, kTitleColour);
    t.wrap = false;
    t.bestFit = true;
    t.minSize = 20;
    t.maxSize = 30;
    guide->title = title;
    for (int i = 0; i < StartGame::kNormalPages; ++i)
        guide->texts.push_back(Page(*box, "Page" + std::to_string(i), ""));
    for (int i = 0; i < StartGame::kHardPages; ++i)
        guide->hardTexts.push_back(Page(*box, "HardPage" + std::to_string(i), ""));

    Node* next = box->Add<Node>("Continue");
    next->SetAnchored({0.5f, 0}, {0.5f, 0}, {0, 34}, {260, 76});
    next->AddImage("Pictures/Menu/button");
    engine::Button& button = next->AddButton();
    button.highlightedColor = Color(1, 0.86f, 0.55f, 1);
    button.pressedColor = Color(0.85f, 0.7f, 0.45f, 1);
    Node* label = next->Add<Node>("Text");
    label->SetStretch(12, 4, 12, 4);
    label->AddText("", 30, kButtonText).wrap = false;
    next->SetActive(false);
    guide->continueButton = next;

    // What each page explains.
    ButtomUI* bar = world.buttomUI;
    Node* food = bar ? bar->food : nullptr;
    Node* industry = bar ? bar->rock : nullptr;
    Node* gauge = bar && bar->culture ? bar->culture->Find("Gauge") : nullptr;
    std::vector<Node*> skills, heroes, slots{food, industry, bar ? bar->culture : nullptr};
    if (bar) {
        skills.assign(bar->skillWells.begin(), bar->skillWells.end());
        heroes.assign(bar->heroWells.begin(), bar->heroWells.end());
    }
    guide->pointsAt = {BoardRegion(world), {food}, {industry}, {gauge}, skills, {}};
    guide->hardPointsAt = {BoardRegion(world), slots, heroes, {}};

    guide->SetActive(false);
    world.startGame = guide;
    return guide;
}

}  // namespace game
