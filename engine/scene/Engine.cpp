#include "engine/scene/Engine.h"

#include "engine/core/FreedMemory.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/FramePlanner.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Painter.h"

namespace engine {
namespace {
// About 60 frames a second while something moves.
constexpr int64_t kFramePeriodUs = 16667;
// After this many frames without a visible change the loop starts waiting.
constexpr int kFramesBeforeIdle = 3;
// Longest wait while idle: fixed steps still run, five per wake, so game time
// keeps its pace while the machine sleeps.
constexpr int kIdleWaitMs = 100;

// With the bench-log variable set to FILE the loop writes one line per drawn frame, for
// tools/enginebench: "first T" once the first frame is on screen, then
// "frame T US" with the frame's work (input to present) in microseconds. T is
// the steady clock (CLOCK_MONOTONIC) in nanoseconds, so another process can
// compare it with its own clock. Lines go out at once: the harness reads the
// file while the game runs, and ends it with a signal.
class BenchLog {
public:
    explicit BenchLog(const std::string& variable) {
        const char* path = variable.empty() ? nullptr : std::getenv(variable.c_str());
        if (!path || !*path) return;
        file_ = std::fopen(path, "w");
        if (!file_) {
            Log::Warning(std::string("[Engine] Cannot write the bench log ") + path);
            return;
        }
        std::setvbuf(file_, nullptr, _IOLBF, 0);
    }
    ~BenchLog() {
        if (file_) std::fclose(file_);
    }
    void Presented(int64_t workUs) {
        if (!file_) return;
        long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        if (first_) std::fprintf(file_, "first %lld\n", now);
        first_ = false;
        std::fprintf(file_, "frame %lld %lld\n", now, static_cast<long long>(workUs));
    }

private:
    std::FILE* file_ = nullptr;
    bool first_ = true;
};

// With the bench-draws variable set to FILE the loop keeps in it what the
// last drawn frame used, for tools/framefloor to draw the same: every picture
// raster (file, width, height; 0 x 0 for a PNG) and every label (text, pixel
// size, wrap width, alignment, line spacing), as JSON. It is written again
// whenever a presented frame drew something else, whole (a new file renamed
// over the old), so the harness may read it while the game runs: a scene's
// first frame draws some pictures from their outline rasters, and a scene
// that then holds still presents no frame for a timer to catch.
class BenchDraws {
public:
    explicit BenchDraws(const std::string& variable) {
        const char* path = variable.empty() ? nullptr : std::getenv(variable.c_str());
        if (path && *path) path_ = path;
    }
    void Presented(Painter& painter) {
        if (path_.empty()) return;
        nlohmann::json pictures = nlohmann::json::array(), texts = nlohmann::json::array();
        for (const auto& p : painter.pictures().LastDrawn())
            pictures.push_back({{"file", p.file}, {"width", p.width}, {"height", p.height}});
        for (const auto& t : painter.texts().LastDrawn())
            texts.push_back({{"text", t.text},
                             {"size", t.pixelSize},
                             {"wrap", t.wrapWidth},
                             {"align", t.align},
                             {"spacing", t.lineSpacing}});
        std::string text = nlohmann::json{{"pictures", pictures}, {"texts", texts}}.dump(1);
        if (text == written_) return;
        const std::string temporary = path_ + ".part";
        if (std::FILE* f = std::fopen(temporary.c_str(), "w")) {
            bool whole = std::fwrite(text.data(), 1, text.size(), f) == text.size();
            if (std::fclose(f) == 0 && whole && std::rename(temporary.c_str(), path_.c_str()) == 0) written_ = text;
        }
    }

private:
    std::string path_;
    std::string written_;  // what the file holds
};
// The threads that rasterise pictures: those the variable asks for (at most
// the pool's cap), else a window's from the cores it may run on, in a browser
// fewer (its threads come from a small pool made with the page), and none
// for a headless run, which makes its pictures in turn.
int PictureThreads(const std::string& variable, bool headless) {
    const char* asked = variable.empty() ? nullptr : std::getenv(variable.c_str());
    if (asked && *asked) {
        char* end = nullptr;
        long n = std::strtol(asked, &end, 10);
        if (*end == '\0' && n >= 0) return static_cast<int>(std::min<long>(n, WorkerPool::kMaxThreads));
        Log::Warning(std::string("[Engine] ") + variable + " must be a whole number of threads; it is ignored");
    }
    if (headless) return 0;
    int threads = WorkerPool::ThreadsFor(SystemInfo::UsableCores());
#ifdef __EMSCRIPTEN__
    threads = std::min(threads, 2);
#endif
    return threads;
}
// With the record-pictures variable set to FILE, a window keeps in it the
// rasters each scene made, in order, by screen size, with the scene's drawn
// frame that made them (0 its first), as ScenePictures reads them:
// {"screens": {"1920x1080": {"Menu": [[picture, width, height, frame], ...]}}}.
// Written again whole (a new file renamed over the old) after each drawn
// frame that made any.
class PictureRecord {
public:
    explicit PictureRecord(const std::string& variable) {
        const char* path = variable.empty() ? nullptr : std::getenv(variable.c_str());
        if (path && *path) path_ = path;
    }
    bool On() const { return !path_.empty(); }
    void Presented(Engine& engine) {
        if (path_.empty()) return;
        std::vector<PictureCache::Made> made = engine.painter().pictures().TakeMade();
        if (engine.ActiveSceneName() != scene_) {
            scene_ = engine.ActiveSceneName();
            frame_ = 0;
        }
        const int frame = frame_++;
        if (made.empty()) return;
        const Vec2 s = engine.ScreenSize();
        nlohmann::json& list =
            screens_[ScenePictures::ScreenKey(static_cast<int>(s.x), static_cast<int>(s.y))][engine.ActiveSceneName()];
        if (!list.is_array()) list = nlohmann::json::array();
        for (const auto& m : made)
            if (m.width > 0) list.push_back({m.picture, m.width, m.height, frame});
        const std::string temporary = path_ + ".part";
        if (std::FILE* f = std::fopen(temporary.c_str(), "w")) {
            std::string text = nlohmann::json{{"screens", screens_}}.dump(1);
            bool whole = std::fwrite(text.data(), 1, text.size(), f) == text.size();
            if (std::fclose(f) == 0 && whole) std::rename(temporary.c_str(), path_.c_str());
        }
    }

private:
    std::string path_;
    std::string scene_;  // the scene the frames are counted for
    int frame_ = 0;
    nlohmann::json screens_ = nlohmann::json::object();
};
}  // namespace

Engine::Engine(Platform& platform, const EngineConfig& config, uint64_t seed)
    : platform_(platform), config_(config), resources_(config), anims_(resources_), random_(seed), seeds_(seed) {
    events_ = std::make_unique<EventSystem>(*this);
    painter_ = std::make_unique<Painter>(
        platform.Renderer(), resources_,
        FontLibrary::Choice{config_.fontFamily, config_.fontPackage, config_.environment.font});
    audio_ = std::make_unique<AudioMixer>(
        platform.IsHeadless() ? AudioMixer::Backend::Silent : AudioMixer::Backend::System,
        AudioMixer::GroupNames{config_.musicGroup, config_.effectsGroup});
    audio_->SetTrims(config_.musicTrimDb, config_.effectsTrimDb);
    sounds_ = std::make_unique<SoundBank>(resources_);
    // A headless run, or a window without a sound device, plays into silence:
    // its clips need their lengths, not their sound.
    sounds_->SetSilent(platform.IsHeadless() || audio_->IsSilent());
    // A window's sounds are made beside the loop, so a scene's first frame does
    // not wait for its music (a headless run has no thread and makes none).
    sounds_->SetBackground(!platform.IsHeadless());
    // A window reads back the pictures an earlier start drew; headless runs (the
    // bot, tests, screenshots) draw their own and leave the player's cache alone.
    if (!platform.IsHeadless()) {
        if (std::string cache = SystemInfo::CacheDirectory(config_); !cache.empty())
            painter_->pictures().UseDiskCache(JoinPath(cache, "pictures"));
    }
    // A window's pictures are rasterised on a few threads, all of a frame's at
    // once, and what each scene asks for first is foreseen from the data.
    if (int threads = PictureThreads(config_.environment.pictureThreads, platform.IsHeadless()); threads > 0) {
        pictureWorkers_ = std::make_unique<WorkerPool>(threads);
        painter_->pictures().UseWorkers(pictureWorkers_.get());
        scenePictures_ = ScenePictures::Load(resources_, config_.scenePictures);
    }
    sounds_->LoadFolder();
    sceneRoot_ = std::make_unique<Node>("SceneRoot");
    persistentRoot_ = std::make_unique<Node>("PersistentRoot");
    sceneRoot_->AttachTo(this);
    persistentRoot_->AttachTo(this);
    displayModeToggle = [this] { platform_.SetFullscreenWindow(!platform_.IsFullscreenWindow()); };
}

void Engine::UseAudioOutput(std::unique_ptr<AudioOutput> output) {
    const bool silent = !output || output->IsSilent();
    audio_->UseOutput(std::move(output));
    sounds_->SetSilent(silent);
}

Engine::~Engine() {
    // Players in the tree give their voices back before the mixer goes.
    sceneRoot_->TearDown();
    persistentRoot_->TearDown();
    sceneRoot_.reset();
    persistentRoot_.reset();
    sounds_.reset();
    audio_.reset();
}

float Engine::CanvasScale() const {
    Vec2 s = ScreenSize();
    if (s.x <= 0 || s.y <= 0) return 1;
    Vec2 frame = config_.referenceFrame;
    if (frame.x <= 0 || frame.y <= 0) return 1;
    return std::min(s.x / frame.x, s.y / frame.y);
}

Vec2 Engine::CanvasSize() const { return ScreenSize() / CanvasScale(); }

// --- scenes ---

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    pendingLoads_.push_back(load);
    return load;
}

