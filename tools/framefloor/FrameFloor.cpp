// The bare floors of the engine benchmark: one 1920 x 1080 window drawn with
// nothing but SDL2, SDL2_image and SDL2_ttf (SDL2_mixer linked and the audio
// started as the game starts it). It picks its renderer the way the game does
// (SDL's software renderer straight into the window when the machine has no
// GPU device), draws one full frame and then waits on events. It shows
//   - by default, the same 100 picture tiles with labels as the game's "Bench"
//     scene; with --animate it redraws every frame at about 60 fps, moving and
//     tinting the tiles exactly as "BenchAnimated" does;
//   - with --draws FILE, what a frame of the game used, as the game writes it
//     with EPOCHS_BENCH_DRAWS: every picture rasterised at the very size the
//     game drew it and every label at its size, each uploaded as a texture and
//     its surface freed, all drawn once (a scene's floor);
//   - with --blank, nothing: a cleared window presented (a start's floor).
//
// Usage: framefloor --font FILE [--assets DIR] [--animate | --draws FILE | --blank]
// With EPOCHS_BENCH_LOG=FILE it writes the same lines as the game's loop:
// "first T" once the first frame is on screen, then "frame T US" for every
// drawn frame (T: CLOCK_MONOTONIC in nanoseconds, US: the frame's work).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// The layout of the game's bench scene (testkit/game/scenes/BenchScene), in pixels
// of a 1920 x 1080 window, y down.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kColumns = 10;
constexpr int kTiles = 100;
constexpr float kCellWidth = 192;
constexpr float kCellHeight = 108;
constexpr int kPictureSize = 80;
constexpr float kPictureTop = 2;
constexpr float kLabelTop = 82;
constexpr float kLabelHeight = 26;
constexpr int kLabelSize = 20;
constexpr float kTwoPi = 6.28318531f;
// About 60 frames a second while animating, as the game's loop.
constexpr Uint64 kFramePeriodUs = 16667;

struct Tile {
    SDL_Texture* picture = nullptr;
    SDL_Texture* label = nullptr;
    int labelW = 0, labelH = 0;
};

bool HasGpuDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

long long SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Uint64 NowMicros() {
    static const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 ticks = SDL_GetPerformanceCounter();
    return ticks / frequency * 1000000 + (ticks % frequency) * 1000000 / frequency;
}

SDL_Texture* LoadPicture(SDL_Renderer* renderer, const std::string& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, kPictureSize, kPictureSize);
    SDL_RWclose(rw);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Draws every tile; t is the animation time in seconds (0 and still when not animating).
void DrawFrame(SDL_Renderer* renderer, std::vector<Tile>& tiles, bool animate, float t) {
    SDL_SetRenderDrawColor(renderer, 0x1d, 0x2b, 0x3a, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < kTiles; ++i) {
        Tile& tile = tiles[i];
        float dx = 0, dy = 0, v = 1;
        if (animate) {
            float phase = static_cast<float>(i) * 0.37f;
            dx = 8 * std::sin(kTwoPi * 0.5f * t + phase);
            dy = 6 * std::cos(kTwoPi * 0.5f * t + phase * 1.3f);
            v = 0.8f + 0.2f * (0.5f + 0.5f * std::sin(kTwoPi * t + phase));
        }
        float x0 = (i % kColumns) * kCellWidth + dx, y0 = (i / kColumns) * kCellHeight + dy;
        if (tile.picture) {
            Uint8 c = static_cast<Uint8>(std::lround(v * 255));
            SDL_SetTextureColorMod(tile.picture, c, c, c);
            SDL_SetTextureAlphaMod(tile.picture, 255);
            SDL_FRect dst{x0 + (kCellWidth - kPictureSize) / 2, y0 + kPictureTop, static_cast<float>(kPictureSize),
                          static_cast<float>(kPictureSize)};
            SDL_RenderCopyF(renderer, tile.picture, nullptr, &dst);
        }
        if (tile.label) {
            SDL_SetTextureColorMod(tile.label, 0xf4, 0xe9, 0xc8);
            SDL_FRect dst{std::round(x0 + (kCellWidth - tile.labelW) / 2),
                          std::round(y0 + kLabelTop + (kLabelHeight - tile.labelH) / 2),
                          static_cast<float>(tile.labelW), static_cast<float>(tile.labelH)};
            SDL_RenderCopyF(renderer, tile.label, nullptr, &dst);
        }
    }
    SDL_RenderPresent(renderer);
}

int Usage() {
    std::fputs("usage: framefloor --font FILE [--assets DIR] [--animate | --draws FILE | --blank]\n", stderr);
    return 2;
}

// A scene's floor: the pictures and labels a frame of the game used, each a
// texture of the size the game made it, drawn from the top left corner.
struct SceneTextures {
    std::vector<SDL_Texture*> textures;
    ~SceneTextures() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    }
};

SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

