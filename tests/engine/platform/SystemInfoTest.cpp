/*
 * Sets environment variables through an EnvGuard and checks what SystemInfo makes of them:
 * folders, platform kind, language and the text of a date. Most tests are tables whose rows set or
 * clear the variables under test, ask again and compare, which works because the answers follow
 * the environment at each call. Folder and variable names come from the EngineConfig passed in, so
 * some tests use a second configuration to show that nothing is tied to the game's own names.
 * Paths lie under a temporary folder, except where a row leaves HOME unset and the password
 * database answers.
 */
#include "engine/platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineConfig.h"
#include "engine/core/Log.h"
#include "game/GameConfig.h"
#include "support/EnvGuard.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing_support::EnvGuard;

namespace fs = std::filesystem;

// This user's home as the password database has it.
std::string PasswordHome() {
    // The lookup gives null for a user without an entry, which becomes an empty string here. Its
    // result lives in storage that later lookups may reuse, so the path is copied at once.
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

class SystemInfoTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder_{"epochs-sysinfo"};
    // Taken from folder_, which must be declared before it.
    fs::path root_ = folder_.Path();
    EnvGuard env_;
    const EngineConfig config_ = game::GameConfig();
};

TEST_F(SystemInfoTest, DataDirectoryFollowsOverrideThenXdgThenHomeAndIsCreated) {
    const std::string root = root_.string();
    struct Case {
        const char* label;
        // No value unsets the variable and an empty string sets it to nothing; the table holds
        // both because they must lead to the same answer.
        std::optional<std::string> over, xdg, home;
        // An override is used as it stands, while the XDG and home folders get the application's
        // name added: root/over/deep against root/xdg/epochs.
        std::string expected;
    } cases[] = {
        {"override wins", root + "/over/deep", root + "/xdg", root + "/home", root + "/over/deep"},
        {"xdg data home", std::nullopt, root + "/xdg", root + "/home", root + "/xdg/epochs"},
        {"empty override is unset", std::string(""), root + "/xdg", root + "/home", root + "/xdg/epochs"},
        {"relative xdg is ignored", std::nullopt, std::string("rel/xdg"), root + "/home",
         root + "/home/.local/share/epochs"},
        {"home only", std::nullopt, std::nullopt, root + "/home", root + "/home/.local/share/epochs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        env_.Set("EPOCHS_DATA_DIR", c.over);
        env_.Set("XDG_DATA_HOME", c.xdg);
        env_.Set("HOME", c.home);
        EXPECT_EQ(SystemInfo::DataDirectory(config_), c.expected);
        // The call above has to come first, since asking for the folder is what makes it. For
        // over/deep two levels are missing, so the parents must be made as well.
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

// The preferences and the log follow the XDG layout; one variable that
// names the data folder keeps all three in it (the tests and the demos point
// the game at one folder), unless their own variables say otherwise.
TEST_F(SystemInfoTest, ConfigAndStateFoldersFollowTheirVariablesThenTheDataVariableThenXdg) {
    const std::string root = root_.string();
    struct Case {
        const char* label;
        std::optional<std::string> data, config, state, xdgConfig, xdgState, home;
        // Under the data variable both answers are that folder itself with no name added, so
        // preferences, log and data lie side by side.
        std::string expectedConfig, expectedState;
    } cases[] = {
        {"xdg homes", std::nullopt, std::nullopt, std::nullopt, root + "/xc", root + "/xs", root + "/home",
         root + "/xc/epochs", root + "/xs/epochs"},
        {"home only", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, root + "/home",
         root + "/home/.config/epochs", root + "/home/.local/state/epochs"},
        {"relative xdg is ignored", std::nullopt, std::nullopt, std::nullopt, std::string("xc"), std::string("xs"),
         root + "/home", root + "/home/.config/epochs", root + "/home/.local/state/epochs"},
        {"the data variable keeps everything in its folder", root + "/data", std::nullopt, std::nullopt,
         root + "/xc", root + "/xs", root + "/home", root + "/data", root + "/data"},
        {"their own variables win", root + "/data", root + "/conf", root + "/state", root + "/xc", root + "/xs",
         root + "/home", root + "/conf", root + "/state"},
        {"no HOME: the password database's home", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, PasswordHome() + "/.config/epochs", PasswordHome() + "/.local/state/epochs"},
    };
    // Every row writes all six variables, unset ones included, so nothing is left over from the
    // row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        env_.Set("EPOCHS_DATA_DIR", c.data);
        env_.Set("EPOCHS_CONFIG_DIR", c.config);
        env_.Set("EPOCHS_STATE_DIR", c.state);
        env_.Set("XDG_CONFIG_HOME", c.xdgConfig);
        env_.Set("XDG_STATE_HOME", c.xdgState);
        env_.Set("HOME", c.home);
        // The password database's home is the real one: look, do not make.
        if (!c.home) {
            // These two give the base folder without the application's name, so it is added here.
            // ConfigDirectory and StateDirectory would create the folder in the account's real
            // home.
            EXPECT_EQ(SystemInfo::ConfigHome() + "/epochs", c.expectedConfig);
            EXPECT_EQ(SystemInfo::StateHome() + "/epochs", c.expectedState);
            continue;
        }
        EXPECT_EQ(SystemInfo::ConfigDirectory(config_), c.expectedConfig);
        EXPECT_EQ(SystemInfo::StateDirectory(config_), c.expectedState);
        // Only rows with a HOME get this far, and their paths all lie under the temporary root.
        EXPECT_TRUE(fs::is_directory(c.expectedConfig));
        EXPECT_TRUE(fs::is_directory(c.expectedState));
    }
}

TEST_F(SystemInfoTest, CacheDirectoryFollowsOverrideThenXdgThenHomeAndIsNotMade) {
    const std::string root = root_.string();
    EngineConfig unnamed = config_;
    // Without a folder name there is no cache and the answer is empty, even with an XDG folder
    // set; only the override still counts. The rows point at this copy, so it must outlive the
    // table.
    unnamed.cacheFolder.clear();
    struct Case {
        const char* label;
        const EngineConfig* config;
        std::optional<std::string> over, xdg, home;
        std::string expected;
    } cases[] = {
        {"override wins", &config_, root + "/over", root + "/xdg", root + "/home", root + "/over"},
        {"xdg cache home", &config_, std::nullopt, root + "/xdg", root + "/home", root + "/xdg/epochs"},
        {"empty override is unset", &config_, std::string(""), root + "/xdg", root + "/home", root + "/xdg/epochs"},
        {"relative xdg is ignored", &config_, std::nullopt, std::string("rel"), root + "/home",
         root + "/home/.cache/epochs"},
        {"home only", &config_, std::nullopt, std::nullopt, root + "/home", root + "/home/.cache/epochs"},
        {"no HOME: the password database's home", &config_, std::nullopt, std::nullopt, std::nullopt,
         PasswordHome().empty() ? std::string() : PasswordHome() + "/.cache/epochs"},
        {"no folder configured: no cache", &unnamed, std::nullopt, root + "/xdg", root + "/home", ""},
        {"the override still counts without a folder", &unnamed, root + "/over", root + "/xdg", root + "/home",
         root + "/over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        env_.Set("EPOCHS_CACHE_DIR", c.over);
        env_.Set("XDG_CACHE_HOME", c.xdg);
        env_.Set("HOME", c.home);
        EXPECT_EQ(SystemInfo::CacheDirectory(*c.config), c.expected);
        // The test's own folders stay unmade; the account's real home may hold a cache from an earlier game.
        if (!c.expected.empty() && c.expected.rfind(root, 0) == 0) {
            // rfind with position 0 looks for the root at the very start, so this runs for paths
            // inside the temporary folder only.
            EXPECT_FALSE(fs::exists(c.expected)) << "made only when something is kept";
        }
    }
    // Another application's folder name.
    EngineConfig other;
    // This configuration does not name EPOCHS_CACHE_DIR as its variable, so the override set below
    // goes unread and the answer is xdg/Atlas.
    other.cacheFolder = "Atlas";
    env_.Set("EPOCHS_CACHE_DIR", root + "/epochs");
    env_.Set("XDG_CACHE_HOME", root + "/xdg");
    EXPECT_EQ(SystemInfo::CacheDirectory(other), root + "/xdg/Atlas");
}

TEST_F(SystemInfoTest, DataDirectoryThatCannotBeMadeIsStillReturnedWithAWarning) {
    // A regular file where a parent folder should be makes creation fail for every user, root
    // included.
    fs::path blocker = root_ / "file";
    { std::FILE* f = std::fopen(blocker.c_str(), "w"); std::fclose(f); }
    env_.Set("EPOCHS_DATA_DIR", (blocker / "sub").string());
    std::vector<std::string> warnings;
    // The capture is set before the call so that it sees the warning. It holds a reference to the
    // local list and must be removed before the list goes; that happens ahead of the ASSERT, which
    // may leave the test early.
    Log::SetCapture([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    EXPECT_EQ(SystemInfo::DataDirectory(config_), (blocker / "sub").string());
    Log::SetCapture(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    // Found at position 0 means the line starts with the tag.
    EXPECT_EQ(warnings[0].rfind("[System] ", 0), 0u);
}

// The folder and the variables are the configuration's: another application
// with other names neither reads the game's variables nor uses its folder.
TEST_F(SystemInfoTest, FolderAndVariablesComeFromTheConfiguration) {
    EngineConfig other;
    other.dataFolder = "Atlas";
    other.environment.dataDir = "ATLAS_DATA_DIR";
    other.environment.platform = "ATLAS_PLATFORM";
    const std::string root = root_.string();
    // The game's variables are set to values that would change both answers if they were read:
    // another data folder, and touch instead of desktop.
    env_.Set("EPOCHS_DATA_DIR", root + "/epochs");
    env_.Set("EPOCHS_PLATFORM", std::string("touch"));
    env_.Set("ATLAS_DATA_DIR", std::nullopt);
    env_.Set("ATLAS_PLATFORM", std::nullopt);
    env_.Set("XDG_DATA_HOME", root + "/xdg");
    EXPECT_EQ(SystemInfo::DataDirectory(other), root + "/xdg/Atlas");
    EXPECT_EQ(SystemInfo::Kind(other), PlatformKind::Desktop);
    env_.Set("ATLAS_DATA_DIR", root + "/atlas");
    env_.Set("ATLAS_PLATFORM", std::string("touch"));
    EXPECT_EQ(SystemInfo::DataDirectory(other), root + "/atlas");
    EXPECT_EQ(SystemInfo::Kind(other), PlatformKind::Touch);
    // No variable named: only the usual folders count.
    other.environment = {};
    // ATLAS_DATA_DIR is still set in the environment, but the configuration no longer names it, so
    // the XDG folder is used again.
    EXPECT_EQ(SystemInfo::DataDirectory(other), root + "/xdg/Atlas");
}

TEST(SystemInfoLocaleTest, NormaliseLocale) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"zh_CN.UTF-8", "zh-CN"}, {"en_US.utf8@euro", "en-US"}, {"de", "de"},   {"zh-Hant-TW", "zh-Hant-TW"},
        {"C", ""},                {"POSIX", ""},                {"C.UTF-8", ""}, {"", ""},
        {"x", ""},                {"1234", ""},                 {"fil_PH", "fil-PH"},
    };
    // Going by the rows, the encoding and the modifier are cut off and underscores become hyphens:
    // "en_US.utf8@euro" gives "en-US". C and POSIX name no language and give nothing, as do "x"
    // and "1234", while the three-letter "fil" is kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(SystemInfo::NormaliseLocale(c.in), c.out);
    }
}

TEST(SystemInfoLocaleTest, IsChineseOnlyForZhTags) {
    // The whole language part must be zh, in either case and with either separator. A prefix is
    // not enough, as "zhx" below shows.
    for (const char* yes : {"zh", "zh-CN", "zh-TW", "zh_HK", "ZH-cn", "zh-Hans"}) {
        EXPECT_TRUE(SystemInfo::IsChinese(yes)) << yes;
    }
    for (const char* no : {"", "en", "en-US", "z", "zhx", "ja-JP", "ko"}) {
        EXPECT_FALSE(SystemInfo::IsChinese(no)) << no;
    }
}

TEST_F(SystemInfoTest, LanguageFromEnvironmentTakesTheFirstUsableInGettextOrder) {
    struct Case {
        const char* label;
        // Listed in the order they are asked. LANGUAGE is a list split at colons, and each entry
        // counts only if it names a language: "C:fr_FR" skips C and gives "fr-FR". The same goes
        // from one variable to the next, so LC_ALL set to C lets LANG decide.
        std::optional<std::string> language, lcAll, lcMessages, lang;
        std::string expected;
    } cases[] = {
        {"LANGUAGE first", std::string("zh_CN:en"), std::string("en_US.UTF-8"), std::nullopt, std::string("de_DE"),
         "zh-CN"},
        {"LANGUAGE list skips unusable", std::string("C:fr_FR"), std::nullopt, std::nullopt, std::nullopt, "fr-FR"},
        {"LC_ALL before LANG", std::nullopt, std::string("zh_TW.UTF-8"), std::nullopt, std::string("en_GB"), "zh-TW"},
        {"LC_MESSAGES before LANG", std::nullopt, std::nullopt, std::string("ja_JP"), std::string("en_GB"), "ja-JP"},
        {"C locale falls through", std::nullopt, std::string("C"), std::nullopt, std::string("zh_CN.GB2312"), "zh-CN"},
        {"nothing known", std::nullopt, std::nullopt, std::nullopt, std::string("POSIX"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        env_.Set("LANGUAGE", c.language);
        env_.Set("LC_ALL", c.lcAll);
        env_.Set("LC_MESSAGES", c.lcMessages);
        env_.Set("LANG", c.lang);
        EXPECT_EQ(SystemInfo::LanguageFromEnvironment(), c.expected);
    }
}

TEST_F(SystemInfoTest, SystemLanguageSeesAChineseEnvironment) {
    // SDL reads the same variables on Linux; both ways must agree on Chinese.
    env_.Set("LANGUAGE", std::nullopt);
    // LC_MESSAGES can stay as it is, because LC_ALL is asked before it.
    env_.Set("LC_ALL", std::string("zh_CN.UTF-8"));
    env_.Set("LANG", std::string("zh_CN.UTF-8"));
    EXPECT_TRUE(SystemInfo::SystemLanguageIsChinese());
    // The second answer must differ within the same process, so the language may not be remembered
    // from the first call.
    env_.Set("LC_ALL", std::string("en_US.UTF-8"));
    env_.Set("LANG", std::string("en_US.UTF-8"));
    EXPECT_FALSE(SystemInfo::SystemLanguageIsChinese());
}

TEST_F(SystemInfoTest, PlatformKindOverride) {
    // Only the variable can give Touch, as this build answers Desktop without it.
    env_.Set("EPOCHS_PLATFORM", std::string("touch"));
    EXPECT_EQ(SystemInfo::Kind(config_), PlatformKind::Touch);
    env_.Set("EPOCHS_PLATFORM", std::string("Desktop"));
    EXPECT_EQ(SystemInfo::Kind(config_), PlatformKind::Desktop);
    env_.Set("EPOCHS_PLATFORM", std::nullopt);
    EXPECT_EQ(SystemInfo::Kind(config_), PlatformKind::Desktop);  // this build is for desktop systems
}

// Builds the named locales into a folder of their own (LOCPATH) from the
// system's locale sources; false where localedef or the sources are missing.
bool BuildLocales(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // The source is named without the encoding: "zh_CN.UTF-8" is built from zh_CN. A name
        // without a dot is taken whole.
        std::string source = name.substr(0, name.find('.'));
        if (!std::filesystem::exists("/usr/share/i18n/locales/" + source)) return false;
        // An output name with a slash makes localedef write a folder there instead of adding to
        // the system's archive, so no special rights are needed. The output is dropped, and the
        // exit status alone tells whether it worked.
        std::string command = "localedef -i " + source + " -f UTF-8 '" + (folder / name).string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return false;
    }
    return true;
}

TEST_F(SystemInfoTest, DateAndTimeFollowTheTimeLocale) {
    // Year, month, day, hour, minute, second. The single-digit 7, 5 and 9 show that the text is
    // padded with zeros.
    const LocalDateTime when{2026, 12, 24, 7, 5, 9};
    // LC_ALL comes before LC_TIME, so one left over from the caller's environment would hide the
    // values set below.
    env_.Set("LC_ALL", std::nullopt);
    env_.Set("LANG", std::string("C.UTF-8"));
    env_.Set("LC_TIME", std::nullopt);
    EXPECT_EQ(SystemInfo::LocalDateTimeText(when), "2026-12-24 07:05:09");
    env_.Set("LC_TIME", std::string("no_SUCH.locale"));
    EXPECT_EQ(SystemInfo::LocalDateTimeText(when), "2026-12-24 07:05:09") << "an unknown locale falls back";

    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("epochs-locales-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    if (!BuildLocales(folder, {"en_US.UTF-8", "zh_CN.UTF-8"})) {
        // The skip returns from the test at once, so the folder has to be removed first.
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "no locale sources to build en_US and zh_CN from";
    }
    // glibc looks for locales in this folder, so it must be set before the first text in one of
    // the built locales is asked for.
    env_.Set("LOCPATH", folder.string());
    env_.Set("LC_TIME", std::string("en_US.UTF-8"));
    EXPECT_EQ(SystemInfo::LocalDateTimeText(when), "12/24/2026 07:05:09 AM");
    env_.Set("LC_TIME", std::string("zh_CN.UTF-8"));
    EXPECT_EQ(SystemInfo::LocalDateTimeText(when), "2026年12月24日 07时05分09秒");
    env_.Set("LC_ALL", std::string("en_US.UTF-8"));
    EXPECT_EQ(SystemInfo::LocalDateTimeText(when), "12/24/2026 07:05:09 AM") << "LC_ALL comes first";
    // LC_ALL still says en_US here; a locale passed by the caller goes before the environment.
    EXPECT_EQ(SystemInfo::LocalDateTimeText(when, "zh_CN.UTF-8"), "2026年12月24日 07时05分09秒");
    std::filesystem::remove_all(folder);
}

TEST(SystemInfoScreenSleepTest, ChoiceIsRememberedWithoutVideo) {
    // The choice is kept for the whole process and not per object, so whatever is set last stays
    // in force for the tests that follow.
    SystemInfo::SetScreenSleep(ScreenSleep::NeverSleep);
    EXPECT_EQ(SystemInfo::GetScreenSleep(), ScreenSleep::NeverSleep);
    SystemInfo::SetScreenSleep(ScreenSleep::FollowSystem);
    EXPECT_EQ(SystemInfo::GetScreenSleep(), ScreenSleep::FollowSystem);
}

}  // namespace
}  // namespace engine
