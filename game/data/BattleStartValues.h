#pragma once
// The battle scene's start values as a designer tunes them: the stocks and
// board of a new game, the block pool's weights and levels, the first
// technology need, the starting skills, the calendar's era lengths, the Hero
// Mode start, and the two scene lists (block descriptions, wonder names).
// Read from "Scenes/SampleScene"; the lists come from the resources it names.
#include <string>
#include <vector>

#include "game/data/BlockKind.h"
#include "game/data/Datas.h"

namespace engine {
class Resources;
}

namespace game {

class BattleStartValues {
public:
    // What a Hero Mode game starts with instead of the normal values, and the
    // raised number a new block of each level shows there.
    struct HeroModeStart {
        int food = 0;
        int rock = 0;
        int foodCost = 0;
        int nextTechNeed = 0;
        std::vector<int> numbers;         // by level, 1 to TopNumberedLevel
        std::vector<int> cultureNumbers;  // the same for a culture block

        // The number a new block of kind and level shows; fallback for a level outside the lists.
        int Number(BlockKind kind, int level, int fallback) const;
    };

    // Block kinds and era indexes the game logic is written for.
    static constexpr int KindCount = kBlockKindCount;
    static constexpr int EraCount = 7;
    // The board grows from exactly this square (to 10 x 5, then 10 x 10).
    static constexpr int StartRegion = 5;
    // Wonder levels a save may hold are 0-99, so every one needs a name.
    static constexpr int WonderNameCount = 100;
    // Resource blocks reach level 5 at most, so Hero Mode raises levels 1 to 5.
    static constexpr int TopNumberedLevel = 5;

    int food = 0;
    int rock = 0;  // industry
    int culture = 0;
    int foodCost = 0;
    int speed = 0;
    int hightLimit = 0;
    int wideLimit = 0;
    std::vector<int> limits;
    std::vector<int> lows;
    std::vector<int> gailv;
    int nextTechNeed = 0;
    std::vector<int> unlockTechs;
    std::vector<int> skillCounts;
    std::vector<int> skillNumbers;  // the skill bar's first skills
    std::vector<int> ageturns;      // turns each era lasts, by era index
    HeroModeStart heroMode;
    std::vector<BlockGuide> blockGuides;
    std::vector<WonderName> wonderNames;
    // Where the values were read from ("Scenes/SampleScene"), for messages.
    std::string resourcePath;

    // Reads and checks the start values at resourcePath and the lists it
    // names. Throws DataError with a "[StartValues] " message on any problem,
    // naming the file at fault (the start values or one of their lists).
    static BattleStartValues Load(const engine::Resources& resources,
                                  const std::string& resourcePath = "Scenes/SampleScene");
    // The same from texts already in hand (the lists are still read by path).
    static BattleStartValues Parse(const engine::Resources& resources, const std::string& text,
                                   const std::string& resourcePath);

    // Gives Datas the scene's values of a new game: pool weights and levels,
    // caps, first need, unlocked technologies, skill counters and the lists.
    void ApplyTo(Datas& datas) const;
};

}  // namespace game
