/*
 * Turns four JSON texts into typed rows and hands them to Datas together, after the last check has
 * passed. Awake is the error guard around ImportAll, which resolves each text, parses it into
 * optional rows, checks the numbering, unwraps the rows and tests them against the rules and the
 * start values. The order matters: unwrapping relies on the numbering check having refused null
 * rows, and the rule checks use a technology's number as its index. Failures travel as DataError
 * with the file at fault, and Awake turns them into the stored message, file and flag.
 */
#include "game/data/ImportJson.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/core/Utf8.h"
#include "engine/resources/Resources.h"
#include "game/data/JsonFieldReader.h"
#include "game/core/DropEffects.h"
#include "game/core/TechRules.h"

namespace game {
namespace {

const std::string kTag = "[ImportJson] ";

// Field readers, one per record, in the order of the record's fields.
void ReadRecord(const JsonFieldReader& r, NewTechJson& t) {
    // A missing key leaves its field at the record's default, so a row without "number" keeps 0
    // and passes the numbering check only as row 0.
    r.String("name", t.name);
    r.Int("number", t.number);
    r.Int("culture", t.culture);
    r.String("discription", t.discription);
    r.Int("age", t.age);
    r.String("englishName", t.englishName);
    r.String("englishDis", t.englishDis);
}

void ReadRecord(const JsonFieldReader& r, SkillJson& s) {
    r.String("name", s.name);
    r.Int("number", s.number);
    r.Int("cost", s.cost);
    r.Int("cost1", s.cost1);
    r.Int("cost2", s.cost2);
    r.Int("cost3", s.cost3);
    r.Int("cost4", s.cost4);
    r.Int("hardCost", s.hardCost);
    r.String("discription", s.discription);
    r.String("english", s.english);
    r.String("englishDiscription", s.englishDiscription);
}

void ReadRecord(const JsonFieldReader& r, Age& a) {
    r.String("name", a.name);
    r.Int("number", a.number);
    r.String("discription1", a.discription1);
    r.String("discription2", a.discription2);
    r.String("englishName", a.englishName);
    r.String("englishDis1", a.englishDis1);
    r.String("englishDis2", a.englishDis2);
}

void ReadRecord(const JsonFieldReader& r, HeroJson& h) {
    r.String("name", h.name);
    r.Int("number", h.number);
    r.String("discription", h.discription);
    r.Int("startAge", h.startAge);
    r.Int("endAge", h.endAge);
    r.String("englishName", h.englishName);
    r.String("englishDis", h.englishDis);
}

// The rows the rules act on: technologies 1 to the victory technology, skills
// 0 to the last with an effect, every calendar era, heroes 0-24.
constexpr int kTechRows = TechRules::kVictory + 1;
constexpr int kSkillRows = DropEffects::kLastSkill + 1;
constexpr int kEraRows = BattleStartValues::EraCount;
constexpr int kHeroRows = Datas::kHeroCount;

// The caller builds both strings before the call, even when the condition holds, so a message must
// not itself index a row that the condition is there to guard.
void Need(bool condition, const std::string& message, const std::string& file) {
    if (!condition) throw DataError(DataError::Kind::InvalidData, kTag + message, file);
}

std::string N(int n) { return std::to_string(n); }

bool Holds(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Dereferences every entry without a test, so empty rows must have been refused beforehand. The
// records are moved out, and the source list is not to be read again.
template <typename Record>
std::vector<Record> Unwrap(std::vector<std::optional<Record>>&& rows) {
    std::vector<Record> out;
    out.reserve(rows.size());
    for (auto& row : rows) out.push_back(std::move(*row));
    return out;
}

}  // namespace

std::optional<std::string> ImportJson::ResolveAsset(const engine::Resources* resources,
                                                    const std::optional<std::string>& sceneText,
                                                    const std::string& resourcesPath) {
    // Any text set in the scene wins, even an empty one; only an unset optional falls through to
    // the resource.
    if (sceneText) return sceneText;
    if (!resources) return std::nullopt;
    return resources->ReadText(resourcesPath);
}

// dataName supplies both the name used in messages and the path carried by the error: "skill"
// becomes "skill.json" and "Json/skill.json".
template <typename Record>
std::vector<std::optional<Record>> ImportJson::DeserializeList(const std::optional<std::string>& resource,
                                                               const std::string& dataName) {
    const std::string file = dataName + ".json";
    const std::string path = "Json/" + file;
    if (!resource)
        throw DataError(DataError::Kind::InvalidOperation,
                        kTag + "未设置 " + file + "：场景没有给出这张表，也找不到文本资源 Json/" + dataName + "。", path);

    // The depth is measured on the raw text, so an overly nested table is refused before a tree is
    // built for it.
    if (engine::JsonNestingDepth(*resource, engine::kOutsideJsonMaxDepth) > engine::kOutsideJsonMaxDepth)
        throw DataError(DataError::Kind::JsonReader,
                        kTag + file + " 嵌套超过 " + std::to_string(engine::kOutsideJsonMaxDepth) + " 层。", path);
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(*resource);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(DataError::Kind::JsonReader, kTag + file + " 不是有效的 JSON：" + e.what(), path);
    }
    // Tested ahead of the general array check so that null and [] count as InvalidData, while any
    // other non-array, such as {} or 5, counts as JsonReader.
    if (document.is_null() || (document.is_array() && document.empty()))
        throw DataError(DataError::Kind::InvalidData, kTag + file + " 为空或格式无效。", path);
    if (!document.is_array())
        throw DataError(DataError::Kind::JsonReader, kTag + file + " 必须是由对象组成的数组。", path);

