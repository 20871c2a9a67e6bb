/*
 * Builds brackets and tints for the cells and three yield rows once, then switches them on and off
 * while a piece is held. Each LateUpdate asks the piece that owns the drag what a drop on
 * world->showingBlock would do; an outcome that acts goes to Show, anything else to Hide. Show
 * sets the state of every cell anew, so moving from one cell to the next needs no Hide in between.
 * shown_, current_ and at_ keep the last result for Current and DumpState. The drawn nodes hang
 * under the board and the Mouse, and this node only points to them.
 */
#include "game/input/DropPreview.h"

#include <string>

#include "game/board/Block.h"
#include "game/board/World.h"
#include "game/input/GameplayDragSource.h"
#include "game/input/Mouse.h"
#include "game/effects/EffectsLayout.h"
#include "game/settings/GamePrefs.h"
#include "game/settings/MenuData.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

// Bright cyan over a dark edge: apart from the cursor's gold, and clear on
// every land, block picture and shade. A cell whose change depends on a draw
// (a hero's free cell, a drawn land) is framed fainter.
const Color kMarkColour = Color::Hex(0x3fe6ff);
const Color kEdgeColour = Color(0.02f, 0.06f, 0.1f, 0.9f);
const Color kTint = Color::Hex(0x3fe6ff, 0.22f);
constexpr float kSureAlpha = 1.0f;
constexpr float kUnsureAlpha = 0.5f;
constexpr float kCell = World::kCellSpacing;
const Color kYieldText = Color::Hex(0xfff6dc);
const Color kYieldBacking = Color(0.08f, 0.05f, 0.03f, 0.78f);
constexpr int kYieldFontSize = 40;
constexpr float kIcon = 50;
// The order is shared by the amounts array and the row names in Build: index 0 is food, 1
// industry, 2 culture.
constexpr BlockKind kResources[3] = {BlockKind::Food, BlockKind::Industry, BlockKind::Culture};

// These names appear in DumpState's cells, so whatever reads the dumps depends on their spelling.
const char* ChangeName(DropEffects::Change c) {
    switch (c) {
        case DropEffects::Change::Combine: return "combine";
        case DropEffects::Change::Absorb: return "absorb";
        case DropEffects::Change::Destroy: return "destroy";
        case DropEffects::Change::Alter: return "alter";
        case DropEffects::Change::Fill: return "fill";
        case DropEffects::Change::MayFill: return "mayFill";
        default: return "none";
    }
}

// One corner of the mark: two bars along the edges meeting there, inset by
// inset. Corners leave the middle of each edge free, so the block's number
// and picture stay readable under the mark.
void Corner(Node& mark, int corner, float thickness, float inset, float length, Color colour) {
    // Even corners lie on the negative x side, and corners 0 and 1 on the negative y side.
    float sx = corner % 2 == 0 ? -1.0f : 1.0f;
    float sy = corner < 2 ? -1.0f : 1.0f;
    // edge is how far the bar's middle line lies from the centre, along how far its midpoint lies
    // towards the corner. The bright bar (thickness 8, inset 12, length 30) gives kCell / 2 - 16
    // and kCell / 2 - 27. The dark one (14, 9, 36) gives the same two values, so it shows 3 units
    // all round.
    float edge = kCell / 2 - inset - thickness / 2;
    float along = kCell / 2 - inset - length / 2;
    Node* across = mark.Add<Node>("Corner" + std::to_string(corner) + "X");
    across->SetCentered({sx * along, sy * edge}, {length, thickness});
    across->AddImage("", colour).raycastTarget = false;
    Node* up = mark.Add<Node>("Corner" + std::to_string(corner) + "Y");
    up->SetCentered({sx * edge, sy * along}, {thickness, length});
    up->AddImage("", colour).raycastTarget = false;
}

int IconOf(BlockKind kind) {
    switch (kind) {
        case BlockKind::Food: return EffectsLayout::kFoodIcon;
        case BlockKind::Industry: return EffectsLayout::kIndustryIcon;
        default: return EffectsLayout::kCultureIcon;
    }
}

}  // namespace

// Only a stored 0 switches the preview off: a missing value, 7 or -1 all give 1.
int DropPreview::StoredPreference(GamePrefs& prefs) { return prefs.GetInt(kPreference, 1) == 0 ? 0 : 1; }

