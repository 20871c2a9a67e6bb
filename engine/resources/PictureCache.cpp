#include "engine/resources/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
// Keep at most this much texture memory before unused pictures are dropped.
constexpr int64_t kBudgetBytes = 96ll * 1024 * 1024;
// A picture unused for this many frames may be dropped.
constexpr long kIdleFrames = 300;
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
// True when the SVG file ends with its closing tag (a cut-short file does not).
bool SvgIsComplete(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // The closing tag and some trailing white space fit in the last bytes.
    constexpr std::streamoff kTail = 64;
    std::streamoff size = in.tellg();
    in.seekg(std::max<std::streamoff>(0, size - kTail));
    std::string tail(static_cast<size_t>(std::min(size, kTail)), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    size_t end = tail.find_last_not_of(" \t\r\n");
    const std::string closing = "</svg>";
    return end != std::string::npos && end + 1 >= closing.size() &&
           tail.compare(end + 1 - closing.size(), closing.size(), closing) == 0;
}

}  // namespace

PictureCache::~PictureCache() { Clear(); }

void PictureCache::Clear() {
    for (auto& [key, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    textures_.clear();
    bytes_ = 0;
}

int PictureCache::Quantise(int pixels) {
    if (pixels <= 0) return 0;
    int step = pixels <= 256 ? 16 : (pixels <= 1024 ? 32 : 64);
    return std::min(4096, (pixels + step - 1) / step * step);
}

SDL_Texture* PictureCache::Load(const std::string& file, bool svg, int w, int h, int64_t& bytes) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!surface) return nullptr;
    ++rasterised_;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    bytes = static_cast<int64_t>(surface->w) * surface->h * 4;
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* PictureCache::Get(const std::string& path, int pixelW, int pixelH) {
    auto fileIt = files_.find(path);
    if (fileIt == files_.end()) {
        auto found = resources_.Find(path, {".svg", ".png", ""});
        if (!found) {
            Log::Warning("[Resources] Missing picture \"" + path + "\": no file " + path + ".svg or .png; it is not drawn");
        } else if (EndsWith(*found, ".svg") && !SvgIsComplete(*found)) {
            // The SVG reader draws whatever came before the cut without a word.
            Log::Warning("[Resources] Picture \"" + path + "\" is damaged: " + *found +
                         " ends before its closing </svg> tag; it is not drawn");
            found.reset();
        }
        fileIt = files_.emplace(path, found.value_or("")).first;
    }
    const std::string& file = fileIt->second;
    if (file.empty()) return nullptr;
    bool svg = EndsWith(file, ".svg");
    int w = svg ? Quantise(pixelW) : 0;
    int h = svg ? Quantise(pixelH) : 0;
    if (svg && (w <= 0 || h <= 0)) return nullptr;
    auto key = std::make_tuple(path, w, h);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Entry entry;
        entry.texture = Load(file, svg, w, h, entry.bytes);
        if (!entry.texture) {
            Log::Warning("[Resources] Picture \"" + path + "\" could not be read from " + file + ": " + IMG_GetError() +
                         "; it is not drawn");
            files_[path] = "";
            return nullptr;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &tw, &th);
        if (th > 0) aspects_[path] = static_cast<float>(tw) / th;
        bytes_ += entry.bytes;
        it = textures_.emplace(key, entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

float PictureCache::Aspect(const std::string& path) {
    auto it = aspects_.find(path);
    if (it != aspects_.end()) return it->second;
    // Rasterise once small to learn the aspect.
    if (!Get(path, 64, 64)) return 0;
    it = aspects_.find(path);
    return it == aspects_.end() ? 0 : it->second;
}

void PictureCache::Trim(long frame) {
    frame_ = frame;
    if (bytes_ <= kBudgetBytes) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame - it->second.lastUsed > kIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            bytes_ -= it->second.bytes;
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
