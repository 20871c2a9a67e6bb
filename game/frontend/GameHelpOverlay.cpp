/*
 * Builds the help window into battle scenes and runs it. A scene-loaded listener looks for a World
 * outside the menu, picks the surface that draws the settings button, and adds one overlay there,
 * whose Build creates the help button, the window, the captions and page one. From then on page
 * changes go through SetPage, which loads pictures on demand and keeps captions, indicator and
 * page buttons in step. Open and Close share World's openMenu with the other panels: the panel
 * found there is kept while help is shown and put back afterwards.
 */
#include "game/frontend/GameHelpOverlay.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/PictureCache.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Painter.h"
#include "game/board/World.h"
#include "game/frontend/HelpCaptions.h"
#include "game/settings/Texts.h"
#include "game/ui/SafeAreaFitter.h"
#include "game/settings/MenuData.h"
#include "game/input/PlayerActions.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

// The position in this list is the page index used by pages, captionLayers and the caption table
// alike, so changing the order here also changes which captions lie over which picture.
const std::vector<std::string> GameHelpOverlay::PageResources = {PageOneResource, PageTwoResource};

namespace {

// Turns byte channels into the engine's 0 to 1 floats, so 52 becomes about 0.204. Nothing is
// clamped, so arguments must stay within 0 to 255.
constexpr Color Rgba(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

const Color kHelpButtonBack = Rgba(52, 49, 50, 235);
const Color kHelpButtonOutline = Rgba(225, 213, 174, 210);
const Color kHelpButtonText = Rgba(247, 239, 210, 255);
const Color kButtonBack = Rgba(74, 71, 68, 245);
const Color kButtonOutline = Rgba(213, 197, 150, 205);
const Color kButtonText = Rgba(248, 239, 211, 255);
const Color kIndicatorText = Rgba(244, 235, 207, 255);
const Color kCaptionText = Rgba(244, 235, 207, 255);
const Color kWindowBack(0.055f, 0.052f, 0.055f, 0.92f);
const Vec2 kOutlineOffset(2, -2);
const Vec2 kHelpButtonSize(104, 64);
constexpr float kHelpButtonGap = 12;  // between the help button and the settings button
const Vec2 kCornerPosition(-110, -28);  // the help button's place without a settings button

// The listener's id and the engine it belongs to, kept across scene loads so that a repeated
// registration can remove the earlier listener. An id of 0 means none has been registered.
int sceneCallbackId = 0;
engine::Engine* sceneCallbackEngine = nullptr;

// The same tints on every button of the overlay; the disabled tint stays the engine's.
void Tint(engine::Button& button) {
    button.normalColor = Rgba(255, 255, 255, 255);
    button.highlightedColor = Rgba(210, 203, 180, 255);
    button.pressedColor = Rgba(160, 183, 154, 255);
}

// Depth-first search that tests a node before its children and returns the first match. Inactive
// nodes count too, so a hidden World or overlay is still found.
template <class T>
T* FindOfType(Node& node) {
    if (auto* found = dynamic_cast<T*>(&node)) return found;
    for (const auto& child : node.Children())
        if (T* found = FindOfType<T>(*child)) return found;
    return nullptr;
}

// An inactive node ends the search of its whole branch, since nothing below it can be active in
// the hierarchy either.
Node* FindActiveNamed(Node& node, const std::string& name) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (node.Name() == name) return &node;
    for (const auto& child : node.Children())
        if (Node* found = FindActiveNamed(*child, name)) return found;
    return nullptr;
}

// The first node with a canvas, parents before children. The scene root has no parent and is
// passed over even if it carries a canvas, so the overlay is never hung directly on the root.
Node* FirstSurface(Node& node) {
    if (node.canvas && node.Parent()) return &node;
    for (const auto& child : node.Children())
        if (Node* found = FirstSurface(*child)) return found;
    return nullptr;
}

// The surface that draws n: its nearest ancestor with a surface of its own.
Node* SurfaceOf(Node* n) {
    // The loop stops at a node without a parent, so the scene root is not accepted here either,
    // which matches FirstSurface.
    for (; n && n->Parent(); n = n->Parent())
        if (n->canvas) return n;
    return nullptr;
}

// The settings button the help button stands beside: the active "escButton" with a button.
Node* FindSettingsButton(Node& sceneRoot) {
    // Only the first active node of that name is examined. If it has no button the result is null,
    // and the help button goes to its corner place instead.
    Node* found = FindActiveNamed(sceneRoot, "escButton");
    return found && found->button ? found : nullptr;
}

}  // namespace

