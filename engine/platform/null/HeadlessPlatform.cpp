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
    // Textures take the hint when they are made: the same scaling as a window's.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, kRenderScaleQuality);
    // The renderer lives as long as the platform, as a window's does, so the
    // textures the engine's painter keeps stay valid when the frame is resized;
    // it draws into a target texture of the frame's size. The surface it is
    // made over is never drawn into.
    host_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = host_ ? SDL_CreateSoftwareRenderer(host_) : nullptr;
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    MakeFrame();
}

HeadlessPlatform::~HeadlessPlatform() {
    if (renderer_) SDL_DestroyRenderer(renderer_);  // with the frame's texture
    if (surface_) SDL_FreeSurface(surface_);
    if (host_) SDL_FreeSurface(host_);
}

void HeadlessPlatform::MakeFrame() {
    SDL_Texture* old = target_;
    target_ = renderer_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_)
                        : nullptr;
    if (!target_ || SDL_SetRenderTarget(renderer_, target_) != 0) {
        Log::Error(std::string("[Engine] Offscreen frame could not be made: ") + SDL_GetError());
        if (target_) SDL_DestroyTexture(target_);
        target_ = nullptr;
    }
    if (old) SDL_DestroyTexture(old);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;  // made again at the new size when the frame is read
    unread_ = true;
    if (target_) {
        // Starts as a new surface would: every pixel transparent black.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
}

void HeadlessPlatform::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    window_ = Vec2(static_cast<float>(width), static_cast<float>(height));
    MakeFrame();
}

SDL_Surface* HeadlessPlatform::Frame() {
    if (!target_) return nullptr;
    if (!surface_) surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return nullptr;
    if (unread_) SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface_->pixels, surface_->pitch);
    unread_ = false;
    return surface_;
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
    SDL_Surface* frame = Frame();
    if (!frame) return false;
    if (IMG_SavePNG(frame, path.c_str()) != 0) {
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
