#pragma once
// One slot of the slot screen: the era, year, time, mode and difficulty of
// the game it holds and its seed, a miniature of the saved board with its stocks and turn,
// and a delete button. A press asks the controller to save into it or load
// it; the pointer over it highlights it with a larger scale and an outline.
// An empty slot reads "Empty" and has no delete button.
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/settings/Language.h"

namespace game {

class SaveGame;
struct SaveData;

class SaveCell : public engine::Node {
public:
    // The scale of a highlighted cell.
    static constexpr float kHighlightScale = 1.05f;

    explicit SaveCell(std::string name = "SaveCell") : Node(std::move(name)) {}

    engine::Node* age = nullptr;
    engine::Node* year = nullptr;
    engine::Node* time = nullptr;
    engine::Node* hard = nullptr;
    engine::Node* difficulty = nullptr;
    SaveGame* saveGame = nullptr;
    int number = 0;                   // the slot shown: 0, 1 or 2
    engine::Node* outline = nullptr;  // the frame shown while highlighted
    // The miniature: 10 x 10 tiles in row order, and the stocks and turn line.
    engine::Node* miniature = nullptr;
    std::vector<engine::Node*> tiles;
    engine::Node* summary = nullptr;
    // Shown only while the slot is empty: the word that says so.
    engine::Node* empty = nullptr;
    // Shown only while the slot holds a game.
    engine::Node* deleteButton = nullptr;
    engine::Node* seed = nullptr;  // the saved game's seed, above the delete button

    // Saves into this slot or loads it, as the screen's mode says.
    void SaveOrLoad();
    void Delete();
    void HightLight();
    void NoHightLight();
    // Draws the miniature of slot; hides it for an empty slot.
    void ShowMiniature(const SaveData& slot, Language language);

    // The difficulty label of a slot ("Invalid Save" / "存档失效" for an unknown one).
    static std::string DifficultyLabel(int difficulty, Language language);
    // The stocks and turn line under the miniature.
    static std::string SummaryText(const SaveData& slot, Language language);

    bool OnPointerEnter(engine::PointerEvent& e) override;
    bool OnPointerExit(engine::PointerEvent& e) override;
};

}  // namespace game