// Calling this again for the same engine replaces the listener instead of adding a second one. The
// lambda holds the engine by reference, so the engine must outlive the registration.
void GameHelpOverlay::RegisterSceneCallback(engine::Engine& engine) {
    if (sceneCallbackEngine == &engine && sceneCallbackId) engine.RemoveSceneLoadedListener(sceneCallbackId);
    sceneCallbackEngine = &engine;
    sceneCallbackId = engine.AddSceneLoadedListener([&engine](const std::string& scene) { AddToBattleScene(engine, scene); });
}

void GameHelpOverlay::AddToBattleScene(engine::Engine& engine, const std::string& scene) {
    Node& root = engine.SceneRoot();
    World* world = FindOfType<World>(root);
    // The search for an existing overlay keeps a second call for the same scene from building a
    // second help button and window.
    if (!world || world->inMenu || FindOfType<GameHelpOverlay>(root)) return;
    Node* settingsButton = FindSettingsButton(root);
    // Drawing on the settings button's own surface keeps both in one coordinate space. Without
    // such a button the first surface of the scene serves.
    Node* surface = settingsButton ? SurfaceOf(settingsButton) : FirstSurface(root);
    if (!surface) {
        engine::Log::Error("[GameHelpOverlay] No drawing surface was found in the battle scene \"" + scene + "\".");
        return;
    }
    GameHelpOverlay* overlay = surface->Add<GameHelpOverlay>("GameHelpOverlay");
    overlay->Build(*world, *surface, settingsButton);
}

// Makes a node fill its parent exactly: the anchors span the parent, and a zero sizeDelta adds no
// margin.
void GameHelpOverlay::Stretch(Node& node) {
    node.anchorMin = {0, 0};
    node.anchorMax = {1, 1};
    node.pivot = {0.5f, 0.5f};
    node.sizeDelta = {0, 0};
    node.anchoredPosition = {0, 0};
}

// The order matters: CreateOverlay must run before SetPage, which writes into the page image,
// indicator and buttons, and before overlayRoot is hidden. The world learns of the overlay through
// gameHelp, which OnDestroy clears again.
void GameHelpOverlay::Build(World& w, Node& surface, Node* settingsButton) {
    world = &w;
    w.gameHelp = this;
    // One empty entry per page. SetPage reads an empty entry as not loaded yet.
    pages.assign(PageResources.size(), "");
    Stretch(*this);
    // Its own surface order: the window stands above the battle's panels, not only above its siblings.
    AddCanvas(kSortOrder);
    SetAsLastSibling();
    CreateHelpButton(settingsButton, surface);
    CreateOverlay();
    SetPage(0);
    overlayRoot->SetActive(false);
}

namespace {

// A button's label in a longer language shrinks to stay on its button.
void FitWithin(engine::Text& t, int size) {
    t.bestFit = true;
    t.maxSize = size;
    // The minimum must not exceed the maximum: a size of 30 may shrink to 14, while a size of 10
    // stays at 10.
    t.minSize = std::min(size, 14);
}

}  // namespace

Node* GameHelpOverlay::CreateText(const std::string& name, Node& parent, const std::string& value, int size,
                                  engine::TextAlign alignment) {
    Node* n = parent.Add<Node>(name);
    engine::Text& t = n->AddText(value, size);
    t.alignment = alignment;
    t.wrap = false;
    // The label must not catch the pointer, or it would take the presses meant for the button
    // beneath it.
    t.raycastTarget = false;
    return n;
}

void GameHelpOverlay::CreateHelpButton(Node* settingsButton, Node& surface) {
    // The button becomes a sibling of the settings button, not a child of this overlay, so it
    // stays on the battle's surface while the window has its own sort order. Its listener calls
    // this overlay, so both must leave the scene together.
    Node* parent = settingsButton && settingsButton->Parent() ? settingsButton->Parent() : &surface;
    Node* b = parent->Add<Node>(HelpButtonObjectName);
    if (settingsButton) {
        b->anchorMin = settingsButton->anchorMin;
        b->anchorMax = settingsButton->anchorMax;
        b->pivot = settingsButton->pivot;
        b->sizeDelta = kHelpButtonSize;
        // The distance between the two centres: half of each width plus the gap. For a settings
        // button 100 wide with a centred pivot that is 50 + 52 + 12 = 114 units to the left.
        float shift = settingsButton->sizeDelta.x / 2 + kHelpButtonSize.x / 2 + kHelpButtonGap;
        b->anchoredPosition = settingsButton->anchoredPosition - Vec2(shift, 0);
    } else {
        b->SetAnchored({1, 1}, {1, 1}, kCornerPosition, kHelpButtonSize);
    }
    b->AddImage("", kHelpButtonBack);
    b->outline = std::make_unique<engine::Outline>();
    b->outline->effectColor = kHelpButtonOutline;
    b->outline->effectDistance = kOutlineOffset;
    Tint(b->AddButton([this] { Open(); }));
    Node* label = CreateText("Label", *b, Tr(PlayerLanguage(), kHelpLabel), 30, engine::TextAlign::MiddleCenter);
    Stretch(*label);
    FitWithin(*label->text, 30);
    label->text->color = kHelpButtonText;
    helpButton = b;
}

