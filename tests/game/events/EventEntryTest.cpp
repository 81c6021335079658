// The event entries on a screen against the local backend: the start-up fetch, the time tests, the
// buttons, their dots and the open rule.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/ServerConfig.hpp"
#include "game/app/TimeManager.hpp"
#include "game/data/GameData.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/events/core/EventEntriesContent.hpp"
#include "game/events/core/MAFEntry.hpp"
#include "game/events/core/SOAEntry.hpp"
#include "game/events/core/TimedActivity01Entry.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"
#include "game/events/core/TimedActivity02Panel.hpp"
#include "game/events/festival/MAFPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {
using engine::text::DateTime;
using engine::text::TimeSpan;

// Offset in minutes: 8 × 60.
constexpr int CHINA = 480;
// 20 December 00:00 to 27 December 23:59:59 at UTC+8.
const DateTime START = DateTime::FromDate(2026, 12, 20, 0, 0, 0, 0, CHINA);
// The end is the last whole second of the day and still belongs to the event. With the grace day
// added, the complete end is 28 December 23:59:59.
const DateTime END = DateTime::FromDate(2026, 12, 27, 23, 59, 59, 0, CHINA);

// The offset is appended as fixed text and not taken from the values, so both times must already
// be at UTC+8. A time in another offset would come out as a different instant.
std::string DurationJson(const DateTime& start, const DateTime& end) {
    return R"({"startTime":")" + start.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\",\"endTime\":\"" +
           end.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\"}";
}

class EventEntryTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterEventPanelContent();
        // The handler reads `reply` when the request arrives, not when it is registered, so a test
        // can still change the answer after SetUp as long as it does so before LoadEntries.
        for (const char* command : {"timedActivity01", "timedActivity02", "ta03", "ta04", "soa", "MAF"})
            Answer("activity", command, [this](const backend::CallContext&) { return reply; });
    }
    void SetNow(const DateTime& now) { engine::Clock::SetUtcNow(now.ToTimePoint()); }

    // A main view's entries, built and fetched; the clock is set to `now` afterwards.
    engine::GameObject* LoadEntries(const DateTime& now) {
        // Set before the build so that the entries start at the right time, and again after the
        // wait, since running frames may move the clock and the tests stand on borders one tick
        // wide.
        SetNow(now);
        // Each call builds a host of its own, which a test reaches through Parent() to destroy the
        // entries together.
        engine::GameObject* host = engine::GameObject::CreateUI("MainView", game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject());
        engine::GameObject* entries = game::BuildEventEntries(host);
        // Every entry has its answer: its date label, or (failing) one error toast each.
        const auto answered = [&] {
            if (!replyOk) {
                const std::vector<std::string> hints = Hints();
                // Six commands fail with the same text, so six equal toasts mean that each fetch
                // has been answered.
                return std::count(hints.begin(), hints.end(), failure) == 6;
            }
            // A label stays empty until its entry has a duration, so one empty label means that a
            // fetch is still open.
            for (const char* name : {"TimedActivity01Entry", "TimedActivity02Entry", "TA03Entry", "TA04Entry", "SOAEntry", "MAFEntry"})
                if (entries->FindChild(name)->FindChild("DurationLabel")->GetComponent<engine::Text>()->GetText().empty())
                    return false;
            return true;
        };
        EXPECT_TRUE(Until(answered));
        SetNow(now);
        return entries;
    }
    static bool Shown(engine::GameObject* entries, const char* name) { return entries->FindChild(name)->ActiveSelf(); }

    // A failing load answers every fetch with `failure`; a new load needs a new text.
    void FailWith(const std::string& text) {
        // Call this before LoadEntries. Toasts are counted by their text, so those of an earlier
        // load could be taken for the new ones if the text were reused.
        failure = text;
        reply = Refused(text);
        // Makes LoadEntries wait for toasts, as the date labels stay empty after a refusal.
        replyOk = false;
    }

    std::string reply = Ok(DurationJson(START, END));
    bool replyOk = true;
    std::string failure;
};

// One moment of the event with what the static tests, the entry's button, its dot and a tap should
// give at that time.
struct TimeCase {
    const char* name;
    DateTime now;
    bool inProgress, ended, completelyEnded, shown;
    const char* tap;  // the toast a tap shows, or null when it opens the panel
    bool dotLit;
};

class EventEntryTimeTest : public EventEntryTest, public ::testing::WithParamInterface<TimeCase> {};

