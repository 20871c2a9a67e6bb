// Fuzz target: any bytes as a save document, through parsing, completion to
// three slots and validation, then writing the accepted slots back to text
// and reading that again. Every outcome must be a result or an ordinary
// error: no crash, no sanitizer report, no runaway memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/InvalidDataError.h"
#include "game/saves/SaveFileStore.h"

namespace {

// Table sizes of a small test game (7 eras, 30 technologies, 20 skills, 10 heroes).
const game::SaveDataLimits kLimits(7, 30, 20, 10);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    game::SaveFileStore store("/nonexistent/save.json",
                              [](std::vector<game::SaveData>& slots) { kLimits.Validate(slots); });
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<game::SaveData> slots;
    try {
        slots = store.Deserialize(text);
    } catch (const game::InvalidDataError&) {
        return 0;
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    // What was accepted must write and read back to the same slots.
    std::string again = game::SaveFileStore::Serialize(slots);
    if (store.Deserialize(again) != slots) std::abort();
    return 0;
}
