/*
 * Checks which source wins for each of the store's client values: the shipped assets, then a file
 * in the data folder, then environment variables. One test adds the sources one after another and
 * loads again each time, so every step depends on what the earlier ones left behind.
 */
#include "game/store/StoreClientConfig.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/GameConfig.h"

namespace {

using game::StoreClientConfig;
namespace fs = std::filesystem;

// The shipped assets, where the store's own configuration is.
const engine::Resources& Shipped() {
    // Built on the first call and then shared, so repeated loads read the same resources.
    static const engine::Resources shipped(game::GameConfig());
    return shipped;
}

TEST(StoreClientConfigTest, TheShippedValuesAreOverriddenByTheDataFolderAndThenTheEnvironment) {
    fs::path dir = fs::temp_directory_path() / ("epochs-storecfg-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Variables already set in the shell running the tests would hide the shipped values.
    unsetenv("EPOCHS_STORE_CLIENT_ID");
    unsetenv("EPOCHS_STORE_CLIENT_TOKEN");
    unsetenv("EPOCHS_STORE_CLIENT_PUBLIC_KEY");

    StoreClientConfig shipped = StoreClientConfig::Load(Shipped(), dir.string());
    EXPECT_FALSE(shipped.clientId.empty()) << "the game ships working values for the local store";
    EXPECT_FALSE(shipped.clientToken.empty());

    // The file names no token, so the token is decided by the other sources. The variable is set
    // but empty, and must count as an override and not as absent.
    std::ofstream(dir / StoreClientConfig::kDataFile) << R"({"clientId": "from-file", "clientPublicKey": "key"})";
    setenv("EPOCHS_STORE_CLIENT_TOKEN", "", 1);
    StoreClientConfig both = StoreClientConfig::Load(Shipped(), dir.string());
    EXPECT_EQ(both.clientId, "from-file");
    EXPECT_EQ(both.clientPublicKey, "key");
    EXPECT_EQ(both.clientToken, "") << "an empty override empties the value (and start-up then refuses it)";

    // The file still says "from-file", so this shows the environment winning over it.
    setenv("EPOCHS_STORE_CLIENT_ID", "from-env", 1);
    EXPECT_EQ(StoreClientConfig::Load(Shipped(), dir.string()).clientId, "from-env");
    unsetenv("EPOCHS_STORE_CLIENT_ID");
    unsetenv("EPOCHS_STORE_CLIENT_TOKEN");

    // A damaged file is logged and skipped.
    std::vector<std::string> log;
    engine::Log::SetCapture([&](engine::LogLevel, const std::string& line) { log.push_back(line); });
    // A number where text is needed. The variables are cleared by now, so the identifier falls
    // back to the shipped one.
    std::ofstream(dir / StoreClientConfig::kDataFile, std::ios::trunc) << R"({"clientId": 7})";
    EXPECT_EQ(StoreClientConfig::Load(Shipped(), dir.string()).clientId, shipped.clientId);
    engine::Log::SetCapture(nullptr);
    ASSERT_EQ(log.size(), 1u);
    // The one logged line must not mention the token, whose value does not belong in a log.
    EXPECT_EQ(log[0].find("token"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
