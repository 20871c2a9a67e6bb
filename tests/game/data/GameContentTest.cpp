// The content the game ships with: the four tables under assets/Json, the
// battle scene's start values and its lists. These checks hold the data to
// what the game logic relies on, so a designer's edit that would break a game
// fails here instead of in play.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/GameConfig.h"
#include "game/data/BattleStartValues.h"
#include "game/data/ImportJson.h"

namespace game {
namespace {

using ::testing::HasSubstr;

constexpr int kTechnologies = 42;  // rows 0-41; 41 wins the game
constexpr int kSkills = 17;        // skills 0-16
constexpr int kEras = 7;           // era indexes 0-6
constexpr int kHeroes = 25;        // heroes 0-24
constexpr int kVictory = 41;
// Offers are drawn for era indexes 0 to 7: after a pick in the last era (6)
// the next offer is drawn for era 7 even though that era never comes.
constexpr int kLastOfferEra = 7;

const engine::Resources& Shipped() {
    static const engine::Resources shipped(GameConfig());
    return shipped;
}

class GameContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Log::SetQuiet(true);
        loader = new ImportJson;
        datas = new Datas;
        loader->datas = datas;
        loader->resources = &Shipped();
        loader->Awake();
        engine::Log::SetQuiet(false);
    }
    static void TearDownTestSuite() {
        delete loader;
        delete datas;
    }

    static const NewTechJson& Tech(int n) { return datas->newTechjsons.at(n); }

    static ImportJson* loader;
    static Datas* datas;
};

ImportJson* GameContent::loader = nullptr;
Datas* GameContent::datas = nullptr;

// True when text holds a CJK ideograph or Chinese full-width punctuation
// (all of them three-byte sequences in UTF-8).
bool HasChinese(const std::string& text) {
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        if ((lead & 0xF0) != 0xE0) continue;
        unsigned code = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                        (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
        if ((code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3000 && code <= 0x303F) ||
            (code >= 0xFF00 && code <= 0xFFEF))
            return true;
    }
    return false;
}

void ExpectChinese(const std::string& text, const std::string& what) {
    EXPECT_TRUE(HasChinese(text)) << what << " should be Chinese: \"" << text << "\"";
}
void ExpectEnglish(const std::string& text, const std::string& what) {
    EXPECT_FALSE(text.empty()) << what << " is empty";
    EXPECT_FALSE(HasChinese(text)) << what << " should be English: \"" << text << "\"";
}

TEST_F(GameContent, TheShippedTablesLoadCompletely) {
    ASSERT_TRUE(loader->LoadedSuccessfully()) << loader->ErrorMessage();
    EXPECT_EQ(datas->newTechjsons.size(), size_t(kTechnologies));
    EXPECT_EQ(datas->skilljsons.size(), size_t(kSkills));
    EXPECT_EQ(datas->ages.size(), size_t(kEras));
    EXPECT_EQ(datas->heroJsons.size(), size_t(kHeroes));
}

TEST_F(GameContent, EveryRowSpeaksBothLanguages) {
    ASSERT_TRUE(loader->LoadedSuccessfully());
    for (const NewTechJson& t : datas->newTechjsons) {
        std::string row = "technology " + std::to_string(t.number);
        ExpectChinese(t.name, row + " name");
        ExpectChinese(t.discription, row + " discription");
        ExpectEnglish(t.englishName, row + " englishName");
        ExpectEnglish(t.englishDis, row + " englishDis");
    }
    for (const SkillJson& s : datas->skilljsons) {
        std::string row = "skill " + std::to_string(s.number);
        ExpectChinese(s.name, row + " name");
        ExpectChinese(s.discription, row + " discription");
        ExpectEnglish(s.english, row + " english");
        ExpectEnglish(s.englishDiscription, row + " englishDiscription");
    }
    for (const Age& a : datas->ages) {
        std::string row = "era " + std::to_string(a.number);
        ExpectChinese(a.name, row + " name");
        ExpectChinese(a.discription1, row + " discription1");
        ExpectChinese(a.discription2, row + " discription2");
        ExpectEnglish(a.englishName, row + " englishName");
        ExpectEnglish(a.englishDis1, row + " englishDis1");
        ExpectEnglish(a.englishDis2, row + " englishDis2");
    }
    for (const HeroJson& h : datas->heroJsons) {
        std::string row = "hero " + std::to_string(h.number);
        ExpectChinese(h.name, row + " name");
        ExpectChinese(h.discription, row + " discription");
        ExpectEnglish(h.englishName, row + " englishName");
        ExpectEnglish(h.englishDis, row + " englishDis");
    }
}