DropPreview* DropPreview::Build(Node& parent, World& world) {
    DropPreview* preview = parent.Add<DropPreview>("DropPreview");
    preview->world = &world;
    // Without a board there are no marks, and without a mouse no yield; the pointers then stay
    // null, which Hide and Show test for.
    if (world.board) {
        // The tints lie over the board's blocks; the brackets over the held piece too.
        Node* tints = world.board->Add<Node>("PreviewTints");
        tints->SetStretch();
        Node* layer = world.board->Add<Node>("Preview");
        layer->SetStretch();
        layer->AddCanvas(kMarksSortOrder);
        for (int y = 0; y < BoardRules::kSize; ++y) {
            for (int x = 0; x < BoardRules::kSize; ++x) {
                std::string cell = std::to_string(x) + "_" + std::to_string(y);
                Node* tint = tints->Add<Node>("Tint_" + cell);
                // The tint ends at the outer edge of the bright brackets, 12 units in from each
                // side of the cell.
                tint->SetCentered(World::CellPosition(x, y), {kCell - 2 * kMarkInset, kCell - 2 * kMarkInset});
                // The group lets Show set one alpha for the whole node. Neither it nor the image
                // may block raycasts, or the pointer would no longer reach the block below.
                tint->AddGroup().blocksRaycasts = false;
                tint->AddImage("", kTint).raycastTarget = false;
                tint->SetActive(false);
                preview->tints[x][y] = tint;
                Node* mark = layer->Add<Node>("Mark_" + cell);
                mark->SetCentered(World::CellPosition(x, y), {kCell, kCell});
                mark->AddGroup().blocksRaycasts = false;
                // Dark corners first, so that the bright ones added next draw over them.
                for (int corner = 0; corner < 4; ++corner)
                    Corner(*mark, corner, kMarkThickness + 2 * kMarkEdge, kMarkInset - kMarkEdge,
                           kMarkLength + 2 * kMarkEdge, kEdgeColour);
                for (int corner = 0; corner < 4; ++corner)
                    Corner(*mark, corner, kMarkThickness, kMarkInset, kMarkLength, kMarkColour);
                mark->SetActive(false);
                preview->marks[x][y] = mark;
            }
        }
    }
    if (world.mouse) {
        // As a child of the Mouse's node the yield moves with the pointer and needs no placing of
        // its own each frame.
        Node* yield = world.mouse->Add<Node>("PreviewYield");
        yield->SetCentered({kYieldX, kYieldY}, {0, 0});
        yield->AddCanvas(kFloatingSortOrder);
        for (int i = 0; i < 3; ++i) {
            Node* row = yield->Add<Node>(i == 0 ? "Food" : i == 1 ? "Industry" : "Culture");
            row->SetCentered({70, 0}, {170, kYieldRow - 6});
            row->AddImage("", kYieldBacking).raycastTarget = false;
            Node* icon = row->Add<Node>("Icon");
            icon->SetCentered({-52, 0}, {kIcon, kIcon});
            int sprite = IconOf(kResources[i]);
            // The index is checked because fewer sprites may be loaded than the icon constants
            // expect.
            icon->AddImage(sprite < static_cast<int>(world.sprites.size()) ? world.sprites[sprite] : "")
                .raycastTarget = false;
            // Show looks this node up by the name "Text"; under another name the amounts would
            // stay blank.
            Node* text = row->Add<Node>("Text");
            text->SetCentered({28, 2}, {110, kYieldRow});
            engine::Text& t = text->AddText("", kYieldFontSize, kYieldText);
            t.alignment = engine::TextAlign::MiddleLeft;
            t.wrap = false;
            text->outline = std::make_unique<engine::Outline>();
            text->outline->effectColor = Color(0.2f, 0.1f, 0.05f, 0.9f);
            text->outline->effectDistance = Vec2(2, -2);
            row->SetActive(false);
            preview->amounts[i] = row;
        }
        yield->SetActive(false);
        preview->yield = yield;
    }
    return preview;
}

