// The commander-mission event: its window from the creation date, the progress reports and their
// type-9 walk, the seeding of a fresh record, the red dots and the list order.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "game/data/CharacterData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/CommanderMissionConfig.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIItem.hpp"
#include "tests/game/shop/welfare/WelfareWorld.hpp"

namespace {

namespace json = boost::json;
using game::CommanderMissionType;
using game::WelfarePageMission;
using Hours = std::chrono::hours;

// Day 1: two joint trainings, equipment levels 4 and 6, member levels 5 and 10, rarity 3, a career
// mission; day 2: a recruit mission.
const char* WELFARE_MISSION_TABLE = R"([
  {"day":1,"type":2,"param":0,"progress":2,"rewards":[]},
  {"day":1,"type":9,"param":6,"progress":1,"rewards":[]},
  {"day":1,"type":9,"param":4,"progress":1,"rewards":[]},
  {"day":1,"type":6,"param":10,"progress":1,"rewards":[]},
  {"day":1,"type":6,"param":5,"progress":2,"rewards":[]},
  {"day":1,"type":7,"param":3,"progress":1,"rewards":[]},
  {"day":2,"type":13,"param":0,"progress":2,"rewards":[]},
  {"day":2,"type":10,"param":0,"progress":10,"rewards":[]}])";

// Checks the mission event by moving the clock against a player's creation date and by reading
// back what the client sent. The tests share one record, CMAData of the current GameData: its
// progress dictionary, its points and its received lists decide what is reported, what lights a
// dot and how the list is sorted. SetUp writes the tables before a test opens a page or reports
// progress. A test creates its player first, then installs the "cma" answer with AnswerCma, then
// acts, and finally compares the recorded calls with the progress left in memory.
class WelfareMissionTest : public welfaretest::WelfareWorld {
protected:
    // The base class goes first, so that the two tables are written into the world it prepares.
    // The reward row at 10 points is the one the point dot is tested with; the next, at 30, stays
    // out of reach there.
    void SetUp() override {
        WelfareWorld::SetUp();
        WriteTable("CommanderMissionConfig", WELFARE_MISSION_TABLE);
        WriteTable("CommanderRewardConfig", R"([{"point":10,"reward":{"rewardType":1,"count":50}},
                                               {"point":30,"reward":{"rewardType":0,"count":900}}])");
    }
    // Answers "activity" "cma", refusing the operation `refused` (and param `refusedParam` when set).
    void AnswerCma(const std::string& refused = "", int refusedParam = -1) {
        // Both arguments are captured by value, because the answer is called long after AnswerCma
        // has returned and a reference to the default string would dangle by then.
        Answer("activity", "cma", [refused, refusedParam](const backend::CallContext& c) {
            const json::object p = json::parse(c.params).as_object();
            const std::string op(p.at("operation").as_string());
            // A negative refusedParam matches any request of the operation. The contains check
            // comes before at, which throws on a missing key, since not every operation has to
            // carry a param. With AnswerCma("modifyMission", 4), level 4 is refused while level 6
            // is accepted.
            const bool paramMatches = refusedParam < 0 || (p.contains("param") && p.at("param").as_int64() == refusedParam);
            return op == refused && paramMatches ? Refused("进度上报失败") : Ok(R"("")");
        });
    }
    // Returns the parsed requests of one operation in the order they were recorded, so tests may
    // index them by position. Operations other than the one asked for are skipped and do not shift
    // the indexes.
    std::vector<json::object> CmaCalls(const char* operation) const {
        std::vector<json::object> out;
        for (const std::string& call : Calls("cma")) {
            json::object p = json::parse(call).as_object();
            if (p.at("operation").as_string() == operation) out.push_back(p);
        }
        return out;
    }
    // Gives the live dictionary, not a copy, so reading a missing key with [] inserts a zero.
    // Tests for absence therefore use count or empty. A key is (type + 1) * 1000 + param: type 9
    // with param 6 gives 10006, type 6 with param 10 gives 7010.
    static std::map<int, int>& Progress() { return game::GameData::current->CMAData.progressDict; }
    game::WelfarePanel* OpenWelfare() {
        auto* panel = Open<game::WelfarePanel>();
        RunFor(0.2);
        return panel;
    }
};

