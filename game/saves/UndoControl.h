#pragma once
// Taking back the last move in a battle, and redoing it: on Easy and Normal
// only, one move by default and as many as the player likes on Easy with
// the preference "unlimitedUndo". Each accepted move leaves the game as it
// stood before it in the run's UndoHistory, captured as a save captures it;
// undo and redo hand a state to the battle scene, which is loaded afresh and
// restores it as a load does, and then say what was done in a short notice.
// Only a board at rest can be turned back: nothing moves, appears or is
// held, and no page or window is up (but the settings panel, whose own
// button asks).
#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "game/data/SaveData.h"

namespace game {

class GamePrefs;
class MenuData;
class UndoHistory;
class World;

class UndoControl : public engine::Node {
public:
    // Why a step back or forth is refused now.
    enum class Refusal {
        None,        // it can be taken
        NotInGame,   // Hero Mode, Hard, Hell, or no game in this scene
        GameOver,    // the game is lost or won
        Nothing,     // nothing to undo (or redo)
        Busy,        // the board moves, a piece is held or a page is up
    };

    static constexpr const char* kPreference = "unlimitedUndo";
    // Seconds the notice shows in full, then fades over kNoticeFade.
    static constexpr float kNoticeHold = 1.6f;
    static constexpr float kNoticeFade = 0.4f;

    explicit UndoControl(std::string name = "Undo") : Node(std::move(name)) {}

    World* world = nullptr;
    engine::Node* notice = nullptr;      // the notice's backing
    engine::Node* noticeText = nullptr;  // its label
    float noticeTime = 0;                // seconds since the notice came up

    // Builds the hidden notice on overlay and wires the control into world.
    static UndoControl* Build(engine::Node& overlay, World& world);

    // True when the game's mode and difficulty take moves back (Easy, Normal).
    static bool Offered(const MenuData& menu);
    // The moves kept to take back: 0 (no limit) on Easy with the preference, else 1.
    static std::size_t Limit(const MenuData& menu, GamePrefs& prefs);
    // The preference, on when it holds 1 (a file without it reads as off).
    static bool UnlimitedStored(GamePrefs& prefs);

    // A move is being accepted: the game as it stands can be had back.
    void Record();
    // The technology panel opens: the game as it stands is what its choice takes back.
    void Hold();
    // A technology is chosen: the held state (or now) can be had back.
    void RecordHeld();

    // Why the last move cannot be undone (redo: redone) now; fromPanel is
    // the settings panel's own button, which may be pressed while it is open.
    Refusal WhyNot(bool redo, bool fromPanel = false) const;
    // Takes back the last move (redo: redoes the last undone); false, with a
    // notice where the player should know why, when refused.
    bool Undo(bool fromPanel = false);
    bool Redo(bool fromPanel = false);

    // The limit; the notice a restored scene owes the player.
    void Start() override;
    // The keys and the controller's button; the notice's fade; the panel's buttons greyed or not.
    void Update(float deltaTime) override;
    // "offered", "canUndo", "canRedo", "undoCount", "redoCount", "limit", "notice" {shown, text}.
    nlohmann::json DumpState() const;

private:
    // The game in play takes moves back (a battle on Easy or Normal).
    bool Keeps() const;
    // The game as a save captures it, or none while the board is not at rest.
    std::optional<SaveData> AtRest() const;
    bool Step(bool redo, bool fromPanel);
    // Shows text (a catalog's id) in the player's language.
    void ShowNotice(const char* text);
    // The settings panel's buttons usable exactly when they would act.
    void RefreshPanel();
    UndoHistory& History() const;
};

}  // namespace game
