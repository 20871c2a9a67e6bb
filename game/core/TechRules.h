#pragma once
// The pure rules of technology progress: which technologies a technology era
// offers, how much culture the next one needs after a choice, how the food
// weight of a normal game moves as technologies are chosen, and what each
// technology does, as a list of changes in the order they are made. The
// technology panel and its effects on the scene, the core and the tests share
// them.
#include <vector>

#include "game/data/BlockKind.h"
#include "game/data/Datas.h"

namespace game {

struct TechRules {
    // The last technology era; its one technology wins the game.
    static constexpr int kFinalAge = 6;
    // The need once the last era's technology is chosen: Easy and Normal, Hard and Hell.
    static constexpr int kFinalNeedNormal = 300;
    static constexpr int kFinalNeedHero = 800;
    // Technologies whose effect the skill prices or the victory look up.
    static constexpr int kCheaperSkills = 19;
    static constexpr int kVictory = 41;
    // The reach every block gets with the technology that widens it.
    static constexpr int kWideReach = 2;
    // A beast still waiting to appear when beasts are banished arrives as culture of this level.
    static constexpr int kBanishedBeastLevel = 3;
    // A normal game's food weight rises by this when the panel opens after the
    // 7th technology and falls by it after the 17th.
    static constexpr int kFoodWeightStep = 2;
    static constexpr int kFoodWeightUpAt = 7;
    static constexpr int kFoodWeightDownAt = 17;

    // Every row of table not yet in unlocked whose era is age, in table order.
    static std::vector<NewTechJson> Offer(const std::vector<NewTechJson>& table, const std::vector<int>& unlocked,
                                          int age);
    // The same by number, from each technology's era (techAges[number]).
    static std::vector<int> OfferNumbers(const std::vector<int>& techAges, const std::vector<int>& unlocked, int age);
    // The culture needed for the next technology after the chosen-th choice in
    // technology era age at difficulty (1 Easy ... 4 Hell); lastOfFinalAge says
    // the era's last technology was just chosen in the final era. Any other
    // difficulty keeps current.
    static int NextNeed(int difficulty, int chosen, int age, bool lastOfFinalAge, int current);
    // When the panel opens in a normal game after the 7th or 17th technology,
    // the food weight moves, once per technology count (adjustedAt keeps it), never below 0.
    static void AdjustFoodWeight(bool heroMode, int nowTech, int& adjustedAt, std::vector<int>& gailv);

    // --- what a technology does ---
    enum class Op {
        AddSkill,       // skill value joins the bar
        RemoveSkill,    // the first copy of skill value leaves the bar
        SetCap,         // the level cap of kind becomes value (limits)
        Raise,          // new blocks of kind come at level value; standing and waiting ones up to from rise to it
        RaiseWarLevel,  // new wars come one level higher
        RecheckKind,    // the land rule lifted: every block of kind is checked for a match at once
        BanishBeasts,   // no more beasts: their weight 0, a new bag, skill value retired, beasts on the board
                        // destroyed and waiting ones turned into culture of kBanishedBeastLevel
        WidenReach,     // every block's reach becomes value (a skill's larger reach stays)
        RefreshPrices,  // the skills' prices change (they look the technology up)
        Victory,        // the game is won
    };
    struct Effect {
        Op op;
        BlockKind kind = BlockKind::Empty;
        int value = 0;
        int from = 0;
    };
    // What technology tech does, in order; nothing for 0 and unknown numbers.
    static std::vector<Effect> Effects(int tech);

    // --- lists indexed by kind or holding skill numbers ---
    // Sets entry kind of list when the list has it; false for a short list.
    static bool SetEntry(std::vector<int>& list, BlockKind kind, int value);
    // Entry kind of list, 0 when the list has none.
    static int Entry(const std::vector<int>& list, BlockKind kind);
    // Removes the first copy of value from list, if any.
    static void RemoveFirst(std::vector<int>& list, int value);
};

}  // namespace game