// Works the outcome out afresh each frame, so a change on the board shows even while the pointer
// rests on one cell.
void DropPreview::LateUpdate(float) {
    if (!world) return;
    // Without menu data the preview counts as switched on.
    bool on = world->menuData ? world->menuData->dropPreview != 0 : true;
    GameplayDragSource* owner = world->mouse ? world->mouse->DragOwner() : nullptr;
    Block* cell = world->showingBlock;
    // A press can own the drag without holding a piece yet, so holding is tested too.
    if (!on || !owner || !owner->holding || !cell) {
        Hide();
        return;
    }
    DropEffects::Outcome outcome = owner->PreviewDrop(*cell);
    // The drop would do nothing on this cell, so marks left from the last cell must go.
    if (!outcome.acts) {
        Hide();
        return;
    }
    // Set before Show, because the outcome is passed on without the cell it was asked for.
    at_ = {cell->x, cell->y};
    Show(outcome);
}

void DropPreview::Hide() {
    // Build leaves the nodes inactive and shown_ false, so this saves a walk over all cells in
    // each frame without a preview.
    if (!shown_) return;
    shown_ = false;
    // Clears the outcome so that Current and the dump's yield do not report a drop that is no
    // longer shown.
    current_ = DropEffects::Outcome{};
    for (auto* layer : {&marks, &tints})
        for (auto& column : *layer)
            for (Node* m : column)
                if (m) m->SetActive(false);
    if (yield) yield->SetActive(false);
}

void DropPreview::Show(const DropEffects::Outcome& outcome) {
    shown_ = true;
    current_ = outcome;
    bool marked[BoardRules::kSize][BoardRules::kSize] = {};
    float alpha[BoardRules::kSize][BoardRules::kSize] = {};
    std::vector<BoardRules::Cell> cells = outcome.Marked();
    // Marked cells start out as sure; the steps below can only make them fainter.
    for (const BoardRules::Cell& c : cells) {
        marked[c.x][c.y] = true;
        alpha[c.x][c.y] = kSureAlpha;
    }
    // A cell is framed faint when any of its steps depends on a draw.
    for (const DropEffects::Step& s : outcome.steps)
        if (!s.certain && marked[s.x][s.y]) alpha[s.x][s.y] = kUnsureAlpha;
    for (int x = 0; x < BoardRules::kSize; ++x) {
        for (int y = 0; y < BoardRules::kSize; ++y) {
            for (Node* m : {marks[x][y], tints[x][y]}) {
                if (!m) continue;
                // Set for unmarked cells as well, which clears the marks of the previous outcome.
                m->SetActive(marked[x][y]);
                if (marked[x][y] && m->group) m->group->alpha = alpha[x][y];
            }
        }
    }
    if (!yield) return;
    // Counts only the rows in use, so that they close up. With food 0, industry 3 and culture -2,
    // industry sits at y 0 and culture at -60.
    int row = 0;
    for (int i = 0; i < 3; ++i) {
        int amount = outcome.yield.Of(kResources[i]);
        Node* r = amounts[i];
        if (!r) continue;
        r->SetActive(amount != 0);
        if (amount == 0) continue;
        r->anchoredPosition = Vec2(70, -kYieldRow * static_cast<float>(row++));
        if (Node* text = r->Find("Text"); text && text->text)
            text->text->text = (amount > 0 ? "+" : "") + std::to_string(amount) + (outcome.certain ? "" : "?");
    }
    // A drop that changes cells but brings nothing shows its marks without the yield.
    yield->SetActive(row > 0);
    // Children added to the Mouse after Build would otherwise come after the yield.
    yield->SetAsLastSibling();
}

// While hidden, "at" is null, "cells" is empty and "certain" is true.
nlohmann::json DropPreview::DumpState() const {
    nlohmann::json cells = nlohmann::json::array();
    if (shown_) {
        for (const BoardRules::Cell& c : current_.Marked()) {
            bool certain = true;
            const char* change = "none";
            // A cell can have several steps. Its last step with a real change gives the name,
            // while certain holds only if all of them are: a sure fill followed by an unsure
            // combine reads "combine" and false.
            for (const DropEffects::Step& s : current_.steps) {
                if (s.x != c.x || s.y != c.y) continue;
                certain = certain && s.certain;
                if (s.change != DropEffects::Change::None) change = ChangeName(s.change);
            }
            cells.push_back({{"x", c.x}, {"y", c.y}, {"change", change}, {"certain", certain}});
        }
    }
    return {{"shown", shown_},
            {"at", shown_ ? nlohmann::json{at_.x, at_.y} : nlohmann::json()},
            {"cells", cells},
            {"yield",
             {{"food", current_.yield.food}, {"industry", current_.yield.industry}, {"culture", current_.yield.culture}}},
            {"certain", shown_ ? current_.certain : true}};
}

}  // namespace game
