/*
 * Drives the main menu from one number, selection: HightLight sets it, NoHightLight clears it and
 * Click acts on it. Start must run first, since it settles which MenuData is used, applies the
 * locked or unlocked look of Hero Mode and starts the music. Click then opens panels, or writes
 * the chosen difficulty into that MenuData and moves to the game scene. ChangeMenu rewrites the
 * labels from a table whenever the language may have changed, and DumpState reports what is shown.
 */
#include "game/frontend/MainMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "game/frontend/ThemeMusic.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "game/board/World.h"
#include "game/frontend/SceneTransitionFader.h"
#include "game/frontend/ShilingPopup.h"
#include "game/effects/Sound.h"
#include "game/saves/SaveGame.h"
#include "game/saves/UnwritableFolder.h"
#include "game/settings/GamePrefs.h"
#include "game/settings/MenuData.h"
#include "game/settings/Texts.h"

namespace game {

namespace {

// The label is a pointer to member, so one constant table serves without a MainMenu at hand;
// this->*(t.label) finds the real node, which may be null.
struct ItemText {
    int number;
    engine::Node* MainMenu::*label;
    const char* text;
};

// The texts stay in English here and go through Tr each time ChangeMenu runs. The number is only
// the key under which DumpState lists the label.
constexpr ItemText kItemTexts[] = {
    {MainMenu::kStartGame, &MainMenu::startGame, N_("Start Game")},
    {MainMenu::kLoadGame, &MainMenu::loadGame, N_("Load Game")},
    {MainMenu::kHeroMode, &MainMenu::heroMode, N_("Hero Mode")},
    {MainMenu::kSetting, &MainMenu::setting, N_("Setting")},
    {MainMenu::kCredit, &MainMenu::credit1, N_("Credit")},
    {MainMenu::kExitGame, &MainMenu::exitGame, N_("Exit")},
    {MainMenu::kEasy, &MainMenu::easy, N_("Easy")},
    {MainMenu::kNormal, &MainMenu::normal, N_("Normal")},
    {MainMenu::kHard, &MainMenu::hard, N_("Hard")},
    {MainMenu::kHell, &MainMenu::hell, N_("Hell")},
};

// Locked Hero Mode's name in the upper part of its plaque (92 units high),
// above the line that says how it unlocks.
constexpr float kLockedLabelSide = 24;
// With 36 units kept below and 8 above, the name has 92 - 36 - 8 = 48 units of the plaque's
// height.
constexpr float kLockedLabelBottom = 36;
constexpr float kLockedLabelTop = 8;

// The people behind the game, in two lines.
constexpr const char* kMaker = N_("Game design and code: the Epochs team\nArt and music: drawn and composed for Epochs");

// Skips a missing node or one without text, so a scene may leave out any label.
void SetLabel(engine::Node* node, const std::string& value) {
    if (node && node->text) node->text->text = value;
}

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// Filling images with null up to kItemCount lets item numbers serve as indices at once; the unused
// numbers 6 to 10 stay null, and Selectable refuses them.
MainMenu::MainMenu(std::string name) : Node(std::move(name)), images(kItemCount, nullptr) {}

MainMenu::~MainMenu() = default;

void MainMenu::OnDestroy() {
    // The player gives its voice back while the mixer is still there.
    musicPlayer_.reset();
}

// Looks for the data once, taking a preset menuData first, then the world's, then the shared one,
// and keeps the answer. A world wired in after the first call no longer changes it.
MenuData& MainMenu::Menu() {
    if (!menuData) menuData = world && world->menuData ? world->menuData : &MenuData::Shared();
    return *menuData;
}

// The locked look is applied once here, while Selectable reads canHard at every call. An unlocked
// label keeps the layout and font size the scene gave it.
void MainMenu::Start() {
    engine::Node* item = images.size() > kHeroMode ? images[kHeroMode] : nullptr;
    const bool locked = Menu().canHard == 0;
    if (engine::Node* label = item ? item->Child(0) : nullptr; label && label->text) {
        label->text->color = locked ? kHeroLocked : kHeroUnlocked;
        // Locked, the name moves up and shrinks a little to make room for how it unlocks.
        if (locked) {
            label->SetStretch(kLockedLabelSide, kLockedLabelBottom, kLockedLabelSide, kLockedLabelTop);
            label->text->fontSize = kLockedLabelSize;
        }
    }
    if (heroLock) heroLock->SetActive(locked);
    if (heroLockHint) heroLockHint->SetActive(locked);
    selection = kNone;
    // musicPlayer_ is made only when no ThemeMusic exists, so the two never start the clip
    // together. MusicPlaying and MusicSounds take a null musicPlayer_ as the sign to ask the
    // theme.
    if (ThemeMusic* theme = ThemeMusic::Instance(); theme && !music.empty()) {
        // The theme that played since the splash goes on where it is.
        theme->Play(music, kMusicVolume);
    } else if (GetEngine() && !music.empty()) {
        musicPlayer_ = std::make_unique<engine::AudioSource>(GetEngine()->audio(), engine::AudioGroup::Music);
        musicPlayer_->SetClip(GetEngine()->sounds().Get(music));
        musicPlayer_->SetVolume(kMusicVolume);
        musicPlayer_->SetLoop(true);
        musicPlayer_->Play();
    }
}

std::string MainMenu::MusicPlaying() const {
    if (ThemeMusic* theme = ThemeMusic::Instance(); theme && !musicPlayer_) return theme->Playing();
    return musicPlayer_ && musicPlayer_->Clip() ? musicPlayer_->Clip()->Name() : "";
}

bool MainMenu::MusicSounds() const {
    if (ThemeMusic* theme = ThemeMusic::Instance(); theme && !musicPlayer_) return theme->IsPlaying();
    return musicPlayer_ && musicPlayer_->IsPlaying();
}

// The range check also refuses the backdrop's -1 and kNone (100). Being const, this cannot store
// the data as Menu() does: it reads what Start has already settled, and before that falls back to
// the shared data.
bool MainMenu::Selectable(int n) const {
    if (n < 0 || n >= static_cast<int>(images.size()) || !images[n]) return false;
    const MenuData* menu = menuData ? menuData : &MenuData::Shared();
    return n != kHeroMode || menu->canHard != 0;
}

// Does not shrink the item selected before, so NoHightLight has to run before the highlight passes
// to another item. A refused item, such as locked Hero Mode, leaves nothing selected.
void MainMenu::HightLight(int n) {
    if (!Selectable(n)) {
        selection = kNone;
        return;
    }
    selection = n;
    // The scale is set, not multiplied, so highlighting the same item twice still gives 1.2.
    images[n]->localScale = engine::Vec2(kHighlightScale, kHighlightScale);
    if (world && world->sound) world->sound->PlaySound(world->sound->selection);
}

// Needs the old selection to know which item to shrink, so it is cleared last. With kNone the
// range check fails (100 is not below 15) and no item is touched.
void MainMenu::NoHightLight() {
    if (selection >= 0 && selection < static_cast<int>(images.size()) && images[selection])
        images[selection]->localScale = engine::Vec2(1, 1);
    selection = kNone;
}

void MainMenu::Click() {
    if (selection == kNone) {
        Show(eazySelect, false);
        Show(hardSelect, false);
        return;
    }
    if (world && world->sound) world->sound->PlaySound(world->sound->openMenu);
    // Kept apart from selection so that the closing rule after the switch goes by the item
    // pressed, even if an action changes the selection.
    int acted = selection;
    switch (selection) {
        case kStartGame:
            Show(eazySelect, true);
            break;
        case kLoadGame:
            if (saveGame) saveGame->Open(false);
            break;
        case kHeroMode:
            Show(hardSelect, true);
            break;
        case kSetting:
            // Opened as the Escape key opens it, so that Escape closes it again.
            if (world && world->esc) {
                world->OpenEsc();
            } else {
                Show(esc, true);
            }
            break;
        case kCredit:
            Show(credit, true);
            // ChangeMenu does not touch the credits' texts, so they are translated each time the
            // panel opens.
            UpdateCredit();
            break;
        case kExitGame:
            // The preferences are saved before the engine is asked to quit.
            if (world && world->services) world->services->prefs.Save();
            engine::Log::Info("[MainMenu] Quit");
            if (GetEngine()) GetEngine()->Quit();
            break;
        case kEasy:
        case kNormal:
        case kHard:
        case kHell: {
            // 11 and 12 are a normal game on Easy and Normal, 13 and 14 Hero Mode on Hard and Hell.
            Menu().hard = selection >= kHard ? 1 : 0;
            // Easy gives 11 - 11 + 1 = 1 and Hell 14 - 11 + 1 = 4, so Hero Mode's levels carry on
            // at 3 and 4 instead of starting again at 1.
            Menu().difficulty = selection - kEasy + 1;
            // Both values must be written by now, because GoTo loads the scene at once when there
            // is no fader.
            if (GetEngine()) SceneTransitionFader::GoTo(*GetEngine(), world ? world->services : nullptr, "SampleScene");
            break;
        }
        default:
            break;
    }
    // Start Game leaves only its own panel open and Hero Mode only the other; any other item, a
    // difficulty included, closes both.
    if (acted != kStartGame) Show(eazySelect, false);
    if (acted != kHeroMode) Show(hardSelect, false);
}

void MainMenu::CloseCredit() { Show(credit, false); }

void MainMenu::UpdateCredit() {
    Language language = LanguageOf(&Menu());
    SetLabel(creditTitle, Tr(language, "Credit"));
    SetLabel(maker, Tr(language, kMaker));
}

// Closes one layer per call, from the front: with the notice over the credits, the first call
// hides the notice and the second the credits. The two difficulty panels count as one layer.
bool MainMenu::CloseTopPanel() {
    // The age-rating notice covers the whole menu, so it is on top of anything else.
    if (shilingPopup && shilingPopup->Shown()) {
        shilingPopup->Close();
        return true;
    }
    if (credit && credit->ActiveSelf()) {
        CloseCredit();
        return true;
    }
    bool closed = false;
    for (engine::Node* panel : {eazySelect, hardSelect}) {
        if (panel && panel->ActiveSelf()) {
            panel->SetActive(false);
            closed = true;
        }
    }
    return closed;
}

// Safe to repeat, as every text is built anew from its English source and not from what the label
// shows.
void MainMenu::ChangeMenu() {
    Language language = LanguageOf(&Menu());
    for (const ItemText& t : kItemTexts) SetLabel(this->*(t.label), Tr(language, t.text));
    SetLabel(heroLockHint, Tr(language, "Win a game to unlock"));
    // The title picture is drawn in Chinese and in English; every other language reads the English one.
    if (menutitle && menutitle->image)
        menutitle->image->picture = language == Language::Chinese ? chineseTitle : englishTitle;
    // Without a world or services the name stays empty, which hides the notice just as a writable
    // folder does.
    const std::string folder = world && world->services ? world->services->unwritableFolder : std::string();
    if (noSaveNotice) {
        noSaveNotice->SetActive(!folder.empty());
        if (!folder.empty()) SetLabel(noSaveNotice->Find("Text"), UnwritableFolder::Notice(folder, language));
    }
}

nlohmann::json MainMenu::DumpState() const {
    auto shown = [](const engine::Node* n) { return n && n->ActiveSelf(); };
    nlohmann::json labels = nlohmann::json::object();
    for (const ItemText& t : kItemTexts)
        if (const engine::Node* n = this->*(t.label); n && n->text) labels[std::to_string(t.number)] = n->text->text;
    // Lists each item whose scale is not 1, independently of selection, so an item left enlarged
    // after the selection moved on still shows up.
    nlohmann::json scaled = nlohmann::json::array();
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i] && images[i]->localScale.x != 1) scaled.push_back(static_cast<int>(i));
    // Stays null when the Hero Mode label or its text is absent.
    nlohmann::json heroColor;
    if (heroMode && heroMode->text)
        heroColor = {heroMode->text->color.r, heroMode->text->color.g, heroMode->text->color.b};
    return {{"selection", selection},
            {"eazySelect", shown(eazySelect)},
            {"hardSelect", shown(hardSelect)},
            {"credit", shown(credit)},
            {"creditTitle", creditTitle && creditTitle->text ? creditTitle->text->text : ""},
            {"maker", maker && maker->text ? maker->text->text : ""},
            {"labels", labels},
            {"scaled", scaled},
            {"heroModeColor", heroColor},
            {"heroModeHint", heroLockHint && heroLockHint->ActiveSelf() && heroLockHint->text ? heroLockHint->text->text : ""},
            {"title", menutitle && menutitle->image ? menutitle->image->picture : ""},
            {"music", MusicPlaying()},
            {"musicPlaying", MusicSounds()},
            {"notice", shilingPopup ? shilingPopup->DumpState() : nlohmann::json()},
            {"noSaveNotice", shown(noSaveNotice) ? noSaveNotice->Find("Text")->text->text : ""}};
}

}  // namespace game
