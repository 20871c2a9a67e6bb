#pragma once
// Plays a headless script: a JSON list of steps (load a scene, wait frames
// or fixed steps, pointer and touch input by coordinates or by object path,
// keys, focus and pause, a recorded frame's events and duration, screenshots
// and state dumps). The fixed clock makes
// every run of the same script and seed give the same output. While a script
// runs, only the frames a screenshot shows are drawn: the last frame of each
// step that a screenshot follows.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/null/HeadlessPlatform.h"

namespace engine {

class Engine;

class ScriptRunner {
public:

    ScriptRunner(Engine& engine, HeadlessPlatform& platform, std::string outDir);
    // The step table holds handlers bound to this runner.
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    // Runs every step; false with error set at the first bad step.
    bool Run(const nlohmann::json& script, std::string& error);
    // Parses and runs a script file.
    bool RunFile(const std::string& path, std::string& error);
    // Plays one frame of the fixed clock. Inside Run, it is drawn when the
    // running step is followed by a screenshot and shown is true (a step that
    // plays several frames passes false for all but its last).
    // A recorded frame passes its own duration us.
    void Frame(bool shown = true, int64_t us = HeadlessPlatform::kFrameUs);
    // A step kind the engine does not know, supplied by the game: handler gets
    // the whole step, plays its own frames with Frame() and returns false with
    // error set when the step is bad. The engine's own steps keep their names.
    // playsFrames false promises the step never plays a frame (a screenshot
    // after it shows the frame of the step before).
    using StepHandler = std::function<bool(const nlohmann::json& step, std::string& error)>;
    void AddStep(const std::string& name, StepHandler handler, bool playsFrames = true);
    // Every step name the runner takes, the engine's own and the added ones, sorted.
    std::vector<std::string> StepNames() const;
    // Writes the engine's state dump (what a "dump" step writes) to path; false with error set.
    static bool WriteState(const Engine& engine, const std::string& path, std::string& error);
    // Files written so far, in order.
    const std::vector<std::string>& Written() const { return written_; }

private:
    bool Step(const nlohmann::json& step, std::string& error);
    // True when a screenshot among the steps after index shows the frame the
    // step at index ends with (only frameless steps between).
    bool ShownLater(const nlohmann::json& steps, size_t index) const;
    bool PlaysFrames(const nlohmann::json& step) const;
    // The engine's own steps, by name in the step table; steps that share a
    // handler ("pointerDown", "pointerMove", "pointerUp") tell apart by op.
    void AddOwnSteps();
    bool LoadStep(const std::string& op, const nlohmann::json& step, std::string& error);
    // A frame of a recording: its input events, then one frame of its duration.
    bool RecordedFrameStep(const std::string& op, const nlohmann::json& step, std::string& error);
    bool FramesStep(const std::string& op, const nlohmann::json& step, std::string& error);
    bool FixedStepsStep(const std::string& op, const nlohmann::json& step, std::string& error);
    bool PointerStep(const std::string& op, const nlohmann::json& step, std::string& error);
    bool TouchStep(const std::string& op, const nlohmann::json& step, std::string& error);
    bool KeyStep(const std::string& op, const nlohmann::json& step, std::string& error);
    bool FocusStep(const std::string& op, const nlohmann::json& step, std::string& error);
    // Injects e as a press (down) and a release (up), one frame each, or only one half.
    void PressAndRelease(InputEvent e, InputEventType down, InputEventType up, bool press, bool release);
    bool ButtonStep(const std::string& op, const nlohmann::json& step, std::string& error);
    bool AxisStep(const std::string& op, const nlohmann::json& step, std::string& error);
    bool ControllerStep(const std::string& op, const nlohmann::json& step, std::string& error);
    bool ScreenshotStep(const std::string& op, const nlohmann::json& step, std::string& error);
    bool DumpStep(const std::string& op, const nlohmann::json& step, std::string& error);
    bool Position(const nlohmann::json& step, float& x, float& y, std::string& error);
    bool OutputPath(const nlohmann::json& step, std::string& path, std::string& error);
    static bool WriteJson(const nlohmann::json& dump, const std::string& path, std::string& error);

    Engine& engine_;
    HeadlessPlatform& platform_;
    std::string outDir_;
    std::vector<std::string> written_;
    // Every step by its "do" name.
    std::map<std::string, StepHandler> steps_;
    // Names of the steps that play no frame.
    std::set<std::string> frameless_;
    // Inside Run: whether the running step's frames may be drawn.
    bool running_ = false;
    bool stepShown_ = true;
};

}  // namespace engine
