#pragma once
// The face shared by the choice cards (technologies, heroes): the card
// frame, a picture, a one-line name and a shrinking description, laid out
// from a few numbers so each panel keeps its own proportions.
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace game {

class CardFace {
public:
    struct Layout {
        engine::Vec2 picturePosition, pictureSize;
        engine::Vec2 namePosition, nameSize;
        int nameFontSize = 36;
        engine::Vec2 textPosition, textSize;
    };
    engine::Node* frame = nullptr;
    engine::Node* picture = nullptr;
    engine::Node* name = nullptr;
    engine::Node* description = nullptr;

    // Builds the face under card (objects "Frame", "Image", "Name", "Discription").
    static CardFace Build(engine::Node& card, const Layout& layout);
};

}  // namespace game
