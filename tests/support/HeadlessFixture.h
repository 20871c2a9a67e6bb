#pragma once
// A headless engine for tests: fixed clock, injected input, offscreen frame.
#include <memory>

#include "engine/core/Log.h"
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

    engine::HeadlessPlatform platform;
    engine::Engine engine;
};

}  // namespace testing_support
