/*
 * Turns a game's seed into a translated label: Build makes the label empty, and Show later writes
 * the result of Text into it, so one label can be refilled when the seed or the language changes.
 */
#include "game/frontend/SeedText.h"

#include "game/settings/Texts.h"

#include "engine/scene/Node.h"

namespace game {

namespace {

// Quieter than the panels' body text: it is there to be found, not read.
const engine::Color kSeedColour = engine::Color(0.85f, 0.8f, 0.7f, 0.7f);
constexpr float kHeight = 34;

}  // namespace

std::string SeedText::Text(std::optional<uint64_t> seed, Language language) {
    if (!seed) return "";
    return Fill(Tr(language, "Seed {0}"), {std::to_string(*seed)});
}

engine::Node* SeedText::Build(engine::Node& parent, engine::Vec2 at, float width) {
    engine::Node* label = parent.Add<engine::Node>("Seed");
    label->SetCentered(at, {width, kHeight});
    engine::Text& text = label->AddText("", kFontSize, kSeedColour);
    text.wrap = false;
    return label;
}

void SeedText::Show(engine::Node* label, std::optional<uint64_t> seed, Language language) {
    // Without a seed Text gives an empty string, so a label filled earlier is cleared.
    if (label && label->text) label->text->text = Text(seed, language);
}

}  // namespace game
