#include "engine/resources/PictureCache.h"

#include "engine/core/FreedMemory.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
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

// The shape of every SVG drawing measured in this process, by file, with the
// bytes it was measured from: a later cache (the bot's next game, which builds
// its engine afresh) learns a known drawing's shape without rasterising it,
// and a file whose bytes changed is measured again.
struct MeasuredDrawing {
    std::string bytes;
    float aspect = 0;
};
std::mutex gMeasuredLock;
std::map<std::string, MeasuredDrawing>& Measured() {
    static std::map<std::string, MeasuredDrawing> measured;
    return measured;
}
bool ReadWhole(const std::string& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, const Resources& resources)
    : renderer_(renderer), resources_(resources), format_(SDL_PIXELFORMAT_ARGB8888) {
    // Textures in a format the renderer takes as it is: no conversion on every copy.
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) && SDL_BITSPERPIXEL(info.texture_formats[i]) == 32) {
                format_ = info.texture_formats[i];
                break;
            }
        }
    }
}

PictureCache::~PictureCache() { Clear(); }

void PictureCache::Clear() {
    for (auto& [key, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    textures_.clear();
    bytes_ = 0;
}

namespace {
// True when every pixel of a 32-bit surface has full alpha.
bool AllOpaque(const SDL_Surface* surface) {
    const Uint32 mask = surface->format->Amask;
    if (mask == 0) return true;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}
}  // namespace

void PictureCache::UseDiskCache(const std::string& folder) {
    disk_ = folder.empty() ? nullptr : std::make_unique<RasterDiskCache>(folder);
}

uint64_t PictureCache::SourceHash(const std::string& file) {
    auto it = sourceHashes_.find(file);
    if (it != sourceHashes_.end()) return it->second;
    std::string bytes;
    uint64_t hash = 0;
    if (ReadWhole(file, bytes)) {
        // Another SVG reader may draw the same file differently: its version is part of the name.
        const SDL_version* reader = IMG_Linked_Version();
        bytes += "\nSDL_image " + std::to_string(reader->major) + '.' + std::to_string(reader->minor) + '.' +
                 std::to_string(reader->patch);
        hash = RasterDiskCache::HashSource(bytes);
    }
    sourceHashes_[file] = hash;
    return hash;
}

bool PictureCache::Load(const std::string& file, bool svg, int w, int h, Entry& entry) {
    const uint64_t source = svg && disk_ ? SourceHash(file) : 0;
    if (source != 0) {
        if (std::optional<RasterDiskCache::Raster> kept = disk_->Load(source, w, h, format_)) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(kept->pixels.data(), kept->width, kept->height,
                                                                      32, kept->width * 4, format_);
            if (surface) {
                ++readFromDisk_;
                bool made = MakeTexture(surface, entry);
                entry.opaque = kept->opaque;
                return made;
            }
        }
    }
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!surface) return false;
    ++rasterised_;
    // The SVG reader rounds its scaled size up, and float error can add a
    // pixel beyond the box asked for: cut it, so the raster is copied 1:1.
    const int keepW = svg ? std::min(surface->w, w) : surface->w, keepH = svg ? std::min(surface->h, h) : surface->h;
    if (surface->format->format != format_ || keepW != surface->w || keepH != surface->h) {
        SDL_Surface* converted = SDL_CreateRGBSurfaceWithFormat(0, keepW, keepH, 32, format_);
        SDL_Rect part{0, 0, keepW, keepH};
        bool copied = converted && SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE) == 0 &&
                      SDL_BlitSurface(surface, &part, converted, nullptr) == 0;
        SDL_FreeSurface(surface);
        if (!copied) {
            if (converted) SDL_FreeSurface(converted);
            return false;
        }
        surface = converted;
    }
    entry.opaque = AllOpaque(surface);
    if (source != 0) {
        RasterDiskCache::Raster raster;
        raster.width = surface->w;
        raster.height = surface->h;
        raster.format = format_;
        raster.opaque = entry.opaque;
        const std::size_t row = static_cast<std::size_t>(surface->w) * 4;
        raster.pixels.resize(row * surface->h);
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(raster.pixels.data() + row * y,
                        static_cast<const Uint8*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch, row);
        disk_->Store(source, w, h, raster);
    }
    return MakeTexture(surface, entry);
}

bool PictureCache::MakeTexture(SDL_Surface* surface, Entry& entry) {
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.bytes = static_cast<int64_t>(surface->w) * surface->h * 4;
    SDL_FreeSurface(surface);
    if (!entry.texture) return false;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return true;
}

const std::string& PictureCache::FileFor(const std::string& path) {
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
    return fileIt->second;
}