void Engine::LoadSceneNow(const std::string& name) { SwapScene(name); }

void Engine::SwapScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Log::Error("[Engine] No scene named \"" + name + "\"");
        return;
    }
    // The old scene leaves first: its hooks see the old tree whole.
    sceneRoot_->TearDown();
    pendingStart_.clear();
    pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                         [](Node* n) { return n->IsDestroyed(); }),
                          pendingDestroy_.end());
    sceneRoot_ = std::make_unique<Node>("SceneRoot");
    stateDumper_ = nullptr;
    activeScene_ = name;
    PrepareScenePictures(name);
    TreeChanged(nullptr);
    // Build detached, then attach at once so every object is awake before any Start.
    auto building = std::make_unique<Node>("SceneRoot");
    it->second(*building, *this);
    sceneRoot_ = std::move(building);
    sceneRoot_->AttachTo(this);
    auto listeners = sceneLoaded_;
    for (auto& [id, listener] : listeners) listener(name);
    forceRedraw_ = true;
    trimAfterDraw_ = true;
}

void Engine::PrepareScenePictures(const std::string& scene) {
    if (scenePictures_.Empty()) return;
    const Vec2 screen = ScreenSize();
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    PictureCache& pictures = painter_->pictures();
    // Only the first frame's: the later ones wait until it is on screen, as they will.
    for (const ScenePictures::Raster& r : scenePictures_.Of(scene, w, h))
        if (r.frame == 0) pictures.PrepareForeseen(r.picture, r.width, r.height);
    aheadAfter_ = scene;
}

