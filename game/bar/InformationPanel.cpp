/*
 * Builds the floating description panel beside the pointer and fills, sizes, places and hides it.
 * Build leaves the panel and its two labels in Mouse, and the other functions reach them there,
 * doing nothing while they are missing. CountHover decides when to ask World for a description,
 * and DescribeBlock supplies the texts and counts how often a kind was described, which in turn
 * decides how early CountHover asks. Show writes the texts and fits the height before the panel
 * becomes visible.
 */
#include "game/bar/InformationPanel.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/ui/Painter.h"
#include "game/bar/ButtomUI.h"
#include "game/board/Block.h"
#include "game/board/World.h"
#include "game/input/DropPreview.h"
#include "game/input/Mouse.h"
#include "game/settings/MenuData.h"
#include "game/settings/Texts.h"
#include "game/ui/PanelPalette.h"

namespace game {

using enum BlockKind;

namespace {

const engine::Color kTitleColour = palette::kTitleOnDark;
const engine::Color kTextColour = palette::kTextOnDark;
// Title and description sizes in reference units (readable at 1280 x 720).
constexpr int kTitleSize = 34;
// Also the size FitHeight measures at, so the panel's height is chosen for unshrunk text.
constexpr int kTextMax = 25;
constexpr int kTextMin = 14;
constexpr float kLineSpacing = 1.1f;
// Left and right insets of the description, and the room taken by the title and the margins.
constexpr float kTextInsets = 48;
// The description is inset by 20 and 72 units vertically in Build, 92 in all, so this leaves 8 to
// spare. Change them together.
constexpr float kChrome = 100;
// The panel never gets shorter than a title and two lines.
constexpr float kMinHeight = 150;

// Relies on Build adding the content as the panel's first child; FitHeight does the same.
engine::Node* Content(const World& world) {
    return world.mouse && world.mouse->information ? world.mouse->information->Child(0) : nullptr;
}

std::string TextOf(engine::Node* node) { return node && node->text ? node->text->text : std::string(); }

}  // namespace

void InformationPanel::Build(Mouse& mouse) {
    // The panel's own rectangle is where its content sits beside the pointer,
    // so the follower keeps exactly what is seen on screen; the content is
    // placed from the pointer (the panel's pivot), not from the panel's centre.
    engine::Node* panel = mouse.Add<engine::Node>("Information");
    // Above the drop preview's marks, as the follower's other floating panel.
    panel->AddCanvas(DropPreview::kFloatingSortOrder);
    // The pivot is the pointer's place as a fraction of the panel, measured from its lower left
    // corner. If the width were 400 and kRightX 250, x would be (200 - 250) / 400 = -0.125: the
    // pointer lies an eighth of the width left of the panel.
    engine::Vec2 pointer((kWidth / 2 - kRightX) / kWidth, (kHeight / 2 - kContentY) / kHeight);
    panel->SetAnchored({0.5f, 0.5f}, pointer, {0, 0}, {kWidth, kHeight});
    engine::Node* content = panel->Add<engine::Node>("Content");
    // Anchored at the pointer's place and shifted by the same offsets, the content covers exactly
    // the panel's rectangle as built here.
    content->SetAnchored(pointer, {0.5f, 0.5f}, {kRightX, kContentY}, {kWidth, kHeight});
    // The picture must not catch hits, or the panel could come between the pointer and the cell it
    // describes.
    content->AddImage("Pictures/Panels/tooltip").raycastTarget = false;

    engine::Node* name = content->Add<engine::Node>("Name");
    name->SetAnchored({0.5f, 1}, {0.5f, 1}, {0, -18}, {kWidth - 44, 46});
    engine::Text& title = name->AddText("", kTitleSize, kTitleColour);
    // With wrapping off, a long name shrinks from 34 towards 14 to stay on one line.
    title.wrap = false;
    title.bestFit = true;
    title.minSize = kTextMin;
    title.maxSize = kTitleSize;
    name->outline = std::make_unique<engine::Outline>();
    name->outline->effectColor = engine::Color(0, 0, 0, 0.6f);
    name->outline->effectDistance = engine::Vec2(1.5f, -1.5f);

    engine::Node* text = content->Add<engine::Node>("Discription");
    text->SetStretch(kTextInsets / 2, 20, kTextInsets / 2, 72);
    engine::Text& body = text->AddText("", kTextMax, kTextColour);
    body.alignment = engine::TextAlign::UpperLeft;
    // Wrapping stays on here, so the size drops from 25 towards 14 only when the wrapped lines are
    // too tall for the rectangle.
    body.bestFit = true;
    body.minSize = kTextMin;
    body.maxSize = kTextMax;
    body.lineSpacing = kLineSpacing;

    panel->SetActive(false);
    mouse.information = panel;
    mouse.inforName = name;
    mouse.inforDiscrption = text;
}

// A missing label is skipped and the panel still appears. The height is fitted before activation,
// so the panel does not show up with the size of the previous text.
void InformationPanel::Show(World& world, const std::string& name, const std::string& discription) {
    Mouse* mouse = world.mouse;
    if (!mouse || !mouse->information) return;
    if (mouse->inforName && mouse->inforName->text) mouse->inforName->text->text = name;
    if (mouse->inforDiscrption && mouse->inforDiscrption->text) mouse->inforDiscrption->text->text = discription;
    FitHeight(*mouse, discription);
    mouse->information->SetActive(true);
}

// The caller must have checked mouse.information, as Show does. Without an engine there is nothing
// to measure with, and the old height stays.
void InformationPanel::FitHeight(Mouse& mouse, const std::string& discription) {
    engine::Node* content = mouse.information->Child(0);
    engine::Engine* engine = mouse.GetEngine();
    if (!content || !engine) return;
    // A short description gets a short panel; a long one shrinks its text to fit the tallest.
    engine::TextLayout layout = engine->painter().texts().Layout(discription, kTextMax,
                                                                 static_cast<int>(kWidth - kTextInsets), kLineSpacing);
    // Text 90 units tall gives a panel of 190; text 30 tall would give 130 and is raised to 150.
    // Above kHeight the panel stops growing and the label's best fit shrinks the text.
    float height = std::clamp(static_cast<float>(layout.height) + kChrome, kMinHeight, kHeight);
    content->sizeDelta.y = height;
    mouse.information->sizeDelta.y = height;
    // The pivot is a fraction of the height, so it must follow each new height to keep the panel's
    // centre kContentY from the pointer. If kContentY were 60, it would be 0.1 at a height of 150
    // and 0.3 at 300.
    mouse.information->pivot.y = (height / 2 - kContentY) / height;
}

void InformationPanel::KeepAboveBar(World& world) {
    if (world.mouse && world.buttomUI) world.mouse->KeepInformationClearOf(world.buttomUI->WorldRect(), true);
}

// The subject is forgotten even when no panel has been built.
void InformationPanel::Hide(World& world) {
    if (!world.mouse) return;
    world.mouse->ForgetInformationSubject();
    if (world.mouse->information) world.mouse->information->SetActive(false);
}

// Returns false with both texts untouched when the kind has no guide entry. Each success counts as
// one more description of that kind, so call it only when the texts are going to be used.
bool InformationPanel::DescribeBlock(World& world, const Block& cell, std::string& name, std::string& discription) {
    int kind = ToNumber(cell.kind);
    if (!world.datas || kind < 0 || kind >= static_cast<int>(world.datas->blockGuides.size())) return false;
    Language language = LanguageOf(world.menuData);
    BlockGuide& guide = world.datas->blockGuides[kind];
    guide.number += 1;
    name = TableText(language, "blockguide name", guide.name, guide.englishName);
    discription = TableText(language, "blockguide discription", guide.discription, guide.englishDis);
    // A wonder's level picks its own name, while the description stays the one shared by all
    // wonders. A level outside the table keeps the guide's general name.
    if (cell.kind == Wonder && cell.level >= 0 && cell.level < static_cast<int>(world.datas->wonderNames.size())) {
        const WonderName& wonder = world.datas->wonderNames[cell.level];
        name = TableText(language, "wondername name", wonder.name, wonder.english);
    }
    return true;
}

// No cell or an empty one leaves the count as it is. Both limits are compared for equality, so
// going on hovering past a limit does not ask again at every step.
void InformationPanel::CountHover(World& world) {
    Block* cell = world.showingBlock;
    if (!cell || cell->kind == Empty) return;
    world.showBlockCount += 1;
    if (world.showBlockCount == kFirstHoverSteps) {
        int kind = ToNumber(cell->kind);
        // A kind described fewer than kFirstTimes times, or one without a guide entry, is shown at
        // this first limit; a familiar one waits for kHoverSteps.
        bool known = world.datas && kind < static_cast<int>(world.datas->blockGuides.size()) &&
                     world.datas->blockGuides[kind].number >= kFirstTimes;
        if (!known) world.ShowInformation();
    }
    if (world.showBlockCount == kHoverSteps) world.ShowInformation();
}

void InformationPanel::PlaceContent(World& world, bool left) {
    if (engine::Node* content = Content(world)) content->anchoredPosition = {left ? kLeftX : kRightX, kContentY};
}

// The label keeps its last text after Hide, so the panel's active state has to be checked first; a
// hidden panel reads as "".
std::string InformationPanel::ShownName(const World& world) {
    if (!world.mouse || !world.mouse->information || !world.mouse->information->ActiveSelf()) return "";
    return TextOf(world.mouse->inforName);
}

std::string InformationPanel::ShownText(const World& world) {
    if (!world.mouse || !world.mouse->information || !world.mouse->information->ActiveSelf()) return "";
    return TextOf(world.mouse->inforDiscrption);
}

}  // namespace game
