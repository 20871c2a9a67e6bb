/*
 * Turns a JSON list of steps into input, frames and files for a headless engine. Run takes the
 * steps in order, and Step finds each handler by its "do" name in one table shared by the engine's
 * own kinds and those a game adds. Input handlers check their fields, queue events on the platform
 * and then play frames through Frame, which moves the clock before the engine runs. Before a step
 * starts, Run looks ahead for a screenshot, and Frame draws or skips drawing by that answer. A bad
 * step comes back as false with a reason, which Run prefixes with the step's number and text.
 */
#include "engine/driver/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/OutsideJson.h"
#include "engine/core/Utf8.h"
#include "engine/driver/InputEventJson.h"
#include "engine/driver/PointerInput.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/null/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/ui/ScreenLayout.h"

namespace engine {
namespace {

// Waiting for fixed steps gives up after this many frames per step asked for
// (time may be stopped by the game).
constexpr int kFramesPerStepLimit = 10;
// A recorded frame lasts at most this long (an hour): the window waits for
// events when nothing moves, but never that long.
constexpr int64_t kMaxRecordedFrameUs = 3600LL * 1000 * 1000;

// Run calls this for a step before playing it, so the replace handler matters: without it dump
// would throw on text that is not valid UTF-8. A step of 300 bytes is cut to its first 117 plus
// three dots; one of exactly 120 stays whole.
std::string Describe(const nlohmann::json& step) {
    std::string s = step.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Cut by bytes: a character cut in two becomes U+FFFD.
    return s.size() > 120 ? ValidUtf8(s.substr(0, 117)) + "..." : s;
}

}  // namespace

// Engine and platform are held by reference and must outlive the runner. Registering the own steps
// here puts them in the table before a game can call AddStep, which never replaces an entry.
ScriptRunner::ScriptRunner(Engine& engine, HeadlessPlatform& platform, std::string outDir)
    : engine_(engine), platform_(platform), outDir_(std::move(outDir)) {
    AddOwnSteps();
}

// The clock moves before the engine runs, so us is the time this frame covers. Input meant for the
// frame has to be injected before the call. Outside Run the drawing switch stays as the caller set
// it.
void ScriptRunner::Frame(bool shown, int64_t us) {
    if (running_) engine_.SetDrawing(stepShown_ && shown);
    platform_.Advance(us);
    engine_.RunFrame();
}

bool ScriptRunner::RunFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    // A failed parse is told by a discarded value; problem then completes the sentence "the script
    // ... is".
    nlohmann::json script = ParseOutsideJson(text.str(), &problem);
    if (script.is_discarded()) {
        error = "the script " + path + " is " + problem;
        return false;
    }
    return Run(script, error);
}

// Takes a bare list or an object holding the list under "steps"; the object's other keys are not
// read here. An empty list succeeds without playing a frame.
bool ScriptRunner::Run(const nlohmann::json& script, std::string& error) {
    const nlohmann::json* steps = &script;
    if (script.is_object()) {
        // Reading a missing key of a const json with [] is undefined, so contains has to come
        // first, here and in the handlers.
        if (!script.contains("steps")) {
            error = "a script object needs a \"steps\" list";
            return false;
        }
        steps = &script["steps"];
    }
    if (!steps->is_array()) {
        error = "a script is a list of steps";
        return false;
    }
    // The engine draws as it did before once the script is through.
    const bool drawing = engine_.Drawing();
    running_ = true;
    // A game that reports a failure still plays the rest of the script, so
    // that its screenshots show what the player sees; the run then fails
    // with the reason and the step that brought it.
    std::string failedAt;
    bool ok = true;
    for (size_t i = 0; i < steps->size(); ++i) {
        std::string why;
        std::string step = "step " + std::to_string(i + 1) + " " + Describe((*steps)[i]);
        // Set before Step, because Frame reads it while the handler is playing.
        stepShown_ = ShownLater(*steps, i);
        const bool stepOk = Step((*steps)[i], why);
        // Looked at before the step's own result, so when both the step and the game fail, the
        // game's reason is reported. Only the first such step is kept: a failure that shows up in
        // step 3 is still reported against step 3 after step 9 has played.
        if (failedAt.empty() && !engine_.Failure().empty()) failedAt = step;
        if (!stepOk && failedAt.empty()) {
            error = step + ": " + why;
            ok = false;
            break;
        }
        // A quit the game asks for ends the script early and is no error in itself. A step that
        // goes wrong after the game has failed also ends it, but the message is then the game's
        // failure.
        if (!stepOk || engine_.QuitRequested()) break;
    }
    if (ok && !failedAt.empty()) {
        error = failedAt + ": the game stopped: " + engine_.Failure();
        ok = false;
    }
    running_ = false;
    engine_.SetDrawing(drawing);
    return ok;
}

