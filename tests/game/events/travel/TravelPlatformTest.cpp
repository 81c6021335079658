// The TA04 travel platform (map view, red dots, sliding views, battle and line-up, friend view) and
// the TA03 travel platform (today's map, detail display) against scripted backend answers.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/app/TimeManager.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/events/travel/TA03TravelPlatformPanel.hpp"
#include "game/events/travel/TA04TravelFriendCell.hpp"
#include "game/events/travel/TA04TravelLevelPoint.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/RedDot.hpp"
#include "tests/game/events/EventWorld.hpp"

namespace {

namespace json = boost::json;
using eventtest::DateTime;
using eventtest::TimeSpan;
using eventtest::EVENT_START;
using game::TA04TravelLevelPoint;
using game::TA04TravelPlatformPanel;
using State = TA04TravelLevelPoint::State;

// Opens the two travel panels against a scripted backend and checks what they show, send and
// store. SetUp registers one handler for both commands that looks up its answer under
// "command/operation"; a test places answers with Reply, opens a panel, lets it settle and then
// reads its parts, the shared game data or the recorded calls through Ops. Answers meant for the
// first fetch must be placed before the panel opens, while later ones take effect at the next
// request. The replies are shared between the test and the handler and are guarded by a mutex.
class TravelPlatformTest : public eventtest::EventWorldTest {
protected:
    void SetUp() override {
        EventWorldTest::SetUp();
        // The second row, with progress 20 and 10 points, is the one the map test rebuilds in code
        // to complete a mission.
        WriteTable("TA04MissionConfig", R"([{"type": 7, "progress": 500, "point": 10, "isDaily": true},
            {"type": 8, "progress": 20, "point": 10}, {"type": 2, "progress": 5, "point": 20}])");
        // The row covers three kinds of position: ids with a character config (2001 and 2002), an
        // id without one (9999) and 0 for an empty place. Its level and rarity of 1 differ on
        // purpose from the 200 and 15 the enemies must get.
        WriteTable("TA04TravelBattleSpawnConfig", R"([{"attrRate": 3, "level": 1, "rarity": 1, "position1": 2001,
            "position2": 9999, "position3": 0, "position4": 2002, "position5": 0, "position6": 0}])");
        // Event 3 has two rows with 2 + 1 rewards, so its detail shows three items; the row of
        // event 1 must not be mixed in.
        WriteTable("TA03TravelRewardConfig", R"([{"eventId": 3, "index": 0, "rewards": [{"rewardType": 0, "count": 300},
            {"rewardType": 1, "count": 5}]}, {"eventId": 3, "index": 1, "rewards": [{"rewardType": 0, "count": 100}]},
            {"eventId": 1, "index": 0, "rewards": [{"rewardType": 0, "count": 50}]}])");
        // Supplies the real characters behind ids 2001 and 2002. Without the overwrite option
        // copy_file reports an error when the target already exists.
        std::filesystem::copy_file("assets/Configs/CharacterConfig.json",
                                   std::filesystem::path(DataPath()) / "Configs" / "CharacterConfig.json",
                                   std::filesystem::copy_options::overwrite_existing);
        // The text needs its {0} placeholder filled, so this one entry lets the tests check the
        // computed percentage.
        ASSERT_TRUE(engine::Localization::LoadTable("zh-CN", R"({"今日助力属性提高": "今日助力属性提高{0}%"})"));
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("zh-CN"));
        game::RegisterCommanderPanelContent();
        game::RegisterBattleTeamContent();
        // One entry of the scripted friend list has this uid, which is how the friend view
        // recognises the player.
        game::GameData::current->uid = "u1";
        // The command is captured by value because the handler is called long after this loop has
        // moved on.
        for (const char* command : {"ta03", "ta04"})
            Answer("activity", command, [this, command](const backend::CallContext& c) {
                const json::object p = json::parse(c.params).as_object();
                const std::string op(p.at("operation").as_string());
                // The printed times carry no zone, so +08:00 is appended to make the event's days
                // begin at midnight of UTC+8.
                if (op == "fetchDuration")
                    return Ok(R"({"startTime":")" + start.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\",\"endTime\":\"" +
                              end.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\"}");
                std::lock_guard lock(m_Mutex);
                auto it = m_Replies.find(std::string(command) + "/" + op);
                // An operation without a scripted answer succeeds with an empty JSON string, so a
                // test scripts only the answers it cares about.
                return it != m_Replies.end() ? it->second : Ok("\"\"");
            });
    }
    // Replaces an earlier answer under the same key, so a test can let a fetch succeed first and
    // be refused later.
    void Reply(const std::string& key, std::string reply) {
        std::lock_guard lock(m_Mutex);
        m_Replies[key] = std::move(reply);
    }
    // The calls of `op` to "ta04"/"ta03", their parameter records.
    std::vector<json::object> Ops(const std::string& command, const std::string& op) const {
        std::vector<json::object> list;
        // Keeps the order of the calls, so back() is the latest one. Every recorded call of the
        // command must have an "operation", as at() throws without it.
        for (const std::string& params : Calls(command)) {
            json::object p = json::parse(params).as_object();
            if (p.at("operation").as_string() == op) list.push_back(std::move(p));
        }
        return list;
    }
    // Day 4.5 of the event: level 2 is open.
    TA04TravelPlatformPanel* OpenAtLevel2(std::vector<int> cleared) {
        LoadEntries(EVENT_START + TimeSpan(4, 12, 0, 0));
        // Set after loading and before opening, so the panel's first drawing already knows the
        // cleared levels.
        game::GameData::current->TA04Data.clearedBattleLevels = std::move(cleared);
        auto* panel = Open<TA04TravelPlatformPanel>();
        Settle();
        return panel;
    }
    // The path is relative to the panel's own object. The tests use the result unchecked, so a
    // renamed part shows up as a crash rather than a failed expectation.
    static engine::GameObject* Part(game::UIPanelBase* panel, const char* path) { return panel->GetGameObject()->Find(path); }
    static float X(game::UIPanelBase* panel, const char* path) {
        return Part(panel, path)->GetRectTransform()->AnchoredPosition().x;
    }
    game::TA04Data& ta04() { return game::GameData::current->TA04Data; }

    // Guards m_Replies, which the test writes and the backend handler reads.
    std::mutex m_Mutex;
    std::map<std::string, std::string> m_Replies;
};

