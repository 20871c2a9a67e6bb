#include "game/calendar/AgePage.h"

#include "engine/anim/AnimController.h"
#include "engine/scene/Engine.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

// The card (the panel picture is 1200 x 760) and the era picture on it,
// which keeps the 16:9 of the era backgrounds.
constexpr Vec2 kCardSize{1200, 760};
constexpr Vec2 kPictureSize{624, 351};
constexpr float kPictureY = 95;
// Dark on the card's gold title band, light on its dark body.
const Color kTitleColor = Color::Hex(0x3a2208);
const Color kTextColor = Color::Hex(0xeee2c8);
// The hint is on the page from its first frame, faint while a click would
// still be ignored, then in full gold.
const Color kHintColor = Color::Hex(0xe9c46a);
constexpr float kHintWaiting = 0.4f;

}  // namespace

AgePage::AgePage(std::string name) : Node(std::move(name)) {}

AgePage* AgePage::Build(Node& parent) {
    AgePage* page = parent.Add<AgePage>("AgePage");
    page->SetStretch();
    page->AddCanvas(kSortOrder);
    page->AddGroup();
    // The dim backdrop takes every press: nothing beneath reacts while the page is up.
    page->AddImage("", Color(0.05f, 0.03f, 0.02f, 0.72f));

    Node* card = page->Add<Node>("Card");
    card->SetCentered({0, 40}, kCardSize);
    card->AddImage("Pictures/Panels/panel_era_page").raycastTarget = false;

    Node* picture = card->Add<Node>("Picture");
    picture->SetCentered({0, kPictureY}, kPictureSize);
    picture->AddImage("").raycastTarget = false;
    page->picture = picture;

    Node* title = card->Add<Node>("Title");
    title->SetCentered({0, 352}, {700, 52});
    title->AddText("", 40, kTitleColor).wrap = false;
    page->title = title;

    Node* text = card->Add<Node>("Text");
    text->SetCentered({0, -190}, {980, 190});
    engine::Text& t = text->AddText("", 32, kTextColor);
    t.lineSpacing = 1.15f;
    page->discription = text;

    // The hint's own group makes it faint while the page waits; the page's
    // animation pulses the label inside.
    Node* hintArea = card->Add<Node>("Hint");
    hintArea->SetCentered({0, -326}, {900, 44});
    hintArea->AddGroup().alpha = kHintWaiting;
    hintArea->group->blocksRaycasts = false;
    Node* hint = hintArea->Add<Node>("Text");
    hint->SetStretch();
    engine::Text& h = hint->AddText("", 30, kHintColor);
    h.wrap = false;
    h.bestFit = true;
    h.minSize = 20;
    h.maxSize = 30;
    hint->outline = std::make_unique<engine::Outline>();
    hint->outline->effectColor = Color(0, 0, 0, 0.7f);
    hint->outline->effectDistance = engine::Vec2(2, -2);
    page->hint = hint;

    page->SetActive(false);
    return page;
}

void AgePage::Awake() {
    if (engine::Engine* e = GetEngine()) animator.SetController(e->anims().Get("agePage"));
    animator.SetTarget(this);
    animator.RegisterEvent("EndClose", [this] { EndClose(); });
    animator.SetEnabled(false);
}

void AgePage::Open() {
    SetActive(true);
    if (Node* area = hint ? hint->Parent() : nullptr; area && area->group) area->group->alpha = kHintWaiting;
    animator.SetBool("disAppear", false);
    // Enabling starts the opening from its first frame.
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    animator.Update(0, 0);
}

void AgePage::HintReady() {
    if (Node* area = hint ? hint->Parent() : nullptr; area && area->group) area->group->alpha = 1;
}

bool AgePage::HintIsReady() const {
    const Node* area = hint ? hint->Parent() : nullptr;
    return area && area->group && area->group->alpha >= 1;
}

void AgePage::Close() {
    animator.SetBool("disAppear", true);
    // Without its animation the page closes at once.
    if (!animator.HasMotion()) EndClose();
}

void AgePage::Update(float deltaTime) {
    if (!animator.IsEnabled()) return;
    float unscaled = GetEngine() ? GetEngine()->time().unscaledDeltaTime : deltaTime;
    animator.Update(deltaTime, unscaled);
}

void AgePage::EndClose() {
    animator.SetEnabled(false);
    SetActive(false);
}

}  // namespace game
