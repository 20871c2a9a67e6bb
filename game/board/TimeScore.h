#pragma once
// The battle scene's calendar: turns, the year, the era index and the era
// lengths. For now it keeps the calendar's state and shows the year; counting
// turns, announcing eras and the era page arrive with the calendar proper.
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace game {

class World;

class TimeScore : public engine::Node {
public:
    // The calendar value of the year 0: below it years are BC.
    static constexpr int kYearZero = 10000;

    explicit TimeScore(std::string name = "TimeScore") : Node(std::move(name)) {}

    engine::Node* timeScore = nullptr;  // the era progress bar
    engine::Node* yearText = nullptr;
    engine::Node* ageText = nullptr;
    World* world = nullptr;
    int turn = 0;
    int year = 0;
    int backAge = 0;  // the era index
    int lastTurn = 0;
    std::vector<int> ageturns;

    // Redraws the year, the era name and the progress bar.
    void UpdateTime();
    // Moves on to the next era (the era page comes with the calendar proper);
    // at the last era the due change is dropped.
    void ShowAge();
    // Lowers the era music while an era change fades it out.
    void LowerMusic(float amount);
    // "9900BC" / "方元前9900年" and so on for a calendar value.
    static std::string YearLabel(int year, bool english);
};

}  // namespace game