Node* GameHelpOverlay::CreateButton(const std::string& name, Node& parent, const std::string& label, Vec2 size,
                                    Vec2 anchor, Vec2 position, Vec2 buttonPivot) {
    Node* b = parent.Add<Node>(name);
    // Both anchors on one point make sizeDelta the button's actual size, whatever the size of the
    // parent. The caller adds the listener to the returned node.
    b->anchorMin = b->anchorMax = anchor;
    b->pivot = buttonPivot;
    b->sizeDelta = size;
    b->anchoredPosition = position;
    b->AddImage("", kButtonBack);
    b->outline = std::make_unique<engine::Outline>();
    b->outline->effectColor = kButtonOutline;
    b->outline->effectDistance = kOutlineOffset;
    Tint(b->AddButton());
    Node* text = CreateText("Label", *b, label, 25, engine::TextAlign::MiddleCenter);
    Stretch(*text);
    FitWithin(*text->text, 25);
    text->text->color = kButtonText;
    return b;
}

void GameHelpOverlay::CreateOverlay() {
    Node* window = Add<Node>("GameHelpWindow");
    Stretch(*window);
    // Dark and catching every press over the whole screen: nothing behind it can be touched.
    window->AddImage("", kWindowBack).raycastTarget = true;
    overlayRoot = window;
    // The content keeps to the 1920 x 1080 frame inside the safe area.
    SafeAreaFitter* content = window->Add<SafeAreaFitter>("SafeArea");

    // The page's box: clear of the close button above and of the page buttons
    // below. The page keeps its own shape inside it (a fitter fills its
    // parent, so the box is a node of its own).
    Node* area = content->Add<Node>("PageArea");
    // The box takes 92% of the width and 83% of the height. On a full 1920 x 1080 frame that is
    // about 1766 x 896, so height is the limit and the page comes out about 1593 x 896.
    area->anchorMin = {0.04f, 0.09f};
    area->anchorMax = {0.96f, 0.92f};
    area->sizeDelta = {0, 0};
    area->anchoredPosition = {0, 0};
    Node* page = area->Add<Node>("HelpPage");
    engine::Image& picture = page->AddImage("", Color::White());
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    page->fitter = std::make_unique<engine::AspectRatioFitter>();
    page->fitter->mode = engine::AspectMode::FitInParent;
    page->fitter->aspectRatio = kPageAspect;
    pageImage = page;
    CreateCaptions(*page);

    // No member keeps this button. ChangeLanguage finds it again by the name "CloseButton" among
    // the children of the page buttons' parent, so name and parent must stay in step with that
    // lookup.
    CreateButton("CloseButton", *content, Tr(PlayerLanguage(), kCloseLabel), {118, 62}, {1, 1}, {-22, -18}, {1, 1})
        ->button->AddListener([this] { Close(); });
    previousButton = CreateButton("PreviousPageButton", *content, Tr(PlayerLanguage(), kPreviousLabel), {140, 58}, {0.5f, 0}, {-165, 18}, {0.5f, 0});
    previousButton->button->AddListener([this] { PreviousPage(); });
    nextButton = CreateButton("NextPageButton", *content, Tr(PlayerLanguage(), kNextLabel), {140, 58}, {0.5f, 0}, {165, 18}, {0.5f, 0});
    nextButton->button->AddListener([this] { NextPage(); });
    // The text is only a first filling, since SetPage(0) in Build writes the real numbers. At 130
    // wide the indicator spans -65 to 65 around the centre, 30 units clear of the page buttons,
    // whose inner edges lie at -95 and 95.
    Node* indicator = CreateText("PageIndicator", *content, "1 / 2", 27, engine::TextAlign::MiddleCenter);
    indicator->anchorMin = indicator->anchorMax = {0.5f, 0};
    indicator->pivot = {0.5f, 0};
    indicator->sizeDelta = {130, 58};
    indicator->anchoredPosition = {0, 18};
    indicator->text->color = kIndicatorText;
    pageIndicator = indicator;
}

