// Test world of the shop: the screen world with a table folder of its own (the packaged tables, a
// daily mission of each counted kind, and the ones a test writes), the store's panel content and,
// on demand, the local backend's entry service keeping the player's state against those tables.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/content/Resources.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDataReply.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/shop/StorePanel.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace shoptest {

class StoreWorld : public testsupport::ScreenWorldTest {
protected:
    // Daily missions: row 0 counts watched ads (type 11), row 1 store purchases (type 9).
    static constexpr int AD_MISSION_ROW = 0;
    static constexpr int PURCHASE_MISSION_ROW = 1;

    void SetUp() override {
        ScreenWorldTest::SetUp();
        namespace fs = std::filesystem;
        fs::copy("assets/Configs", fs::path(DataPath()) / "Configs", fs::copy_options::recursive);
        fs::copy("assets/Localization", fs::path(DataPath()) / "Localization", fs::copy_options::recursive);
        engine::Resources::SetBaseFolder(DataPath());
        WriteTable("DailyMissionConfig", R"([{"type":11,"missionParams":[50]},{"type":9,"missionParams":[50]}])");
        WriteTable("WeeklyMissionConfig", "[]");
        WriteTable("MainMissionConfig", "[]");
        game::RegisterStoreContent();
    }
    void TearDown() override {
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    void WriteTable(const std::string& name, const std::string& rows) {
        std::ofstream(std::filesystem::path(DataPath()) / "Configs" / (name + ".json"), std::ios::binary | std::ios::trunc)
            << rows;
    }
    // Starts the entry service with `stateJson` stored and loads it as the client's game data.
    void ServeState(const std::string& stateJson) {
        entry.emplace(server, "assets/Backend", (std::filesystem::path(DataPath()) / "Configs").string());
        entry->SetGameData("u1", stateJson);
        LoadClientState();
    }
    void LoadClientState() {
        auto call = game::TcbUtil::CallFunctionAsync<std::shared_ptr<game::GameData>>("fetchGameData", game::JsonTree{},
                                                                                      false, false);
        auto reply = Finish(std::move(call));
        ASSERT_TRUE(reply.succeed() && reply.data) << reply.msg.value_or("");
        game::GameData::LoadCurrent(reply.data);
    }
    // The stored state as the client would fetch it.
    std::string StoredState() {
        auto call = game::TcbUtil::CallFunctionAsync("fetchGameData", game::JsonTree{}, false, false);
        game::TcbUtil::JObjectResponse reply = Finish(std::move(call));
        EXPECT_EQ(reply.code, 1) << reply.msg;
        return reply.data.text;
    }
    boost::json::object StoredObject() { return boost::json::parse(StoredState()).as_object(); }
    // The parameter records of a "warehouse" command the entry service received, in order.
    std::vector<boost::json::object> Sent(const std::string& command) const {
        std::vector<boost::json::object> out;
        for (const std::string& params : entry->Params("warehouse")) {
            boost::json::value v = boost::json::parse(params);
            if (v.is_object() && v.as_object().contains("command") && v.at("command").as_string() == command)
                out.push_back(v.as_object());
        }
        return out;
    }
    static int MissionProgress(int row) {
        const auto& dict = game::GameData::current->flags.dailyMissionProgressDict;
        auto it = dict.find(row);
        return it == dict.end() ? 0 : it->second;
    }

    std::optional<backend::EntryService> entry;
};

}  // namespace shoptest
