#pragma once
// The victory screen, hidden until the last technology is chosen. It plays
// the victory music, shows the headline and the report of the civilisation's
// statistics, and launches fifteen rockets from free cells one after another.
// After the seventh lift-off a closing message fades in, and holding the
// pointer down for one second (real time) unlocks Hero Mode and returns to
// the main menu.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "game/endings/HoldToReturnScreen.h"
#include "game/settings/Language.h"

namespace game {

class Datas;
class Rocket;
class World;

class Vectory : public HoldToReturnScreen {
public:
    // Rockets of one victory.
    static constexpr int kRocketCount = 15;
    // Fixed steps before each launch (50 steps a second); the first 15 are used.
    static constexpr std::array<int, 17> kLaunch = {50, 100, 100, 100, 100, 70, 100, 100, 20,
                                                    100, 40, 80, 100, 50, 100, 20, 60};
    // The seventh rocket (count - 9) arms the way back to the menu.
    static constexpr int kArmBeforeLast = 9;
    // The closing message reaches full opacity in half a second.
    static constexpr float kFadeRate = 2;
    // Seconds of continuous holding that take the player back to the menu.
    static constexpr float kHoldSeconds = 1;
    // Report lines: the difficulty, then ten statistics.
    static constexpr int kReportLines = 11;
    // Cells emptied to make room for rockets are drawn from the inner 8 x 8 (1-8).
    static constexpr int kInnerFirst = 1;
    static constexpr int kInnerLast = 8;
    // The screen's surface: above the technology panel (20), below the game-over screen (30).
    static constexpr int kSortOrder = 25;

    explicit Vectory(std::string name = "Vectory");

    // --- fields, in the order the scene knows them (world and hold are the base's) ---
    std::vector<Rocket*> rockets;  // set up for the launch, in launch order
    int underCount = 0;            // fixed steps since the last launch
    int rocketCount = 0;           // rockets launched so far
    int count = kRocketCount;      // rockets to launch
    std::array<int, 17> launch = kLaunch;
    engine::Node* rocket = nullptr;  // the decoration beside the headline
    engine::Node* report = nullptr;  // the report panel
    engine::Node* thanks = nullptr;  // the closing message, faded in by its group's alpha
    engine::Node* text1 = nullptr;   // headline
    engine::Node* text2 = nullptr;   // Hero Mode line
    engine::Node* text3 = nullptr;   // hold instruction
    std::vector<engine::Node*> reports;  // the 11 report lines
    int thankCount = 0;
    float thanksFadeTime = 0;
    bool canHoldToExit = false;
    float endHoldTime = 0;
    engine::Node* holdFill = nullptr;  // the hold gauge (filled image)
    engine::Node* thanksText = nullptr;  // the closing message's own label
    engine::Node* seed = nullptr;        // the seed of the game won, small at the foot of the side panel

    // Builds the screen (hidden) on its own surface under sceneRoot and wires it to world.
    static Vectory* Build(engine::Node& sceneRoot, World& world);

    // Shows the screen; its set-up runs before the next frame.
    void Show();
    // The first showing: report, music, texts and the rockets on their pads.
    void Start() override;
    void StartVectory();
    // Fills the report lines from the statistics in the player's language.
    void FreshReport();
    // Starts the hold and its gauge over from nothing.
    void ResetHold() override;

    // Launches the next rocket when its wait is over.
    void FixedUpdate() override;
    // Fades the closing message in, then measures the hold on real time.
    void Update(float deltaTime) override;

    // The screen for the headless driver's dumps.
    nlohmann::json DumpState() const;

    // --- pure rules of the report ---
    // The most used skill: the lowest number among the largest counts; 0 when none was used.
    static int FavouriteSkill(const std::vector<int>& skillCounts);
    // The sum of all skill counts.
    static int SkillUses(const std::vector<int>& skillCounts);
    // Report line `line` (0-10) from the statistics; none for line 0 with an
    // unknown difficulty (the line keeps what it showed).
    static std::optional<std::string> ReportLine(int line, const Datas& datas, int difficulty, Language language);

private:
    Language PlayerLanguage() const;
    void MakeRoom();
    void SetUpRockets();
    // Leaving unlocks Hero Mode.
    void BeforeReturn() override;
    int armAt_ = kRocketCount - kArmBeforeLast;
};

}  // namespace game
