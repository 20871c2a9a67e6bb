/*
 * Flattens the node tree into an ordered list of draw items and draws that list through SDL.
 * Signature, PreparePictures and Draw work on the items from Collect and follow their node
 * pointers, so the nodes must outlive the list's use. Draw has the rasters prepared, then sends
 * each item through DrawImage and DrawText, which end in DrawQuad or DrawRadial. Layout space has
 * its origin at the bottom left and SDL at the top left, so these paths flip y with the screen
 * height; the immediate buttons come in SDL's orientation already.
 */
#include "engine/ui/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Passed by value down the tree, so what a group or mask changes reaches its own subtree and never
// its siblings.
struct Inherited {
    float alpha = 1;
    Rect clip;
    bool clipped = false;
    bool blocks = true;
    bool interactable = true;
};

// Walks one root object's subtree; each node is placed from its parent's
// rectangle and transform, passed down, rather than from the root up again.
void Walk(Node& n, Inherited ctx, int order, bool root, const Affine& parentWorld, const Rect& parentRect,
          std::vector<std::pair<int, DrawItem>>& out) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    // The canvas of a root object always sets the order; one further down does so only with
    // overrideSorting, and otherwise stays at its parent's order.
    if (n.canvas && (root || n.canvas->overrideSorting)) order = n.canvas->sortOrder;
    // The group is applied before the node's own item is made, so it covers the node itself as
    // well. Nested alphas multiply: 0.5 within 0.5 draws at 0.25.
    if (n.group) {
        ctx.alpha *= n.group->alpha;
        ctx.blocks = ctx.blocks && n.group->blocksRaycasts;
        ctx.interactable = ctx.interactable && n.group->interactable;
    }
    Affine world = root ? n.LocalToWorld() : n.LocalToWorldIn(parentWorld, parentRect);
    Rect local = root ? n.LocalRect() : n.LocalRectIn(parentRect);
    if (n.image || n.text) {
        DrawItem item;
        item.node = &n;
        item.world = world;
        item.local = local;
        item.alpha = ctx.alpha;
        item.clip = ctx.clip;
        item.clipped = ctx.clipped;
        item.blocksRaycasts = ctx.blocks;
        item.interactable = ctx.interactable;
        out.emplace_back(order, item);
    }
    // This comes after the node's own item, so a mask clips its children but not its own graphic.
    // Nested masks intersect, so an inner one can only narrow the clip.
    if (n.mask && n.mask->enabled) {
        Rect bounds = n.WorldRect();
        ctx.clip = ctx.clipped ? ctx.clip.Intersect(bounds) : bounds;
        ctx.clipped = true;
    }
    // Most of a scene's nodes are switched off: they are passed over here, without a call.
    for (const auto& c : n.Children())
        if (c->ActiveSelf() && !c->IsDestroyed()) Walk(*c, ctx, order, false, world, local, out);
}

// Every graphic of the scene and the persistent objects, in drawing order.
void CollectItems(Engine& engine, std::vector<std::pair<int, DrawItem>>& tagged, std::vector<DrawItem>& out) {
    tagged.clear();
    // The scene goes first, so at equal sort orders the persistent objects are drawn over it.
    for (const auto& c : engine.SceneRoot().Children()) Walk(*c, {}, 0, true, {}, {}, tagged);
    for (const auto& c : engine.PersistentRoot().Children()) Walk(*c, {}, 0, true, {}, {}, tagged);
    // Most frames have their surfaces in tree order already: sort only when not.
    auto byOrder = [](const auto& a, const auto& b) { return a.first < b.first; };
    // The sort has to be stable: items of equal order must keep tree order, or parents could land
    // on top of their children.
    if (!std::is_sorted(tagged.begin(), tagged.end(), byOrder)) std::stable_sort(tagged.begin(), tagged.end(), byOrder);
    out.clear();
    for (auto& [order, item] : tagged) out.push_back(item);
}

