// Progress reports of the three mission races, the current values of the special mission types,
// the panels and descriptions of the missions, against a backend that answers each upload.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/missions/ActivityMissionConfigBase.hpp"
#include "game/progression/missions/MainMissionConfig.hpp"
#include "game/progression/MissionManager.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

using game::MissionManager;
using game::MissionRaceType;
using game::MissionType;

// A table of missions of (type, params).
std::string Rows(const std::vector<std::pair<int, std::vector<int>>>& rows) {
    // Rows({{1, {1, 5}}}) gives [{"type":1,"missionParams":[1,5]}], and an empty list gives [].
    std::string json = "[";
    for (const auto& [type, params] : rows) {
        // Anything longer than the opening bracket means a row was already written, so a comma is
        // due.
        if (json.size() > 1) json += ",";
        json += R"({"type":)" + std::to_string(type) + R"(,"missionParams":[)";
        for (std::size_t i = 0; i < params.size(); ++i) json += (i ? "," : "") + std::to_string(params[i]);
        json += "]}";
    }
    return json + "]";
}

// Fixture for reports against scripted uploads. Tests write their own mission tables through
// Tables before reporting, and raised counts the announcements of each race separately.
class MissionReportTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        // Accepts every progress upload by default. A test that needs a refusal registers another
        // answer for the same command.
        Answer("data", "refreshMissionProgress", [](const backend::CallContext&) { return Ok("0"); });
        m_Changed = MissionManager::OnMissionStateChanged.AddListener(
            [this](MissionRaceType race) { ++raised[race]; });
    }
    void Tables(const std::string& main, const std::string& daily, const std::string& weekly) {
        WriteTable("MainMissionConfig", main);
        WriteTable("DailyMissionConfig", daily);
        WriteTable("WeeklyMissionConfig", weekly);
    }
    static game::FlagCollection& Flags() { return game::GameData::current->flags; }

    std::map<MissionRaceType, int> raised;

private:
    engine::Subscription m_Changed;
};

// One row of the report table: the three mission tables, an optional change to the game state, the
// reports in order, and what must have changed afterwards. The progress maps go from a mission's
// index in its table to its value.
struct ReportCase {
    const char* id;  // the test's name
    std::string main, daily, weekly;
    // May be null when the default state will do; the test checks before calling it.
    std::function<void(game::GameData&)> prepare;
    std::vector<std::pair<MissionType, std::vector<int>>> reports;
    int mainValue;
    std::map<int, int> dailyProgress, weeklyProgress;
    int mainRaised;
    // Whether the reports cause an upload at all; a report that changes nothing must send nothing.
    bool uploaded;
};

class MissionReportCases : public MissionReportTest, public ::testing::WithParamInterface<ReportCase> {};

// Tables and state are put in place before the first report, because a report is weighed against
// the current mission and state. Local values are checked before any frame runs, uploads only
// after settling.
TEST_P(MissionReportCases, ReportsAdvanceTheRacesByTheirRules) {
    const ReportCase& c = GetParam();
    Tables(c.main, c.daily, c.weekly);
    if (c.prepare) c.prepare(*game::GameData::current);
    for (const auto& [type, values] : c.reports) MissionManager::ModifyMission(type, values);
    // Local progress changes before the first wait.
    EXPECT_EQ(Flags().mainMissionValue, c.mainValue);
    // The whole map is compared, so an untouched mission must have no entry, not even one holding
    // zero.
    EXPECT_EQ(Flags().dailyMissionProgressDict, c.dailyProgress);
    EXPECT_EQ(Flags().weeklyMissionProgressDict, c.weeklyProgress);
    // Reading a race that was never announced inserts a zero, so cases expecting none need no
    // special handling.
    EXPECT_EQ(raised[MissionRaceType::主线], c.mainRaised);
    SettleUploads();
    const std::vector<std::string> uploads = Calls("refreshMissionProgress");
    EXPECT_EQ(!uploads.empty(), c.uploaded);
    if (!uploads.empty()) {
        // Only the last upload has to carry the final value, since an earlier one may hold an
        // intermediate state.
        EXPECT_NE(uploads.back().find(R"("mainMissionValue":)" + std::to_string(c.mainValue)), std::string::npos)
            << uploads.back();
    }
}