TEST_F(GameContent, EveryEraOffersTechnologiesButRowZeroIsNeverOffered) {
    ASSERT_TRUE(loader->LoadedSuccessfully());
    // Row 0 has no picture (technology n shows picture n - 1): its era must
    // never be one the panel offers.
    EXPECT_TRUE(Tech(0).age < 0 || Tech(0).age >= kEras) << "row 0 is in era " << Tech(0).age;
    std::map<int, int> perEra;
    for (int n = 1; n < kTechnologies; ++n) {
        SCOPED_TRACE(n);
        EXPECT_GE(Tech(n).age, 0);
        EXPECT_LT(Tech(n).age, kEras);
        perEra[Tech(n).age] += 1;
    }
    for (int era = 0; era < kEras; ++era) EXPECT_GT(perEra[era], 0) << "era " << era << " has no technology";
}

TEST_F(GameContent, VictoryIsTheOnlyTechnologyOfTheLastEra) {
    ASSERT_TRUE(loader->LoadedSuccessfully());
    EXPECT_EQ(Tech(kVictory).age, kEras - 1);
    for (int n = 1; n < kVictory; ++n) EXPECT_LT(Tech(n).age, Tech(kVictory).age) << "technology " << n;
}

// Technology effects that only make sense in order. Technologies of one era
// can be chosen in any order, so the first must come in an earlier era.
struct TechOrder {
    int earlier, later;
    const char* why;
};

const TechOrder kTechOrders[] = {
    {2, 11, "food cap 3 before 4"},       {11, 22, "food cap 4 before 5"},       {22, 36, "food cap 5 before 6"},
    {3, 9, "culture cap 3 before 4"},     {9, 20, "culture cap 4 before 5"},     {20, 31, "culture cap 5 before 6"},
    {5, 12, "industry cap 3 before 4"},   {12, 21, "industry cap 4 before 5"},   {21, 38, "industry cap 5 before 6"},
    {3, 13, "culture arrives at 2 only below a cap of 3"},
    {9, 27, "culture arrives at 3 only below a cap of 4"},
    {13, 27, "culture arrives at 2 before it arrives at 3"},
    {31, 40, "culture arrives at 5 only below a cap of 6"},
    {27, 40, "culture arrives at 3 before it arrives at 5"},
    {2, 14, "food arrives at 2 only below a cap of 3"},
    {11, 34, "food arrives at 3 only below a cap of 4"},
    {14, 34, "food arrives at 2 before it arrives at 3"},
    {5, 15, "industry arrives at 2 only below a cap of 3"},
    {12, 29, "industry arrives at 3 only below a cap of 4"},
    {15, 29, "industry arrives at 2 before it arrives at 3"},
    {1, 18, "skill 1 is added before it is retired"},
    {6, 24, "skill 3 is added before it is retired"},
    {8, 16, "skill 5 is added before it is retired"},
    {16, 30, "skill 7 is added before it is retired"},
    {17, 23, "skill 8 is added before it is retired"},
    {18, 25, "skill 9 is added before it is retired"},
};

