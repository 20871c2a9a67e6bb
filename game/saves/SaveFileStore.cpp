#include "game/saves/SaveFileStore.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/core/OutsideJson.h"
#include "game/data/BlockKind.h"
#include "game/core/BoardRules.h"
#include "game/data/InvalidDataError.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Win32 error codes a replace may hit while another program (a virus
// scanner, a sync client) briefly holds one of the files.
constexpr int kSharingViolation = 32;
constexpr int kLockViolation = 33;
constexpr int kUnableToRemoveReplaced = 1175;
// Retries after waits of 50, 100 and 200 ms: four attempts in all.
constexpr int kMaxRetryIndex = 2;
constexpr int kFirstRetryWaitMs = 50;

// The lists of a slot have one entry per block kind; a saved cell is never empty.
constexpr int kBlockKinds = kBlockKindCount;
constexpr int kEmptyKind = ToNumber(BlockKind::Empty);
constexpr int kLastKind = ToNumber(BlockKind::Bomb);
constexpr int kWonderKind = ToNumber(BlockKind::Wonder);
constexpr int kFirstResourceKind = ToNumber(BlockKind::Culture);
constexpr int kLastResourceKind = ToNumber(BlockKind::Industry);
constexpr int kBoardSide = BoardRules::kSize;
constexpr int kMaxCells = kBoardSide * kBoardSide;
// The skill statistics always cover at least this many skill numbers.
constexpr int kMinSkillCounts = 20;

