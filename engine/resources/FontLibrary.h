#pragma once
// Finds the game's CJK font through fontconfig and opens it at the pixel
// sizes asked for. Without the font the game cannot show Chinese, so a
// missing font is a clear error that names the package to install.
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    // The family the game is drawn in, and the Debian package that has it.
    static constexpr const char* kFamily = "WenQuanYi Micro Hei";
    static constexpr const char* kPackage = "fonts-wqy-microhei";

    ~FontLibrary();
    // Path of the CJK font file; empty with a message in error when none is installed.
    static std::string FindFontFile(std::string& error);
    // Opens the font (once); false with error set when it cannot.
    bool Open(std::string& error);
    bool IsOpen() const { return !path_.empty(); }
    // The font at a pixel size (clamped to 4..512), opened on first use.
    TTF_Font* At(int pixelSize);

private:
    std::string path_;
    std::map<int, TTF_Font*> sizes_;
};

}  // namespace engine
