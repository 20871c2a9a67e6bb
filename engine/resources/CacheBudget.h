#pragma once
// How many bytes of textures a cache may keep after a frame: what the last
// frame that drew anything used, plus a spare for what has just left the
// screen. A frame that draws nothing (the screen holds still, or a headless
// frame between screenshots) leaves the budget, and the textures it keeps
// whatever the budget, as the last drawn frame set them.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class CacheBudget {
public:
    explicit CacheBudget(int64_t spareBytes) : spare_(spareBytes) {}

    // Counts a texture of bytes as used by the frame under way (once per texture and frame).
    void Use(int64_t bytes) { drawn_ += bytes; }
    // Closes the frame under way, numbered frame.
    void EndFrame(long frame) {
        if (drawn_ > 0) {
            lastDrawn_ = drawn_;
            lastDrawnFrame_ = frame;
        }
        drawn_ = 0;
    }
    // The bytes the cache may hold.
    int64_t Bytes() const { return lastDrawn_ + spare_; }
    // True when a texture last used in frame lastUsed was used by the last frame that drew: it stays.
    bool Kept(long lastUsed) const { return lastUsed >= lastDrawnFrame_; }
    // Frees entries of a cache's map (values with a lastUsed frame), least
    // recently used first, while held is over the budget; drop(iterator)
    // frees one and lowers held. What the last drawn frame used stays.
    template <class Map, class Drop>
    void Evict(Map& entries, const int64_t& held, Drop drop) const {
        if (held <= Bytes()) return;
        std::vector<typename Map::iterator> idle;
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (!Kept(it->second.lastUsed)) idle.push_back(it);
        std::stable_sort(idle.begin(), idle.end(),
                         [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
        for (auto it : idle) {
            if (held <= Bytes()) break;
            drop(it);
        }
    }

private:
    int64_t spare_;
    int64_t drawn_ = 0;
    int64_t lastDrawn_ = 0;
    long lastDrawnFrame_ = 0;
};

}  // namespace engine
