#include "game/saves/UnwritableFolder.h"

namespace game {

std::string UnwritableFolder::Notice(const std::string& folder, bool english) {
    return english ? "The folder " + folder +
                         " cannot be written: you can play, but games and settings are not saved."
                   : "无法写入文件夹 " + folder + "：可以继续游戏，但存档和设置不会被保存。";
}

std::string UnwritableFolder::CannotSave(const std::string& folder, bool english) {
    return english ? "Cannot save: the folder " + folder + " cannot be written."
                   : "无法保存：文件夹 " + folder + " 无法写入。";
}

}  // namespace game
