#pragma once
// The bottom bar: the three resource slots with their pending amounts, the
// culture gauge, the hunger marker, the new-technology marker and the
// calendar. Every change of food, industry or culture enters here through
// ChangeResource and reaches the stock in steps through its slot.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "game/data/BlockKind.h"

namespace game {

class Hero;
class Resource;
class TimeScore;
class World;

class ButtomUI : public engine::Node {
public:
    // A full refresh warns of hunger at or below this many turns of food.
    static constexpr int kFullRefreshHungerTurns = 5;
    // A step-by-step refresh warns only at or below this many.
    static constexpr int kStepHungerTurns = 3;

    explicit ButtomUI(std::string name = "ButtomUI") : Node(std::move(name)) {}

    Resource* food = nullptr;
    Resource* rock = nullptr;
    Resource* culture = nullptr;
    World* world = nullptr;
    std::vector<engine::Node*> skills;
    std::vector<int> skillNumbers;
    std::vector<Hero*> heroes;
    std::vector<int> heroNumbers;
    engine::Node* cultureFill = nullptr;
    engine::Node* hungry = nullptr;
    TimeScore* timeScore = nullptr;
    engine::Node* techAwake = nullptr;
    engine::Node* hungryText = nullptr;

    // Picture sheet index of skill 0's icon, and of skill n's (n >= 1) from this base.
    static constexpr int kFirstSkillPicture = 70;
    static constexpr int kSkillPictureBase = 47;
    // The new-technology marker swells by this much, this often (seconds).
    static constexpr float kMarkerGrowth = 0.08f;
    static constexpr float kMarkerPeriod = 1.2f;

    // The wells of the skill and hero slots: they stay while a slot is empty.
    std::vector<engine::Node*> skillWells;
    std::vector<engine::Node*> heroWells;

    // Slots, calendar and the hunger text in the current language.
    void Start() override;
    // Fills the bar's own texts again, in the player's language.
    void ChangeLanguage();
    // Lets the new-technology marker breathe while it is shown.
    void Update(float deltaTime) override;

    // The one entry for resource changes of culture, food or industry; other kinds are ignored.
    void ChangeResource(BlockKind kind, int number);
    // Refreshes all three slots at once (the stricter hunger warning).
    void AllChange();
    // Shows as many skill or hero slots as the player owns.
    void UpdateSkill();
    void UpdateHero();

    // Texts of the slots as the bar shows them.
    void ShowFood(int hungerTurns);
    void ShowIndustry();
    void ShowCulture();

    // What the bar shows, for the headless driver's dumps.
    nlohmann::json DumpState() const;

private:
    float markerTime_ = 0;
};

}  // namespace game
