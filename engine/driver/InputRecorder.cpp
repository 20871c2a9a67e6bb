#include "engine/driver/InputRecorder.h"

#include <nlohmann/json.hpp>

#include "engine/driver/InputEventJson.h"

namespace engine {

InputRecorder::~InputRecorder() { Finish(); }

bool InputRecorder::Start(const std::string& path, uint64_t seed, const std::string& firstScene, std::string& error) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + path;
        return false;
    }
    Vec2 size = inner_.ScreenSize();
    Vec2 display = inner_.DisplayResolution();
    Vec2 window = inner_.WindowSize();
    nlohmann::json top = {{"seed", seed},
                          {"size", {static_cast<int>(size.x), static_cast<int>(size.y)}},
                          {"display", {static_cast<int>(display.x), static_cast<int>(display.y)}},
                          {"window", {static_cast<int>(window.x), static_cast<int>(window.y)}}};
    std::string head = top.dump();
    head.pop_back();  // the steps follow inside the same object
    // The scene is there before the first frame, as in the window.
    out_ << head << ",\"steps\":[\n"
         << nlohmann::json{{"do", "load"}, {"scene", firstScene}, {"frames", 0}}.dump();
    out_.flush();
    open_ = static_cast<bool>(out_);
    if (!open_) error = "cannot write the recording " + path;
    return open_;
}

int64_t InputRecorder::NowMicros() {
    lastNow_ = inner_.NowMicros();
    return lastNow_;
}

void InputRecorder::PollEvents(std::vector<InputEvent>& out) {
    size_t first = out.size();
    inner_.PollEvents(out);
    // The engine reads the clock, then the events, once a frame: the frame's
    // duration is the time between two such clock reads (0 for the first, as
    // the engine counts it).
    int64_t us = lastFrame_ < 0 ? 0 : lastNow_ - lastFrame_;
    lastFrame_ = lastNow_;
    if (!open_) return;
    nlohmann::json events = nlohmann::json::array();
    for (size_t i = first; i < out.size(); ++i) events.push_back(InputEventJson::ToJson(out[i]));
    const bool input = !events.empty();
    nlohmann::json step = {{"do", "frame"}, {"us", us}};
    if (input) step["events"] = std::move(events);
    out_ << ",\n" << step.dump();
    ++frames_;
    // What happened before a crash is what a bug report needs: input goes to the file at once.
    if (input || frames_ % 50 == 0) out_.flush();
}

bool InputRecorder::Finish() {
    if (!open_) return static_cast<bool>(out_);
    open_ = false;
    out_ << "\n]}\n";
    out_.close();
    return !out_.fail();
}

}  // namespace engine
