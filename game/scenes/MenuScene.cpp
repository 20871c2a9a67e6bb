#include "game/scenes/MenuScene.h"

#include "engine/scene/Engine.h"
#include "game/board/World.h"
#include "game/frontend/ChangeEnglish.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/MenuItem.h"
#include "game/frontend/ShilingImageClickHandler.h"
#include "game/frontend/ShilingPopup.h"
#include "game/saves/SaveGame.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/EscLayout.h"
#include "game/frontend/KeyboardFocus.h"
#include "game/frontend/Esc.h"
#include "game/settings/Texts.h"
#include "game/ui/PanelPalette.h"
#include "game/frontend/PanelStyle.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

const Color kItemText = Color::Hex(0xf4e9c8);
const Color kTitleColour = palette::kTitleOnDark;
const Color kTextColour = palette::kTextOnDark;
const Color kUnlockHint = Color::Hex(0xe9c46a);

// The column of main items: its top item's centre and the distance between two.
constexpr float kColumnX = 0;
// Item centres run 90, -14, -118, -222, -326, -430; with items 92 high, a spacing of 104 leaves a
// gap of 12.
constexpr float kColumnTop = 90;
constexpr float kItemSpacing = 104;
const Vec2 kItemSize{480, 92};
// The difficulty panels open to the right of the column, level with their item.
constexpr float kPanelX = 560;

// Object names of the items, by number, for scripts.
struct ItemPlace {
    int number;
    const char* name;
};
// The order here is the order on screen, from top to bottom. Build places the Hero Mode panel by
// that item's position, third from the top, so reordering the table affects it.
constexpr ItemPlace kMainItems[] = {{MainMenu::kStartGame, "StartGame"}, {MainMenu::kLoadGame, "LoadGame"},
                                    {MainMenu::kHeroMode, "HeroMode"},   {MainMenu::kSetting, "Setting"},
                                    {MainMenu::kCredit, "Credit"},       {MainMenu::kExitGame, "ExitGame"}};

// Makes one item and files it in menu.images under its number. Numbers must be unique across the
// column and both panels: a second item with the same number would replace the first in the table.
MenuItem* MakeItem(Node& parent, MainMenu& menu, int number, const std::string& name, Vec2 at, Vec2 size,
                   int fontSize) {
    MenuItem* item = parent.Add<MenuItem>(name);
    item->SetCentered(at, size);
    item->AddImage("Pictures/Menu/menu_item");
    item->mainMenu = &menu;
    item->number = number;
    // The label is the item's first child (Hero Mode's colour is set on it).
    Node* label = item->Add<Node>("Label");
    label->SetStretch(24, 6, 24, 6);
    engine::Text& t = label->AddText("", fontSize, kItemText);
    t.wrap = false;
    label->outline = std::make_unique<engine::Outline>();
    label->outline->effectColor = Color(0, 0, 0, 0.6f);
    label->outline->effectDistance = Vec2(2, -2);
    menu.images[number] = item;
    return item;
}

// What the Hero Mode item shows while it is locked (the menu shows them only
// then): a padlock over the plaque's left star and, under the name, how it unlocks.
void MakeHeroLock(Node& item, MainMenu& menu) {
    Node* lock = item.Add<Node>("Lock");
    lock->SetAnchored({0, 0.5f}, {0.5f, 0.5f}, {30, 4}, {40, 40});
    lock->AddImage("Pictures/Board/lock").raycastTarget = false;
    lock->image->preserveAspect = true;
    lock->SetActive(false);
    menu.heroLock = lock;
    Node* hint = item.Add<Node>("Unlock");
    hint->SetStretch(56, 14, 56, 50);
    engine::Text& t = hint->AddText("", 22, kUnlockHint);
    t.wrap = false;
    t.bestFit = true;
    t.minSize = 16;
    t.maxSize = 22;
    hint->SetActive(false);
    menu.heroLockHint = hint;
}

// Makes a hidden panel with two items numbered first and first + 1, so the two difficulties of a
// panel must have consecutive numbers in MainMenu. The y passed in is the centre of the item it
// belongs to: for y = 90 the panel's centre is 90 - 92 = -2 and its top edge -2 + 125 = 123, just
// under the item's top edge at 136.
Node* MakeDifficultyPanel(Node& canvas, MainMenu& menu, const std::string& name, float y, int first,
                          const char* firstName, const char* secondName) {
    Node* panel = canvas.Add<Node>(name);
    // Level with the top of its item, so that it stays clear of the title.
    panel->SetCentered({kPanelX, y - kItemSize.y}, {520, 250});
    panel->AddImage("Pictures/Panels/panel_small");
    MakeItem(*panel, menu, first, firstName, {0, 52}, {400, 84}, 40);
    MakeItem(*panel, menu, first + 1, secondName, {0, -52}, {400, 84}, 40);
    panel->SetActive(false);
    return panel;
}

// The credits window (Pictures/Panels/panel_credit) below the title plaque,
// wide and tall enough to cover the whole column of items.
const Vec2 kCreditAt{0, -170};
const Vec2 kCreditSize{1000, 640};

