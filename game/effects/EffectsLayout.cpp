/*
 * Builds the board's effects ahead of time with nothing on show and leaves pointers to them in
 * World, so that showing one means moving and restarting a node. Build comes first, once the
 * board's cells are in place. The Show calls then place a node, activate it and start its motion,
 * in that order. DumpState changes nothing and turns the effects' present state into JSON.
 */
#include "game/effects/EffectsLayout.h"

#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/scene/Engine.h"
#include "game/board/Block.h"
#include "game/effects/Boom.h"
#include "game/effects/Buff.h"
#include "game/effects/FloatUI.h"
#include "game/effects/KuanRange.h"
#include "game/effects/Rocket.h"
#include "game/effects/RotateLight.h"
#include "game/board/World.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

const Color kFloatText = Color::Hex(0xfff6dc);
// The floating amount: large enough to read over a fully grown board at 1280 x 720.
constexpr int kFloatFontSize = 46;
// The area frame's own units are 87 to a cell; the board has 100.
constexpr float kFrameToBoard = 100.0f / KuanRange::kUnitsPerCell;

// A centred picture that takes no raycasts, so an effect drawn over the board leaves clicks to
// what lies under it.
Node* Picture(Node& parent, const std::string& name, const std::string& picture, Vec2 position, Vec2 size) {
    Node* n = parent.Add<Node>(name);
    n->SetCentered(position, size);
    n->AddImage(picture).raycastTarget = false;
    return n;
}

FloatUI* MakeFloat(Node& layer, int i) {
    FloatUI* f = layer.Add<FloatUI>("Float" + std::to_string(i));
    f->SetCentered({0, 0}, {220, 80});
    f->AddGroup().blocksRaycasts = false;
    Node* content = f->Add<Node>("Content");
    content->SetStretch();
    // The icon spans -80 to -8 and the text box -16 to 104, both within the float's width of 220;
    // ShowFloat swaps the picture for the kind's own.
    f->image = Picture(*content, "Icon", "Pictures/Blocks/block_74", {-44, 0}, {72, 72});
    Node* text = content->Add<Node>("Text");
    text->SetCentered({44, 2}, {120, 70});
    engine::Text& t = text->AddText("", kFloatFontSize, kFloatText);
    t.alignment = engine::TextAlign::MiddleLeft;
    // A long amount runs past the box of 120 on one line instead of breaking in two.
    t.wrap = false;
    text->outline = std::make_unique<engine::Outline>();
    text->outline->effectColor = Color(0.2f, 0.1f, 0.05f, 0.9f);
    text->outline->effectDistance = Vec2(2.5f, -2.5f);
    f->text = text;
    f->SetActive(false);
    return f;
}

Boom* MakeBoom(Node& layer, int i) {
    Boom* b = layer.Add<Boom>("Boom" + std::to_string(i));
    // A little wider than a cell at its height, the ring reaching the neighbours.
    b->SetCentered({0, 0}, {240, 240});
    Picture(*b, "Flash", "Pictures/Effects/flash", {0, 0}, {340, 340});
    Picture(*b, "Ring", "Pictures/Effects/boom_ring", {0, 0}, {240, 240});
    Picture(*b, "Fireball", "Pictures/Effects/boom_fireball", {0, 0}, {190, 190});
    b->SetActive(false);
    return b;
}

