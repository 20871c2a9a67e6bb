#pragma once
// Lays a folder of SVG pictures out as one contact sheet: every picture is
// rasterised by SDL_image (the same reader the game uses) at a fixed cell
// size and pasted into a grid, with its file name under it when a font is at
// hand. Used to check by eye how the shipped art really renders.
#include <string>
#include <vector>

struct SDL_Surface;

class ArtSheet {
public:
    struct Options {
        std::string folder;          // where the .svg files are
        int cellSize = 128;          // edge of the square each picture is fitted into
        int columns = 10;            // pictures per row
        bool recursive = false;      // also take pictures from sub-folders
        bool labels = true;          // print the file name under each cell
        std::string fontPath;        // TrueType font for labels; empty = search the usual places
        std::string background = "checker";  // "checker", "dark" or "light"
    };

    // Finds the SVG files of the folder, sorted by path; empty when there are none.
    static std::vector<std::string> FindPictures(const Options& options);
    // Rasterises one file at width x height; null (with SDL's error set) on failure.
    static SDL_Surface* Rasterise(const std::string& path, int width, int height);
    // Builds the whole sheet; null on failure. `failed` collects files that did not load.
    static SDL_Surface* Build(const Options& options, std::vector<std::string>& failed);
    // Problems that would make SDL_image draw the file wrongly or not at all
    // (unsupported elements, bounding-box gradient fractions, nothing drawn);
    // empty when the file is fine.
    static std::vector<std::string> Check(const std::string& path);
};
