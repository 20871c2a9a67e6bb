#pragma once
// Reads the fields of one JSON object with strict types: an int field takes
// only a JSON integer that fits 32 bits, a string field only a JSON string.
// A wrong type is an error naming the object and the key, never a silent 0.
// Every message starts with the caller's context ("[ImportJson] skill.json 第 3 项").
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace game {

class JsonFieldReader {
public:
    // object must outlive the reader; context begins every error message.
    JsonFieldReader(const nlohmann::json& object, std::string context);

    // Optional keys: a missing key leaves out unchanged.
    void Int(const char* key, int& out) const;
    void String(const char* key, std::string& out) const;

    // Required keys: a missing key is an InvalidData error.
    int RequiredInt(const char* key) const;
    std::vector<int> RequiredIntList(const char* key) const;
    const nlohmann::json& RequiredObject(const char* key) const;

    const std::string& Context() const { return context_; }

private:
    const nlohmann::json* Find(const char* key) const;
    const nlohmann::json& Require(const char* key) const;
    int ToInt(const nlohmann::json& value, const std::string& what) const;

    const nlohmann::json& object_;
    std::string context_;
};

}  // namespace game