// The bonfire reward waits, so the TA02 dot lights exactly while the event runs (UTC hour >= 15 in every case).
TEST_P(EventEntryTimeTest, TimeTestsButtonsDotsAndTaps) {
    const TimeCase& c = GetParam();
    game::GameData::current->TA02Data.fireRewardCanReceive = true;
    engine::GameObject* entries = LoadEntries(c.now);
    using Entry = game::TimedActivity02Entry;
    EXPECT_EQ(Entry::isInProgress(), c.inProgress);
    EXPECT_EQ(Entry::isEnded(), c.ended);
    EXPECT_EQ(Entry::isCompletelyEnded(), c.completelyEnded);
    // Refreshed by hand at the exact time of the case, since the entries were loaded while the
    // clock may have been running.
    Entry::RefreshRedDot();
    EXPECT_EQ(Shown(entries, "TimedActivity02Entry"), c.shown);
    EXPECT_EQ(entries->FindChild("TimedActivity02Entry")->FindChild("RedDot")->GetComponent<game::RedDot>()->IsShow(),
              c.dotLit);
    Entry::OpenActivityPanel();
    // A tap opens the panel during the event and in the grace day. Outside them it shows the toast
    // and leaves the panel closed.
    if (c.tap) {
        EXPECT_TRUE(Until([&] { return HintShown(c.tap); }));
        EXPECT_FALSE(game::UIManager::IsPanelShow<game::TimedActivity02Panel>());
    } else {
        EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::TimedActivity02Panel>(); }));
        EXPECT_TRUE(Hints().empty());
    }
}

// These have to stand above the table, because constants in one file are initialized from top to
// bottom and the table calculates with them.
const TimeSpan DAY(1, 0, 0, 0);
const TimeSpan TICK(1);
// Both ends of the range are included and the next tick is outside. In UTC the start is 19
// December 16:00 and the end 27 December 15:59:59, so the hour stays at 15 or 16 in the whole
// table.
INSTANTIATE_TEST_SUITE_P(
    Table, EventEntryTimeTest,
    ::testing::Values(TimeCase{"AtTheStart", START, true, false, false, true, nullptr, true},
                      TimeCase{"AtTheEnd", END, true, false, false, true, nullptr, true},
                      TimeCase{"InTheGraceDay", END + TimeSpan(1, 0, 0), false, true, false, true, nullptr, false},
                      TimeCase{"AtTheCompleteEnd", END + DAY, false, true, false, true, nullptr, false},
                      TimeCase{"OneTickPastTheCompleteEnd", END + DAY + TICK, false, true, true, false, "活动已结束", false},
                      TimeCase{"BeforeTheStart", START - TICK, false, false, false, true, "活动尚未开始", false}),
    [](const ::testing::TestParamInfo<TimeCase>& param) { return std::string(param.param.name); });

TEST_F(EventEntryTest, TheFestivalHasNoGraceDay) {
    engine::GameObject* entries = LoadEntries(END);
    EXPECT_FALSE(game::MAFEntry::isEnded());
    SetNow(END + TICK);
    EXPECT_TRUE(game::MAFEntry::isEnded());
    // No frame runs between the new time and the check, so the refresh itself has to hide the
    // button.
    game::MAFEntry::RefreshRedDot();
    EXPECT_FALSE(Shown(entries, "MAFEntry"));
    // The same tick lies in the grace day of the other event, whose button therefore stays.
    EXPECT_TRUE(Shown(entries, "TimedActivity01Entry"));
    // Invoked directly although the button is hidden: the click handler tests the time itself and
    // does not rely on the button being out of sight.
    entries->FindChild("MAFEntry")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(Until([&] { return HintShown("活动已结束"); }));
}

TEST_F(EventEntryTest, WithoutALiveEntryTheEventsCountAsOverButProgressReadsTheStoredDuration) {
    engine::GameObject* entries = LoadEntries(START + DAY);
    EXPECT_FALSE(game::TimedActivity01Entry::isCompletelyEnded());
    // Destroying the host removes its entries, while the durations they fetched stay stored.
    engine::Object::Destroy(entries->Parent());
    Step();
    // At 21 December the stored duration is still running, yet the tests that need a live entry
    // report the event as over. Both answers hold at once, so isInProgress is not the opposite of
    // isCompletelyEnded.
    EXPECT_TRUE(game::TimedActivity01Entry::isCompletelyEnded());
    EXPECT_TRUE(game::MAFEntry::isEnded());
    EXPECT_TRUE(game::TimedActivity01Entry::isInProgress());
    EXPECT_FALSE(game::TimedActivity02Entry::isEnded());
    EXPECT_FALSE(game::TimedActivity02Entry::isLoaded());
    game::TimedActivity02Entry::OpenActivityPanel();
    // An absence cannot be waited for, so thirty frames give a toast or a panel the time to appear
    // before both are ruled out.
    Step(30);
    EXPECT_TRUE(Hints().empty());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::TimedActivity02Panel>());
}

