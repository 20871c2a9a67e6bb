/*
 * Turns a raster into a file made of one fixed header and the raw pixel bytes, and back again.
 * Store writes a temporary file, renames it to the name FileName builds and then calls Trim; Load
 * finds the file by that same name and compares header, length and checksum before it returns
 * pixels. Has stops at header and length. Store and its Trim run under storing_, while Load and
 * Has take no lock and rely on the rename to show them whole files. The modification time,
 * refreshed by Load, is the order in which Trim removes files.
 */
#include "engine/resources/RasterDiskCache.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// "EPRASTER" and a version: a file of any other layout is not ours.
constexpr char kMagic[8] = {'E', 'P', 'R', 'A', 'S', 'T', 'E', 'R'};
// Raise this whenever Header or the pixel layout changes: Load and Has then treat the older files
// as misses. IsOwnFile does not look at it, so those files still count towards the cap and can be
// trimmed.
constexpr uint32_t kVersion = 1;
constexpr const char* kSuffix = ".raster";

// The fixed header in front of the pixels, little-endian fields.
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t format;
    uint32_t boxW;  // the box the source was drawn into
    uint32_t boxH;
    uint32_t width;  // the raster, at most the box
    uint32_t height;
    uint64_t source;
    uint32_t opaque;
    // Fills the four bytes in front of the 8-byte aligned checksum, which would otherwise be
    // unnamed padding.
    uint32_t reserved;
    uint64_t checksum;  // of the pixels
};
// 8 magic + 6 x 4 + 8 source + 2 x 4 + 8 checksum = 56 bytes.
static_assert(sizeof(Header) == 56, "the header is written as it is laid out");

// The standard 64-bit FNV-1a start value and prime, used for both file names and checksums. Other
// values would make every stored raster a miss.
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// FNV-1a taken 8 bytes at a time: fast enough for 8 MiB on every start, and
// any cut or flipped byte changes it.
uint64_t Checksum(const std::vector<uint8_t>& bytes) {
    uint64_t h = kFnvOffset;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * kFnvPrime;
    }
    // The tail that fills no whole word goes in byte by byte: a 3 x 1 raster has 12 bytes, so one
    // word and then four single bytes.
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * kFnvPrime;
    return h;
}

// The cast comes before the multiplication, so the product is formed in 64 bits and not in int.
int64_t ExpectedPixelBytes(int width, int height) { return static_cast<int64_t>(width) * height * 4; }

}  // namespace

RasterDiskCache::RasterDiskCache(std::string folder, int64_t capBytes)
    : folder_(std::move(folder)), capBytes_(capBytes) {}

uint64_t RasterDiskCache::HashSource(const std::string& bytes) {
    uint64_t h = kFnvOffset;
    // The loop variable is unsigned so that a byte above 0x7F is not sign-extended into the upper
    // bits of the hash.
    for (unsigned char c : bytes) h = (h ^ c) * kFnvPrime;
    return h;
}

// Source 0x1f in a 640 x 360 box with format 0x10 gives
// "000000000000001f-640x360-00000010.raster". IsOwnFile parses exactly this form, so the two must
// change together, or Trim stops recognising the cache's files.
std::string RasterDiskCache::FileName(uint64_t source, int boxW, int boxH, uint32_t format) {
    char name[96];
    std::snprintf(name, sizeof name, "%016llx-%dx%d-%08x%s", static_cast<unsigned long long>(source), boxW, boxH,
                  static_cast<unsigned>(format), kSuffix);
    return name;
}

std::optional<RasterDiskCache::Raster> RasterDiskCache::Load(uint64_t source, int boxW, int boxH, uint32_t format) {
    if (folder_.empty() || boxW <= 0 || boxH <= 0) return std::nullopt;
    const fs::path path = fs::path(folder_) / FileName(source, boxW, boxH, format);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    // The sides are held to the box before the pixel buffer is sized from them, so a damaged
    // header cannot ask for more memory than the box needs. It also keeps the casts to int below
    // in range.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kVersion ||
        header.format != format || header.boxW != static_cast<uint32_t>(boxW) ||
        header.boxH != static_cast<uint32_t>(boxH) || header.source != source || header.width == 0 ||
        header.height == 0 || header.width > header.boxW || header.height > header.boxH)
        return std::nullopt;
    const int width = static_cast<int>(header.width), height = static_cast<int>(header.height);
    Raster raster;
    raster.width = width;
    raster.height = height;
    raster.format = format;
    raster.opaque = header.opaque != 0;
    raster.pixels.resize(static_cast<std::size_t>(ExpectedPixelBytes(width, height)));
    if (!in.read(reinterpret_cast<char*>(raster.pixels.data()), static_cast<std::streamsize>(raster.pixels.size())))
        return std::nullopt;  // cut short
    if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;  // longer than its header says
    if (Checksum(raster.pixels) != header.checksum) return std::nullopt;
    // A use: the cap drops the files unused the longest.
    std::error_code ec;
    // A failure to set the time is ignored: the raster is still good, and the file merely keeps
    // its older place in Trim's order.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    return raster;
}

// Does not refresh the file's time, so asking is not a use. A file with a flipped pixel byte
// passes here and still fails in Load, so callers must handle a miss after a true.
bool RasterDiskCache::Has(uint64_t source, int boxW, int boxH, uint32_t format) const {
    if (folder_.empty() || boxW <= 0 || boxH <= 0) return false;
    const fs::path path = fs::path(folder_) / FileName(source, boxW, boxH, format);
    // Opened at its end so that tellg gives the file's length; the seek back to 0 is needed before
    // the header can be read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    in.seekg(0);
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return false;
    return std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.version == kVersion &&
           header.format == format && header.boxW == static_cast<uint32_t>(boxW) &&
           header.boxH == static_cast<uint32_t>(boxH) && header.source == source && header.width > 0 &&
           header.height > 0 && header.width <= header.boxW && header.height <= header.boxH &&
           size == static_cast<std::streamoff>(sizeof header) +
                       ExpectedPixelBytes(static_cast<int>(header.width), static_cast<int>(header.height));
}

