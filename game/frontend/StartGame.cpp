/*
 * Runs the guide as a small state machine around count. Start shows page 0, fills in the texts and
 * wires the button; the button, clicks on the guide and the input read in Update then all lead to
 * NextStep, which hides one page and shows the next, or ends the guide and stores its flag. Hard()
 * picks which of the two page lists and target lists is in use, while the translated texts go to
 * both. PlaceMarker runs on page turns and again in each LateUpdate.
 */
#include "game/frontend/StartGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/board/World.h"
#include "game/progression/ChooseHero.h"
#include "game/GameServices.h"
#include "game/settings/MenuData.h"
#include "game/input/PlayerActions.h"
#include "game/settings/Texts.h"

namespace game {

const char* const StartGame::kTitle = N_("Right click to continue.");
// Entry i is the text of texts[i], so the order here is the page order. N_ only marks a string for
// translation; Tr looks it up when the text is set, which lets ChangeLanguage switch languages
// later.
const char* const StartGame::kTexts[kNormalPages] = {
    N_("You can drag block or switch with another block.  If there are 3 same blocks together, they will combine and "
    "gather resources.   Every move or combine will make a new block.  You can not move now because the game hasn't "
    "started yet."),
    N_("Food will be consumed every move.  The game ends when the food is less than zero."),
    N_("Industry will be consumed after using skills."),
    N_("The accumulation of culture will discover new technology."),
    N_("Drag the skill onto block to use."),
    N_("Please lead humans to Victory!"),
};
const char* const StartGame::kHardTexts[kHardPages] = {
    N_("There are rich resources when the block appear,\n but become less every turn."),
    N_("It costs more resources in Hero Mode,\n so plan more carefully please."),
    N_("You can choose heroes in every new Era,\n they will make a huge difference if be used appropriately"),
    N_("Please lead humans to Victory!"),
};

namespace {

// How far the frame stands out around what it points at, in reference units.
constexpr float kMarkerMargin = 14;

// The label is the node itself if it carries a text, else its child named "Text"; this serves the
// heading, the pages and the button alike.
void SetText(engine::Node* page, const std::string& value) {
    if (!page) return;
    engine::Node* label = page->text ? page : page->Find("Text");
    if (label && label->text) label->text->text = value;
}

std::string TextOf(const engine::Node* page) {
    if (!page) return "";
    const engine::Node* label = page->text ? page : page->Find("Text");
    return label && label->text ? label->text->text : "";
}

}  // namespace

bool StartGame::Hard() const { return world && world->menuData && world->menuData->hard != 0; }

void StartGame::Start() {
    AllPosition();
    ChangeLanguage();
    if (continueButton && continueButton->button) {
        // Old listeners go first, so that running Start again does not make one press turn two
        // pages.
        continueButton->button->RemoveAllListeners();
        continueButton->button->AddListener([this] { NextStep(); });
        continueButton->SetActive(true);
    }
    PlaceMarker();
}

// Both lists are hidden, so pages of the other mode cannot stay up. count is not reset, so it must
// be 0 here for the page shown and the page counted to agree.
void StartGame::AllPosition() {
    for (engine::Node* page : texts)
        if (page) page->SetActive(false);
    for (engine::Node* page : hardTexts)
        if (page) page->SetActive(false);
    const std::vector<engine::Node*>& pages = Pages();
    if (!pages.empty() && pages[0]) pages[0]->SetActive(true);
}

void StartGame::ShowTitle(bool controller) {
    controllerTitle_ = controller;
    Language language = LanguageOf(world ? world->menuData : nullptr);
    SetText(title, PlayerActions::GuideHint(controller, language, Tr(language, kTitle)));
}

void StartGame::ChangeLanguage() {
    Language language = LanguageOf(world ? world->menuData : nullptr);
    SetText(title, PlayerActions::GuideHint(controllerTitle_, language, Tr(language, kTitle)));
    for (size_t i = 0; i < texts.size() && i < static_cast<size_t>(kNormalPages); ++i) SetText(texts[i], Tr(language, kTexts[i]));
    for (size_t i = 0; i < hardTexts.size() && i < static_cast<size_t>(kHardPages); ++i)
        SetText(hardTexts[i], Tr(language, kHardTexts[i]));
    SetText(continueButton, Tr(language, "Continue"));
}

void StartGame::NextStep() {
    // Only the guide on screen turns its pages (a second press in the frame it closed does nothing).
    if (!Showing()) return;
    if (world) world->AcceptMove(Move::GuidePage());
    const std::vector<engine::Node*>& pages = Pages();
    if (count >= 0 && count < static_cast<int>(pages.size()) && pages[count]) pages[count]->SetActive(false);
    int left = count;
    count += 1;
    // left is the page just closed: with kHeroPage at 2, this holds as count goes from 1 to 2. The
    // two heroes are picked before the choice opens.
    if (Hard() && left == kHeroPage - 1 && world && world->chooseHero) {
        world->chooseHero->PickTwoHero();
        world->chooseHero->OpenChoose();
    }
    // A list of six pages ends when count goes from 5 to 6. With an empty list, the first press
    // already ends the guide.
    if (count >= static_cast<int>(pages.size())) {
        if (Hard())
            EndHardGuide();
        else
            EndNormalGuide();
        return;
    }
    if (pages[count]) pages[count]->SetActive(true);
    PlaceMarker();
}

void StartGame::EndNormalGuide() {
    // Hidden first: Showing() is false from here on, so a further NextStep returns at once. The
    // flag goes to menuData for the running game and to prefs for later runs.
    SetActive(false);
    if (world && world->menuData) world->menuData->finishGuide = 1;
    if (world && world->services) world->services->prefs.SetInt("finishGuide", 1);
    if (continueButton) continueButton->SetActive(false);
    engine::Log::Info("[StartGame] 新手引导已完成。");
}

void StartGame::EndHardGuide() {
    SetActive(false);
    if (world && world->menuData) world->menuData->finishHardGuide = 1;
    if (world && world->services) world->services->prefs.SetInt("finishHardGuide", 1);
    if (continueButton) continueButton->SetActive(false);
    engine::Log::Info("[StartGame] 英雄模式引导已完成。");
}

void StartGame::Update(float) {
    if (!GetEngine() || !continueButton) return;
    // A panel opened over the guide (the settings) takes the keys for itself.
    if (world && world->openMenu) return;
    const engine::Input& in = GetEngine()->input();
    if (PlayerActions::ControllerInUse(in) != controllerTitle_) ShowTitle(!controllerTitle_);
    // One condition for both, so a right click and a confirm in the same frame turn one page.
    if (in.GetMouseButtonDown(1) || PlayerActions::Taken(in, PlayerAction::Confirm)) NextStep();
}

bool StartGame::OnPointerClick(engine::PointerEvent& e) {
    // The left button and fingers; the right button arrives through Update.
    if (e.pointerId >= -1 && continueButton) NextStep();
    return true;
}

void StartGame::LateUpdate(float) { PlaceMarker(); }

void StartGame::PlaceMarker() {
    if (!marker) return;
    const std::vector<std::vector<engine::Node*>>& targets = Hard() ? hardPointsAt : pointsAt;
    engine::Node* parent = marker->Parent();
    bool any = false;
    engine::Vec2 low, high;
    if (count >= 0 && count < static_cast<int>(targets.size()) && parent) {
        for (engine::Node* target : targets[count]) {
            // Hidden targets are left out of the frame; when none remains, the marker is hidden
            // too.
            if (!target || !target->ActiveInHierarchy()) continue;
            engine::Rect r = target->WorldRect();
            engine::Vec2 a = parent->ScreenToLocal({r.x, r.y});
            engine::Vec2 b = parent->ScreenToLocal({r.x + r.width, r.y + r.height});
            // The conversion may swap which corner is lower, so the sides are sorted before the
            // union is taken.
            engine::Vec2 lo(std::min(a.x, b.x), std::min(a.y, b.y)), hi(std::max(a.x, b.x), std::max(a.y, b.y));
            if (!any) {
                low = lo;
                high = hi;
            } else {
                low = engine::Vec2(std::min(low.x, lo.x), std::min(low.y, lo.y));
                high = engine::Vec2(std::max(high.x, hi.x), std::max(high.y, hi.y));
            }
            any = true;
        }
    }
    marker->SetActive(any);
    if (!any) return;
    // The parent's local space has its pivot at the origin; the marker is centred on that pivot.
    engine::Rect p = parent->LocalRect();
    // The middle of the parent's rect is subtracted from the middle of the targets: with p.x = 0
    // and p.width = 1920, targets from 100 to 300 give 200 - 960 = -760. With the margin on both
    // sides, their marker is 228 wide.
    engine::Vec2 centre((low.x + high.x) / 2 - (p.x + p.width / 2), (low.y + high.y) / 2 - (p.y + p.height / 2));
    marker->SetCentered(centre, {high.x - low.x + 2 * kMarkerMargin, high.y - low.y + 2 * kMarkerMargin});
}

nlohmann::json StartGame::DumpState() const {
    nlohmann::json j;
    j["shown"] = ActiveInHierarchy();
    j["count"] = count;
    j["hard"] = Hard();
    nlohmann::json pages = nlohmann::json::array();
    for (const engine::Node* page : Pages()) pages.push_back(page && page->ActiveSelf());
    j["pages"] = std::move(pages);
    // Stays -1 when no page is up, as after the guide's end, where count equals the number of
    // pages. If several are up, the last one wins.
    int shownPage = -1;
    const std::vector<engine::Node*>& list = Pages();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->ActiveSelf()) shownPage = static_cast<int>(i);
    j["page"] = shownPage;
    j["text"] = shownPage >= 0 ? TextOf(list[shownPage]) : "";
    j["title"] = TextOf(title);
    j["continueButton"] = continueButton && continueButton->ActiveSelf();
    j["marker"] = marker && marker->ActiveSelf();
    return j;
}

}  // namespace game