TEST_F(EventEntryTest, LabelsShowTheDaysInTheDurationsOwnOffset) {
    // Set before the entries load, so that a label made in device time would show. The start, 20
    // December 00:00 at UTC+8, is 19 December 11:00 here.
    SetTimeZone(-300);  // the device is at UTC-5, where the start is still 19 December
    engine::GameObject* entries = LoadEntries(START + DAY);
    const auto label = [&](const char* entry) {
        return entries->FindChild(entry)->FindChild("DurationLabel")->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(label("TimedActivity01Entry"), "12月20日-12月27日");
    EXPECT_EQ(label("SOAEntry"), "12月20日-12月27日");
    // Only the two date words are replaced, so 12月20日 becomes 12/20d and the numbers stay as they
    // are.
    ASSERT_TRUE(engine::Localization::LoadTable("en", R"({"月":"/","日":"d"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("en"));
    EXPECT_EQ(game::EventEntry::FormatLabel(game::EventEntry::LabelStyle::MonthDayTranslated,
                                            game::SOAEntry::duration()),
              "12/20d-12/27d");
    // The dotted style contains no words, so the change of language leaves it alone.
    EXPECT_EQ(label("MAFEntry"), "12.20-12.27");
    EXPECT_EQ(game::TimedActivity01Entry::duration().startTime.OffsetMinutes(), CHINA);

    using game::EventEntry;
    const DateTime newYearsEve = DateTime::FromDate(2026, 12, 31, 23, 30, 0, 0, CHINA);
    // The grace day is a full day added to the end and crosses the year: 31 December 23:30 becomes
    // 1 January 23:30.
    EXPECT_EQ(game::EventTime::CompletelyEndTime(newYearsEve).ToString("yyyy-MM-dd HH:mm"), "2027-01-01 23:30");
    EXPECT_EQ(EventEntry::FormatLabel(EventEntry::LabelStyle::Dotted, {START, newYearsEve}), "12.20-12.31");
}

TEST_F(EventEntryTest, AServerOpenedAtTheStartInAnotherOffsetIsNotALegacyServer) {
    LoadEntries(START + DAY);
    game::ServerConfig config;
    // The same instant written in UTC, 19 December 16:00. The comparison must go by the instant,
    // as the dates alone differ.
    config.openingTime = START.ToOffset(0).ToTimePoint();
    game::ServerConfig::LoadCurrent(config);
    EXPECT_FALSE(game::SOAEntry::isLegacyServer());
    // The border is strict: opening exactly at the start does not count, opening one second later
    // does.
    config.openingTime = (START + TimeSpan(0, 0, 1)).ToTimePoint();
    game::ServerConfig::LoadCurrent(config);
    EXPECT_TRUE(game::SOAEntry::isLegacyServer());
}

TEST_F(EventEntryTest, AFailedFetchShowsNoButtonAndTheBackendsTextAndStillInstallsTheHandlers) {
    FailWith("活动未配置");
    engine::GameObject* entries = LoadEntries(START + DAY);
    EXPECT_TRUE(HintShown("活动未配置"));
    EXPECT_FALSE(Shown(entries, "TimedActivity01Entry"));
    // Without a duration the event counts as completely over and also as not in progress, so
    // nothing is offered on either test.
    EXPECT_TRUE(game::TimedActivity01Entry::isCompletelyEnded());
    EXPECT_FALSE(game::TimedActivity01Entry::isInProgress());
    // The two nightly actions are installed even though the fetch failed, so the bonfire does not
    // depend on the event's answer.
    EXPECT_EQ(game::TimedActivity02Entry::HeldTimeActionCount(), 2);
    EXPECT_EQ(game::TimeManager::TimeActionCount(), 2u);

    // A second main view holds the one pair of nightly actions: the bonfire settles once at 23:00.
    FailWith("活动未开启");
    LoadEntries(START + DAY);
    EXPECT_EQ(game::TimeManager::TimeActionCount(), 2u);
    game::TimedActivity02Data& ta02 = game::GameData::current->TA02Data;
    ta02.fireRewardStage = 2;
    const DateTime night = DateTime::FromDate(2026, 12, 21, 23, 0, 0, 0, CHINA);
    // The fire burns until 22 December 21:00. At the first settlement 22 hours are left; at the
    // second, 22 December 23:00, it has been out for two hours.
    ta02.fireFinishTime = night + TimeSpan(22, 0, 0);  // stage 3 at the settlement
    // One tick a second before 23:00 and one at 23:00 let the action see the hour arrive between
    // them.
    SetNow(night - TimeSpan(0, 0, 1));
    game::TimeManager::Tick();
    SetNow(night);
    game::TimeManager::Tick();
    // The settlement moves the old stage into lastFireRewardStage before it stores the new one.
    // Had it run twice, both would read 3.
    EXPECT_EQ(ta02.lastFireRewardStage, 2);
    EXPECT_EQ(ta02.fireRewardStage, 3);
    EXPECT_TRUE(ta02.fireRewardCanReceive);

    // With every entry gone the actions still settle and reach no entry.
    engine::Object::Destroy(entries->Parent());
    Step();
    SetNow(night + DAY - TimeSpan(0, 0, 1));
    game::TimeManager::Tick();
    SetNow(night + DAY);
    game::TimeManager::Tick();
    EXPECT_EQ(ta02.lastFireRewardStage, 3);
    EXPECT_EQ(ta02.fireRewardStage, 0);  // the fire went out before the second night

    // Raised on the client's event without a connection. Two main views were loaded, yet the one
    // message must be stored once.
    auto message = std::make_shared<game::Proto::MAFReceiveData>();
    message->username = "李四";
    message->moonCakeId = 409033;
    game::ProtobufWebSocketClient::main().OnProtobufMessageReceived.Invoke(message);
    ASSERT_EQ(game::GameData::current->MAFData.receiveDatas.size(), 1u);
    EXPECT_EQ(game::GameData::current->MAFData.receiveDatas[0].username, "李四");
}

TEST_F(EventEntryTest, ASharedMoonCakeIsStoredAndLightsTheFestivalDotWhileItRuns) {
    engine::GameObject* entries = LoadEntries(START + DAY);
    game::RedDot* dot = entries->FindChild("MAFEntry")->FindChild("RedDot")->GetComponent<game::RedDot>();
    EXPECT_FALSE(dot->IsShow());
    // Through the backend's push hub to the one push client.
    game::ProtobufWebSocketClient& client = game::ProtobufWebSocketClient::main();
    // The uid in the address is the name the hub files this client under, so it has to match the
    // user given to PushToUser below.
    auto connect = client.ConnectAsync("ws://" + server.Endpoint() + "/v1/env/game/push?uid=u1&token=" +
                                       game::TcbUtil::gameApp()->AccessToken());
    ASSERT_TRUE(Until([&] { return connect.IsDone(); }));
    ASSERT_TRUE(connect.Result().first) << connect.Result().second;
    // The hub may register the client a little after the connection opens, and a push sent before
    // that could find nobody to receive it.
    ASSERT_TRUE(Until([&] { return server.PushClientCount() == 1; }));
    game::Proto::MAFReceiveData message;
    message.username = "李四";
    message.moonCakeId = 409033;
    const auto frame = client.EncodeFrame(message);
    server.PushToUser("u1", std::vector<std::uint8_t>(frame.begin(), frame.end()));
    EXPECT_TRUE(Until([] { return !game::GameData::current->MAFData.receiveDatas.empty(); }));
    client.Close();
    // The arrival is only stored and marked by the dot; it does not open the festival panel over
    // whatever the player is doing.
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::MAFPanel>());
    EXPECT_EQ(game::GameData::current->MAFData.receiveDatas.size(), 1u);
    // Read without a manual refresh: receiving the message has to light the dot by itself.
    EXPECT_TRUE(dot->IsShow());

    // The moon cake is still stored, so only the end of the festival can turn the dot off.
    SetNow(END + TICK);  // after the festival the waiting moon cake lights nothing
    game::MAFEntry::RefreshRedDot();
    EXPECT_FALSE(dot->IsShow());
}

}  // namespace