// An empty table, for a race without missions.
const std::string NONE = "[]";
// Examples of the rules: level 1-5 counts as 0 with the top level at 1-4 and as 1 at 1-5. Three
// single reports against daily needs of 2 and 5 leave {0: 2}: index 0 takes two, the third goes
// nowhere. Two reports against a main need of 1 give 2 and two announcements. With one main row
// and the index at 1, the line is complete and stays at 0. The names come from id, which must be
// unique and alphanumeric for the test framework.
INSTANTIATE_TEST_SUITE_P(
    Races, MissionReportCases,
    ::testing::Values(
        // A level not passed and a zero amount are worth nothing.
        ReportCase{"ZeroValueChangesNothing", Rows({{1, {1, 5}}}), Rows({{8, {3}}}), NONE,
                   [](game::GameData& s) { s.topChapter = 1; s.topLevel = 4; },
                   {{MissionType::通过指定关卡, {1, 5}}, {MissionType::进行几次战斗, {0}}}, 0, {}, {}, 0, false},
        ReportCase{"PassedLevelFinishesMain", Rows({{1, {1, 5}}}), NONE, NONE,
                   [](game::GameData& s) { s.topChapter = 1; s.topLevel = 5; }, {{MissionType::通过指定关卡, {1, 5}}},
                   1, {}, {}, 1, true},
        // Of two daily missions of one type only the first advances, and no more once it is finished.
        ReportCase{"LowerDailyIndexOnly", NONE, Rows({{8, {2}}, {8, {5}}}), NONE, nullptr,
                   {{MissionType::进行几次战斗, {1}}, {MissionType::进行几次战斗, {1}}, {MissionType::进行几次战斗, {1}}},
                   0, {{0, 2}}, {}, 0, true},
        ReportCase{"WeeklyOnlyStillUploads", Rows({{8, {5}}}), Rows({{8, {5}}}), Rows({{0, {10}}}), nullptr,
                   {{MissionType::招募几个队员, {10}}}, 0, {}, {{0, 10}}, 0, true},
        // A finished main mission that is not claimed accumulates and is announced at every report.
        ReportCase{"FinishedMainKeepsCounting", Rows({{8, {1}}}), NONE, NONE, nullptr,
                   {{MissionType::进行几次战斗, {1}}, {MissionType::进行几次战斗, {1}}}, 2, {}, {}, 2, true},
        ReportCase{"CompleteMainLineLeftAlone", Rows({{8, {1}}}), NONE, NONE,
                   [](game::GameData& s) { s.flags.mainMissionIndex = 1; }, {{MissionType::进行几次战斗, {1}}}, 0, {},
                   {}, 0, false}),
    [](const ::testing::TestParamInfo<ReportCase>& param) { return std::string(param.param.id); });

TEST_F(MissionReportTest, TheMainRaceAtItsEndHasNoCurrentMissionAndIsNeverFinished) {
    Tables(Rows({{8, {1}}, {8, {2}}}), "[]", "[]");
    // Two rows end at index 2, one past the last. Even a stored value of 99 finishes nothing
    // there, as there is no mission to compare it with.
    Flags().mainMissionIndex = 2;
    Flags().mainMissionValue = 99;
    EXPECT_TRUE(MissionManager::CheckAllMainMissionCompleted());
    EXPECT_EQ(MissionManager::GetCurrentMainMissionConfig(), nullptr);
    EXPECT_FALSE(MissionManager::CheckMissionFinished(MissionRaceType::主线, 0));
    Flags().mainMissionIndex = 1;
    EXPECT_FALSE(MissionManager::CheckAllMainMissionCompleted());
    // Back on the second row, 99 covers its need of 2. The index argument is still 0, so the main
    // race is judged by its own flag.
    EXPECT_TRUE(MissionManager::CheckMissionFinished(MissionRaceType::主线, 0));
}