// Mixes the bytes in eight at a time (the loop runs every frame, idle or
// not, over every item on screen, so a byte at a time costs too much).
void HashBytes(uint64_t& h, const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    auto mix = [&h](uint64_t word) {
        h ^= word;
        h *= 0x9e3779b97f4a7c15ull;  // 2^64 / golden ratio, odd: spreads every input bit
        h ^= h >> 29;
    };
    // The words are copied with memcpy because p need not be aligned for a 64-bit read, as with
    // the characters of a string.
    for (; size >= 8; p += 8, size -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        mix(word);
    }
    // The tail with its length, so "ab" then "c" differs from "a" then "bc".
    uint64_t tail = 0;
    std::memcpy(&tail, p, size);
    // At most seven bytes are left, so the length fits in the top byte. This step runs for an
    // empty tail too, so an empty string still changes the hash.
    mix(tail ^ (static_cast<uint64_t>(size) << 56));
}
// Hashes the raw bytes of v, so T must be trivially copyable and free of padding, whose bytes
// could differ between equal values. A pointer is hashed by its address, and 0.0 and -0.0 give
// different results.
template <class T>
void Hash(uint64_t& h, const T& v) {
    HashBytes(h, &v, sizeof(v));
}

SDL_Color ToSdl(Color c) {
    // Clamping comes first, as a tint may push a channel beyond 1, which would wrap around in a
    // byte. Halves round up: 0.5 * 255 = 127.5 becomes 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Positive a and d are required, so mirrored and half-turned nodes fail the test and go through
// the vertex path, which a plain rectangle copy could not replace.
bool IsAxisAligned(const Affine& m) { return std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d > 0; }

// The whole-pixel rectangle (top-left origin) an axis-aligned rectangle covers:
// each of position and size cut to whole pixels, as SDL's software renderer
// places a copy, so a texture of this size is copied 1:1 by every renderer.
SDL_Rect PixelRect(const Affine& world, const Rect& r, Vec2 screen) {
    // The size is cut from the difference of the corners, not from their cut positions: edges at
    // 10.7 and 20.9 give x 10 and width 10.
    Vec2 p0 = world.Apply({r.x, r.y}), p1 = world.Apply({r.xMax(), r.yMax()});
    return {static_cast<int>(p0.x), static_cast<int>(screen.y - p1.y), static_cast<int>(p1.x - p0.x),
            static_cast<int>(p1.y - p0.y)};
}

}  // namespace

// A font that cannot be opened is not fatal: it is logged, fontReady_ stays false, and text is
// skipped while pictures still draw. The fonts are opened before the text cache is built on them.
Painter::Painter(SDL_Renderer* renderer, const Resources& resources, FontLibrary::Choice font)
    : renderer_(renderer), fonts_(std::move(font)) {
    fontReady_ = fonts_.Open(fontError_);
    if (!fontReady_) Log::Error("[Engine] " + fontError_);
    pictures_ = std::make_unique<PictureCache>(renderer, resources);
    texts_ = std::make_unique<TextCache>(renderer, fonts_);
}

// The caches go while fonts_ still exists. The renderer is not destroyed here and has to outlive
// the painter, because SDL frees a renderer's textures along with it.
Painter::~Painter() {
    texts_.reset();
    pictures_.reset();
}

// Although const, this fills the shared scratch list tagged_, so two calls must not run at the
// same time.
void Painter::Collect(Engine& engine, std::vector<DrawItem>& out) const { CollectItems(engine, tagged_, out); }

// Folds the items, in their order, into one number. It reads the nodes' components as they are at
// the call, so a change made after Collect to a colour or text is seen, while placement and alpha
// come from the items.
uint64_t Painter::Signature(const std::vector<DrawItem>& items, Vec2 screen) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a offset basis
    Hash(h, screen);
    for (const DrawItem& it : items) {
        Hash(h, it.node);
        Hash(h, it.world);
        Hash(h, it.local);
        Hash(h, it.alpha);
        Hash(h, it.clipped);
        // An unclipped item's clip is ignored by the drawing, so a leftover value there must not
        // alter the hash.
        if (it.clipped) Hash(h, it.clip);
        const Node& n = *it.node;
        if (n.image) {
            const Image& im = *n.image;
            HashBytes(h, im.picture.data(), im.picture.size());
            Hash(h, im.color);
            Hash(h, im.fillMethod);
            Hash(h, im.fillAmount);
            Hash(h, im.preserveAspect);
        }
        if (n.text) {
            const Text& t = *n.text;
            HashBytes(h, t.text.data(), t.text.size());
            Hash(h, t.fontSize);
            Hash(h, t.color);
            Hash(h, t.alignment);
            Hash(h, t.bestFit);
        }
        if (n.outline) {
            Hash(h, n.outline->effectColor);
            Hash(h, n.outline->effectDistance);
        }
        if (n.button) {
            Hash(h, n.button->hovered);
            Hash(h, n.button->pressed);
            Hash(h, n.button->interactable);
            // Inherited interactability changes the picture only through a button's tint, so it is
            // hashed for buttons alone.
            Hash(h, it.interactable);
        }
    }
    return h;
}

