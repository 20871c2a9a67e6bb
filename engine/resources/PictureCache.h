#pragma once
// Pictures by resource path as renderer textures. SVG sources are rasterised
// at the size they are drawn (rounded up to a size step so animations do not
// rasterise every frame), lazily, and kept while in use; PNGs load once.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Resources;

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, const Resources& resources) : renderer_(renderer), resources_(resources) {}
    ~PictureCache();

    // The texture for path drawn at about pixelW x pixelH; nullptr when the
    // picture is missing or broken (logged once per path).
    SDL_Texture* Get(const std::string& path, int pixelW, int pixelH);
    // Width / height of the picture as drawn by its source, or 0 when unknown.
    float Aspect(const std::string& path);
    // Frees textures not used for a while once the cache is over its budget.
    void Trim(long frame);
    void Clear();
    size_t TextureCount() const { return textures_.size(); }
    int64_t Bytes() const { return bytes_; }
    // Pictures rasterised since start (for benchmarks).
    long Rasterised() const { return rasterised_; }

    // Size step for rasterising: sharp enough, few distinct sizes.
    static int Quantise(int pixels);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int64_t bytes = 0;
        long lastUsed = 0;
    };
    SDL_Texture* Load(const std::string& file, bool svg, int w, int h, int64_t& bytes);

    SDL_Renderer* renderer_;
    const Resources& resources_;
    std::map<std::tuple<std::string, int, int>, Entry> textures_;
    std::map<std::string, std::string> files_;  // path -> file, "" when missing
    std::map<std::string, float> aspects_;
    int64_t bytes_ = 0;
    long frame_ = 0;
    long rasterised_ = 0;
};

}  // namespace engine