TEST_F(GameContent, TechnologiesThatBuildOnOthersComeInLaterEras) {
    ASSERT_TRUE(loader->LoadedSuccessfully());
    for (const TechOrder& o : kTechOrders) {
        SCOPED_TRACE(o.why);
        EXPECT_LT(Tech(o.earlier).age, Tech(o.later).age)
            << "technology " << o.earlier << " (era " << Tech(o.earlier).age << ") must come before " << o.later
            << " (era " << Tech(o.later).age << ")";
    }
}

// Technologies that add or retire a skill name it in both languages; the
// names must be the skill table's, so a renamed skill is renamed everywhere.
struct SkillMention {
    int tech;
    int skill;
};

const SkillMention kSkillMentions[] = {
    {1, 1},  {4, 2},  {6, 3},   {7, 4},   {8, 5},   {10, 6},  {14, 0},  {16, 5},  {16, 7},  {17, 8},  {18, 1},
    {18, 9}, {23, 8}, {24, 3},  {24, 10}, {25, 9},  {26, 11}, {28, 12}, {30, 7},  {30, 13}, {32, 14}, {37, 15},
    {39, 16},
};

TEST_F(GameContent, TextsNameSkillsAndTechnologiesAsTheTablesDo) {
    ASSERT_TRUE(loader->LoadedSuccessfully());
    for (const SkillMention& m : kSkillMentions) {
        SCOPED_TRACE("technology " + std::to_string(m.tech) + ", skill " + std::to_string(m.skill));
        const SkillJson& skill = datas->skilljsons.at(m.skill);
        EXPECT_THAT(Tech(m.tech).discription, HasSubstr("「" + skill.name + "」"));
        EXPECT_THAT(Tech(m.tech).englishDis, HasSubstr(skill.english));
    }
    // The last era retires Peace Talks.
    constexpr int kPeaceTalks = 6;
    const Age& lastEra = datas->ages.at(kEras - 1);
    for (const std::string& text : {lastEra.discription1, lastEra.discription2})
        EXPECT_THAT(text, HasSubstr("「" + datas->skilljsons.at(kPeaceTalks).name + "」"));
    for (const std::string& text : {lastEra.englishDis1, lastEra.englishDis2})
        EXPECT_THAT(text, HasSubstr(datas->skilljsons.at(kPeaceTalks).english));

    // The block descriptions name the technologies that let food (23) and
    // culture (35) combine across lands.
    BattleStartValues start = BattleStartValues::Load(Shipped());
    constexpr int kCulture = game::ToNumber(game::BlockKind::Culture), kFood = game::ToNumber(game::BlockKind::Food);
    EXPECT_THAT(start.blockGuides.at(kCulture).discription, HasSubstr("「" + Tech(35).name + "」"));
    EXPECT_THAT(start.blockGuides.at(kCulture).englishDis, HasSubstr(Tech(35).englishName));
    EXPECT_THAT(start.blockGuides.at(kFood).discription, HasSubstr("「" + Tech(23).name + "」"));
    EXPECT_THAT(start.blockGuides.at(kFood).englishDis, HasSubstr(Tech(23).englishName));
}

TEST_F(GameContent, SkillPricesRiseWithDifficultyAndNeverBecomeFree) {
    ASSERT_TRUE(loader->LoadedSuccessfully());
    for (const SkillJson& s : datas->skilljsons) {
        SCOPED_TRACE("skill " + std::to_string(s.number));
        EXPECT_LT(s.cost1, s.cost2);
        EXPECT_LT(s.cost2, s.cost3);
        EXPECT_LT(s.cost3, s.cost4);
        // Machinery takes 1 off every price.
        EXPECT_GE(s.cost1 - 1, 1);
    }
}

