/*
 * Turns the calendar's numbers into the year label, the era's name and a bar showing lastTurn
 * against the era's length. ShowAge changes the numbers but redraws nothing, so the new era shows
 * at the next UpdateTime.
 */
#include "game/board/TimeScore.h"

#include <algorithm>

#include "game/board/World.h"
#include "game/data/BattleStartValues.h"
#include "game/settings/MenuData.h"

namespace game {

std::string TimeScore::YearLabel(int year, bool english) {
    // 10000 itself counts as 0AD, and 12024 gives 2024AD.
    if (english) return year < kYearZero ? std::to_string(kYearZero - year) + "BC" : std::to_string(year - kYearZero) + "AD";
    return year < kYearZero ? "方元前" + std::to_string(kYearZero - year) + "年" : "方元" + std::to_string(year - kYearZero) + "年";
}

void TimeScore::UpdateTime() {
    bool english = world && world->menuData && world->menuData->english == 1;
    if (yearText && yearText->text) yearText->text->text = YearLabel(year, english);
    if (timeScore && timeScore->image && backAge >= 0 && backAge < static_cast<int>(ageturns.size()) &&
        ageturns[backAge] > 0)
        timeScore->image->fillAmount = std::clamp(static_cast<float>(lastTurn) / ageturns[backAge], 0.0f, 1.0f);
    if (ageText && ageText->text && world && world->datas && backAge >= 0 &&
        backAge < static_cast<int>(world->datas->ages.size())) {
        const Age& age = world->datas->ages[backAge];
        ageText->text->text = english ? age.englishName : age.name;
    }
}

void TimeScore::ShowAge() {
    if (backAge < BattleStartValues::EraCount - 1 && backAge < static_cast<int>(ageturns.size())) {
        // Surplus turns carry over: 23 turns in an era of 20 leave 3. The length must be read
        // before backAge moves on.
        lastTurn -= ageturns[backAge];
        backAge += 1;
        return;
    }
    // Clearing the flag lets World go on with its waiting blocks.
    if (world) world->newAgeing = 0;
}

void TimeScore::LowerMusic(float amount) { (void)amount; }

}  // namespace game
