#include "game/data/ImportJson.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/data/JsonFieldReader.h"

namespace game {
namespace {

const std::string kTag = "[ImportJson] ";

// Field readers, one per record, in the order of the record's fields.
void ReadRecord(const JsonFieldReader& r, NewTechJson& t) {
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
    if (sceneText) return sceneText;
    if (!resources) return std::nullopt;
    return resources->ReadText(resourcesPath);
}

template <typename Record>
std::vector<std::optional<Record>> ImportJson::DeserializeList(const std::optional<std::string>& resource,
                                                               const std::string& dataName) {
    const std::string file = dataName + ".json";
    if (!resource)
        throw DataError(DataError::Kind::InvalidOperation,
                        kTag + "未设置 " + file + "：场景没有给出这张表，也找不到文本资源 Json/" + dataName + "。");

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(*resource);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(DataError::Kind::JsonReader, kTag + file + " 不是有效的 JSON：" + e.what());
    }
    if (document.is_null() || (document.is_array() && document.empty()))
        throw DataError(DataError::Kind::InvalidData, kTag + file + " 为空或格式无效。");
    if (!document.is_array())
        throw DataError(DataError::Kind::JsonReader, kTag + file + " 必须是由对象组成的数组。");

    std::vector<std::optional<Record>> rows;
    rows.reserve(document.size());
    for (size_t i = 0; i < document.size(); ++i) {
        const nlohmann::json& item = document[i];
        if (item.is_null()) {
            rows.emplace_back(std::nullopt);
            continue;
        }
        std::string context = kTag + file + " 第 " + std::to_string(i) + " 项";
        if (!item.is_object())
            throw DataError(DataError::Kind::JsonReader, context + "必须是对象。");
        Record record;
        ReadRecord(JsonFieldReader(item, context), record);
        rows.emplace_back(std::move(record));
    }
    return rows;
}

template std::vector<std::optional<NewTechJson>> ImportJson::DeserializeList<NewTechJson>(
    const std::optional<std::string>&, const std::string&);
template std::vector<std::optional<SkillJson>> ImportJson::DeserializeList<SkillJson>(
    const std::optional<std::string>&, const std::string&);
template std::vector<std::optional<Age>> ImportJson::DeserializeList<Age>(const std::optional<std::string>&,
                                                                          const std::string&);
template std::vector<std::optional<HeroJson>> ImportJson::DeserializeList<HeroJson>(
    const std::optional<std::string>&, const std::string&);

void ImportJson::ImportAll() {
    if (!datas)
        throw DataError(DataError::Kind::InvalidOperation, kTag + "World 或 Datas 引用未设置。");

    auto techs = DeserializeList<NewTechJson>(ResolveAsset(resources, newTechJson, "Json/newtech"), "newtech");
    auto skills = DeserializeList<SkillJson>(ResolveAsset(resources, skillJson, "Json/skill"), "skill");
    auto ages = DeserializeList<Age>(ResolveAsset(resources, ageJson, "Json/age"), "age");
    auto heroes = DeserializeList<HeroJson>(ResolveAsset(resources, heroJson, "Json/hero"), "hero");

    ValidateSequentialNumbers<NewTechJson>(techs, [](const NewTechJson& t) { return t.number; }, "newtech");
    ValidateSequentialNumbers<SkillJson>(skills, [](const SkillJson& s) { return s.number; }, "skill");
    ValidateSequentialNumbers<Age>(ages, [](const Age& a) { return a.number; }, "age");
    ValidateSequentialNumbers<HeroJson>(heroes, [](const HeroJson& h) { return h.number; }, "hero");

    // Everything is read and checked: only now does Datas see the tables.
    datas->newTechjsons = Unwrap(std::move(techs));
    datas->skilljsons = Unwrap(std::move(skills));
    datas->ages = Unwrap(std::move(ages));
    datas->heroJsons = Unwrap(std::move(heroes));
    loadedSuccessfully_ = true;
    errorMessage_.clear();
    engine::Log::Info(kTag + "游戏配置加载成功：科技 " + std::to_string(datas->newTechjsons.size()) + "，技能 " +
                      std::to_string(datas->skilljsons.size()) + "，时代 " + std::to_string(datas->ages.size()) +
                      "，英雄 " + std::to_string(datas->heroJsons.size()) + "。");
}

void ImportJson::Awake() {
    try {
        ImportAll();
        return;
    } catch (const DataError& e) {
        errorMessage_ = e.what();
    } catch (const std::exception& e) {
        errorMessage_ = kTag + e.what();
    } catch (...) {
        errorMessage_ = kTag + "未知错误。";
    }
    loadedSuccessfully_ = false;
    engine::Log::Error(errorMessage_);
}

}  // namespace game
