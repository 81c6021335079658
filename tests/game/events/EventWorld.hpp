// Test world for the event panels and mission sinks: the event entries fetched against the local
// backend, the four events running from 20 to 27 December (UTC+8), small mission tables of the
// test's own, and the answer every "modifyMission" gets.
#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/content/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/text/Time.hpp"
#include "game/events/core/EventEntriesContent.hpp"
#include "game/events/core/SOAEntry.hpp"
#include "game/events/core/TA03Entry.hpp"
#include "game/events/core/TA04Entry.hpp"
#include "game/events/core/TimedActivity01Entry.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace eventtest {

using engine::text::DateTime;
using engine::text::TimeSpan;

inline const DateTime EVENT_START = DateTime::FromDate(2026, 12, 20, 0, 0, 0, 0, 480);
inline const DateTime EVENT_END = DateTime::FromDate(2026, 12, 27, 23, 59, 59, 0, 480);
inline const TimeSpan EVENT_DAY(1, 0, 0, 0);

class EventWorldTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        const std::filesystem::path configs = std::filesystem::path(DataPath()) / "Configs";
        std::filesystem::create_directories(configs);
        engine::Resources::SetBaseFolder(DataPath());
        WriteTable("TA03MissionConfig", R"([{"type": 2, "progress": 5, "point": 20}, {"type": 2, "progress": 7, "point": 40}])");
        WriteTable("TA04MissionConfig", R"([{"type": 2, "progress": 5, "point": 20}, {"type": 2, "progress": 7, "point": 40},
            {"type": 7, "progress": 500, "point": 10, "isDaily": true}])");
        game::RegisterEventPanelContent();
        for (const char* command : {"timedActivity01", "timedActivity02", "ta03", "ta04", "soa", "MAF"})
            Answer("activity", command, [this](const backend::CallContext& c) {
                if (c.params.find("\"fetchDuration\"") != std::string::npos)
                    return Ok(R"({"startTime":")" + start.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\",\"endTime\":\"" +
                              end.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\"}");
                std::lock_guard lock(m_ReplyMutex);
                return m_ModifyReply;
            });
    }

    // The main view's entries, built and fetched; the clock then stands at `now`.
    void LoadEntries(const DateTime& now = EVENT_START + EVENT_DAY) {
        SetNow(now);
        engine::GameObject* host = engine::GameObject::CreateUI(
            "MainView", game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject());
        entries = game::BuildEventEntries(host);
        ASSERT_TRUE(Until([this] {
            return game::TimedActivity01Entry::duration().endTime == end &&
                   game::TimedActivity02Entry::duration().endTime == end && game::TA03Entry::duration().endTime == end &&
                   game::TA04Entry::duration().endTime == end && game::SOAEntry::duration().endTime == end;
        }));
        SetNow(now);
    }
    static void SetNow(const DateTime& now) { engine::Clock::SetUtcNow(now.ToTimePoint()); }
    void WriteTable(const std::string& table, const std::string& rows) {
        std::ofstream(std::filesystem::path(DataPath()) / "Configs" / (table + ".json"), std::ios::binary) << rows;
    }
    // Every later "modifyMission" is refused with `msg`.
    void RefuseReports(const std::string& msg) {
        std::lock_guard lock(m_ReplyMutex);
        m_ModifyReply = Refused(msg);
    }
    void AcceptReports() {
        std::lock_guard lock(m_ReplyMutex);
        m_ModifyReply = Ok("\"\"");
    }
    // The "modifyMission" records `command` received, in order.
    std::vector<std::string> Reports(const std::string& command) const {
        std::vector<std::string> reports;
        for (const std::string& params : Calls(command))
            if (params.find("\"modifyMission\"") != std::string::npos) reports.push_back(params);
        return reports;
    }
    // Steps until no backend call is in flight and the answers were taken in.
    bool Settle() {
        Step(2);
        const bool settled = Until([] { return engine::net::HttpClient::InFlight() == 0; });
        Step(2);
        return settled;
    }

    engine::GameObject* entries = nullptr;  // the entry buttons, once loaded
    DateTime start = EVENT_START;
    DateTime end = EVENT_END;

private:
    std::mutex m_ReplyMutex;
    std::string m_ModifyReply = Ok("\"\"");
};

}  // namespace eventtest
