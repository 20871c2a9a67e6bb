/*
 * Turns screen positions from pointers into hook calls on nodes, keeping one record per pointer id
 * between calls. Moves, presses and releases each hit-test the cached target list and bring the
 * hover chain up to date; a press also stores the node that took it, which the later release or
 * cancel reads back. The records and the cache hold raw node pointers, so NodeGone has to run
 * before a node's memory goes.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace engine {

Node* EventSystem::Raycast(Vec2 screen) {
    const std::vector<HitTargetCache::Target>& targets = hits_.Current(engine_);
    // The clip is in screen pixels and is tested with the raw point; the rectangle is in node
    // space and needs toLocal first.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (it->clipped && !it->clip.Contains(screen)) continue;
        if (it->local.Contains(it->toLocal.Apply(screen))) return it->node;
    }
    return nullptr;
}

Node* EventSystem::HandlerFor(Node* hit) const {
    for (Node* n = hit; n && n->Parent(); n = n->Parent())
        if (n->HandlesPointer()) return n;
    return nullptr;
}

bool EventSystem::Interactable(Node* node) const {
    for (Node* n = node; n; n = n->Parent())
        if (n->group && !n->group->interactable) return false;
    return !node->button || node->button->interactable;
}

// The chains are compared as sets: going from A to its sibling B under P, A exits and B enters,
// while P gets neither call. A null hit gives an empty chain, so everything hovered exits.
void EventSystem::UpdateHover(PointerState& p, Node* hit) {
    std::vector<Node*> chain;
    for (Node* n = hit; n && n->Parent(); n = n->Parent()) chain.push_back(n);
    p.event.pointerEnter = hit;
    // Leave what is no longer under the pointer, innermost first.
    for (Node* old : p.hovered) {
        if (std::find(chain.begin(), chain.end(), old) != chain.end()) continue;
        if (old->button) old->button->hovered = false;
        old->OnPointerExit(p.event);
    }
    // Enter what is newly under it, outermost first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Node* n = *it;
        if (std::find(p.hovered.begin(), p.hovered.end(), n) != p.hovered.end()) continue;
        if (n->button) n->button->hovered = true;
        n->OnPointerEnter(p.event);
    }
    p.hovered = chain;
}

void EventSystem::PointerMove(int id, Vec2 screen) {
    PointerState& p = pointers_[id];
    p.event.pointerId = id;
    p.event.position = screen;
    UpdateHover(p, Raycast(screen));
}

void EventSystem::PointerDown(int id, Vec2 screen) {
    PointerState& p = pointers_[id];
    p.event.pointerId = id;
    p.event.position = screen;
    p.event.pressPosition = screen;
    Node* hit = Raycast(screen);
    UpdateHover(p, hit);
    p.event.pointerPress = nullptr;
    p.event.eligibleForClick = true;
    // A label inside a button may decline the press, which then climbs to the button; a button
    // takes it whatever its hook returned. If no node takes it, pointerPress stays null and the
    // release sends neither up nor click.
    for (Node* n = hit; n && n->Parent(); n = n->Parent()) {
        bool handled = n->OnPointerDown(p.event);
        if (n->button) {
            n->button->pressed = true;
            handled = true;
        }
        if (handled || n->HandlesPointer()) {
            p.event.pointerPress = n;
            break;
        }
    }
    engine_.ForceRedraw();
}

void EventSystem::PointerUp(int id, Vec2 screen) {
    PointerState& p = pointers_[id];
    p.event.pointerId = id;
    p.event.position = screen;
    Node* hit = Raycast(screen);
    Node* press = p.event.pointerPress;
    if (press) {
        if (press->button) press->button->pressed = false;
        // Runs before the click test, so the hook can still prevent the click by clearing
        // eligibleForClick or destroying the node.
        press->OnPointerUp(p.event);
        // A click needs the release over the very node that took the press.
        if (p.event.eligibleForClick && !press->IsDestroyed() && HandlerFor(hit) == press) {
            press->OnPointerClick(p.event);
            // Interactable gates only the listeners; OnPointerClick has already run for a disabled
            // button.
            if (press->button && Interactable(press)) {
                auto listeners = press->button->onClick;  // a listener may change the list
                for (auto& listener : listeners)
                    if (listener) listener();
            }
        }
    }
    p.event.pointerPress = nullptr;
    p.event.eligibleForClick = false;
    if (id >= 0) {
        // A lifted finger hovers nothing.
        UpdateHover(p, nullptr);
        // Comes last because p refers into the map entry being erased.
        pointers_.erase(id);
    } else {
        UpdateHover(p, hit);
    }
    engine_.ForceRedraw();
}

void EventSystem::PointerCancel(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState& p = it->second;
    if (Node* press = p.event.pointerPress) {
        if (press->button) press->button->pressed = false;
        // Cleared before the hook so that OnPointerUp can tell a cancel from a release.
        p.event.eligibleForClick = false;
        press->OnPointerUp(p.event);
    }
    p.event.pointerPress = nullptr;
    UpdateHover(p, nullptr);
    if (id >= 0) pointers_.erase(it);
}

// The result stays valid while other pointers come and go, but not past the release or cancel of a
// finger.
const PointerEvent* EventSystem::Pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second.event;
}

bool EventSystem::IsPointerOverObject(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.event.pointerEnter != nullptr;
}

void EventSystem::NodeGone(Node* node) {
    // Cached targets may still point at the node. No exit or up hook is sent to it from here.
    hits_.Clear();
    for (auto& [id, p] : pointers_) {
        if (p.event.pointerEnter == node) p.event.pointerEnter = nullptr;
        if (p.event.pointerPress == node) p.event.pointerPress = nullptr;
        p.hovered.erase(std::remove(p.hovered.begin(), p.hovered.end(), node), p.hovered.end());
    }
}

}  // namespace engine