TEST_F(TravelPlatformTest, TheMapShowsPassedCurrentAndLockedPointsAndTheDaysButton) {
    auto* panel = OpenAtLevel2({0, 1});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TA04TravelPlatformPanel::currentLevelIndex, 2);
    const auto& points = panel->levelPoints();
    ASSERT_EQ(points.size(), 7u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        // With levels 0 and 1 cleared and level 2 open, the seven points split into two unlocked,
        // one current and four locked.
        const State expected = i < 2 ? State::Unlocked : i == 2 ? State::Current : State::Locked;
        EXPECT_EQ(points[i]->state(), expected);
        EXPECT_EQ(points[i]->BGImage()->MaterialName(),
                  i < 2 ? "" : i == 2 ? TA04TravelLevelPoint::GLOW_MATERIAL : game::EffectFactory::UIGrayscale);
        EXPECT_EQ(points[i]->m_LockObject->ActiveSelf(), i > 2);
        EXPECT_EQ(points[i]->m_ProtalObject->ActiveSelf(), i == 2);
    }
    engine::GameObject* current = points[2]->GetGameObject();
    // Later siblings are drawn over earlier ones, and 6 is the last index among seven points.
    EXPECT_EQ(current->SiblingIndex(), 6) << "drawn on top";
    panel->Refresh();  // the bob starts again from the point's place
    const float home = current->GetRectTransform()->AnchoredPosition().y;
    RunFor(0.5);
    const float halfway = current->GetRectTransform()->AnchoredPosition().y;
    // The bob rises 8 units in one second and returns in the next. Halfway up, any height more
    // than 1 unit from both ends is accepted, so the easing curve stays open.
    EXPECT_GT(halfway, home + 1);
    EXPECT_LT(halfway, home + 7);
    RunFor(0.5);
    EXPECT_NEAR(current->GetRectTransform()->AnchoredPosition().y, home + 8, 0.2);
    RunFor(1.0);
    EXPECT_NEAR(current->GetRectTransform()->AnchoredPosition().y, home, 0.2) << "back and forth";
    EXPECT_EQ(points[3]->GetGameObject()->GetComponentInChildren<engine::TextBase>()->GetColor(),
              (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));

    EXPECT_TRUE(Part(panel, TA04TravelPlatformPanel::BATTLE_BUTTON)->ActiveSelf());
    EXPECT_TRUE(Part(panel, "Window/MapRect/BattleButton/RedDot")->GetComponent<game::RedDot>()->IsShow());
    EXPECT_FALSE(Part(panel, TA04TravelPlatformPanel::COLLECT_BUTTON)->ActiveSelf());
    EXPECT_TRUE(TA04TravelPlatformPanel::CheckRedDot());

    ta04().clearedBattleLevels.push_back(2);  // as the battle core records a win
    panel->Refresh();
    EXPECT_FALSE(Part(panel, TA04TravelPlatformPanel::BATTLE_BUTTON)->ActiveSelf());
    EXPECT_TRUE(Part(panel, TA04TravelPlatformPanel::COLLECT_BUTTON)->ActiveSelf());
    // The day's battle is won and no mission reward is open, so neither source of the red dot is
    // left.
    EXPECT_FALSE(TA04TravelPlatformPanel::CheckRedDot());
    Part(panel, TA04TravelPlatformPanel::COLLECT_BUTTON)->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(Part(panel, "SubPanels/TA04TravelCollectPanel")->ActiveSelf()) << "the collect game's sub-panel";
    game::RedDot* rewardDot = Part(panel, "Window/MapRect/RewardButton/RedDot")->GetComponent<game::RedDot>();
    EXPECT_FALSE(rewardDot->IsShow());

    // Has to match the table row from SetUp, since both the progress key and the reward id are
    // computed from it.
    const game::TA04MissionConfig combo{game::TA04MissionType::最高连击, 20, 10, false};
    // Progress 20 just reaches the required 20, so the reward becomes available at equality.
    ta04().progressDict[game::TA04MissionConfig::CalculateKey(combo.type, -1, false)] = 20;
    panel->Refresh();
    EXPECT_TRUE(TA04TravelPlatformPanel::CheckRedDot()) << "a mission reward waits";
    EXPECT_TRUE(rewardDot->IsShow());
    // Once the id is listed as received, the same progress no longer raises the dot.
    ta04().rewardReceivedIds.push_back(combo.CalculateID(-1));
    panel->Refresh();
    EXPECT_FALSE(TA04TravelPlatformPanel::CheckRedDot());
    EXPECT_FALSE(rewardDot->IsShow());
}