bool LoadDraws(SDL_Renderer* renderer, TTF_Font* font, const std::string& file, SceneTextures& out) {
    std::ifstream in(file);
    nlohmann::json draws = nlohmann::json::parse(in, nullptr, false);
    if (!draws.is_object() || !draws["pictures"].is_array() || !draws["texts"].is_array()) return false;
    for (const auto& p : draws["pictures"]) {
        const std::string path = p.value("file", "");
        const int w = p.value("width", 0), h = p.value("height", 0);
        SDL_Surface* surface = nullptr;
        if (w > 0 && h > 0) {
            if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
                surface = IMG_LoadSizedSVG_RW(rw, w, h);
                SDL_RWclose(rw);
            }
        } else {
            surface = IMG_Load(path.c_str());
        }
        if (SDL_Texture* t = Upload(renderer, surface)) out.textures.push_back(t);
    }
    for (const auto& t : draws["texts"]) {
        const std::string text = t.value("text", "");
        if (text.empty() || TTF_SetFontSize(font, std::clamp(t.value("size", 20), 4, 512)) != 0) continue;
        const SDL_Color white{255, 255, 255, 255};
        const int wrap = t.value("wrap", 0);
        SDL_Surface* surface = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrap)
                                        : TTF_RenderUTF8_Blended(font, text.c_str(), white);
        if (SDL_Texture* texture = Upload(renderer, surface)) out.textures.push_back(texture);
    }
    return true;
}

void DrawScene(SDL_Renderer* renderer, const SceneTextures& scene) {
    SDL_SetRenderDrawColor(renderer, 0x1d, 0x2b, 0x3a, 255);
    SDL_RenderClear(renderer);
    for (SDL_Texture* t : scene.textures) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        SDL_Rect dst{0, 0, w, h};
        SDL_RenderCopy(renderer, t, nullptr, &dst);
    }
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    std::string font, assets = EPOCHS_ASSET_DIR, drawsFile;
    bool animate = false, blank = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--animate") {
            animate = true;
        } else if (a == "--blank") {
            blank = true;
        } else if (a == "--draws" && i + 1 < argc) {
            drawsFile = argv[++i];
        } else if (a == "--font" && i + 1 < argc) {
            font = argv[++i];
        } else if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else {
            return Usage();
        }
    }
    if (font.empty() || (animate + blank + !drawsFile.empty()) > 1) return Usage();

    // The game's renderer choice.
    std::string mode = "auto";
    if (const char* env = std::getenv("EPOCHS_RENDERER"); env && *env) mode = env;
    bool software = mode == "software" || (mode == "auto" && !HasGpuDevice());
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "framefloor: %s\n", SDL_GetError());
        return 1;
    }
    // The game's sound start: the audio system up (it stops again when its
    // driver plays nothing, as the benchmark's dummy driver does), SDL_mixer mapped.
    if (Mix_Linked_Version() && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        const char* driver = SDL_GetCurrentAudioDriver();
        if (!driver || std::strcmp(driver, "dummy") == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_Window* window = SDL_CreateWindow("framefloor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) : nullptr;
    TTF_Font* ttf = TTF_OpenFont(font.c_str(), kLabelSize);
    if (!renderer || !ttf) {
        std::fprintf(stderr, "framefloor: %s\n", SDL_GetError());
        return 1;
    }
    std::FILE* log = nullptr;
    if (const char* path = std::getenv("EPOCHS_BENCH_LOG"); path && *path) {
        log = std::fopen(path, "w");
        if (log) std::setvbuf(log, nullptr, _IOLBF, 0);
    }

    const bool tiled = !blank && drawsFile.empty();
    SceneTextures scene;
    Uint64 frameStart = NowMicros();
    if (!drawsFile.empty() && !LoadDraws(renderer, ttf, drawsFile, scene)) {
        std::fprintf(stderr, "framefloor: cannot read the draws of %s\n", drawsFile.c_str());
        return 1;
    }
    // The block pictures in name order, repeated to fill the 100 tiles.
    std::vector<std::string> files;
    std::error_code ec;
    if (tiled)
        for (const auto& entry : std::filesystem::directory_iterator(assets + "/Pictures/Blocks", ec))
            if (entry.path().extension() == ".svg") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    std::vector<Tile> tiles(tiled ? kTiles : 0);
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        if (!files.empty()) tiles[i].picture = LoadPicture(renderer, files[i % files.size()]);
        std::string text = "方块 " + std::to_string(i);
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            tiles[i].label = SDL_CreateTextureFromSurface(renderer, s);
            tiles[i].labelW = s->w;
            tiles[i].labelH = s->h;
            SDL_FreeSurface(s);
            if (tiles[i].label) SDL_SetTextureBlendMode(tiles[i].label, SDL_BLENDMODE_BLEND);
        }
    }

    Uint64 animationStart = NowMicros();
    bool first = true, running = true;
    while (running) {
        float t = (NowMicros() - animationStart) / 1e6f;
        if (tiled)
            DrawFrame(renderer, tiles, animate, t);
        else
            DrawScene(renderer, scene);
        if (log) {
            long long now = SteadyNanos();
            if (first) std::fprintf(log, "first %lld\n", now);
            std::fprintf(log, "frame %lld %llu\n", now, static_cast<unsigned long long>(NowMicros() - frameStart));
        }
        first = false;
        bool redraw = animate;
        SDL_Event e;
        if (animate) {
            Uint64 spent = NowMicros() - frameStart;
            if (spent < kFramePeriodUs) SDL_Delay(static_cast<Uint32>((kFramePeriodUs - spent + 999) / 1000));
            frameStart = NowMicros();
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) running = false;
        } else {
            // Idle: sleep in the event queue until something asks for a frame.
            while (running && !redraw && SDL_WaitEvent(&e)) {
                if (e.type == SDL_QUIT) running = false;
                if (e.type == SDL_WINDOWEVENT &&
                    (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                    redraw = true;
            }
            frameStart = NowMicros();
        }
    }
    if (log) std::fclose(log);
    for (Tile& tile : tiles) {
        if (tile.picture) SDL_DestroyTexture(tile.picture);
        if (tile.label) SDL_DestroyTexture(tile.label);
    }
    TTF_CloseFont(ttf);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
