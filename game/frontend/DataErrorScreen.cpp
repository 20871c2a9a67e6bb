/*
 * Builds and runs the screen shown in place of the game when its data cannot be read. Show
 * assembles the whole node tree while it is still detached, stores the file name, message and
 * preferences on it, then hands it to root. The labels start empty; Awake fills them, because only
 * then is the player's language read. Awake also passes the untouched message to the engine and
 * registers a state dumper, which OnDestroy takes back.
 */
#include "game/frontend/DataErrorScreen.h"

#include <memory>

#include "engine/scene/Engine.h"
#include "engine/ui/LayoutScripts.h"
#include "engine/ui/Text.h"
#include "game/settings/GamePrefs.h"
#include "game/settings/Texts.h"

namespace game {

using engine::Color;
using engine::Node;

namespace {

const Color kCover(0.05f, 0.035f, 0.03f, 0.96f);
const Color kPanel = Color::Hex(0x2b1d14);
const Color kTitleColor = Color::Hex(0xf0b45a);
const Color kTextColor = Color::Hex(0xf4e9c8);
const Color kDetailColor = Color::Hex(0xd8c9a0);
const Color kButton = Color::Hex(0xc9a65a);
const Color kButtonText = Color::Hex(0x1d2b3a);

// The label starts with empty text, so the caller can set its size limits first and Awake can fill
// it later.
Node* Label(Node& parent, const char* name, engine::Vec2 at, engine::Vec2 size, int fontSize, Color color) {
    Node* node = parent.Add<Node>(name);
    node->SetCentered(at, size);
    node->AddText("", fontSize, color);
    return node;
}

void SetText(Node* node, const std::string& text) {
    if (node && node->text) node->text->text = text;
}

}  // namespace

// The returned pointer does not own the screen: root does from AddChild onwards. prefs and the
// texts must be set before that call, since Awake dereferences prefs without a check.
DataErrorScreen* DataErrorScreen::Show(Node& root, GamePrefs& prefs, const std::string& file,
                                       const std::string& message) {
    // Built whole before it joins the scene, so that it wakes with its labels in place.
    auto owned = std::make_unique<DataErrorScreen>("DataError");
    DataErrorScreen* screen = owned.get();
    screen->prefs = &prefs;
    screen->file = file;
    screen->message = message;
    screen->AddCanvas(kSortOrder);
    screen->SetStretch();
    // The cover takes every press: the board behind it is not in play.
    Node* cover = screen->Add<Node>("Cover");
    cover->SetStretch();
    cover->AddImage("", kCover);

    // Plain colours only: the pictures may be as damaged as the tables.
    Node* panel = screen->Add<Node>("Panel");
    panel->SetCentered({0, 20}, {1440, 780});
    // The panel takes no presses itself, so one beside the button is left to the cover behind it.
    panel->AddImage("", kPanel).raycastTarget = false;
    screen->title = Label(*panel, "Title", {0, 300}, {1300, 100}, 64, kTitleColor);
    // One line only: a long title is shrunk, between sizes 64 and 36, instead of being broken.
    screen->title->text->wrap = false;
    screen->title->text->bestFit = true;
    screen->title->text->minSize = 36;
    screen->title->text->maxSize = 64;
    screen->fileText = Label(*panel, "File", {0, 200}, {1300, 60}, 40, kTextColor);
    screen->fileText->text->wrap = false;
    screen->fileText->text->bestFit = true;
    screen->fileText->text->minSize = 24;
    screen->fileText->text->maxSize = 40;
    screen->detail = Label(*panel, "Message", {0, 30}, {1300, 240}, 32, kDetailColor);
    screen->detail->text->bestFit = true;
    screen->detail->text->minSize = 22;
    screen->detail->text->maxSize = 34;
    screen->hint = Label(*panel, "Hint", {0, -160}, {1300, 110}, 30, kTextColor);
    screen->hint->text->bestFit = true;
    screen->hint->text->minSize = 20;
    screen->hint->text->maxSize = 30;

    Node* quit = panel->Add<Node>("Quit");
    quit->SetCentered({0, -300}, {420, 96});
    quit->AddImage("", kButton);
    quit->AddButton([screen] { screen->Quit(); });
    screen->quitLabel = Label(*quit, "Label", {0, 0}, {400, 80}, 44, kButtonText);
    screen->quit = quit;
    root.AddChild(std::move(owned));
    return screen;
}

// The limit counts characters, not bytes, and the ellipsis comes on top of it. A text of exactly
// the limit returns whole, because the cut happens only when one more character begins.
std::string DataErrorScreen::Shorten(const std::string& message, size_t characters) {
    std::string text = message;
    // The screen names the file itself; the area tag is for the log.
    if (!text.empty() && text[0] == '[') {
        // A bracket that is never closed by "] " leaves the text as it is.
        size_t close = text.find("] ");
        if (close != std::string::npos) text = text.substr(close + 2);
    }
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Count the first byte of every UTF-8 sequence, never the continuation bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Cutting at a first byte never splits a character: "aéb" with a limit of 2 is cut at byte
        // 3 and gives "aé…".
        if (count == characters) return text.substr(0, i) + "…";
        ++count;
    }
    return text;
}

std::string DataErrorScreen::Detail(const std::string& message, Language language) {
    if (language != Language::Chinese && engine::LayoutScripts::ShowsChinese(message, {}))
        return Tr(language, "The file is damaged, cut short or not of the shape the game reads.");
    return Shorten(message);
}

void DataErrorScreen::Awake() {
    // Kept in the field because DumpState reports it later.
    language = prefs->PlayerLanguage();
    SetText(title, Tr(language, "The game's data is damaged"));
    std::string shownFile = file.empty() ? Tr(language, "unknown") : file;
    SetText(fileText, Fill(Tr(language, "File: {0}"), {shownFile}));
    SetText(detail, Detail(message, language));
    SetText(hint, Tr(language, "The game cannot start. The whole message is in the game's log, epochs.log (normally in ~/.local/state/epochs). "
                               "Reinstalling the game repairs its files; your saves and settings are kept."));
    SetText(quitLabel, Tr(language, "Quit"));
    if (engine::Engine* engine = GetEngine()) {
        // The engine gets the message whole, not the shortened text of the label.
        engine->ReportFailure(message);
        engine->SetStateDumper([this] { return DumpState(); });
    }
}

void DataErrorScreen::OnDestroy() {
    // The dumper captured this screen's address, so it must not outlive the screen.
    if (engine::Engine* engine = GetEngine()) engine->SetStateDumper(nullptr);
}

void DataErrorScreen::Quit() {
    if (engine::Engine* engine = GetEngine()) engine->Quit();
}

nlohmann::json DataErrorScreen::DumpState() const {
    auto shown = [](const Node* node) { return node && node->text ? node->text->text : std::string(); };
    return {{"dataError",
             {{"file", file},
              {"message", message},
              {"english", language != Language::Chinese},
              {"title", shown(title)},
              {"fileText", shown(fileText)},
              {"detail", shown(detail)},
              {"quit", shown(quitLabel)}}}};
}

}  // namespace game
