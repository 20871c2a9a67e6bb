#include "engine/resources/FontLibrary.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The size the font is first opened at to try it.
constexpr int kProbeSize = 24;

bool StartTtf(std::string& error) {
    // TTF_Init counts its calls, so asking TTF_WasInit first keeps repeated checks from raising
    // that count.
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    error = std::string("SDL_ttf could not start: ") + TTF_GetError();
    return false;
}

// Font files store numbers high byte first whatever the machine, so the bytes 00 01 00 00 give
// 0x00010000. The result holds at most four bytes.
uint32_t BigEndian(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// Reads count bytes at offset; false when the file is shorter.
bool ReadAt(std::ifstream& in, uint64_t offset, size_t count, std::vector<unsigned char>& out) {
    out.assign(count, 0);
    // A read past the end leaves the stream failed, and a failed stream ignores seeks, so the
    // state is cleared before each one.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    return static_cast<size_t>(in.gcount()) == count;
}

// A TrueType or OpenType file (or collection) lists its tables with offsets
// and lengths; a file cut short ends before the last of them. FreeType opens
// such a file happily and fails glyph by glyph later, so look first.
std::string CheckTables(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return "it cannot be read";
    const uint64_t size = static_cast<uint64_t>(in.tellg());
    std::vector<unsigned char> head;
    if (!ReadAt(in, 0, 12, head)) return "it is too short to be a font";
    std::vector<uint64_t> fonts;
    const uint32_t tag = BigEndian(head.data(), 4);
    if (tag == 0x74746366) {  // "ttcf": a collection of fonts
        const uint32_t count = BigEndian(head.data() + 8, 4);
        std::vector<unsigned char> offsets;
        if (count == 0 || count > 1024 || !ReadAt(in, 12, count * 4, offsets)) return "its font list is cut short";
        for (uint32_t i = 0; i < count; ++i) fonts.push_back(BigEndian(offsets.data() + 4 * i, 4));
    } else if (tag == 0x00010000 || tag == 0x4F54544F || tag == 0x74727565) {  // TrueType, "OTTO", "true"
        fonts.push_back(0);
    } else {
        return {};  // another kind of font: SDL_ttf is the judge
    }
    for (uint64_t font : fonts) {
        std::vector<unsigned char> directory;
        if (!ReadAt(in, font, 12, directory)) return "its table directory is cut short";
        const uint32_t tables = BigEndian(directory.data() + 4, 2);
        std::vector<unsigned char> records;
        if (!ReadAt(in, font + 12, tables * 16, records)) return "its table directory is cut short";
        for (uint32_t t = 0; t < tables; ++t) {
            const unsigned char* r = records.data() + 16 * t;
            uint64_t end = uint64_t(BigEndian(r + 8, 4)) + BigEndian(r + 12, 4);
            if (end > size)
                return "it is cut short: " + std::to_string(size) + " bytes, but its tables run to " +
                       std::to_string(end);
        }
    }
    return {};
}

#ifdef __EMSCRIPTEN__
// A browser has no fontconfig: the page names its font file in the choice's
// variable, and nothing else is looked for.
bool StartFontconfig() { return true; }
void StopFontconfig() {}
std::vector<std::string> FamilyFiles(const std::string&) { return {}; }
std::vector<std::pair<std::string, std::string>> ChineseFonts() { return {}; }
#else
bool StartFontconfig() { return FcInit(); }
// Gives back everything fontconfig holds (its configuration and caches).
void StopFontconfig() { FcFini(); }

// The files of the family that fontconfig knows, in its order.
std::vector<std::string> FamilyFiles(const std::string& family) {
    std::vector<std::string> files;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* props = FcObjectSetBuild(FC_FILE, FC_FAMILY, nullptr);
    // A list, not a match: a match always returns some font, even without CJK glyphs.
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, props)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            // The string belongs to the font set, so it is copied into files before the set is
            // destroyed.
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
                files.push_back(reinterpret_cast<const char*>(file));
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(props);
    FcPatternDestroy(pattern);
    return files;
}

// The fonts fontconfig would pick for Chinese text, best first, as (file, family).
std::vector<std::pair<std::string, std::string>> ChineseFonts() {
    std::vector<std::pair<std::string, std::string>> out;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    if (!pattern) return out;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcFontSet* fonts = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file) continue;
            FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family);
            out.emplace_back(reinterpret_cast<const char*>(file), family ? reinterpret_cast<const char*>(family) : "");
        }
        FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
    return out;
}

#endif

}  // namespace

FontLibrary::~FontLibrary() {
    if (font_) TTF_CloseFont(font_);
}

std::string FontLibrary::CheckFontFile(const std::string& path) {
    if (std::string damage = CheckTables(path); !damage.empty()) return damage;
    std::string error;
    if (!StartTtf(error)) return error;
    TTF_Font* probe = TTF_OpenFont(path.c_str(), kProbeSize);
    if (!probe) return std::string("SDL_ttf cannot open it: ") + TTF_GetError();
    // Only the verdict matters here, so the probe is closed at once and Open opens the chosen file
    // again.
    TTF_CloseFont(probe);
    return {};
}

