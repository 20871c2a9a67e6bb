// artsheet: rasterises every SVG of a folder with SDL_image and writes one
// contact-sheet PNG, so the art can be checked as the game will draw it.
//   artsheet FOLDER SIZE OUT.png [--columns N] [--recursive] [--no-labels]
//                                [--background checker|dark|light] [--font FILE]
//   artsheet --check FOLDER      checks every SVG below FOLDER for what the
//                                game's reader cannot draw; prints "N passed, N failed".
// Prints "pictures: N" and "failed: N" last; exits 1 when any file failed.
#include "tools/artsheet/ArtSheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: artsheet FOLDER SIZE OUT.png [--columns N] [--recursive] [--no-labels]\n"
                 "       artsheet --check FOLDER\n"
                 "                [--background checker|dark|light] [--font FILE]\n");
    return 2;
}

}  // namespace

int RunCheck(const std::string& folder) {
    ArtSheet::Options options;
    options.folder = folder;
    options.recursive = true;
    int passed = 0, failed = 0;
    for (const auto& file : ArtSheet::FindPictures(options)) {
        auto problems = ArtSheet::Check(file);
        if (problems.empty()) {
            ++passed;
            continue;
        }
        ++failed;
        for (const auto& p : problems) std::printf("%s: %s\n", file.c_str(), p.c_str());
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return (failed == 0 && passed > 0) ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--check") {
        if (SDL_Init(0) != 0) return 1;
        int rc = RunCheck(argv[2]);
        SDL_Quit();
        return rc;
    }
    if (argc < 4) return Usage();
    ArtSheet::Options options;
    options.folder = argv[1];
    options.cellSize = std::atoi(argv[2]);
    const std::string out = argv[3];
    // 8 px is the smallest size at which a picture still says anything; 2048 keeps the sheet in memory.
    if (options.cellSize < 8 || options.cellSize > 2048) return Usage();
    for (int i = 4; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--columns" && i + 1 < argc) options.columns = std::atoi(argv[++i]);
        else if (a == "--recursive") options.recursive = true;
        else if (a == "--no-labels") options.labels = false;
        else if (a == "--background" && i + 1 < argc) options.background = argv[++i];
        else if (a == "--font" && i + 1 < argc) options.fontPath = argv[++i];
        else return Usage();
    }
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "artsheet: SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<std::string> failed;
    SDL_Surface* sheet = ArtSheet::Build(options, failed);
    int pictures = int(ArtSheet::FindPictures(options).size());
    if (!sheet) {
        std::fprintf(stderr, "artsheet: no SVG pictures in %s\n", options.folder.c_str());
        return 1;
    }
    if (IMG_SavePNG(sheet, out.c_str()) != 0) {
        std::fprintf(stderr, "artsheet: cannot write %s: %s\n", out.c_str(), SDL_GetError());
        SDL_FreeSurface(sheet);
        return 1;
    }
    SDL_FreeSurface(sheet);
    for (const auto& f : failed) std::fprintf(stderr, "artsheet: failed: %s\n", f.c_str());
    std::printf("sheet: %s\npictures: %d\nfailed: %zu\n", out.c_str(), pictures, failed.size());
    IMG_Quit();
    SDL_Quit();
    return failed.empty() ? 0 : 1;
}
