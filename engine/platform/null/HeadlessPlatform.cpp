#include "engine/platform/null/HeadlessPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(int width, int height)
    : width_(width),
      height_(height),
      display_(static_cast<float>(width), static_cast<float>(height)),
      window_(display_) {
    Create();
}

HeadlessPlatform::~HeadlessPlatform() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessPlatform::Create() {
    // Textures take the hint when they are made: the same scaling as a window's.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, kRenderScaleQuality);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) Log::Error(std::string("[Engine] Offscreen frame could not be made: ") + SDL_GetError());
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void HeadlessPlatform::Resize(int width, int height) {
    // The renderer is tied to its surface; textures live in the caches of the
    // engine's painter, so resizing is only allowed before an engine exists.
    width_ = width;
    height_ = height;
    window_ = Vec2(static_cast<float>(width), static_cast<float>(height));
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
    Create();
}

void HeadlessPlatform::SetWindowSize(int width, int height) {
    // A headless run keeps its frame; the request is remembered for dumps and tests.
    if (width <= 0 || height <= 0) return;
    window_ = Vec2(static_cast<float>(width), static_cast<float>(height));
}

void HeadlessPlatform::PollEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

bool HeadlessPlatform::SaveScreenshot(const std::string& path) {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("[Engine] Screenshot " + path + " failed: " + IMG_GetError());
        return false;
    }
    return true;
}

Rect HeadlessPlatform::SafeArea() const {
    if (hasSafeArea_) return safeArea_;
    return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

}  // namespace engine
