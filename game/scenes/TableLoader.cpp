/*
 * Loads a battle's data in two stages and stops the board if either fails. LoadStartValues runs
 * first and cannot show an error yet, so it keeps the file and message in startError_; Awake
 * reports them later or goes on to import the tables. Refuse is the shared end of both failures.
 */
#include "game/scenes/TableLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Engine.h"
#include "game/board/World.h"
#include "game/data/DataError.h"
#include "game/GameServices.h"
#include "game/frontend/DataErrorScreen.h"

namespace game {

bool TableLoader::LoadStartValues(const engine::Resources& resources, const std::string& resourcePath) {
    std::string file = resourcePath + ".json", message;
    try {
        startValues = BattleStartValues::Load(resources, resourcePath);
        if (world) world->ApplyStartValues(*startValues);
        return true;
    } catch (const DataError& e) {
        // An error that names no file keeps the default, here "Scenes/SampleScene.json".
        message = e.what();
        if (!e.file().empty()) file = e.file();
    } catch (const std::exception& e) {
        message = engine::ValidUtf8(std::string("[StartValues] ") + e.what());
    }
    // ApplyStartValues may throw after the optional was filled, so it is emptied again and no
    // refused values remain.
    startValues.reset();
    engine::Log::Error(message);
    startError_.emplace(file, message);
    if (world) world->SetActive(false);
    return false;
}

void TableLoader::Awake() {
    if (!world) {
        engine::Log::Error("[ImportJson] World 或 Datas 引用未设置。");
        return;
    }
    if (startError_) {
        // The start values were refused when the scene was built: without them
        // the tables cannot be checked, and there is no game to load them for.
        Refuse(startError_->first, startError_->second);
        return;
    }
    importJson.datas = world->datas;
    if (engine::Engine* e = GetEngine()) importJson.resources = &e->resources();
    // This points into the optional, so startValues must not be reset while importJson still uses
    // it.
    importJson.startValues = startValues ? &*startValues : nullptr;
    importJson.Awake();
    if (!importJson.LoadedSuccessfully()) Refuse(importJson.ErrorFile(), importJson.ErrorMessage());
}

// Needs a non-null world, which Awake has checked before either call.
void TableLoader::Refuse(const std::string& file, const std::string& message) {
    world->SetActive(false);
    if (Parent()) DataErrorScreen::Show(*Parent(), world->services->prefs, file, message);
}

}  // namespace game
