#pragma once
// The battle scene's calendar: counts turns, moves the year on by a step that
// shrinks as history goes on, fills the era's progress bar and, when an era
// has lasted its turns, announces the next one with the era page. Closing the
// page applies the new era: its music, its background and its changes to the
// board, the block pool and the food cost.
#include <functional>
#include <memory>
#include <string>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "game/core/Calendar.h"
#include "game/data/BlockKind.h"
#include "game/settings/Language.h"

namespace engine {
class AudioSource;
}

namespace game {

class AgePage;
class World;

class TimeScore : public engine::Node {
public:
    // The calendar value of the year 0: below it years are BC.
    static constexpr int kYearZero = Calendar::kYearZero;
    // The era page can be closed once the era-change counter is above this
    // (120 fixed steps, 2.4 seconds at 50 per second).
    static constexpr int kClosableAfter = 120;
    // Level of the era music when an era begins.
    static constexpr float kMusicVolume = 0.3f;
    // Where the game-over music stands in audioClips: after the eras' and the victory's.
    static constexpr int kGameOverMusic = 8;
    // Entry of audioClips that holds the victory music.
    static constexpr int kVictoryMusic = 7;
    // Board object positions once the board has grown to 10 x 5 and to 10 x 10.
    static constexpr float kWideBoardX = 18;
    static constexpr float kWideBoardY = 212.5f;
    static constexpr float kFullBoardY = 40;

    explicit TimeScore(std::string name = "TimeScore");
    ~TimeScore() override;

    // --- fields ---
    engine::Node* timeScore = nullptr;  // the era progress bar (filled image)
    engine::Node* ageImage = nullptr;   // the picture on the era page
    engine::Node* yearText = nullptr;
    engine::Node* ageText = nullptr;    // the current era's name on the bar
    World* world = nullptr;
    int turn = 0;
    int year = 0;
    int backAge = 0;  // the era index
    AgePage* agePage = nullptr;  // the era page; its animator's bool "disAppear" closes it
    engine::Node* ageName = nullptr;
    engine::Node* ageDiscription = nullptr;
    int lastTurn = 0;  // turns played since the current era began
    std::vector<int> ageturns;           // by era index: turns before the next era is due
    std::vector<std::string> audioClips; // sound-bank clip names by era index; entry 7 the victory
    std::vector<std::string> ageSprites; // era page pictures: era index e uses entry e - 1
    engine::AudioSource* audioSource = nullptr;  // the era music (made at the early start when unset)
    engine::Node* picture = nullptr;     // the scene's background

    // Hero Mode: opens the hero choice after an era page, in place of the
    // scene's choice panel (World::chooseHero) when set.
    std::function<void()> openHeroChoice;

    // --- lifecycle ---
    // Takes up the music carried across the reload, else makes the music
    // player, when the scene gave none.
    void Awake() override;
    // The current era's music and background.
    void Start() override;
    // Closes the era page on a press (or Space or Enter) once it may be closed.
    void Update(float deltaTime) override;

    // --- operations ---
    // One turn has passed: the year, the counters, and maybe the next era due.
    void NextTurn();
    // Redraws the year, the era name and the progress bar.
    void UpdateTime();
    // Announces the next era (its page); at the last era the due change is dropped.
    void ShowAge();
    // Fills and shows the era page of era index age.
    void ShowAgePresentation(int age);
    // Applies the current era: music, background and the era's changes.
    void CheckAge();
    // Lowers the era music while an era change fades it out.
    void LowerMusic(float amount);
    // Plays audioClips[index] in a loop at the era music level (nothing for an
    // unknown entry); the same clip already playing goes on where it is.
    void PlayMusic(int index);
    // The music player, still playing, for the next battle scene to go on
    // with (see CarriedMusic); none when the scene gave its own. The calendar
    // plays nothing afterwards.
    std::unique_ptr<engine::AudioSource> HandOverMusic();
    // Shows World::pictures[era] as the background.
    void ShowBackground(int era);
    // Hero Mode, after an era page: the hero choice opens.
    void OpenHeroChoice();
    // The number of eras: the last era index is one less.
    int EraCount() const;
    // The calendar for the headless driver's dumps.
    nlohmann::json DumpState() const;

    // --- pure rules ---
    // Years one turn adds when turnsPlayed turns have been played before it.
    static int YearStep(int turnsPlayed);
    // The calendar value after turns turns from year 0.
    static int YearAfter(int turns);
    // "9900BC" / "公元前9900年" and so on for a calendar value.
    static std::string YearLabel(int year, Language language);

private:
    // The board grows to 10 x 5 or 10 x 10 and newBlocks blocks are drawn for it.
    void OpenWideBoard(int newBlocks);
    void OpenFullBoard(int newBlocks);
    void EndAllWars();
    // Waiting wars and bombs become blocks drawn from the new weights.
    void RedrawWaitingWars();
    Language PlayerLanguage() const;
    // True when the controller was used last: the era page's hint names its A.
    bool ControllerInUse() const;
    bool HeroMode() const;
    std::unique_ptr<engine::AudioSource> ownedSource_;
};

}  // namespace game