bool IsVersionAccepted(const Json& version) {
    if (version.is_number_unsigned()) return version.get<uint64_t>() <= 1;
    if (version.is_number_integer()) {
        int64_t v = version.get<int64_t>();
        return v == 0 || v == 1;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- limits

SaveDataLimits::SaveDataLimits(int ages, int technologies, int skills, int heroes)
    : Ages(ages), Technologies(technologies), Skills(skills), Heroes(heroes) {
    if (ages <= 0 || technologies <= 0 || skills <= 0 || heroes <= 0)
        throw InvalidDataError("游戏配置未加载，无法校验存档。");
}

void SaveDataLimits::Require(bool condition, const std::string& message) {
    if (!condition) throw InvalidDataError(message);
}

// The same for fixed messages, without building a string on every check.
void SaveDataLimits::Require(bool condition, const char* message) {
    if (!condition) throw InvalidDataError(message);
}

void SaveDataLimits::CheckIds(const IntList& ids, int count, const char* name) {
    if (!ids) throw InvalidDataError(std::string(name) + "列表缺失。");
    for (int id : *ids)
        if (id < 0 || id >= count) throw InvalidDataError(std::string(name) + "编号越界。");
}

void SaveDataLimits::Validate(std::vector<SaveData>& slots) const {
    Require(slots.size() == SaveFileStore::SlotCount, "需要三个存档槽位。");
    for (SaveData& s : slots) {
        // A slot is a value here, never null: the "存档槽位为空。" rule
        // cannot fail.
        if (!s.exist) continue;
        Require(s.hard == 0 || s.hard == 1, "游戏模式无效。");
        Require(s.difficulty >= 1 && s.difficulty <= 4, "难度无效。");
        Require(s.hightLimit >= 1 && s.hightLimit <= kBoardSide && s.wideLimit >= 1 &&
                    s.wideLimit <= kBoardSide,
                "棋盘范围无效。");
        // The technology era may stand one past the last: choosing the last
        // technology of the last era moves it on, and that game can be saved.
        Require(s.ScoreAge >= 0 && s.ScoreAge < Ages && s.nowAge >= 0 && s.nowAge <= Ages,
                "时代编号无效。");
        Require(s.nowTech >= 0 && s.nowTech <= Technologies, "科技进度无效。");
        Require(s.speed >= 1 && s.speed <= 20, "移动距离无效。");  // 20: twice the board side
        Require(s.Scoreturn >= 0 && s.ScroeLastTurn >= 0, "回合数无效。");
        Require(s.limits && s.lows && s.gailv && s.limits->size() == kBlockKinds &&
                    s.lows->size() == kBlockKinds && s.gailv->size() == kBlockKinds,
                "地块配置长度无效。");
        const std::vector<int>& limits = *s.limits;
        const std::vector<int>& lows = *s.lows;
        const std::vector<int>& gailv = *s.gailv;
        for (int k = 0; k < kBlockKinds; ++k) {
            Require(gailv[k] >= 0, "地块生成概率无效。");
            if (k >= kFirstResourceKind && k <= kLastResourceKind) {
                // Resource blocks run from level 1 to 5; a limit of 6 lets a
                // level-5 block still combine into nothing higher.
                Require(lows[k] >= 1 && lows[k] <= 5 && lows[k] < limits[k] && limits[k] <= 6,
                        "地块等级范围无效。");
            }
        }
        int64_t weights = 0;
        for (int w : gailv) weights += w;
        // 10000 copies is far above any real pool and keeps a shuffle cheap.
        Require(weights >= 1 && weights <= 10000, "地块生成池无效。");
        CheckIds(s.pool, kBlockKinds, "随机池");
        Require(s.poolNumber >= 0 && static_cast<std::size_t>(s.poolNumber) <= s.pool->size(),
                "随机池游标无效。");
        CheckIds(s.unlockTechs, Technologies, "已解锁科技");
        CheckIds(s.skillNumbers, Skills, "技能");
        CheckIds(s.heroNumbers, Heroes, "英雄");
        CheckIds(s.canPickHeros, Heroes, "候选英雄");
        CheckIds(s.showedHeros, Heroes, "已选英雄");
        Require(s.canPickHeros->empty() || s.canPickHeros->size() == 2, "候选英雄数量无效。");
        Require(s.blockDatas && s.blockDatas->size() <= kMaxCells, "棋盘数据无效。");
        bool occupied[kMaxCells] = {};
        for (const std::optional<BlockData>& cell : *s.blockDatas) {
            Require(cell.has_value(), "地块为空。");
            const BlockData& c = *cell;
            Require(c.x >= 0 && c.x < s.wideLimit && c.y >= 0 && c.y < s.hightLimit,
                    "地块坐标越界。");
            // In range by now: x and y are both below the board side.
            bool& taken = occupied[c.x + kBoardSide * c.y];
            Require(!taken, "地块坐标重复。");
            taken = true;
            Require(c.kind > kEmptyKind && c.kind <= kLastKind && c.land >= 1 && c.land <= 4,
                    "地块类型或大陆无效。");
            // Wonders count their level from 0 up to 99; other blocks 1..8.
            bool levelOk = c.kind == kWonderKind ? (c.level >= 0 && c.level <= 99)
                                                 : (c.level >= 1 && c.level <= 8);
            Require(levelOk, "地块等级无效。");
            Require(c.kind > kLastResourceKind || c.level <= 5, "资源地块等级越界。");
        }
        if (!s.skillCounts) s.skillCounts = std::vector<int>{};
        std::size_t wanted = static_cast<std::size_t>(std::max(kMinSkillCounts, Skills));
        if (s.skillCounts->size() < wanted) s.skillCounts->resize(wanted, 0);
        for (int n : *s.skillCounts) Require(n >= 0, "技能统计无效。");
    }
}

// ---------------------------------------------------------------- backup error

SaveBackupException::SaveBackupException(const std::string& retainedPath,
                                         const engine::FileError& inner)
    : engine::FileError(engine::FileErrorKind::Io, inner.Code(),
                        "新存档已写入，但备份更新失败。原主存档恢复文件：" + retainedPath),
      retainedPath_(retainedPath),
      cause_(std::make_exception_ptr(inner)),
      causeMessage_(inner.what()) {}

// ---------------------------------------------------------------- store

SaveFileStore::SaveFileStore(std::string path, Validator validate, Replacer replace,
                             engine::FileSystem& files, engine::SystemServices& system,
                             SaveDocumentCache* documents)
    : path(std::move(path)), validate(std::move(validate)), replace(std::move(replace)),
      files_(files), system_(system) {
    if (!documents) {
        ownDocuments_ = std::make_unique<SaveDocumentCache>();
        documents = ownDocuments_.get();
    }
    documents_ = documents;
    if (!this->validate) throw std::invalid_argument("validate");
    if (!this->replace) {
        this->replace = [&files, &system](const std::string& source, const std::string& destination) {
            ReplaceFile(files, system, source, destination);
        };
    }
}

bool SaveFileStore::TryRead(const std::string& filePath, std::vector<SaveData>& slots,
                            std::exception_ptr& error) {
    slots.clear();
    error = nullptr;
    try {
        if (!files_.FileExists(filePath)) return false;
        slots = Deserialize(files_.ReadAll(filePath));
        return true;
    } catch (const std::exception&) {
        slots.clear();
        error = std::current_exception();
        return false;
    }
}

std::vector<SaveData> SaveFileStore::Deserialize(const std::string& json) {
    // Bounds on size and nesting keep memory and stack use small whatever
    // the file holds.
    if (json.size() > MaxDocumentBytes) throw InvalidDataError("存档文件过大。");
    if (engine::JsonNestingDepth(json, MaxDepth) > MaxDepth) throw InvalidDataError("存档结构嵌套过深。");
    Json root = Json::parse(json);
    const Json* items = nullptr;
    if (root.is_array()) {
        items = &root;
    } else if (root.is_object()) {
        auto version = root.find("version");
        if (version != root.end() && !IsVersionAccepted(*version))
            throw InvalidDataError("不支持此存档版本，请保留原文件。");
        auto found = root.find("items");
        if (found == root.end() || !found->is_array()) throw InvalidDataError("存档槽位数量无效。");
        items = &*found;
    } else {
        throw InvalidDataError("存档必须是数组或 items 对象。");
    }
    if (items->empty() || items->size() > SlotCount) throw InvalidDataError("存档槽位数量无效。");
    std::vector<SaveData> slots;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const Json& element = (*items)[i];
        if (element.is_null()) {
            slots.emplace_back();
        } else {
            slots.push_back(SaveDataFromJson(element, "items[" + std::to_string(i) + "]"));
        }
    }
    while (slots.size() < SlotCount) slots.emplace_back();
    validate(slots);
    return slots;
}

bool SaveFileStore::IsReadable(const std::string& filePath) {
    try {
        if (!files_.FileExists(filePath)) return false;
        std::string text = files_.ReadAll(filePath);
        std::optional<std::vector<SaveData>> known = documents_->Find(filePath, text);
        if (known && !known->empty()) {
            validate(*known);
        } else {
            Deserialize(text);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string SaveFileStore::Serialize(const std::vector<SaveData>& slots) {
    // Two-space indent, UTF-8 as is; invalid UTF-8 in a text fails here,
    // before anything on disk is touched. Written straight to text: the same
    // as the JSON writer's dump(2) of the document, at a fraction of the cost.
    std::string text;
    text.reserve(96 * 1024);  // a full three-slot save is about 60 KiB
    text += "{\n  \"version\": " + std::to_string(FormatVersion) + ",\n  \"items\": ";
    if (slots.empty()) {
        text += "[]";
    } else {
        text += '[';
        for (std::size_t i = 0; i < slots.size(); ++i) {
            text += i == 0 ? "\n    " : ",\n    ";
            AppendSaveDataText(text, slots[i], 4);
        }
        text += "\n  ]";
    }
    text += "\n}\n";
    return text;
}

void SaveFileStore::Write(std::vector<SaveData>& slots) {
    validate(slots);
    const std::string text = Serialize(slots);
    const std::string directory = engine::DirectoryOf(path);
    if (!directory.empty()) files_.CreateDirectories(directory);
    const std::string temporaryPath = path + ".tmp";
    const std::string backupPath = path + ".bak";

    {
        auto out = files_.OpenWrite(temporaryPath, engine::CreateMode::CreateOrTruncate,
                                    engine::FileShare::None);
        out->Write(text.data(), text.size());
        out->SyncToDevice();
        out->Close();
    }

    if (!files_.FileExists(path)) {
        try {
            files_.Rename(temporaryPath, path);
        } catch (const engine::FileError&) {
            // Nothing took the new content (the name may be a folder): it goes too.
            RemoveQuietly(temporaryPath);
            throw;
        }
        // The rename is only durable once the directory is.
        files_.SyncDirectory(directory);
        Remember(text, slots);
        return;
    }

    // TryRead(path), without parsing again a primary this process wrote.
    const bool readable = IsReadable(path);
    const std::string retainedPath =
        path + (readable ? ".previous-" : ".invalid-") + system_.NewIdentifier();
    try {
        CopyDurably(files_, path, retainedPath);
        ReplaceWithRetry(temporaryPath, path);
    } catch (const engine::FileError&) {
        // The primary is as it was; the new content had no other use.
        RemoveQuietly(temporaryPath);
        throw;
    }
    // The new primary must be on the device before the write may return,
    // and before the old backup is given up.
    files_.SyncDirectory(directory);
    Remember(text, slots);
    if (!readable) {
        RemoveSideCopies(directory, false, retainedPath);
        return;
    }

    bool moved = false;
    try {
        if (files_.FileExists(backupPath)) {
            ReplaceWithRetry(retainedPath, backupPath);
        } else {
            files_.Move(retainedPath, backupPath);
        }
        moved = true;
        files_.SyncDirectory(directory);
    } catch (const engine::FileError& error) {
        // Once the copy has become the backup, that is where the old primary is.
        throw SaveBackupException(moved ? backupPath : retainedPath, error);
    }
    RemoveSideCopies(directory, true, "");
}

std::vector<std::string> SaveFileStore::SideCopies() {
    std::vector<std::string> copies;
    const std::string directory = engine::DirectoryOf(path);
    const std::string name = path.substr(directory.empty() ? 0 : directory.size() + 1);
    try {
        if (!files_.DirectoryExists(directory)) return copies;
        for (const std::string& entry : files_.List(directory.empty() ? "." : directory)) {
            for (const char* kind : {".previous-", ".replaced-", ".bak.replaced-", ".invalid-"}) {
                const std::string prefix = name + kind;
                if (entry.size() > prefix.size() && entry.compare(0, prefix.size(), prefix) == 0 &&
                    engine::IsIdentifier(entry.substr(prefix.size()))) {
                    copies.push_back(directory.empty() ? entry : engine::JoinPath(directory, entry));
                    break;
                }
            }
        }
    } catch (const engine::FileError&) {
    }
    return copies;
}

void SaveFileStore::RemoveSideCopies(const std::string& directory, bool backupUpdated, const std::string& keep) {
    // Killed or failed writes leave copies beside the primary; without this
    // the folder would grow with every one. Removing them is tidying: a copy
    // that cannot be removed now stays until a later write.
    try {
        const std::string name = path.substr(directory.empty() ? 0 : directory.size() + 1);
        const std::string previous = name + ".previous-";
        const std::string invalid = name + ".invalid-";
        const std::string replaced = name + ".replaced-";
        const std::string backupReplaced = name + ".bak.replaced-";
        auto hasId = [](const std::string& entry, const std::string& prefix) {
            return entry.size() > prefix.size() && entry.compare(0, prefix.size(), prefix) == 0 &&
                   engine::IsIdentifier(entry.substr(prefix.size()));
        };
        std::vector<std::string> entries = files_.List(directory.empty() ? "." : directory);
        // Contents that are safe elsewhere: the primary, the backup, and each side copy kept.
        std::vector<std::string> safe;
        for (const std::string& file : {path, path + ".bak", keep}) {
            if (!file.empty() && files_.FileExists(file)) safe.push_back(files_.ReadAll(file));
        }
        for (const std::string& entry : entries) {
            const std::string full = directory.empty() ? entry : engine::JoinPath(directory, entry);
            if (full == keep) continue;
            const bool older = hasId(entry, previous) || hasId(entry, backupReplaced);
            const bool unique = hasId(entry, invalid) || hasId(entry, replaced);
            if (!older && !unique) continue;
            // A readable old primary or backup: the backup written just now is
            // newer. One that cannot be read was not written by a save (or was
            // damaged since): like a damaged primary, it is kept aside.
            if (older) {
                if (!backupUpdated) continue;
                std::vector<SaveData> slots;
                std::exception_ptr error;
                if (TryRead(full, slots, error)) {
                    files_.Delete(full);
                } else {
                    files_.Move(full, path + ".invalid-" + system_.NewIdentifier());
                }
                continue;
            }
            const std::string content = files_.ReadAll(full);
            if (std::find(safe.begin(), safe.end(), content) != safe.end()) {
                files_.Delete(full);
                continue;
            }
            std::vector<SaveData> slots;
            std::exception_ptr error;
            if (backupUpdated && TryRead(full, slots, error)) {
                // A readable save that the backup has superseded.
                files_.Delete(full);
                continue;
            }
            // The only copy of something that is neither primary nor backup: it stays.
            safe.push_back(content);
        }
    } catch (const engine::FileError&) {
    }
}

void SaveFileStore::RemoveQuietly(const std::string& file) {
    try {
        files_.Delete(file);
    } catch (const engine::FileError&) {
    }
}

void SaveFileStore::Remember(const std::string& text, const std::vector<SaveData>& slots) {
    documents_->Remember(path, text, slots);
}

void SaveFileStore::CopyDurably(engine::FileSystem& files, const std::string& source,
                                const std::string& destination) {
    bool linked = false;
    try {
        // The primary is never written in place, only replaced, so a second
        // name for it is as good as a copy and already on the device.
        files.Link(source, destination);
        linked = true;
    } catch (const engine::FileError& error) {
        if (error.Kind() != engine::FileErrorKind::Unsupported &&
            error.Kind() != engine::FileErrorKind::AccessDenied)
            throw;
    }
    if (!linked) {
        auto in = files.OpenRead(source, engine::FileShare::Read);
        auto out = files.OpenWrite(destination, engine::CreateMode::CreateNew, engine::FileShare::None);
        char buffer[64 * 1024];  // a save is a few hundred KiB at most: a few rounds
        for (;;) {
            std::size_t n = in->Read(buffer, sizeof(buffer));
            if (n == 0) break;
            out->Write(buffer, n);
        }
        out->SyncToDevice();
        out->Close();
        in->Close();
    }
    // The new name is durable only once its directory is.
    files.SyncDirectory(engine::DirectoryOf(destination));
}

void SaveFileStore::ReplaceWithRetry(const std::string& source, const std::string& destination) {
    for (int attempt = 0;; ++attempt) {
        try {
            replace(source, destination);
            return;
        } catch (const engine::FileError& error) {
            if (error.Kind() != engine::FileErrorKind::Io) throw;
            const int code = error.Code() & 0xFFFF;
            const bool transient =
                code == kSharingViolation || code == kLockViolation || code == kUnableToRemoveReplaced;
            if (attempt > kMaxRetryIndex || !system_.IsWindows() || !transient ||
                !files_.FileExists(source) || !files_.FileExists(destination))
                throw;
            system_.Sleep(kFirstRetryWaitMs << attempt);
        }
    }
}

void SaveFileStore::ReplaceFile(engine::FileSystem& files, engine::SystemServices& system,
                                const std::string& source, const std::string& destination) {
    const std::string sidePath = destination + ".replaced-" + system.NewIdentifier();
    files.ReplaceWithBackup(source, destination, sidePath);
    try {
        files.Delete(sidePath);
    } catch (const engine::FileError& error) {
        if (error.Kind() == engine::FileErrorKind::Unsupported) throw;
        // Left behind: a stray copy of the replaced file harms nothing.
    }
}

}  // namespace game