namespace {

// What one look for a font found, with what it had to say, for later looks in the same process.
struct FontLookup {
    std::string path, error;
    std::vector<std::pair<bool, std::string>> notes;  // (a warning, the line)
    std::uintmax_t size = 0;                           // of the file found, to see it change
    std::filesystem::file_time_type written;
    bool fontconfig = false;  // fontconfig was started for it
};

void Note(FontLookup& look, bool warning, std::string line) { look.notes.emplace_back(warning, std::move(line)); }

FontLookup LookUp(const FontLibrary::Choice& choice, const char* env) {
    FontLookup look;
    std::string& error = look.error;
    if (env && *env) {
        // A font asked for by name is used or refused, never replaced.
        if (std::string problem = FontLibrary::CheckFontFile(env); !problem.empty()) {
            error = std::string("The font file ") + env + " given by " + choice.fileVariable + " cannot be used: " + problem;
            return look;
        }
        Note(look, false, std::string("[Font] Drawing text with ") + env + " (" + choice.fileVariable + ")");
        look.path = env;
        return look;
    }
    if (!StartFontconfig()) {
        error = "fontconfig could not start, so the CJK font cannot be found";
        return look;
    }
    look.fontconfig = true;
    std::vector<std::string> files = FamilyFiles(choice.family);
    if (files.empty()) {
        error = "The font \"" + choice.family + "\" was not found (install the package " + choice.package + ")";
        return look;
    }
    std::string damage;
    for (const std::string& file : files) {
        std::string problem = FontLibrary::CheckFontFile(file);
        if (problem.empty()) {
            Note(look, false, "[Font] Drawing text with " + choice.family + " (" + file + ")");
            look.path = file;
            return look;
        }
        if (damage.empty()) damage = file + ": " + problem;
    }
    Note(look, true,
         "[Font] The font \"" + choice.family + "\" is damaged (" + damage + "); reinstall the package " +
             choice.package + ". Trying the font fontconfig picks for Chinese");
    for (const auto& [file, family] : ChineseFonts()) {
        if (std::find(files.begin(), files.end(), file) != files.end()) continue;
        if (!FontLibrary::CheckFontFile(file).empty()) continue;
        Note(look, true, "[Font] Drawing text with " + family + " (" + file + ") instead; Chinese may not show in it");
        look.path = file;
        return look;
    }
    error = "The font \"" + choice.family + "\" is damaged (" + damage +
            ") and no other font could be opened (reinstall the package " + choice.package + ")";
    return look;
}

}  // namespace

std::string FontLibrary::FindFontFile(const Choice& choice, std::string& error) {
    // Looked for once a process for each choice and font variable: a later
    // engine (the bot's next game) asks fontconfig nothing, and fontconfig's
    // memory goes back once a look is done. A file found that changed since
    // is looked for again.
    static std::mutex lock;
    static std::map<std::string, FontLookup> looks;
    const char* env = choice.fileVariable.empty() ? nullptr : std::getenv(choice.fileVariable.c_str());
    const std::string key = choice.family + '\n' + choice.package + '\n' + choice.fileVariable + '\n' + (env ? env : "");
    std::lock_guard<std::mutex> held(lock);
    auto stamp = [](FontLookup& look) {
        std::error_code ec;
        look.size = std::filesystem::file_size(look.path, ec);
        look.written = std::filesystem::last_write_time(look.path, ec);
    };
    auto it = looks.find(key);
    if (it != looks.end() && !it->second.path.empty()) {
        FontLookup now;
        now.path = it->second.path;
        stamp(now);
        if (now.size != it->second.size || now.written != it->second.written) it = looks.end();
    }
    if (it == looks.end() || it->second.path.empty()) {
        FontLookup look = LookUp(choice, env);
        if (!look.path.empty()) stamp(look);
        if (look.fontconfig) StopFontconfig();
        it = looks.insert_or_assign(key, std::move(look)).first;
    }
    for (const auto& [warning, line] : it->second.notes) warning ? Log::Warning(line) : Log::Info(line);
    error = it->second.error;
    return it->second.path;
}



bool FontLibrary::Open(std::string& error) {
    if (!path_.empty()) return true;
    if (!StartTtf(error)) return false;
    std::string path = FindFontFile(choice_, error);
    if (path.empty()) return false;
    TTF_Font* probe = TTF_OpenFont(path.c_str(), kProbeSize);
    if (!probe) {
        error = "The font file " + path + " could not be opened: " + TTF_GetError();
        return false;
    }
    font_ = probe;
    size_ = kProbeSize;
    path_ = path;
    return true;
}

TTF_Font* FontLibrary::At(int pixelSize) {
    if (!font_) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    // One FreeType face for every size (a face per size kept about 0.25 MiB
    // each); sizing it again draws the very glyphs a face opened at that size does.
    if (pixelSize != size_) {
        if (TTF_SetFontSize(font_, pixelSize) != 0) return nullptr;
        size_ = pixelSize;
    }
    return font_;
}

}  // namespace engine
