// The commander missions' keys and ids, their progress over the game data, and what a cell shows.
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/CommanderMissionCell.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::CommanderMissionCell;
using game::CommanderMissionConfig;
using game::CommanderMissionType;
using Status = CommanderMissionCell::Status;

// Builds missions by hand and checks their keys and ids, the progress read from the game data, and
// the cell that presents them. Tests write the player's state through data(), create a cell with
// Cell and call RefreshItem after later changes, because the cell's labels and status are taken
// from the data at that moment. The day is fixed at 1, so missions here differ only in type, param
// and progress.
CommanderMissionConfig CellTestMission(CommanderMissionType type, int param, int progress) {
    CommanderMissionConfig c;
    c.day = 1;
    c.type = type;
    c.param = param;
    c.progress = progress;
    return c;
}

class CommanderMissionCellTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        // Pins the clock and creates the player at that same moment, which puts the event at its
        // beginning. The last test moves createTime back to end it.
        engine::Clock::SetUtcNow(std::chrono::system_clock::now());
        data().createTime = engine::Clock::UtcNow();
    }
    static game::GameData& data() { return *game::GameData::current; }
    CommanderMissionCell* Cell(const CommanderMissionConfig& config) {
        CommanderMissionCell* cell = game::BuildCommanderMissionCell(engine::GameObject::CreateUI("CellTestRoot"));
        cell->UpdateContent(std::make_shared<CommanderMissionConfig>(config));
        return cell;
    }
};

TEST_F(CommanderMissionCellTest, KeysAndIdsFollowTypeParamAndProgress) {
    EXPECT_EQ(CommanderMissionConfig::CalculateKey(CommanderMissionType::联合训练, {}), 3000);
    EXPECT_EQ(CommanderMissionConfig::CalculateKey(CommanderMissionType::联合训练, {7}), 3007);
    // The key is type * 1000 + param and the id is key * 1000 + progress: 3000 * 1000 + 5 gives
    // 3'000'005. Missions that differ only in their target thus share a key but not an id.
    EXPECT_EQ(CellTestMission(CommanderMissionType::联合训练, 0, 5).CalculateID(), 3'000'005);
    EXPECT_EQ(CellTestMission(CommanderMissionType::队员升级, 10, 3).key(), 7010);
}

TEST_F(CommanderMissionCellTest, ProgressComesFromTheGameDataOrTheStoredValue) {
    using T = CommanderMissionType;
    // The zone entries count one less than stored: 9 gives a progress of 8 and 4 gives 3. The
    // empty list adds nothing.
    data().flags.edgeZoneProgressDict = {{game::EdgeZoneType::极寒区域, {9}},
                                         {game::EdgeZoneType::战斗特训, {4}},
                                         {game::EdgeZoneType::技术特训, {}}};
    data().spaceTimeLevel = 6;
    // The highest career counts, not the sum: 2 and 5 give 5.
    data().careerAdditionDict = {{static_cast<game::Career>(101), 2}, {static_cast<game::Career>(201), 5}};
    // Stored under the mission's key, so param 0 finds the 4 at 3000, while param 7 looks for 3007
    // and gets 0.
    data().CMAData.progressDict = {{3000, 4}};
    data().topChapter = 2;
    data().topLevel = 7;
    // For passed levels a chapter counts 20, so 2-7 is (2 - 1) * 20 + 7 = 27. The param of 3 is
    // the target chapter and does not change the player's own count.
    struct Case {
        T type;
        int param, want;
    } cases[] = {
        {T::特训关卡, 0, 3},  {T::极寒区域, 0, 8},  {T::车辆升级, 0, 0},  {T::职业增幅, 0, 5},
        {T::时空门升级, 0, 6}, {T::联合训练, 0, 4}, {T::联合训练, 7, 0}, {T::通过关卡, 3, 27},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommanderMissionCell::GetProgress(CellTestMission(c.type, c.param, 1)), c.want)
            << static_cast<int>(c.type) << "/" << c.param;
    // A zone without an entry gives 0, not the -1 that taking one off a missing value would
    // suggest.
    data().flags.edgeZoneProgressDict.clear();
    EXPECT_EQ(CommanderMissionCell::GetProgress(CellTestMission(T::极寒区域, 0, 1)), 0);
}

