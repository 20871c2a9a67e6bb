/*
 * Converts save slots between structs and JSON, with one list of members driving both directions.
 * VisitMembers and VisitCell pass each key and field to a visitor, whose overload for the field's
 * type does the work: Reader fills the field from a JSON object, Writer builds an ordered tree,
 * and TextWriter appends text directly. A new member is added to the list alone, and the visitors
 * change only when its type is new to them. Wrong types throw InvalidDataError, while a missing
 * member keeps its default.
 */
#include "game/data/SaveData.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/data/InvalidDataError.h"

namespace game {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Every slot member in file order, for writing and reading alike.
template <class Slot, class Visitor>
void VisitMembers(Slot& s, Visitor&& v) {
    // Both writers emit members as they are visited, so this order is the order in the file, while
    // Reader looks keys up by name. Renaming a key makes Reader treat the member in existing saves
    // as missing.
    v("number", s.number);
    v("hard", s.hard);
    v("difficulty", s.difficulty);
    v("exist", s.exist);
    v("age", s.age);
    v("year", s.year);
    v("time", s.time);
    v("Scoreturn", s.Scoreturn);
    v("ScoreYear", s.ScoreYear);
    v("ScoreAge", s.ScoreAge);
    v("ScroeLastTurn", s.ScroeLastTurn);
    v("unlockTechs", s.unlockTechs);
    v("nowTech", s.nowTech);
    v("nowAge", s.nowAge);
    v("nextTechNeed", s.nextTechNeed);
    v("limits", s.limits);
    v("lows", s.lows);
    v("gailv", s.gailv);
    v("pool", s.pool);
    v("poolNumber", s.poolNumber);
    v("skillCounts", s.skillCounts);
    v("foodProduction", s.foodProduction);
    v("industryProduction", s.industryProduction);
    v("cultureProduction", s.cultureProduction);
    v("combineCount", s.combineCount);
    v("wonderBuild", s.wonderBuild);
    v("AddReported", s.AddReported);
    v("monsterKill", s.monsterKill);
    v("wars", s.wars);
    v("nuclearBomb", s.nuclearBomb);
    v("hightLimit", s.hightLimit);
    v("wideLimit", s.wideLimit);
    v("speed", s.speed);
    v("blockDatas", s.blockDatas);
    v("food", s.food);
    v("rock", s.rock);
    v("culture", s.culture);
    v("foodCost", s.foodCost);
    v("skillNumbers", s.skillNumbers);
    v("heroNumbers", s.heroNumbers);
    v("canPickHeros", s.canPickHeros);
    v("showedHeros", s.showedHeros);
    v("seed", s.seed);
    v("randomState", s.randomState);
    v("weightAdjustedAt", s.weightAdjustedAt);
}

// Cell is deduced as const BlockData for writing and as plain BlockData for reading, so one list
// serves both; Slot above works the same way.
template <class Cell, class Visitor>
void VisitCell(Cell& c, Visitor&& v) {
    v("kind", c.kind);
    v("land", c.land);
    v("level", c.level);
    v("number", c.number);
    v("speed", c.speed);
    v("x", c.x);
    v("y", c.y);
}

// The attribute lets ReadInt end in this call without a return statement.
[[noreturn]] void WrongType(const std::string& where) {
    throw InvalidDataError("存档数据类型无效：" + where);
}

// A 32-bit int, or an error: fractions, out-of-range numbers, strings, bools
// and nulls are refused instead of being truncated or wrapped.
int ReadInt(const Json& value, const std::string& where) {
    // Must come before the signed test, because is_number_integer is also true for unsigned
    // values: 18446744073709551615 read as int64_t would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        uint64_t n = value.get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) WrongType(where);
        return static_cast<int>(n);
    }
    // The parser stores integers without a minus sign as unsigned, so parsed text arrives here
    // only with one; the upper bound covers values built in code from a signed type.
    if (value.is_number_integer()) {
        int64_t n = value.get<int64_t>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            WrongType(where);
        return static_cast<int>(n);
    }
    if (value.is_number_float()) {
        // 3.0 or 1e2 still name a whole number exactly; 2.5 or 1e10 do not.
        double d = value.get<double>();
        // The range is settled before the cast because converting an out-of-range double to int is
        // undefined. Both bounds are exact in a double, so 2147483647.0 passes and 2147483648.0 is
        // refused.
        if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int32_t>::min() ||
            d > std::numeric_limits<int32_t>::max())
            WrongType(where);
        return static_cast<int>(d);
    }
    WrongType(where);
}

