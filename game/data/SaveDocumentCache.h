#pragma once
// The last document each save store of the run wrote at each path, with its
// slots as parsing that text gives them (before validation). Reading a
// document depends on nothing but its text and the validator, so a write that
// finds exactly these bytes in the primary can skip parsing them again.
// Safe to share between threads.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "game/data/SaveData.h"

namespace game {

class SaveDocumentCache {
public:
    // The slots last remembered for path, when text is exactly what was written there.
    std::optional<std::vector<SaveData>> Find(const std::string& path, const std::string& text) const;
    // Keeps text and its slots as the document now at path.
    void Remember(const std::string& path, const std::string& text, const std::vector<SaveData>& slots);

private:
    struct KnownDocument {
        std::string text;
        std::vector<SaveData> slots;
    };
    mutable std::mutex lock_;
    std::map<std::string, KnownDocument> known_;
};

}  // namespace game
