// The mission sinks against the entry service's own "modifyMission": the reports reach the stored
// event records.
#include <ctime>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "game/data/GameData.hpp"
#include "game/events/core/EventEntriesContent.hpp"
#include "game/events/core/TA03Entry.hpp"
#include "game/events/core/TA04Entry.hpp"
#include "game/events/core/TimedActivity01Entry.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"
#include "game/events/missions/TA01MissionPage.hpp"
#include "game/events/missions/TA02MissionPage.hpp"
#include "game/events/missions/TA03MissionPage.hpp"
#include "game/events/missions/TA04MissionPage.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

namespace json = boost::json;

// Outlives the world's backend, whose thread may still answer a call the client left running.
std::unique_ptr<backend::EntryService> s_EventMissionStoreEntry;

// Runs the client's mission sinks against a real entry service on the test server, then reads the
// user's stored JSON back to see what arrived.
class EventMissionStoreTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        // The backend keeps the system clock; the client's hand clock starts beside it.
        SetWallClock(static_cast<std::int64_t>(std::time(nullptr)));
        game::RegisterEventPanelContent();
        // The service is held by the static pointer; the member entry only borrows it and is set
        // anew for each test.
        s_EventMissionStoreEntry = std::make_unique<backend::EntryService>(server, "assets/Backend", "assets/Configs");
        entry = s_EventMissionStoreEntry.get();
        // The backend judges dates by the system clock, so the range from 2000 to 2099 keeps the
        // four events open whenever the test runs.
        for (const char* command : {"timedActivity01", "timedActivity02", "ta03", "ta04"})
            entry->SetActivityDuration(command, "2000-01-01T00:00:00+08:00", "2099-12-31T23:59:59+08:00");
        // Starts from an empty record, so whatever is found later was written by this test's
        // reports.
        entry->SetGameData("u1", "{}");
        engine::GameObject* host = engine::GameObject::CreateUI(
            "MainView", game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject());
        game::BuildEventEntries(host);
        // The sinks ignore reports outside an event's dates, so a report sent before the four
        // entries know their dates would be lost and the test would wait in vain.
        ASSERT_TRUE(Until([] {
            return game::TimedActivity01Entry::isInProgress() && game::TimedActivity02Entry::isInProgress() &&
                   game::TA03Entry::isInProgress() && game::TA04Entry::isInProgress();
        }));
    }
    // Walks record, optional dictionary and key, and gives JSON null as soon as a step is missing,
    // so callers can poll until a value appears. A null dict reads a field of the record itself,
    // as with hireCount. The state is parsed afresh on each call.
    json::value Stored(const char* record, const char* dict, const char* key) {
        const json::value state = json::parse(entry->StoredGameData("u1"));
        const json::value* v = state.as_object().if_contains(record);
        if (v && dict) v = v->as_object().if_contains(dict);
        if (v) v = v->as_object().if_contains(key);
        return v ? *v : json::value(nullptr);
    }

    backend::EntryService* entry = nullptr;
};

// Sends one report per event and checks where each lands in the stored state. The four are waited
// for before comparing, because their requests finish at their own pace.
TEST_F(EventMissionStoreTest, EachEventsReportReachesTheStoredRecord) {
    game::TA01MissionPage::ModifyMission(game::TA01MissionType::等级提升, {60008, 30});
    game::TA02MissionPage::ModifyMission(game::TA02MissionType::累计招募, {10});
    game::TA03MissionPage::ModifyMission(game::TA03MissionType::核心研发, 1);
    game::TA04MissionPage::ModifyMission(game::TA04MissionType::异元入侵, 1);
    ASSERT_TRUE(Until([this] { return !Stored("TA04Data", "progressDict", "100").is_null(); }));
    ASSERT_TRUE(Until([this] {
        return Stored("TA01Data", "progressDict", "0").is_object() && !Stored("TA02Data", nullptr, "hireCount").is_null() &&
               !Stored("TA03Data", "progressDict", "20").is_null();
    }));
    // TA01 nests by mission type and then by member, and JSON makes both keys strings. TA03 and
    // TA04 use one flat key per counter, such as 20 and 100.
    EXPECT_EQ(Stored("TA01Data", "progressDict", "0"), json::parse(R"({"60008":30})"));
    EXPECT_EQ(Stored("TA02Data", nullptr, "hireCount"), json::value(10));
    EXPECT_EQ(Stored("TA03Data", "progressDict", "20"), json::value(1));
    EXPECT_EQ(Stored("TA04Data", "progressDict", "100"), json::value(1));
    // The client changes this counter only after the answer, which can come later than the stored
    // value, so this waits instead of comparing at once.
    EXPECT_TRUE(Until([] { return game::GameData::current->TA04Data.progressDict[100] == 1; }));
    // A refused report would have shown a toast, so an empty list means none was turned down.
    EXPECT_TRUE(Hints().empty());
}

}  // namespace
