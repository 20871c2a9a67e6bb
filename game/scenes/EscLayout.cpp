#include "game/scenes/EscLayout.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Slider.h"
#include "game/board/World.h"
#include "game/settings/Esc.h"
#include "game/settings/MenuData.h"
#include "game/frontend/PanelPalette.h"
#include "game/frontend/SeedText.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

const Color kTitleColour = palette::kTitleOnDark;
const Color kTextColour = palette::kTextOnDark;
const Color kButtonText = palette::kTextOnGold;

// The preset window sizes, smallest first; the native size follows the last.
const Resolution kPresets[] = {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};

Node* Label(Node& parent, const std::string& name, Vec2 at, Vec2 size, int fontSize, Color colour,
            engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    Node* n = parent.Add<Node>(name);
    n->SetCentered(at, size);
    engine::Text& t = n->AddText("", fontSize, colour);
    t.wrap = false;
    t.alignment = align;
    return n;
}

// A plaque button with a label child "Text"; pointing at it warms its tint.
Node* MakeButton(Node& parent, const std::string& name, Vec2 at, Vec2 size, const std::string& picture,
                 std::function<void()> onClick) {
    Node* b = parent.Add<Node>(name);
    b->SetCentered(at, size);
    b->AddImage(picture);
    engine::Button& button = b->AddButton(std::move(onClick));
    button.highlightedColor = Color(1, 0.86f, 0.55f, 1);
    button.pressedColor = Color(0.85f, 0.7f, 0.45f, 1);
    button.disabledColor = Color(0.45f, 0.45f, 0.45f, 0.8f);
    Node* text = b->Add<Node>("Text");
    text->SetStretch(12, 4, 12, 4);
    engine::Text& t = text->AddText("", 34, kButtonText);
    t.wrap = false;
    t.bestFit = true;
    t.minSize = 20;
    t.maxSize = 34;
    return b;
}

engine::Slider* MakeSlider(Node& panel, const std::string& name, float y) {
    engine::Slider* s = engine::Slider::Create(panel, name, Color::Hex(0x1a120c), Color::Hex(0xe9c46a),
                                               "Pictures/Menu/slider_knob");
    s->SetCentered({110, y}, {560, 64});
    s->minValue = EscLayout::kMinDb;
    s->maxValue = EscLayout::kMaxDb;
    s->step = EscLayout::kStepDb;
    return s;
}

}  // namespace

Esc* EscLayout::Build(Node& root, World& world, bool inBattle) {
    Node* canvas = root.Add<Node>("EscCanvas");
    canvas->AddCanvas(kSortOrder);
    Esc* esc = canvas->Add<Esc>("Esc");
    esc->SetStretch();
    // The dimmed backdrop takes every press: nothing behind the panel reacts.
    esc->AddImage("", Color(0, 0, 0, 0.55f));
    esc->world = &world;
    esc->menuData = world.menuData;
    esc->audioMixer = world.audioMixer;
    esc->inBattle = inBattle;
    esc->screens.assign(std::begin(kPresets), std::end(kPresets));

    Node* panel = esc->Add<Node>("Panel");
    panel->SetCentered({0, 0}, {1000, 820});
    panel->AddImage("Pictures/Panels/panel_settings");
    esc->title = Label(*panel, "Title", {0, 338}, {600, 80}, 56, kTitleColour);
    MakeButton(*panel, "Close", {430, 338}, {84, 84}, "Pictures/Menu/button_close", [esc] { esc->CloseEsc(); });

    esc->music = Label(*panel, "Music", {-330, 200}, {220, 64}, 40, kTextColour, engine::TextAlign::MiddleRight);
    esc->sliderMusic = MakeSlider(*panel, "MusicSlider", 200);
    esc->sound = Label(*panel, "Sound", {-330, 100}, {220, 64}, 40, kTextColour, engine::TextAlign::MiddleRight);
    esc->sliderSound = MakeSlider(*panel, "SoundSlider", 100);

    Node* down = MakeButton(*panel, "SizeDown", {-250, -10}, {84, 84}, "Pictures/Menu/button_left",
                            [esc] { esc->ChangeNumber(-1); });
    Node* up = MakeButton(*panel, "SizeUp", {250, -10}, {84, 84}, "Pictures/Menu/button_right",
                          [esc] { esc->ChangeNumber(1); });
    esc->screen = Label(*panel, "Screen", {0, -10}, {380, 70}, 44, kTextColour);
    Node* full = MakeButton(*panel, "Full", {0, -110}, {460, 84}, "Pictures/Menu/button", [esc] { esc->ChangeFull(); });
    esc->full = full->Find("Text");
    esc->displayButtons = {down, up, full};
    // The drop preview's switch, between the display settings and the ways out.
    Node* preview = MakeButton(*panel, "Preview", {0, -200}, {460, 76}, "Pictures/Menu/button",
                               [esc] { esc->ChangePreview(); });
    esc->preview = preview->Find("Text");

    Node* load = MakeButton(*panel, "Load", {-310, -290}, {290, 88}, "Pictures/Menu/button", [esc] { esc->OpenSave(); });
    esc->load = load->Find("Text");
    Node* back = MakeButton(*panel, "Back", {0, -290}, {290, 88}, "Pictures/Menu/button", [esc] { esc->BackToMenu(); });
    esc->back = back->Find("Text");
    Node* exit = MakeButton(*panel, "Exit", {310, -290}, {290, 88}, "Pictures/Menu/button", [esc] { esc->CloseGame(); });
    esc->exist = exit->Find("Text");
    // Small at the panel's foot, under the ways out.
    esc->seed = SeedText::Build(*panel, {0, -366}, 600);

    esc->SetActive(false);
    world.esc = esc;
    return esc;
}

Node* EscLayout::BuildOpenButton(Node& canvas, World& world) {
    Node* b = canvas.Add<Node>("escButton");
    b->SetAnchored({1, 1}, {1, 1}, {-24, -24}, {96, 96});
    b->AddImage("Pictures/Menu/button_settings");
    engine::Button& button = b->AddButton([&world] {
        if (world.openMenu == nullptr) world.OpenEsc();
    });
    button.highlightedColor = Color(1, 0.86f, 0.55f, 1);
    return b;
}

}  // namespace game