Node* MakeCredit(Node& canvas, MainMenu& menu) {
    // The panel is the veil over the whole menu: no item behind the credits
    // lights up or takes a press while they are open.
    Node* credit = canvas.Add<Node>("CreditPanel");
    credit->SetStretch();
    PanelStyle::Veil(*credit);
    Node* window = credit->Add<Node>("Window");
    window->SetCentered(kCreditAt, kCreditSize);
    window->AddImage("Pictures/Panels/panel_credit");
    menu.creditTitle = PanelStyle::RibbonTitle(*credit, kCreditAt, kCreditSize, 44);
    Node* maker = credit->Add<Node>("Maker");
    // Room for each of its two lines to wrap once in a longer language, and
    // smaller letters (not under 30) before a line wraps twice.
    maker->SetCentered(kCreditAt + Vec2(0, -20), {880, 400});
    engine::Text& t = maker->AddText("", 40, kTextColour);
    t.lineSpacing = 1.8f;
    t.bestFit = true;
    t.minSize = 30;
    t.maxSize = 40;
    menu.maker = maker;
    PanelStyle::CloseBadge(*credit, kCreditAt, kCreditSize, [&menu] { menu.CloseCredit(); });
    credit->SetActive(false);
    return credit;
}

// The age-rating notice's texts.
const char* const kRatingTitle = N_("Age rating: 8+");
const char* const kRatingBody =
    N_("This game is suitable for players aged 8 and over.\n\n"
       "It is a turn-based puzzle game: drag blocks, combine them for resources and lead a civilisation from the first "
       "era to the information age. Wars, beasts and bombs appear only as block pictures; no blood and no violence are "
       "shown.\n\n"
       "There is nothing to buy in the game, and there is no online play or chat.\n\n"
       "Please keep your playing time reasonable: take a break now and then and rest your eyes.");

// The notice window below the title plaque, and its reading area inside the gilded line.
const Vec2 kNoticeAt{0, -168};
constexpr float kInsetSide = 40;
constexpr float kInsetBottom = 36;
constexpr float kInsetTop = 120;  // under the ribbon and the close badge

// The rating picture in the lower-left corner and, above everything of the menu, its notice window.
ShilingPopup* MakeAgeRating(Node& canvas, MainMenu& menu) {
    ShilingImageClickHandler* picture = canvas.Add<ShilingImageClickHandler>("AgeRating");
    picture->SetAnchored({0, 0}, {0, 0}, {36, 36}, {120, 120});
    picture->AddImage("Pictures/Menu/age_rating").preserveAspect = true;
    picture->title = kRatingTitle;
    picture->body = kRatingBody;
    picture->menuData = menu.menuData;

    ShilingPopup* popup = canvas.Add<ShilingPopup>("ShilingPopup");
    popup->SetStretch();
    // The veil takes every press: the menu waits behind the notice.
    PanelStyle::Veil(*popup);
    Node* panel = popup->Add<Node>("Panel");
    // Below the title plaque, so that none of its letters is cut by the window.
    panel->SetCentered(kNoticeAt, ShilingPopup::kDefaultSize);
    // The window's frame in the look of every window, its title on the ribbon,
    // and a sunken reading area for the body; both drawn in their own colours.
    Node* frame = panel->Add<Node>("Frame");
    frame->SetStretch();
    frame->AddImage("Pictures/Panels/panel_notice");
    popup->frameTint = Color::White();
    Node* back = panel->Add<Node>("Background");
    back->SetStretch(kInsetSide, kInsetBottom, kInsetSide, kInsetTop);
    back->AddImage("Pictures/Panels/notice_inset").raycastTarget = false;
    popup->bgColor = Color::White();
    Node* title = panel->Add<Node>("Title");
    title->SetAnchored({0.5f, 1}, {0.5f, 0.5f}, {0, -2 - PanelStyle::kRibbonHeight / 2},
                       {ShilingPopup::kDefaultSize.x * PanelStyle::kRibbonWidth - PanelStyle::kRibbonHeight,
                        PanelStyle::kRibbonHeight - 6});
    engine::Text& t = title->AddText("", 40, palette::kTextOnGold);
    t.wrap = false;
    t.bestFit = true;
    t.minSize = 24;
    t.maxSize = 40;
    Node* body = panel->Add<Node>("Body");
    body->SetStretch(kInsetSide + 36, kInsetBottom + 24, kInsetSide + 36, kInsetTop + 24);
    engine::Text& b = body->AddText("", 34, kTextColour);
    b.alignment = engine::TextAlign::UpperLeft;
    b.lineSpacing = 1.25f;
    // A smaller window (a picture may ask for one) shrinks the text rather than cut it.
    b.bestFit = true;
    b.minSize = 18;
    b.maxSize = 34;
    Node* close = PanelStyle::CloseBadge(*panel, {0, 0}, ShilingPopup::kDefaultSize, nullptr);
    // It keeps to the corner when a picture asks for another size.
    close->SetAnchored({1, 1}, {1, 1}, {-28, -30}, {PanelStyle::kCloseSide, PanelStyle::kCloseSide});
    popup->panelRoot = panel;
    popup->bgImage = back;
    popup->frameImage = frame;
    popup->titleText = title;
    popup->bodyText = body;
    popup->closeButton = close;
    popup->SetActive(false);
    return popup;
}