TEST_F(TravelPlatformTest, TheViewsSlideToTheirOffsetsInAQuarterSecond) {
    auto* panel = OpenAtLevel2({});
    ASSERT_NE(panel, nullptr);
    const char* map = TA04TravelPlatformPanel::MAP_RECT;
    const char* reward = TA04TravelPlatformPanel::REWARD_RECT;
    const char* friends = TA04TravelPlatformPanel::FRIEND_RECT;
    // In each row the friend view stands 720 right of the map and the reward view 720 left of it;
    // for ShowReward that is 1440, 720 and 0. The three views move as one strip.
    const struct {
        void (TA04TravelPlatformPanel::*show)();
        float map, friends, reward;
    } cases[] = {{&TA04TravelPlatformPanel::ShowReward, 720, 1440, 0},
                 {&TA04TravelPlatformPanel::ShowFriend, -720, 0, -1440},
                 {&TA04TravelPlatformPanel::ShowMap, 0, 720, -720}};
    EXPECT_EQ(X(panel, map), 0);
    EXPECT_EQ(X(panel, friends), 720);
    EXPECT_EQ(X(panel, reward), -720);
    for (const auto& c : cases) {
        // The start is where the previous case ended, so the order of the rows matters: no two
        // neighbouring rows share a map offset, and every case really has to move.
        const float from = X(panel, map);
        (panel->*c.show)();
        // Half of the quarter second. The later 0.15 s brings the total to 0.275 s, just past the
        // end, when the offsets must be exact.
        RunFor(0.125);
        EXPECT_GT(std::abs(X(panel, map) - from), 1);
        EXPECT_GT(std::abs(X(panel, map) - c.map), 1) << "still moving";
        RunFor(0.15);
        EXPECT_FLOAT_EQ(X(panel, map), c.map);
        EXPECT_FLOAT_EQ(X(panel, friends), c.friends);
        EXPECT_FLOAT_EQ(X(panel, reward), c.reward);
    }
}

