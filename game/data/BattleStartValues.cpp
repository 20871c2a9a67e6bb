/*
 * Turns the start-value document into a checked BattleStartValues, or throws a DataError that
 * names the file at fault. Load fetches the text and hands it to Parse, which reads the scalar
 * fields, then the two lists, which may be inline or in resources of their own, and runs Check
 * last. Errors raised deeper down often carry no file; InFile adds it as they pass outward.
 * Nothing is returned until each check has passed, so ApplyTo can copy the values without testing
 * them again.
 */
#include "game/data/BattleStartValues.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/OutsideJson.h"
#include "engine/resources/Resources.h"
#include "game/data/DataError.h"
#include "game/data/JsonFieldReader.h"

namespace game {
namespace {

// Highest level a resource block can have on the board, and the cap one
// above it: the save check holds saved games to the same ranges.
constexpr int kTopLevel = 5;
constexpr int kTopLimit = 6;
// Beasts, wars and bombs keep their drawn level, which a save holds as 1-8.
constexpr int kTopLockedLevel = 8;
// The largest pool the save check accepts.
constexpr int64_t kMaxPoolWeight = 10000;
// The board-wide reach a save accepts.
constexpr int kMaxSpeed = 20;

// Carries the message prefix so that each rule only has to state its own text. A broken rule
// throws at once, so only the first problem in checking order is reported.
class Checker {
public:
    explicit Checker(std::string context) : context_(std::move(context)) {}

    void Require(bool condition, const std::string& what) const {
        if (!condition) throw DataError(DataError::Kind::InvalidData, context_ + "：" + what);
    }
    const std::string& Context() const { return context_; }

private:
    std::string context_;
};

nlohmann::json ParseDocument(const std::string& text, const std::string& context, const std::string& file = "") {
    // The depth is measured on the raw text, before the parser builds a tree from it. Passing the
    // limit to the measuring call as well means that only "deeper than allowed" matters here, not
    // the exact depth.
    if (engine::JsonNestingDepth(text, engine::kOutsideJsonMaxDepth) > engine::kOutsideJsonMaxDepth)
        throw DataError(DataError::Kind::JsonReader,
                        context + " 嵌套超过 " + std::to_string(engine::kOutsideJsonMaxDepth) + " 层。", file);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Turns the parser's own exception into a DataError, so callers have one error type to
        // handle. With the default empty file, the name is left for InFile to fill in.
        throw DataError(DataError::Kind::JsonReader, context + " 不是有效的 JSON：" + e.what(), file);
    }
}

// A scene list is either given inline as an array or named by resource path;
// file becomes the file that holds the list.
nlohmann::json ListDocument(const engine::Resources& resources, const nlohmann::json& scene, const char* key,
                            const std::string& context, std::string& file) {
    // The errors for a missing key or a wrong type name no file, because the scene document itself
    // is at fault and the caller's InFile supplies its name.
    auto it = scene.find(key);
    if (it == scene.end())
        throw DataError(DataError::Kind::InvalidData, context + " 缺少 " + key + "。");
    // An inline list leaves file as the caller set it, so later errors in its records point to the
    // scene document.
    if (it->is_array()) return *it;
    if (!it->is_string())
        throw DataError(DataError::Kind::JsonReader, context + "的 " + key + " 必须是资源路径或数组。");
    std::string path = it->get<std::string>();
    // Set before the text is read, so the caller's variable already names the list's file when its
    // records are checked later.
    file = path + ".json";
    auto text = resources.ReadText(path);
    if (!text)
        throw DataError(DataError::Kind::InvalidOperation, context + "：找不到 " + key + " 的文本资源 " + path + "。",
                        file);
    nlohmann::json list = ParseDocument(*text, "[StartValues] " + path, file);
    if (!list.is_array())
        throw DataError(DataError::Kind::JsonReader, "[StartValues] " + path + " 必须是由对象组成的数组。", file);
    return list;
}

// Converts each array element into a Record through read, which fills a default-constructed one.
// The position in the error text counts from 0, so the second element is reported as item 1. An
// empty array gives an empty vector; required lengths are tested by the caller.
template <typename Record, typename ReadFn>
std::vector<Record> ReadList(const nlohmann::json& list, const std::string& context, const char* key, ReadFn read) {
    std::vector<Record> out;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string where = context + " " + key + " 第 " + std::to_string(i) + " 项";
        if (!list[i].is_object()) throw DataError(DataError::Kind::JsonReader, where + "必须是对象。");
        Record record;
        read(JsonFieldReader(list[i], where), record);
        out.push_back(std::move(record));
    }
    return out;
}

void ReadGuide(const JsonFieldReader& r, BlockGuide& g) {
    r.String("name", g.name);
    r.Int("number", g.number);
    r.String("discription", g.discription);
    r.String("englishName", g.englishName);
    r.String("englishDis", g.englishDis);
}

void ReadWonder(const JsonFieldReader& r, WonderName& w) {
    r.String("name", w.name);
    r.String("english", w.english);
}

