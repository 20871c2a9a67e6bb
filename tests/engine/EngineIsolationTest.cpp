// The engine layer knows nothing of the game: no file under engine/ includes
// a header from game/. (Calls are the linker's to catch: engine_tests link the
// engine library alone.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#ifndef EPOCHS_SOURCE_DIR
#define EPOCHS_SOURCE_DIR EPOCHS_ASSET_DIR "/.."
#endif

TEST(EngineIsolationTest, EngineIncludesNoGameHeader) {
    namespace fs = std::filesystem;
    fs::path engineDir = fs::path(EPOCHS_SOURCE_DIR) / "engine";
    ASSERT_TRUE(fs::is_directory(engineDir)) << engineDir;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(engineDir)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (line.find("#include") == std::string::npos) continue;
            EXPECT_EQ(line.find("\"game/"), std::string::npos) << entry.path() << ":" << number << ": " << line;
        }
    }
    EXPECT_GT(files, 10);
}