// The strip along the foot of the menu that says this run saves nothing;
// hidden unless a folder the game writes to cannot be written.
Node* MakeNoSaveNotice(Node& canvas) {
    Node* notice = canvas.Add<Node>("NoSaveNotice");
    // Below the last item and clear of the rating picture in the corner.
    notice->SetAnchored({0.5f, 0}, {0.5f, 0}, {0, 8}, {1320, 56});
    notice->AddImage("", Color(0, 0, 0, 0.6f)).raycastTarget = false;
    Node* text = notice->Add<Node>("Text");
    text->SetStretch(16, 4, 16, 4);
    engine::Text& t = text->AddText("", 26, Color::Hex(0xffd27a));
    t.bestFit = true;
    t.minSize = 14;
    t.maxSize = 26;
    notice->SetActive(false);
    return notice;
}

}  // namespace

MainMenu& MenuScene::Build(Node& root, engine::Engine& engine, GameServices& services) {
    World& world = BattleScene::BuildMenuWorld(root, engine, services);
    ChangeEnglish* language = root.Add<ChangeEnglish>("ChangeEnglish");
    language->world = &world;
    world.changeEnglish = language;
    MainMenu* menu = root.Add<MainMenu>("MainMenu");
    menu->world = &world;
    menu->menuData = world.menuData;
    menu->chineseTitle = "Pictures/Menu/title_chinese";
    menu->englishTitle = "Pictures/Menu/title_english";
    world.mainMenu = menu;

    Node* canvas = root.Add<Node>("Canvas");
    canvas->AddCanvas(0);
    // The backdrop is the place beside the items: a press there closes the difficulty panels.
    MenuItem* back = canvas->Add<MenuItem>("Background");
    back->SetStretch();
    back->AddImage("Pictures/Menu/menu_background");
    back->mainMenu = menu;
    back->number = -1;
    Node* title = canvas->Add<Node>("Title");
    title->SetAnchored({0.5f, 1}, {0.5f, 1}, {0, -36}, {1200, 330});
    title->AddImage(menu->chineseTitle).raycastTarget = false;
    title->image->preserveAspect = true;
    menu->menutitle = title;

    Node* items = canvas->Add<Node>("Items");
    items->SetStretch();
    float y = kColumnTop;
    for (const ItemPlace& p : kMainItems) {
        MakeItem(*items, *menu, p.number, p.name, {kColumnX, y}, kItemSize, 44);
        y -= kItemSpacing;
    }
    MakeHeroLock(*menu->images[MainMenu::kHeroMode], *menu);
    menu->startGame = menu->images[MainMenu::kStartGame]->Child(0);
    menu->loadGame = menu->images[MainMenu::kLoadGame]->Child(0);
    menu->heroMode = menu->images[MainMenu::kHeroMode]->Child(0);
    menu->setting = menu->images[MainMenu::kSetting]->Child(0);
    menu->credit1 = menu->images[MainMenu::kCredit]->Child(0);
    menu->exitGame = menu->images[MainMenu::kExitGame]->Child(0);
    // A browser's page is left, not quit: no Exit there (it is the column's last item).
    if (!engine.GetPlatform().CanQuit()) menu->images[MainMenu::kExitGame]->SetActive(false);

    menu->eazySelect = MakeDifficultyPanel(*canvas, *menu, "EazySelect", kColumnTop, MainMenu::kEasy, "Easy", "Normal");
    menu->hardSelect = MakeDifficultyPanel(*canvas, *menu, "HardSelect", kColumnTop - 2 * kItemSpacing,
                                           MainMenu::kHard, "Hard", "Hell");
    menu->easy = menu->images[MainMenu::kEasy]->Child(0);
    menu->normal = menu->images[MainMenu::kNormal]->Child(0);
    menu->hard = menu->images[MainMenu::kHard]->Child(0);
    menu->hell = menu->images[MainMenu::kHell]->Child(0);
    menu->noSaveNotice = MakeNoSaveNotice(*canvas);
    menu->shilingPopup = MakeAgeRating(*canvas, *menu);
    // The credits cover the rating picture too; the notice stays above everything.
    menu->credit = MakeCredit(*canvas, *menu);
    menu->shilingPopup->SetAsLastSibling();

    menu->esc = EscLayout::Build(root, world, false, engine.GetPlatform().CanQuit());
    KeyboardFocus* keys = root.Add<KeyboardFocus>("KeyboardFocus");
    keys->world = &world;
    world.keyboardFocus = keys;
    if (!world.saveGame) SaveGame::Create(root, world);
    menu->saveGame = world.saveGame;
    return *menu;
}

}  // namespace game
