#include "game/frontend/StartFailure.h"

namespace game {

std::string StartFailure::Title(bool english) { return english ? "Epochs cannot start" : "文明纪元无法启动"; }

std::string StartFailure::Text(Cause cause, const std::string& detail, bool english) {
    const char* chinese = "";
    const char* other = "";
    switch (cause) {
        case Cause::NoAssets:
            other = "The game's files were not found. Reinstalling the game repairs them; your saves and settings "
                    "are kept.";
            chinese = "找不到游戏文件。重新安装游戏即可修复，存档和设置不受影响。";
            break;
        case Cause::NoFont:
            other = "The font the game's texts need is missing. Installing it lets the game start.";
            chinese = "缺少游戏文字所需的字体。安装该字体后即可启动游戏。";
            break;
        case Cause::NoWindow:
            other = "The game's window could not be opened.";
            chinese = "无法打开游戏窗口。";
            break;
    }
    // A Chinese text is followed by the English one, for a message box whose
    // font cannot draw Chinese (the system's box draws with its own fonts).
    return english ? std::string(other) + "\n\n" + detail
                   : std::string(chinese) + "\n" + other + "\n\n" + detail;
}

}  // namespace game
