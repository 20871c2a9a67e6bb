/*
 * Gives the importer its datas and resources before running its Awake, and deactivates the world
 * when the import does not succeed.
 */
#include "game/board/TableLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/board/World.h"

namespace game {

void TableLoader::Awake() {
    if (!world) {
        engine::Log::Error("[ImportJson] World 或 Datas 引用未设置。");
        return;
    }
    importJson.datas = world->datas;
    if (engine::Engine* e = GetEngine()) importJson.resources = &e->resources();
    importJson.Awake();
    if (!importJson.LoadedSuccessfully()) world->SetActive(false);
}

}  // namespace game