void Engine::PrepareLaterScenesPictures(const std::string& scene) {
    const Vec2 screen = ScreenSize();
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    PictureCache& pictures = painter_->pictures();
    for (const ScenePictures::Raster& r : scenePictures_.Of(scene, w, h))
        if (r.frame > 0) pictures.PrepareAhead(r.picture, r.width, r.height);
    for (const std::string& later : scenePictures_.After(scene))
        for (const ScenePictures::Raster& r : scenePictures_.Of(later, w, h))
            pictures.PrepareAhead(r.picture, r.width, r.height);
}

int Engine::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    sceneLoaded_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Engine::RemoveSceneLoadedListener(int id) {
    sceneLoaded_.erase(std::remove_if(sceneLoaded_.begin(), sceneLoaded_.end(), [id](auto& p) { return p.first == id; }),
                       sceneLoaded_.end());
}

int Engine::AddBeforeDrawListener(std::function<void()> listener) {
    beforeDraw_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Engine::RemoveBeforeDrawListener(int id) {
    beforeDraw_.erase(std::remove_if(beforeDraw_.begin(), beforeDraw_.end(), [id](auto& p) { return p.first == id; }),
                      beforeDraw_.end());
}

Node* Engine::Find(const std::string& path) const {
    if (Node* n = sceneRoot_->Find(path); n && n != sceneRoot_.get()) return n;
    if (Node* n = persistentRoot_->Find(path); n && n != persistentRoot_.get()) return n;
    return nullptr;
}

void Engine::MakePersistent(Node* node) {
    if (!node->Parent() || node->Parent() == persistentRoot_.get()) return;
    if (node->Parent() != sceneRoot_.get()) {
        Log::Warning("[Engine] Only root objects can survive scene loads: " + node->Name());
        return;
    }
    node->SetParent(persistentRoot_.get());
}

// --- node bookkeeping ---

void Engine::NodeAwoken(Node* node) { pendingStart_.push_back(node); }

void Engine::NodeGone(Node* node) {
    events_->NodeGone(node);
    std::replace(pendingStart_.begin(), pendingStart_.end(), node, static_cast<Node*>(nullptr));
}

void Engine::QueueDestroy(Node* node) {
    if (node->IsDestroyed()) return;
    // Hooks stop now; the memory goes at the end of the frame.
    node->TearDown();
    pendingDestroy_.push_back(node);
}

// --- frames ---

void Engine::TreeChanged(const Node* where) {
    ++treeGeneration_;
    if (!where || !RunsNoHooks(*where)) ++hookGeneration_;
    events_->TreeChanged(where);
}

void Engine::SiblingMoved(const Node& node) {
    ++treeGeneration_;
    if (!RunsNoHooks(node)) ++hookGeneration_;
    events_->SiblingMoved(node);
}

void Engine::RoutinesStarted(const Node& node) {
    if (node.OfBaseClass()) ++hookGeneration_;
}

bool Engine::RunsNoHooks(const Node& where) {
    // Past this many nodes a subtree is taken to run hooks rather than searched.
    constexpr int kLookBudget = 64;
    int budget = kLookBudget;
    return RunsNoHooks(where, budget);
}

bool Engine::RunsNoHooks(const Node& n, int& budget) {
    if (--budget < 0 || !n.OfBaseClass() || n.HasRoutines()) return false;
    for (const auto& c : n.Children())
        if (!RunsNoHooks(*c, budget)) return false;
    return true;
}

void Engine::CollectLive(Node& root, std::vector<Node*>& out) {
    TreeWalk walk(this);
    for (const auto& c : root.Children()) {
        if (!c->ActiveSelf() || c->IsDestroyed()) continue;
        if (!c->OfBaseClass() || c->HasRoutines()) out.push_back(c.get());
        CollectLive(*c, out);
    }
}

namespace {
// The list of Engine::hookLive_ for one Node::BaseHook bit.
int HookIndex(uint8_t baseHook) { return baseHook == 1 ? 0 : baseHook == 2 ? 1 : baseHook == 4 ? 2 : 3; }
}  // namespace

template <class Call>
void Engine::UpdateTree(uint8_t baseHook, Call&& call) {
    // A snapshot: nodes added during the pass wait for the next one, nodes
    // switched off or destroyed during it are skipped. The snapshot is kept
    // while the tree keeps its shape (an idle frame runs up to nine passes),
    // and the per-node checks only matter once the tree changed in this pass.
    // The outermost pass walks the kept snapshot itself, which only a pass
    // that starts with a changed tree rebuilds; a pass inside another takes a copy.
    std::vector<Node*> copy;
    std::vector<Node*>* nodes = baseHook ? &hookLive_[HookIndex(baseHook)] : &live_;
    const bool outermost = passes_ == 0;
    if (outermost) {
        if (liveGeneration_ != hookGeneration_) {
            live_.clear();
            CollectLive(*sceneRoot_, live_);
            CollectLive(*persistentRoot_, live_);
            for (uint8_t hook : {Node::kBaseUpdate, Node::kBaseFixedUpdate, Node::kBaseLateUpdate, Node::kBaseOnGUI}) {
                std::vector<Node*>& list = hookLive_[HookIndex(hook)];
                list.clear();
                for (Node* n : live_)
                    if (!n->LeavesToBase(hook)) list.push_back(n);
            }
            liveGeneration_ = hookGeneration_;
        }
    } else {
        if (liveGeneration_ != hookGeneration_) {
            CollectLive(*sceneRoot_, copy);
            CollectLive(*persistentRoot_, copy);
        } else {
            copy = *nodes;
        }
        nodes = &copy;
    }
    struct Pass {
        int& passes;
        explicit Pass(int& p) : passes(p) { ++passes; }
        ~Pass() { --passes; }
    } pass(passes_);
    // Nodes that run no hooks are not on the lists, and switching them off
    // switches off none that are: only the other changes call for the checks.
    const uint64_t generation = hookGeneration_;
    bool skipped = false;
    for (Node* n : *nodes) {
        if (!n->Started()) continue;
        if (baseHook && n->LeavesToBase(baseHook)) {
            skipped = true;
            continue;
        }
        if (hookGeneration_ != generation && (n->IsDestroyed() || !n->ActiveInHierarchy())) continue;
        call(*n);
    }
    // What this pass learnt leaves the hook's list (nothing walks it now).
    if (outermost && skipped)
        nodes->erase(std::remove_if(nodes->begin(), nodes->end(), [baseHook](Node* n) { return n->LeavesToBase(baseHook); }),
                     nodes->end());
}

void Engine::RunStarts() {
    // The nodes left waiting were all inactive when last looked at; while the
    // tree keeps its shape and activity and no node woke, none can start now
    // (a frame runs this up to seven times over the same waiting nodes).
    if (startsGeneration_ == treeGeneration_ && pendingStart_.size() == startsWaiting_) return;
    const uint64_t generation = treeGeneration_;
    // Start may wake more nodes; they start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Node* n = pendingStart_[i];
        if (!n || n->IsDestroyed() || n->Started()) continue;
        if (!n->ActiveInHierarchy()) continue;
        n->MarkStarted();
        n->Start();
        pendingStart_[i] = nullptr;
    }
    // Keep the ones still waiting for activation.
    std::vector<Node*> waiting;
    for (Node* n : pendingStart_)
        if (n && !n->Started() && !n->IsDestroyed()) waiting.push_back(n);
    pendingStart_.swap(waiting);
    // A change made by a Start during the pass means another look next time.
    startsGeneration_ = generation;
    startsWaiting_ = pendingStart_.size();
}

