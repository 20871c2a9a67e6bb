/*
 * Keeps pictures as textures by path and pixel size, and makes the missing ones from their files.
 * Get finds or makes a texture, and while an SVG's size is changing it returns the nearest one
 * held. The Prepare methods hand the rasterising to workers beforehand; Load then waits for that
 * job and turns its raster into a texture. Decisions about sizes compare the frame a size was
 * asked for or drawn in with frame_, so Trim has to be called once at the end of a frame, where it
 * drops what went unused and moves frame_ on.
 */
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
#include "engine/resources/PictureRaster.h"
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
    // The file was opened at its end, so this position is its size. A file shorter than the tail
    // is read from its start.
    std::streamoff size = in.tellg();
    in.seekg(std::max<std::streamoff>(0, size - kTail));
    std::string tail(static_cast<size_t>(std::min(size, kTail)), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    size_t end = tail.find_last_not_of(" \t\r\n");
    const std::string closing = "</svg>";
    // For a tail ending in "</svg>" and a line end, end is the index of the ">", and the six
    // characters up to it are compared. The length test before keeps the subtraction from
    // wrapping.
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
// Guards the map below, which the caches of the whole process share: hold it for as long as an
// entry is read or written.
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
    // The first 32-bit format with alpha is taken. Without a renderer, or when it lists no such
    // format, ARGB8888 stays.
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) && SDL_BITSPERPIXEL(info.texture_formats[i]) == 32) {
                format_ = info.texture_formats[i];
                break;
            }
        }
    }
}

PictureCache::~PictureCache() {
    Clear();
    for (SDL_PixelFormat* format : sharedFormats_) SDL_FreeFormat(format);
}

void PictureCache::UseWorkers(WorkerPool* workers) {
    workers_ = workers;
    if (!workers_ || !sharedFormats_.empty()) return;
    // The SVG reader's surfaces are RGBA in memory order.
    const Uint32 reader = SDL_MasksToPixelFormatEnum(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    // SDL shares one counted description among the surfaces of a format. Holding a reference to
    // both keeps them alive while workers create and free surfaces, instead of having them built
    // and freed again each time.
    for (Uint32 format : {reader, format_})
        if (SDL_PixelFormat* kept = SDL_AllocFormat(format)) sharedFormats_.push_back(kept);
}

void PictureCache::Clear() {
    for (auto& [key, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    textures_.clear();
    // Entries get in here only with a pool set, and that pool must still be set when they are
    // dropped. The files, the aspects and the jobs in ahead_ are left as they are.
    for (auto& [key, prepared] : prepared_) workers_->Drop(prepared.job);
    prepared_.clear();
    foreseen_.clear();
    lastPrepared_.clear();
    bytes_ = 0;
}

void PictureCache::UseDiskCache(const std::string& folder) {
    // Shared, because posted jobs hold the disk cache too: replacing it here leaves them the one
    // they started with.
    disk_ = folder.empty() ? nullptr : std::make_shared<RasterDiskCache>(folder);
}

// Takes the raster from a prepared job if there is one, else makes it on the spot. The prepared
// entry is used up even when its raster turns out to have failed.
bool PictureCache::Load(const Key& key, const std::string& file, bool svg, Entry& entry, std::string& error) {
    std::shared_ptr<PictureRaster> raster;
    auto prepared = prepared_.find(key);
    if (prepared != prepared_.end()) {
        // The job writes into the raster, so it must be through before the raster is looked at.
        workers_->Finish(prepared->second.job);
        raster = std::move(prepared->second.raster);
        prepared_.erase(prepared);
    } else {
        // Being made ahead into the disk cache: read back from there once made.
        if (auto ahead = ahead_.find(key); ahead != ahead_.end()) {
            workers_->Finish(ahead->second);
            ahead_.erase(ahead);
        }
        raster = std::make_shared<PictureRaster>(PictureRaster::Make(
            {file, svg, std::get<1>(key), std::get<2>(key), format_, disk_.get()}));
    }
    auto last = lastPrepared_.find(std::get<0>(key));
    // Another size may have been prepared since; its mark has to stay.
    if (last != lastPrepared_.end() && last->second == key) lastPrepared_.erase(last);
    if (!raster->Surface()) {
        error = raster->Error();
        return false;
    }
    if (recording_) made_.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key)});
    if (raster->FromDisk())
        ++readFromDisk_;
    else
        ++rasterised_;
    entry.opaque = raster->Opaque();
    if (MakeTexture(raster->Surface(), entry)) return true;
    error = SDL_GetError();
    return false;
}

