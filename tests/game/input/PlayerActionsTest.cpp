// The keys and buttons of the player's actions, read from the engine's input
// state as a frame leaves it: the modifiers that keep a key from its action,
// the board's extra keys, the stick as the D-pad, and the button that stands
// for a key's action.
#include "game/input/PlayerActions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using engine::ControllerButton;
using engine::InputEvent;
using engine::InputEventType;
using engine::KeyCode;
using game::PlayerAction;
using game::PlayerActions;

// The modifiers travel inside the key event itself, as a bit mask that may join several with |, so
// a chord such as Ctrl+Z needs no separate press of Ctrl.
InputEvent KeyDown(KeyCode key, int mods = 0) {
    InputEvent e;
    e.type = InputEventType::KeyDown;
    e.key = key;
    e.modifiers = mods;
    return e;
}

InputEvent ButtonDown(ControllerButton button) {
    InputEvent e;
    e.type = InputEventType::ControllerButtonDown;
    e.padButton = button;
    return e;
}

// The value is signed: the table below expects Down from -0.9 on LeftY, so negative is down on
// that axis.
InputEvent Stick(engine::ControllerAxis axis, float value) {
    InputEvent e;
    e.type = InputEventType::ControllerAxisMotion;
    e.axis = axis;
    e.axisValue = value;
    return e;
}

// One row of the table: a single event and its full result. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits or underscores. An empty set means the
// event must take nothing.
struct ActionCase {
    const char* name;
    InputEvent event;
    std::set<PlayerAction> taken;  // every action the event takes, and no other
};

// Kept by hand. An action left out of this list is not checked by the loops below, and the tests
// would still pass, so a new action has to be added here too.
constexpr PlayerAction kAll[] = {
    PlayerAction::Confirm,   PlayerAction::Back,       PlayerAction::Left,          PlayerAction::Right,
    PlayerAction::Up,        PlayerAction::Down,       PlayerAction::BoardLeft,     PlayerAction::BoardRight,
    PlayerAction::BoardUp,   PlayerAction::BoardDown,  PlayerAction::NextChoice,    PlayerAction::PreviousChoice,
    PlayerAction::Technology, PlayerAction::NextHero,  PlayerAction::NextSkill,     PlayerAction::PreviousSkill,
    PlayerAction::Settings,  PlayerAction::Undo,       PlayerAction::Redo,
};

class PlayerActionsTest : public ::testing::TestWithParam<ActionCase> {};

// Checks both directions for one event in one frame. For UpArrow, Up and BoardUp must be taken and
// the other 17 actions in kAll must not.
TEST_P(PlayerActionsTest, TheEventTakesExactlyItsActions) {
    engine::Input in;
    in.BeginFrame(0);
    in.Apply(GetParam().event);
    in.EndEvents();
    for (PlayerAction a : kAll) {
        // Without the trace a failure would show only true against false, not which action
        // differed.
        SCOPED_TRACE(static_cast<int>(a));
        EXPECT_EQ(PlayerActions::Taken(in, a), GetParam().taken.count(a) > 0);
    }
}