void Engine::ProcessEvents() {
    std::vector<InputEvent> events;
    platform_.PollEvents(events);
    input_.BeginFrame(platform_.NowMicros());
    hadEvents_ = !events.empty();
    for (const InputEvent& e : events) {
        input_.Apply(e);
        switch (e.type) {
            case InputEventType::MouseMove:
                events_->PointerMove(-1, e.position);
                break;
            case InputEventType::MouseDown:
                if (e.button == 0) events_->PointerDown(-1, e.position);
                break;
            case InputEventType::MouseUp:
                if (e.button == 0) events_->PointerUp(-1, e.position);
                break;
            case InputEventType::TouchDown:
                events_->PointerDown(e.fingerId, e.position);
                break;
            case InputEventType::TouchMove:
                events_->PointerMove(e.fingerId, e.position);
                break;
            case InputEventType::TouchUp:
                events_->PointerUp(e.fingerId, e.position);
                break;
            case InputEventType::TouchCancel:
                events_->PointerCancel(e.fingerId);
                break;
            case InputEventType::KeyDown: {
                bool alt = (e.modifiers & kModAlt) != 0;
                bool enter = e.key == KeyCode::Return || e.key == KeyCode::KeypadEnter;
                if (!e.repeat && (e.key == KeyCode::F11 || (alt && enter)) &&
                    displayModeToggle)
                    displayModeToggle();
                break;
            }
            case InputEventType::FocusLost:
            case InputEventType::FocusGained: {
                bool focus = e.type == InputEventType::FocusGained;
                if (!focus) {
                    events_->PointerCancel(-1);
                    gui_.Cancel();
                }
                UpdateTree(0, [focus](Node& n) { n.OnApplicationFocus(focus); });
                break;
            }
            case InputEventType::Paused:
            case InputEventType::Resumed: {
                bool paused = e.type == InputEventType::Paused;
                UpdateTree(0, [paused](Node& n) { n.OnApplicationPause(paused); });
                break;
            }
            case InputEventType::WindowResized:
                forceRedraw_ = true;
                break;
            case InputEventType::Quit:
                quit_ = true;
                break;
            default:
                break;
        }
    }
    input_.EndEvents();
}