TEST_F(CommanderMissionCellTest, PassingALevelShowsChapterAndLevelAndFollowsTheTimeline) {
    // Here param is the chapter and progress the level, so the target is 3-5. The title takes them
    // the other way round, level first.
    const CommanderMissionConfig mission = CellTestMission(CommanderMissionType::通过关卡, 3, 5);
    data().topChapter = 3;
    data().topLevel = 5;
    CommanderMissionCell* cell = Cell(mission);
    EXPECT_EQ(cell->m_ProgressBar->MinValue(), 0);
    // The target on the same scale: (3 - 1) * 20 + 5 = 45.
    EXPECT_EQ(cell->m_ProgressBar->MaxValue(), 45);
    EXPECT_EQ(cell->m_TitleLabel->GetText(), game::StringExtensions::TranslateFormat("指挥官任务-通过关卡", 5, 3));
    EXPECT_EQ(cell->status(), Status::Reached);
    EXPECT_EQ(cell->m_GetButtonLabel->GetText(), game::StringExtensions::Translate("领取"));
    EXPECT_TRUE(cell->redDot()->IsShow());

    // One level short, 44 of 45. The button stays usable because it now sends the player to the
    // task instead of claiming.
    data().topLevel = 4;
    cell->RefreshItem();
    EXPECT_EQ(cell->status(), Status::Unreached);
    EXPECT_EQ(cell->m_ProgressLabel->GetText(), "3-4/3-5");
    EXPECT_EQ(cell->m_GetButtonLabel->GetText(), game::StringExtensions::Translate("去完成"));
    EXPECT_TRUE(cell->m_GetButton->IsInteractable());

    // After a travel: chapter 1-1 of timeline 1 is past chapter 3 of timeline 0.
    data().topChapter = 1;
    data().topLevel = 1;
    // Chapter 1-1 alone would count 1 of 45, so the mission is reached through the timeline. The
    // label marks it with "+1" after the level.
    data().SetCurrentTimelineLevel(1);
    data().SetTopTimelineLevel(1);
    cell->RefreshItem();
    EXPECT_EQ(cell->m_ProgressLabel->GetText(), "1-1 +1/3-5");
    EXPECT_TRUE(CommanderMissionCell::GetReached(mission));
    EXPECT_EQ(cell->status(), Status::Reached);
}

TEST_F(CommanderMissionCellTest, CountedMissionsShowTheirCountAndTheClaimedOnesAreDone) {
    const CommanderMissionConfig mission = CellTestMission(CommanderMissionType::联合训练, 0, 5);
    CommanderMissionCell* cell = Cell(mission);
    EXPECT_EQ(cell->m_ProgressLabel->GetText(), "0/5");  // no stored entry
    EXPECT_EQ(cell->m_TitleLabel->GetText(), game::StringExtensions::TranslateFormat("指挥官任务-联合训练", 5));
    EXPECT_EQ(cell->status(), Status::Unreached);
    // Progress is kept under the key, but the claim below is recorded under the id, so another
    // target of the same type and param stays claimable.
    data().CMAData.progressDict[mission.key()] = 5;
    cell->RefreshItem();
    EXPECT_EQ(cell->m_ProgressLabel->GetText(), "5/5");
    EXPECT_EQ(cell->status(), Status::Reached);
    data().CMAData.missionReceivedIds.push_back(mission.CalculateID());
    cell->RefreshItem();
    // Received takes precedence over Reached, although the count still stands at 5/5.
    EXPECT_EQ(cell->status(), Status::Received);
    EXPECT_EQ(cell->m_GetButtonLabel->GetText(), game::StringExtensions::Translate("已领取"));
    EXPECT_FALSE(cell->m_GetButton->IsInteractable());
    EXPECT_FALSE(cell->redDot()->IsShow());
}

TEST_F(CommanderMissionCellTest, OnceTheEventIsOverEveryButtonReadsEnded) {
    const CommanderMissionConfig mission = CellTestMission(CommanderMissionType::联合训练, 0, 5);
    data().CMAData.progressDict[mission.key()] = 5;
    // Sixteen days after creation the event is over. This is set before the cell is built, so its
    // first content already shows the end.
    data().createTime = engine::Clock::UtcNow() - std::chrono::hours(24 * 16);
    CommanderMissionCell* cell = Cell(mission);
    // The status still tells that the target was met; the end of the event shows in the label, the
    // disabled button and the missing red dot.
    EXPECT_EQ(cell->status(), Status::Reached);
    EXPECT_EQ(cell->m_GetButtonLabel->GetText(), game::StringExtensions::Translate("已结束"));
    EXPECT_FALSE(cell->m_GetButton->IsInteractable());
    EXPECT_FALSE(cell->redDot()->IsShow());
    // The disabled button cannot be tapped, so the handler is called directly. It has to stop with
    // the hint before any cma request goes out.
    Finish(cell->OnGetButtonAsync());
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("活动已结束")); }));
    EXPECT_TRUE(Calls("cma").empty());
}

}  // namespace