Node* MakeRocket(Node& layer, World& world, engine::Engine& engine, int i) {
    Node* pooled = layer.Add<Node>("RocketObject" + std::to_string(i));
    pooled->SetCentered({0, 0}, {100, 100});
    // The outer node is what ShowRocket places and activates; the rocket fills it and is found
    // there by this name, so the two must agree.
    Rocket* r = pooled->Add<Rocket>("Rocket");
    r->SetStretch();
    r->world = &world;
    r->fire = engine.sounds().Get("rocketFire");
    r->move = engine.sounds().Get("rocketMove");
    Picture(*r, "Tower", "Pictures/Effects/rocket_tower", {34, 20}, {44, 150});
    Node* flame = Picture(*r, "Flame", "Pictures/Effects/rocket_flame", {0, -78}, {46, 90});
    // With the pivot at the top edge the position has to be set again: the top sits at -48 and the
    // flame hangs down to -138. The body's lower edge is 10 - 65 = -55, so the flame starts 7
    // units inside it.
    flame->pivot = Vec2(0.5f, 1);
    flame->anchoredPosition = Vec2(0, -48);
    Picture(*r, "Body", "Pictures/Effects/rocket", {0, 10}, {54, 130});
    pooled->SetActive(false);
    return pooled;
}

}  // namespace

// Call once for each World: the pools are appended to, so a second call would double them. Within
// the layer later children draw over earlier ones, which puts the floating amounts above light,
// explosions, rockets and flash.
void EffectsLayout::Build(World& world, Node& board, engine::Engine& engine) {
    Node* layer = board.Add<Node>("Effects");
    layer->SetStretch();

    // The area frame lies under the cells: it outlines the blocks it takes in
    // and passes behind their pictures, never across them.
    KuanRange* range = board.Add<KuanRange>("KuanRange");
    // Taking the index of Cells moves the cells one place up: with Cells at 2, the range gets 2
    // and Cells 3. With no such child the range stays last, in front of the effects.
    if (Node* cells = board.Find("Cells")) range->SetSiblingIndex(cells->GetSiblingIndex());
    range->SetStretch();
    range->world = &world;
    Node* frameSpace = range->Add<Node>("FrameSpace");
    frameSpace->SetStretch();
    Node* frame = Picture(*frameSpace, "Frame", "Pictures/Board/area_frame", {0, 0}, {KuanRange::kSingleCell,
                                                                                      KuanRange::kSingleCell});
    // The size is in frame units and the scale turns it into board units: 87 x 100 / 87 = 100, one
    // cell.
    frame->localScale = Vec2(kFrameToBoard, kFrameToBoard);
    // Only the picture is hidden; the KuanRange node is left as it is, so DumpState reads shown
    // from the picture.
    frame->SetActive(false);
    range->image = frame;
    world.kuanRange = range;

    RotateLight* light = layer->Add<RotateLight>("RotateLight");
    // Rays reaching well past the wonder's neighbours.
    light->SetCentered({0, 0}, {420, 420});
    light->world = &world;
    light->image1 = Picture(*light, "Rays1", "Pictures/Effects/light_rays1", {0, 0}, {420, 420});
    light->image2 = Picture(*light, "Rays2", "Pictures/Effects/light_rays2", {0, 0}, {340, 340});
    light->SetActive(false);
    world.light1 = light;

    for (int i = 0; i < kBoomCount; ++i) world.booms.push_back(MakeBoom(*layer, i));
    for (int i = 0; i < kRocketCount; ++i) world.rockets.push_back(MakeRocket(*layer, world, engine, i));

    Buff* buff = layer->Add<Buff>("Buff");
    buff->SetCentered({0, 0}, {200, 200});
    Picture(*buff, "Burst", "Pictures/Effects/buff_burst", {0, 0}, {200, 200});
    Picture(*buff, "Sparkle", "Pictures/Effects/sparkle", {0, 0}, {110, 110});
    buff->SetActive(false);
    world.buff = buff;

    for (int i = 0; i < kFloatCount; ++i) world.floatUIs.push_back(MakeFloat(*layer, i));
}

