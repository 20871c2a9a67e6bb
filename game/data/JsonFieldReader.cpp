/*
 * Looks up keys in one JSON object and converts their values without coercion. Optional keys go
 * through Find and are skipped when missing, required ones through Require, which throws; integers
 * on both paths end in ToInt, where type and range are tested. Errors raised here name no file, so
 * a caller that knows it can add it, as ImportJson does.
 */
#include "game/data/JsonFieldReader.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "game/data/DataError.h"

namespace game {

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string context)
    : object_(object), context_(std::move(context)) {}

// A key whose value is null counts as present, so it fails the type test instead of being skipped
// as missing.
const nlohmann::json* JsonFieldReader::Find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

const nlohmann::json& JsonFieldReader::Require(const char* key) const {
    const nlohmann::json* value = Find(key);
    if (!value)
        throw DataError(DataError::Kind::InvalidData, context_ + " 缺少 " + key + "。");
    return *value;
}

int JsonFieldReader::ToInt(const nlohmann::json& value, const std::string& what) const {
    // A number written as 3.0 is stored as floating point and is refused too.
    if (!value.is_number_integer())
        throw DataError(DataError::Kind::JsonReader, context_ + "的 " + what + " 必须是整数。");
    // Unsigned values are compared as unsigned, since 18446744073709551615 read as int64_t would
    // become -1 and pass.
    bool fits = value.is_number_unsigned()
                    ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                    : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                          value.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits)
        throw DataError(DataError::Kind::JsonReader, context_ + "的 " + what + " 超出整数范围。");
    return static_cast<int>(value.get<int64_t>());
}

void JsonFieldReader::Int(const char* key, int& out) const {
    if (const nlohmann::json* value = Find(key)) out = ToInt(*value, key);
}

void JsonFieldReader::String(const char* key, std::string& out) const {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    if (!value->is_string())
        throw DataError(DataError::Kind::JsonReader, context_ + "的 " + key + " 必须是字符串。");
    out = value->get<std::string>();
}

int JsonFieldReader::RequiredInt(const char* key) const { return ToInt(Require(key), key); }

std::vector<int> JsonFieldReader::RequiredIntList(const char* key) const {
    const nlohmann::json& value = Require(key);
    if (!value.is_array())
        throw DataError(DataError::Kind::JsonReader, context_ + "的 " + key + " 必须是整数数组。");
    std::vector<int> out;
    out.reserve(value.size());
    // The index goes into the name, so a bad third entry of skillCounts is reported as
    // skillCounts[2].
    for (size_t i = 0; i < value.size(); ++i)
        out.push_back(ToInt(value[i], std::string(key) + "[" + std::to_string(i) + "]"));
    return out;
}

// The reference points into the caller's JSON, so it must not outlive that document.
const nlohmann::json& JsonFieldReader::RequiredObject(const char* key) const {
    const nlohmann::json& value = Require(key);
    if (!value.is_object())
        throw DataError(DataError::Kind::JsonReader, context_ + "的 " + key + " 必须是对象。");
    return value;
}

}  // namespace game
