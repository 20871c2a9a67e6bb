/*
 * Takes moves back and redoes them by swapping whole captured games rather than reversing single
 * steps. Record, Hold and RecordHeld feed the UndoHistory that lives in the game's services, so it
 * outlasts any one battle scene. Step exchanges the present game for a kept one, leaves that in
 * history.restoring and loads the battle scene again; the new scene's control then finds
 * history.step in Start and shows the matching notice. WhyNot is the one gate for keys, panel
 * buttons and state dump, so they agree on when a step is possible.
 */
#include "game/saves/UndoControl.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "game/bar/ButtomUI.h"
#include "game/board/World.h"
#include "game/calendar/CarriedMusic.h"
#include "game/calendar/TimeScore.h"
#include "game/endings/Vectory.h"
#include "game/frontend/GameHelpOverlay.h"
#include "game/ui/PanelPalette.h"
#include "game/frontend/StartGame.h"
#include "game/input/BoardCursor.h"
#include "game/input/Mouse.h"
#include "game/input/PlayerActions.h"
#include "game/progression/NewTech.h"
#include "game/saves/SaveGame.h"
#include "game/data/UndoHistory.h"
#include "game/frontend/Esc.h"
#include "game/settings/GamePrefs.h"
#include "game/settings/MenuData.h"
#include "game/settings/Texts.h"

