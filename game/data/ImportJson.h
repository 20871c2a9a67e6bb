#pragma once
// Loads the four content tables (technologies, skills, eras, heroes) when the
// battle scene starts. All four are read and checked first; only then are
// they handed to Datas together, so a missing, empty, malformed or
// misnumbered table installs nothing, and neither do tables that parse but
// cannot make a game (rows the rules or the start values name are missing, an
// era offers no technology, victory cannot be reached). Every message begins
// with "[ImportJson] ".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/BattleStartValues.h"
#include "game/data/DataError.h"
#include "game/data/Datas.h"

namespace engine {
class Resources;
}

namespace game {

class ImportJson {
public:
    // Receives the tables: the scene points it at World's datas.
    Datas* datas = nullptr;
    // Where tables not given in the scene are read from (the engine's resources).
    const engine::Resources* resources = nullptr;
    // Tables given directly in the scene; when unset, a table is read from its
    // resource path ("Json/newtech" and so on).
    std::optional<std::string> newTechJson;
    std::optional<std::string> skillJson;
    std::optional<std::string> ageJson;
    std::optional<std::string> heroJson;
    // The scene's start values, whose technology and skill numbers must name
    // rows of the tables; unchecked when unset.
    const BattleStartValues* startValues = nullptr;

    // True after a complete load, false before and after a failed one.
    bool LoadedSuccessfully() const { return loadedSuccessfully_; }
    // The logged message of a failed load; empty otherwise.
    const std::string& ErrorMessage() const { return errorMessage_; }
    // The data file a failed load is about ("Json/newtech.json"); empty otherwise.
    const std::string& ErrorFile() const { return errorFile_; }

    // Early start step: ImportAll inside the error guard. A failure is logged,
    // leaves LoadedSuccessfully false and installs nothing; the scene then
    // switches the board controller off.
    void Awake();

    // Loads, checks and installs the four tables; throws on the first problem.
    void ImportAll();

    // The scene's text when given, else the resource at resourcesPath (nothing without resources).
    static std::optional<std::string> ResolveAsset(const engine::Resources* resources,
                                                   const std::optional<std::string>& sceneText,
                                                   const std::string& resourcesPath);

    // Reads one table; a JSON null row stays an empty entry for the numbering check.
    // Defined for NewTechJson, SkillJson, Age and HeroJson.
    template <typename Record>
    static std::vector<std::optional<Record>> DeserializeList(const std::optional<std::string>& resource,
                                                              const std::string& dataName);

    // Throws unless every row is present and row i has number i.
    template <typename Record>
    static void ValidateSequentialNumbers(const std::vector<std::optional<Record>>& items,
                                          const std::function<int(const Record&)>& selector,
                                          const std::string& dataName);

    // Throws unless the tables hold what the rules are written for and the
    // start values name: technologies up to the victory technology, each
    // offered in an era of the game, every era offering one, victory in the
    // last era; every skill, era and hero the rules act on; and start values
    // that name only rows the tables have. start may be null.
    static void ValidateGameNeeds(const std::vector<NewTechJson>& techs, const std::vector<SkillJson>& skills,
                                  const std::vector<Age>& ages, const std::vector<HeroJson>& heroes,
                                  const BattleStartValues* start);

private:
    bool loadedSuccessfully_ = false;
    std::string errorMessage_;
    std::string errorFile_;
};

template <typename Record>
void ImportJson::ValidateSequentialNumbers(const std::vector<std::optional<Record>>& items,
                                           const std::function<int(const Record&)>& selector,
                                           const std::string& dataName) {
    const std::string file = "Json/" + dataName + ".json";
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i])
            throw DataError(DataError::Kind::InvalidData,
                            "[ImportJson] " + dataName + ".json 第 " + std::to_string(i) + " 项为空。", file);
        int n = selector(*items[i]);
        if (n != static_cast<int>(i))
            throw DataError(DataError::Kind::InvalidData,
                            "[ImportJson] " + dataName + ".json 第 " + std::to_string(i) + " 项的 number=" +
                                std::to_string(n) + "，必须与数组下标一致。",
                            file);
    }
}

}  // namespace game