// Neighbouring rows differ by a modifier or a device. Shift leaves Space as Confirm but turns Tab
// from NextChoice into PreviousChoice, and adding Alt to Ctrl+Z takes the undo away. An arrow or a
// D-pad direction takes both the plain and the board action, W only the board's.
INSTANTIATE_TEST_SUITE_P(
    KeysAndButtons, PlayerActionsTest,
    ::testing::Values(
        ActionCase{"Enter", KeyDown(KeyCode::Return), {PlayerAction::Confirm}},
        ActionCase{"AltEnterIsTheDisplayModeKey", KeyDown(KeyCode::KeypadEnter, engine::kModAlt), {}},
        ActionCase{"ShiftSpace", KeyDown(KeyCode::Space, engine::kModShift), {PlayerAction::Confirm}},
        ActionCase{"ButtonA", ButtonDown(ControllerButton::A), {PlayerAction::Confirm}},
        ActionCase{"Escape", KeyDown(KeyCode::Escape), {PlayerAction::Back}},
        ActionCase{"ButtonB", ButtonDown(ControllerButton::B), {PlayerAction::Back}},
        ActionCase{"Tab", KeyDown(KeyCode::Tab), {PlayerAction::NextChoice}},
        ActionCase{"ShiftTab", KeyDown(KeyCode::Tab, engine::kModShift), {PlayerAction::PreviousChoice}},
        ActionCase{"UpArrow", KeyDown(KeyCode::Up), {PlayerAction::Up, PlayerAction::BoardUp}},
        ActionCase{"WIsTheBoardsOnly", KeyDown(KeyCode::W), {PlayerAction::BoardUp}},
        ActionCase{"DpadLeft", ButtonDown(ControllerButton::DpadLeft), {PlayerAction::Left, PlayerAction::BoardLeft}},
        ActionCase{"StickDown", Stick(engine::ControllerAxis::LeftY, -0.9f),
                   {PlayerAction::Down, PlayerAction::BoardDown}},
        ActionCase{"TheRightStickMovesNothing", Stick(engine::ControllerAxis::RightX, 1), {}},
        ActionCase{"C", KeyDown(KeyCode::C), {PlayerAction::Technology}},
        ActionCase{"ButtonX", ButtonDown(ControllerButton::X), {PlayerAction::Technology}},
        ActionCase{"ButtonY", ButtonDown(ControllerButton::Y), {PlayerAction::NextHero}},
        ActionCase{"RightShoulder", ButtonDown(ControllerButton::RightShoulder), {PlayerAction::NextSkill}},
        ActionCase{"LeftShoulder", ButtonDown(ControllerButton::LeftShoulder), {PlayerAction::PreviousSkill}},
        ActionCase{"Start", ButtonDown(ControllerButton::Start), {PlayerAction::Settings}},
        ActionCase{"ADigitIsAWellNotAnAction", KeyDown(KeyCode::Digit3), {}},
        ActionCase{"CtrlZ", KeyDown(KeyCode::Z, engine::kModCtrl), {PlayerAction::Undo}},
        ActionCase{"ZAloneIsNothing", KeyDown(KeyCode::Z), {}},
        ActionCase{"CtrlShiftZ", KeyDown(KeyCode::Z, engine::kModCtrl | engine::kModShift), {PlayerAction::Redo}},
        ActionCase{"CtrlY", KeyDown(KeyCode::Y, engine::kModCtrl), {PlayerAction::Redo}},
        ActionCase{"CtrlAltZIsNotUndo", KeyDown(KeyCode::Z, engine::kModCtrl | engine::kModAlt), {}},
        ActionCase{"ButtonBack", ButtonDown(ControllerButton::Back), {PlayerAction::Undo}}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// The action must come from the modifiers the Z event carried, not from what is held when the
// frame ends. Ctrl is up again before EndEvents, so reading the final state would lose the undo.
TEST(PlayerActionsChordTest, AChordTypedWithinOneFrameTakesTheActionOfItsModifiers) {
    engine::Input in;
    in.BeginFrame(0);
    in.Apply(KeyDown(KeyCode::Z, engine::kModCtrl));
    InputEvent ctrlUp;
    ctrlUp.type = InputEventType::KeyUp;
    ctrlUp.key = KeyCode::Unknown;  // the modifier key itself
    in.Apply(ctrlUp);
    in.EndEvents();
    EXPECT_TRUE(PlayerActions::Taken(in, PlayerAction::Undo));
    // Redo shares the Z key and differs by Shift alone, so it must stay false here.
    EXPECT_FALSE(PlayerActions::Taken(in, PlayerAction::Redo));
}

// Unknown is the answer for a key without a button, even one with an action: Tab takes NextChoice
// yet has none.
TEST(PlayerActionsButtonTest, AKeysButtonIsTheButtonOfItsAction) {
    struct Case {
        KeyCode key;
        ControllerButton button;
    } cases[] = {
        {KeyCode::Space, ControllerButton::A},      {KeyCode::Return, ControllerButton::A},
        {KeyCode::Escape, ControllerButton::B},     {KeyCode::Down, ControllerButton::DpadDown},
        {KeyCode::D, ControllerButton::DpadRight},  {KeyCode::C, ControllerButton::X},
        {KeyCode::H, ControllerButton::Y},          {KeyCode::Tab, ControllerButton::Unknown},
        {KeyCode::Digit1, ControllerButton::Unknown}, {KeyCode::F11, ControllerButton::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::KeyName(c.key));
        EXPECT_EQ(PlayerActions::ButtonFor(c.key), c.button);
        // The button takes the key's action.
        if (c.button == ControllerButton::Unknown) continue;
        // Two fresh inputs for each key, so neither press shows in the other and nothing carries
        // over from the case before.
        engine::Input byKey, byButton;
        byKey.Apply(KeyDown(c.key));
        byButton.Apply(ButtonDown(c.button));
        byKey.EndEvents();
        byButton.EndEvents();
        for (PlayerAction a : kAll) {
            // Tested one way only, because a button may take more than its key: W takes just
            // BoardUp, while a D-pad direction also takes the plain one.
            if (PlayerActions::Taken(byKey, a)) EXPECT_TRUE(PlayerActions::Taken(byButton, a)) << static_cast<int>(a);
        }
    }
}

// One input runs through the whole test, so the order of the steps matters: each check depends on
// the device used last.
TEST(PlayerActionsHintTest, TheHintsNameTheDeviceInUse) {
    engine::Input in;
    EXPECT_FALSE(PlayerActions::ControllerInUse(in)) << "nothing used yet";
    in.Apply(ButtonDown(ControllerButton::Guide));
    EXPECT_TRUE(PlayerActions::ControllerInUse(in));
    EXPECT_EQ(PlayerActions::ContinueHint(true, game::Language::English), "Press A to continue");
    EXPECT_EQ(PlayerActions::ContinueHint(false, game::Language::Chinese), "点击或按空格键继续");
    // With a controller the passed text gives way to the button's wording; without one, the next
    // line expects it back unchanged.
    EXPECT_EQ(PlayerActions::GuideHint(true, game::Language::Chinese, "点击右键继续。"), "按 A 键继续。");
    EXPECT_EQ(PlayerActions::GuideHint(false, game::Language::English, "Right click to continue."), "Right click to continue.");
    in.Apply(KeyDown(KeyCode::Tab));
    EXPECT_FALSE(PlayerActions::ControllerInUse(in)) << "a key since";
    // Applied while the keyboard is the device in use, so a false result shows that 0.2 did not
    // switch it. The same axis at 0.8 then does.
    in.Apply(Stick(engine::ControllerAxis::LeftX, 0.2f));
    EXPECT_FALSE(PlayerActions::ControllerInUse(in)) << "a stick inside its dead zone is no use";
    in.Apply(Stick(engine::ControllerAxis::LeftX, 0.8f));
    EXPECT_TRUE(PlayerActions::ControllerInUse(in));
}

}  // namespace
