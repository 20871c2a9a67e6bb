/*
 * Builds the node tree of the battle scene in code and wires its parts together through one World.
 * Build goes from the world's own data to board and bar, then to the layers and pages above them,
 * and loads the start values last. The order matters, because later steps follow pointers that
 * earlier ones set: MakeOverlays, for one, reads the calendar that MakeBar stored under
 * world.buttomUI. BuildMenuWorld makes a much smaller world for the menu, with sound and screen
 * control but no board or bar.
 */
#include "game/scenes/BattleScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "game/board/Block.h"
#include "game/scenes/BarLayout.h"
#include "game/board/BoardView.h"
#include "game/effects/EffectsLayout.h"
#include "game/calendar/AgePage.h"
#include "game/bar/ButtomUI.h"
#include "game/endings/EndGame.h"
#include "game/bar/Icon.h"
#include "game/bar/Resource.h"
#include "game/scenes/TableLoader.h"
#include "game/calendar/TimeScore.h"
#include "game/board/World.h"
#include "game/effects/Sound.h"
#include "game/input/BoardCursor.h"
#include "game/input/DropPreview.h"
#include "game/input/Mouse.h"
#include "game/bar/InformationPanel.h"
#include "game/progression/NewTech.h"
#include "game/endings/Vectory.h"
#include "game/progression/ChooseHero.h"
#include "game/progression/SkillSlots.h"
#include "game/saves/SaveGame.h"
#include "game/saves/UndoControl.h"
#include "game/settings/MenuData.h"
#include "game/frontend/ChangeEnglish.h"
#include "game/scenes/EscLayout.h"
#include "game/scenes/GuideLayout.h"
#include "game/frontend/KeyboardFocus.h"
#include "game/frontend/SceneFrontEnd.h"
#include "game/frontend/SetScreen.h"
#include "game/settings/Texts.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

constexpr int kSheetSize = 96;  // indexes 0-95 of the picture sheet
constexpr int kLandCount = 4;
constexpr int kEraCount = 7;
constexpr float kBarHeight = 220;
// The height of the bar's two markers ("Hungry!", "New technology!") above
// its middle: 36 units tall, 39 at their pulse's peak, they stay between the
// slots' frames and the bar's top edge.
constexpr float kMarkerY = 74;
// Number label: big enough to read at 1280 x 720 on a fully grown board.
constexpr int kNumberFontSize = 30;
const Color kBarText = Color::Hex(0xf4e9c8);

// Pads to the two digits used in the block pictures' names: 7 becomes "07", 42 stays "42". Meant
// for 0 to 99.
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Makes the board's cells and also the ghost that follows the pointer. The caller has to set the
// cell's world afterwards.
Block* MakeCell(Node& parent, int x, int y) {
    Block* cell = parent.Add<Block>("Cell_" + std::to_string(x) + "_" + std::to_string(y));
    cell->SetCentered(World::CellPosition(x, y), {100, 100});
    cell->localScale = Vec2(Block::kRestScale, Block::kRestScale);
    cell->AddGroup();
    // The cell catches the pointer over its whole square, also while empty.
    cell->AddImage("", Color::Clear());

    // Backing, number and lock are children of the picture, so switching the picture off empties
    // the cell's look in one step while the cell itself stays active for the pointer.
    Node* picture = cell->Add<Node>("Image");
    picture->SetStretch(2, 2, 2, 2);
    picture->AddImage("");
    picture->image->raycastTarget = false;
    picture->SetActive(false);
    cell->image = picture;

    Node* backing = picture->Add<Node>("Backing");
    // The picture is 96 units high after its insets, so its lower edge is at -48; the backing ends
    // at -31 - 16 = -47, just inside it.
    backing->SetCentered({0, -31}, {62, 32});
    backing->AddImage("Pictures/Board/label_backing").raycastTarget = false;

    Node* label = picture->Add<Node>("Number");
    label->SetCentered({0, -31}, {70, 36});
    label->AddText("", kNumberFontSize, Block::LabelColor(false));
    label->outline = std::make_unique<engine::Outline>();
    label->outline->effectColor = Block::OutlineColor(false);
    label->outline->effectDistance = Vec2(2, -2);
    // A second copy of the number with a finer outline, laid over the first. Only the first is
    // stored in numberText, so code that changes text or colour has to reach this one as its child
    // and keep the two alike.
    Node* second = label->Add<Node>("Outline2");
    second->SetStretch();
    second->AddText("", kNumberFontSize, Block::LabelColor(false));
    second->outline = std::make_unique<engine::Outline>();
    second->outline->effectColor = Block::OutlineColor(false);
    second->outline->effectDistance = Vec2(1, 1);
    cell->numberText = label;

    Node* lock = picture->Add<Node>("Lock");
    // Flush with the picture's upper right corner: 31 + 17 = 48, half of its 96 units.
    lock->SetCentered({31, 31}, {34, 34});
    lock->AddImage("Pictures/Board/lock").raycastTarget = false;
    lock->SetActive(false);
    cell->lockImage = lock;
    return cell;
}