TEST_F(WelfareMissionTest, TheWindowRunsFourteenDaysFromTheCreationDateAndOneMoreForReceiving) {
    Player();
    // A day includes its last instant: 24 h is still day 1 and one second more is day 2. The same
    // holds for both ends, so 14 days exactly is in progress and 15 days exactly is not completely
    // ended. Between the two, both flags are false, which is the span left for receiving. The day
    // number stays at 14 however late it gets.
    struct Case {
        std::chrono::system_clock::duration sinceStart;
        int day;
        bool inProgress, completelyEnded;
    } cases[] = {
        {Hours(10), 1, true, false},
        {Hours(24), 1, true, false},
        {Hours(24) + std::chrono::seconds(1), 2, true, false},
        {Hours(24 * 13) + Hours(1), 14, true, false},
        {Hours(24 * 14), 14, true, false},
        {Hours(24 * 14) + std::chrono::seconds(1), 14, false, false},
        {Hours(24 * 15), 14, false, false},
        {Hours(24 * 15) + std::chrono::seconds(1), 14, false, true},
    };
    for (const Case& c : cases) {
        At(c.sinceStart);
        // The value is in seconds, used only to tell the cases apart in a failure message.
        const auto h = std::chrono::duration_cast<std::chrono::seconds>(c.sinceStart).count();
        EXPECT_EQ(WelfarePageMission::currentDay(), c.day) << h << " s";
        EXPECT_EQ(WelfarePageMission::isInProgress(), c.inProgress) << h << " s";
        EXPECT_EQ(WelfarePageMission::isCompletelyEnded(), c.completelyEnded) << h << " s";
    }
}

TEST_F(WelfareMissionTest, DayTwoUnlocksAtExactlyADayAndTheCountdownEndsAfterFourteen) {
    Player();
    AnswerCma();
    At(Hours(24) - std::chrono::seconds(1));
    game::WelfarePanel* panel = OpenWelfare();
    ASSERT_NE(panel, nullptr);
    WelfarePageMission* page = panel->missionPage();
    ASSERT_NE(page, nullptr);
    // One toggle per day of the table, which has days 1 and 2.
    ASSERT_EQ(page->m_ToggleLocks.size(), 2u);
    EXPECT_FALSE(page->m_ToggleLocks[0]->isLocked());
    EXPECT_TRUE(page->m_ToggleLocks[1]->isLocked());
    // One second short of a day has passed, so 13 days and 1 second remain. The label has no
    // seconds, hence 13 days, 00 hours, 00 minutes.
    EXPECT_EQ(page->m_TimeLabel->GetText(), "13" + game::Tr("天") + "00" + game::Tr("时") + "00" + game::Tr("分"));
    At(Hours(24));
    panel->RefreshCurrentPage();
    // The lock opens at 24 h sharp, although currentDay still gives 1 at that instant. The two
    // boundaries differ by design of the checks here, so a change to one must not be copied to the
    // other.
    EXPECT_FALSE(page->m_ToggleLocks[1]->isLocked());
    At(Hours(24 * 14) + std::chrono::seconds(30));
    // No refresh is requested this time: the label has to change by itself while the page runs for
    // a little over a second.
    RunFor(1.1);
    EXPECT_EQ(page->m_TimeLabel->GetText(), game::Tr("活动已结束"));
    EXPECT_TRUE(panel->m_CommanderMissionObject->ActiveSelf());  // still a day for receiving
    EXPECT_EQ(page->selectedDay(), 1);
}

TEST_F(WelfareMissionTest, AnAccountFromBeforeTheActivationNeverTakesPart) {
    auto data = Player();
    game::ServerConfig config;
    // The activation lies one hour after the creation date, which is why the player has to exist
    // before the configuration is built. Such an account counts as completely ended from its first
    // moment, so a report sends nothing and the entry stays hidden.
    config.commanderMissionActiveTime = data->createTime + Hours(1);
    game::ServerConfig::LoadCurrent(config);
    AnswerCma();
    EXPECT_FALSE(WelfarePageMission::isInProgress());
    EXPECT_TRUE(WelfarePageMission::isCompletelyEnded());
    Finish(WelfarePageMission::ModifyMissionAsync(CommanderMissionType::联合训练, 1, {}));
    EXPECT_TRUE(CmaCalls("modifyMission").empty());
    game::WelfarePanel* panel = OpenWelfare();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->m_CommanderMissionObject->ActiveSelf());
}

TEST_F(WelfareMissionTest, AnEquipmentLevelUpWalksTheLevelsThatHaveMissions) {
    Player();
    AnswerCma();
    // The pair is the old and the new level. The walk covers the levels above 3 up to 6 in
    // ascending order, although the table lists 6 before 4, and skips 5 because no mission asks
    // for it. That gives two calls, for 4 and 6, and no entry 10005.
    Finish(WelfarePageMission::ModifyMissionAsync(CommanderMissionType::装备升级, 1, {3, 6}));
    const std::vector<json::object> calls = CmaCalls("modifyMission");
    ASSERT_EQ(calls.size(), 2u);
    // The whole text is compared, so the order of the fields and the absence of further ones are
    // checked too.
    EXPECT_EQ(json::serialize(calls[0]), R"({"command":"cma","operation":"modifyMission","missionType":9,"param":4,"value":1})");
    EXPECT_EQ(calls[1].at("param").as_int64(), 6);
    EXPECT_EQ(Progress()[10004], 1);
    EXPECT_EQ(Progress()[10006], 1);
    EXPECT_EQ(Progress().count(10005), 0u);
    // Not a level-up: nothing.
    Finish(WelfarePageMission::ModifyMissionAsync(CommanderMissionType::装备升级, 1, {6, 6}));
    // A lone level gives no old and new value to walk between. The total of two calls below still
    // comes from the first report.
    Finish(WelfarePageMission::ModifyMissionAsync(CommanderMissionType::装备升级, 1, {4}));
    EXPECT_EQ(CmaCalls("modifyMission").size(), 2u);
}