// A step without a usable "do", or with a name that is not in frameless_, counts as playing
// frames, which ends the search in ShownLater.
bool ScriptRunner::PlaysFrames(const nlohmann::json& step) const {
    if (!step.is_object() || !step.contains("do") || !step["do"].is_string()) return true;
    return frameless_.count(step["do"].get<std::string>()) == 0;
}

// Searches forward until a screenshot or the first step that plays frames. In [frames, dump,
// screenshot] the first step is shown, since the dump plays nothing. In [frames, key, screenshot]
// it is not: the key step's frames come later and are the ones the picture needs.
bool ScriptRunner::ShownLater(const nlohmann::json& steps, size_t index) const {
    for (size_t j = index + 1; j < steps.size(); ++j) {
        const nlohmann::json& next = steps[j];
        if (next.is_object() && next.contains("do") && next["do"] == "screenshot") return true;
        if (PlaysFrames(next)) return false;
    }
    return false;
}

// Gives the screen point a pointer or touch step acts on. "target" wins when a step has both keys.
// On success x and y are both set, which PointerStep relies on, as it passes them in
// uninitialised.
bool ScriptRunner::Position(const nlohmann::json& step, float& x, float& y, std::string& error) {
    if (step.contains("target")) {
        if (!step["target"].is_string()) {
            error = "\"target\" must be an object path";
            return false;
        }
        Node* node = engine_.Find(step["target"].get<std::string>());
        if (!node) {
            error = "no object at \"" + step["target"].get<std::string>() + "\"";
            return false;
        }
        // The centre of the rectangle is used as a screen point as it is, with no canvas scaling,
        // unlike "at" below.
        Vec2 c = node->WorldRect().Center();
        x = c.x;
        y = c.y;
        return true;
    }
    if (step.contains("at")) {
        const auto& at = step["at"];
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number()) {
            Vec2 frame = engine_.config().referenceFrame;
            error = "\"at\" must be [x, y] in the " + std::to_string(static_cast<int>(frame.x)) + " x " +
                    std::to_string(static_cast<int>(frame.y)) + " frame";
            return false;
        }
        // Measured from the centre of both screen and canvas. With a 1920 x 1080 screen, a 960 x
        // 540 canvas and scale 2, [0, 0] gives 960 + (0 - 480) * 2 = 0 and 540 + (0 - 270) * 2 =
        // 0, and [480, 270] gives the middle, 960 and 540.
        float s = engine_.CanvasScale();
        Vec2 screen = engine_.ScreenSize();
        Vec2 canvas = engine_.CanvasSize();
        // Reference units from the bottom left of the screen's canvas.
        x = screen.x / 2 + (at[0].get<float>() - canvas.x / 2) * s;
        y = screen.y / 2 + (at[1].get<float>() - canvas.y / 2) * s;
        return true;
    }
    error = "needs \"at\": [x, y] or \"target\": \"object/path\"";
    return false;
}

