/*
 * Adds the skill and hero slots to a bar that already has its resource slots, and gives those
 * slots their descriptions. Wells and contents are appended to the bar's lists in step, so one
 * index names the same slot in both; Build is therefore meant to run once per bar, after bar.world
 * is set, which the heroes receive.
 */
#include "game/scenes/BarLayout.h"

#include <string>

#include "game/bar/ButtomUI.h"
#include "game/bar/Resource.h"
#include "game/progression/Hero.h"
#include "game/settings/Texts.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

Node* Well(Node& parent, const std::string& name, Vec2 position, float size) {
    Node* well = parent.Add<Node>(name);
    well->SetCentered(position, {size, size});
    well->AddImage("Pictures/Panels/slot_frame", Color(1, 1, 1, 0.85f));
    return well;
}

Node* SlotIcon(Node& well, const std::string& picture, float size) {
    Node* icon = well.Add<Node>("Icon");
    icon->SetCentered({0, 0}, {size, size});
    icon->AddImage(picture).preserveAspect = true;
    icon->SetActive(false);
    return icon;
}

// A bar without one of the resource slots is accepted; its text is simply left out.
void Describe(Resource* slot, const char* englishDis) {
    if (slot) slot->englishDis = englishDis;
}

}  // namespace

void BarLayout::Build(ButtomUI& bar) {
    Describe(bar.food, N_("Every turn eats food; the number in brackets is the cost of one turn. If food stays below zero too "
             "long, the civilisation falls. Combine food blocks to gain food."));
    Describe(bar.rock, N_("Industry pays for skills: drag a skill from the bar onto the board. Combine industry blocks to gain "
             "industry."));
    Describe(bar.culture, N_("Culture pays for technologies; after the slash is the culture the next one needs. When there is "
             "enough, click here to choose a technology."));

    Node* skills = bar.Add<Node>("Skills");
    skills->SetStretch();
    for (int i = 0; i < kSkillSlots; ++i) {
        int column = i % kSkillColumns;
        int row = i / kSkillColumns;
        // Fills the upper row from the left, then the lower one: slot 7 is column 2, row 1, at x =
        // 0 + 2 * 96 = 192 and y = 40 - 96 = -56.
        Vec2 at(kSkillLeftX + kSkillPitch * static_cast<float>(column), kSkillTopY - kSkillPitch * static_cast<float>(row));
        Node* well = Well(*skills, "SkillWell" + std::to_string(i), at, kSkillSize);
        bar.skillWells.push_back(well);
        bar.skills.push_back(SlotIcon(*well, "Pictures/Blocks/block_70", kSkillSize - 14));
    }

    Node* heroes = bar.Add<Node>("Heroes");
    heroes->SetStretch();
    for (int i = 0; i < kHeroSlots; ++i) {
        // The column grows upwards from the first slot: slot 6 lies at 250 + 6 * 102 = 862.
        Vec2 at(kHeroX, kHeroBottomY + kHeroPitch * static_cast<float>(i));
        Node* well = Well(*heroes, "HeroWell" + std::to_string(i), at, kHeroSize);
        Node* empty = well->Add<Node>("Empty");
        empty->SetCentered({0, 0}, {kHeroSize - 18, kHeroSize - 18});
        empty->AddImage("Pictures/Heroes/hero_empty", Color(1, 1, 1, 0.45f)).raycastTarget = false;
        bar.heroWells.push_back(well);
        bar.heroes.push_back(Hero::Create(*well, kHeroSize - 10, bar.world));
    }
}

}  // namespace game
