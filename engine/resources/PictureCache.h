#pragma once
// Pictures by resource path as renderer textures. SVG sources are rasterised
// at the size they are drawn, in whole pixels, so a frame copies them 1:1,
// lazily, and kept while in use; PNGs load once. Textures are in the
// renderer's own pixel format, and each knows whether it is fully opaque.
// While the size a picture is drawn at changes from frame to frame (a zoom),
// the nearest raster it has is drawn scaled instead; the new size is
// rasterised once it holds for two frames in a row, and once it is drawn from
// its own raster the sizes it zoomed through go. A picture keeps a few sizes,
// and the cache stays within what recent frames drew. With a disk
// cache, an SVG raster made once is read back at later starts. With workers,
// the SVG rasters a frame will ask for can be prepared first, all at once on
// the workers; Get then takes each when it is ready (or makes it itself if no
// worker has started it), and only the texture is made on the calling thread.
#include <cstdint>
#include <atomic>
#include <map>
#include <set>
#include <utility>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/resources/CacheBudget.h"
#include "engine/resources/RasterDiskCache.h"

struct SDL_PixelFormat;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class PictureRaster;
class Resources;

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, const Resources& resources);
    ~PictureCache();

    // The texture for path drawn at pixelW x pixelH pixels (an SVG fits its
    // drawing into that box keeping its shape); nullptr when the picture is
    // missing or broken (logged once per path). *opaque, when given, tells
    // whether every pixel of the texture is opaque.
    SDL_Texture* Get(const std::string& path, int pixelW, int pixelH, bool* opaque = nullptr);
    // Width / height of the picture as drawn by its source, or 0 when unknown.
    // An SVG drawing already measured in this process, from the same bytes, is
    // not rasterised again for it.
    float Aspect(const std::string& path);

    // Lets workers make SVG rasters ahead of Get (nullptr: Get makes every
    // one itself); the pool must outlive the cache's use of it.
    void UseWorkers(WorkerPool* workers);
    bool HasWorkers() const { return workers_ != nullptr; }
    // Starts making the raster Get(path, pixelW, pixelH) would make now, if
    // it would make one (nothing while a zoom is under way, nothing without
    // workers). Frames ask in the order they will draw.
    void Prepare(const std::string& path, int pixelW, int pixelH);
    // Starts the small raster Aspect(path) would measure, unless the shape is known.
    void PrepareAspect(const std::string& path);
    // The aspect Aspect(path) will give once the rasters prepared so far have
    // been taken in order: that of the last one prepared, waited for, else Aspect(path).
    float AspectAhead(const std::string& path);
    // True when AspectAhead(path) would wait for a raster still on its way.
    bool AspectPending(const std::string& path) const;
    // Rasters prepared and not yet taken.
    size_t PreparedCount() const { return prepared_.size(); }
    // Starts the raster of path at w x h that a scene about to be built is
    // foreseen to ask for, whatever the zoom rules (they cannot know a scene
    // not yet drawn); the frame takes it when it asks, else it is let go.
    void PrepareForeseen(const std::string& path, int w, int h);
    // Makes the raster of path at w x h into the disk cache on a worker,
    // behind every raster a frame waits for, for a scene still to come; no
    // pixels are kept. Nothing without workers or a disk cache.
    void PrepareAhead(const std::string& path, int w, int h);
    // Rasters made ahead into the disk cache since start; safe from any thread.
    long MadeAhead() const { return madeAhead_ ? madeAhead_->load() : 0; }
    // Keeps every raster made from now on, in order, for TakeMade.
    void SetRecording(bool recording) { recording_ = recording; }
    // A raster made: the picture's path and its box (0 x 0 for a PNG).
    struct Made {
        std::string picture;
        int width = 0, height = 0;
    };
    // The rasters made since the last call, in order.
    std::vector<Made> TakeMade() { return std::exchange(made_, {}); }
    // Ends a frame: frees the least recently used textures while the cache is
    // over its budget (what the last drawn frame used, plus kSpareBytes).
    void Trim(long frame);
    // True when a picture was drawn from another size's raster this frame:
    // the next frame should be drawn, and will rasterise it if its size held.
    bool Waiting() const { return waiting_; }
    // Keeps SVG rasters in folder between runs (a window's pictures); "" keeps none.
    void UseDiskCache(const std::string& folder);
    // Stills (frames drawn one at a time, for screenshots) rasterise every size at once.
    void SetStills(bool stills) { stills_ = stills; }
    // True when path has a raster of exactly w x h pixels.
    bool Holds(const std::string& path, int w, int h) const { return textures_.count({path, w, h}) != 0; }
    void Clear();
    size_t TextureCount() const { return textures_.size(); }
    int64_t Bytes() const { return bytes_; }
    // Pictures rasterised since start (for benchmarks).
    long Rasterised() const { return rasterised_; }
    // SVG rasters read from the disk cache instead since start.
    long ReadFromDisk() const { return readFromDisk_; }

    // A raster the last drawn frame used: the picture's file and its size (0 x 0 for a PNG).
    struct Drawn {
        std::string file;
        int width = 0, height = 0;
    };
    // Every raster the last frame that drew anything used (for benchmarks).
    std::vector<Drawn> LastDrawn() const;

    // The pixel format textures are made in: the renderer's first with alpha.
    uint32_t Format() const { return format_; }
    // The box a drawing is rasterised into once to learn its shape.
    static constexpr int kAspectSide = 64;
    // The largest side a picture is rasterised at.
    static constexpr int kMaxSide = 4096;
    // Sizes one picture keeps: the one shown, the one it zooms from and one spare.
    static constexpr int kSizesPerPicture = 3;
    // Kept beyond what the last drawn frame used: one 1920 x 1080 picture, so
    // that the backdrop or panel that has just left can come back at once.
    static constexpr int64_t kSpareBytes = 1920ll * 1080 * 4;
    // Freed in one frame, this much goes back to the system (a board frame of
    // 800 px is 2.4 MiB; a few small pictures are not worth the allocator's walk).
    static constexpr int64_t kGiveBackBytes = 1 << 20;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int64_t bytes = 0;
        long lastUsed = 0;
        bool opaque = false;
    };
    using Key = std::tuple<std::string, int, int>;
    // Makes the raster of key (taking a prepared one if there is) and its texture.
    bool Load(const Key& key, const std::string& file, bool svg, Entry& entry, std::string& error);
    // The file path names (looked up and checked once), or "" when it is missing or damaged.
    const std::string& FileFor(const std::string& path);
    // The texture for a surface in format_.
    bool MakeTexture(SDL_Surface* surface, Entry& entry);
    // The raster size Get asks for: an SVG's box cut to kMaxSide, 0 x 0 for a PNG; false when nothing is drawn.
    static bool RasterKey(const std::string& file, int pixelW, int pixelH, int& w, int& h);
    // The shape of path when it is known without rasterising (measured here or by an earlier cache).
    bool KnownAspect(const std::string& path, float& aspect);
    // The raster of path nearest to w x h: the smallest at least as large, else the largest.
    std::map<Key, Entry>::iterator Nearest(const std::string& path, int w, int h);
    // Drops the least recently used sizes of path beyond kSizesPerPicture.
    void KeepFewSizes(const std::string& path);
    // Ends a frame for every picture it drew from rasters of the very sizes
    // asked for (no zoom under way): its other sizes go.
    void KeepSettledSizes();
    void Drop(std::map<Key, Entry>::iterator it);

    SDL_Renderer* renderer_;
    const Resources& resources_;
    uint32_t format_ = 0;
    std::map<Key, Entry> textures_;
    // Sizes without a raster asked for in this frame (drawn from another size's).
    std::map<Key, long> asked_;
    std::map<std::string, std::string> files_;  // path -> file, "" when missing
    std::map<std::string, float> aspects_;
    int64_t bytes_ = 0;
    long frame_ = 0;
    long rasterised_ = 0;
    CacheBudget budget_{kSpareBytes};
    long readFromDisk_ = 0;
    // Shared with the workers' jobs, which may outlive the cache.
    std::shared_ptr<RasterDiskCache> disk_;
    WorkerPool* workers_ = nullptr;
    // The pixel formats the workers' surfaces share (the reader's and format_),
    // made here on the calling thread and kept, so that no worker makes or frees one.
    std::vector<SDL_PixelFormat*> sharedFormats_;
    // A raster a worker makes for Get, with the frame it was asked for in.
    struct Prepared {
        WorkerPool::Ticket job;
        std::shared_ptr<PictureRaster> raster;
        long frame = 0;
    };
    std::map<Key, Prepared> prepared_;
    // Prepared ones that a scene was foreseen to ask for, not yet met by a frame's preparing.
    std::set<Key> foreseen_;
    // Rasters being made ahead into the disk cache.
    std::map<Key, WorkerPool::Ticket> ahead_;
    std::shared_ptr<std::atomic<long>> madeAhead_ = std::make_shared<std::atomic<long>>(0);
    bool recording_ = false;
    std::vector<Made> made_;
    // Posts the job that makes key from file for Get; one being made ahead is finished first.
    void PostPrepared(const Key& key, const std::string& file, bool foreseen);
    // The last raster prepared of each path: the one whose shape Aspect will give next.
    std::map<std::string, Key> lastPrepared_;
    bool waiting_ = false;
    bool stills_ = false;
};

}  // namespace engine