// Makes one resource slot with frame, icon and value. The name shown to the player and the link
// back to the bar are left to MakeBar.
Resource* MakeSlot(Node& bar, const std::string& name, BarSlot kind, float x, const std::string& iconPicture,
                   World& world) {
    Resource* slot = bar.Add<Resource>(name);
    slot->SetCentered({x, -6}, {250, 150});
    // The whole slot shows its description when hovered and opens the technologies when clicked.
    slot->AddImage("", Color::Clear());
    slot->kind = kind;
    Node* frame = slot->Add<Node>("Frame");
    frame->SetCentered({-88, 0}, {116, 116});
    frame->AddImage("Pictures/Panels/slot_frame");
    Icon* icon = slot->Add<Icon>("Icon");
    icon->SetCentered({-88, 0}, {92, 92});
    icon->AddImage(iconPicture);
    icon->kind = kind;
    icon->world = &world;
    slot->icon = icon;
    Node* text = slot->Add<Node>("Text");
    // Begins at -31, where the frame ends at -30, and ends at 139. With the slots' present places
    // that leaves no slack: Industry's value ends at -510 + 139 = -371, exactly where Culture's
    // frame begins at -225 - 146. Widening it or moving a slot makes neighbours overlap.
    text->SetCentered({54, 8}, {170, 70});
    engine::Text& t = text->AddText("0", 46, kBarText);
    t.alignment = engine::TextAlign::MiddleLeft;
    t.wrap = false;
    // Long values ("128(-12)") shrink rather than run into the next slot.
    t.bestFit = true;
    t.minSize = 28;
    t.maxSize = 46;
    text->outline = std::make_unique<engine::Outline>();
    text->outline->effectColor = Color(0, 0, 0, 0.8f);
    text->outline->effectDistance = Vec2(2, -2);
    slot->text = text;
    return slot;
}

// Adds frame, lands, cells and shadows in that order, from back to front, and enters them in the
// world's lists.
void MakeBoard(Node& canvas, World& world) {
    BoardView* view = canvas.Add<BoardView>("BoardArea");
    view->SetCentered({0, 0}, {1000, 1000});
    view->world = &world;
    Node* board = view->Add<Node>("Board");
    board->SetCentered({BattleScene::kBoardStartX, BattleScene::kBoardStartY}, {1000, 1000});
    world.board = board;

    Node* frame = board->Add<Node>("Frame");
    frame->AddImage("Pictures/Board/board_frame").raycastTarget = false;
    view->frame = frame;
    for (int q = 1; q <= kLandCount; ++q) {
        Node* land = board->Add<Node>("Land" + std::to_string(q));
        // Lands 1 and 2 are the lower left and right quarters, 3 and 4 the upper ones; for land 3
        // this gives (-250, 250). Four squares of 500 cover the 1000 by 1000 board.
        float cx = (q == 1 || q == 3) ? -250 : 250;
        float cy = q <= 2 ? -250 : 250;
        land->SetCentered({cx, cy}, {500, 500});
        land->AddImage("Pictures/Lands/land_" + std::to_string(q)).raycastTarget = false;
        // Only the first land is in play when a game starts; the eras uncover the rest.
        land->SetActive(q == 1);
        world.lands.push_back(land);
    }
    Node* cells = board->Add<Node>("Cells");
    cells->SetStretch();
    for (int y = 0; y < World::kSize; ++y)
        for (int x = 0; x < World::kSize; ++x) {
            Block* cell = MakeCell(*cells, x, y);
            cell->world = &world;
            // Rows are the outer loop, so when the board has just been built cell (x, y) stands at
            // index y * kSize + x.
            world.freeBlocks.push_back(cell);
        }
    // One hidden shade for each cell, at the same position and entered in the same order as the
    // cells.
    Node* shades = board->Add<Node>("Shadows");
    shades->SetStretch();
    for (int y = 0; y < World::kSize; ++y)
        for (int x = 0; x < World::kSize; ++x) {
            Node* shade = shades->Add<Node>("Shade_" + std::to_string(x) + "_" + std::to_string(y));
            shade->SetCentered(World::CellPosition(x, y), {100, 100});
            shade->AddImage("Pictures/Board/cell_shade").raycastTarget = false;
            shade->SetActive(false);
            world.freeShadows.push_back(shade);
        }
}