// True for an empty list, so a list that must have entries needs a size check of its own. This is
// why unlockTechs and skillCounts may be empty, while ageturns is also tested for its length.
bool AllAtLeast(const std::vector<int>& values, int low) {
    return std::all_of(values.begin(), values.end(), [low](int v) { return v >= low; });
}

// The order of these rules matters: list lengths are settled before any entry is read by index.
// Moving a range rule above its length rule would read past the end of a short list.
void Check(const BattleStartValues& v, const Checker& c) {
    using V = BattleStartValues;
    c.Require(v.food >= 0 && v.rock >= 0 && v.culture >= 0, "food、rock、culture 不能为负数。");
    c.Require(v.foodCost >= 0, "foodCost 不能为负数。");
    c.Require(v.speed >= 1 && v.speed <= kMaxSpeed, "speed 必须在 1 到 20 之间。");
    c.Require(v.hightLimit == V::StartRegion && v.wideLimit == V::StartRegion,
              "hightLimit 和 wideLimit 必须是 5：棋盘从 5×5 开始扩展。");

    // Guards the fixed indexes used below, gailv[0] and lows and limits by kind.
    c.Require(static_cast<int>(v.limits.size()) == V::KindCount && static_cast<int>(v.lows.size()) == V::KindCount &&
                  static_cast<int>(v.gailv.size()) == V::KindCount,
              "limits、lows、gailv 必须各有 8 项（每种地块一项）。");
    c.Require(AllAtLeast(v.gailv, 0), "gailv 不能有负数。");
    c.Require(v.gailv[0] == 0, "gailv[0]（空地）必须为 0。");
    // Summed in 64 bits, because the single weights have no upper bound yet and a few large ones
    // would overflow an int before the total could be refused. A total of 0 is refused too, so at
    // least one kind has a positive weight.
    int64_t total = 0;
    for (int w : v.gailv) total += w;
    c.Require(total >= 1 && total <= kMaxPoolWeight, "gailv 的总和必须在 1 到 10000 之间。");
    // The loop relies on the kinds from Culture to Industry having consecutive numbers. The
    // starting level must stay strictly below the cap: a low of 5 is accepted only with a limit of
    // 6, and a low of 3 with a limit of 3 is refused.
    for (int kind = ToNumber(BlockKind::Culture); kind <= ToNumber(BlockKind::Industry); ++kind)
        c.Require(v.lows[kind] >= 1 && v.lows[kind] <= kTopLevel && v.lows[kind] < v.limits[kind] &&
                      v.limits[kind] <= kTopLimit,
                  "文化、粮食、工业的 lows 必须在 1 到 5 之间且小于 limits，limits 不能超过 6。");
    // No limits entry is compared for these kinds; only their starting level is bounded.
    for (int kind = ToNumber(BlockKind::Beast); kind <= ToNumber(BlockKind::Bomb); ++kind)
        c.Require(v.lows[kind] >= 1 && v.lows[kind] <= kTopLockedLevel, "野兽、战争、核弹的 lows 必须在 1 到 8 之间。");

    c.Require(v.nextTechNeed >= 1, "nextTechNeed 至少为 1。");
    c.Require(AllAtLeast(v.unlockTechs, 0), "unlockTechs 不能有负数。");
    c.Require(AllAtLeast(v.skillCounts, 0), "skillCounts 不能有负数。");
    c.Require(AllAtLeast(v.skillNumbers, 0), "skillNumbers 不能有负数。");
    c.Require(std::find(v.skillNumbers.begin(), v.skillNumbers.end(), 0) != v.skillNumbers.end(),
              "skillNumbers 必须包含技能 0。");
    c.Require(static_cast<int>(v.ageturns.size()) == V::EraCount && AllAtLeast(v.ageturns, 1),
              "ageturns 必须有 7 项（每个时代一项），每项至少为 1。");

    c.Require(v.heroMode.food >= 0 && v.heroMode.rock >= 0 && v.heroMode.foodCost >= 0 &&
                  v.heroMode.nextTechNeed >= 1,
              "heroMode 的数值不能为负数，nextTechNeed 至少为 1。");
    for (const std::vector<int>* list : {&v.heroMode.numbers, &v.heroMode.cultureNumbers}) {
        bool fits = static_cast<int>(list->size()) == V::TopNumberedLevel;
        // Starts from the length test, so a list of the wrong size is never indexed, and stops at
        // the first entry that fails. The list 1, 2, 3, 2, 5 is refused at level 4, because its
        // entry 2 is below 4.
        for (int level = 1; fits && level <= V::TopNumberedLevel; ++level) fits = (*list)[level - 1] >= level;
        c.Require(fits, "heroMode 的 numbers 和 cultureNumbers 必须各有 5 项（等级 1 到 5），每项不小于它的等级。");
    }
}

// Runs read, naming file on any error it raises that names none.
template <typename Read>
auto InFile(const std::string& file, Read read) {
    try {
        return read();
    } catch (DataError& e) {
        e.SetFileIfUnknown(file);
        // A bare throw passes on the same exception object, which was caught by reference, so the
        // file name just set travels with it.
        throw;
    }
}

}  // namespace