bool ScriptRunner::OutputPath(const nlohmann::json& step, std::string& path, std::string& error) {
    if (!step.contains("file") || !step["file"].is_string()) {
        error = "needs \"file\": a file name";
        return false;
    }
    // "shot.png" passes, while "a/shot.png", ".." and ".shot" are refused.
    std::string name = step["file"].get<std::string>();
    // Output stays inside the output folder: a plain file name only.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name[0] == '.') {
        error = "\"file\" must be a plain file name inside the output folder";
        return false;
    }
    std::error_code ec;
    // The error code keeps this from throwing and is not examined; trouble with the folder is left
    // to show up in the write that follows.
    std::filesystem::create_directories(outDir_, ec);
    path = (std::filesystem::path(outDir_) / name).string();
    return true;
}

// Checks the shape that handlers count on: by the time one runs, step is an object with a string
// "do". A handler may add steps while it runs, since inserting into a std::map leaves the iterator
// held here valid.
bool ScriptRunner::Step(const nlohmann::json& step, std::string& error) {
    if (!step.is_object() || !step.contains("do") || !step["do"].is_string()) {
        error = "each step is an object with \"do\"";
        return false;
    }
    const std::string op = step["do"].get<std::string>();
    auto handler = steps_.find(op);
    if (handler == steps_.end()) {
        error = "unknown step \"" + op + "\"";
        return false;
    }
    return handler->second(step, error);
}

// An empty name, an empty handler or a name already taken is dropped without a word, and among
// added steps the first one wins. The early return also keeps frameless_ untouched, so a refused
// "frames" cannot mark the engine's own step as frameless.
void ScriptRunner::AddStep(const std::string& name, StepHandler handler, bool playsFrames) {
    // The engine's own steps keep their names.
    if (name.empty() || !handler || !steps_.emplace(name, std::move(handler)).second) return;
    if (!playsFrames) frameless_.insert(name);
}

std::vector<std::string> ScriptRunner::StepNames() const {
    std::vector<std::string> names;
    for (const auto& [name, handler] : steps_) names.push_back(name);
    return names;
}

// --- the engine's own steps ---

void ScriptRunner::AddOwnSteps() {
    // Wraps a member function as a table entry. The name is captured as its own string and handed
    // back as op, which is how one method can serve "key", "keyDown" and "keyUp".
    auto own = [this](const char* name, bool (ScriptRunner::*run)(const std::string&, const nlohmann::json&, std::string&)) {
        std::string op = name;
        steps_[op] = [this, run, op](const nlohmann::json& step, std::string& error) {
            return (this->*run)(op, step, error);
        };
    };
    own("load", &ScriptRunner::LoadStep);
    own("frame", &ScriptRunner::RecordedFrameStep);
    own("frames", &ScriptRunner::FramesStep);
    own("fixedSteps", &ScriptRunner::FixedStepsStep);
    for (const char* name : {"pointerDown", "pointerMove", "pointerUp"}) own(name, &ScriptRunner::PointerStep);
    own("touch", &ScriptRunner::TouchStep);
    for (const char* name : {"key", "keyDown", "keyUp"}) own(name, &ScriptRunner::KeyStep);
    for (const char* name : {"focus", "pause"}) own(name, &ScriptRunner::FocusStep);
    for (const char* name : {"button", "buttonDown", "buttonUp"}) own(name, &ScriptRunner::ButtonStep);
    own("axis", &ScriptRunner::AxisStep);
    own("controller", &ScriptRunner::ControllerStep);
    own("screenshot", &ScriptRunner::ScreenshotStep);
    own("dump", &ScriptRunner::DumpStep);
    // Assigns the whole set, so it has to run before any AddStep adds to it.
    frameless_ = {"screenshot", "dump"};
}

namespace {

// A missing count and one that is not an integer both give the fallback without an error: "count":
// 2.5 plays as 1 in the steps below.
int Count(const nlohmann::json& step, int fallback) {
    return step.contains("count") && step["count"].is_number_integer() ? step["count"].get<int>() : fallback;
}

bool Flag(const nlohmann::json& step, const char* key, bool fallback) {
    return step.contains(key) && step[key].is_boolean() ? step[key].get<bool>() : fallback;
}

}  // namespace