// Children count from the bar's middle, with the edges at -960 and 960. The Food slot's frame thus
// begins at -800 - 146 = -946, 14 units inside the left edge.
void MakeBar(Node& canvas, World& world) {
    ButtomUI* bar = canvas.Add<ButtomUI>("ButtomUI");
    bar->SetAnchored({0.5f, 0}, {0.5f, 0}, {0, 0}, {1920, kBarHeight});
    bar->AddImage("Pictures/Panels/bottom_bar");
    bar->world = &world;
    world.buttomUI = bar;

    bar->food = MakeSlot(*bar, "Food", BarSlot::Food, -800, "Pictures/Blocks/block_72", world);
    bar->food->englishName = N_("Food");
    bar->rock = MakeSlot(*bar, "Industry", BarSlot::Industry, -510, "Pictures/Blocks/block_73", world);
    bar->rock->englishName = N_("Industry");
    bar->culture = MakeSlot(*bar, "Culture", BarSlot::Culture, -225, "Pictures/Blocks/block_74", world);
    bar->culture->englishName = N_("Culture");
    for (Resource* slot : {bar->food, bar->rock, bar->culture}) slot->buttomUI = bar;

    // Sits under the culture value, with the same centre and width. The backing shows as a rim of
    // 2 units around the fill, which starts empty.
    Node* gaugeBack = bar->culture->Add<Node>("Gauge");
    gaugeBack->SetCentered({54, -44}, {170, 16});
    gaugeBack->AddImage("", Color::Hex(0x1a120c));
    Node* gauge = gaugeBack->Add<Node>("Fill");
    gauge->SetStretch(2, 2, 2, 2);
    engine::Image& fill = gauge->AddImage("", Color::Hex(0x8fc3ff));
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillAmount = 0;
    bar->cultureFill = gauge;

    Node* hungry = bar->Add<Node>("Hungry");
    // Above the food value, inside the bar: never over the board however it
    // grows, and clear of the slots' frames (their top is 52 units above the
    // bar's middle) even at the height of its pulse.
    hungry->SetCentered({-746, kMarkerY}, {210, 36});
    hungry->AddImage("Pictures/Effects/marker_hungry");
    Node* hungryText = hungry->Add<Node>("Text");
    hungryText->SetStretch(8, 0, 8, 0);
    hungryText->AddText("", 24, Color(1, 0.9f, 0.85f, 1)).wrap = false;
    hungry->SetActive(false);
    bar->hungry = hungry;
    bar->hungryText = hungryText;

    Node* techAwake = bar->Add<Node>("TechAwake");
    // The x is Culture's place plus its value's offset, -225 + 54 = -171, so the marker is centred
    // over the number; Hungry's -746 comes from -800 + 54 in the same way. Moving a slot means
    // moving its marker too.
    techAwake->SetCentered({-171, kMarkerY}, {230, 36});
    techAwake->AddImage("Pictures/Effects/marker_tech");
    Node* techText = techAwake->Add<Node>("Text");
    techText->SetStretch(30, 0, 8, 0);
    engine::Text& techLabel = techText->AddText("", 22, Color(0.1f, 0.12f, 0.25f, 1));
    techLabel.wrap = false;
    // A longer language's words shrink to stay on the marker.
    techLabel.bestFit = true;
    techLabel.minSize = 12;
    techLabel.maxSize = 22;
    techAwake->SetActive(false);
    bar->techAwake = techAwake;

    TimeScore* calendar = bar->Add<TimeScore>("TimeScore");
    // Reaches from 490 to 910. The skill wells that BarLayout puts in the middle end at 384 + 44 =
    // 428, so there are 62 units between them.
    calendar->SetCentered({700, -6}, {420, 150});
    calendar->world = &world;
    Node* year = calendar->Add<Node>("Year");
    year->SetCentered({0, 34}, {400, 64});
    year->AddText("", 48, kBarText).wrap = false;
    year->outline = std::make_unique<engine::Outline>();
    year->outline->effectColor = Color(0, 0, 0, 0.8f);
    year->outline->effectDistance = Vec2(2, -2);
    calendar->yearText = year;
    Node* age = calendar->Add<Node>("Age");
    age->SetCentered({0, -18}, {400, 40});
    age->AddText("", 30, Color::Hex(0xd8c9a0)).wrap = false;
    calendar->ageText = age;
    Node* barBack = calendar->Add<Node>("Progress");
    barBack->SetCentered({0, -54}, {360, 14});
    barBack->AddImage("", Color::Hex(0x1a120c));
    Node* progress = barBack->Add<Node>("Fill");
    progress->SetStretch(2, 2, 2, 2);
    engine::Image& pfill = progress->AddImage("", Color::Hex(0xe9c46a));
    pfill.fillMethod = engine::FillMethod::Horizontal;
    pfill.fillAmount = 0;
    // Two fields share this name: the calendar's timeScore is its progress fill, while the bar's
    // timeScore, set below, is the calendar itself.
    calendar->timeScore = progress;
    bar->timeScore = calendar;
}