BattleStartValues BattleStartValues::Load(const engine::Resources& resources, const std::string& resourcePath) {
    auto text = resources.ReadText(resourcePath);
    if (!text)
        throw DataError(DataError::Kind::InvalidOperation,
                        "[StartValues] 找不到开局数值文件 " + resourcePath + "。", resourcePath + ".json");
    return Parse(resources, *text, resourcePath);
}

BattleStartValues BattleStartValues::Parse(const engine::Resources& resources, const std::string& text,
                                           const std::string& resourcePath) {
    using V = BattleStartValues;
    const std::string context = "[StartValues] " + resourcePath;
    const std::string file = resourcePath + ".json";
    // Parsed outside the block below because the lists are looked up in the same document later.
    nlohmann::json scene = InFile(file, [&] { return ParseDocument(text, context); });
    BattleStartValues v;
    v.resourcePath = resourcePath;
    InFile(file, [&] {
        if (!scene.is_object()) throw DataError(DataError::Kind::JsonReader, context + " 必须是 JSON 对象。");

        // Each nested object gets a reader with its own context, so an error in a field under
        // datas or heroMode says which object it was found in.
        JsonFieldReader r(scene, context);
        v.food = r.RequiredInt("food");
        v.rock = r.RequiredInt("rock");
        v.culture = r.RequiredInt("culture");
        v.foodCost = r.RequiredInt("foodCost");
        v.speed = r.RequiredInt("speed");
        v.hightLimit = r.RequiredInt("hightLimit");
        v.wideLimit = r.RequiredInt("wideLimit");

        JsonFieldReader d(r.RequiredObject("datas"), context + " datas");
        v.limits = d.RequiredIntList("limits");
        v.lows = d.RequiredIntList("lows");
        v.gailv = d.RequiredIntList("gailv");
        v.nextTechNeed = d.RequiredInt("nextTechNeed");
        v.unlockTechs = d.RequiredIntList("unlockTechs");
        v.skillCounts = d.RequiredIntList("skillCounts");

        v.skillNumbers = r.RequiredIntList("skillNumbers");
        v.ageturns = r.RequiredIntList("ageturns");

        JsonFieldReader h(r.RequiredObject("heroMode"), context + " heroMode");
        v.heroMode.food = h.RequiredInt("food");
        v.heroMode.rock = h.RequiredInt("rock");
        v.heroMode.foodCost = h.RequiredInt("foodCost");
        v.heroMode.nextTechNeed = h.RequiredInt("nextTechNeed");
        v.heroMode.numbers = h.RequiredIntList("numbers");
        v.heroMode.cultureNumbers = h.RequiredIntList("cultureNumbers");
    });

    // Each list names its own file, which is the one at fault when it is short.
    std::string guidesFile = file, wondersFile = file;
    const Checker c(context);
    // The blocks are nested on purpose: the inner ones name the list's file first, and the outer
    // one only fills in errors that still have none, such as a missing key or a rule broken in
    // Check.
    InFile(file, [&] {
        nlohmann::json guides = ListDocument(resources, scene, "blockGuides", context, guidesFile);
        // Takes guidesFile after ListDocument has run; wrapping both calls in one block would fix
        // the name before the list's real file is known.
        InFile(guidesFile, [&] {
            v.blockGuides = ReadList<BlockGuide>(guides, context, "blockGuides", ReadGuide);
            c.Require(static_cast<int>(v.blockGuides.size()) == V::KindCount, "blockGuides 必须有 8 项（每种地块一项）。");
        });
        nlohmann::json wonders = ListDocument(resources, scene, "wonderNames", context, wondersFile);
        InFile(wondersFile, [&] {
            v.wonderNames = ReadList<WonderName>(wonders, context, "wonderNames", ReadWonder);
            // Longer lists are accepted here, unlike blockGuides, which must match the number of
            // kinds exactly.
            c.Require(static_cast<int>(v.wonderNames.size()) >= V::WonderNameCount,
                      "wonderNames 至少需要 100 项（奇观等级 0 到 99）。");
        });
        Check(v, c);
    });
    return v;
}

// Levels count from 1 and the vectors from 0, so level 1 reads entry 0. With five entries, levels
// 0 and 6 both return fallback. Only Culture has its own list; the other kinds share numbers.
int BattleStartValues::HeroModeStart::Number(BlockKind kind, int level, int fallback) const {
    const std::vector<int>& byLevel = kind == BlockKind::Culture ? cultureNumbers : numbers;
    if (level < 1 || level > static_cast<int>(byLevel.size())) return fallback;
    return byLevel[level - 1];
}

// Copies only what Datas takes over and leaves this object unchanged, so it can be applied again
// for another game. The stocks, speed, board limits, skillNumbers, ageturns and heroMode are not
// passed on here; a caller has to read them from this object.
void BattleStartValues::ApplyTo(Datas& datas) const {
    datas.limits = limits;
    datas.lows = lows;
    datas.gailv = gailv;
    datas.nextTechNeed = nextTechNeed;
    datas.unlockTechs = unlockTechs;
    datas.skillCounts = skillCounts;
    datas.blockGuides = blockGuides;
    datas.wonderNames = wonderNames;
}

}  // namespace game
