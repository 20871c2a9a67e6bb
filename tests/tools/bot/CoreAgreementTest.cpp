// The bot's game on the core alone ends as its game through the real input
// path does, for the same seed and the same players.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "AgreementCheck.h"
#include "CoreGame.h"
#include "ParallelRunner.h"

namespace {

struct Case {
    const char* name;
    int difficulty;
    uint64_t seed;
    bool skills;
};

// Each difficulty from 1 to 4 appears at least once, and 1 and 2 also run without skills. A name
// ends up in both the test's name and its folder, so it must be unique and hold only letters and
// digits.
const Case kCases[] = {
    {"EasySeed1", 1, 1, true},
    {"EasySeed5WithoutSkills", 1, 5, false},
    {"HardSeed4", 3, 4, true},
    {"HellSeed6", 4, 6, true},
    {"NormalSeed2", 2, 2, true},
    {"NormalSeed3WithoutSkills", 2, 3, false},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CoreAgreement : public ::testing::TestWithParam<Case> {};

TEST_P(CoreAgreement, TheCoresGameEndsAsTheRealPathsDoes) {
    const Case& c = GetParam();
    namespace fs = std::filesystem;
    // The case's name keeps the folders apart, so cases run at the same time in separate processes
    // don't share files.
    fs::path folder = fs::temp_directory_path() / ("epochs-core-agreement-" + std::string(c.name));
    bot::GameSettings settings;
    settings.difficulty = c.difficulty;
    settings.seed = c.seed;
    settings.useSkills = c.skills;
    bot::GameResult real = bot::ParallelRunner::PlayHere(settings, (folder / "real").string());
    bot::CoreGame core(settings, bot::CoreGame::LoadTables((folder / "tables").string()));
    bot::GameResult result = core.Play();
    std::string differences;
    // Joined into one string, so a failure shows every differing field at once.
    for (const std::string& d : bot::AgreementCheck::Differences(real, result)) differences += d + "; ";
    EXPECT_EQ(differences, "");
    // Two games that both stopped at turn 0 would agree too; this demands that one was really
    // played.
    EXPECT_GT(real.turns, 0);
    // With an error code, a failed removal doesn't throw and so can't fail the test.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

INSTANTIATE_TEST_SUITE_P(Games, CoreAgreement, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