TEST_F(TravelPlatformTest, AClearedDayIsRefusedBeforeTheFormationPanel) {
    // Only the open level 2 is cleared and the earlier ones are not, so the refusal must come from
    // the current day's entry.
    auto* panel = OpenAtLevel2({2});
    ASSERT_NE(panel, nullptr);
    Finish(panel->Battle());
    EXPECT_TRUE(HintShown("已通关，请勿重复挑战"));
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::BattleTeamPanel>());
    EXPECT_TRUE(Ops("ta04", "startChallenge").empty());
}

TEST_F(TravelPlatformTest, AnEmptyLineUpTableRefusesTheBattleInsteadOfDrawingNothing) {
    // Replaces the row written by SetUp before the panel opens and the table is needed.
    WriteTable("TA04TravelBattleSpawnConfig", "[]");
    auto* panel = OpenAtLevel2({0, 1});
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> errors;
    // The callback refers to the local error list, so it must be removed before the test returns.
    const int id = engine::Log::AddCallback([&](engine::LogType type, const std::string& message, const std::string&) {
        if (type == engine::LogType::Error) errors.push_back(message);
    });
    Finish(panel->Battle());
    engine::Log::RemoveCallback(id);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::BattleTeamPanel>());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line-up table is empty"), std::string::npos);
    // No value at all, as opposed to a line-up of six empty slots, so nothing is kept that a later
    // attempt could mistake for a draw.
    EXPECT_FALSE(ta04().battleEnemies.has_value());
}

TEST_F(TravelPlatformTest, TheConfirmDrawsALineUpOnceAndKeepsItUntilMidnightAtUtc8) {
    auto* panel = OpenAtLevel2({0, 1});
    ASSERT_NE(panel, nullptr);
    Finish(panel->Battle());
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::BattleTeamPanel>()) << "the formation panel opens for a battle";
    // The formation panel is closed again, and the confirm step is then called directly on the
    // platform panel.
    game::UIManager::FindPanel<game::BattleTeamPanel>()->HideSelf();

    panel->OnBattleConfirm();
    ASSERT_TRUE(ta04().battleEnemies.has_value());
    // The copy shares the enemies' character objects, so the later comparison of slot 0 tests for
    // the very same object and not just an equal id.
    const game::CharacterTeam first = *ta04().battleEnemies;
    // Position 2 of the row is 9999, which has no character config and therefore counts as 0 here.
    const int expectedIds[] = {2001, 0, 0, 2002, 0, 0};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const auto& slot = first[static_cast<std::size_t>(k)];
        ASSERT_EQ(slot != nullptr, expectedIds[k] != 0) << "an id without a character config stays empty";
        if (!slot) continue;
        EXPECT_EQ(slot->id, expectedIds[k]);
        EXPECT_EQ(slot->level, 200) << "whatever the row says";
        EXPECT_EQ(slot->rarity, 15);
    }
    ASSERT_TRUE(Settle());
    const auto starts = Ops("ta04", "startChallenge");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].at("level").as_int64(), 2);
    const json::array& sent = starts[0].at("battleEnemies").as_array();
    // Empty places are sent as null instead of being left out, so the index in the array still
    // tells the position.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].at("id").as_int64(), 2001);
    EXPECT_TRUE(sent[1].is_null());
    EXPECT_EQ(sent[3].at("id").as_int64(), 2002);
    EXPECT_TRUE(sent[5].is_null());

    RunFor(0.5);  // past the repeat guard
    panel->OnBattleConfirm();
    EXPECT_EQ(ta04().battleEnemies->at(0), first[0]) << "the same enemies for every attempt";

    // The optional has a value here, but its slots are all null; checking has_value() alone would
    // take it for a finished draw.
    ta04().battleEnemies = game::CharacterTeam{};
    panel->OnBattleConfirm();
    ASSERT_NE(ta04().battleEnemies->at(0), nullptr) << "six empty slots are drawn again";

    // Counted before the panel is hidden and opened again. A second registration on reopening
    // would raise the count.
    const std::size_t actions = game::TimeManager::TimeActionCount();
    panel->HideSelf();
    RunFor(0.5);
    Open<TA04TravelPlatformPanel>();
    EXPECT_EQ(game::TimeManager::TimeActionCount(), actions) << "the daily action is held once";
    // Three seconds before midnight, with the offset of 480 minutes for UTC+8. After 2 s it is
    // 23:59:59 and the line-up must still be there; after 4 s the day has changed.
    SetNow(DateTime::FromDate(2026, 12, 24, 23, 59, 57, 0, 480));
    game::TimeManager::Run();
    RunFor(2);
    EXPECT_TRUE(ta04().battleEnemies.has_value());
    RunFor(2);
    EXPECT_FALSE(ta04().battleEnemies.has_value()) << "cleared at 00:00 UTC+8";
    game::TimeManager::Stop();
}

