/*
 * Keeps the compliance listeners as a list that is never edited in place: adding and removing copy
 * it, change the copy and swap it in, while raising walks the one list it loaded, so a listener
 * removed meanwhile may still be called.
 */
#include "game/store/TapTapInitializerState.h"

namespace game {

int TapTapInitializerState::AddListener(ComplianceListener listener) {
    int id = nextListenerId_.fetch_add(1);
    auto current = listeners_.load();
    for (;;) {
        auto next = std::make_shared<ListenerList>(current ? *current : ListenerList{});
        next->push_back({id, listener});
        std::shared_ptr<const ListenerList> replacement = std::move(next);
        // A lost race puts the winning list into current, so the next pass copies that one and
        // neither thread's change is lost.
        if (listeners_.compare_exchange_weak(current, replacement)) return id;
    }
}

void TapTapInitializerState::RemoveListener(int id) {
    auto current = listeners_.load();
    for (;;) {
        if (!current) return;
        auto next = std::make_shared<ListenerList>();
        for (const Listener& l : *current)
            if (l.id != id) next->push_back(l);
        std::shared_ptr<const ListenerList> replacement = std::move(next);
        if (listeners_.compare_exchange_weak(current, replacement)) return;
    }
}

void TapTapInitializerState::ClearListeners() { listeners_.store(nullptr); }

void TapTapInitializerState::RaiseListeners(int code, const std::string& extra) const {
    // A snapshot: listeners may come and go while it is raised.
    auto listeners = listeners_.load();
    if (!listeners) return;
    for (const Listener& l : *listeners) l.call(code, extra);
}

}  // namespace game
