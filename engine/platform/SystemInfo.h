#pragma once
// What the game asks of the system it runs on: where per-user data lives, which
// language the user prefers, whether this is a desktop or a touch device, and
// whether the screen may go to sleep. Stateless apart from the screen-sleep
// choice; every call re-reads the environment, so tests can change it.
#include <string>

#include "engine/files/SystemServices.h"

namespace engine {

struct EngineConfig;

enum class PlatformKind { Desktop, Touch };

// Desktop systems keep the screen awake while a window of ours is shown unless
// told otherwise; the game asks to follow the user's own setting.
enum class ScreenSleep { FollowSystem, NeverSleep };

class SystemInfo {
public:
    // The persistent per-user data folder (saves): the configured data
    // variable's folder if set, else <data home>/<data folder>, else (no
    // home at all) the current folder's <data folder>. Created (with parents)
    // when missing; a folder that cannot be created is logged as a warning and
    // its path still returned, so later writes fail with their own clear error.
    static std::string DataDirectory(const EngineConfig& config);
    // The per-user configuration folder (preferences): the configured config
    // variable's folder if set, else the data variable's folder if set (a
    // run pointed at one folder keeps everything in it), else
    // <config home>/<data folder>. Created as the data folder is.
    static std::string ConfigDirectory(const EngineConfig& config);
    // The per-user state folder (the log): as the configuration folder, with
    // the state variable and the state home.
    static std::string StateDirectory(const EngineConfig& config);
    // The per-user cache folder: the configured cache variable's folder if set,
    // else <cache home>/<cache folder>; "" when there is none (no cache folder
    // configured, or no home). Not created here.
    static std::string CacheDirectory(const EngineConfig& config);

    // The user's home: HOME when set, else the password database's entry of
    // this user; "" when neither is known.
    static std::string HomeDirectory();
    // The XDG base folders: the variable's value when it is an absolute path
    // (the XDG rules say a relative one must be ignored), else the usual
    // folder in the home (~/.local/share, ~/.config, ~/.local/state,
    // ~/.cache); "" without a home.
    static std::string DataHome();
    static std::string ConfigHome();
    static std::string StateHome();
    static std::string CacheHome();
    // True when the environment variable name is set to a non-empty value.
    static bool OverrideSet(const std::string& name);
    // True when a file can be made in dir (made with its parents when
    // missing): a probe file is created and removed again.
    static bool CanWriteFolder(const std::string& dir);

    // The user's preferred language as a tag like "zh-CN" or "en" (region
    // optional): the system's first preferred locale, else the first usable of
    // LANGUAGE, LC_ALL, LC_MESSAGES, LANG. Empty when none is known.
    static std::string SystemLanguage();
    // Only the environment variables above, in that order (no system query).
    static std::string LanguageFromEnvironment();
    // "zh_CN.UTF-8@euro" -> "zh-CN"; "C", "POSIX" and empty -> "".
    static std::string NormaliseLocale(const std::string& locale);
    // True for any Chinese tag ("zh", "zh-CN", "zh-Hant-TW", "ZH_tw").
    static bool IsChinese(const std::string& languageTag);
    // IsChinese(SystemLanguage()): the game's first-start language choice.
    static bool SystemLanguageIsChinese();

    // A date and time in the user's short date and long time form (the
    // LC_TIME locale, or locale when given, such as "en_US.UTF-8"); where no
    // such locale is installed, or it is C/POSIX, "2026-12-24 07:05:09".
    static std::string LocalDateTimeText(const LocalDateTime& when, const std::string& locale = "");

    // Touch for phones and tablets, Desktop otherwise. The configured platform
    // variable set to touch or desktop overrides it, so touch layouts can be
    // tried on a desktop.
    static PlatformKind Kind(const EngineConfig& config);
    // The cores this process may run on (fewer than the machine's when it is
    // pinned to some); at least 1.
    static unsigned UsableCores();

    // Applies the screen-sleep choice now and remembers it; the window code calls
    // ApplyScreenSleep() again once video is up (before that SDL ignores it).
    static void SetScreenSleep(ScreenSleep mode);
    static ScreenSleep GetScreenSleep();
    static void ApplyScreenSleep();
};

}  // namespace engine
