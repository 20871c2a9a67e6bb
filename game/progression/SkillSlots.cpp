/*
 * Replaces the plain icons in the bottom bar's wells with working Skill slots, hangs one hidden
 * Skill under the pointer follower as the ghost, and reports both as JSON. Build makes both
 * through MakeSlot, so bar slots and ghost share one setup of image and price badge. It reads
 * world.buttomUI and world.mouse, so these must be set before it runs; whichever is null is passed
 * over.
 */
#include "game/progression/SkillSlots.h"

#include <string>

#include "engine/scene/Node.h"
#include "game/bar/ButtomUI.h"
#include "game/board/World.h"
#include "game/input/Mouse.h"
#include "game/progression/Skill.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

const Color kBadge = Color(0.1f, 0.07f, 0.04f, 0.85f);
const Color kPriceText = Color::Hex(0xffe08a);  // the industry colour of the bar

// The price badge: a dark square in the lower right corner with the price on it.
Node* MakePrice(Node& slot) {
    Node* badge = slot.Add<Node>("Price");
    badge->SetAnchored({1, 0}, {1, 0}, {4, -4}, {SkillSlots::kBadgeSize, SkillSlots::kBadgeSize});
    // The badge stays out of pointer hits and leaves them to the slot's own image beneath it.
    badge->AddImage("", kBadge).raycastTarget = false;
    Node* label = badge->Add<Node>("Text");
    label->SetStretch();
    engine::Text& t = label->AddText("", SkillSlots::kPriceFontSize, kPriceText);
    t.wrap = false;
    t.bestFit = true;
    t.minSize = 16;
    t.maxSize = SkillSlots::kPriceFontSize;
    label->outline = std::make_unique<engine::Outline>();
    label->outline->effectColor = Color(0, 0, 0, 0.9f);
    label->outline->effectDistance = Vec2(1.5f, -1.5f);
    return label;
}

}  // namespace

Skill* SkillSlots::MakeSlot(World& world, Node& parent, Vec2 size) {
    Skill* slot = parent.Add<Skill>("Skill");
    slot->SetCentered({0, 0}, size);
    // The picture is the slot's own image, so the whole slot takes the press.
    slot->AddImage("").preserveAspect = true;
    slot->world = &world;
    slot->text = MakePrice(*slot);
    return slot;
}

void SkillSlots::Build(World& world) {
    if (ButtomUI* bar = world.buttomUI) {
        for (Node*& entry : bar->skills) {
            // A well that already holds a Skill is skipped, so a second call does not replace it.
            // A null entry, or an icon without a parent, gives no place to put a slot.
            if (!entry || dynamic_cast<Skill*>(entry) || !entry->Parent()) continue;
            // The bar laid out a plain icon in the well: a Skill takes its place.
            Node* icon = entry;
            Skill* slot = MakeSlot(world, *icon->Parent(), icon->sizeDelta);
            // MakeSlot centred the slot, so the icon's own layout is copied over that. Everything
            // needed from the icon is read before it is destroyed.
            slot->anchorMin = icon->anchorMin;
            slot->anchorMax = icon->anchorMax;
            slot->pivot = icon->pivot;
            slot->anchoredPosition = icon->anchoredPosition;
            if (icon->image) slot->image->picture = icon->image->picture;
            slot->SetActive(icon->ActiveSelf());
            icon->Destroy();
            // entry is a reference into the bar's list, so the bar now holds the new slot instead
            // of the destroyed icon.
            entry = slot;
        }
    }
    if (Mouse* mouse = world.mouse; mouse && !mouse->skill) {
        Skill* ghost = MakeSlot(world, *mouse, Vec2(kGhostSize, kGhostSize));
        ghost->SetName("SkillGhost");
        ghost->SetActive(false);
        mouse->skill = ghost;
    }
}

nlohmann::json SkillSlots::DumpState(const World& world) {
    nlohmann::json slots = nlohmann::json::array();
    if (const ButtomUI* bar = world.buttomUI) {
        // Stops at the shorter list: with 6 wells and 3 skill numbers, only wells 0 to 2 are
        // looked at.
        for (size_t i = 0; i < bar->skills.size() && i < bar->skillNumbers.size(); ++i) {
            const Skill* slot = dynamic_cast<const Skill*>(bar->skills[i]);
            if (!slot) continue;
            nlohmann::json j = {{"slot", i},
                                {"number", slot->number},
                                {"cost", slot->cost},
                                {"shown", slot->ActiveSelf()},
                                {"price", slot->text && slot->text->text ? slot->text->text->text : ""}};
            // The count is left out when the skill number has no entry in skillCounts.
            if (world.datas && slot->number >= 0 && slot->number < static_cast<int>(world.datas->skillCounts.size()))
                j["count"] = world.datas->skillCounts[slot->number];
            slots.push_back(std::move(j));
        }
    }
    nlohmann::json s = {{"slots", std::move(slots)}};
    if (world.mouse && world.mouse->skill) {
        const Skill* ghost = world.mouse->skill;
        s["ghost"] = {{"shown", ghost->ActiveSelf()}, {"number", ghost->number}, {"cost", ghost->cost}};
    }
    if (world.showingSkill) s["hovered"] = true;
    return s;
}

}  // namespace game
