#pragma once
// Rasters of pictures kept between runs in the player's cache folder, so that
// a later start reads a picture's pixels instead of drawing its SVG again.
// One file per raster, found by the hash of the source's bytes, the box it
// was drawn into and the pixel format, and checked against all of them and a checksum of its
// pixels: a file that is damaged, cut short or from another program is
// ignored, and replaced when that raster is made again. A file is written
// under a temporary name and renamed into place, so a reader never sees half
// of one; its files are kept under a byte cap, the least recently used first
// out. Files it did not write are never counted or removed. Several threads
// may load and store at once; stores are written one at a time.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class RasterDiskCache {
public:
    // A picture's pixels, rows packed (4 bytes a pixel, no padding).
    struct Raster {
        int width = 0;
        int height = 0;
        uint32_t format = 0;  // an SDL pixel format
        bool opaque = false;
        std::vector<uint8_t> pixels;
    };

    // Enough for every picture of a battle and the menu at 1920 x 1080, a few
    // times over (the era backgrounds alone are 8 MiB each).
    static constexpr int64_t kDefaultCapBytes = 192ll * 1024 * 1024;

    // Keeps its files in folder (made when the first raster is stored).
    explicit RasterDiskCache(std::string folder, int64_t capBytes = kDefaultCapBytes);

    // The hash that names a source: 64-bit FNV-1a of its bytes.
    static uint64_t HashSource(const std::string& bytes);
    // The raster of source drawn into a box of boxW x boxH in format (it may be
    // smaller than the box: a picture keeps its shape), or nothing when no
    // whole, matching file of the folder holds it. A hit counts as a use for the cap's order.
    std::optional<Raster> Load(uint64_t source, int boxW, int boxH, uint32_t format);
    // True when the folder holds a file of that raster whose header and length fit (its pixels unread).
    bool Has(uint64_t source, int boxW, int boxH, uint32_t format) const;
    // Keeps raster as the one of source in that box; false when it cannot be
    // written (one warning, then the cache stops writing for the rest of the run).
    bool Store(uint64_t source, int boxW, int boxH, const Raster& raster);

    const std::string& Folder() const { return folder_; }
    // The name of the file that holds source's raster for that box and format.
    static std::string FileName(uint64_t source, int boxW, int boxH, uint32_t format);

private:
    // Drops the least recently used of its own files until they are within
    // the cap; keep is never dropped, nor anything else in the folder.
    void Trim(const std::string& keep);
    // Whether the file at path is one the cache writes: named as FileName
    // names them (or their temporary files) and beginning with its header.
    static bool IsOwnFile(const std::string& path);

    std::string folder_;
    int64_t capBytes_;
    std::mutex storing_;  // one store (and its trim) at a time
    bool unwritable_ = false;  // under storing_
};

}  // namespace engine
