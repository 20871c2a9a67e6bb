#include "engine/resources/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

FontLibrary::~FontLibrary() {
    for (auto& [size, font] : sizes_) TTF_CloseFont(font);
}

std::string FontLibrary::FindFontFile(const Choice& choice, std::string& error) {
    if (!choice.fileVariable.empty()) {
        if (const char* env = std::getenv(choice.fileVariable.c_str()); env && *env) return env;
    }
    std::string found;
    if (!FcInit()) {
        error = "fontconfig could not start, so the CJK font cannot be found";
        return {};
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(choice.family.c_str()));
    FcObjectSet* props = FcObjectSetBuild(FC_FILE, FC_FAMILY, nullptr);
    // A list, not a match: a match always returns some font, even without CJK glyphs.
    FcFontSet* fonts = FcFontList(nullptr, pattern, props);
    if (fonts) {
        for (int i = 0; i < fonts->nfont && found.empty(); ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
                found = reinterpret_cast<const char*>(file);
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(props);
    FcPatternDestroy(pattern);
    if (found.empty())
        error = "The font \"" + choice.family + "\" was not found (install the package " + choice.package + ")";
    return found;
}

bool FontLibrary::Open(std::string& error) {
    if (!path_.empty()) return true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return false;
    }
    std::string path = FindFontFile(choice_, error);
    if (path.empty()) return false;
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 24);
    if (!probe) {
        error = "The font file " + path + " could not be opened: " + TTF_GetError();
        return false;
    }
    sizes_[24] = probe;
    path_ = path;
    return true;
}

TTF_Font* FontLibrary::At(int pixelSize) {
    if (path_.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
    sizes_[pixelSize] = font;
    return font;
}

}  // namespace engine