void Engine::RunFrame() {
    int64_t now = platform_.NowMicros();
    int64_t elapsed = lastFrameUs_ < 0 ? 0 : now - lastFrameUs_;
    lastFrameUs_ = now;
    FramePlan plan = FramePlanner::Plan(elapsed, time_.timeScale, leftoverUs_);
    leftoverUs_ = plan.leftoverUs;

    mainThread_.Drain();
    ProcessEvents();
    time_.unscaledDeltaTime = plan.frameUs / 1e6f;
    time_.deltaTime = plan.scaledFrameUs / 1e6f;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    audio_->Update(time_.unscaledDeltaTime);
    RunStarts();
    float dt = time_.deltaTime;
    UpdateTree(Node::kBaseUpdate, [dt](Node& n) { n.Update(dt); });
    UpdateTree(0, [](Node& n) {
        if (n.HasRoutines()) n.RunRoutines();
    });
    for (int i = 0; i < plan.fixedSteps; ++i) {
        // The time scale may drop to 0 inside a step: the rest of the frame's steps wait.
        if (time_.timeScale <= 0) {
            leftoverUs_ += static_cast<int64_t>(plan.fixedSteps - i) * FramePlanner::kFixedStepUs;
            break;
        }
        RunStarts();
        time_.inFixedStep = true;
        float saved = time_.deltaTime;
        time_.deltaTime = time_.fixedDeltaTime;
        UpdateTree(Node::kBaseFixedUpdate, [](Node& n) {
            if (n.FixedStepping()) n.FixedUpdate();
        });
        time_.deltaTime = saved;
        time_.inFixedStep = false;
        ++time_.fixedStepCount;
    }
    RunStarts();
    UpdateTree(Node::kBaseLateUpdate, [dt](Node& n) { n.LateUpdate(dt); });
    gui_.BeginPass(input_, ScreenSize());
    UpdateTree(Node::kBaseOnGUI, [this](Node& n) { n.OnGUI(gui_); });
    auto before = beforeDraw_;
    for (auto& [id, listener] : before) listener();
    Draw();
    FinishFrame();
}