bool ScriptRunner::LoadStep(const std::string&, const nlohmann::json& step, std::string& error) {
    if (!step.contains("scene") || !step["scene"].is_string()) {
        error = "needs \"scene\"";
        return false;
    }
    std::string scene = step["scene"].get<std::string>();
    if (!engine_.HasScene(scene)) {
        error = "no scene named \"" + scene + "\"";
        return false;
    }
    int frames = 1;
    if (step.contains("frames")) {
        // Compared as int64_t before narrowing to int, so a huge number cannot wrap round to 0 or
        // 1 and pass.
        if (!step["frames"].is_number_integer() || step["frames"].get<int64_t>() < 0 || step["frames"].get<int64_t>() > 1) {
            error = "\"frames\" must be 0 (a recording's first scene) or 1";
            return false;
        }
        frames = step["frames"].get<int>();
    }
    engine_.LoadSceneNow(scene);
    // With "frames": 0 the scene is loaded and no time passes, so the first "frame" step of a
    // recording plays the first frame with its recorded duration.
    if (frames > 0) Frame();
    return true;
}

bool ScriptRunner::RecordedFrameStep(const std::string&, const nlohmann::json& step, std::string& error) {
    // The limit is 3,600,000,000, more than a signed 32-bit int holds, hence the 64-bit reads. A
    // duration of 0 is accepted.
    if (!step.contains("us") || !step["us"].is_number_integer() || step["us"].get<int64_t>() < 0 ||
        step["us"].get<int64_t>() > kMaxRecordedFrameUs) {
        error = "needs \"us\", the frame's duration in microseconds (0 to " + std::to_string(kMaxRecordedFrameUs) + ")";
        return false;
    }
    std::vector<InputEvent> events;
    if (step.contains("events")) {
        if (!step["events"].is_array()) {
            error = "\"events\" must be a list of input events";
            return false;
        }
        // Events are collected in list order and numbered from 1 in messages, so a bad second
        // entry reads "event 2".
        for (size_t k = 0; k < step["events"].size(); ++k) {
            InputEvent e;
            std::string why;
            if (!InputEventJson::FromJson(step["events"][k], e, why)) {
                error = "event " + std::to_string(k + 1) + ": " + why;
                return false;
            }
            events.push_back(e);
        }
    }
    // Every event is checked before any reaches the engine: a bad step plays nothing.
    for (const InputEvent& e : events) platform_.Inject(e);
    Frame(true, step["us"].get<int64_t>());
    return true;
}

bool ScriptRunner::FramesStep(const std::string&, const nlohmann::json& step, std::string& error) {
    int n = Count(step, 1);
    if (n < 0) {
        error = "\"count\" must be 0 or more";
        return false;
    }
    // Only the last frame may be drawn: a count of 3 passes false, false, true. A count of 0 plays
    // nothing and succeeds.
    for (int i = 0; i < n && !engine_.QuitRequested(); ++i) Frame(i == n - 1);
    return true;
}

bool ScriptRunner::FixedStepsStep(const std::string&, const nlohmann::json& step, std::string& error) {
    int n = Count(step, 1);
    if (n < 0) {
        error = "\"count\" must be 0 or more";
        return false;
    }
    // Waits for the engine's counter and not for a number of frames, since a frame need not bring
    // exactly one fixed step. For a count of 5 the target is five above the present value and the
    // limit is 5 * 10 + 10 = 60 frames; a count of 0 is met at once.
    long target = engine_.time().fixedStepCount + n;
    long limit = static_cast<long>(n) * kFramesPerStepLimit + 10;
    // Which frame will be the last is not known ahead, so each is passed as shown.
    for (long f = 0; engine_.time().fixedStepCount < target && f < limit && !engine_.QuitRequested(); ++f) Frame();
    // A quit during the wait is not an error, even with steps still owed.
    if (engine_.time().fixedStepCount < target && !engine_.QuitRequested()) {
        error = "time is stopped (time scale 0): the fixed steps did not come";
        return false;
    }
    return true;
}