void GameHelpOverlay::ChangeLanguage() {
    Language language = PlayerLanguage();
    // Replaces the text of the child named "Label", which both button builders create. A button or
    // label that is absent is skipped.
    auto set = [](Node* button, const char* id, Language l) {
        if (Node* label = button ? button->Find("Label") : nullptr; label && label->text) label->text->text = Tr(l, id);
    };
    set(helpButton, kHelpLabel, language);
    set(previousButton, kPreviousLabel, language);
    set(nextButton, kNextLabel, language);
    // The close button is reached through its sibling, because both were added to the same content
    // node.
    if (previousButton && previousButton->Parent()) set(previousButton->Parent()->Find("CloseButton"), kCloseLabel, language);
}

Language GameHelpOverlay::PlayerLanguage() const { return LanguageOf(world ? world->menuData : nullptr); }

void GameHelpOverlay::CreateCaptions(Node& page) {
    // A null entry means that a page has no captions, and SetPage skips it. Filling the list first
    // keeps it the right length when the table cannot be read and the method returns early.
    captionLayers.assign(PageResources.size(), nullptr);
    engine::Engine* engine = GetEngine();
    std::optional<std::string> text = engine ? engine->resources().ReadText(HelpCaptions::Resource) : std::nullopt;
    // This reason stands when no text was read. Parse replaces it when the text is there but
    // refused.
    std::string error = "the file is missing";
    std::optional<std::vector<std::vector<HelpCaptions::Caption>>> pagesCaptions;
    if (text) pagesCaptions = HelpCaptions::Parse(*text, error);
    if (!pagesCaptions) {
        // The pages still show, without their captions.
        engine::Log::Error("[GameHelpOverlay] Help captions not read from Resources/" + std::string(HelpCaptions::Resource) +
                           ": " + error);
        return;
    }
    Language language = PlayerLanguage();
    // Bounded by the shorter list: extra lists in the table are ignored, and a page beyond the
    // table's end keeps its null layer.
    for (size_t p = 0; p < captionLayers.size() && p < pagesCaptions->size(); ++p) {
        Node* layer = page.Add<Node>("Captions" + std::to_string(p + 1));
        // The layer covers the page exactly, so the fractions below are fractions of the picture
        // and follow it at any size.
        Stretch(*layer);
        for (const HelpCaptions::Caption& c : (*pagesCaptions)[p]) {
            Node* label = CreateText("Caption", *layer, TableText(language, "help caption", c.chinese, c.english), c.size,
                                     engine::TextAlign::MiddleCenter);
            // The plate's place on the page, as fractions of the page (y up).
            label->anchorMin = {c.x / HelpCaptions::kPageWidth, 1 - (c.y + c.height) / HelpCaptions::kPageHeight};
            // The table measures y downwards and the anchors measure it upwards, hence the 1
            // minus. A plate with y 270 and height 270 gets anchors from 1 - 540/1080 = 0.5 up to
            // 1 - 270/1080 = 0.75.
            label->anchorMax = {(c.x + c.width) / HelpCaptions::kPageWidth, 1 - c.y / HelpCaptions::kPageHeight};
            label->sizeDelta = {0, 0};
            label->anchoredPosition = {0, 0};
            engine::Text& t = *label->text;
            t.color = kCaptionText;
            t.wrap = true;
            // The page is drawn smaller than its own frame: the largest size that fits.
            t.bestFit = true;
            t.minSize = 12;
            t.maxSize = c.size;
            t.lineSpacing = 1.1f;
        }
        // Every layer starts hidden; SetPage shows the one that belongs to the current page.
        layer->SetActive(false);
        captionLayers[p] = layer;
    }
}

