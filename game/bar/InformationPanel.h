#pragma once
// The information panel that the pointer follower carries: a title and a
// description for the board cell or bar slot under the pointer. This builds
// the panel under the follower and fills it; the follower keeps it on screen.
#include <string>

#include "engine/scene/Node.h"

namespace game {

class Block;
class Mouse;
class World;

class InformationPanel {
public:
    // Where the panel's content sits beside the pointer: to its right, or
    // to its left for slots that ask for it (Resource::bestright).
    static constexpr float kRightX = 192;
    static constexpr float kLeftX = -180;
    static constexpr float kContentY = 60;
    // The content's size: room for the longest description at a readable size.
    static constexpr float kWidth = 380;
    static constexpr float kHeight = 300;

    // Builds the hidden panel under the follower and wires its three fields.
    static void Build(Mouse& mouse);
    // Shows the panel with a title and a description (nothing without a follower or panel).
    static void Show(World& world, const std::string& name, const std::string& discription);
    static void Hide(World& world);
    // Keeps the shown panel above the bottom bar, clear of every slot and
    // skill in it (for what the bar's items describe).
    static void KeepAboveBar(World& world);
    // The description of a cell in the current language, counting the showing
    // (a wonder is named by its own name); false when there is none to show.
    static bool DescribeBlock(World& world, const Block& cell, std::string& name, std::string& discription);
    // Fixed steps of hovering before a cell is described: the first times,
    // and always; and how many first times there are per kind.
    static constexpr int kFirstHoverSteps = 25;
    static constexpr int kHoverSteps = 100;
    static constexpr int kFirstTimes = 2;
    // One fixed step of hovering over World::showingBlock: describes it when it has been hovered long enough.
    static void CountHover(World& world);
    // Moves the content beside the pointer (to the left or back to the right).
    static void PlaceContent(World& world, bool left);
    // Fits the panel's height to a description (the content stays centred beside the pointer).
    static void FitHeight(Mouse& mouse, const std::string& discription);
    // The title and description shown now ("" while hidden), for the state dump.
    static std::string ShownName(const World& world);
    static std::string ShownText(const World& world);
};

}  // namespace game
