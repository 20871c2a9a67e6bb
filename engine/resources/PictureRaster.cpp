/*
 * Turns one picture file into a surface in the requested pixel format, without a renderer. Make
 * hashes an SVG's bytes, looks for a raster kept under that hash, box and format, and on a miss
 * draws the file, cuts and converts the result, notes its opacity and hands a packed copy to the
 * disk cache. MakeAhead takes the same path to fill that cache and drops the pixels. Failure shows
 * as a null surface with an error text.
 */
#include "engine/resources/PictureRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/resources/RasterDiskCache.h"

namespace engine {
namespace {

// False when the file cannot be opened; an empty file gives true with no bytes, which sends Make
// to the path-based reader.
bool ReadWhole(const std::string& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// True when every pixel of a 32-bit surface has full alpha.
bool AllOpaque(const SDL_Surface* surface) {
    const Uint32 mask = surface->format->Amask;
    // A format without an alpha channel cannot hold a see-through pixel.
    if (mask == 0) return true;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}

}  // namespace

void PictureRaster::FreeSurface::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

uint64_t PictureRaster::SourceHash(const std::string& bytes) {
    // Another SVG reader may draw the same file differently: its version is part of the name.
    const SDL_version* reader = IMG_Linked_Version();
    return RasterDiskCache::HashSource(bytes + "\nSDL_image " + std::to_string(reader->major) + '.' +
                                       std::to_string(reader->minor) + '.' + std::to_string(reader->patch));
}

bool PictureRaster::MakeAhead(const Request& request) {
    std::string bytes;
    if (!request.svg || !request.disk || !ReadWhole(request.file, bytes)) return false;
    // Asks with the same hash, box and format that Make stores under, so a raster already kept
    // costs a file read but no drawing.
    if (request.disk->Has(SourceHash(bytes), request.width, request.height, request.format)) return false;
    PictureRaster made = Make(request);
    return made.Surface() && !made.FromDisk();
}

PictureRaster PictureRaster::Make(const Request& request) {
    PictureRaster out;
    const int w = request.width, h = request.height;
    const uint32_t format = request.format;
    std::string bytes;
    // Zero stands for no disk caching: PNGs, requests without a disk cache and unreadable files
    // all skip both the lookup and the store.
    const uint64_t source = request.svg && request.disk && ReadWhole(request.file, bytes) ? SourceHash(bytes) : 0;
    if (source != 0) {
        if (std::optional<RasterDiskCache::Raster> kept = request.disk->Load(source, w, h, format)) {
            // The surface shows the kept pixels, which it keeps alive.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(kept->pixels.data(), kept->width, kept->height,
                                                                      32, kept->width * 4, format);
            if (surface) {
                // Moving the vector hands over its buffer without relocating it, so the pointer
                // the surface was given stays valid.
                out.pixels_ = std::move(kept->pixels);
                out.surface_.reset(surface);
                out.opaque_ = kept->opaque;
                out.fromDisk_ = true;
                return out;
            }
        }
    }
    // Bytes already read for the hash are drawn from memory, so the stored raster matches the very
    // bytes that named it.
    SDL_RWops* rw = bytes.empty() ? SDL_RWFromFile(request.file.c_str(), "rb") : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        out.error_ = IMG_GetError();
        return out;
    }
    SDL_Surface* surface = request.svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    // Neither loader closes the stream here (the 0 tells IMG_Load_RW not to), so it is closed once
    // for success and failure alike.
    SDL_RWclose(rw);
    if (!surface) {
        out.error_ = IMG_GetError();
        return out;
    }
    // The SVG reader rounds its scaled size up, and float error can add a
    // pixel beyond the box asked for: cut it, so the raster is copied 1:1.
    const int keepW = request.svg ? std::min(surface->w, w) : surface->w;
    const int keepH = request.svg ? std::min(surface->h, h) : surface->h;
    // A 64 x 64 box answered with a 65 x 64 surface gives keepW 64, so it is copied even when the
    // format already matches.
    if (surface->format->format != format || keepW != surface->w || keepH != surface->h) {
        SDL_Surface* converted = SDL_CreateRGBSurfaceWithFormat(0, keepW, keepH, 32, format);
        SDL_Rect part{0, 0, keepW, keepH};
        // Without turning blending off, the blit would mix translucent pixels into the empty
        // target and change their colours instead of copying them.
        bool copied = converted && SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE) == 0 &&
                      SDL_BlitSurface(surface, &part, converted, nullptr) == 0;
        SDL_FreeSurface(surface);
        if (!copied) {
            out.error_ = IMG_GetError();
            if (converted) SDL_FreeSurface(converted);
            return out;
        }
        surface = converted;
    }
    out.surface_.reset(surface);
    out.opaque_ = AllOpaque(surface);
    if (source != 0) {
        RasterDiskCache::Raster raster;
        raster.width = surface->w;
        raster.height = surface->h;
        raster.format = format;
        raster.opaque = out.opaque_;
        // Kept rows are packed at four bytes a pixel, the pitch the disk path above assumes, while
        // the surface's own pitch may include padding.
        const std::size_t row = static_cast<std::size_t>(surface->w) * 4;
        raster.pixels.resize(row * surface->h);
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(raster.pixels.data() + row * y,
                        static_cast<const Uint8*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch, row);
        // Stored under the box asked for, not the surface's size, which may be smaller; the next
        // lookup knows just the box.
        request.disk->Store(source, w, h, raster);
    }
    return out;
}

}  // namespace engine
