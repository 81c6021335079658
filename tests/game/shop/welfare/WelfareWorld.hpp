// The world of the welfare tests: the packaged tables (a test may write its own), the game's panels,
// a player created on a fixed date and a manual clock placed from 00:00 UTC of that date.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "backend/EntryService.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/json/Json.hpp"
#include "game/account/ServerConfig.hpp"
#include "game/data/GameData.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace welfaretest {

// The creation date of the test player: 2026-03-10, at 05:30 UTC.
inline std::chrono::sys_days WelfareTestDate() {
    return std::chrono::sys_days{std::chrono::year{2026} / 3 / 10};
}

class WelfareWorld : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        namespace fs = std::filesystem;
        fs::copy("assets/Configs", fs::path(DataPath()) / "Configs", fs::copy_options::recursive);
        fs::copy("assets/Localization", fs::path(DataPath()) / "Localization", fs::copy_options::recursive);
        engine::Resources::SetBaseFolder(DataPath());
        At(std::chrono::hours(10));
        game::RegisterMainViewContent();
        game::RegisterPanelContent<game::MainViewPanel>([](engine::GameObject* root) { game::BuildMainViewContent(root); });
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    }
    void TearDown() override {
        entry.reset();
        game::ServerConfig::Reset();
        ScreenWorldTest::TearDown();
    }
    // The clock at `sinceStart` after 00:00 UTC of the creation date.
    static void At(std::chrono::system_clock::duration sinceStart) {
        engine::Clock::SetUtcNow(std::chrono::system_clock::time_point(WelfareTestDate()) + sinceStart);
    }
    void WriteTable(const std::string& name, const std::string& rows) {
        std::ofstream(std::filesystem::path(DataPath()) / "Configs" / (name + ".json"), std::ios::binary | std::ios::trunc) << rows;
    }
    // A fresh current player created on the test date.
    std::shared_ptr<game::GameData> Player() {
        auto data = std::make_shared<game::GameData>();
        data->topChapter = 1;
        data->flags.skipNoviceGuide = true;
        data->createTime = std::chrono::system_clock::time_point(WelfareTestDate()) + std::chrono::minutes(330);
        game::GameData::LoadCurrent(data);
        return data;
    }
    // The local backend's entry service over the current player (the same state on both sides), its
    // clock the client's.
    void ServeCurrent() {
        entry.emplace(server, "assets/Backend", (std::filesystem::path(DataPath()) / "Configs").string());
        entry->SetClock([] { return engine::Clock::UtcNow(); });
        entry->SetGameData("u1", engine::json::ToJson(*game::GameData::current, game::JsonDefaults::Settings()));
    }
    std::string StoredState() {
        auto call = game::TcbUtil::CallFunctionAsync("fetchGameData", game::JsonTree{}, false, false);
        game::TcbUtil::JObjectResponse reply = Finish(std::move(call));
        EXPECT_EQ(reply.code, 1) << reply.msg;
        return reply.data.text;
    }

    std::optional<backend::EntryService> entry;
};

}  // namespace welfaretest