    std::vector<std::optional<Record>> rows;
    rows.reserve(document.size());
    for (size_t i = 0; i < document.size(); ++i) {
        const nlohmann::json& item = document[i];
        // The empty entry holds later rows at their own index: a row, a null and a row give three
        // entries, and the numbering check can then name entry 1 as the empty one.
        if (item.is_null()) {
            rows.emplace_back(std::nullopt);
            continue;
        }
        std::string context = kTag + file + " 第 " + std::to_string(i) + " 项";
        if (!item.is_object()) throw DataError(DataError::Kind::JsonReader, context + "必须是对象。", path);
        Record record;
        // Catching by reference and rethrowing with a bare throw passes on the same exception
        // object, so a path added here reaches the outer handler.
        try {
            ReadRecord(JsonFieldReader(item, context), record);
        } catch (DataError& e) {
            e.SetFileIfUnknown(path);
            throw;
        }
        rows.emplace_back(std::move(record));
    }
    return rows;
}

// The template's body stands in this source file, so a record type used from elsewhere needs an
// explicit instantiation here, as well as its own ReadRecord overload.
template std::vector<std::optional<NewTechJson>> ImportJson::DeserializeList<NewTechJson>(
    const std::optional<std::string>&, const std::string&);
template std::vector<std::optional<SkillJson>> ImportJson::DeserializeList<SkillJson>(
    const std::optional<std::string>&, const std::string&);
template std::vector<std::optional<Age>> ImportJson::DeserializeList<Age>(const std::optional<std::string>&,
                                                                          const std::string&);
template std::vector<std::optional<HeroJson>> ImportJson::DeserializeList<HeroJson>(
    const std::optional<std::string>&, const std::string&);

void ImportJson::ImportAll() {
    // No table is at fault here, so no file is named and ErrorFile stays empty after Awake.
    if (!datas)
        throw DataError(DataError::Kind::InvalidOperation, kTag + "World 或 Datas 引用未设置。");

    // All four tables are parsed before the numbering of the first is checked, so a malformed hero
    // table is reported ahead of a misnumbered technology table.
    auto techs = DeserializeList<NewTechJson>(ResolveAsset(resources, newTechJson, "Json/newtech"), "newtech");
    auto skills = DeserializeList<SkillJson>(ResolveAsset(resources, skillJson, "Json/skill"), "skill");
    auto ages = DeserializeList<Age>(ResolveAsset(resources, ageJson, "Json/age"), "age");
    auto heroes = DeserializeList<HeroJson>(ResolveAsset(resources, heroJson, "Json/hero"), "hero");

    ValidateSequentialNumbers<NewTechJson>(techs, [](const NewTechJson& t) { return t.number; }, "newtech");
    ValidateSequentialNumbers<SkillJson>(skills, [](const SkillJson& s) { return s.number; }, "skill");
    ValidateSequentialNumbers<Age>(ages, [](const Age& a) { return a.number; }, "age");
    ValidateSequentialNumbers<HeroJson>(heroes, [](const HeroJson& h) { return h.number; }, "hero");

    // The numbering checks have thrown on any empty row, which is what lets Unwrap dereference
    // each entry. From here on row i also has number i.
    std::vector<NewTechJson> techRows = Unwrap(std::move(techs));
    std::vector<SkillJson> skillRows = Unwrap(std::move(skills));
    std::vector<Age> ageRows = Unwrap(std::move(ages));
    std::vector<HeroJson> heroRows = Unwrap(std::move(heroes));
    ValidateGameNeeds(techRows, skillRows, ageRows, heroRows, startValues);

    // Everything is read and checked: only now does Datas see the tables.
    datas->newTechjsons = std::move(techRows);
    datas->skilljsons = std::move(skillRows);
    datas->ages = std::move(ageRows);
    datas->heroJsons = std::move(heroRows);
    // Reached only when nothing above threw. The message and file of an earlier failed load are
    // cleared so that a later success does not still report them.
    loadedSuccessfully_ = true;
    errorMessage_.clear();
    errorFile_.clear();
    engine::Log::Info(kTag + "游戏配置加载成功：科技 " + std::to_string(datas->newTechjsons.size()) + "，技能 " +
                      std::to_string(datas->skilljsons.size()) + "，时代 " + std::to_string(datas->ages.size()) +
                      "，英雄 " + std::to_string(datas->heroJsons.size()) + "。");
}

void ImportJson::ValidateGameNeeds(const std::vector<NewTechJson>& techs, const std::vector<SkillJson>& skills,
                                   const std::vector<Age>& ages, const std::vector<HeroJson>& heroes,
                                   const BattleStartValues* start) {
    const std::string techFile = "Json/newtech.json";
    const int techCount = static_cast<int>(techs.size());
    const int skillCount = static_cast<int>(skills.size());
    const int lastAge = TechRules::kFinalAge;
    const std::string eraRange = "时代 0 到 " + N(lastAge);

    // The row counts come first because the checks below index techs[0] and techs[kVictory]
    // directly; kTechRows is kVictory + 1, so passing this line puts both in range.
    Need(techCount >= kTechRows,
         "newtech.json 只有 " + N(techCount) + " 项，游戏需要第 0 到 " + N(kTechRows - 1) + " 项（第 " +
             N(TechRules::kVictory) + " 项是胜利科技）。",
         techFile);
    Need(skillCount >= kSkillRows,
         "skill.json 只有 " + N(skillCount) + " 项，游戏需要第 0 到 " + N(kSkillRows - 1) + " 项。", "Json/skill.json");
    Need(static_cast<int>(ages.size()) >= kEraRows,
         "age.json 只有 " + N(static_cast<int>(ages.size())) + " 项，游戏需要第 0 到 " + N(kEraRows - 1) + " 项。",
         "Json/age.json");
    Need(static_cast<int>(heroes.size()) >= kHeroRows,
         "hero.json 只有 " + N(static_cast<int>(heroes.size())) + " 项，游戏需要第 0 到 " + N(kHeroRows - 1) + " 项。",
         "Json/hero.json");

    const std::vector<int> none;
    // Without start values nothing counts as unlocked. none is a named local so that the reference
    // stays valid to the end of the method and no list is copied.
    const std::vector<int>& unlocked = start ? start->unlockTechs : none;
    // Row 0 has no picture and no effect: it is either never in an era that
    // offers technologies, or unlocked from the start.
    const int rowZeroAge = techs[0].age;
    // An age of -1 passes at once; an age inside the eras passes only when unlockTechs holds 0.
    Need(rowZeroAge < 0 || rowZeroAge > lastAge || Holds(unlocked, 0),
         "newtech.json 第 0 项的 age=" + N(rowZeroAge) + "：第 0 项不能被选到，age 必须在" + eraRange + " 之外。",
         techFile);
    // One counter per era. Technologies unlocked from the start have their era checked but are not
    // counted, as they are no longer on offer: an era whose three technologies are all unlocked
    // stays at 0 and fails the load.
    std::vector<int> offered(lastAge + 1, 0);
    for (int n = 1; n < techCount; ++n) {
        const int age = techs[n].age;
        // This must precede the count below, because age indexes offered, which has lastAge + 1
        // entries.
        Need(age >= 0 && age <= lastAge,
             "newtech.json 第 " + N(n) + " 项的 age=" + N(age) + "，必须在" + eraRange + " 之间。", techFile);
        if (!Holds(unlocked, n)) offered[age] += 1;
    }
    // An era without a technology to offer leaves the panel empty for good.
    for (int age = 0; age <= lastAge; ++age)
        Need(offered[age] > 0, "newtech.json 没有时代 " + N(age) + " 的科技，游戏会停在这个时代。", techFile);
    const int victoryAge = techs[TechRules::kVictory].age;
    Need(victoryAge == lastAge,
         "newtech.json 第 " + N(TechRules::kVictory) + " 项（胜利科技）的 age=" + N(victoryAge) +
             "，必须是最后一个时代 " + N(lastAge) + "。",
         techFile);

    if (!start) return;
    // The remaining checks blame the start values' own file rather than a table, so that ErrorFile
    // leads to the data that names a row the tables lack.
    const std::string startFile = start->resourcePath + ".json";
    const std::string where = "开局数值 " + start->resourcePath + " 的 ";
    for (int t : start->unlockTechs)
        Need(t >= 0 && t < techCount,
             where + "unlockTechs 含科技 " + N(t) + "，newtech.json 只有第 0 到 " + N(techCount - 1) + " 项。",
             startFile);
    Need(!Holds(start->unlockTechs, TechRules::kVictory),
         where + "unlockTechs 含胜利科技 " + N(TechRules::kVictory) + "，这局游戏无法获胜。", startFile);
    for (int s : start->skillNumbers)
        Need(s >= 0 && s < skillCount,
             where + "skillNumbers 含技能 " + N(s) + "，skill.json 只有第 0 到 " + N(skillCount - 1) + " 项。",
             startFile);
    // An exact match, not a minimum: with 12 skills, both 11 and 13 entries are refused.
    // skillNumbers above is only checked for range, so it may name a few skills or repeat one.
    Need(static_cast<int>(start->skillCounts.size()) == skillCount,
         where + "skillCounts 有 " + N(static_cast<int>(start->skillCounts.size())) + " 项，skill.json 有 " +
             N(skillCount) + " 个技能，必须每个技能一项。",
         startFile);
}

void ImportJson::Awake() {
    // Cleared up front because the two general handlers below set only a message; a file left from
    // an earlier failure would otherwise be paired with it.
    errorFile_.clear();
    try {
        ImportAll();
        return;
    } catch (const DataError& e) {
        // Must stand before the std::exception handler, since DataError derives from it and its
        // file would be lost there. Its message already carries the tag and is stored as it is.
        errorMessage_ = e.what();
        errorFile_ = e.file();
    } catch (const std::exception& e) {
        // Text from other exceptions has not passed through DataError's constructor, so the tag
        // and the UTF-8 repair are added here.
        errorMessage_ = engine::ValidUtf8(kTag + e.what());
    } catch (...) {
        errorMessage_ = kTag + "未知错误。";
    }
    // Success returns inside the try, so only the handlers lead here. The flag also falls when a
    // failed load follows a successful one.
    loadedSuccessfully_ = false;
    engine::Log::Error(errorMessage_);
}

}  // namespace game