bool Painter::Drawn(const DrawItem& item) {
    // At this alpha the byte sent to SDL is zero anyway: 0.001 * 255 = 0.26 rounds down to 0.
    if (item.alpha <= 0.001f) return false;
    return !item.clipped || (item.clip.width > 0 && item.clip.height > 0);
}

// Turns the distance from node units into screen pixels and returns the four diagonals. With
// distance (1, -1) and a scale of 2 they are (2, -2), (2, 2), (-2, -2) and (-2, 2). The node must
// have an outline.
std::array<Vec2, 4> Painter::OutlineOffsets(const DrawItem& item) {
    const Vec2 axis = item.world.AxisScale();
    const Vec2 distance = item.node->outline->effectDistance;
    const Vec2 d{distance.x * axis.x, distance.y * axis.y};
    return {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}};
}

void Painter::PreparePictures(const std::vector<DrawItem>& items, Vec2 screen) {
    if (!pictures_->HasWorkers()) return;
    // First the small rasters that tell the drawings' shapes, then every
    // raster in the order the frame will ask for it, as it will ask.
    for (const DrawItem& item : items)
        if (Drawn(item) && item.node->image && item.node->image->preserveAspect && !item.node->image->picture.empty())
            pictures_->PrepareAspect(item.node->image->picture);
    // PictureBox works out the size just as DrawImage will, with the same offset, so the raster
    // prepared is the one asked for later. AspectAhead takes the place of Aspect here.
    auto prepare = [&](const DrawItem& item, Vec2 offset) {
        Rect r;
        int w = 0, h = 0;
        const Affine world = Affine::Translate(offset) * item.world;
        if (PictureBox(item, screen, world, &PictureCache::AspectAhead, r, w, h) && w > 0)
            pictures_->Prepare(item.node->image->picture, w, h);
    };
    // A picture whose shape waits for one of its rasters on the way is
    // prepared after all the others, so that they are all under way first;
    // its later draws follow it, keeping each picture's own order.
    std::vector<std::pair<const DrawItem*, Vec2>> later;
    // Once a picture is in this set, its later draws wait too, even if its shape has become known
    // meanwhile; otherwise they would overtake the earlier ones.
    std::set<std::string> waiting;
    auto prepareOrWait = [&](const DrawItem& item, Vec2 offset) {
        const Image& im = *item.node->image;
        if (waiting.count(im.picture) || (im.preserveAspect && pictures_->AspectPending(im.picture))) {
            waiting.insert(im.picture);
            later.emplace_back(&item, offset);
        } else {
            prepare(item, offset);
        }
    };
    for (const DrawItem& item : items) {
        if (!Drawn(item) || !item.node->image || item.node->image->picture.empty()) continue;
        // The outline copies come before the plain one because Draw asks for them in that order.
        if (item.node->outline)
            for (Vec2 off : OutlineOffsets(item)) prepareOrWait(item, off);
        prepareOrWait(item, {0, 0});
    }
    // The pointers in later lead into items, which must stay unchanged until this loop is done.
    for (const auto& [item, offset] : later) prepare(*item, offset);
}