std::string Member(const std::string& where, const char* key) { return where + "." + key; }

// Holds references only, so the object and the place text must outlive the visit. A null clears an
// optional field but is a wrong type for an int or a bool; a missing key changes nothing.
struct Reader {
    const Json& object;
    const std::string& where;

    const Json* Find(const char* key) const {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    void operator()(const char* key, int& field) const {
        if (const Json* v = Find(key)) field = ReadInt(*v, Member(where, key));
    }
    void operator()(const char* key, bool& field) const {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_boolean()) WrongType(Member(where, key));
        field = v->get<bool>();
    }
    void operator()(const char* key, std::optional<std::string>& field) const {
        const Json* v = Find(key);
        if (!v) return;
        if (v->is_null()) {
            field.reset();
        } else if (v->is_string()) {
            field = v->get<std::string>();
        } else {
            WrongType(Member(where, key));
        }
    }
    void operator()(const char* key, Seed& field) const {
        const Json* v = Find(key);
        if (!v) return;
        if (v->is_null()) {
            // Seeds use the full unsigned 64-bit range and do not go through ReadInt, so 7.0 is
            // refused here although an int field would take it.
            field.reset();
        } else if (v->is_number_unsigned()) {
            field = v->get<uint64_t>();
        } else {
            // Negative numbers, fractions and texts name no seed.
            WrongType(Member(where, key));
        }
    }
    void operator()(const char* key, IntList& field) const {
        const Json* v = Find(key);
        if (!v) return;
        if (v->is_null()) {
            field.reset();
            return;
        }
        std::string place = Member(where, key);
        if (!v->is_array()) WrongType(place);
        std::vector<int> list;
        list.reserve(v->size());
        for (std::size_t i = 0; i < v->size(); ++i)
            list.push_back(ReadInt((*v)[i], place + "[" + std::to_string(i) + "]"));
        // The list is built aside and moved in last, so a bad element throws before the field
        // changes. An empty array gives a present, empty list, which is distinct from null.
        field = std::move(list);
    }
    void operator()(const char* key, CellList& field) const {
        const Json* v = Find(key);
        if (!v) return;
        if (v->is_null()) {
            field.reset();
            return;
        }
        std::string place = Member(where, key);
        if (!v->is_array()) WrongType(place);
        std::vector<std::optional<BlockData>> cells;
        cells.reserve(v->size());
        for (std::size_t i = 0; i < v->size(); ++i) {
            const Json& element = (*v)[i];
            std::string cellPlace = place + "[" + std::to_string(i) + "]";
            // A null cell stays as an empty entry, which keeps later cells at their index and is
            // written back as null.
            if (element.is_null()) {
                cells.emplace_back();
                continue;
            }
            if (!element.is_object()) WrongType(cellPlace);
            BlockData cell;
            // The cell gets its own Reader with a longer place text: if where is "slot", a bad x
            // in the fifth cell is reported as "slot.blockDatas[4].x".
            VisitCell(cell, Reader{element, cellPlace});
            cells.emplace_back(cell);
        }
        field = std::move(cells);
    }
};

// Unset optional fields are written as null instead of being left out, so reading restores them as
// unset even where the struct's default is something else.
struct Writer {
    OrderedJson& object;

    void operator()(const char* key, const int& field) const { object[key] = field; }
    void operator()(const char* key, const bool& field) const { object[key] = field; }
    void operator()(const char* key, const std::optional<std::string>& field) const {
        object[key] = field ? OrderedJson(*field) : OrderedJson(nullptr);
    }
    void operator()(const char* key, const Seed& field) const {
        object[key] = field ? OrderedJson(*field) : OrderedJson(nullptr);
    }
    void operator()(const char* key, const IntList& field) const {
        if (!field) {
            object[key] = nullptr;
            return;
        }
        OrderedJson list = OrderedJson::array();
        for (int n : *field) list.push_back(n);
        object[key] = std::move(list);
    }
    void operator()(const char* key, const CellList& field) const {
        if (!field) {
            object[key] = nullptr;
            return;
        }
        OrderedJson list = OrderedJson::array();
        for (const auto& cell : *field) {
            if (!cell) {
                list.push_back(nullptr);
                continue;
            }
            OrderedJson c = OrderedJson::object();
            VisitCell(*cell, Writer{c});
            list.push_back(std::move(c));
        }
        object[key] = std::move(list);
    }
};

