#pragma once
// A headless engine for tests: fixed clock, injected input, offscreen frame.
#include <memory>

#include "engine/core/Log.h"
#include "engine/driver/PointerInput.h"
#include "engine/platform/null/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "game/GameConfig.h"

namespace testing_support {

struct HeadlessFixture {
    explicit HeadlessFixture(int width = 1920, int height = 1080, uint64_t seed = 1)
        : platform(width, height), engine(platform, game::GameConfig(), seed) {}

    // Plays one frame of 20 ms (one fixed step at time scale 1).
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            platform.Advance(engine::HeadlessPlatform::kFrameUs);
            engine.RunFrame();
        }
    }
    void Inject(engine::InputEventType type, engine::Vec2 at, int button = 0, int finger = 0) {
        engine::InputEvent e;
        e.type = type;
        e.position = at;
        e.button = button;
        e.fingerId = finger;
        platform.Inject(e);
    }

    // Pointer input as a player makes it (pointer -1 the mouse, 0 and up a
    // finger), each followed by one frame.
    static constexpr int kMouse = engine::PointerInput::kMouse;
    void PointerDown(engine::Vec2 at, int pointer = kMouse) { Pointer(engine::PointerPhase::Down, at, pointer); }
    void PointerMove(engine::Vec2 at, int pointer = kMouse) { Pointer(engine::PointerPhase::Move, at, pointer); }
    void PointerUp(engine::Vec2 at, int pointer = kMouse) { Pointer(engine::PointerPhase::Up, at, pointer); }
    // A press (the mouse moves there first), then one frame.
    void Press(engine::Vec2 at, int pointer = kMouse) {
        engine::PointerInput::Press(platform, at, pointer);
        Frame();
    }
    // A press and a release on the same point, one frame each.
    void Click(engine::Vec2 at, int pointer = kMouse) {
        Press(at, pointer);
        PointerUp(at, pointer);
    }
    // A key pressed (with modifier bits) and released, one frame each.
    void Key(engine::KeyCode key, int modifiers = 0) {
        engine::InputEvent e;
        e.key = key;
        e.modifiers = modifiers;
        PressAndRelease(e, engine::InputEventType::KeyDown, engine::InputEventType::KeyUp);
    }
    // A game controller's button pressed and released, one frame each.
    void Button(engine::ControllerButton button) {
        engine::InputEvent e;
        e.padButton = button;
        PressAndRelease(e, engine::InputEventType::ControllerButtonDown, engine::InputEventType::ControllerButtonUp);
    }
    void PressAndRelease(engine::InputEvent e, engine::InputEventType down, engine::InputEventType up) {
        e.type = down;
        platform.Inject(e);
        Frame();
        e.type = up;
        platform.Inject(e);
        Frame();
    }
    void Pointer(engine::PointerPhase phase, engine::Vec2 at, int pointer) {
        engine::PointerInput::Send(platform, phase, pointer, at);
        Frame();
    }

    engine::HeadlessPlatform platform;
    engine::Engine engine;
};

}  // namespace testing_support