// Draws back to front in list order, so the list has to be sorted already. It starts by clearing
// the whole target, so anything meant to lie on top, such as the immediate buttons, must be drawn
// after it.
void Painter::Draw(const std::vector<DrawItem>& items, Vec2 screen) {
    SDL_Color clear = ToSdl(clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    PreparePictures(items, screen);
    for (const DrawItem& item : items) {
        if (!Drawn(item)) continue;
        if (item.clipped) {
            // SDL wants the top edge: on a screen 600 high, a clip from y 100 to 150 starts at 600
            // - 150 = 450.
            SDL_Rect clip{static_cast<int>(std::floor(item.clip.x)),
                          static_cast<int>(std::floor(screen.y - item.clip.yMax())),
                          static_cast<int>(std::ceil(item.clip.width)), static_cast<int>(std::ceil(item.clip.height))};
            SDL_RenderSetClipRect(renderer_, &clip);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        const Node& n = *item.node;
        // All outline copies go first, so on a node with both image and text no copy covers either
        // graphic.
        if (n.outline) {
            Color oc = n.outline->effectColor;
            for (Vec2 off : OutlineOffsets(item)) {
                if (n.image) DrawImage(item, screen, off, &oc);
                if (n.text) DrawText(item, screen, off, &oc);
            }
        }
        if (n.image) DrawImage(item, screen, {0, 0}, nullptr);
        if (n.text) DrawText(item, screen, {0, 0}, nullptr);
    }
    // The clip is renderer state and outlasts this call, so the last item's mask would otherwise
    // cut whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// With an opaque source at full alpha, blending would give the source itself, so the mode can be a
// plain copy. The mode sticks to the texture or renderer, so it is set anew before each use.
void Painter::UseBlending(SDL_Texture* texture, bool opaque, Uint8 alpha) {
    SDL_BlendMode mode = opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    else SDL_SetRenderDrawBlendMode(renderer_, mode);
}

// Draws one rectangle in one of three ways: a fill when upright without a texture, a pixel-aligned
// copy when upright with one, and two triangles when turned or mirrored. A null texture counts as
// opaque, leaving the colour's alpha to decide on blending.
void Painter::DrawQuad(SDL_Texture* texture, bool opaque, const Affine& world, const Rect& r, const Rect& uv,
                       Color color, Vec2 screen) {
    SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    UseBlending(texture, texture ? opaque : true, c.a);
    if (IsAxisAligned(world)) {
        Vec2 p0 = world.Apply({r.x, r.y}), p1 = world.Apply({r.xMax(), r.yMax()});
        if (!texture) {
            SDL_FRect dst{p0.x, screen.y - p1.y, p1.x - p0.x, p1.y - p0.y};
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        SDL_Rect px = PixelRect(world, r, screen);
        SDL_FRect dst{static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.w),
                      static_cast<float>(px.h)};
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // uv has its origin at the bottom left like the layout; textures at the top left.
        SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround((1 - uv.yMax()) * th)),
                     std::max(1, static_cast<int>(std::lround(uv.width * tw))),
                     std::max(1, static_cast<int>(std::lround(uv.height * th)))};
        // Colour and alpha modulation stay on the texture, and cached textures are drawn many
        // times with different tints, so both are set on each copy.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    Vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    Vec2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = world.Apply(corners[i]);
        v[i].position = {p.x, screen.y - p.y};
        v[i].color = c;
        v[i].tex_coord = {uvs[i].x, 1 - uvs[i].y};
    }
    // Two triangles share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

// Draws the filled sector as a fan of triangles around the centre, reaching out to the rectangle's
// edge. The rectangle must have a positive size, since the texture coordinates divide by it;
// PictureBox has made sure of that for DrawImage.
void Painter::DrawRadial(SDL_Texture* texture, bool opaque, const Affine& world, const Rect& r, float amount,
                         bool counter, Color color, Vec2 screen) {
    if (amount <= 0) return;
    SDL_Color c = ToSdl(color);
    UseBlending(texture, texture ? opaque : true, c.a);
    Vec2 centre = r.Center();
    // Start at the bottom centre, like a clock hand pointing down, sweeping clockwise.
    const float start = -90.0f;
    // With y up, a negative angle turns clockwise. An amount of 0.25 sweeps -90 degrees, from
    // straight down to the left, in 90 / 6 = 15 segments.
    float sweep = std::min(amount, 1.0f) * 360.0f * (counter ? 1.0f : -1.0f);
    int segments = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / 6.0f)));
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto vertex = [&](Vec2 local) {
        Vec2 p = world.Apply(local);
        SDL_Vertex out;
        out.position = {p.x, screen.y - p.y};
        out.color = c;
        out.tex_coord = {(local.x - r.x) / r.width, 1 - (local.y - r.y) / r.height};
        return out;
    };
    v.push_back(vertex(centre));
    for (int i = 0; i <= segments; ++i) {
        float a = (start + sweep * i / segments) * 3.14159265f / 180.0f;
        Vec2 dir{std::cos(a), std::sin(a)};
        // Push the ray out to the rectangle's edge.
        float tx = std::fabs(dir.x) > 1e-6f ? (r.width / 2) / std::fabs(dir.x) : 1e9f;
        float ty = std::fabs(dir.y) > 1e-6f ? (r.height / 2) / std::fabs(dir.y) : 1e9f;
        float t = std::min(tx, ty);
        v.push_back(vertex(centre + dir * t));
        // The centre is vertex 0, so ray i is vertex i + 1; a triangle needs the previous ray,
        // hence none for the first.
        if (i > 0) {
            idx.push_back(0);
            idx.push_back(i);
            idx.push_back(i + 1);
        }
    }
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

