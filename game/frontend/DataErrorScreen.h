#pragma once
// The screen a player sees when the game's own data is damaged and no game
// can start: which file, what is wrong with it (the logged message, shortened
// to fit) and a way out. Nothing can be played past it, so it marks the run
// as failed: closing the game from here ends it with a non-zero status.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "game/settings/Language.h"

namespace game {

class GamePrefs;

class DataErrorScreen : public engine::Node {
public:
    // Above every other surface of the battle scene.
    static constexpr int kSortOrder = 60;
    // Characters of the message the screen shows; the log keeps it whole.
    static constexpr size_t kShownCharacters = 180;

    explicit DataErrorScreen(std::string name = "DataError") : Node(std::move(name)) {}

    std::string file;     // "Json/newtech.json"
    std::string message;  // as logged
    Language language = Language::Chinese;
    engine::Node* title = nullptr;
    engine::Node* fileText = nullptr;
    engine::Node* detail = nullptr;
    engine::Node* hint = nullptr;
    engine::Node* quit = nullptr;
    engine::Node* quitLabel = nullptr;
    GamePrefs* prefs = nullptr;  // the run's preferences, for the player's language

    // Builds the screen over everything under root, in the language prefs name;
    // it reports the failure when it wakes. prefs must outlive the screen.
    static DataErrorScreen* Show(engine::Node& root, GamePrefs& prefs, const std::string& file,
                                 const std::string& message);
    // The message as shown: without its leading area tag, cut to characters (UTF-8 aware) with an ellipsis.
    static std::string Shorten(const std::string& message, size_t characters = kShownCharacters);
    // What the screen says is wrong: the message shortened, or, for a player
    // of another language when the message is written in Chinese, a plain
    // account of the damage (the log keeps the message whole).
    static std::string Detail(const std::string& message, Language language);

    // Fills the labels in the player's language and marks the run as failed.
    void Awake() override;
    void OnDestroy() override;
    // Ends the run (with the failure status).
    void Quit();
    nlohmann::json DumpState() const;
};

}  // namespace game
