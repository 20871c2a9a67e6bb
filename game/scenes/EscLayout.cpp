#include "game/scenes/EscLayout.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Slider.h"
#include "game/board/World.h"
#include "game/frontend/Esc.h"
#include "game/settings/MenuData.h"
#include "game/settings/VolumeSetting.h"
#include "game/frontend/KeyboardFocus.h"
#include "game/ui/PanelPalette.h"
#include "game/frontend/PanelStyle.h"
#include "game/frontend/SeedText.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

const Color kTextColour = palette::kTextOnDark;

// The panel as drawn (Pictures/Panels/panel_settings). In a battle it stands
// above the bottom bar, so that the whole bar lies under the veil beside it.
const Vec2 kPanelSize{1000, 820};
const Vec2 kInMenu{0, 0};
const Vec2 kInBattle{0, 105};

const Vec2 kSliderSize(560, 64);

// The preset window sizes, smallest first; the native size follows the last.
const Resolution kPresets[] = {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};

// Makes a one-line label with no text yet; Build stores the returned node on Esc, which is how its
// text can be reached afterwards.
Node* Label(Node& parent, const std::string& name, Vec2 at, Vec2 size, int fontSize, Color colour,
            engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    Node* n = parent.Add<Node>(name);
    n->SetCentered(at, size);
    engine::Text& t = n->AddText("", fontSize, colour);
    t.wrap = false;
    t.alignment = align;
    return n;
}

engine::Slider* MakeSlider(Node& panel, const std::string& name, float y) {
    engine::Slider* s = engine::Slider::Create(panel, name, Color::Hex(0x1a120c), Color::Hex(0xe9c46a),
                                               "Pictures/Menu/slider_knob");
    s->SetCentered({110, y}, kSliderSize);
    // The travel from silence to full; VolumeSetting turns it into the mixer's level.
    s->minValue = 0;
    s->maxValue = 1;
    s->step = VolumeSetting::kStep;
    // Shown while the keys are on the slider: a soft glow behind the track and
    // a gold frame around the whole slider, as plain to see as a lit button.
    Node* focus = s->Add<Node>(KeyboardFocus::kSliderFocusName);
    const Vec2 frame = kSliderSize + Vec2(36, 8);
    focus->SetCentered({0, 0}, frame);
    focus->AddImage("", Color(1, 0.84f, 0.42f, 0.16f)).raycastTarget = false;
    focus->SetAsFirstSibling();
    constexpr float kEdge = 4;
    const Color gold = Color::Hex(0xffd36b);
    struct Edge {
        const char* name;
        Vec2 side;  // the frame's side as a fraction: (0.5, 1) the top
        bool horizontal;
    };
    for (const Edge& e : {Edge{"Top", {0.5f, 1}, true}, Edge{"Bottom", {0.5f, 0}, true},
                          Edge{"Left", {0, 0.5f}, false}, Edge{"Right", {1, 0.5f}, false}}) {
        Node* bar = focus->Add<Node>(e.name);
        bar->SetAnchored(e.side, e.side, {0, 0}, e.horizontal ? Vec2(frame.x, kEdge) : Vec2(kEdge, frame.y));
        bar->AddImage("", gold).raycastTarget = false;
    }
    focus->SetActive(false);
    return s;
}

}  // namespace

Esc* EscLayout::Build(Node& root, World& world, bool inBattle, bool canQuit) {
    Node* canvas = root.Add<Node>("EscCanvas");
    canvas->AddCanvas(kSortOrder);
    Esc* esc = canvas->Add<Esc>("Esc");
    esc->SetStretch();
    // The veil takes every press and hover: nothing behind the panel reacts.
    PanelStyle::Veil(*esc);
    esc->world = &world;
    esc->menuData = world.menuData;
    esc->audioMixer = world.audioMixer;
    esc->inBattle = inBattle;
    esc->screens.assign(std::begin(kPresets), std::end(kPresets));

    Node* panel = PanelStyle::Window(*esc, "Panel", inBattle ? kInBattle : kInMenu, kPanelSize,
                                     "Pictures/Panels/panel_settings");
    esc->title = PanelStyle::RibbonTitle(*panel, {0, 0}, kPanelSize, 44);
    PanelStyle::CloseBadge(*panel, {0, 0}, kPanelSize, [esc] { esc->CloseEsc(); });

    esc->music = Label(*panel, "Music", {-330, 220}, {220, 64}, 40, kTextColour, engine::TextAlign::MiddleRight);
    esc->sliderMusic = MakeSlider(*panel, "MusicSlider", 220);
    esc->sound = Label(*panel, "Sound", {-330, 120}, {220, 64}, 40, kTextColour, engine::TextAlign::MiddleRight);
    esc->sliderSound = MakeSlider(*panel, "SoundSlider", 120);

    Node* down = PanelStyle::Badge(*panel, "SizeDown", {-250, 10}, "Pictures/Menu/button_left", [esc] { esc->ChangeNumber(-1); });
    Node* up = PanelStyle::Badge(*panel, "SizeUp", {250, 10}, "Pictures/Menu/button_right", [esc] { esc->ChangeNumber(1); });
    esc->screen = Label(*panel, "Screen", {0, 10}, {380, 70}, 44, kTextColour);
    // The display mode and the two switches of play share a row; in the menu,
    // without the row of undo, it stands midway to the ways out.
    const float switches = inBattle ? -90 : -137;
    Node* full = PanelStyle::TextButton(*panel, "Full", {-310, switches}, {290, 84}, [esc] { esc->ChangeFull(); });
    esc->full = full->Find("Text");
    esc->displayButtons = {down, up, full};
    Node* preview = PanelStyle::TextButton(*panel, "Preview", {0, switches}, {290, 84}, [esc] { esc->ChangePreview(); });
    esc->preview = preview->Find("Text");
    // The language, by its own name, in the foot's left corner beside the seed.
    Node* language = PanelStyle::TextButton(*panel, "Language", {-385, -356}, {160, 52}, [esc] { esc->ChangeLanguage(); }, 28);
    esc->languageSwitch = language->Find("Text");
    Node* unlimited =
        PanelStyle::TextButton(*panel, "UnlimitedUndo", {310, switches}, {290, 84}, [esc] { esc->ChangeUnlimitedUndo(); });
    esc->unlimitedUndo = unlimited->Find("Text");
    // Taking a move back, and redoing it, between the switches and the ways out; only in a battle.
    esc->undoButton = PanelStyle::TextButton(*panel, "Undo", {-235, -184}, {440, 76}, [esc] { esc->UndoMove(); });
    esc->redoButton = PanelStyle::TextButton(*panel, "Redo", {235, -184}, {440, 76}, [esc] { esc->RedoMove(); });
    esc->undoButton->SetActive(inBattle);
    esc->redoButton->SetActive(inBattle);

    // A browser's page is left, not quit: there the two other ways out share the row.
    const float step = canQuit ? 310 : 155;
    Node* load = PanelStyle::TextButton(*panel, "Load", {-step, -280}, {290, 88}, [esc] { esc->OpenSave(); });
    esc->load = load->Find("Text");
    Node* back = PanelStyle::TextButton(*panel, "Back", {canQuit ? 0.0f : step, -280}, {290, 88}, [esc] { esc->BackToMenu(); });
    esc->back = back->Find("Text");
    Node* exit = PanelStyle::TextButton(*panel, "Exit", {310, -280}, {290, 88}, [esc] { esc->CloseGame(); });
    esc->exist = exit->Find("Text");
    if (!canQuit) exit->SetActive(false);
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
    button.highlightedColor = palette::kButtonHovered;
    return b;
}

}  // namespace game
