#pragma once
// One picture's pixels made away from the renderer: read back from the disk
// cache, or drawn from its file into the box (an SVG keeps its shape, cut to
// the box so it is copied 1:1), in the texture format, its opacity known, and
// kept in the disk cache. Every call has its own reader and rasteriser state,
// so several threads may make pictures at once; only turning the pixels into
// a texture is left to the renderer's thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class RasterDiskCache;

class PictureRaster {
public:
    struct Request {
        std::string file;
        bool svg = false;
        int width = 0, height = 0;  // the box, for an SVG
        uint32_t format = 0;        // an SDL pixel format
        RasterDiskCache* disk = nullptr;  // nullptr: none
    };

    // Makes the picture request asks for; never throws.
    static PictureRaster Make(const Request& request);
    // Makes it into the request's disk cache unless a whole file of it is
    // there already, keeping no pixels; true when it was drawn and kept.
    static bool MakeAhead(const Request& request);

    // The pixels, nullptr when the file could not be read (see Error).
    SDL_Surface* Surface() const { return surface_.get(); }
    bool Opaque() const { return opaque_; }
    // True when the pixels came from the disk cache, false when drawn from the file.
    bool FromDisk() const { return fromDisk_; }
    // Why there are no pixels (the reader's own words).
    const std::string& Error() const { return error_; }
    // The disk cache's name for an SVG file's bytes as this program's reader draws them.
    static uint64_t SourceHash(const std::string& bytes);

private:
    struct FreeSurface {
        void operator()(SDL_Surface* s) const;
    };
    std::vector<uint8_t> pixels_;  // what a surface read back from the disk cache shows
    std::unique_ptr<SDL_Surface, FreeSurface> surface_;
    bool opaque_ = false;
    bool fromDisk_ = false;
    std::string error_;
};

}  // namespace engine
