/*
 * Finds the SVG files of a folder, rasterises them through SDL_image and pastes them into one grid
 * surface, or examines a single file for trouble. Build takes its list from FindPictures and, cell
 * by cell, paints a background, blits the picture and adds a label when a font could be opened.
 * Check searches the file's text first and then rasterises it to see whether a pixel appears. Both
 * go through Rasterise, so a file is loaded the same way in either use. Surfaces returned by
 * Rasterise and Build belong to the caller, who must free them.
 */
#include "tools/artsheet/ArtSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Height of the strip under each cell that holds the file name.
constexpr int kLabelHeight = 16;
// Gap between cells, so the pictures' own edges can be judged.
constexpr int kGap = 6;

// A font path given by the user is returned without a look at the disk; if it is wrong,
// TTF_OpenFont fails in Build and the sheet simply has no names. An empty result has the same
// effect.
std::string FindFont(const std::string& wanted) {
    if (!wanted.empty()) return wanted;
    const char* candidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    };
    for (const char* c : candidates) {
        if (fs::exists(c)) return c;
    }
    return {};
}

// Any style other than "dark" or "light", a misspelt one included, gets the checkerboard.
void PaintBackground(SDL_Surface* sheet, const std::string& style, const SDL_Rect& area) {
    if (style == "dark" || style == "light") {
        Uint8 v = style == "dark" ? 40 : 225;
        SDL_FillRect(sheet, &area, SDL_MapRGBA(sheet->format, v, v, v, 255));
        return;
    }
    // A checkerboard shows where a picture is transparent.
    const int square = 8;
    for (int y = area.y; y < area.y + area.h; y += square) {
        for (int x = area.x; x < area.x + area.w; x += square) {
            // Parity is counted from the area's own corner, so every cell begins with the same
            // shade wherever it lies on the sheet.
            bool odd = (((x - area.x) / square) + ((y - area.y) / square)) % 2;
            Uint8 v = odd ? 150 : 110;
            // The last square of a row or column is cut to the area: with a 100 px cell the
            // thirteenth square starts at 96 and is 4 px wide, so the gap stays unpainted.
            SDL_Rect r{x, y, std::min(square, area.x + area.w - x), std::min(square, area.y + area.h - y)};
            SDL_FillRect(sheet, &r, SDL_MapRGBA(sheet->format, v, v, v, 255));
        }
    }
}

}  // namespace

std::vector<std::string> ArtSheet::FindPictures(const Options& options) {
    std::vector<std::string> files;
    // With an error code, a folder that cannot be opened yields an empty list instead of an
    // exception.
    std::error_code ec;
    auto take = [&](const fs::directory_entry& e) {
        // The extension is compared exactly, so "A.SVG" is passed over.
        if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path().string());
    };
    if (options.recursive) {
        for (const auto& e : fs::recursive_directory_iterator(options.folder, ec)) take(e);
    } else {
        for (const auto& e : fs::directory_iterator(options.folder, ec)) take(e);
    }
    // Directory iteration has no defined order; sorting keeps a picture in the same cell from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

SDL_Surface* ArtSheet::Rasterise(const std::string& path, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    // The loader leaves the stream open, so it is closed here whether or not the load succeeded.
    SDL_RWclose(rw);
    return s;
}

