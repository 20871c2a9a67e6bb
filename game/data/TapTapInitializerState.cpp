/*
 * Keeps the listeners in a list that is not altered once published: each change builds a new list
 * or drops the old one, and raising walks the one it found.
 */
#include "game/data/TapTapInitializerState.h"

namespace game {

int TapTapInitializerState::AddListener(ComplianceListener listener) {
    // Drawn before the lock: two threads adding at once still get different ids, though list order
    // may not follow them.
    int id = nextListenerId_.fetch_add(1);
    std::lock_guard<std::mutex> lock(listenersLock_);
    auto next = std::make_shared<ListenerList>(listeners_ ? *listeners_ : ListenerList{});
    next->push_back({id, std::move(listener)});
    listeners_ = std::move(next);
    return id;
}

void TapTapInitializerState::RemoveListener(int id) {
    std::lock_guard<std::mutex> lock(listenersLock_);
    if (!listeners_) return;
    // A raise already under way holds the old list and may still call the listener removed here.
    auto next = std::make_shared<ListenerList>();
    for (const Listener& l : *listeners_)
        if (l.id != id) next->push_back(l);
    listeners_ = std::move(next);
}

void TapTapInitializerState::ClearListeners() {
    std::lock_guard<std::mutex> lock(listenersLock_);
    listeners_.reset();
}

void TapTapInitializerState::RaiseListeners(int code, const std::string& extra) const {
    // A snapshot, called without the lock: listeners may come and go while it is raised.
    std::shared_ptr<const ListenerList> listeners;
    {
        std::lock_guard<std::mutex> lock(listenersLock_);
        listeners = listeners_;
    }
    if (!listeners) return;
    for (const Listener& l : *listeners) l.call(code, extra);
}

}  // namespace game