bool ScriptRunner::PointerStep(const std::string& op, const nlohmann::json& step, std::string& error) {
    float x, y;
    if (!Position(step, x, y, error)) return false;
    // A "pointer" that is missing or not an integer means the mouse.
    int pointer = step.contains("pointer") && step["pointer"].is_number_integer() ? step["pointer"].get<int>()
                                                                                   : PointerInput::kMouse;
    PointerPhase phase = op == "pointerDown" ? PointerPhase::Down
                         : op == "pointerUp" ? PointerPhase::Up
                                             : PointerPhase::Move;
    // The mouse presses its left button unless the step names another one.
    int button = 0;
    if (step.contains("button")) {
        // A value that is not a string becomes an empty name, and so -1, and is refused like an
        // unknown one. Naming a button for a finger is refused too, even "left".
        std::string name = step["button"].is_string() ? step["button"].get<std::string>() : "";
        button = name == "left" ? 0 : name == "right" ? 1 : name == "middle" ? 2 : -1;
        if (button < 0 || pointer != PointerInput::kMouse) {
            error = "\"button\" must be left, right or middle, for the mouse only";
            return false;
        }
    }
    // One event and one frame per step. Unlike PointerInput::Press, no mouse move goes ahead of a
    // press; a script that wants one plays a "pointerMove" first.
    InputEvent e = PointerInput::Event(phase, pointer, {x, y});
    e.button = button;
    platform_.Inject(e);
    Frame();
    return true;
}

bool ScriptRunner::TouchStep(const std::string&, const nlohmann::json& step, std::string& error) {
    if (!step.contains("finger") || !step["finger"].is_number_integer() || step["finger"].get<int>() < 0) {
        error = "needs \"finger\": 0 or more";
        return false;
    }
    std::string phase = step.contains("phase") && step["phase"].is_string() ? step["phase"].get<std::string>() : "";
    InputEvent e;
    e.fingerId = step["finger"].get<int>();
    if (phase == "began") e.type = InputEventType::TouchDown;
    else if (phase == "moved") e.type = InputEventType::TouchMove;
    else if (phase == "ended") e.type = InputEventType::TouchUp;
    else if (phase == "canceled") e.type = InputEventType::TouchCancel;
    else {
        error = "\"phase\" must be began, moved, ended or canceled";
        return false;
    }
    float x = 0, y = 0;
    // A cancelled touch may leave out its place and is then sent at 0, 0. If it does give one, the
    // place is checked like that of the other phases.
    if (e.type != InputEventType::TouchCancel || step.contains("at") || step.contains("target")) {
        if (!Position(step, x, y, error)) return false;
    }
    e.position = {x, y};
    platform_.Inject(e);
    Frame();
    return true;
}

bool ScriptRunner::KeyStep(const std::string& op, const nlohmann::json& step, std::string& error) {
    if (!step.contains("key") || !step["key"].is_string()) {
        error = "needs \"key\": a key name such as \"Escape\" or \"F11\"";
        return false;
    }
    KeyCode key = KeyFromName(step["key"].get<std::string>());
    if (key == KeyCode::Unknown) {
        error = "unknown key \"" + step["key"].get<std::string>() + "\"";
        return false;
    }
    // The same modifiers go with the press and the release.
    int mods = Flag(step, "alt", false) ? kModAlt : 0;
    if (Flag(step, "shift", false)) mods |= kModShift;
    if (Flag(step, "ctrl", false)) mods |= kModCtrl;
    InputEvent e;
    e.key = key;
    e.modifiers = mods;
    // "key" is neither of the two names compared, so it does both halves.
    PressAndRelease(e, InputEventType::KeyDown, InputEventType::KeyUp, op != "keyUp", op != "keyDown");
    return true;
}

// With both halves, a frame is played between them, so the engine sees the key or button held for
// one frame before the release arrives. The closing Frame serves the last event injected: "key"
// plays two frames, "keyDown" and "keyUp" one each.
void ScriptRunner::PressAndRelease(InputEvent e, InputEventType down, InputEventType up, bool press, bool release) {
    if (press) {
        e.type = down;
        platform_.Inject(e);
    }
    if (release) {
        e.type = up;
        if (press) Frame();
        platform_.Inject(e);
    }
    Frame();
}