TEST_F(TravelPlatformTest, TheFriendViewListsSupportsOnlineStatesAndSupportsOnce) {
    ta04().receivedSupportIds = {"f1", "f2"};
    // Now is 4 days 12 hours into the event, so this lies 30 days 12 hours back. The half day is
    // cut off and the cell says 30 days.
    const std::string lastOnline = (EVENT_START + TimeSpan(4, 12, 0, 0) - TimeSpan(30, 12, 0, 0)).ToString("yyyy-MM-ddTHH:mm:ss");
    Reply("ta04/fetchFriendList", Ok(R"([
        {"userInfo": {"uid": "f1", "username": "甲"}, "commanderLevel": 12, "onlineStatus": true,
         "lastOnlineTime": "2026-12-01T00:00:00+08:00", "TA04Data": {"receivedSupportIds": ["a", "b", "c"]}},
        {"userInfo": {"uid": "f2", "username": "乙"}, "commanderLevel": 3, "onlineStatus": false,
         "lastOnlineTime": ")" + lastOnline + R"(+08:00", "TA04Data": {"receivedSupportIds": ["1","2","3","4","5","6","7","8","9","10","11","12"]}},
        {"userInfo": {"uid": "u1", "username": "指挥官"}, "commanderLevel": 30, "onlineStatus": true,
         "lastOnlineTime": "2026-12-01T00:00:00+08:00"}])"));
    Reply("ta04/support", Ok("[]"));
    auto* panel = OpenAtLevel2({});
    ASSERT_NE(panel, nullptr);
    // Two received supports at 100 % each.
    EXPECT_EQ(Part(panel, TA04TravelPlatformPanel::ATTR_ADDITION_LABEL)->GetComponent<engine::TextBase>()->GetText(),
              "今日助力属性提高200%");
    ASSERT_EQ(Ops("ta04", "fetchFriendList").size(), 1u);
    // The request must carry the player's own friend ids; both sides are serialised so that they
    // compare as text.
    EXPECT_EQ(json::serialize(Ops("ta04", "fetchFriendList")[0].at("friendIds")),
              json::serialize(json::value_from(game::GameData::current->friendData.friendIds)));
    std::map<std::string, game::TA04TravelFriendCell*> cells;
    // Cells without data are skipped, so unused ones in the list do not count.
    for (auto* cell : panel->GetGameObject()->GetComponentsInChildren<game::TA04TravelFriendCell>())
        if (cell->data()) cells[cell->data()->userInfo.uid] = cell;
    ASSERT_EQ(cells.size(), 3u);
    auto text = [](game::TA04TravelFriendCell* cell, const char* name) {
        return cell->GetGameObject()->Find(name)->GetComponent<engine::TextBase>();
    };
    EXPECT_EQ(text(cells["f1"], "AttrImproveLabel")->GetText(), "今日助力属性提高300%");
    // Twelve supports would give 1200 %, but the display stops at 1000 %, the value for ten.
    EXPECT_EQ(text(cells["f2"], "AttrImproveLabel")->GetText(), "今日助力属性提高1000%");
    EXPECT_EQ(text(cells["f1"], "OnlineTimeLabel")->GetText(), "在线");
    EXPECT_EQ(text(cells["f1"], "OnlineTimeLabel")->GetColor(), game::TA04TravelFriendCell::ONLINE_COLOR);
    EXPECT_EQ(text(cells["f2"], "OnlineTimeLabel")->GetText(), "上次在线30天前");
    EXPECT_EQ(text(cells["f2"], "OnlineTimeLabel")->GetColor(), game::TA04TravelFriendCell::OFFLINE_COLOR);
    EXPECT_EQ(text(cells["f1"], "LevelLabel")->GetText(), "指挥官等级12");
    EXPECT_EQ(text(cells["f1"], "SupportButton/Label")->GetText(), "助力");

    cells["f1"]->GetGameObject()->Find("SupportButton")->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Ops("ta04", "support").size(), 1u);
    EXPECT_EQ(Ops("ta04", "support")[0].at("friendId").as_string(), "f1");
    EXPECT_EQ(text(cells["f1"], "SupportButton/Label")->GetText(), "已助力");
    EXPECT_FALSE(cells["f1"]->GetGameObject()->Find("SupportButton")->GetComponent<engine::Button>()->IsInteractable());
    // A support is also reported as mission progress: type 5 with a value of 1.
    const auto reports = Ops("ta04", "modifyMission");
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().at("missionType").as_int64(), 5);
    EXPECT_EQ(reports.back().at("value").as_int64(), 1);

    // The button is disabled by now, so the method is called directly to show that it refuses a
    // repeat by itself.
    Finish(cells["f1"]->Support());
    EXPECT_TRUE(HintShown("已助力该玩家"));
    EXPECT_EQ(Ops("ta04", "support").size(), 1u) << "no second request";

    // Another player's profile comes from that player's part of the game data.
    server.Register("fetchGameData", "", [](const backend::CallContext&) {
        return Ok(R"({"_id":"f2","userInfo":{"uid":"f2","username":"f2"}})");
    });
    cells["f2"]->ShowPlayerDetail();
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CommanderPanel>(); }));
    ASSERT_TRUE(game::CommanderPanel::displayedUser.has_value());
    EXPECT_EQ(game::CommanderPanel::displayedUser->uid, "f2");
    // Must clear the user left from the profile of "f2"; an empty optional stands for the player.
    cells["u1"]->ShowPlayerDetail();
    Step(2);
    EXPECT_FALSE(game::CommanderPanel::displayedUser.has_value()) << "one's own entry opens one's own profile";

    cells["f2"]->Chat();
    EXPECT_EQ(game::ChatPanel::privateChatTarget(), "f2");
    EXPECT_TRUE(Until([] { return !game::UIManager::IsPanelShow<TA04TravelPlatformPanel>(); })) << "the platform hides";
}

