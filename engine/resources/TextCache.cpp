/*
 * Turns strings into label textures through three caches: measured widths, finished layouts and
 * rendered textures. Render looks for a texture first; on a miss it asks Layout for the lines,
 * draws each onto one surface and uploads that. Layout calls LayOut on its own miss, which
 * measures through Measure. Textures are stamped with frame_ and reported to budget_, and Trim,
 * called between frames, uses both to decide which ones to free.
 */
#include "engine/resources/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/resources/FontLibrary.h"
#include "engine/resources/LineBreaker.h"

namespace engine {
namespace {

// A label's texture: white ARGB, four bytes a pixel.
int64_t LabelBytes(int width, int height) { return 4ll * width * height; }

}  // namespace

TextCache::~TextCache() { Clear(); }

// Frees textures only; widths and layouts hold no SDL objects and stay usable. It must run while
// the renderer exists, as SDL_DestroyRenderer frees its textures itself. Pointers handed out by
// Render are dead afterwards.
void TextCache::Clear() {
    for (auto& [key, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    textures_.clear();
    bytes_ = 0;
}

int TextCache::Measure(const std::string& text, int pixelSize) {
    if (text.empty()) return 0;
    auto key = std::make_pair(text, pixelSize);
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    int w = 0, h = 0;
    if (TTF_Font* font = fonts_.At(pixelSize)) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    // The whole map is dropped when it grows too large, which bounds memory without tracking use;
    // the cost is measuring again.
    if (widths_.size() > 20000) widths_.clear();
    widths_[key] = w;
    return w;
}

TextLayout TextCache::Layout(const std::string& text, int pixelSize, int wrapWidth, float lineSpacing) {
    // A panel fitted to its text, a label fitted to its box and the label's
    // texture each ask for the same layouts again and again.
    auto key = std::make_tuple(text, pixelSize, wrapWidth, lineSpacing);
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    TextLayout layout = LayOut(text, pixelSize, wrapWidth, lineSpacing);
    if (layouts_.size() > 2000) layouts_.clear();
    layouts_.emplace(std::move(key), layout);
    return layout;
}

TextLayout TextCache::LayOut(const std::string& text, int pixelSize, int wrapWidth, float lineSpacing) {
    TextLayout layout;
    TTF_Font* font = fonts_.At(pixelSize);
    int skip = font ? TTF_FontLineSkip(font) : pixelSize;
    // At least 1 pixel, so a tiny spacing cannot stack all lines on one row. A skip of 20 with
    // spacing 1.25 gives 25.
    layout.lineHeight = std::max(1, static_cast<int>(std::lround(skip * lineSpacing)));
    // Lines break where the Unicode line-breaking rules allow it.
    layout.lines = LineBreaker::Wrap(text, wrapWidth, [&](const std::string& s) { return Measure(s, pixelSize); });
    for (const std::string& line : layout.lines) layout.widths.push_back(Measure(line, pixelSize));
    for (int w : layout.widths) layout.width = std::max(layout.width, w);
    int fontHeight = font ? TTF_FontHeight(font) : pixelSize;
    // The last line adds the font's height and not a full line step: three lines at 25 with a font
    // height of 22 give 2 x 25 + 22 = 72.
    layout.height = layout.lineHeight * static_cast<int>(layout.lines.size() - 1) + fontHeight;
    return layout;
}

// The texture stays owned by the cache, so the caller must not destroy it. On nullptr, width and
// height are left unchanged.
SDL_Texture* TextCache::Render(const std::string& text, int pixelSize, int wrapWidth, float lineSpacing, int align,
                               int& width, int& height) {
    // The spacing is cut to hundredths, so 1.25 and 1.251 both become 125 and share a texture.
    auto key = std::make_tuple(text, pixelSize, wrapWidth, static_cast<int>(lineSpacing * 100), align);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        // Counts a label once per frame however often it is drawn; a 100 x 20 label adds 8000
        // bytes.
        if (it->second.lastUsed != frame_) budget_.Use(LabelBytes(it->second.width, it->second.height));
        it->second.lastUsed = frame_;
        width = it->second.width;
        height = it->second.height;
        return it->second.texture;
    }
    TTF_Font* font = fonts_.At(pixelSize);
    if (!font || text.empty()) return nullptr;
    TextLayout layout = Layout(text, pixelSize, wrapWidth, lineSpacing);
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return nullptr;
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // An empty line draws nothing but keeps its row, since the row comes from i.
        if (layout.lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!line) continue;
        // In a layout 200 wide, a line of 80 starts at 0, 60 or 120.
        int x = align == 0 ? 0 : align == 1 ? (layout.width - line->w) / 2 : layout.width - line->w;
        SDL_Rect dst{x, static_cast<int>(i) * layout.lineHeight, line->w, line->h};
        // Rows can overlap when the spacing is tight; blending keeps the transparent part of one
        // line from wiping out the line above.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(line, nullptr, canvas, &dst);
        SDL_FreeSurface(line);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    SDL_FreeSurface(canvas);
    if (!texture) return nullptr;
    // The texture inherits the canvas's blend mode, which is NONE; without this the transparent
    // pixels would cover the background.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Entry e{texture, layout.width, layout.height, frame_};
    textures_[key] = e;
    bytes_ += LabelBytes(e.width, e.height);
    budget_.Use(LabelBytes(e.width, e.height));
    width = e.width;
    height = e.height;
    return texture;
}

std::vector<TextCache::Drawn> TextCache::LastDrawn() const {
    std::vector<Drawn> out;
    for (const auto& [key, entry] : textures_) {
        if (!budget_.Kept(entry.lastUsed)) continue;
        const auto& [text, pixelSize, wrapWidth, spacing, align] = key;
        // Undoes the key's scaling, 125 back to 1.25. The labels come in key order, not in the
        // order drawn.
        out.push_back({text, pixelSize, wrapWidth, align, spacing / 100.0f});
    }
    return out;
}

void TextCache::Trim(long frame) {
    // Closes the frame that Render has been stamping, so it must come before frame_ moves on.
    budget_.EndFrame(frame_);
    frame_ = frame;
    budget_.Evict(textures_, bytes_, [this](auto it) {
        // The size and the texture are read through it, so erase comes last.
        bytes_ -= LabelBytes(it->second.width, it->second.height);
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    });
}

}  // namespace engine