namespace game {

namespace {

constexpr int kEasy = 1;
constexpr int kNormal = 2;

// N_ only marks these ids for the catalogs; ShowNotice translates them when they appear, in the
// language set at that moment.
constexpr const char* kUndone = N_("Move undone");
constexpr const char* kRedone = N_("Move redone");
constexpr const char* kNothingToUndo = N_("Nothing to undo");
constexpr const char* kNothingToRedo = N_("Nothing to redo");
constexpr const char* kNotInThisGame = N_("Undo is only on Easy and Normal");

// Above the board's top edge, clear of the calendar and the buttons in the corners.
const engine::Vec2 kNoticeAt{0, 496};
const engine::Vec2 kNoticeSize{620, 72};  // Pictures/Panels/toast as drawn
constexpr int kNoticeFontSize = 34;

}  // namespace

UndoControl* UndoControl::Build(engine::Node& overlay, World& world) {
    UndoControl* control = overlay.Add<UndoControl>("Undo");
    control->SetStretch();
    control->world = &world;
    engine::Node* notice = control->Add<engine::Node>("Notice");
    notice->SetCentered(kNoticeAt, kNoticeSize);
    // A notice only: presses pass through it to whatever lies below.
    notice->AddImage("Pictures/Panels/toast").raycastTarget = false;
    notice->AddGroup().blocksRaycasts = false;
    engine::Node* text = notice->Add<engine::Node>("Text");
    // Inside the picture's gilded line, which leaves room below for its shadow.
    text->SetStretch(20, 10, 20, 6);
    engine::Text& t = text->AddText("", kNoticeFontSize, palette::kTitleOnDark);
    t.wrap = false;
    t.bestFit = true;
    t.minSize = 20;
    t.maxSize = kNoticeFontSize;
    notice->SetActive(false);
    control->notice = notice;
    control->noticeText = text;
    world.undoControl = control;
    return control;
}

// Both fields count: hard 0 with difficulty 2 is offered, while any other value of hard refuses
// even at difficulty 1.
bool UndoControl::Offered(const MenuData& menu) {
    return menu.hard == 0 && (menu.difficulty == kEasy || menu.difficulty == kNormal);
}

bool UndoControl::UnlimitedStored(GamePrefs& prefs) { return prefs.GetInt(kPreference, 0) == 1; }

// The whole && chain decides between 0 and 1, and 0 means no limit, not no moves. With the
// preference stored as 1, Easy gives 0 but Normal still gives 1.
std::size_t UndoControl::Limit(const MenuData& menu, GamePrefs& prefs) {
    return menu.hard == 0 && menu.difficulty == kEasy && UnlimitedStored(prefs) ? 0 : 1;
}

// Checks nothing itself: callers make sure first that world and its services are there.
UndoHistory& UndoControl::History() const { return world->services->undoHistory; }

// Has to pass before Record and its companions go on, since AtRest and History follow these
// pointers unchecked.
bool UndoControl::Keeps() const {
    return world && world->services && world->saveGame && world->menuData && Offered(*world->menuData);
}

std::optional<SaveData> UndoControl::AtRest() const {
    // The save's form holds a board at rest only: no queue of blocks waiting, none moving.
    if (world->newAgeing != 0 || !world->Settled()) return std::nullopt;
    SaveData now;
    // A capture that throws is logged and reported as none, just like a board in motion, so the
    // exception does not reach the move that asked for it.
    try {
        world->saveGame->CaptureGame(now);
    } catch (const std::exception& e) {
        engine::Log::Warning("[Undo] 无法记录局面：" + std::string(e.what()));
        return std::nullopt;
    }
    return now;
}

// The limit is set before the state goes in, so a preference changed during the game counts from
// this move on. If no state can be captured the history is told to forget: the move goes ahead all
// the same, and an older state would take back more than that one move.
void UndoControl::Record() {
    if (!Keeps()) return;
    History().SetLimit(Limit(*world->menuData, world->services->prefs));
    if (std::optional<SaveData> now = AtRest())
        History().Record(std::move(*now));
    else
        History().Forget();
}

// When the board cannot be captured the history is still called, with an empty value, so it learns
// that this opening has no state to offer.
void UndoControl::Hold() {
    if (!Keeps()) return;
    if (std::optional<SaveData> now = AtRest())
        History().Hold(std::move(*now));
    else
        History().Hold(std::nullopt);
}

// Captures nothing here: by now the choice is being made, and the state to return to is the one
// Hold passed on when the panel opened.
void UndoControl::RecordHeld() {
    if (!Keeps()) return;
    History().SetLimit(Limit(*world->menuData, world->services->prefs));
    History().RecordHeld();
}

// The order of the tests decides what the player is told, because Step shows a notice for
// NotInGame and Nothing but stays silent for GameOver and Busy. The first test also guards the
// pointers used by the later ones.
UndoControl::Refusal UndoControl::WhyNot(bool redo, bool fromPanel) const {
    if (!world || world->inMenu || !world->services || !world->saveGame || !world->menuData ||
        !Offered(*world->menuData))
        return Refusal::NotInGame;
    if (world->dead || (world->vectory && world->vectory->ActiveInHierarchy())) return Refusal::GameOver;
    const World& w = *world;
    // A window or page on top has the keys; the player leaves it first.
    if (w.openMenu && !(fromPanel && w.esc && w.openMenu == w.esc)) return Refusal::Busy;
    if ((w.startGame && w.startGame->Showing()) || (w.gameHelp && w.gameHelp->IsOpen()) ||
        (w.newTech && w.newTech->IsShown()))
        return Refusal::Busy;
    // Time stops for the technology panel and while play is halted.
    if (GetEngine() && GetEngine()->time().timeScale == 0) return Refusal::Busy;
    // Asked before the tests for a held piece and a moving board: with an empty history a press
    // during a move answers Nothing and gets its notice, while with a kept move it is silently
    // Busy.
    if (!(redo ? History().CanRedo() : History().CanUndo())) return Refusal::Nothing;
    if (w.loading || (w.mouse && w.mouse->DragOwner())) return Refusal::Busy;
    // An era change under way, and its page, hold the turn's block back: the board is not at rest.
    if (w.newAgeing != 0 || !w.Settled()) return Refusal::Busy;
    return Refusal::None;
}

bool UndoControl::Undo(bool fromPanel) { return Step(false, fromPanel); }

bool UndoControl::Redo(bool fromPanel) { return Step(true, fromPanel); }

bool UndoControl::Step(bool redo, bool fromPanel) {
    switch (WhyNot(redo, fromPanel)) {
        case Refusal::None:
            break;
        case Refusal::NotInGame:
            // NotInGame also covers the menu and a missing world, where the notice would make no
            // sense.
            if (world && world->menuData && !world->inMenu) ShowNotice(kNotInThisGame);
            return false;
        case Refusal::Nothing:
            ShowNotice(redo ? kNothingToRedo : kNothingToUndo);
            return false;
        case Refusal::GameOver:
        case Refusal::Busy:
            return false;
    }
    // Captured before anything is changed, so a capture that fails here leaves both the history
    // and the board as they were.
    std::optional<SaveData> now = AtRest();
    if (!now) return false;
    world->AcceptMove(redo ? Move::Redo() : Move::Undo());
    UndoHistory& history = History();
    // The present game is handed in as the way back, so that an undo can be redone and a redo
    // undone. It is moved from, so now must not be read after this line.
    history.restoring = redo ? history.Redo(std::move(*now)) : history.Undo(std::move(*now));
    history.step = redo ? UndoHistory::Step::Redone : UndoHistory::Step::Undone;
    // Left by its own button, the panel keeps what was set on it, as every way out does.
    if (world->esc && world->openMenu == world->esc) world->esc->CloseEsc();
    engine::Log::Info(std::string("[Undo] ") + (redo ? "Redo" : "Undo") + ", " +
                      std::to_string(history.UndoCount()) + " to undo, " + std::to_string(history.RedoCount()) +
                      " to redo");
    // The board goes on as the player left it: the cursor where it was, the music where it is.
    history.cursor.reset();
    if (const BoardCursor* cursor = world->boardCursor; cursor && cursor->Shown())
        history.cursor = UndoHistory::Cell{cursor->X(), cursor->Y()};
    // The battle scene stands again and restores the state as a load does.
    if (engine::Engine* engine = GetEngine()) {
        // The music has to be handed over before LoadScene is called, while this scene's calendar
        // is still there to give it up.
        if (TimeScore* calendar = world->buttomUI ? world->buttomUI->timeScore : nullptr)
            CarriedMusic::Carry(*engine, calendar->HandOverMusic());
        engine->LoadScene("SampleScene");
    }
    return true;
}

void UndoControl::Start() {
    if (!world || !world->services) return;
    if (world->menuData) History().SetLimit(Limit(*world->menuData, world->services->prefs));
    // Read and cleared together, so the notice belongs to one reload only; a scene started in
    // another way finds None and shows nothing.
    UndoHistory::Step step = History().step;
    History().step = UndoHistory::Step::None;
    if (step == UndoHistory::Step::Undone) ShowNotice(kUndone);
    if (step == UndoHistory::Step::Redone) ShowNotice(kRedone);
}

void UndoControl::Update(float) {
    engine::Engine* engine = GetEngine();
    if (!engine || !world) return;
    const engine::Input& in = engine->input();
    // Undo is asked first, so a frame in which both actions are pressed only undoes.
    if (PlayerActions::Taken(in, PlayerAction::Undo))
        Undo();
    else if (PlayerActions::Taken(in, PlayerAction::Redo))
        Redo();
    if (notice && notice->ActiveSelf()) {
        // Real seconds: the notice fades also while time stands still.
        noticeTime += engine->time().unscaledDeltaTime;
        // Stays 0 during the hold and then rises to 1: at 1.8 seconds it is (1.8 - 1.6) / 0.4 =
        // 0.5, half transparent, and at 2.0 the notice is switched off.
        float fade = std::clamp((noticeTime - kNoticeHold) / kNoticeFade, 0.0f, 1.0f);
        if (notice->group) notice->group->alpha = 1 - fade;
        if (fade >= 1) notice->SetActive(false);
    }
    RefreshPanel();
}

// Time and alpha start over on each call, so a notice raised while the last one fades shows in
// full again.
void UndoControl::ShowNotice(const char* text) {
    if (!notice) return;
    if (noticeText && noticeText->text) noticeText->text->text = Tr(LanguageOf(world ? world->menuData : nullptr), text);
    noticeTime = 0;
    if (notice->group) notice->group->alpha = 1;
    notice->SetActive(true);
}

// Asks as the panel's own button would, with fromPanel true; otherwise the open panel would itself
// count as Busy and grey both buttons.
void UndoControl::RefreshPanel() {
    if (!world || !world->esc || !world->esc->Shown()) return;
    world->esc->ShowUndo(WhyNot(false, true) == Refusal::None, WhyNot(true, true) == Refusal::None);
}

// canUndo and canRedo are asked without fromPanel, so they read false while the settings panel is
// the open menu, even if its buttons can be used.
nlohmann::json UndoControl::DumpState() const {
    const bool offered = world && world->menuData && Offered(*world->menuData);
    const bool services = world && world->services;
    return {{"offered", offered},
            {"canUndo", WhyNot(false) == Refusal::None},
            {"canRedo", WhyNot(true) == Refusal::None},
            {"undoCount", services ? History().UndoCount() : 0},
            {"redoCount", services ? History().RedoCount() : 0},
            {"limit", services ? History().Limit() : 0},
            {"notice",
             {{"shown", notice && notice->ActiveSelf()},
              {"text", noticeText && noticeText->text ? noticeText->text->text : std::string()}}}};
}

}  // namespace game
