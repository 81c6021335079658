// Test world of the server-opening hire project and server missions: the event world with small
// tables of the test's own, the activity running, a server opened at the activity's start, and
// "activity" "soa" answered per operation (success with an empty text unless a test sets another).
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/account/ServerConfig.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/events/core/SOAData.hpp"
#include "game/events/core/SOAPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/events/EventWorld.hpp"

namespace soatest {

class SOAMissionWorldTest : public eventtest::EventWorldTest {
protected:
    void SetUp() override {
        EventWorldTest::SetUp();
        WriteTable("SOAHireMissionConfig", R"([{"type":0,"progress":1,"reward":{"rewardType":1,"count":50}},
            {"type":0,"progress":3,"reward":{"rewardType":1,"count":100}},
            {"type":1,"progress":1,"reward":{"rewardType":1,"count":70}},
            {"type":2,"progress":5,"reward":{"rewardType":0,"count":900}},
            {"type":2,"progress":2,"reward":{"rewardType":0,"count":500}}])");
        WriteTable("SOAServerMissionConfig", R"([{"type":0,"progress":5,"reward":{"rewardType":1,"count":30}},
            {"type":0,"progress":10,"reward":{"rewardType":1,"count":40}},
            {"type":1,"progress":2,"reward":{"rewardType":1,"count":50}},
            {"type":2,"progress":4,"reward":{"rewardType":1,"count":60}},
            {"type":3,"progress":20,"reward":{"rewardType":1,"count":70}}])");
        game::ServerConfig config;
        config.openingTime = start.ToTimePoint();
        game::ServerConfig::LoadCurrent(config);
        LoadEntries();
        Answer("activity", "soa", [this](const backend::CallContext& c) {
            if (c.params.find("\"fetchDuration\"") != std::string::npos)
                return Ok(R"({"startTime":")" + start.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\",\"endTime\":\"" +
                          end.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\"}");
            std::lock_guard lock(m_SoaMutex);
            for (const auto& [operation, reply] : m_SoaReplies)
                if (c.params.find("\"operation\":\"" + operation + "\"") != std::string::npos) return reply;
            return Ok("\"\"");
        });
    }
    // Every later `operation` of "soa" is answered `reply`.
    void Reply(const std::string& operation, const std::string& reply) {
        std::lock_guard lock(m_SoaMutex);
        m_SoaReplies[operation] = reply;
    }
    static std::string Granted(int badges) {
        return Ok(R"({"rewards":[{"rewardType":1,"itemId":0,"rarity":0,"count":)" + std::to_string(badges) +
                  R"(}],"itemDatas":[]})");
    }
    // The parameter records of `operation` of "soa", in order.
    std::vector<std::string> SoaCalls(const std::string& operation) const {
        std::vector<std::string> out;
        for (const std::string& params : Calls("soa"))
            if (params.find("\"operation\":\"" + operation + "\"") != std::string::npos) out.push_back(params);
        return out;
    }
    game::SOAData& Soa() { return game::GameData::current->SOAData; }
    game::SOAPanel* OpenPanel() {
        auto* panel = Open<game::SOAPanel>();
        EXPECT_TRUE(Settle());
        return panel;
    }
    // Waits for a claim's popup and closes it.
    bool CloseRewards() {
        if (!Until([] { return game::UIManager::IsPanelShow<game::RewardPanel>(); })) return false;
        game::UIManager::Hide<game::RewardPanel>();
        // The popup animates out before the claim goes on.
        if (!Until([] { return !game::UIManager::IsPanelShow<game::RewardPanel>(); })) return false;
        Step(30);
        return Settle();
    }

private:
    std::mutex m_SoaMutex;
    std::map<std::string, std::string> m_SoaReplies;
};

}  // namespace soatest
