#pragma once
// The parts of the bottom bar beyond the three resource slots, as the
// battle scene lays them out: the slots' names and descriptions in both
// languages, two rows of skill slots in the middle of the bar and, for Hero
// Mode, a column of hero slots above the bar's left end. A slot's well stays
// when the slot is empty; its icon shows only while it holds something.
namespace game {

class ButtomUI;

class BarLayout {
public:
    // Room for every skill the player can own at once (ten, late in the game).
    static constexpr int kSkillSlots = 10;
    static constexpr int kSkillColumns = 5;
    // One hero per era page and the first pick: seven at most.
    static constexpr int kHeroSlots = 7;
    // Skill slots in bar units: size and distance between neighbours.
    static constexpr float kSkillSize = 88;
    static constexpr float kSkillPitch = 96;
    static constexpr float kSkillLeftX = 0;     // centre of the first column
    static constexpr float kSkillTopY = 40;     // centre of the upper row
    // Hero slots: a column over the bar's left end, clear of the board.
    static constexpr float kHeroSize = 92;
    static constexpr float kHeroPitch = 102;
    static constexpr float kHeroX = -875;
    static constexpr float kHeroBottomY = 250;

    // Builds the slots into the bar and fills the slots' scene strings.
    static void Build(ButtomUI& bar);
};

}  // namespace game
