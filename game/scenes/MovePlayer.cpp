/*
 * Turns moves from a list into pointer and key events, runs the engine frame by frame and checks
 * that the game took them. Start loads the battle scene and keeps its World in world_, which the
 * waiting and the gestures read, so it must succeed before a move is handed in. Replay then walks
 * the list: WaitForDecision runs frames until Await names a decision, Play passes the move to
 * Gesture, and the growth of the move log shows whether it was accepted. An undo or redo makes
 * world_ be looked up afresh.
 */
#include "game/scenes/MovePlayer.h"

#include <algorithm>

#include "engine/driver/PointerInput.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/InputEvent.h"
#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "game/bar/ButtomUI.h"
#include "game/bar/Resource.h"
#include "game/board/Block.h"
#include "game/board/World.h"
#include "game/calendar/TimeScore.h"
#include "game/frontend/StartGame.h"
#include "game/progression/ChooseHero.h"
#include "game/progression/Hero.h"
#include "game/progression/HeroSelection.h"
#include "game/progression/NewTech.h"
#include "game/progression/Skill.h"
#include "game/progression/TechEffects.h"
#include "game/progression/TechSelection.h"
#include "game/settings/GamePrefs.h"
#include "game/settings/MenuData.h"

namespace game {
namespace {

using engine::Vec2;

// The era page takes a press anywhere; this corner holds nothing else that reacts.
const Vec2 kCorner{2, 2};

// The phrases complete the message built in Gesture, as in "the game waits for time to pass, not
// for a move on the board".
const char* Named(MovePlayer::Awaiting a) {
    switch (a) {
        case MovePlayer::Awaiting::Nothing: return "time to pass";
        case MovePlayer::Awaiting::Guide: return "the guide's page to be turned";
        case MovePlayer::Awaiting::Technology: return "a technology card";
        case MovePlayer::Awaiting::HeroChoice: return "a hero to be taken";
        case MovePlayer::Awaiting::EraPage: return "the era page to be closed";
        case MovePlayer::Awaiting::Board: return "a move on the board";
        case MovePlayer::Awaiting::Over: return "nothing: the game is over";
    }
    return "";
}

}  // namespace

MovePlayer::MovePlayer(engine::HeadlessPlatform& platform, engine::Engine& engine, GameServices& services)
    : platform_(platform), engine_(engine), services_(services) {}

void MovePlayer::SeasonedPlayer(GamePrefs& prefs) {
    prefs.SetInt("firstOpen", 1);
    prefs.SetInt("english", 1);
    prefs.SetInt("finishGuide", 1);
    prefs.SetInt("finishHardGuide", 1);
    prefs.SetInt("canHard", 1);
}

// The mode and difficulty go into the menu data before the load, so they are in place while the
// scene is built.
bool MovePlayer::Start(const GameHeader& header) {
    MenuData& menu = services_.menuData;
    menu.loading = MenuData::kNewGame;
    menu.difficulty = header.difficulty;
    menu.hard = header.HeroMode() ? 1 : 0;
    engine_.LoadSceneNow("SampleScene");
    Frame();
    world_ = static_cast<World*>(engine_.Find("World"));
    // Await and Gesture follow datas and buttomUI without testing them, so a scene lacking them
    // counts as not loaded. Setting world_ back to null makes Await answer Over and Play refuse.
    if (!world_ || !world_->datas || !world_->buttomUI || !world_->buttomUI->timeScore) {
        world_ = nullptr;
        return false;
    }
    // These frames run whether or not the game is in Hero Mode, so Start takes the same number of
    // frames for either.
    for (int i = 0; i < kHeroOfferFrames; ++i) Frame();
    return true;
}

// The clock moves first, so the engine's frame already sees the new time, along with events
// injected before the call.
void MovePlayer::Frame(int64_t us) {
    platform_.Advance(us);
    engine_.RunFrame();
}

void MovePlayer::Press(Vec2 at) {
    engine::PointerInput::Press(platform_, at);
    Frame();
}

void MovePlayer::MoveTo(Vec2 at) {
    engine::PointerInput::Send(platform_, engine::PointerPhase::Move, engine::PointerInput::kMouse, at);
    Frame();
}

void MovePlayer::Release(Vec2 at) {
    engine::PointerInput::Send(platform_, engine::PointerPhase::Up, engine::PointerInput::kMouse, at);
    Frame();
}

// Press and release fall in separate frames, so a click takes two frames and a drag three.
void MovePlayer::Click(Vec2 at) {
    Press(at);
    Release(at);
}

void MovePlayer::Drag(Vec2 from, Vec2 to) {
    Press(from);
    MoveTo(to);
    Release(to);
}

// Needs a started scene and a cell that exists on the board; x is the first index.
Vec2 MovePlayer::CellCentre(int x, int y) const { return world_->blockCells[x][y]->WorldRect().Center(); }

// The order of the tests is the rule here: the end of the game outranks everything, an open page
// or panel outranks the board, and the board comes last. A panel that is shown but cannot be
// clicked yet answers Nothing instead of falling through to Board, so no block is dragged beneath
// it.
MovePlayer::Awaiting MovePlayer::Await() const {
    if (!world_) return Awaiting::Over;
    const World& w = *world_;
    const std::vector<int>& techs = w.datas->unlockTechs;
    if (w.dead || std::find(techs.begin(), techs.end(), TechEffects::kVictory) != techs.end()) return Awaiting::Over;
    if (w.startGame && w.startGame->Showing()) return Awaiting::Guide;
    if (w.newTech && w.newTech->IsShown()) return w.newTech->canClick ? Awaiting::Technology : Awaiting::Nothing;
    if (w.chooseHero && w.chooseHero->IsShown()) return w.chooseHero->canPick ? Awaiting::HeroChoice : Awaiting::Nothing;
    if (w.newAgeing != 0) return w.newAgeing > TimeScore::kClosableAfter ? Awaiting::EraPage : Awaiting::Nothing;
    return w.Settled() ? Awaiting::Board : Awaiting::Nothing;
}

// Tests before it runs a frame, so a game that is already waiting costs no time. Over counts as an
// answer too and gives true. The limit is 20000 frames of a tenth of a second, 2000 seconds of
// game time, and the test after the loop covers the state left by the last frame.
bool MovePlayer::WaitForDecision() {
    for (int i = 0; i < kStuckFrames; ++i) {
        if (Await() != Awaiting::Nothing) return true;
        Frame(kWaitFrameUs);
    }
    return Await() != Awaiting::Nothing;
}

void MovePlayer::PlayOut() {
    for (int i = 0; i < kStuckFrames; ++i) {
        const Awaiting now = Await();
        // A still board normally ends the wait, but with checkDead above 0 time goes on until the
        // game is over, checkDead is back at 0 or the frames run out. A guide page or an open
        // panel stops it at once, as nobody answers it here.
        const bool starving = now == Awaiting::Board && world_->checkDead > 0;
        if (now != Awaiting::Nothing && !starving) return;
        Frame(kWaitFrameUs);
    }
}

// True means only that the input was sent; Play finds out from the log whether the game took it.
// Each false return leaves its reason in why.
bool MovePlayer::Gesture(const Move& move, std::string& why) {
    World& w = *world_;
    Awaiting now = Await();
    // Captures now by reference, so the technology case can refresh it after opening the panel and
    // have the new state judged.
    auto expect = [&](Awaiting wanted) {
        if (now == wanted) return true;
        why = std::string("the game waits for ") + Named(now) + ", not for " + Named(wanted);
        return false;
    };
    // A skill's well or a hero's slot, dragged onto the move's cell when it holds the move's number.
    auto dragFrom = [&](const engine::Node* slot, int number, const std::string& what) {
        const std::string place = what + " " + std::to_string(move.well);
        if (!slot || !slot->ActiveInHierarchy()) {
            why = "the bar holds nothing in " + place;
            return false;
        }
        if (number != move.number) {
            why = place + " holds " + std::to_string(number);
            return false;
        }
        Drag(slot->WorldRect().Center(), CellCentre(move.x, move.y));
        return true;
    };
    switch (move.kind) {
        case MoveKind::Shift:
        case MoveKind::Swap:
            if (!expect(Awaiting::Board)) return false;
            Drag(CellCentre(move.fromX, move.fromY), CellCentre(move.x, move.y));
            return true;
        case MoveKind::Skill: {
            if (!expect(Awaiting::Board)) return false;
            const std::vector<engine::Node*>& wells = w.buttomUI->skills;
            // A well past the end, such as 3 in a bar of three, or a node that is not a Skill
            // becomes null, which dragFrom reports as an empty well before the -1 is compared.
            auto* slot = move.well < static_cast<int>(wells.size()) ? dynamic_cast<Skill*>(wells[move.well]) : nullptr;
            return dragFrom(slot, slot ? slot->number : -1, "skill well");
        }
        case MoveKind::Hero: {
            if (!expect(Awaiting::Board)) return false;
            const std::vector<Hero*>& slots = w.buttomUI->heroes;
            Hero* slot = move.well < static_cast<int>(slots.size()) ? slots[move.well] : nullptr;
            return dragFrom(slot, slot ? slot->number : -1, "hero slot");
        }
        case MoveKind::Technology: {
            // From the board the panel is opened first, by the culture slot,
            // once the culture has come in (the panel opens only at the need).
            if (now == Awaiting::Board && w.buttomUI->culture) {
                // With culture 7 and a need of 10, frames pass until culture reaches 10. If it
                // never does, the click is still made and the check below reports what the game
                // waits for instead. A panel that is already open skips this block.
                for (int i = 0; i < kStuckFrames && w.culture < w.datas->nextTechNeed; ++i) Frame(kWaitFrameUs);
                Click(w.buttomUI->culture->WorldRect().Center());
                Frame(kWaitFrameUs);
                WaitForDecision();
                now = Await();
            }
            if (!expect(Awaiting::Technology)) return false;
            for (TechSelection* card : w.newTech->techSelections) {
                if (!card->ActiveInHierarchy() || card->number != move.number) continue;
                Click(card->WorldRect().Center());
                Frame(kWaitFrameUs);
                return true;
            }
            why = "technology " + std::to_string(move.number) + " is not on offer";
            return false;
        }
        case MoveKind::HeroChoice: {
            if (!expect(Awaiting::HeroChoice)) return false;
            ChooseHero& choose = *w.chooseHero;
            // When just the small form is active, the big one is opened by a direct call, not a
            // click, before the cards are tested for being active.
            if (choose.small && choose.small->ActiveInHierarchy() && choose.big && !choose.big->ActiveInHierarchy())
                choose.ShowBig();
            for (HeroSelection* card : choose.heroSelections) {
                if (!card->ActiveInHierarchy() || card->number != move.number) continue;
                Click(card->WorldRect().Center());
                Frame(kWaitFrameUs);
                return true;
            }
            why = "hero " + std::to_string(move.number) + " is not offered";
            return false;
        }
        case MoveKind::EraPage:
            if (!expect(Awaiting::EraPage)) return false;
            Click(kCorner);
            return true;
        case MoveKind::Undo:
        case MoveKind::Redo: {
            if (!expect(Awaiting::Board)) return false;
            // Ctrl+Z and Ctrl+Y; the battle scene then stands again with the game as it was.
            engine::InputEvent key;
            key.key = move.kind == MoveKind::Undo ? engine::KeyCode::Z : engine::KeyCode::Y;
            key.modifiers = engine::kModCtrl;
            key.type = engine::InputEventType::KeyDown;
            platform_.Inject(key);
            Frame();
            key.type = engine::InputEventType::KeyUp;
            platform_.Inject(key);
            Frame();
            // The World found earlier may be gone once the scene is set up again, so neither w nor
            // the old pointer may be used from here on.
            world_ = static_cast<World*>(engine_.Find("World"));
            return true;
        }
        case MoveKind::GuidePage:
            if (!expect(Awaiting::Guide)) return false;
            if (!w.startGame->continueButton || !w.startGame->continueButton->ActiveInHierarchy()) {
                why = "the guide shows no button to go on";
                return false;
            }
            Click(w.startGame->continueButton->WorldRect().Center());
            return true;
    }
    return false;
}

// With a recording log, success means exactly one new entry equal to move. If the log held 5
// moves, 5 afterwards means it was refused, 6 with the same move last is success, and 7 or a
// different sixth move is an error quoting the first new entry. Without one, a completed gesture
// is enough.
bool MovePlayer::Play(const Move& move, std::string& why) {
    if (!world_) {
        why = "no battle scene is in play";
        return false;
    }
    const MoveLog* log = services_.moveLog && services_.moveLog->Recording() ? services_.moveLog.get() : nullptr;
    const size_t before = log ? log->List().moves.size() : 0;
    if (!Gesture(move, why)) return false;
    if (!log) return true;
    const std::vector<Move>& taken = log->List().moves;
    if (taken.size() == before) {
        why = "the game did not take it";
        return false;
    }
    if (taken.size() > before + 1 || taken.back() != move) {
        why = "the game took it as \"" + taken[before].ToText() + "\"";
        return false;
    }
    return true;
}

bool MovePlayer::Replay(const MoveList& list, const std::vector<int>& lines, std::string& error) {
    if (!Start(list.header)) {
        error = "the battle scene did not load";
        return false;
    }
    for (size_t i = 0; i < list.moves.size(); ++i) {
        const Move& move = list.moves[i];
        const std::string at =
            "line " + std::to_string(i < lines.size() ? lines[i] : 0) + " (\"" + move.ToText() + "\"): ";
        if (!WaitForDecision()) {
            error = at + "the game stays stuck before it";
            return false;
        }
        std::string why;
        if (!Play(move, why)) {
            error = at + why;
            return false;
        }
    }
    PlayOut();
    return true;
}

}  // namespace game
