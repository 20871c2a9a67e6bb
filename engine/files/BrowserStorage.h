#pragma once
// In a browser the data folder is an IndexedDB database mirrored in memory:
// a write is durable only once the mirror is copied back. Each durable write
// asks for that copy; elsewhere this does nothing.
namespace engine {

class BrowserStorage {
public:
    // Asks the page to copy the data folder to the browser's storage soon
    // (writes close together are copied once); any thread.
    static void Persist();
};

}  // namespace engine