// Finds the rectangle a picture fills in node space and the pixel size of its raster.
// PreparePictures and DrawImage share it and differ only in the aspect function passed in. It
// returns false when there is nothing to draw.
bool Painter::PictureBox(const DrawItem& item, Vec2 screen, const Affine& world, float (PictureCache::*aspectOf)(const std::string&),
                         Rect& r, int& w, int& h) {
    const Node& n = *item.node;
    const Image& im = *n.image;
    r = item.local;
    if (r.width <= 0 || r.height <= 0) return false;
    Vec2 axis = item.world.AxisScale();
    if (im.preserveAspect && !im.picture.empty()) {
        float aspect = (pictures_.get()->*aspectOf)(im.picture);
        if (aspect > 0) {
            float fw = r.width, fh = r.height;
            // A rectangle of 100 by 50 with a picture of aspect 1 gives 50 by 50, moved in by 25
            // on the left. An aspect of 0 or less leaves the whole rectangle.
            if (fw / fh > aspect) fw = fh * aspect; else fh = fw / aspect;
            r = {r.x + (r.width - fw) / 2, r.y + (r.height - fh) / 2, fw, fh};
        }
    }
    w = h = 0;
    // A plain colour needs no raster: true with w and h at 0 tells the caller to fill r.
    if (im.picture.empty()) return true;
    // Rasterised at the whole pixels the picture covers, so it is copied 1:1;
    // turned or mirrored, at its size along its own axes.
    w = static_cast<int>(std::ceil(r.width * axis.x));
    h = static_cast<int>(std::ceil(r.height * axis.y));
    if (IsAxisAligned(world)) {
        SDL_Rect px = PixelRect(world, r, screen);
        w = px.w;
        h = px.h;
    }
    return w > 0 && h > 0;
}

void Painter::DrawImage(const DrawItem& item, Vec2 screen, Vec2 offset, const Color* overrideColor) {
    const Node& n = *item.node;
    const Image& im = *n.image;
    Color color = im.color;
    // The tint comes before the override, so an outline takes its own hue but still follows the
    // alpha of the tinted image and fades along with it.
    if (n.button) color = color * n.button->CurrentTint(item.interactable);
    if (overrideColor) color = Color(overrideColor->r, overrideColor->g, overrideColor->b, overrideColor->a * color.a);
    color.a *= item.alpha;
    Affine world = Affine::Translate(offset) * item.world;
    Rect r;
    int w = 0, h = 0;
    if (!PictureBox(item, screen, world, &PictureCache::Aspect, r, w, h)) return;
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    if (!im.picture.empty()) {
        texture = pictures_->Get(im.picture, w, h, &opaque);
        // A named picture without a texture draws nothing; going on with null would make DrawQuad
        // paint a plain rectangle.
        if (!texture) return;
    }
    Rect uv{0, 0, 1, 1};
    float amount = Clamp01(im.fillAmount);
    switch (im.fillMethod) {
        case FillMethod::None: break;
        case FillMethod::Horizontal:
            if (amount <= 0) return;
            // Rectangle and uv shrink together, so the picture is cut rather than squeezed. At
            // 0.25 from the end, a width of 100 starts at 75 and shows uv 0.75 to 1.
            if (im.fillFromEnd) {
                r.x += r.width * (1 - amount);
                uv.x = 1 - amount;
            }
            r.width *= amount;
            uv.width = amount;
            break;
        case FillMethod::Vertical:
            if (amount <= 0) return;
            if (im.fillFromEnd) {
                r.y += r.height * (1 - amount);
                uv.y = 1 - amount;
            }
            r.height *= amount;
            uv.height = amount;
            break;
        case FillMethod::Radial360:
            // A full circle is the whole rectangle, so it goes on to the cheaper quad below.
            if (amount < 1) {
                DrawRadial(texture, opaque, world, r, amount, im.fillFromEnd, color, screen);
                return;
            }
            break;
    }
    DrawQuad(texture, opaque, world, r, uv, color, screen);
}

