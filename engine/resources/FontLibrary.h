#pragma once
// Finds the configured font family through fontconfig and opens it once, as
// one face sized for each use. Without it the texts cannot be drawn, so a missing
// font is a clear error that names the package to install; a damaged one
// gives way to the font fontconfig picks for Chinese, and the log says which
// font is drawn with.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    // The family to draw in, the package that has it, and the environment
    // variable that may name a font file in its place (empty: none).
    struct Choice {
        std::string family;
        std::string package;
        std::string fileVariable;
    };

    explicit FontLibrary(Choice choice) : choice_(std::move(choice)) {}
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    // The font file to draw with: the file the choice's variable names when
    // set (it must be usable), else the first usable file of the family, else,
    // when those are damaged, the usable font fontconfig picks for Chinese.
    // Empty with a message in error when there is none. Logs the choice, and
    // the damage it stepped over.
    static std::string FindFontFile(const Choice& choice, std::string& error);
    // Empty when the file at path is a whole font SDL_ttf opens; else what is wrong with it.
    static std::string CheckFontFile(const std::string& path);
    // Opens the font (once); false with error set when it cannot.
    bool Open(std::string& error);
    bool IsOpen() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    // The font at a pixel size (clamped to 4..512). Every size is the one face
    // sized again, so the pointer draws at this size until the next call asks
    // for another.
    TTF_Font* At(int pixelSize);

private:
    Choice choice_;
    std::string path_;
    TTF_Font* font_ = nullptr;
    int size_ = 0;
};

}  // namespace engine