// The upload is serialised: a burst sends the first state, then the latest, never an older one last.
TEST_F(MissionReportTest, ABurstOfReportsUploadsTheFirstStateThenTheLatest) {
    Tables(Rows({{8, {100}}}), "[]", "[]");
    for (int i = 0; i < 5; ++i) MissionManager::ModifyMission(MissionType::进行几次战斗, {1});
    SettleUploads();
    const std::vector<std::string> uploads = Calls("refreshMissionProgress");
    // The first report sends 1 at once. The other four arrive while that upload is under way and
    // are merged into a second one that sends 5.
    ASSERT_EQ(uploads.size(), 2u);
    // The exact text fixes the field names, their order and the empty dictionaries of races
    // without progress.
    EXPECT_EQ(uploads[0],
              R"({"command":"refreshMissionProgress","mainMissionValue":1,"dailyMissionProgressDict":{},)"
              R"("weeklyMissionProgressDict":{}})");
    EXPECT_NE(uploads[1].find(R"("mainMissionValue":5)"), std::string::npos) << uploads[1];
}

TEST_F(MissionReportTest, AFailedUploadIsLoggedAndKeepsTheLocalProgress) {
    Tables(Rows({{0, {5}}}), "[]", "[]");
    // Replaces the accepting answer from SetUp, so the upload is refused with this message.
    Answer("data", "refreshMissionProgress", [](const backend::CallContext&) { return Refused("busy"); });
    MissionManager::ModifyMission(MissionType::招募几个队员, {1});
    SettleUploads();
    EXPECT_TRUE(log.Contains("任务[招募几个队员]进度上传失败：busy"));
    // Progress is not rolled back when the upload fails.
    EXPECT_EQ(Flags().mainMissionValue, 1);
}

// One mission judged against a prepared state: stored is the progress passed in, current the value
// expected back, and finished whether that value reaches the mission's need.
struct CurrentCase {
    const char* name;
    std::vector<int> missionParams;
    MissionType type;
    std::function<void(game::GameData&)> prepare;
    int stored;
    int current;
    bool finished;
};

TEST_F(MissionReportTest, SpecialTypesTakeTheirCurrentValueFromTheGameState) {
    auto members = [](std::vector<int> levels) {
        // The returned function runs after this call has ended, so it keeps its own copy of the
        // levels.
        return [levels](game::GameData& s) {
            for (int level : levels) {
                auto member = std::make_shared<game::CharacterData>();
                member->level = level;
                s.characterDatas.push_back(member);
            }
        };
    };
    // Type 2 takes the larger of the highest member level and the stored progress: levels 3 and 12
    // over 0 give 12, level 3 under a stored 5 gives 5. Types 6 and 13 share the same two past
    // travels, but only type 6 counts them.
    const CurrentCase cases[] = {
        {"a member at the level finishes type 2 whatever is stored", {10}, MissionType::有队员等级达到几级,
         members({3, 12}), 0, 12, true},
        {"type 2 keeps a larger stored progress", {10}, MissionType::有队员等级达到几级, members({3}), 5, 5, false},
        {"type 6 counts travels made before", {2}, MissionType::进行几次时空门穿越,
         [](game::GameData& s) { s.travelCount = 2; }, 0, 2, true},
        {"type 13 counts only its own reports", {2}, MissionType::再进行几次时空门穿越,
         [](game::GameData& s) { s.travelCount = 2; }, 1, 1, false},
        {"type 7 sums the increase levels", {5}, MissionType::进行几次时空增幅强化,
         [](game::GameData& s) {
             // The two levels add up to 5, which replaces the stored 4 and just meets the need of
             // 5.
             s.spaceTimeIncreaseLevelDict[static_cast<game::SpaceTimeIncreaseNameType>(12)] = 2;
             s.spaceTimeIncreaseLevelDict[static_cast<game::SpaceTimeIncreaseNameType>(13)] = 3;
         },
         4, 5, true},
        {"other types read the stored progress", {3}, MissionType::制造几个装备, nullptr, 2, 2, false},
    };
    for (const CurrentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state for each case keeps members, travels and levels of an earlier row out of
        // the next.
        auto state = std::make_shared<game::GameData>();
        if (c.prepare) c.prepare(*state);
        game::GameData::LoadCurrent(state);
        game::MissionConfigBase mission{c.type, c.missionParams};
        EXPECT_EQ(MissionManager::GetMissionCurrentValue(mission, c.stored), c.current);
        // These missions are in no table, so finishing is worked out here from the current and
        // required values.
        EXPECT_EQ(MissionManager::GetMissionCurrentValue(mission, c.stored) >=
                      MissionManager::GetMissionRequiredValue(mission),
                  c.finished);
    }
}