TEST_F(TravelPlatformTest, AnEmptyFriendListShowsTheEmptyMark) {
    Reply("ta04/fetchFriendList", Ok("[]"));
    auto* panel = OpenAtLevel2({});
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Part(panel, "Window/FriendRect/FriendScrollView/EmptyObject")->ActiveSelf());
    int shown = 0;
    // Adds one for each cell that holds data, since cells may exist in the list without showing
    // anyone.
    for (auto* cell : panel->GetGameObject()->GetComponentsInChildren<game::TA04TravelFriendCell>()) shown += cell->data() != nullptr;
    EXPECT_EQ(shown, 0);
    // The second fetch is refused on purpose: the message must appear and the view must keep its
    // earlier state.
    Reply("ta04/fetchFriendList", Refused("好友列表获取失败"));
    panel->Refresh();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(HintShown("好友列表获取失败"));
    EXPECT_TRUE(Part(panel, "Window/FriendRect/FriendScrollView/EmptyObject")->ActiveSelf()) << "kept as it was";
}

TEST_F(TravelPlatformTest, TA03EntersNoMapBeforeAFetchSucceeds) {
    LoadEntries();
    Reply("ta03/fetchMapId", Refused("地图获取失败"));
    auto* panel = Open<game::TA03TravelPlatformPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Settle());
    // -1 means that no map is known yet. Since no entry matches it, the loop below must find the
    // enter button disabled for all three.
    EXPECT_EQ(game::TA03TravelPlatformPanel::currentMapId, -1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        panel->ShowDetail(i);
        EXPECT_FALSE(panel->detailDisplay()->enterButton()->IsInteractable());
    }
}

