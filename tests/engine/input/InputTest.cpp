// The input state a frame leaves: which modifiers a key went down with, when
// the modifier itself comes up again within the same frame.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::KeyCode;

InputEvent Key(InputEventType type, KeyCode key, int mods) {
    InputEvent e;
    e.type = type;
    e.key = key;
    e.modifiers = mods;
    return e;
}

TEST(InputTest, AKeyKeepsTheModifiersItWentDownWithForItsFrame) {
    engine::Input in;
    in.BeginFrame();
    // Ctrl, Z, both let go again: one quick chord within one frame (the modifier key itself is no KeyCode).
    in.Apply(Key(InputEventType::KeyDown, KeyCode::Unknown, engine::kModCtrl));
    in.Apply(Key(InputEventType::KeyDown, KeyCode::Z, engine::kModCtrl));
    in.Apply(Key(InputEventType::KeyUp, KeyCode::Z, engine::kModCtrl));
    in.Apply(Key(InputEventType::KeyUp, KeyCode::Unknown, 0));
    in.EndEvents();
    EXPECT_EQ(in.KeyModifiers(), 0) << "held at the last key event";
    EXPECT_EQ(in.KeyDownModifiers(KeyCode::Z), engine::kModCtrl);
    EXPECT_EQ(in.KeyDownModifiers(KeyCode::Y), 0) << "a key that did not go down: the modifiers held now";

    in.BeginFrame();
    in.Apply(Key(InputEventType::KeyDown, KeyCode::Y, engine::kModShift));
    in.EndEvents();
    EXPECT_EQ(in.KeyDownModifiers(KeyCode::Z), engine::kModShift) << "the last frame's press is forgotten";
    EXPECT_EQ(in.KeyDownModifiers(KeyCode::Y), engine::kModShift);
}

}  // namespace