bool RasterDiskCache::Store(uint64_t source, int boxW, int boxH, const Raster& raster) {
    if (folder_.empty()) return false;
    std::lock_guard<std::mutex> lock(storing_);
    if (unwritable_) return false;
    // A raster that does not fit its box or its own byte count (3 x 2 needs exactly 24 bytes) is
    // refused without setting unwritable_, so later stores still go ahead.
    if (raster.width <= 0 || raster.height <= 0 || raster.width > boxW || raster.height > boxH ||
        static_cast<int64_t>(raster.pixels.size()) != ExpectedPixelBytes(raster.width, raster.height))
        return false;
    const std::string name = FileName(source, boxW, boxH, raster.format);
    const fs::path path = fs::path(folder_) / name;
    // Each process writes its own temporary file, so two running games never mix theirs.
    const fs::path temp = fs::path(folder_) / (name + ".tmp-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::string failure;
    if (ec) {
        failure = "cannot create it: " + ec.message();
    } else {
        Header header{};
        std::memcpy(header.magic, kMagic, sizeof kMagic);
        header.version = kVersion;
        header.format = raster.format;
        header.boxW = static_cast<uint32_t>(boxW);
        header.boxH = static_cast<uint32_t>(boxH);
        header.width = static_cast<uint32_t>(raster.width);
        header.height = static_cast<uint32_t>(raster.height);
        header.source = source;
        header.opaque = raster.opaque ? 1 : 0;
        header.checksum = Checksum(raster.pixels);
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(&header), sizeof header);
            out.write(reinterpret_cast<const char*>(raster.pixels.data()),
                      static_cast<std::streamsize>(raster.pixels.size()));
            // Closed before the test, because buffered bytes may reach the file only now and a
            // full disk would show up here. The rename must not happen before this is known.
            out.close();
            if (!out) failure = "cannot write " + temp.string();
        }
        // No flush to the device: a file a crash cuts short fails its checksum
        // and is made again, which costs less than waiting for the disk.
        if (failure.empty()) {
            // Both names are in the same folder, so the rename stays on one file system and
            // replaces an older file of that name in one step.
            fs::rename(temp, path, ec);
            if (ec) failure = "cannot rename " + temp.string() + ": " + ec.message();
        }
        if (!failure.empty()) fs::remove(temp, ec);
    }
    if (!failure.empty()) {
        unwritable_ = true;
        Log::Warning("[Resources] pictures are not kept in the cache folder " + folder_ + " (" + failure +
                     "); they are drawn afresh at every start");
        return false;
    }
    Trim(name);
    return true;
}

bool RasterDiskCache::IsOwnFile(const std::string& path) {
    // The name: FileName's form, or that of one of its temporary files.
    const std::string name = fs::path(path).filename().string();
    size_t at = 0;
    // Takes up to most accepted characters from at and succeeds if there were at least least. The
    // checks below are chained with && because each one moves at on for the next.
    const auto run = [&](auto accepts, size_t least, size_t most) {
        size_t n = 0;
        while (at < name.size() && n < most && accepts(static_cast<unsigned char>(name[at]))) ++at, ++n;
        return n >= least;
    };
    const auto literal = [&](const std::string& text) {
        if (name.compare(at, text.size(), text) != 0) return false;
        at += text.size();
        return true;
    };
    const auto hex = [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); };
    const auto digit = [](unsigned char c) { return std::isdigit(c) != 0; };
    if (!(run(hex, 16, 16) && literal("-") && run(digit, 1, 10) && literal("x") && run(digit, 1, 10) &&
          literal("-") && run(hex, 8, 8) && literal(kSuffix)))
        return false;
    // Temporary names match too, so a file left by a run that ended during a store counts towards
    // the cap and ages out.
    if (at != name.size() && !(literal(".tmp-") && run(digit, 1, 10) && at == name.size())) return false;
    // The content: the cache's own header.
    char magic[sizeof kMagic];
    std::ifstream in(path, std::ios::binary);
    return in.read(magic, sizeof magic) && std::memcmp(magic, kMagic, sizeof kMagic) == 0;
}

void RasterDiskCache::Trim(const std::string& keep) {
    struct File {
        fs::path path;
        fs::file_time_type used;
        int64_t bytes;
    };
    std::vector<File> files;
    int64_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        // Only what the cache itself wrote counts and may go: anything else
        // put in the folder is the player's.
        if (!it->is_regular_file(fileEc) || !IsOwnFile(it->path().string())) continue;
        File file{it->path(), it->last_write_time(fileEc), static_cast<int64_t>(it->file_size(fileEc))};
        if (fileEc) continue;
        total += file.bytes;
        // The kept file counts in total but is no candidate. With a cap of 100, an old file of 60,
        // a newer one of 30 and a kept one of 40, total is 130; dropping the 60 leaves 70 and the
        // loop stops.
        if (file.path.filename() != keep) files.push_back(file);
    }
    if (total <= capBytes_) return;
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.used < b.used; });
    for (const File& file : files) {
        if (total <= capBytes_) break;
        // A file that could not be removed stays in total, so the loop goes on to the next oldest.
        if (fs::remove(file.path, ec)) total -= file.bytes;
    }
}

}  // namespace engine