// Picks the font size, in node units, and whether to wrap. Without best fit it passes the text's
// own settings through; otherwise it searches between minSize and maxSize and remembers the
// answer.
Painter::Fit Painter::FittedText(const Node& n, float pixelScale) {
    const Text& t = *n.text;
    if (!t.bestFit || pixelScale <= 0) return {t.fontSize, t.wrap};
    Rect r = n.LocalRect();
    auto& cache = fittedSizes_;
    auto key = std::make_tuple(t.text, t.minSize, t.maxSize, static_cast<int>(r.width * pixelScale),
                               static_cast<int>(r.height * pixelScale), (t.wrap ? 1 : 0) | (t.wrapWhenTight ? 2 : 0));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // The largest size whose lines fit the rectangle, and whether any does.
    auto largest = [&](bool wrap, bool& found) {
        // A binary search, which relies on larger sizes needing more room. From 10 to 20 with 14
        // the largest that fits, it tries 15, 12, 13 and 14. If none fits, best stays at the
        // minimum and found stays false.
        int lo = std::max(1, t.minSize), hi = std::max(lo, t.maxSize), best = lo;
        found = false;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            // This is the rounding PlaceText uses, so the text is measured at the pixel size it
            // will be drawn with.
            int px = std::max(1, static_cast<int>(std::lround(mid * pixelScale)));
            TextLayout layout = texts_->Layout(t.text, px, wrap ? static_cast<int>(r.width * pixelScale) : 0, t.lineSpacing);
            bool fits = layout.height <= r.height * pixelScale + 0.5f && layout.width <= r.width * pixelScale + 0.5f;
            if (fits) {
                best = mid;
                found = true;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        return best;
    };
    bool found = false;
    Fit fit{largest(t.wrap, found), t.wrap};
    // Wrapping is a last resort: it is tried only when one-line text fails even at the minimum
    // size, and kept only if some wrapped size does fit.
    if (!found && !t.wrap && t.wrapWhenTight) {
        bool wrappedFits = false;
        int wrapped = largest(true, wrappedFits);
        if (wrappedFits) fit = {wrapped, true};
    }
    // Text that changes all the time would grow the map without end. Dropping it whole costs only
    // new searches.
    if (cache.size() > 4000) cache.clear();
    cache[key] = fit;
    return fit;
}

int Painter::FittedFontSize(const Node& node, float pixelScale) { return FittedText(node, pixelScale).size; }

// Works out size, wrapping and alignment for both TextBox and DrawText, so measuring and drawing
// agree. When nothing can be drawn it returns the untouched default, which callers recognise by a
// pixelSize of 0.
Painter::TextPlacement Painter::PlaceText(const DrawItem& item) {
    TextPlacement place;
    const Node& n = *item.node;
    const Text& t = *n.text;
    Vec2 axis = item.world.AxisScale();
    if (t.text.empty() || !fontReady_ || axis.x <= 0 || axis.y <= 0) return place;
    Fit fit = FittedText(n, axis.y);
    place.pixelSize = std::max(1, static_cast<int>(std::lround(fit.size * axis.y)));
    // The width is kept at 1 or more because 0 stands for no wrapping.
    place.wrapWidth = fit.wrapped ? std::max(1, static_cast<int>(item.local.width * axis.x)) : 0;
    // The alignments run row by row from the top left: 5 gives column 2 and row 1, right-aligned
    // at middle height.
    int a = static_cast<int>(t.alignment);
    place.column = a % 3;
    place.row = a / 3;
    return place;
}

// The size comes in pixels and is divided by the scale, as the box is in node space and the
// transform will enlarge it again. PlaceText has ruled out a zero scale. Text larger than the
// rectangle sticks out on the side away from its alignment.
Rect Painter::TextPlacement::Box(const DrawItem& item, int width, int height) const {
    Vec2 axis = item.world.AxisScale();
    const Rect& r = item.local;
    float w = width / axis.x, h = height / axis.y;
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.xMax() - w;
    float y = row == 0 ? r.yMax() - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
    return {x, y, w, h};
}

// Gives the text's box in node space without rendering it, before the pixel snapping that DrawText
// adds. An empty rectangle means that no text shows.
Rect Painter::TextBox(const DrawItem& item) {
    TextPlacement place = PlaceText(item);
    if (place.pixelSize == 0) return {};
    TextLayout layout = texts_->Layout(item.node->text->text, place.pixelSize, place.wrapWidth, item.node->text->lineSpacing);
    if (layout.width <= 0 || layout.height <= 0) return {};
    return place.Box(item, layout.width, layout.height);
}

void Painter::DrawText(const DrawItem& item, Vec2 screen, Vec2 offset, const Color* overrideColor) {
    const Text& t = *item.node->text;
    TextPlacement place = PlaceText(item);
    if (place.pixelSize == 0) return;
    int tw = 0, th = 0;
    SDL_Texture* texture = texts_->Render(t.text, place.pixelSize, place.wrapWidth, t.lineSpacing, place.column, tw, th);
    if (!texture) return;
    Rect box = place.Box(item, tw, th);
    // The outline's alpha is multiplied by the text's own, so a faded text does not keep a strong
    // outline.
    Color color = overrideColor ? Color(overrideColor->r, overrideColor->g, overrideColor->b, overrideColor->a * t.color.a)
                                : t.color;
    color.a *= item.alpha;
    // Snap to whole pixels so glyphs stay crisp.
    Affine world = Affine::Translate(offset) * item.world;
    Vec2 p = world.Apply({box.x, box.y});
    // A corner at (10.4, 20.6) moves to (10, 21). The shift is applied in screen space, after
    // scale and rotation, so it is the same few tenths of a pixel for any node.
    Vec2 snapped{std::round(p.x), std::round(p.y)};
    world = Affine::Translate(snapped - p) * world;
    DrawQuad(texture, false, world, box, {0, 0, 1, 1}, color, screen);
}

// Draws the buttons in the order they were asked for, straight in screen pixels, with no mask and
// no node transform.
void Painter::DrawImmediate(const std::vector<ImmediateGui::Command>& commands, Vec2 screen) {
    for (const auto& c : commands) {
        // A plain rounded-looking button: a dark frame, a lighter face, a label.
        Color face = c.active ? Color::Hex(0x8a7440) : c.hot ? Color::Hex(0xd9b86a) : Color::Hex(0xc9a65a);
        SDL_FRect outer{c.rect.x, c.rect.y, c.rect.width, c.rect.height};
        // Three pixels on each side leave the dark rectangle visible as a frame, hence 6 off the
        // width and height.
        SDL_FRect inner{c.rect.x + 3, c.rect.y + 3, c.rect.width - 6, c.rect.height - 6};
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // opaque faces
        SDL_SetRenderDrawColor(renderer_, 40, 32, 20, 255);
        SDL_RenderFillRectF(renderer_, &outer);
        SDL_Color f = ToSdl(face);
        SDL_SetRenderDrawColor(renderer_, f.r, f.g, f.b, 255);
        SDL_RenderFillRectF(renderer_, &inner);
        if (!fontReady_ || c.label.empty()) continue;
        // The label takes 45 percent of the height, 18 pixels on a button 40 high, but never less
        // than 8. It wraps 12 pixels short of the button's width.
        int px = std::max(8, static_cast<int>(c.rect.height * 0.45f));
        int tw = 0, th = 0;
        SDL_Texture* t = texts_->Render(c.label, px, static_cast<int>(c.rect.width - 12), 1.0f, 1, tw, th);
        if (!t) continue;
        SDL_SetTextureColorMod(t, 30, 24, 16);
        SDL_SetTextureAlphaMod(t, 255);
        // Rounding puts the label on whole pixels, so its texture is copied 1:1 and stays sharp.
        SDL_FRect dst{std::round(c.rect.x + (c.rect.width - tw) / 2), std::round(c.rect.y + (c.rect.height - th) / 2),
                      static_cast<float>(tw), static_cast<float>(th)};
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    }
    (void)screen;
}

void Painter::EndFrame(long frame) {
    pictures_->Trim(frame);
    texts_->Trim(frame);
}

}  // namespace engine
