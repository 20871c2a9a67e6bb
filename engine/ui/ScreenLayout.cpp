/*
 * Measures what the player can see or press on the current screen and carries it to and from JSON.
 * List collects the painter's draw items, cuts each to the visible part and converts it from
 * screen pixels to canvas units. ToJson writes those boxes rounded, and FromJson checks such a
 * document and rebuilds them. Boxes keep the painter's drawing order throughout, so a later box
 * lies in front of an earlier one.
 */
#include "engine/ui/ScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Painter.h"

namespace engine {
namespace {

// The screen-pixel bounds of a rectangle of a node's space.
Rect Bounds(const Affine& world, const Rect& r) {
    // All four corners are transformed because world may rotate or mirror: after a quarter turn, a
    // 10 x 4 rectangle has bounds 4 wide and 10 high, which two opposite corners taken as minimum
    // and maximum could get wrong.
    Vec2 corners[4] = {world.Apply({r.x, r.y}), world.Apply({r.xMax(), r.y}), world.Apply({r.x, r.yMax()}),
                       world.Apply({r.xMax(), r.yMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Node* ControlOf(Node* node) {
    // The walk starts at the node itself, so the nearest handler wins. It ends before a node
    // without a parent, so a root is not returned even if it handles the pointer.
    for (Node* n = node; n && n->Parent(); n = n->Parent())
        if (n->HandlesPointer()) return n;
    return nullptr;
}

const char* KindName(LayoutKind kind) {
    switch (kind) {
        case LayoutKind::Text: return "text";
        case LayoutKind::Button: return "button";
        case LayoutKind::Image: return "image";
    }
    return "image";
}

}  // namespace

std::vector<LayoutBox> ScreenLayout::List(Engine& engine) {
    std::vector<DrawItem> items;
    engine.painter().Collect(engine, items);
    Vec2 screen = engine.ScreenSize();
    float scale = engine.CanvasScale();
    Vec2 canvas = engine.CanvasSize();
    Rect whole{0, 0, screen.x, screen.y};
    // Maps the screen centre to the canvas centre, then scales. With a 1920 wide screen, scale 2
    // and an 800 wide canvas, pixel 960 becomes 400 and pixel 0 becomes -80: a screen wider than
    // the scaled canvas gives coordinates outside it.
    auto toReference = [&](const Rect& px) {
        return Rect{(px.x - screen.x / 2) / scale + canvas.x / 2, (px.y - screen.y / 2) / scale + canvas.y / 2,
                    px.width / scale, px.height / scale};
    };
    std::vector<LayoutBox> boxes;
    for (const DrawItem& item : items) {
        Node& n = *item.node;
        bool catches = item.blocksRaycasts && ((n.image && n.image->raycastTarget) || (n.text && n.text->raycastTarget));
        Node* control = ControlOf(&n);
        // A label, or a graphic a press can land on; plain decoration is left out.
        bool label = n.text && !n.text->text.empty();
        if (!label && !catches) continue;
        Rect local = item.local;
        // A bare label is measured by its laid-out text, since its rectangle may be far larger.
        // With an image on the same node the whole rectangle is drawn, so that is kept.
        if (label && !n.image) {
            local = engine.painter().TextBox(item);
            if (local.width <= 0 || local.height <= 0) continue;
        }
        // Kept before cutting, so that laid can show text reaching beyond the screen or the clip
        // while rect holds just the visible part.
        Rect uncut = Bounds(item.world, local);
        Rect px = uncut.Intersect(whole);
        if (item.clipped) px = px.Intersect(item.clip);
        if (px.width <= 0 || px.height <= 0) continue;
        LayoutBox box;
        box.path = n.Path();
        // Button means the node itself handles the pointer. A label below a button stays Text and
        // names the button in control.
        box.kind = n.HandlesPointer() ? LayoutKind::Button : label ? LayoutKind::Text : LayoutKind::Image;
        box.rect = toReference(px);
        // Without an image the text must exist, because a node with neither was skipped above. The
        // text colour is therefore not read through null.
        box.opacity = item.alpha * (n.image ? n.image->color.a : n.text->color.a);
        box.blocks = catches;
        // A press needs a graphic that catches it, a handler on the node or above it, and an
        // enabled item. A control without a button component passes the last test.
        box.interactive = catches && control && item.interactable && (!control->button || control->button->interactable);
        box.control = control ? control->Path() : "";
        if (label) {
            box.text = n.text->text;
            box.frame = toReference(Bounds(item.world, item.local));
            box.laid = toReference(uncut);
        }
        boxes.push_back(std::move(box));
    }
    return boxes;
}

nlohmann::json ScreenLayout::ToJson(Vec2 canvas, const std::vector<LayoutBox>& boxes) {
    // Created as an array so that no boxes gives [] instead of null.
    nlohmann::json list = nlohmann::json::array();
    // A tenth of a unit is finer than a pixel at any screen size the game offers; opacity to a byte.
    auto tenth = [](float v) { return std::round(v * 10) / 10; };
    for (const LayoutBox& b : boxes) {
        list.push_back({{"path", b.path},
                        {"kind", KindName(b.kind)},
                        {"rect", {tenth(b.rect.x), tenth(b.rect.y), tenth(b.rect.width), tenth(b.rect.height)}},
                        {"opacity", std::round(b.opacity * 255) / 255},
                        {"blocks", b.blocks},
                        {"interactive", b.interactive},
                        {"control", b.control}});
        // These three keys go together and are left out for boxes without text, which is why
        // FromJson accepts entries lacking them.
        if (!b.text.empty()) {
            list.back()["text"] = b.text;
            list.back()["frame"] = {tenth(b.frame.x), tenth(b.frame.y), tenth(b.frame.width), tenth(b.frame.height)};
            list.back()["laid"] = {tenth(b.laid.x), tenth(b.laid.y), tenth(b.laid.width), tenth(b.laid.height)};
        }
    }
    return {{"canvas", {tenth(canvas.x), tenth(canvas.y)}}, {"boxes", list}};
}

bool ScreenLayout::FromJson(const nlohmann::json& layout, Vec2& canvas, std::vector<LayoutBox>& boxes,
                            std::string& error) {
    // After a failure, boxes may hold the entries read before the bad one, so callers must go by
    // the result.
    boxes.clear();
    if (!layout.is_object() || !layout.contains("canvas") || !layout["canvas"].is_array() ||
        layout["canvas"].size() != 2 || !layout["canvas"][0].is_number() || !layout["canvas"][1].is_number()) {
        error = "the layout needs \"canvas\": [width, height]";
        return false;
    }
    canvas = {layout["canvas"][0].get<float>(), layout["canvas"][1].get<float>()};
    if (!layout.contains("boxes") || !layout["boxes"].is_array()) {
        error = "the layout needs a list \"boxes\"";
        return false;
    }
    const nlohmann::json& list = layout["boxes"];
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& j = list[i];
        auto bad = [&](const std::string& why) {
            error = "layout entry " + std::to_string(i) + ": " + why;
            return false;
        };
        if (!j.is_object()) return bad("not an object");
        if (!j.contains("path") || !j["path"].is_string()) return bad("needs \"path\"");
        if (!j.contains("rect") || !j["rect"].is_array() || j["rect"].size() != 4) return bad("needs \"rect\" [x, y, width, height]");
        // Checked before the conversions below, because get<float> throws on a value such as a
        // string.
        for (const auto& v : j["rect"])
            if (!v.is_number()) return bad("\"rect\" holds a value that is not a number");
        LayoutBox b;
        b.path = j["path"].get<std::string>();
        std::string kind = j.value("kind", std::string("image"));
        if (kind == "text") b.kind = LayoutKind::Text;
        else if (kind == "button") b.kind = LayoutKind::Button;
        else if (kind == "image") b.kind = LayoutKind::Image;
        else return bad("unknown kind \"" + kind + "\"");
        b.rect = {j["rect"][0].get<float>(), j["rect"][1].get<float>(), j["rect"][2].get<float>(), j["rect"][3].get<float>()};
        // A flag of the wrong type counts as missing and takes the fallback, unlike path and rect,
        // which fail the whole read.
        auto flag = [&](const char* key, bool fallback) {
            return j.contains(key) && j[key].is_boolean() ? j[key].get<bool>() : fallback;
        };
        b.opacity = j.contains("opacity") && j["opacity"].is_number() ? j["opacity"].get<float>() : 1.0f;
        b.blocks = flag("blocks", false);
        b.interactive = flag("interactive", false);
        b.control = j.contains("control") && j["control"].is_string() ? j["control"].get<std::string>() : "";
        b.text = j.contains("text") && j["text"].is_string() ? j["text"].get<std::string>() : "";
        // Each key is paired with a pointer to its field, so the loop writes straight into b. A
        // missing key leaves the field at its default, but a malformed one is an error.
        for (auto [key, rect] : {std::pair{"frame", &b.frame}, std::pair{"laid", &b.laid}}) {
            if (!j.contains(key)) continue;
            const nlohmann::json& r = j[key];
            if (!r.is_array() || r.size() != 4 || !r[0].is_number() || !r[1].is_number() || !r[2].is_number() ||
                !r[3].is_number())
                return bad(std::string("\"") + key + "\" needs [x, y, width, height]");
            *rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        }
        boxes.push_back(std::move(b));
    }
    return true;
}

}  // namespace engine
