#pragma once
// The battle scene's help: a button "提示" ("Help") beside the settings button and,
// behind it, a full-screen window that shows the two help pages one at a
// time, with buttons to page and to close. Nothing of it is laid out with the
// scene: it builds itself into every battle scene once the scene has loaded,
// so the scene needs only its settings button and a drawing surface.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "game/settings/Texts.h"

namespace engine {
class Engine;
}

namespace game {

class World;

class GameHelpOverlay : public engine::Node {
public:
    static constexpr const char* HelpButtonObjectName = "gameHelpButton";
    static constexpr const char* PageOneResource = "UI/GameHelp/help_page_1";
    static constexpr const char* PageTwoResource = "UI/GameHelp/help_page_2";
    static const std::vector<std::string> PageResources;
    static constexpr const char* kHelpLabel = N_("Help");
    static constexpr const char* kCloseLabel = N_("Close");
    static constexpr const char* kPreviousLabel = N_("Previous");
    static constexpr const char* kNextLabel = N_("Next");
    // The help pages are drawn at this width / height.
    static constexpr float kPageAspect = 1.7768332f;
    // Above the battle's panels (the hero choice, the guide), below the settings panel.
    static constexpr int kSortOrder = 17;

    explicit GameHelpOverlay(std::string name = "GameHelpOverlay") : Node(std::move(name)) {}

    World* world = nullptr;
    engine::Node* overlayRoot = nullptr;    // the window "GameHelpWindow"; hidden while closed
    engine::Node* pageImage = nullptr;      // the current page
    engine::Node* pageIndicator = nullptr;  // "current / total"
    engine::Node* previousButton = nullptr;
    engine::Node* nextButton = nullptr;
    engine::Node* helpButton = nullptr;
    std::vector<std::string> pages;         // loaded pictures by page; "" until loaded
    std::vector<engine::Node*> captionLayers;  // each page's captions over its picture
    int currentPage = 0;
    engine::Node* menuBehindHelp = nullptr; // the open panel before the window opened

    // Hooks AddToBattleScene into the engine's scene loads, exactly once.
    static void RegisterSceneCallback(engine::Engine& engine);
    // After a scene load: builds one overlay into a battle scene; nothing elsewhere.
    static void AddToBattleScene(engine::Engine& engine, const std::string& scene);

    // Opens the window on the first page, as the open panel.
    void Open();
    // Hides the window and gives the open panel back.
    void Close();
    void PreviousPage();
    void NextPage();
    // Escape closes the window.
    void Update(float deltaTime) override;
    // The world forgets an overlay that is gone.
    void OnDestroy() override;

    // Builds the button and the window under surface (the button beside settingsButton when there is one).
    void Build(World& world, engine::Node& surface, engine::Node* settingsButton);
    // Shows page index (clamped), loading its picture if needed; logs when it is missing.
    void SetPage(int index);
    // The picture at path, or "" (logged) when there is none.
    std::string LoadPageSprite(const std::string& path);
    int PageCount() const { return static_cast<int>(PageResources.size()); }
    bool IsOpen() const { return overlayRoot && overlayRoot->ActiveSelf(); }
    nlohmann::json DumpState() const;

    // Fills the help button's and the window's labels again, in the player's language.
    void ChangeLanguage();

private:
    // The player's language (the labels are filled in it when the overlay is built).
    Language PlayerLanguage() const;
    void CreateHelpButton(engine::Node* settingsButton, engine::Node& surface);
    void CreateOverlay();
    void CreateCaptions(engine::Node& page);
    engine::Node* CreateButton(const std::string& name, engine::Node& parent, const std::string& label, engine::Vec2 size,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 pivot);
    engine::Node* CreateText(const std::string& name, engine::Node& parent, const std::string& text, int size,
                             engine::TextAlign alignment);
    static void Stretch(engine::Node& node);
};

}  // namespace game
