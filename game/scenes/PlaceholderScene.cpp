#include "game/scenes/PlaceholderScene.h"

#include "engine/scene/Node.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

Node& PlaceholderScene::Build(Node& root, const std::string& chinese, const std::string& english,
                              const std::vector<Choice>& choices) {
    Node* canvas = root.Add<Node>("Canvas");
    canvas->AddCanvas(0);
    Node* back = canvas->Add<Node>("Background");
    back->SetStretch();
    back->AddImage("", Color::Hex(0x1d2b3a));
    Node* band = canvas->Add<Node>("Band");
    band->SetCentered({0, 180}, {1400, 260});
    band->AddImage("", Color::Hex(0x2e4a62));
    Node* zh = band->Add<Node>("TitleChinese");
    zh->SetCentered({0, 50}, {1300, 110});
    zh->AddText(chinese, 84, Color::Hex(0xf4e9c8));
    Node* en = band->Add<Node>("TitleEnglish");
    en->SetCentered({0, -60}, {1300, 90});
    en->AddText(english, 60, Color::Hex(0xd8c9a0));
    // Buttons go down from -80 in steps of 104 (-80, -184, -288), leaving 20 units between them.
    // Nothing limits the count, so a long list runs off the bottom; an empty one leaves just the
    // titles.
    float y = -80;
    for (const Choice& c : choices) {
        Node* b = canvas->Add<Node>(c.name);
        b->SetCentered({0, y}, {640, 84});
        b->AddImage("", Color::Hex(0xc9a65a));
        b->AddButton(c.onClick);
        Node* label = b->Add<Node>("Label");
        label->SetStretch(10, 6, 10, 6);
        label->AddText(c.label, 36, Color::Hex(0x1d2b3a));
        y -= 104;
    }
    return *canvas;
}

}  // namespace game
