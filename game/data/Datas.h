#pragma once
// The battle scene's data holder: the four content tables and the two scene
// lists, the block pool with its weights, the technology progress and the
// statistics of the victory report. Everything but the board itself that
// describes a running game lives here; other controllers read and write the
// fields directly. The table records share this file.
#include <functional>
#include <string>
#include <vector>

#include "game/data/BlockKind.h"

namespace pure {
class Random;
}

namespace game {

class World;

// One technology: a row of "Json/newtech".
struct NewTechJson {
    std::string name;         // Chinese name
    int number = 0;           // technology number = row index; picks the effect
    int culture = 0;          // kept in the table; the game does not read it
    std::string discription;  // Chinese description
    int age = 0;              // technology era in which it is offered
    std::string englishName;
    std::string englishDis;
};

// One skill: a row of "Json/skill".
struct SkillJson {
    std::string name;  // Chinese name
    int number = 0;    // skill number = row index
    int cost = 0;      // kept in the table; the game does not read it
    int cost1 = 0;     // industry price at difficulty 1 (Easy) ...
    int cost2 = 0;
    int cost3 = 0;
    int cost4 = 0;     // ... to difficulty 4 (Hell)
    int hardCost = 0;  // kept in the table; the game does not read it
    std::string discription;
    std::string english;  // English name
    std::string englishDiscription;
};

// One era of the calendar: a row of "Json/age".
struct Age {
    std::string name;          // Chinese era name
    int number = 0;            // era index = row index
    std::string discription1;  // Chinese era text, normal game
    std::string discription2;  // Chinese era text, Hero Mode
    std::string englishName;
    std::string englishDis1;
    std::string englishDis2;
};

// One hero: a row of "Json/hero".
struct HeroJson {
    std::string name;  // Chinese name
    int number = 0;    // hero number = row index; picks the action
    std::string discription;
    int startAge = 0;  // first era index in which the hero can be offered
    int endAge = 0;    // last era index in which the hero can be offered
    std::string englishName;
    std::string englishDis;
};

// Description of one block kind; entry k describes kind k.
struct BlockGuide {
    std::string name;
    int number = 0;  // at run time: how often this description has been shown
    std::string discription;
    std::string englishName;
    std::string englishDis;
};

// Name of one wonder; entry i names the wonder of level i.
struct WonderName {
    std::string name;
    std::string english;
};

class Datas {
public:
    // x and y of a queued block that may take any free cell.
    static constexpr int AnyCell = 999;
    // Heroes 0-24: the rows of the heroes table, one portrait each.
    static constexpr int kHeroCount = 25;

    std::vector<int> limits;  // level cap per block kind: kind k rises at most to limits[k] - 1
    std::vector<int> lows;    // level of a block drawn from the pool, per kind
    std::vector<int> gailv;   // weight of each kind in one bag of the pool
    std::vector<int> pool;    // the current bag of kinds, in drawing order
    int poolNumber = 0;       // index of the next kind to draw
    World* world = nullptr;   // the board controller
    std::vector<NewTechJson> newTechjsons;
    std::vector<SkillJson> skilljsons;
    std::vector<BlockGuide> blockGuides;
    std::vector<HeroJson> heroJsons;
    // Hero portraits by hero number as picture resource paths; entry 31 is the
    // picture a hero slot shows while its hero is being dragged.
    std::vector<std::string> heroSprites;
    std::vector<WonderName> wonderNames;
    std::vector<Age> ages;
    std::vector<int> unlockTechs;  // unlocked technologies, in the order chosen
    int nowTech = 0;               // technologies chosen so far
    int weightAdjustedAt = -1;     // the technology count the food weight last moved at (-1: never)
    int nowAge = 0;                // the technology era on offer
    int nextTechNeed = 0;          // culture needed for the next technology
    int AddReported = 0;           // 1 when this game records statistics for the report
    int foodProduction = 0;
    int industryProduction = 0;
    int cultureProduction = 0;
    int combineCount = 0;
    int wonderBuild = 0;
    int monsterKill = 0;
    int wars = 0;
    int nuclearBomb = 0;
    std::vector<int> skillCounts;  // uses per skill number

    // The game's one seeded random source; the scene sets it before any draw.
    pure::Random* random = nullptr;
    // Where a drawn block is queued: the scene points this at
    // World::NewBlock(x, y, kind, level).
    std::function<void(int x, int y, BlockKind kind, int level)> queueBlock;
    // What a technology changes: the board's controller points this at
    // TechEffects::Apply on this record.
    std::function<void(int tech)> applyTech;

    // Start step: nothing to do; the scene and the table loader fill the fields.
    void Start() {}

    // Rebuilds the bag from the weights in a random order and draws from its start.
    void NewPoor();
    // Draws the next kind (a new bag when this one is used up) and queues one
    // block of it at any free cell, at the level lows[kind].
    void NewBlock();
    // Draws the next kind as NewBlock does, without queueing it: false when
    // there is nothing to draw or the kind has no level.
    bool DrawKind(BlockKind& kind, int& level);
    // Applies the effect of technology tech. It needs the board, the skill bar
    // and the victory screen, so the work is done by TechEffects (applyTech).
    void CheckTech(int tech);
};

}  // namespace game
