/*
 * Answers questions about the user's system: folders, language, platform kind, local time format,
 * usable cores and screen sleep. The folder methods share one path: an override variable named by
 * the configuration is read through Env, then comes an XDG base or the home folder, and MadeFolder
 * creates the result, except for the cache folder, which is only named. Language lookup asks SDL
 * first and the environment second, with NormaliseLocale filtering both.
 */
#include "engine/platform/SystemInfo.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <locale.h>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sched.h>
#include <pwd.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "engine/core/EngineConfig.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::atomic<ScreenSleep> g_screenSleep{ScreenSleep::FollowSystem};

std::string Env(const std::string& name) {
    // An override that the configuration leaves unnamed thus counts as unset.
    if (name.empty()) return {};
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

std::string Lower(std::string text) {
    // tolower is undefined for most negative values, which a plain char may hold, hence the
    // unsigned cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

namespace {

std::string BaseFolder(const char* variable, const char* inHome) {
    // With XDG_DATA_HOME=/srv/data this returns /srv/data; with the relative value data it falls
    // through to .local/share in the home.
    if (std::string xdg = Env(variable); !xdg.empty() && xdg[0] == '/') return xdg;
    if (std::string home = SystemInfo::HomeDirectory(); !home.empty())
        return (std::filesystem::path(home) / inHome).string();
    return {};
}

// over if set, else base/folder, else (no home) the current folder's folder; created.
std::string MadeFolder(const std::string& over, const std::string& base, const std::string& folder) {
    std::filesystem::path dir;
    if (!over.empty())
        dir = over;
    else if (!base.empty())
        dir = std::filesystem::path(base) / folder;
    else
        dir = std::filesystem::current_path() / folder;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Warning("[System] cannot create folder " + dir.string() + ": " + ec.message());
    return dir.string();
}

}  // namespace

std::string SystemInfo::HomeDirectory() {
    if (std::string home = Env("HOME"); !home.empty()) return home;
    // No HOME (a service, a cron job, env -i): the home the system knows for this user.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A zero result with found still null means the user has no entry. pw_dir points into buffer,
    // so the returned string must be built before buffer goes, which the conversion in the return
    // does.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string SystemInfo::DataHome() { return BaseFolder("XDG_DATA_HOME", ".local/share"); }
std::string SystemInfo::ConfigHome() { return BaseFolder("XDG_CONFIG_HOME", ".config"); }
std::string SystemInfo::StateHome() { return BaseFolder("XDG_STATE_HOME", ".local/state"); }
std::string SystemInfo::CacheHome() { return BaseFolder("XDG_CACHE_HOME", ".cache"); }

bool SystemInfo::OverrideSet(const std::string& name) { return !Env(name).empty(); }

std::string SystemInfo::DataDirectory(const EngineConfig& config) {
    return MadeFolder(Env(config.environment.dataDir), DataHome(), config.dataFolder);
}

std::string SystemInfo::ConfigDirectory(const EngineConfig& config) {
    std::string over = Env(config.environment.configDir);
    // Without this return, a run with only the data variable set would keep its preferences under
    // ConfigHome instead of with its data.
    if (over.empty() && OverrideSet(config.environment.dataDir)) return DataDirectory(config);
    return MadeFolder(over, ConfigHome(), config.dataFolder);
}

std::string SystemInfo::StateDirectory(const EngineConfig& config) {
    std::string over = Env(config.environment.stateDir);
    if (over.empty() && OverrideSet(config.environment.dataDir)) return DataDirectory(config);
    return MadeFolder(over, StateHome(), config.dataFolder);
}

std::string SystemInfo::CacheDirectory(const EngineConfig& config) {
    if (std::string over = Env(config.environment.cacheDir); !over.empty()) return over;
    if (config.cacheFolder.empty()) return {};
    std::string base = CacheHome();
    return base.empty() ? std::string() : (std::filesystem::path(base) / config.cacheFolder).string();
}

bool SystemInfo::CanWriteFolder(const std::string& dir) {
    std::error_code ec;
    // The error is not looked at, since opening the probe below fails if the folder is missing.
    std::filesystem::create_directories(dir, ec);
    // A name of this process's own, so that two runs never meet on it.
    std::filesystem::path probe = std::filesystem::path(dir) / (".write-check-" + std::to_string(getpid()));
    // O_EXCL makes the open fail if the name is taken, so a file that was already there is not
    // removed below.
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    close(fd);
    std::filesystem::remove(probe, ec);
    return true;
}

std::string SystemInfo::NormaliseLocale(const std::string& locale) {
    // Cut the codeset and modifier ("zh_CN.UTF-8@euro" -> "zh_CN").
    std::string tag = locale.substr(0, locale.find_first_of(".@"));
    if (tag == "C" || tag == "POSIX") return {};
    for (char& c : tag) if (c == '_') c = '-';
    // A usable tag starts with a 2-3 letter language code.
    std::size_t letters = 0;
    while (letters < tag.size() && std::isalpha(static_cast<unsigned char>(tag[letters]))) ++letters;
    // For zh-CN the count stops at 2 on the hyphen and the tag passes; english counts 7 and is
    // refused, as is en1, where a digit follows the letters.
    if (letters < 2 || letters > 3 || (letters < tag.size() && tag[letters] != '-')) return {};
    return tag;
}

std::string SystemInfo::LanguageFromEnvironment() {
    // GNU gettext's order of precedence for the message language.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = Env(name);
        // LANGUAGE is a colon-separated priority list.
        std::size_t start = 0;
        // The bound is inclusive so that an empty last entry is still handled; start then becomes
        // size + 1 and the loop ends. With LANGUAGE=C:de_DE, C gives nothing and de-DE is
        // returned.
        while (start <= value.size()) {
            std::size_t end = value.find(':', start);
            if (end == std::string::npos) end = value.size();
            std::string tag = NormaliseLocale(value.substr(start, end - start));
            if (!tag.empty()) return tag;
            start = end + 1;
        }
    }
    return {};
}

std::string SystemInfo::SystemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string tag;
        if (locales[0].language) {
            tag = locales[0].language;
            if (locales[0].country) tag += std::string("-") + locales[0].country;
        }
        // The caller owns the list SDL returns; tag holds its own copy of the text by now.
        SDL_free(locales);
        tag = NormaliseLocale(tag);
        if (!tag.empty()) return tag;
    }
    return LanguageFromEnvironment();
}

