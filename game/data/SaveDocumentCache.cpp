/*
 * Both calls take the same lock and copy the slots, so a caller's later changes to its vector
 * leave the cache as it was.
 */
#include "game/data/SaveDocumentCache.h"

namespace game {

std::optional<std::vector<SaveData>> SaveDocumentCache::Find(const std::string& path,
                                                             const std::string& text) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto known = known_.find(path);
    if (known == known_.end() || known->second.text != text) return std::nullopt;
    return known->second.slots;
}

void SaveDocumentCache::Remember(const std::string& path, const std::string& text,
                                 const std::vector<SaveData>& slots) {
    std::lock_guard<std::mutex> guard(lock_);
    // Replaces what the path held: one document per path.
    known_[path] = KnownDocument{text, slots};
}

}  // namespace game