bool PictureCache::MakeTexture(SDL_Surface* surface, Entry& entry) {
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // Counted at four bytes a pixel: 100 by 50 is 20000. This sum is what bytes_ and the budget
    // work with.
    entry.bytes = static_cast<int64_t>(surface->w) * surface->h * 4;
    if (!entry.texture) return false;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return true;
}

// Looks a path up once and remembers the answer. A missing or damaged picture is remembered as an
// empty string, so its warning is logged once and not in every frame.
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

// Gives the size a picture is kept under. A bitmap has one texture whatever the size asked for, so
// it is kept under 0 by 0; an SVG's sides are capped at kMaxSide, and it has no key when a side is
// not positive.
bool PictureCache::RasterKey(const std::string& file, int pixelW, int pixelH, int& w, int& h) {
    const bool svg = EndsWith(file, ".svg");
    w = svg ? std::min(kMaxSide, pixelW) : 0;
    h = svg ? std::min(kMaxSide, pixelH) : 0;
    return !svg || (w > 0 && h > 0);
}

// The texture stays the cache's own. Further calls in the same frame do not destroy it, as
// KeepFewSizes spares what this frame used, but Trim and Clear may.
SDL_Texture* PictureCache::Get(const std::string& path, int pixelW, int pixelH, bool* opaque) {
    const std::string& file = FileFor(path);
    if (file.empty()) return nullptr;
    bool svg = EndsWith(file, ".svg");
    int w = 0, h = 0;
    if (!RasterKey(file, pixelW, pixelH, w, h)) return nullptr;
    Key key{path, w, h};
    auto it = textures_.find(key);
    if (it == textures_.end() && svg) {
        // A size that changed since the last frame is a zoom under way: draw
        // the nearest raster scaled until the size holds.
        auto last = asked_.find(key);
        // Read before the mark is renewed on the next line. A new size first asked for in frame 10
        // is drawn from the nearest raster; asked for again in frame 11, it finds the mark 10 and
        // gets a raster of its own.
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
        std::string error;
        if (!Load(key, file, svg, entry, error)) {
            Log::Warning("[Resources] Picture \"" + path + "\" could not be read from " + file + ": " + error +
                         "; it is not drawn");
            // The variable file refers to this very entry and is empty from here on, so the
            // warning had to be built first. Later calls return early.
            files_[path] = "";
            // What was prepared of it is of no use now.
            for (auto p = prepared_.lower_bound({path, 0, 0}); p != prepared_.end() && std::get<0>(p->first) == path;) {
                workers_->Drop(p->second.job);
                p = prepared_.erase(p);
            }
            lastPrepared_.erase(path);
            return nullptr;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &tw, &th);
        // Taken from the texture's real size and not from the size asked for: 96 by 48 gives 2.
        if (th > 0) aspects_[path] = static_cast<float>(tw) / th;
        bytes_ += entry.bytes;
        entry.lastUsed = frame_;
        budget_.Use(entry.bytes);
        it = textures_.emplace(key, entry).first;
        // The new entry already carries this frame in lastUsed, so it is not among those dropped
        // and the iterator stays valid.
        if (svg) KeepFewSizes(path);
    }
    // A texture counts towards the budget once a frame, however often it is drawn. One made just
    // now was counted above and is skipped here.
    if (it->second.lastUsed != frame_) budget_.Use(it->second.bytes);
    it->second.lastUsed = frame_;
    if (opaque) *opaque = it->second.opaque;
    return it->second.texture;
}

// Starts a raster on a worker when Get, asked for the same size in this frame, would make one. Its
// tests must stay in step with those in Get, or workers make rasters that are not taken.
void PictureCache::Prepare(const std::string& path, int pixelW, int pixelH) {
    if (!workers_) return;
    const std::string& file = FileFor(path);
    if (file.empty() || !EndsWith(file, ".svg")) return;
    int w = 0, h = 0;
    if (!RasterKey(file, pixelW, pixelH, w, h)) return;
    Key key{path, w, h};
    if (textures_.count(key)) return;
    const bool foreseen = foreseen_.count(key) != 0;
    if (prepared_.count(key) && !foreseen) return;
    // Get makes a raster of a new size only when the picture has none to
    // draw scaled meanwhile (made or on its way), or the size held.
    auto last = asked_.find(key);
    // The mark is only read here. Writing it would hide the previous frame's mark from Get, which
    // would then take the size for a new one.
    const bool held = last != asked_.end() && last->second == frame_ - 1;
    const bool hasOther = Nearest(path, w, h) != textures_.end() || lastPrepared_.count(path);
    if (!stills_ && !held && hasOther) return;
    if (foreseen) {
        // Foreseen, and this frame takes it: from now on it is the frame's own.
        foreseen_.erase(key);
        // Without the new frame number Trim would drop it as foreseen earlier and not taken.
        prepared_[key].frame = frame_;
    } else {
        PostPrepared(key, file, false);
    }
    lastPrepared_[path] = key;
}