bool ScriptRunner::ButtonStep(const std::string& op, const nlohmann::json& step, std::string& error) {
    // The button is read as a recorded event's is.
    InputEvent e;
    // A missing "button" is passed on as null, leaving the verdict and its message to FromJson.
    // The type given here only gets the event parsed; PressAndRelease sets the real one for each
    // half.
    const nlohmann::json event = {{"type", "buttonDown"}, {"button", step.value("button", nlohmann::json())}};
    if (!InputEventJson::FromJson(event, e, error)) return false;
    PressAndRelease(e, InputEventType::ControllerButtonDown, InputEventType::ControllerButtonUp, op != "buttonUp",
                    op != "buttonDown");
    return true;
}

bool ScriptRunner::AxisStep(const std::string&, const nlohmann::json& step, std::string& error) {
    InputEvent e;
    // Missing fields become null here too, so axis names and values are judged by the same code as
    // those of a recording.
    const nlohmann::json event = {
        {"type", "axis"}, {"axis", step.value("axis", nlohmann::json())}, {"value", step.value("value", nlohmann::json())}};
    if (!InputEventJson::FromJson(event, e, error)) return false;
    platform_.Inject(e);
    Frame();
    return true;
}

bool ScriptRunner::ControllerStep(const std::string&, const nlohmann::json& step, std::string& error) {
    // Only a JSON boolean will do: 1 or "true" is refused.
    if (!step.contains("value") || !step["value"].is_boolean()) {
        error = "needs \"value\": true plugged in, false pulled out";
        return false;
    }
    InputEvent e;
    e.type = step["value"].get<bool>() ? InputEventType::ControllerAdded : InputEventType::ControllerRemoved;
    platform_.Inject(e);
    Frame();
    return true;
}

bool ScriptRunner::FocusStep(const std::string& op, const nlohmann::json& step, std::string& error) {
    if (!step.contains("value") || !step["value"].is_boolean()) {
        error = "needs \"value\": true or false";
        return false;
    }
    bool v = step["value"].get<bool>();
    InputEvent e;
    // The two names run opposite ways: true is the gain of focus for "focus", but the stop for
    // "pause".
    if (op == "focus") e.type = v ? InputEventType::FocusGained : InputEventType::FocusLost;
    else e.type = v ? InputEventType::Paused : InputEventType::Resumed;
    platform_.Inject(e);
    Frame();
    return true;
}

// Plays no frame, so it relies on ShownLater having had the step before it drawn. The path is
// listed in written_ only once the file is saved.
bool ScriptRunner::ScreenshotStep(const std::string&, const nlohmann::json& step, std::string& error) {
    std::string path;
    if (!OutputPath(step, path, error)) return false;
    if (!platform_.SaveScreenshot(path)) {
        error = "the screenshot could not be written to " + path;
        return false;
    }
    written_.push_back(path);
    return true;
}

bool ScriptRunner::DumpStep(const std::string&, const nlohmann::json& step, std::string& error) {
    std::string path;
    if (!OutputPath(step, path, error)) return false;
    // A script's dumps also list what the screen shows, for checks of the layout.
    nlohmann::json dump = engine_.DumpState();
    // Added here and not in WriteState, whose files have no "layout" key.
    dump["layout"] = ScreenLayout::ToJson(engine_.CanvasSize(), ScreenLayout::List(engine_));
    if (!WriteJson(dump, path, error)) return false;
    written_.push_back(path);
    return true;
}

bool ScriptRunner::WriteState(const Engine& engine, const std::string& path, std::string& error) {
    return WriteJson(engine.DumpState(), path, error);
}

bool ScriptRunner::WriteJson(const nlohmann::json& dump, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A message quoting damaged outside bytes is shown with U+FFFD, never a reason to lose the dump.
    out << dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Closing flushes what is still buffered, so the test after it catches a full disk as well as
    // a file that never opened.
    out.close();
    if (!out) {
        error = "the dump could not be written to " + path;
        return false;
    }
    return true;
}

}  // namespace engine