SDL_Texture* PictureCache::Get(const std::string& path, int pixelW, int pixelH, bool* opaque) {
    const std::string& file = FileFor(path);
    if (file.empty()) return nullptr;
    bool svg = EndsWith(file, ".svg");
    int w = svg ? std::min(kMaxSide, pixelW) : 0;
    int h = svg ? std::min(kMaxSide, pixelH) : 0;
    if (svg && (w <= 0 || h <= 0)) return nullptr;
    Key key{path, w, h};
    auto it = textures_.find(key);
    if (it == textures_.end() && svg) {
        // A size that changed since the last frame is a zoom under way: draw
        // the nearest raster scaled until the size holds.
        auto last = asked_.find(key);
        bool held = last != asked_.end() && last->second == frame_ - 1;
        asked_[key] = frame_;
        if (!stills_ && !held) {
            auto nearest = Nearest(path, w, h);
            if (nearest != textures_.end()) {
                waiting_ = true;
                it = nearest;
            }
        }
    }
    if (it == textures_.end()) {
        Entry entry;
        if (!Load(file, svg, w, h, entry)) {
            Log::Warning("[Resources] Picture \"" + path + "\" could not be read from " + file + ": " + IMG_GetError() +
                         "; it is not drawn");
            files_[path] = "";
            return nullptr;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &tw, &th);
        if (th > 0) aspects_[path] = static_cast<float>(tw) / th;
        bytes_ += entry.bytes;
        entry.lastUsed = frame_;
        budget_.Use(entry.bytes);
        it = textures_.emplace(key, entry).first;
        if (svg) KeepFewSizes(path);
    }
    if (it->second.lastUsed != frame_) budget_.Use(it->second.bytes);
    it->second.lastUsed = frame_;
    if (opaque) *opaque = it->second.opaque;
    return it->second.texture;
}

std::map<PictureCache::Key, PictureCache::Entry>::iterator PictureCache::Nearest(const std::string& path, int w,
                                                                                  int h) {
    auto best = textures_.end();
    int64_t wanted = static_cast<int64_t>(w) * h, bestArea = 0;
    for (auto it = textures_.lower_bound({path, 0, 0}); it != textures_.end() && std::get<0>(it->first) == path; ++it) {
        int64_t area = static_cast<int64_t>(std::get<1>(it->first)) * std::get<2>(it->first);
        bool better = best == textures_.end() || (area >= wanted ? bestArea < wanted || area < bestArea
                                                                 : bestArea < wanted && area > bestArea);
        if (better) {
            best = it;
            bestArea = area;
        }
    }
    return best;
}

void PictureCache::KeepFewSizes(const std::string& path) {
    while (true) {
        int sizes = 0;
        auto oldest = textures_.end();
        for (auto it = textures_.lower_bound({path, 0, 0}); it != textures_.end() && std::get<0>(it->first) == path;
             ++it) {
            ++sizes;
            if (it->second.lastUsed != frame_ && (oldest == textures_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        }
        if (sizes <= kSizesPerPicture || oldest == textures_.end()) return;
        Drop(oldest);
    }
}

void PictureCache::Drop(std::map<Key, Entry>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    bytes_ -= it->second.bytes;
    textures_.erase(it);
}

float PictureCache::Aspect(const std::string& path) {
    auto it = aspects_.find(path);
    if (it != aspects_.end()) return it->second;
    const std::string file = FileFor(path);
    if (file.empty()) return 0;
    std::string bytes;
    const bool svg = EndsWith(file, ".svg") && ReadWhole(file, bytes);
    if (svg) {
        std::lock_guard<std::mutex> lock(gMeasuredLock);
        auto known = Measured().find(file);
        if (known != Measured().end() && known->second.bytes == bytes) return aspects_[path] = known->second.aspect;
    }
    // Rasterise once small to learn the aspect.
    if (!Get(path, 64, 64)) return 0;
    it = aspects_.find(path);
    if (it == aspects_.end()) return 0;
    if (svg) {
        std::lock_guard<std::mutex> lock(gMeasuredLock);
        Measured()[file] = {std::move(bytes), it->second};
    }
    return it->second;
}

std::vector<PictureCache::Drawn> PictureCache::LastDrawn() const {
    std::vector<Drawn> out;
    for (const auto& [key, entry] : textures_) {
        if (!budget_.Kept(entry.lastUsed)) continue;
        auto file = files_.find(std::get<0>(key));
        if (file != files_.end() && !file->second.empty()) out.push_back({file->second, std::get<1>(key), std::get<2>(key)});
    }
    return out;
}

void PictureCache::KeepSettledSizes() {
    for (auto first = textures_.begin(); first != textures_.end();) {
        const std::string& path = std::get<0>(first->first);
        auto end = first;
        bool drawn = false;
        for (; end != textures_.end() && std::get<0>(end->first) == path; ++end) drawn |= end->second.lastUsed == frame_;
        // A size asked for without a raster of its own is a zoom under way: it is drawn from the others.
        auto asked = asked_.lower_bound({path, 0, 0});
        bool zooming = false;
        for (; asked != asked_.end() && std::get<0>(asked->first) == path; ++asked)
            zooming |= asked->second == frame_ && textures_.count(asked->first) == 0;
        if (drawn && !zooming) {
            for (auto it = first; it != end;) {
                auto next = std::next(it);
                if (it->second.lastUsed != frame_) Drop(it);
                it = next;
            }
        }
        first = end;
    }
}

void PictureCache::Trim(long frame) {
    budget_.EndFrame(frame_);
    const int64_t held = bytes_;
    KeepSettledSizes();
    budget_.Evict(textures_, bytes_, [this](auto it) { Drop(it); });
    // Big rasters freed leave their pages with the allocator: give them back.
    if (held - bytes_ >= kGiveBackBytes) GiveFreedMemoryBack();
    // A size not asked for again in this frame has stopped being wanted.
    for (auto it = asked_.begin(); it != asked_.end();) it = it->second == frame_ ? std::next(it) : asked_.erase(it);
    frame_ = frame;
    waiting_ = false;
}

}  // namespace engine
