#pragma once
// Runs the game: owns the scene tree (the current scene's root objects and
// the objects that survive scene loads), the clock, input, the event system,
// drawing and the one random source, and plays frames in a fixed order:
// input -> pointer events -> Start -> Update -> fixed steps -> LateUpdate ->
// before-draw listeners -> drawing -> deferred destruction and scene loads.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimLibrary.h"
#include "engine/core/DispatchQueue.h"
#include "engine/core/EngineConfig.h"
#include "engine/core/Random.h"
#include "engine/core/SeedSequence.h"
#include "engine/core/Time.h"
#include "engine/core/WorkerPool.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScenePictures.h"
#include "engine/scene/Node.h"
#include "engine/ui/ImmediateGui.h"

namespace engine {

class AudioMixer;
class AudioOutput;
class EventSystem;
class Painter;
class SoundBank;

// The state of a scene load started with LoadSceneAsync.
struct SceneLoad {
    std::string sceneName;
    bool isDone = false;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Node& sceneRoot, Engine& engine)>;

    // Runs on platform for the application config describes, with one random source seeded by seed.
    Engine(Platform& platform, const EngineConfig& config, uint64_t seed);
    ~Engine();

    const EngineConfig& config() const { return config_; }
    // The assets folder and its overlay, as the configuration chose them.
    const Resources& resources() const { return resources_; }
    // Every animation controller by name, each read once.
    AnimLibrary& anims() { return anims_; }
    Platform& GetPlatform() { return platform_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Random& random() { return random_; }
    // The seeds of the games this run plays, the first the seed the engine was made with.
    SeedSequence& seeds() { return seeds_; }
    EventSystem& events() { return *events_; }
    Painter& painter() { return *painter_; }
    // The mixer (silent in headless runs) and every clip by name.
    AudioMixer& audio() { return *audio_; }
    SoundBank& sounds() { return *sounds_; }
    // Mixes every sound from now on into output instead (a headless run that
    // records what a player would hear); its clips are then made for real.
    void UseAudioOutput(std::unique_ptr<AudioOutput> output);
    // Work posted from any thread, run on the main thread at the start of the next frame.
    DispatchQueue& mainThread() { return mainThread_; }
    ImmediateGui& gui() { return gui_; }

    // --- scenes ---
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
    // Replaces the current scene at the end of this frame.
    void LoadScene(const std::string& name);
    // Starts loading; the returned record reports isDone once the new scene stands.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Builds and starts a scene now (between frames only: the driver's first scene).
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    // Called with the scene's name after every load.
    int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
    void RemoveSceneLoadedListener(int id);
    // Called every frame just before the frame is drawn.
    int AddBeforeDrawListener(std::function<void()> listener);
    void RemoveBeforeDrawListener(int id);
    Node& SceneRoot() { return *sceneRoot_; }
    Node& PersistentRoot() { return *persistentRoot_; }
    // A node by '/'-separated names from a root object, current scene first.
    Node* Find(const std::string& path) const;

    // --- frames ---
    // Plays one frame; the clock's time since the last frame is the frame's length.
    void RunFrame();
    // Plays frames until Quit(); waits instead of spinning while nothing changes.
    void Run();
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    // Marks the run as failed (the first reason is kept): frames go on so the
    // player can read why, but the run ends with ExitCode() 1 and the headless
    // driver fails with the reason.
    void ReportFailure(const std::string& reason) {
        if (failure_.empty()) failure_ = reason.empty() ? "failed" : reason;
    }
    const std::string& Failure() const { return failure_; }
    // The process's exit status for this run: 0, or 1 after ReportFailure.
    int ExitCode() const { return failure_.empty() ? 0 : 1; }
    // Draws the next frame even if nothing seems to have changed.
    void ForceRedraw() { forceRedraw_ = true; }
    // Frames whose drawing was skipped because the picture did not change.
    long SkippedDraws() const { return skippedDraws_; }
    // Off, frames play everything but the drawing (headless runs that nobody
    // looks at); the next frame drawn paints the whole picture again. On by default.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    bool Drawing() const { return drawing_; }

    // --- screen ---
    Vec2 ScreenSize() const { return platform_.ScreenSize(); }
    Rect SafeArea() const { return platform_.SafeArea(); }
    // Reference-frame units to pixels: the configured reference frame fits inside the screen.
    float CanvasScale() const;
    // The screen in reference-frame units.
    Vec2 CanvasSize() const;
    // F11 and Alt+Enter call this; by default it flips the full-screen window.
    std::function<void()> displayModeToggle;

    // --- the scene's state dump for the headless driver ---
    void SetStateDumper(std::function<nlohmann::json()> dumper) { stateDumper_ = std::move(dumper); }
    nlohmann::json DumpState() const;

    // True while the engine walks the live tree without a snapshot (collecting
    // what to draw or update, switching a subtree off, tearing it down); the
    // tree's shape must not change then (a change stops the game).
    bool WalkingTree() const { return treeWalks_ > 0; }

private:
    // The node's side of the engine: lifecycle bookkeeping and the walk guard.
    friend class Node;
    // Marks a walk of the live tree without a snapshot for as long as it lives.
    class TreeWalk {
    public:
        explicit TreeWalk(Engine* engine) : engine_(engine) {
            if (engine_) ++engine_->treeWalks_;
        }
        ~TreeWalk() {
            if (engine_) --engine_->treeWalks_;
        }
        TreeWalk(const TreeWalk&) = delete;
        TreeWalk& operator=(const TreeWalk&) = delete;

    private:
        Engine* engine_;
    };
    void NodeAwoken(Node* node);
    void NodeGone(Node* node);
    void QueueDestroy(Node* node);
    void MakePersistent(Node* node);
    // Any change of the live tree's shape or activity, at where (nullptr: anywhere).
    void TreeChanged(const Node* where);
    // The node moved among its siblings, nothing else changed.
    void SiblingMoved(const Node& node);
    // A node that runs no hooks started its first routine.
    void RoutinesStarted(const Node& node);
    // True when where's subtree is all nodes of the base class without
    // routines (shades, marks, labels): switching it on or off, or moving it
    // among its siblings, changes no list of nodes that run hooks.
    static bool RunsNoHooks(const Node& where);
    static bool RunsNoHooks(const Node& n, int& budget);

    void ProcessEvents();
    // Calls call on every started live node, skipping nodes that leave the
    // hook named by baseHook (a Node::BaseHook bit, 0 for none) to the base class.
    template <class Call>
    void UpdateTree(uint8_t baseHook, Call&& call);
    void CollectLive(Node& root, std::vector<Node*>& out);
    void RunStarts();
    void FinishFrame();
    void SwapScene(const std::string& name);
    // Starts the rasters scene is foreseen to ask for in its first frame.
    void PrepareScenePictures(const std::string& scene);
    // Makes those of scene's later frames and of the scenes after it ahead into the disk cache.
    void PrepareLaterScenesPictures(const std::string& scene);
    void Draw();

    Platform& platform_;
    EngineConfig config_;
    Resources resources_;
    AnimLibrary anims_;
    Time time_;
    Input input_;
    Random random_;
    SeedSequence seeds_;
    DispatchQueue mainThread_;
    ImmediateGui gui_;
    std::unique_ptr<EventSystem> events_;
    // A window's pictures are rasterised on these (made before the painter, gone after it).
    std::unique_ptr<WorkerPool> pictureWorkers_;
    ScenePictures scenePictures_;
    // The scene whose first frame, once presented, starts the pictures of the scenes after it.
    std::string aheadAfter_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<AudioMixer> audio_;
    std::unique_ptr<SoundBank> sounds_;
    std::unique_ptr<Node> sceneRoot_;
    std::unique_ptr<Node> persistentRoot_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;
    std::vector<Node*> pendingStart_;
    std::vector<Node*> pendingDestroy_;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneLoaded_;
    std::vector<std::pair<int, std::function<void()>>> beforeDraw_;
    int nextListenerId_ = 1;
    std::function<nlohmann::json()> stateDumper_;
    int64_t lastFrameUs_ = -1;
    int64_t leftoverUs_ = 0;
    bool quit_ = false;
    std::string failure_;
    bool forceRedraw_ = true;
    bool drawing_ = true;
    bool skippedFrame_ = false;  // the last frame was not drawn (drawing off)
    bool trimAfterDraw_ = false;  // a scene was loaded: its first drawn frame gives memory back
    uint64_t lastSignature_ = 0;
    int unchangedFrames_ = 0;
    bool hadEvents_ = false;
    long skippedDraws_ = 0;
    uint64_t treeGeneration_ = 1;
    int treeWalks_ = 0;
    // Changes that can touch the lists of nodes that run hooks, and the count
    // the lists were made at.
    uint64_t hookGeneration_ = 1;
    uint64_t liveGeneration_ = 0;
    // The tree generation and the count of waiting nodes the last RunStarts left.
    uint64_t startsGeneration_ = 0;
    size_t startsWaiting_ = 0;
    // The live nodes that may run a hook or a routine, in tree order (nodes of
    // the base class without routines run none and are left out).
    std::vector<Node*> live_;
    // The live nodes less those known to leave a per-frame hook to the base
    // class, one list per Node::BaseHook bit (most nodes override none).
    std::vector<Node*> hookLive_[4];
    // Passes of UpdateTree under way (a hook may start another).
    int passes_ = 0;
};

}  // namespace engine