void Engine::Draw() {
    if (!drawing_) {
        // The frame stays as it was: whatever is drawn next must be painted whole.
        forceRedraw_ = true;
        skippedFrame_ = true;
        painter_->EndFrame(time_.frameCount);
        return;
    }
    // A frame drawn after frames that were not is a still: no zoom to follow.
    painter_->pictures().SetStills(skippedFrame_);
    skippedFrame_ = false;
    std::vector<DrawItem> items;
    items.reserve(512);
    {
        TreeWalk walk(this);
        painter_->Collect(*this, items);
    }
    Vec2 screen = ScreenSize();
    uint64_t signature = Painter::Signature(items, screen);
    for (const auto& c : gui_.Commands()) {
        signature = signature * 31 + std::hash<std::string>{}(c.label) + (c.hot ? 7 : 0) + (c.active ? 13 : 0);
        signature = signature * 31 + static_cast<uint64_t>(c.rect.x * 4 + c.rect.y * 4096);
    }
    if (!forceRedraw_ && signature == lastSignature_) {
        ++unchangedFrames_;
        ++skippedDraws_;
    } else {
        painter_->Draw(items, screen);
        painter_->DrawImmediate(gui_.Commands(), screen);
        platform_.Present();
        unchangedFrames_ = 0;
        // Building a scene and its first frame leaves freed memory behind (the
        // old scene, parsed tables, the drawings' parse trees), and code it
        // will not run again: give both back once.
        if (trimAfterDraw_) {
            trimAfterDraw_ = false;
            GiveFreedMemoryBack();
            // A window's process, that is: a headless run starts engines one
            // after another and would only map the same code again.
            if (!platform_.IsHeadless()) ForgetProgramCode();
        }
        // The scene is on screen: what the scenes after it draw is made meanwhile.
        if (!aheadAfter_.empty()) {
            PrepareLaterScenesPictures(aheadAfter_);
            aheadAfter_.clear();
        }
    }
    // A picture drawn from another size's raster gets its own once its size holds.
    forceRedraw_ = painter_->pictures().Waiting();
    lastSignature_ = signature;
    painter_->EndFrame(time_.frameCount);
}

