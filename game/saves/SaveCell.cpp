/*
 * Drives one cell of the slot screen: hover look, label texts and the small picture of the saved
 * board. Presses and deletes go on to the SaveGame controller with the cell's slot number. The
 * cells share the controller's showingSaveCell, which the highlighted cell claims and gives up
 * again. ShowMiniature repaints the same tiles for whichever slot it is given.
 */
#include "game/saves/SaveCell.h"

#include "engine/ui/PointerEvent.h"
#include "game/board/Block.h"
#include "game/board/World.h"
#include "game/effects/Sound.h"
#include "game/data/SaveData.h"
#include "game/saves/SaveGame.h"
#include "game/settings/Texts.h"

namespace game {

using enum BlockKind;

namespace {

// Miniature colours by block kind, brighter for higher levels.
engine::Color KindColour(BlockKind kind) {
    switch (kind) {
        case Culture: return engine::Color::Hex(0x5b8fd6);
        case Food: return engine::Color::Hex(0x6fbf4a);
        case Industry: return engine::Color::Hex(0xb07a45);
        case Wonder: return engine::Color::Hex(0xf2c84b);
        case Beast: return engine::Color::Hex(0x8c4a9e);
        case War: return engine::Color::Hex(0xd94a3a);
        case Bomb: return engine::Color::Hex(0x3a3a3a);
        default: return engine::Color::Hex(0x5a4a36);  // an empty cell in play
    }
}
const engine::Color kOutOfPlay = engine::Color::Hex(0x1e1710);
constexpr int kTopLevel = 5;

void SetLabel(engine::Node* node, const std::string& value) {
    if (node && node->text) node->text->text = value;
}

}  // namespace

void SaveCell::SaveOrLoad() {
    if (saveGame) saveGame->SaveOrLoad(number);
}

void SaveCell::Delete() {
    if (saveGame) saveGame->Delete(number);
}

void SaveCell::HightLight() {
    localScale = engine::Vec2(kHighlightScale, kHighlightScale);
    if (outline) outline->SetActive(true);
    if (!saveGame) return;
    saveGame->showingSaveCell = this;
    if (saveGame->world && saveGame->world->sound) saveGame->world->sound->PlaySound(saveGame->world->sound->selection);
}

void SaveCell::NoHightLight() {
    localScale = engine::Vec2(1, 1);
    if (outline) outline->SetActive(false);
    // Gives the claim up only while it is still this cell's: if another cell was entered before
    // this one's exit arrived, that newer claim stays.
    if (saveGame && saveGame->showingSaveCell == this) saveGame->showingSaveCell = nullptr;
}

bool SaveCell::OnPointerEnter(engine::PointerEvent&) {
    HightLight();
    return false;
}

bool SaveCell::OnPointerExit(engine::PointerEvent&) {
    NoHightLight();
    return false;
}

std::string SaveCell::DifficultyLabel(int difficulty, Language language) {
    switch (difficulty) {
        case 1: return TrC(language, "save slot", "Easy");
        case 2: return TrC(language, "save slot", "Normal");
        case 3: return TrC(language, "save slot", "Hard");
        case 4: return TrC(language, "save slot", "Hell");
        default: return Tr(language, "Invalid Save");
    }
}

std::string SaveCell::SummaryText(const SaveData& slot, Language language) {
    // The values follow the placeholder numbers, so their order matters; rock is the stock shown
    // as Industry.
    return Fill(Tr(language, "Food {0} · Industry {1} · Culture {2} · Turn {3}"),
                {std::to_string(slot.food), std::to_string(slot.rock), std::to_string(slot.culture),
                 std::to_string(slot.Scoreturn)});
}

void SaveCell::ShowMiniature(const SaveData& slot, Language language) {
    // The tiles keep their old colours while hidden; the next used slot repaints them all before
    // they show.
    if (!slot.exist) {
        if (miniature) miniature->SetActive(false);
        SetLabel(summary, "");
        return;
    }
    SetLabel(summary, SummaryText(slot, language));
    // Without the full set of tiles the indexing below would run past the end, so only the summary
    // line changes then.
    if (!miniature || tiles.size() != static_cast<size_t>(World::kSize * World::kSize)) return;
    for (int y = 0; y < World::kSize; ++y) {
        for (int x = 0; x < World::kSize; ++x) {
            engine::Node* tile = tiles[x + World::kSize * y];
            bool inPlay = x < slot.wideLimit && y < slot.hightLimit;
            // Painting every tile first wipes the previous slot's blocks and darkens the columns
            // and rows beyond the saved board limits.
            tile->image->color = inPlay ? KindColour(Empty) : kOutOfPlay;
        }
    }
    // Drawn from the slot's own cell records; a record off the board is skipped.
    if (slot.blockDatas) {
        for (const std::optional<BlockData>& cell : *slot.blockDatas) {
            // An x past the side would not fail but land in the next row: with a side of 10, x 10
            // and y 0 give tile 10, which belongs to x 0, y 1.
            if (!cell || cell->x < 0 || cell->y < 0 || cell->x >= World::kSize || cell->y >= World::kSize) continue;
            BlockKind kind = ToBlockKind(cell->kind);
            engine::Color c = KindColour(kind);
            // Only resources are shaded by level. Level 3 gives 0.66 + 0.34 * 2 / 4 = 0.83; levels
            // below 1 or above 5 are clamped to the ends.
            if (IsResource(kind)) {
                // Level 1 at two thirds of the colour, level 5 at full.
                float shade = 0.66f + 0.34f * std::min(std::max(cell->level - 1, 0), kTopLevel - 1) / (kTopLevel - 1);
                c = engine::Color(c.r * shade, c.g * shade, c.b * shade, 1);
            }
            tiles[cell->x + World::kSize * cell->y]->image->color = c;
        }
    }
    miniature->SetActive(true);
}

}  // namespace game
