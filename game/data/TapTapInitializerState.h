#pragma once
// What the store's start-up keeps for the whole run: the single initializer,
// whether the store has started, and the listeners of compliance results.
// The run's GameServices owns one; the callback registered with the store
// shares it, so a result that a store thread delivers late still finds it
// (and, with no initializer left, drops the result).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace game {

class TapTapInitializer;

class TapTapInitializerState {
public:
    using ComplianceListener = std::function<void(int code, const std::string& extra)>;

    // The single initializer, or none. Changed only with delivery held.
    std::atomic<TapTapInitializer*> instance{nullptr};
    // The store has started. Main thread only.
    bool initialized = false;
    // Held while a store thread reads the initializer and its dispatch context, and while they change.
    std::mutex delivery;

    // Adds a listener; any thread. Returns the id to remove it by (never 0).
    int AddListener(ComplianceListener listener);
    // Removes the listener of that id, if any; any thread.
    void RemoveListener(int id);
    // Drops every listener.
    void ClearListeners();
    // Calls every listener present when it starts, in the order they were added.
    void RaiseListeners(int code, const std::string& extra) const;

private:
    struct Listener {
        int id;
        ComplianceListener call;
    };
    using ListenerList = std::vector<Listener>;

    // Replaced whole under the lock; raising takes a snapshot and calls it
    // without the lock, so a listener may add or remove listeners.
    mutable std::mutex listenersLock_;
    std::shared_ptr<const ListenerList> listeners_;
    std::atomic<int> nextListenerId_{1};
};

}  // namespace game
