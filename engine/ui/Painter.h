#pragma once
// Turns the scene tree into the frame: collects the graphics in drawing
// order (tree order within a surface, surfaces by sort order), draws them
// with the renderer, and fingerprints the list so that unchanged frames
// need not be drawn again.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/resources/FontLibrary.h"
#include "engine/resources/PictureCache.h"
#include "engine/resources/TextCache.h"
#include "engine/ui/DrawItem.h"
#include "engine/ui/ImmediateGui.h"

#include <SDL_stdinc.h>

struct SDL_Renderer;

namespace engine {

class Engine;
class Node;
class Resources;

class Painter {
public:
    // Draws with renderer, pictures from resources (which must outlive the painter), texts in font.
    Painter(SDL_Renderer* renderer, const Resources& resources, FontLibrary::Choice font);
    ~Painter();

    // Collects every visible graphic of the current scene and the persistent objects.
    void Collect(Engine& engine, std::vector<DrawItem>& out) const;
    // A fingerprint of what the items would draw.
    static uint64_t Signature(const std::vector<DrawItem>& items, Vec2 screen);
    // Clears to the background colour and draws the items.
    void Draw(const std::vector<DrawItem>& items, Vec2 screen);
    // Draws the immediate-mode buttons of this frame above everything.
    void DrawImmediate(const std::vector<ImmediateGui::Command>& commands, Vec2 screen);
    // Text size actually used for a label in its rectangle (best fit resolved).
    int FittedFontSize(const Node& node, float pixelScale);
    // A drawn label's laid-out text in its node's space: aligned in the node's
    // rectangle, not clipped (text too long for it reaches outside); empty
    // when nothing is drawn.
    Rect TextBox(const DrawItem& item);

    PictureCache& pictures() { return *pictures_; }
    TextCache& texts() { return *texts_; }
    FontLibrary& fonts() { return fonts_; }
    bool FontReady() const { return fontReady_; }
    const std::string& FontError() const { return fontError_; }
    void EndFrame(long frame);

    Color clearColor = Color::Black();

private:
    // How a label is drawn: its font size and wrap width in pixels and its alignment.
    struct TextPlacement {
        int pixelSize = 0;  // 0: nothing to draw
        int wrapWidth = 0;  // 0 for one line per "\n"
        int column = 0;     // 0 left, 1 centre, 2 right
        int row = 0;        // 0 top, 1 middle, 2 bottom
        // Where text of width x height pixels lands in the item's rectangle.
        Rect Box(const DrawItem& item, int width, int height) const;
    };
    TextPlacement PlaceText(const DrawItem& item);
    // True when the item is drawn at all (visible, its clip not empty).
    static bool Drawn(const DrawItem& item);
    // Where an outlined item is drawn again, in its outline's colour.
    static std::array<Vec2, 4> OutlineOffsets(const DrawItem& item);
    // The rectangle an item's picture fills (its shape kept, by aspectOf) and
    // the pixels it is rasterised at (0 x 0 without a picture); false when nothing is drawn.
    bool PictureBox(const DrawItem& item, Vec2 screen, const Affine& world,
                    float (PictureCache::*aspectOf)(const std::string&), Rect& r, int& w, int& h);
    // Starts the rasters the items will ask for, so that they are made at once on the workers.
    void PreparePictures(const std::vector<DrawItem>& items, Vec2 screen);
    void DrawImage(const DrawItem& item, Vec2 screen, Vec2 offset, const Color* overrideColor);
    void DrawText(const DrawItem& item, Vec2 screen, Vec2 offset, const Color* overrideColor);
    // opaque: every pixel of texture is opaque (a fill is when its colour is).
    void DrawQuad(SDL_Texture* texture, bool opaque, const Affine& world, const Rect& rect, const Rect& uv, Color color,
                  Vec2 screen);
    void DrawRadial(SDL_Texture* texture, bool opaque, const Affine& world, const Rect& rect, float amount,
                    bool clockwise, Color color, Vec2 screen);
    // Blends what is drawn next unless it covers what lies below (opaque at full alpha).
    void UseBlending(SDL_Texture* texture, bool opaque, Uint8 alpha);

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    bool fontReady_ = false;
    std::string fontError_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<TextCache> texts_;
    // A label's size as drawn (best fit resolved), and whether its lines wrap.
    struct Fit {
        int size = 0;
        bool wrapped = false;
    };
    Fit FittedText(const Node& node, float pixelScale);
    // Best fits already found, measured with this painter's font: by text,
    // smallest and largest size, rectangle in pixels and wrapping.
    std::map<std::tuple<std::string, int, int, int, int, int>, Fit> fittedSizes_;
    // The collected items with their sort order, kept between collections.
    mutable std::vector<std::pair<int, DrawItem>> tagged_;
};

}  // namespace engine