// The caller has checked that there is a pool. The job holds the raster and the disk cache itself,
// so both outlive an entry that is dropped while it runs.
void PictureCache::PostPrepared(const Key& key, const std::string& file, bool foreseen) {
    auto raster = std::make_shared<PictureRaster>();
    auto disk = disk_;
    PictureRaster::Request request{file, true, std::get<1>(key), std::get<2>(key), format_, disk.get()};
    WorkerPool::Ticket ahead;
    if (auto it = ahead_.find(key); it != ahead_.end()) {
        ahead = it->second;
        // A job of low urgency is already making this raster for the disk cache. It is moved up
        // and the new job waits for it, so that the raster can be read back instead of being made
        // twice.
        workers_->Hurry(ahead);
        ahead_.erase(it);
    }
    WorkerPool* workers = workers_;
    WorkerPool::Ticket job = workers_->Post([raster, disk, request, ahead, workers] {
        if (ahead) workers->Finish(ahead);
        *raster = PictureRaster::Make(request);
    });
    prepared_[key] = {std::move(job), std::move(raster), frame_};
    if (foreseen) foreseen_.insert(key);
}

// Posts a raster for a size expected soon, without the zoom tests of Prepare. A side above
// kMaxSide is refused here, not capped. Prepare or Get has to claim it by the next frame, or Trim
// drops it.
void PictureCache::PrepareForeseen(const std::string& path, int w, int h) {
    if (!workers_) return;
    const std::string& file = FileFor(path);
    if (file.empty() || !EndsWith(file, ".svg") || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return;
    Key key{path, w, h};
    if (textures_.count(key) || prepared_.count(key)) return;
    PostPrepared(key, file, true);
}

// Makes a raster for the disk cache alone, which is why it does nothing without one. No surface is
// kept in memory; Load and PostPrepared look the job up in ahead_ when the size is wanted after
// all.
void PictureCache::PrepareAhead(const std::string& path, int w, int h) {
    if (!workers_ || !disk_) return;
    const std::string& file = FileFor(path);
    if (file.empty() || !EndsWith(file, ".svg") || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return;
    Key key{path, w, h};
    if (textures_.count(key) || prepared_.count(key) || ahead_.count(key)) return;
    auto disk = disk_;
    auto made = madeAhead_;
    PictureRaster::Request request{file, true, w, h, format_, disk.get()};
    ahead_[key] = workers_->Post(
        [disk, made, request] {
            if (PictureRaster::MakeAhead(request)) ++*made;
        },
        WorkerPool::Urgency::Ahead);
}

// Answers without rasterising: from this cache, or for an SVG from the shape measured earlier in
// the process, if the file's bytes are still the same. False means not known yet.
bool PictureCache::KnownAspect(const std::string& path, float& aspect) {
    auto it = aspects_.find(path);
    if (it != aspects_.end()) {
        aspect = it->second;
        return true;
    }
    const std::string& file = FileFor(path);
    if (file.empty()) return false;
    std::string bytes;
    if (!EndsWith(file, ".svg") || !ReadWhole(file, bytes)) return false;
    // Locked after the file is read, so that other caches do not wait for the disk.
    std::lock_guard<std::mutex> lock(gMeasuredLock);
    auto known = Measured().find(file);
    if (known == Measured().end() || known->second.bytes != bytes) return false;
    aspect = aspects_[path] = known->second.aspect;
    return true;
}

void PictureCache::PrepareAspect(const std::string& path) {
    float aspect = 0;
    if (!workers_ || KnownAspect(path, aspect)) return;
    // The same size Aspect asks Get for, so the raster made here is the one it takes.
    Prepare(path, kAspectSide, kAspectSide);
}

// Tells that a raster is there to be taken, not that its job still runs: it stays true after the
// job is done, until Load takes the raster or Trim drops it.
bool PictureCache::AspectPending(const std::string& path) const {
    auto last = lastPrepared_.find(path);
    return last != lastPrepared_.end() && prepared_.count(last->second) != 0;
}

// Waits for the prepared raster and reads the shape from its surface, without making a texture.
// The raster stays in place for Load. With nothing prepared, or a raster that failed, Aspect finds
// the answer.
float PictureCache::AspectAhead(const std::string& path) {
    auto last = lastPrepared_.find(path);
    if (last != lastPrepared_.end()) {
        auto prepared = prepared_.find(last->second);
        if (prepared != prepared_.end()) {
            workers_->Finish(prepared->second.job);
            if (SDL_Surface* s = prepared->second.raster->Surface(); s && s->h > 0)
                return static_cast<float>(s->w) / s->h;
        }
    }
    return Aspect(path);
}

std::map<PictureCache::Key, PictureCache::Entry>::iterator PictureCache::Nearest(const std::string& path, int w,
                                                                                  int h) {
    auto best = textures_.end();
    int64_t wanted = static_cast<int64_t>(w) * h, bestArea = 0;
    // Keys sort by path first, so the sizes of one picture lie side by side, starting from the
    // lowest key it could have.
    for (auto it = textures_.lower_bound({path, 0, 0}); it != textures_.end() && std::get<0>(it->first) == path; ++it) {
        int64_t area = static_cast<int64_t>(std::get<1>(it->first)) * std::get<2>(it->first);
        // Prefers the smallest raster that covers the wanted area, else the largest below it. For
        // 100 by 100, with squares of 50, 120 and 200 held, 120 replaces 50 because it covers
        // 10000, and 200 does not replace 120.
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
        // Sizes drawn in this frame are not candidates, so a picture drawn at many sizes at once
        // may stay above the limit.
        if (sizes <= kSizesPerPicture || oldest == textures_.end()) return;
        Drop(oldest);
    }
}

// Keeps bytes_ in step with the textures held. The iterator is not valid afterwards, so a loop has
// to fetch its next one first.
void PictureCache::Drop(std::map<Key, Entry>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    bytes_ -= it->second.bytes;
    textures_.erase(it);
}

// Gives width over height, or 0 when the picture cannot be drawn. Unlike KnownAspect it may
// rasterise, and it then records an SVG's shape with its bytes for later caches.
float PictureCache::Aspect(const std::string& path) {
    float aspect = 0;
    if (KnownAspect(path, aspect)) return aspect;
    const std::string file = FileFor(path);
    if (file.empty()) return 0;
    std::string bytes;
    const bool svg = EndsWith(file, ".svg") && ReadWhole(file, bytes);
    // Rasterise once small to learn the aspect.
    if (!Get(path, kAspectSide, kAspectSide)) return 0;
    auto it = aspects_.find(path);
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

// Drops the old sizes of a picture once its zoom is over. While 80 is asked for and drawn from 64,
// both count as wanted; in the frame where 80 has its own raster and 64 is not drawn, 64 goes.
void PictureCache::KeepSettledSizes() {
    for (auto first = textures_.begin(); first != textures_.end();) {
        // This refers into the first entry's key, so it must not be used once the dropping below
        // has begun.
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

// Ends the current frame and starts the one numbered frame. The steps compare with the frame just
// drawn, so frame_ may change only after them.
void PictureCache::Trim(long frame) {
    budget_.EndFrame(frame_);
    const int64_t held = bytes_;
    KeepSettledSizes();
    budget_.Evict(textures_, bytes_, [this](auto it) { Drop(it); });
    // Big rasters freed leave their pages with the allocator: give them back.
    if (held - bytes_ >= kGiveBackBytes) GiveFreedMemoryBack();
    // A size not asked for again in this frame has stopped being wanted.
    for (auto it = asked_.begin(); it != asked_.end();) it = it->second == frame_ ? std::next(it) : asked_.erase(it);
    // A raster prepared before this frame and not taken in it is not wanted
    // (what was foreseen did not come); its job keeps what it makes to itself.
    if (!ahead_.empty()) {
        for (auto it = ahead_.begin(); it != ahead_.end();)
            it = workers_->Done(it->second) ? ahead_.erase(it) : std::next(it);
        // What the workers freed making them stays with their allocator: give it back once they are through.
        if (ahead_.empty()) GiveFreedMemoryBack();
    }
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        // One posted in frame 10 survives the end of frame 10 and goes at the end of frame 11 if
        // nothing took or renewed it.
        if (it->second.frame >= frame_) {
            ++it;
            continue;
        }
        // A mark left behind would make Prepare believe that a raster is on its way and decline to
        // post one.
        auto last = lastPrepared_.find(std::get<0>(it->first));
        if (last != lastPrepared_.end() && last->second == it->first) lastPrepared_.erase(last);
        workers_->Drop(it->second.job);
        foreseen_.erase(it->first);
        it = prepared_.erase(it);
    }
    frame_ = frame;
    waiting_ = false;
}

}  // namespace engine
