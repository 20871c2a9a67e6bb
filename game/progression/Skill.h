#pragma once
// One skill slot of the bottom bar, and the ghost icon the pointer carries
// while a skill (or a hero) is dragged. A slot shows its skill's picture and
// price; dragged onto a board cell and released, it checks that the cell
// suits the skill, charges the price in industry and acts on the cell.
#include <string>

#include "game/core/DropEffects.h"
#include "game/core/SkillRules.h"
#include "game/input/GameplayDragSource.h"
#include "game/progression/TechEffects.h"

namespace game {

class Block;
class World;

class Skill : public GameplayDragSource {
public:
    // Picture sheet entries: skill 0's icon, and skill n's at this base + n.
    static constexpr int kFirstSkillPicture = 70;
    static constexpr int kSkillPictureBase = 47;
    // Pictures of the gathering blocks that skills 8 and 14 make.
    static constexpr int kGatherFoodPicture = 55;
    static constexpr int kGatherCulturePicture = 61;
    // Slot of the refusal in the skill sounds (skills 0-16 sound their own number).
    static constexpr int kRefusedSound = 17;
    // The highest skill number that has an effect.
    static constexpr int kLastSkill = DropEffects::kLastSkill;
    // Technology that makes every skill one industry cheaper.
    static constexpr int kCheaperSkillsTech = TechEffects::kCheaperSkills;
    // The wonder skill, whose price grows by 2 x difficulty + 6 per wonder on the board.
    static constexpr int kWonderSkill = SkillRules::kWonderSkill;
    // A hovered slot grows to this scale.
    static constexpr float kHoverScale = 1.07f;

    explicit Skill(std::string name = "Skill") : GameplayDragSource(std::move(name)) {}

    // --- fields (the skill's picture is the slot's own image) ---
    engine::Node* text = nullptr;  // the price label
    int number = 0;                 // the skill in this slot
    int cost = 0;                   // price in industry, computed when the slot is refreshed
    World* world = nullptr;

    // Shows skill n with its current price (difficulty, technology 19, wonders on the board).
    void UpdateSkill(int n);
    // Pointer came over the slot (not during a drag): it grows and describes its skill.
    void HightLight();
    // Pointer left: rest size, the description hidden.
    void NoHighLight();
    // Acts on the drop cell World::showingBlock: condition first, then payment, then the effect.
    void UseSkill();
    // The bar well this slot is (0 the first; 0 outside a bar).
    int Well() const;

    // The price of skill n at a difficulty (1-4) with or without technology 19 and
    // with this many wonders on the board; fallback for any other difficulty.
    static int Price(const World& world, int n, int fallback);
    // True when cell t suits skill n (numbers above 16 never do).
    static bool Suits(int n, const Block& t);

    World* DragWorld() const override { return world; }
    // This skill used on cell, when the industry covers its price.
    DropEffects::Outcome PreviewDrop(const Block& cell) const override;
    bool OnPointerEnter(engine::PointerEvent& e) override;
    bool OnPointerExit(engine::PointerEvent& e) override;

protected:
    // A skill number that is a row of the skill table.
    bool CanBeginDrag() override;
    // Hides the picture; the pointer shows the ghost and the area frame follows the pointer.
    void BeginDragVisuals() override;
    // Shows the picture; hides the ghost and the frame.
    void RestoreDragVisuals() override;
    // Uses the skill on the drop cell.
    void CommitDrag() override;

    // Whether the slot's picture is drawn (the slot keeps taking the pointer either way).
    void ShowPicture(bool shown);

private:
    // The effect of skill number on cell t (its condition already met and its price paid).
    void Apply(Block& t);
};

}  // namespace game