// Appends the same text nlohmann's dump(2) gives for SaveDataToJson, without
// building the tree: one member or element per line, two spaces per level.
struct TextWriter {
    std::string& out;
    int indent;
    // Key puts the comma before every member but the first, so none has to be removed at the end.
    // Since this flag changes during a visit, one writer must serve the whole object and be passed
    // by reference.
    bool first = true;

    void Key(const char* key, std::size_t length) {
        if (!first) out.push_back(',');
        out.push_back('\n');
        first = false;
        out.append(static_cast<std::size_t>(indent), ' ');
        out.push_back('"');
        out.append(key, length);  // member names are plain ASCII
        out.append("\": ", 3);
    }
    void Number(int n) {
        // The longest int, -2147483648, takes 11 characters, so to_chars has room and its error
        // code need not be read.
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof(digits), n).ptr;
        out.append(digits, static_cast<std::size_t>(end - digits));
    }
    // An empty list stays on one line as dump(2) prints it. Otherwise, with indent 2, the elements
    // start at column 4 and the closing bracket returns to column 2.
    template <class T, class Each>
    void List(const std::vector<T>& list, Each&& each) {
        if (list.empty()) {
            out.append("[]", 2);
            return;
        }
        out.push_back('[');
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out.push_back(',');
            out.push_back('\n');
            out.append(static_cast<std::size_t>(indent + 2), ' ');
            each(list[i]);
        }
        out.push_back('\n');
        out.append(static_cast<std::size_t>(indent), ' ');
        out.push_back(']');
    }

    void Value(int field) { Number(field); }
    void Value(const Seed& field) {
        if (!field) {
            out.append("null", 4);
            return;
        }
        // The largest 64-bit value has 20 digits, which fits.
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof(digits), *field).ptr;
        out.append(digits, static_cast<std::size_t>(end - digits));
    }
    // Without this overload a bool would be promoted to int and come out as 1 or 0.
    void Value(bool field) { field ? out.append("true", 4) : out.append("false", 5); }
    void Value(const std::optional<std::string>& field) {
        // The JSON writer escapes the text and refuses invalid UTF-8.
        if (field) {
            out += Json(*field).dump();
        } else {
            out.append("null", 4);
        }
    }
    void Value(const IntList& field) {
        if (!field) {
            out.append("null", 4);
            return;
        }
        List(*field, [this](int n) { Number(n); });
    }
    void Value(const CellList& field) {
        if (!field) {
            out.append("null", 4);
            return;
        }
        List(*field, [this](const std::optional<BlockData>& cell) {
            if (!cell) {
                out.append("null", 4);
                return;
            }
            out.push_back('{');
            // A fresh writer starts with first set, so the cell's first member gets no comma. For
            // a slot at indent 0 this writer's indent is 2, the cell's braces stand at column 4
            // and its members at 6.
            TextWriter inner{out, indent + 4};
            VisitCell(*cell, inner);
            out.push_back('\n');
            out.append(static_cast<std::size_t>(indent + 2), ' ');
            out.push_back('}');
        });
    }
    // Taking the key as an array gives its length at compile time. N includes the terminating
    // zero: "food" has N = 5 and 4 characters are written.
    template <std::size_t N, class T>
    void operator()(const char (&key)[N], const T& field) {
        Key(key, N - 1);
        Value(field);
    }
};

}  // namespace

// The opening brace goes wherever out ends, so the caller places any newline and leading spaces.
// With indent 2 the members stand at column 4 and the closing brace at 2. String members must be
// valid UTF-8: dump throws otherwise, with the earlier members already appended to out.
void AppendSaveDataText(std::string& out, const SaveData& slot, int indent) {
    out += '{';
    TextWriter writer{out, indent + 2};
    VisitMembers(slot, writer);
    out += '\n';
    out.append(indent, ' ');
    out += '}';
}

// dump(2) of this tree and AppendSaveDataText at indent 0 must give the same text, so a change in
// Writer needs its match in TextWriter.
OrderedJson SaveDataToJson(const SaveData& slot) {
    OrderedJson object = OrderedJson::object();
    VisitMembers(slot, Writer{object});
    return object;
}

SaveData SaveDataFromJson(const Json& object, const std::string& where) {
    if (!object.is_object()) WrongType(where);
    SaveData slot;
    // Keys outside the member list are ignored, and the first wrong type ends the read with no
    // slot returned.
    VisitMembers(slot, Reader{object, where});
    return slot;
}

}  // namespace game