// Tries the path as a picture first, where an aspect above 0 means that it draws, and then as a
// folder. The result is a resource path without extension, or "" after logging.
std::string GameHelpOverlay::LoadPageSprite(const std::string& path) {
    engine::Engine* engine = GetEngine();
    if (!engine) return "";
    if (engine->painter().pictures().Aspect(path) > 0) return path;
    // A folder of that name: its first picture that draws.
    int found = 0;
    std::error_code ec;
    std::vector<std::string> inFolder;
    for (const std::string& root : {engine->resources().Overlay(), engine->resources().Root()}) {
        // An empty root would turn the path into one relative to the working directory.
        if (root.empty()) continue;
        std::filesystem::path folder = std::filesystem::path(root) / path;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            ++found;
            std::string ext = entry.path().extension().string();
            // The extension is dropped because pictures are asked for by resource name. The
            // comparison is case-sensitive, so "a.PNG" is passed over.
            if (entry.is_regular_file(ec) && (ext == ".svg" || ext == ".png"))
                inFolder.push_back(path + "/" + entry.path().stem().string());
        }
    }
    // Directory order is unspecified, so sorting makes the choice the same on each run. Names from
    // both roots are sorted together.
    std::sort(inFolder.begin(), inFolder.end());
    for (const std::string& picture : inFolder)
        if (engine->painter().pictures().Aspect(picture) > 0) return picture;
    engine::Log::Error("[GameHelpOverlay] Could not load the help page Resources/" + path + " (" +
                       std::to_string(found) + " resources found there).");
    return "";
}

void GameHelpOverlay::SetPage(int index) {
    // Out-of-range indexes land on the nearest page: with two pages, 5 shows index 1 and -1 shows
    // index 0. The clamp needs PageResources to hold at least one page.
    currentPage = std::clamp(index, 0, PageCount() - 1);
    const std::string& path = PageResources[currentPage];
    // A failed load leaves the entry empty, so the next showing tries again.
    if (pages[currentPage].empty()) pages[currentPage] = LoadPageSprite(path);
    if (pageImage && pageImage->image) {
        pageImage->image->picture = pages[currentPage];
        // Without its picture the page shows nothing (an image without a picture would be a white sheet).
        pageImage->image->color = pages[currentPage].empty() ? Color::Clear() : Color::White();
    }
    // Captions only on a page that shows.
    for (size_t p = 0; p < captionLayers.size(); ++p)
        if (captionLayers[p]) captionLayers[p]->SetActive(static_cast<int>(p) == currentPage && !pages[currentPage].empty());
    if (pageIndicator && pageIndicator->text)
        pageIndicator->text->text = std::to_string(currentPage + 1) + " / " + std::to_string(PageCount());
    // The ends do not wrap: Previous is disabled on the first page and Next on the last.
    if (previousButton && previousButton->button) previousButton->button->interactable = currentPage > 0;
    if (nextButton && nextButton->button) nextButton->button->interactable = currentPage < PageCount() - 1;
    if (!pageImage || !pageImage->image || pageImage->image->picture.empty())
        engine::Log::Error("[GameHelpOverlay] Help page is missing: Resources/" + path);
}

// Build must have run, since overlayRoot is used unchecked. Call this only while the window is
// closed, because it records the currently open panel as the one to return to.
void GameHelpOverlay::Open() {
    SetPage(0);
    overlayRoot->SetActive(true);
    overlayRoot->SetAsLastSibling();
    if (world) {
        menuBehindHelp = world->openMenu;
        world->openMenu = overlayRoot;
    }
}

void GameHelpOverlay::Close() {
    // The earlier panel is restored only while the window is still the open one. If another panel
    // has taken openMenu since, that entry is left alone.
    if (world && world->openMenu == overlayRoot) world->openMenu = menuBehindHelp;
    menuBehindHelp = nullptr;
    overlayRoot->SetActive(false);
}

void GameHelpOverlay::OnDestroy() {
    // The comparison keeps the pointer when another overlay has already registered itself with the
    // world.
    if (world && world->gameHelp == this) world->gameHelp = nullptr;
}

void GameHelpOverlay::PreviousPage() { SetPage(std::max(currentPage - 1, 0)); }

void GameHelpOverlay::NextPage() { SetPage(std::min(currentPage + 1, PageCount() - 1)); }

void GameHelpOverlay::Update(float) {
    // IsOpen is tested first, so a closed window does not ask for the Back key at all.
    if (IsOpen() && GetEngine() && PlayerActions::Taken(GetEngine()->input(), PlayerAction::Back)) Close();
}

// Parts not built yet appear as empty text or false, and the panel behind as null when there is
// none.
nlohmann::json GameHelpOverlay::DumpState() const {
    return {{"open", IsOpen()},
            {"currentPage", currentPage},
            {"indicator", pageIndicator && pageIndicator->text ? pageIndicator->text->text : ""},
            {"picture", pageImage && pageImage->image ? pageImage->image->picture : ""},
            {"previous", previousButton && previousButton->button && previousButton->button->interactable},
            {"next", nextButton && nextButton->button && nextButton->button->interactable},
            {"menuBehindHelp", menuBehindHelp ? nlohmann::json(menuBehindHelp->Name()) : nlohmann::json()}};
}

}  // namespace game