TEST_F(TravelPlatformTest, TA03LightsTodaysMapAndItsDetailOffersTheRun) {
    LoadEntries();
    Reply("ta03/fetchMapId", Ok("2"));
    // Marks the reward row with index 1 of event 3 as received; the row with index 0 stays open.
    game::GameData::current->TA03Data.travelRewardsReceivedDict[3] = {1};
    auto* panel = Open<game::TA03TravelPlatformPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game::TA03TravelPlatformPanel::currentMapId, 2);
    EXPECT_FALSE(game::GameData::current->TA03Data.isNewFeature);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Map ids start at 1 and entries at 0, so map 2 lights entry 1. The other two animators
        // stand still at speed 0.
        EXPECT_EQ(panel->entryRedDots()[static_cast<std::size_t>(i)]->IsShow(), i == 1);
        EXPECT_EQ(panel->entryAnimators()[static_cast<std::size_t>(i)]->Speed(), i == 1 ? 1.0f : 0.0f);
    }
    game::TA03TravelDetailDisplay* detail = panel->detailDisplay();
    // Looks the text up anew at each call, because the same button changes its label with the
    // entry shown.
    auto label = [detail] { return detail->enterButton()->GetGameObject()->FindChild("Label")->GetComponent<engine::TextBase>()->GetText(); };
    panel->entryButtons()[1]->onClick.Invoke();
    EXPECT_EQ(label(), "进入");
    EXPECT_TRUE(detail->enterButton()->IsInteractable());
    // Entry 0 belongs to map 1, which is not today's, so the detail opens but the run cannot be
    // entered.
    panel->ShowDetail(0);
    EXPECT_EQ(label(), "未解锁");
    EXPECT_FALSE(detail->enterButton()->IsInteractable());

    // Entry 2 shows event 3. Its items follow the rows in order, two from index 0 and one from
    // index 1, so only the third is marked as received.
    panel->ShowDetail(2);
    ASSERT_EQ(detail->rewardItems().size(), 3u);
    EXPECT_FALSE(detail->rewardItems()[0]->hasGot());
    EXPECT_FALSE(detail->rewardItems()[1]->hasGot());
    EXPECT_TRUE(detail->rewardItems()[2]->hasGot());

    // Four of the display's five seconds pass before the next tap. Without a restart it would
    // vanish one second later; with it, it is still there after 4 more seconds and gone after 5.5.
    RunFor(4);
    const engine::Vector3 before = detail->GetGameObject()->GetTransform()->Position();
    panel->ShowDetail(0);
    EXPECT_NE(detail->GetGameObject()->GetTransform()->Position().x, before.x) << "moved to the tapped entry";
    RunFor(4);
    EXPECT_TRUE(detail->GetGameObject()->ActiveSelf()) << "the tap restarted the 5 s";
    RunFor(1.5);
    EXPECT_FALSE(detail->GetGameObject()->ActiveSelf());

    // The map id is static and outlives the hidden panel, so a refused fetch on reopening must
    // leave the earlier 2 in place.
    Reply("ta03/fetchMapId", Refused("地图获取失败"));
    panel->HideSelf();
    RunFor(0.5);
    Open<game::TA03TravelPlatformPanel>();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(HintShown("地图获取失败"));
    EXPECT_EQ(game::TA03TravelPlatformPanel::currentMapId, 2) << "kept";
}

TEST_F(TravelPlatformTest, TA03BoxRowsAreReadFromTheTableOnFirstUse) {
    // No panel is opened in this test, so the lookup itself has to load the table. Event 3 has
    // rows 0 and 1, and asking for row 2 gives a null pointer.
    ASSERT_NE(game::TA03TravelPlatformPanel::GetRewardConfig(3, 1), nullptr);
    EXPECT_EQ(game::TA03TravelPlatformPanel::GetRewardConfig(3, 1)->rewards.size(), 1u);
    EXPECT_EQ(game::TA03TravelPlatformPanel::GetRewardConfig(3, 2), nullptr);
}

}  // namespace