bool SystemInfo::IsChinese(const std::string& languageTag) {
    std::string tag = Lower(languageTag);
    // The test after zh keeps out longer codes: zha has an a at index 2 and gives false.
    return tag.rfind("zh", 0) == 0 && (tag.size() == 2 || tag[2] == '-' || tag[2] == '_');
}

bool SystemInfo::SystemLanguageIsChinese() { return IsChinese(SystemLanguage()); }

PlatformKind SystemInfo::Kind(const EngineConfig& config) {
    std::string over = Lower(Env(config.environment.platform));
    if (over == "touch") return PlatformKind::Touch;
    if (over == "desktop") return PlatformKind::Desktop;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return PlatformKind::Touch;
#else
    return PlatformKind::Desktop;
#endif
}

void SystemInfo::SetScreenSleep(ScreenSleep mode) {
    // Stored before applying, because ApplyScreenSleep reads the choice from here.
    g_screenSleep = mode;
    ApplyScreenSleep();
}

ScreenSleep SystemInfo::GetScreenSleep() { return g_screenSleep; }

void SystemInfo::ApplyScreenSleep() {
    // SDL turns the screen saver off by default once video starts; following the
    // system means switching it back on.
    if (g_screenSleep == ScreenSleep::FollowSystem) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

}  // namespace engine

namespace engine {

std::string SystemInfo::LocalDateTimeText(const LocalDateTime& when, const std::string& locale) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so December 2026 becomes 126 and 11.
    tm.tm_year = when.year - 1900;
    tm.tm_mon = when.month - 1;
    tm.tm_mday = when.day;
    tm.tm_hour = when.hour;
    tm.tm_min = when.minute;
    tm.tm_sec = when.second;
    // A negative value lets mktime work out whether daylight saving time applies.
    tm.tm_isdst = -1;
    // Fills the weekday and the day of the year that some locales print.
    std::tm normal = tm;
    // mktime may also shift the hour, for example for a time skipped by a daylight saving change,
    // so it works on a copy and only the two derived fields are taken over.
    if (std::mktime(&normal) != static_cast<std::time_t>(-1)) {
        tm.tm_wday = normal.tm_wday;
        tm.tm_yday = normal.tm_yday;
    }
    // The locale LC_TIME names, found as the C library does: LC_ALL, then
    // LC_TIME, then LANG. A locale object of its own: the process-wide
    // locale stays "C", so numbers are read and written the same everywhere.
    std::string name = locale;
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        if (!name.empty()) break;
        // A variable set to an empty value leaves name empty, so the search goes on to the next.
        if (const char* value = std::getenv(variable)) name = value;
    }
    bool plain = name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
    if (!plain) {
        // Null when the locale is not installed, which leads to the plain form below.
        if (locale_t chosen = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(0))) {
            char text[128];
            std::size_t n = strftime_l(text, sizeof(text), "%x %X", &tm, chosen);
            freelocale(chosen);
            // Zero means the text was empty or did not fit, and the buffer cannot be relied on, so
            // the plain form is used.
            if (n > 0) return std::string(text, n);
        }
    }
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", when.year, when.month, when.day, when.hour,
                  when.minute, when.second);
    return text;
}

unsigned SystemInfo::UsableCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t cores;
    // A process pinned to 2 of 8 cores gets 2 here; if the query fails, the count below is used.
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return static_cast<unsigned>(CPU_COUNT(&cores));
#endif
    // hardware_concurrency may return 0 when the count is unknown, and max turns that into 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace engine