SDL_Surface* ArtSheet::Build(const Options& options, std::vector<std::string>& failed) {
    std::vector<std::string> files = FindPictures(options);
    if (files.empty()) return nullptr;
    const int columns = std::max(1, options.columns);
    // Rounds up so that a part-filled last row gets its space: 23 files in 10 columns give (23 +
    // 9) / 10 = 3 rows.
    const int rows = (int(files.size()) + columns - 1) / columns;
    const int labelH = options.labels ? kLabelHeight : 0;
    const int cellW = options.cellSize + kGap;
    const int cellH = options.cellSize + labelH + kGap;
    // The extra kGap closes the right and bottom edges, as each cell brings just one gap. With 128
    // px cells, labels, 10 columns and 3 rows the sheet is 10 * 134 + 6 = 1346 by 3 * 150 + 6 =
    // 456.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * cellW + kGap, rows * cellH + kGap, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return nullptr;
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 24, 24, 28, 255));

    TTF_Font* font = nullptr;
    if (options.labels) {
        std::string fontPath = FindFont(options.fontPath);
        // A missing font is not an error: font stays null and the label strips, already counted in
        // cellH, stay blank.
        if (!fontPath.empty() && (TTF_WasInit() || TTF_Init() == 0)) font = TTF_OpenFont(fontPath.c_str(), 11);
    }

    for (size_t i = 0; i < files.size(); ++i) {
        const int col = int(i) % columns;
        const int row = int(i) / columns;
        SDL_Rect cell{kGap + col * cellW, kGap + row * cellH, options.cellSize, options.cellSize};
        PaintBackground(sheet, options.background, cell);
        SDL_Surface* pic = Rasterise(files[i], options.cellSize, options.cellSize);
        if (!pic) {
            // The SDL error is read at once, before a later SDL call can replace it. The magenta
            // cell keeps the grid position, so the other pictures do not shift.
            failed.push_back(files[i] + ": " + SDL_GetError());
            SDL_FillRect(sheet, &cell, SDL_MapRGBA(sheet->format, 200, 0, 200, 255));
        } else {
            // Wide pictures come back shorter than the cell: centre them.
            SDL_Rect dst{cell.x + (cell.w - pic->w) / 2, cell.y + (cell.h - pic->h) / 2, pic->w, pic->h};
            // Blending lets the background show through transparent pixels instead of being
            // overwritten by them.
            SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(pic, nullptr, sheet, &dst);
            SDL_FreeSurface(pic);
        }
        if (font) {
            std::string name = fs::path(files[i]).stem().string();
            SDL_Surface* label = TTF_RenderUTF8_Blended(font, name.c_str(), SDL_Color{230, 230, 230, 255});
            if (label) {
                // A name wider than the cell keeps its beginning and loses its end: a 200 px label
                // in a 128 px cell is cut to 128 and starts at the cell's left edge. A 60 px label
                // is centred, 34 px in.
                SDL_Rect src{0, 0, std::min(label->w, cell.w), label->h};
                SDL_Rect dst{cell.x + std::max(0, (cell.w - label->w) / 2), cell.y + cell.h + 1, src.w, src.h};
                SDL_BlitSurface(label, &src, sheet, &dst);
                SDL_FreeSurface(label);
            }
        }
    }
    if (font) TTF_CloseFont(font);
    return sheet;
}

std::vector<std::string> ArtSheet::Check(const std::string& path) {
    std::vector<std::string> problems;
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    // A file that cannot be opened also ends up as empty text, so both cases share this message
    // and skip the other tests.
    if (text.empty()) return {"empty or unreadable file"};
    // Elements the game's SVG reader ignores or draws wrongly.
    const char* unsupported[] = {"<text", "<style", "<filter", "<mask", "<pattern", "<clipPath", "<use", "<image",
                                 "class=\""};
    for (const char* u : unsupported) {
        // A plain text search, so each entry is reported at most once however often it occurs in
        // the file.
        if (text.find(u) != std::string::npos) problems.push_back(std::string("uses unsupported ") + u);
    }
    // Gradient coordinates must be percentages unless given in user space.
    static const std::regex grad(R"(<(linear|radial)Gradient\b[^>]*>)");
    // The leading \s makes the name a whole attribute, so "r" does not match the end of a longer
    // name. The backslash before the last quote keeps the raw string from ending there.
    static const std::regex coord(R"(\s(x1|y1|x2|y2|cx|cy|r|fx|fy)="([^"]*)\")");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), grad); it != std::sregex_iterator(); ++it) {
        // The tag needs a named string because the inner iterator points into it.
        const std::string tag = it->str();
        if (tag.find("userSpaceOnUse") != std::string::npos) continue;
        for (auto c = std::sregex_iterator(tag.begin(), tag.end(), coord); c != std::sregex_iterator(); ++c) {
            const std::string v = (*c)[2].str();
            if (v.empty() || v.back() != '%') {
                problems.push_back("gradient " + (*c)[1].str() + "=\"" + v + "\" is not a percentage");
                // One report per gradient is enough: x1="50%" passes, x1="0.5" is reported and the
                // rest of that tag is skipped.
                break;
            }
        }
    }
    SDL_Surface* s = Rasterise(path, 64, 64);  // 64 px: small enough to be quick, big enough to show a shape
    if (!s) {
        problems.push_back(std::string("does not load: ") + SDL_GetError());
        return problems;
    }
    // In RGBA32 the bytes lie in the order R, G, B, A on every platform, so the alpha of a pixel
    // is byte 3. Rows are stepped by pitch, as they may be padded.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    bool drawn = false;
    if (rgba) {
        const Uint8* px = static_cast<const Uint8*>(rgba->pixels);
        for (int y = 0; y < rgba->h && !drawn; ++y) {
            for (int x = 0; x < rgba->w; ++x) {
                if (px[y * rgba->pitch + x * 4 + 3] > 0) { drawn = true; break; }
            }
        }
        SDL_FreeSurface(rgba);
    }
    if (!drawn) problems.push_back("draws nothing");
    return problems;
}