// Surfaces above the main one: the pointer follower and the era page over the
// board and the bar (the drop preview's marks and the follower's floating
// panels just above them, DropPreview::kMarksSortOrder and kFloatingSortOrder);
// the game-over screen over everything, the technology panel too.
constexpr int kOverlaySortOrder = 10;
constexpr int kEndGameSortOrder = 30;

// Needs a finished bar, because the era page, the music and the background picture are all
// attached to the calendar found there.
void MakeOverlays(Node& root, World& world, Node& background) {
    Node* overlay = root.Add<Node>("Overlay");
    overlay->AddCanvas(kOverlaySortOrder);
    Node* follow = overlay->Add<Node>("Follow");
    follow->SetStretch();
    Mouse* mouse = follow->Add<Mouse>("Mouse");
    // A follower without any size is a single point, so the ghost placed at its centre lies
    // centred on that point.
    mouse->sizeDelta = Vec2(0, 0);
    Block* ghost = MakeCell(*mouse, 0, 0);
    ghost->SetName("Ghost");
    ghost->onMouse = true;
    ghost->world = &world;
    // MakeCell put the ghost where board cell (0, 0) lies; this brings it back to the follower's
    // centre.
    ghost->anchoredPosition = Vec2(0, 0);
    ghost->SetActive(false);
    mouse->block = ghost;
    InformationPanel::Build(*mouse);
    world.mouse = mouse;
    world.dropPreview = DropPreview::Build(*overlay, world);
    UndoControl::Build(*overlay, world);

    TimeScore* calendar = world.buttomUI->timeScore;
    AgePage* page = AgePage::Build(*overlay);
    calendar->agePage = page;
    calendar->ageImage = page->picture;
    calendar->ageName = page->title;
    calendar->ageDiscription = page->discription;
    calendar->picture = &background;
    // The position in this list is what tells the clips apart: eras 0 to 6 come first, then
    // victory at 7 and game over at 8. A clip inserted earlier would shift those behind it.
    for (int e = 0; e < kEraCount; ++e) calendar->audioClips.push_back("musicEra" + std::to_string(e));
    calendar->audioClips.push_back("musicVictory");
    calendar->audioClips.push_back("musicGameOver");
    // Starts at era 1, so era e is found at index e - 1, unlike world->pictures, where the index
    // is the era itself.
    for (int e = 1; e < kEraCount; ++e) calendar->ageSprites.push_back("Pictures/Eras/era_" + std::to_string(e));

    Node* end = root.Add<Node>("EndCanvas");
    end->AddCanvas(kEndGameSortOrder);
    world.endGame = EndGame::Build(*end, world);
}

// Copies services, menuData and inMenu out of the world, so both builders set these before calling
// it; a later change to the world's fields would not reach the screen.
void AddScreenController(Node& root, World& world) {
    SetScreen* screen = root.Add<SetScreen>("SetScreen");
    screen->world = &world;
    screen->services = world.services;
    screen->menuData = world.menuData;
    screen->inMenu = world.inMenu;
    world.setScreen = screen;
}

}  // namespace

// The result has kSheetSize entries in every case, so an index from 0 to 95 can be used without a
// size check. A picture the index does not list stays an empty string, and if the index is missing
// or no JSON object the error is logged and all entries are empty.
std::vector<std::string> BattleScene::LoadSprites(const engine::Resources& resources) {
    std::vector<std::string> sprites(kSheetSize);
    std::optional<std::string> text = resources.ReadText("Pictures/Blocks/index");
    if (!text) {
        engine::Log::Error("[World] 缺少图集索引 Pictures/Blocks/index.json。");
        return sprites;
    }
    nlohmann::json index = engine::ParseOutsideJson(*text);
    if (!index.is_object()) {
        engine::Log::Error("[World] 图集索引 Pictures/Blocks/index.json 不是有效的 JSON 对象。");
        return sprites;
    }
    for (int i = 0; i < kSheetSize; ++i) {
        auto it = index.find(std::to_string(i));
        // The index uses plain numbers as keys and the pictures padded ones: key "7" leads to
        // block_07. Only the presence of an object counts; its contents are not read.
        if (it != index.end() && it->is_object()) sprites[i] = "Pictures/Blocks/block_" + TwoDigits(i);
    }
    return sprites;
}