TEST_F(MissionReportTest, ATravelMissionBecomingCurrentCountsTheTravelsOfThePast) {
    Tables(Rows({{8, {1}}, {6, {2}}, {13, {2}}}), "[]", "[]");
    game::GameData::current->travelCount = 2;
    // The type 6 row needs two travels, and the two already made finish it without any report.
    Flags().mainMissionIndex = 1;
    EXPECT_TRUE(MissionManager::CheckMissionFinished(MissionRaceType::主线, 0));
    // The type 13 row has the same need but ignores past travels, so it starts unfinished and
    // takes two reports of its own.
    Flags().mainMissionIndex = 2;
    EXPECT_FALSE(MissionManager::CheckMissionFinished(MissionRaceType::主线, 0));
    MissionManager::ModifyMission(MissionType::再进行几次时空门穿越, {1});
    MissionManager::ModifyMission(MissionType::再进行几次时空门穿越, {1});
    EXPECT_TRUE(MissionManager::CheckMissionFinished(MissionRaceType::主线, 0));
}

TEST_F(MissionReportTest, PanelsAndDescriptionsFollowTheMissionType) {
    EXPECT_EQ(MissionManager::GetPanelName(MissionType::完成几次装备订单), "TradeCenterPanel");
    EXPECT_EQ(MissionManager::GetPanelName(MissionType::招募几个队员), "HirePanel");
    EXPECT_EQ(MissionManager::GetPanelName(MissionType::参加几次时空风暴), "SpaceTimeStormPanel");
    // A type value without a panel gives an empty name.
    EXPECT_EQ(MissionManager::GetPanelName(static_cast<MissionType>(17)), "");
    EXPECT_EQ(MissionManager::GetPanelName(static_cast<MissionType>(-1)), "");
    // With no panel name there is nowhere to go, so the call must return without opening the trade
    // centre.
    MissionManager::GotoPanel(static_cast<MissionType>(17));
    Step(3);
    EXPECT_EQ(game::UIManager::FindPanel("TradeCenterPanel"), nullptr);

    // Descriptions are translated, so the language is fixed before the texts are compared.
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("zh-CN"));

    EXPECT_EQ(MissionManager::GetMissionDescription(game::MissionConfigBase{MissionType::通过指定关卡, {3, 10}}),
              "通过关卡3-10");
    EXPECT_EQ(MissionManager::GetMissionDescription(game::MissionConfigBase{MissionType::招募几个队员, {5}}),
              "招募5个队员");
    // Only the first parameter enters this text; the 9 is left out. The level description above
    // uses both of its parameters.
    EXPECT_EQ(MissionManager::GetMissionDescription(game::MissionConfigBase{MissionType::参加几次时空风暴, {2, 9}}),
              "参加2次时空风暴");
}

}  // namespace
