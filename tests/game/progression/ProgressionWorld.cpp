/*
 * Copies the packaged configuration and localization tables into the test's own data folder and
 * points the resource loader there, so that a test can overwrite tables without touching the
 * packaged ones. The entry service reads the same Configs folder, which keeps client and backend
 * on equal rules. The stored state is fetched back through the client's own network call.
 */
#include "tests/game/progression/ProgressionWorld.hpp"

#include <filesystem>
#include <fstream>

#include "engine/content/Resources.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/MissionManager.hpp"

namespace testsupport {

namespace fs = std::filesystem;

void ProgressionWorld::SetUp() {
    ScreenWorldTest::SetUp();
    fs::copy("assets/Configs", fs::path(DataPath()) / "Configs", fs::copy_options::recursive);
    fs::copy("assets/Localization", fs::path(DataPath()) / "Localization", fs::copy_options::recursive);
    engine::Resources::SetBaseFolder(DataPath());
}

void ProgressionWorld::TearDown() {
    entry.reset();
    ScreenWorldTest::TearDown();
}

// Truncates the file, so `rows` must be the complete table; no packaged row survives.
void ProgressionWorld::WriteTable(const std::string& name, const std::string& rows) {
    std::ofstream(fs::path(DataPath()) / "Configs" / (name + ".json"), std::ios::binary | std::ios::trunc) << rows;
}

void ProgressionWorld::ServeState(const std::string& stateJson) {
    entry.emplace(server, "assets/Backend", (fs::path(DataPath()) / "Configs").string());
    entry->SetGameData("u1", stateJson);
}

void ProgressionWorld::SettleUploads() { EXPECT_TRUE(Until([] { return !game::MissionManager::isUploading(); })); }

std::string ProgressionWorld::StoredState() {
    auto call = game::TcbUtil::CallFunctionAsync("fetchGameData", game::JsonTree{}, false, false);
    game::TcbUtil::JObjectResponse reply = Finish(std::move(call));
    EXPECT_EQ(reply.code, 1) << reply.msg;
    return reply.data.text;
}

}  // namespace testsupport
