#include "testkit/game/scenes/BenchScene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Painter.h"

namespace game {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr uint32_t kBackground = 0x1d2b3a;
constexpr uint32_t kLabelColour = 0xf4e9c8;
constexpr float kTwoPi = 6.28318531f;

// Owns the tiles of one bench screen: sets the clear colour while the scene
// stands and, when animating, moves and tints every tile each frame.
class BenchBoard : public Node {
public:
    BenchBoard(Node* tiles, bool animate) : Node("BenchBoard"), tiles_(tiles), animate_(animate) {}

    void Awake() override {
        engine::Painter& painter = GetEngine()->painter();
        savedClear_ = painter.clearColor;
        // The background is the clear colour: no full-screen rectangle on top of it.
        painter.clearColor = Color::Hex(kBackground);
    }
    void OnDestroy() override {
        if (GetEngine()) GetEngine()->painter().clearColor = savedClear_;
    }

    void Update(float) override {
        if (!animate_) return;
        float t = static_cast<float>(GetEngine()->time().unscaledTime);
        for (size_t i = 0; i < tiles_->ChildCount(); ++i) {
            Node* tile = tiles_->Child(i);
            // Each tile circles a few pixels around its cell at half a turn a
            // second and its picture pulses between 80 % and 100 % brightness,
            // phases spread over the grid so that no two neighbours move alike.
            float phase = static_cast<float>(i) * 0.37f;
            float dx = 8 * std::sin(kTwoPi * 0.5f * t + phase);
            float dy = 6 * std::cos(kTwoPi * 0.5f * t + phase * 1.3f);
            int column = static_cast<int>(i) % BenchScene::kColumns, row = static_cast<int>(i) / BenchScene::kColumns;
            tile->anchoredPosition = {column * BenchScene::kCellWidth + dx, -(row * BenchScene::kCellHeight + dy)};
            float v = 0.8f + 0.2f * (0.5f + 0.5f * std::sin(kTwoPi * t + phase));
            if (Node* picture = tile->Child(0); picture && picture->image) picture->image->color = Color(v, v, v, 1);
        }
    }

private:
    Node* tiles_;
    bool animate_;
    Color savedClear_;
};

void Build(Node& root, const engine::Resources& resources, bool animate) {
    Node* canvas = root.Add<Node>("Canvas");
    canvas->AddCanvas(0);
    Node* tiles = canvas->Add<Node>("Tiles");
    tiles->SetStretch();
    std::vector<std::string> pictures = BenchScene::TilePictures(resources);
    if (pictures.empty()) engine::Log::Warning("[Bench] No block pictures found: the tiles are plain colour");
    for (int i = 0; i < BenchScene::kColumns * BenchScene::kRows; ++i) {
        int column = i % BenchScene::kColumns, row = i / BenchScene::kColumns;
        Node* tile = tiles->Add<Node>("Tile" + std::to_string(i));
        // Cells from the top left, row by row.
        tile->SetAnchored({0, 1}, {0, 1}, {column * BenchScene::kCellWidth, -row * BenchScene::kCellHeight},
                          {BenchScene::kCellWidth, BenchScene::kCellHeight});
        Node* picture = tile->Add<Node>("Picture");
        // Centred across the cell, 2 units below its top edge.
        picture->SetAnchored({0, 1}, {0, 1}, {(BenchScene::kCellWidth - BenchScene::kPictureSize) / 2, -2},
                             {BenchScene::kPictureSize, BenchScene::kPictureSize});
        picture->AddImage(pictures.empty() ? "" : pictures[i % pictures.size()],
                          pictures.empty() ? Color::Hex(0x6a8caf) : Color::White());
        Node* label = tile->Add<Node>("Label");
        // The strip under the picture, the full width of the cell.
        label->SetAnchored({0, 1}, {0, 1}, {0, -82}, {BenchScene::kCellWidth, 26});
        label->AddText("方块 " + std::to_string(i), BenchScene::kLabelSize, Color::Hex(kLabelColour));
    }
    root.Add<BenchBoard>(tiles, animate);
}

}  // namespace

std::vector<std::string> BenchScene::TilePictures(const engine::Resources& resources) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(resources.Root()) / "Pictures/Blocks", ec))
        if (entry.path().extension() == ".svg") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    for (std::string& n : names) n = "Pictures/Blocks/" + n;
    return names;
}

void BenchScene::Register(engine::Engine& engine) {
    engine.RegisterScene("Bench", [](Node& root, engine::Engine& e) { Build(root, e.resources(), false); });
    engine.RegisterScene("BenchAnimated", [](Node& root, engine::Engine& e) { Build(root, e.resources(), true); });
}

}  // namespace game
