#pragma once
// The preview of a drop: while a block, a skill or a hero is held over a
// board cell (by the mouse, a finger or the keyboard's cursor), the cells the
// drop would change are framed on the board and the food, industry and
// culture it would bring float beside the pointer. It asks the held piece,
// which answers by the drop rules its own drop acts by, and never changes
// the board. The player switches it off in the settings panel.
#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "game/core/BoardRules.h"
#include "game/core/DropEffects.h"

namespace game {

class GamePrefs;
class World;

class DropPreview : public engine::Node {
public:
    // The preference that switches the preview on (1, the default) or off (0).
    static constexpr const char* kPreference = "dropPreview";
    // A mark: four corner brackets just inside the cell and a light tint, the
    // brackets with a dark edge so they read on light pictures too; they
    // leave the block's number and the keyboard cursor's frame free.
    static constexpr float kMarkThickness = 8;
    static constexpr float kMarkEdge = 3;
    static constexpr float kMarkInset = 12;
    static constexpr float kMarkLength = 30;
    // Where the yield floats, from the pointer: right of a carried block and above it.
    static constexpr float kYieldX = 125;
    static constexpr float kYieldY = 70;
    static constexpr float kYieldRow = 60;  // one resource per row
    // The marks draw on a surface of their own above the pointer follower's,
    // so that the held piece does not hide the cell it would land on; the
    // follower's floating panels (the yield, a description) draw above the marks.
    static constexpr int kMarksSortOrder = 11;
    static constexpr int kFloatingSortOrder = 12;

    explicit DropPreview(std::string name = "DropPreview") : Node(std::move(name)) {}

    World* world = nullptr;
    engine::Node* marks[BoardRules::kSize][BoardRules::kSize] = {};  // [x][y], the brackets, over the held piece
    engine::Node* tints[BoardRules::kSize][BoardRules::kSize] = {};  // [x][y], the tints, on the board
    engine::Node* yield = nullptr;    // beside the pointer
    engine::Node* amounts[3] = {};    // food, industry, culture: an icon and a label "Text"

    // The stored preference: on unless it says 0 (a damaged value reads as on).
    static int StoredPreference(GamePrefs& prefs);
    // True while a drop is previewed (something held over a cell, the preference on).
    bool Shown() const { return shown_; }
    // The drop previewed last (acts false while nothing is shown).
    const DropEffects::Outcome& Current() const { return current_; }

    // After the pointer follower has found the cell under the held piece: the marks and the yield.
    void LateUpdate(float deltaTime) override;
    // "shown", "at", "cells" (x, y, change, certain), "yield", "certain", for the headless driver's dumps.
    nlohmann::json DumpState() const;

    // Builds the hidden marks over the cells of world's board and the yield on
    // its pointer follower; the preview itself goes into parent, after the follower.
    static DropPreview* Build(engine::Node& parent, World& world);

private:
    void Hide();
    void Show(const DropEffects::Outcome& outcome);

    DropEffects::Outcome current_;
    BoardRules::Cell at_;
    bool shown_ = false;
};

}  // namespace game