TEST_F(WelfareMissionTest, ARefusedLevelShowsTheMessageCountsNothingAndEndsTheWalk) {
    Player();
    // Level 4 is the first step from 3 to 6. Its refusal has to keep level 6 from being sent,
    // although the answer would accept it.
    AnswerCma("modifyMission", 4);
    Finish(WelfarePageMission::ModifyMissionAsync(CommanderMissionType::装备升级, 1, {3, 6}));
    EXPECT_EQ(CmaCalls("modifyMission").size(), 1u);
    EXPECT_TRUE(Progress().empty());
    EXPECT_TRUE(Until([] { return HintShown("进度上报失败"); }));
}

TEST_F(WelfareMissionTest, StateMeasuredTypesOnlyRefreshTheWelfareDotAndUnknownParamsMakeNoCall) {
    auto data = Player();
    AnswerCma();
    Open<game::MainViewPanel>();
    RunFor(0.3);
    game::UIItem* welfareEntry = nullptr;
    // The entry is found by its object name among the main view's items, since the dot must be
    // observed on the real menu.
    for (game::UIItem* item : game::MainViewPanel::instance()->GetGameObject()->GetComponentsInChildren<game::UIItem>())
        if (item->GetGameObject()->Name() == game::MainViewPanel::WELFARE_ITEM) welfareEntry = item;
    ASSERT_NE(welfareEntry, nullptr);
    using T = CommanderMissionType;
    // These types are measured from the player's state, so a report has nothing to send and just
    // recomputes the dot. Each round makes a login gift due by setting the login days one above
    // the gifts received, and clears the dot by hand. Only the report can light it again. The days
    // go back to 0 so that the next round starts with nothing due.
    for (T type : {T::通过关卡, T::极寒区域, T::特训关卡, T::时空门升级, T::车辆升级, T::职业增幅}) {
        // Something due that the main view has not shown yet.
        data->statData.totalLoginDays = data->flags.welfare7DaysIndex + 1;
        welfareEntry->SetShowRedDot(false);
        Finish(WelfarePageMission::ModifyMissionAsync(type, 0, {}));
        EXPECT_TRUE(welfareEntry->ShowRedDot()) << static_cast<int>(type);
        data->statData.totalLoginDays = 0;
    }
    Finish(WelfarePageMission::ModifyMissionAsync(T::队员升级, 1, {7}));   // no level-7 mission
    Finish(WelfarePageMission::ModifyMissionAsync(T::打造装备, 3, {}));    // no manufacture mission
    EXPECT_TRUE(CmaCalls("modifyMission").empty());
    // A counted type with its mission: sent, counted once accepted.
    WelfarePageMission::ModifyMission(T::队员升级, 1, {10});
    // ModifyMission returns no task to finish, so the test polls. The count of one below also
    // proves that the reports before it sent nothing.
    ASSERT_TRUE(Until([] { return Progress()[7010] == 1; }));
    EXPECT_EQ(CmaCalls("modifyMission").size(), 1u);
}