void EffectsLayout::ShowFloat(World& world, FloatUI& number, Vec2 position, BlockKind kind, int amount) {
    number.anchoredPosition = position + Vec2(0, kFloatRaise);
    int icon = kind == BlockKind::Culture ? kCultureIcon
               : kind == BlockKind::Food  ? kFoodIcon
               : kind == BlockKind::Industry ? kIndustryIcon
                                             : -1;
    // Any other kind keeps the icon it showed last.
    if (icon >= 0 && icon < static_cast<int>(world.sprites.size()) && number.image && number.image->image)
        number.image->image->picture = world.sprites[icon];
    if (number.text && number.text->text) number.text->text->text = std::to_string(amount);
    number.SetActive(true);
    // The newest amount draws over the others; the order in world.floatUIs does not change.
    number.SetAsLastSibling();
    number.Rise();
}

void EffectsLayout::ShowBoom(Boom& boom, Vec2 position) {
    boom.anchoredPosition = position + Vec2(0, kBoomRaise);
    // Activated before the blast: without an animation the blast can end at once and hide the
    // node, and activating afterwards would leave it on show.
    boom.SetActive(true);
    boom.Blast();
}

void EffectsLayout::ShowRocket(Node& pooled, Vec2 position) {
    pooled.anchoredPosition = position;
    pooled.SetActive(true);
    if (Rocket* rocket = dynamic_cast<Rocket*>(pooled.Find("Rocket"))) rocket->Launch();
}

nlohmann::json EffectsLayout::DumpState(const World& world) {
    nlohmann::json s;
    nlohmann::json floats = nlohmann::json::array();
    // Hidden nodes are skipped, so an entry's place is not its pool number: with floats 0 and 2
    // shown, 2 is the second entry.
    for (const FloatUI* f : world.floatUIs) {
        if (!f->ActiveSelf()) continue;
        floats.push_back({{"text", f->text && f->text->text ? f->text->text->text : ""},
                          {"icon", f->image && f->image->image ? f->image->image->picture : ""},
                          {"at", {f->anchoredPosition.x, f->anchoredPosition.y}}});
    }
    s["floats"] = std::move(floats);
    nlohmann::json booms = nlohmann::json::array();
    for (const Boom* b : world.booms)
        if (b->ActiveSelf()) booms.push_back({b->anchoredPosition.x, b->anchoredPosition.y});
    s["booms"] = std::move(booms);
    nlohmann::json rockets = nlohmann::json::array();
    for (const Node* pooled : world.rockets) {
        if (!pooled->ActiveSelf()) continue;
        const Rocket* r = dynamic_cast<const Rocket*>(pooled->Find("Rocket"));
        nlohmann::json j = {{"at", {pooled->anchoredPosition.x, pooled->anchoredPosition.y}}};
        if (r) {
            j["fly"] = r->fly;
            j["speed"] = r->speed;
            j["flyCount"] = r->flyCount;
        }
        rockets.push_back(std::move(j));
    }
    s["rockets"] = std::move(rockets);
    if (const RotateLight* light = world.light1) {
        // Read from the first rays only; 0 when that picture is missing.
        float alpha = light->image1 && light->image1->image ? light->image1->image->color.a : 0;
        s["light"] = {{"shown", light->ActiveSelf()}, {"disAppear", light->disAppear}, {"alpha", alpha}};
    }
    // No key at all means there is no buff; false means it is hidden.
    if (world.buff) s["buff"] = world.buff->ActiveSelf();
    if (const KuanRange* k = world.kuanRange) {
        bool shown = k->image && k->image->ActiveSelf();
        nlohmann::json j = {{"shown", shown}, {"skill", k->skill}, {"hero", k->hero}, {"number", k->number}};
        // Edges and size are written only for a frame on show. The size is in frame units, before
        // the scale: 174 there covers 174 x 100 / 87 = 200 on the board.
        if (shown)
            j.update({{"left", k->left}, {"right", k->right}, {"down", k->down}, {"up", k->up},
                      {"size", {k->image->sizeDelta.x, k->image->sizeDelta.y}}});
        s["kuanRange"] = std::move(j);
    }
    s["shakeCount"] = world.shakeCount;
    s["showBlockCount"] = world.showBlockCount;
    return s;
}

}  // namespace game
