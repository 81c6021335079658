// A screen world over copies of the packaged tables and texts (the tests write their own rows) and,
// when a test asks for it, the entry service of the local backend with the fixtures.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "backend/EntryService.hpp"
#include "engine/content/Resources.hpp"
#include "game/data/GameData.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace testsupport {

class ProfileWorld : public ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        namespace fs = std::filesystem;
        fs::copy("assets/Configs", fs::path(DataPath()) / "Configs", fs::copy_options::recursive);
        fs::copy("assets/Localization", fs::path(DataPath()) / "Localization", fs::copy_options::recursive);
        engine::Resources::SetBaseFolder(DataPath());
    }
    void TearDown() override {
        entry.reset();
        game::GameData::current.reset();
        ScreenWorldTest::TearDown();
    }
    void WriteTable(const std::string& name, const std::string& rows) {
        std::ofstream(std::filesystem::path(DataPath()) / "Configs" / (name + ".json"), std::ios::binary | std::ios::trunc)
            << rows;
    }
    // The entry service over the fixtures, the screen world's signed-in player "u1" holding `stateJson`.
    void ServeState(const std::string& stateJson) {
        entry.emplace(server, "assets/Backend", (std::filesystem::path(DataPath()) / "Configs").string());
        entry->SetGameData("u1", stateJson);
    }
    // The player the client holds.
    static std::shared_ptr<game::GameData> Player(const std::string& uid = "u1") {
        auto data = std::make_shared<game::GameData>();
        data->uid = uid;
        data->userInfo.uid = uid;
        data->userInfo.username = "Me";
        game::GameData::LoadCurrent(data);
        return data;
    }

    std::optional<backend::EntryService> entry;
};

}  // namespace testsupport