TEST_F(GameContent, EveryHeroOfferFindsTwoHeroesNotYetTaken) {
    ASSERT_TRUE(loader->LoadedSuccessfully());
    // The offer for era a is drawn right after a pick made in era a - 1, and a
    // game picks at most once per era, so at most a heroes are taken by then;
    // in the worst case all of them are eligible for era a as well.
    for (const HeroJson& h : datas->heroJsons) {
        SCOPED_TRACE("hero " + std::to_string(h.number));
        EXPECT_GE(h.startAge, 0);
        EXPECT_LE(h.startAge, h.endAge);
        EXPECT_LE(h.endAge, kLastOfferEra);
    }
    for (int era = 0; era <= kLastOfferEra; ++era) {
        int eligible = static_cast<int>(std::count_if(datas->heroJsons.begin(), datas->heroJsons.end(), [&](const HeroJson& h) {
            return h.startAge <= era && era <= h.endAge;
        }));
        EXPECT_GE(eligible, era + 2) << "era " << era << ": " << eligible << " heroes, up to " << era
                                     << " may be taken already";
    }
}

TEST_F(GameContent, TheTimeTravellerComesOnlyOnceFifteenTurnsHavePassed) {
    ASSERT_TRUE(loader->LoadedSuccessfully());
    constexpr int kTimeTraveller = 8;
    constexpr int kTurnsBack = 15;
    BattleStartValues start = BattleStartValues::Load(Shipped());
    int firstEra = datas->heroJsons.at(kTimeTraveller).startAge;
    ASSERT_GE(firstEra, 1);
    int turnsBefore = std::accumulate(start.ageturns.begin(), start.ageturns.begin() + firstEra, 0);
    EXPECT_GE(turnsBefore, kTurnsBack);
}

TEST_F(GameContent, TheStartValuesFitTheTables) {
    ASSERT_TRUE(loader->LoadedSuccessfully());
    BattleStartValues start = BattleStartValues::Load(Shipped());
    EXPECT_EQ(start.skillCounts.size(), size_t(kSkills)) << "one counter per skill";
    EXPECT_EQ(start.ageturns.size(), datas->ages.size()) << "one era length per era";
    EXPECT_THAT(start.skillNumbers, ::testing::ElementsAre(0));
    for (int t : start.unlockTechs) EXPECT_LT(t, kTechnologies);
    EXPECT_EQ(start.speed, 1) << "Automobile turns a reach of 1 into 2";

    // Writing, Agriculture and Bronze Working set the first caps to 3; the
    // game must start below them or those technologies would do nothing.
    for (int kind = game::ToNumber(game::BlockKind::Culture); kind <= game::ToNumber(game::BlockKind::Industry); ++kind)
        EXPECT_LT(start.limits[kind], 3) << "kind " << kind;

    // Hero Mode's third era takes 1 from the food weight; food must still come.
    constexpr int kFood = game::ToNumber(game::BlockKind::Food);
    EXPECT_GE(start.gailv[kFood] - 1, 1);
}

TEST_F(GameContent, TheSceneListsDescribeEveryKindAndNameEveryWonder) {
    BattleStartValues start = BattleStartValues::Load(Shipped());
    ASSERT_EQ(start.blockGuides.size(), 8u);
    for (size_t k = 0; k < start.blockGuides.size(); ++k) {
        const BlockGuide& g = start.blockGuides[k];
        std::string row = "block guide " + std::to_string(k);
        ExpectChinese(g.name, row + " name");
        ExpectChinese(g.discription, row + " discription");
        ExpectEnglish(g.englishName, row + " englishName");
        ExpectEnglish(g.englishDis, row + " englishDis");
        EXPECT_EQ(g.number, 0) << row << " starts unshown";
    }
    ASSERT_GE(start.wonderNames.size(), 100u) << "wonder levels 0-99 each need a name";
    std::set<std::string> chinese, english;
    for (size_t i = 0; i < start.wonderNames.size(); ++i) {
        const WonderName& w = start.wonderNames[i];
        std::string row = "wonder " + std::to_string(i);
        ExpectChinese(w.name, row + " name");
        ExpectEnglish(w.english, row + " english");
        EXPECT_TRUE(chinese.insert(w.name).second) << row << " repeats " << w.name;
        EXPECT_TRUE(english.insert(w.english).second) << row << " repeats " << w.english;
    }
}

}  // namespace
}  // namespace game