// Has to match the node names given in Build, MakeBoard and MakeCell; renaming a node there breaks
// this path. For x 3 and y 2 it ends in "Cells/Cell_3_2".
std::string BattleScene::CellPath(int x, int y) {
    return "Canvas/BoardArea/Board/Cells/Cell_" + std::to_string(x) + "_" + std::to_string(y);
}

World& BattleScene::Build(Node& root, engine::Engine& engine, GameServices& services) {
    // Loader and board controller first: their early start steps run in this order.
    TableLoader* loader = root.Add<TableLoader>("ImportJson");
    World* world = root.Add<World>("World");
    world->frontEnd = std::make_unique<SceneFrontEnd>(*world);
    loader->world = world;
    world->services = &services;
    world->menuData = &services.menuData;
    // Points to the engine's own generator rather than a copy, so the game draws from the same
    // sequence as the engine.
    world->datas->random = &engine.random();
    world->audioMixer = &engine.audio();
    world->sprites = LoadSprites(engine.resources());
    for (int e = 0; e < kEraCount; ++e) world->pictures.push_back("Pictures/Eras/era_" + std::to_string(e));
    // Small kicks that add up to nothing, so the board comes back to its place.
    world->worldShakes = {{10, 6}, {-18, -10}, {14, 8}, {-10, -6}, {6, 4}, {-2, -2}};
    Sound* sound = root.Add<Sound>("Sound");
    world->sound = sound;
    AddScreenController(root, *world);

    Node* canvas = root.Add<Node>("Canvas");
    canvas->AddCanvas(0);
    Node* background = canvas->Add<Node>("Background");
    background->SetStretch();
    // Uses the picture of era 0, so the list above has to be filled first. MakeOverlays later
    // gives this node to the calendar as its picture.
    background->AddImage(world->pictures[0]).raycastTarget = false;
    MakeBoard(*canvas, *world);
    MakeBar(*canvas, *world);
    // Has to follow MakeBar, since it writes into the resource slots and adds to the bar made
    // there.
    BarLayout::Build(*world->buttomUI);
    EffectsLayout::Build(*world, *world->board, engine);
    BoardCursor::Build(*world->board, *world);
    MakeOverlays(root, *world, *background);
    SkillSlots::Build(*world);
    // Creates the save control only if the world has none yet, so that there is never a second
    // one.
    if (!world->saveGame) SaveGame::Create(root, *world);
    NewTech::Create(root, *world);
    ChooseHero::Create(root, *world);
    GuideLayout::Build(root, *world);
    Vectory::Build(root, *world);
    EscLayout::Build(root, *world, true, engine.GetPlatform().CanQuit());
    KeyboardFocus* keys = root.Add<KeyboardFocus>("KeyboardFocus");
    keys->world = world;
    world->keyboardFocus = keys;
    EscLayout::BuildOpenButton(*canvas, *world);
    ChangeEnglish* language = root.Add<ChangeEnglish>("ChangeEnglish");
    language->world = world;
    language->inBattle = true;
    world->changeEnglish = language;

    // The designer's start values; without them there is no game to play.
    loader->LoadStartValues(engine.resources());
    return *world;
}

World& BattleScene::BuildMenuWorld(Node& root, engine::Engine& engine, GameServices& services) {
    World* world = root.Add<World>("World");
    world->frontEnd = std::make_unique<SceneFrontEnd>(*world);
    // Set before AddScreenController, which copies the flag; set afterwards, the menu's screen
    // control would take itself for the battle's.
    world->inMenu = true;
    world->services = &services;
    world->menuData = &services.menuData;
    world->audioMixer = &engine.audio();
    world->datas->random = &engine.random();
    world->sound = root.Add<Sound>("Sound");
    AddScreenController(root, *world);
    // The board, bar, pointer and save control are not built here, so code that runs in both
    // scenes has to test for them, as UndoControl::WhyNot does.
    return *world;
}

}  // namespace game
