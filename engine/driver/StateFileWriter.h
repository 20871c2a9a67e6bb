#pragma once
// Keeps the scene's state dump in a file while a game runs, for tools that
// watch a real window: after every frame whose dump differs from the one last
// written (the frame and fixed-step counters aside), the dump is written
// again, whole, by a rename over the old file, so a reader never sees half of
// one. The dump also counts the input the engine took since the start
// ("input": "keyPresses", "pointerEvents").
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

class StateFileWriter {
public:
    // Writes for engine into path; nothing happens before Start().
    StateFileWriter(Engine& engine, std::string path) : engine_(engine), path_(std::move(path)) {}
    ~StateFileWriter();
    StateFileWriter(const StateFileWriter&) = delete;
    StateFileWriter& operator=(const StateFileWriter&) = delete;

    // Writes the first dump and then one after every frame that changed it; false with
    // error set when the file cannot be written (nothing is then kept up).
    bool Start(std::string& error);
    // The dump as the file holds it: the engine's dump with the input counts.
    static nlohmann::json Dump(const Engine& engine);
    // Dumps written so far.
    long Writes() const { return writes_; }

private:
    // Writes the dump when it changed; false when the file could not be written.
    bool WriteIfChanged(std::string& error);

    Engine& engine_;
    std::string path_;
    nlohmann::json last_;
    int listener_ = -1;
    long writes_ = 0;
    bool failed_ = false;
};

}  // namespace engine
