// Draws one SVG picture at several square sizes and writes each as a PNG, so
// the desktop icons of every size come from the same drawing.
//   iconbake picture.svg out-folder size...
// Writes out-folder/SIZExSIZE/NAME.png, NAME being the picture's file name
// without ".svg".
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 4) {
        std::fprintf(stderr, "usage: iconbake picture.svg out-folder size...\n");
        return 2;
    }
    fs::path picture = argv[1];
    fs::path out = argv[2];
    std::string name = picture.stem().string();
    int status = 0;
    for (int i = 3; i < argc && status == 0; ++i) {
        char* end = nullptr;
        long size = std::strtol(argv[i], &end, 10);
        if (!end || *end || size < 8 || size > 4096) {
            std::fprintf(stderr, "iconbake: bad size %s\n", argv[i]);
            return 2;
        }
        SDL_RWops* in = SDL_RWFromFile(picture.string().c_str(), "rb");
        SDL_Surface* surface = in ? IMG_LoadSizedSVG_RW(in, static_cast<int>(size), static_cast<int>(size)) : nullptr;
        if (in) SDL_RWclose(in);
        if (!surface) {
            std::fprintf(stderr, "iconbake: cannot draw %s: %s\n", picture.string().c_str(), SDL_GetError());
            return 1;
        }
        std::string side = std::to_string(size);
        fs::path dir = out / (side + "x" + side);
        std::error_code ec;
        fs::create_directories(dir, ec);
        fs::path file = dir / (name + ".png");
        if (ec || IMG_SavePNG(surface, file.string().c_str()) != 0) {
            std::fprintf(stderr, "iconbake: cannot write %s: %s\n", file.string().c_str(),
                         ec ? ec.message().c_str() : SDL_GetError());
            status = 1;
        }
        SDL_FreeSurface(surface);
    }
    IMG_Quit();
    SDL_Quit();
    return status;
}
