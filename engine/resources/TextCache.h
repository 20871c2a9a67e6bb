#pragma once
// Lays out and renders text labels into white textures (tinted when drawn),
// cached by content, pixel size and wrap width. Lines break where the Unicode
// line-breaking rules allow (LineBreaker), so Chinese wraps as well as English.
// The labels the last drawn frame used stay; of the others, the least recently
// used go while the cache holds more than that frame used plus kSpareBytes.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/resources/CacheBudget.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> widths;  // pixels, per line
    int lineHeight = 0;       // pixels between baselines
    int width = 0;            // widest line
    int height = 0;           // all lines
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();

    // Breaks text into lines no wider than wrapWidth pixels (0: no wrapping).
    TextLayout Layout(const std::string& text, int pixelSize, int wrapWidth, float lineSpacing);
    // A white texture of the laid-out text; align 0 left, 1 centre, 2 right.
    SDL_Texture* Render(const std::string& text, int pixelSize, int wrapWidth, float lineSpacing, int align,
                        int& width, int& height);
    // Ends a frame: frees labels over the budget (see above).
    void Trim(long frame);
    void Clear();
    size_t TextureCount() const { return textures_.size(); }
    // A label the last drawn frame used, as Render was asked for it.
    struct Drawn {
        std::string text;
        int pixelSize = 0, wrapWidth = 0, align = 0;
        float lineSpacing = 1;
    };
    // Every label the last frame that drew anything used (for benchmarks).
    std::vector<Drawn> LastDrawn() const;
    int64_t Bytes() const { return bytes_; }
    // Kept beyond what the last drawn frame used: a few screens' worth of
    // short labels, or one page of wrapped text.
    static constexpr int64_t kSpareBytes = 2ll * 1024 * 1024;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long lastUsed = 0;
    };
    int Measure(const std::string& text, int pixelSize);
    TextLayout LayOut(const std::string& text, int pixelSize, int wrapWidth, float lineSpacing);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::map<std::tuple<std::string, int, int, int, int>, Entry> textures_;
    std::map<std::pair<std::string, int>, int> widths_;
    std::map<std::tuple<std::string, int, int, float>, TextLayout> layouts_;
    long frame_ = 0;
    int64_t bytes_ = 0;
    CacheBudget budget_{kSpareBytes};
};

}  // namespace engine