void Engine::FinishFrame() {
    // Deferred destruction: detach and free what was destroyed this frame.
    auto doomed = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (Node* n : doomed) {
        // A node may sit under another doomed node: detach only the outermost.
        bool underDoomed = false;
        for (Node* p = n->Parent(); p; p = p->Parent())
            if (std::find(doomed.begin(), doomed.end(), p) != doomed.end()) underDoomed = true;
        if (!underDoomed) n->Detach().reset();
    }
    if (!pendingScene_.empty()) {
        std::string name = pendingScene_;
        pendingScene_.clear();
        SwapScene(name);
    }
    if (!pendingLoads_.empty()) {
        auto loads = std::move(pendingLoads_);
        pendingLoads_.clear();
        // Loads queued together end with the last one standing.
        for (auto& load : loads) {
            SwapScene(load->sceneName);
            load->isDone = true;
        }
    }
}

void Engine::Run() {
    BenchLog bench(config_.environment.benchLog);
    BenchDraws draws(config_.environment.benchDraws);
    PictureRecord record(config_.environment.recordPictures);
    painter_->pictures().SetRecording(record.On());
    while (!quit_) {
        int64_t start = platform_.NowMicros();
        long skippedBefore = skippedDraws_;
        RunFrame();
        if (skippedDraws_ == skippedBefore) {
            bench.Presented(platform_.NowMicros() - start);
            draws.Presented(*painter_);
            record.Presented(*this);
        }
        if (quit_ || platform_.IsHeadless()) continue;
        // A clip still being made starts at the first frame after it is ready:
        // no idle wait meanwhile, or the music could begin a tenth of a second late.
        // A controller's held direction repeats on the clock, without events.
        if (unchangedFrames_ >= kFramesBeforeIdle && !hadEvents_ && !audio_->AnyWaiting() &&
            !input_.DirectionHeld()) {
            platform_.WaitForEvents(kIdleWaitMs);
        } else {
            int64_t spent = platform_.NowMicros() - start;
            if (spent < kFramePeriodUs) platform_.SleepMicros(kFramePeriodUs - spent);
        }
    }
}

nlohmann::json Engine::DumpState() const {
    nlohmann::json j;
    j["scene"] = activeScene_;
    j["frame"] = time_.frameCount;
    j["fixedSteps"] = time_.fixedStepCount;
    j["timeScale"] = time_.timeScale;
    if (stateDumper_) j["state"] = stateDumper_();
    return j;
}

}  // namespace engine