TEST_F(WelfareMissionTest, AFreshRecordIsSeededFromMembersAndWarehouseBeforeInitMission) {
    auto data = Player();
    // The levels are chosen around the thresholds. Members at 12 and 6 both reach 5, but one
    // reaches 10; one has rarity 3. The worn weapon at 5 and the stored one at 7 both reach 4, but
    // only the stored one reaches 6. The expected dictionary has exactly these counts: 2, 1, 1, 2,
    // 1.
    auto member = std::make_shared<game::CharacterData>();
    member->level = 12;
    member->rarity = 3;
    auto worn = std::make_shared<game::WeaponData>();
    worn->SetLevel(5);
    member->equipments[0] = worn;
    auto second = std::make_shared<game::CharacterData>();
    second->level = 6;
    data->characterDatas = {member, second};
    auto stored = std::make_shared<game::WeaponData>();
    stored->SetLevel(7);
    data->itemDataDict[game::ItemType::武器] = {stored};
    // No param is given, so every initMission is refused until the answer is replaced further
    // down.
    AnswerCma("initMission");  // the first one is refused
    game::WelfarePanel* panel = OpenWelfare();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Until([&] { return CmaCalls("initMission").size() == 1; }));
    EXPECT_EQ(json::serialize(CmaCalls("initMission")[0].at("progressDict")),
              R"({"7005":2,"7010":1,"8003":1,"10004":2,"10006":1})");
    EXPECT_TRUE(Until([] { return HintShown("进度上报失败"); }));
    // An empty dictionary is what makes a record fresh. Had the refused seeds stayed in memory,
    // the next opening would take them as settled and never send them.
    EXPECT_TRUE(Progress().empty());  // taken back
    AnswerCma();
    // The panel is hidden and given time to close, so that the next opening is a new one and tries
    // the seeding again.
    panel->HideSelf();
    RunFor(0.5);
    OpenWelfare();
    ASSERT_TRUE(Until([&] { return CmaCalls("initMission").size() == 2; }));
    RunFor(0.2);
    EXPECT_EQ(Progress()[10004], 2);
    game::UIManager::FindPanel<game::WelfarePanel>()->HideSelf();
    RunFor(0.5);
    OpenWelfare();
    RunFor(0.5);
    EXPECT_EQ(CmaCalls("initMission").size(), 2u);  // kept: nothing more
}

TEST_F(WelfareMissionTest, ThePointRewardAndTheCareerMissionLightTheirDots) {
    auto data = Player();
    AnswerCma();
    data->CMAData.progressDict[1] = 0;  // not fresh: no seeding
    // The threshold is inclusive: 10 points light the dot of the 10-point row. Once that row is
    // received, the next one needs 30 and the dot goes out.
    data->CMAData.point = 10;
    EXPECT_TRUE(WelfarePageMission::CheckRedDot());  // exactly the points
    data->CMAData.receivedPoints = {10};
    EXPECT_FALSE(WelfarePageMission::CheckRedDot());
    data->careerAdditionDict[game::Career::突击兵] = 2;  // day 2's career mission reached
    // At 20 h the mission is reached but its day is still locked, so neither check may light. At
    // 30 h the same progress counts, with no other change to the data.
    At(Hours(20));
    EXPECT_FALSE(WelfarePageMission::CheckDailyRedDot(2));  // day 2 not open yet
    EXPECT_FALSE(WelfarePageMission::CheckRedDot());
    At(Hours(30));
    EXPECT_TRUE(WelfarePageMission::CheckDailyRedDot(2));
    EXPECT_TRUE(WelfarePageMission::CheckRedDot());
    game::WelfarePanel* panel = OpenWelfare();
    ASSERT_NE(panel, nullptr);
    WelfarePageMission* page = panel->missionPage();
    EXPECT_FALSE(page->m_ToggleRedDots[0]->ActiveSelf());
    EXPECT_TRUE(page->m_ToggleRedDots[1]->ActiveSelf());
    EXPECT_TRUE(panel->m_CommanderMissionRedDot->ActiveSelf());
    // The ID is rebuilt from type and progress, with param left at its default. It has to equal
    // the ID of the table's day 2 row, or the dot would stay lit.
    game::CommanderMissionConfig career;
    career.type = CommanderMissionType::职业增幅;
    career.progress = 2;
    data->CMAData.missionReceivedIds = {career.CalculateID()};
    EXPECT_FALSE(WelfarePageMission::CheckRedDot());
}

TEST_F(WelfareMissionTest, TheListPutsUnreceivedThenReachedThenAscendingIds) {
    auto data = Player();
    data->CMAData.progressDict = {{3000, 2}, {7010, 1}, {10006, 1}};  // joint training, level 10, equipment 6 reached
    // An ID is the progress key times 1000 plus the required count: key 3000 with 2 trainings
    // gives 3000002, key 7010 with 1 gives 7010001.
    const int training = 3'000'002, level10 = 7'010'001;
    data->CMAData.missionReceivedIds = {training};
    std::string order;
    // Being received outweighs being reached, so 3000002 comes last although it has the lowest ID.
    // Inside each group the ID decides, which puts 7010001 before 10006001.
    for (const auto& m : WelfarePageMission::SortedMissions(1)) order += std::to_string(m->CalculateID()) + " ";
    // Reached and not received: level 10 then equipment 6; unreached: level 5, rarity 3, equipment 4;
    // the received joint training last.
    EXPECT_EQ(order, std::to_string(level10) + " 10006001 7005002 8003001 10004001 3000002 ");
    // The day's own table order is kept for the cache.
    EXPECT_EQ(WelfarePageMission::dailyConfig().at(1).front()->type, CommanderMissionType::联合训练);
    EXPECT_EQ(WelfarePageMission::dailyConfig().size(), 2u);
}

}  // namespace
