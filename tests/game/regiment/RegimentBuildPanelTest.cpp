// The buildings: maximum levels and costs from the level table, the items' labels and colours, the
// chief's level-up with its local effect, and a deputy's view without level-up buttons.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/regiment/RegimentBuildItem.hpp"
#include "game/regiment/RegimentBuildPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::RegimentBuild;
using game::RegimentPanel;
using Role = game::Proto::RegimentRole;

// Checks the levels, costs and level-ups of a regiment's buildings over a small level table
// written to the test's own folder. Load puts a regiment straight into the static fields of
// RegimentPanel, so it has to run before OpenBuildings, which taps its way through the hub to the
// panel. The tests then read the items' labels through Text and count the sent calls through
// LevelUpCalls. The level and cost rules are called directly without a panel, and the last test
// hands a push message to the hub's handler without a socket.
constexpr const char* AFFAIR = "UIRoot/PanelRoot/Normal/RegimentPanel/SubPanels/RegimentAffairPanel/Window/Buttons";

// A level-up is answered with an empty success and other "regiment" calls with a refusal. The
// levels and points seen after a raise are therefore the client's own work, and no fetched details
// replace what Load has set.
class RegimentBuildPanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        const std::filesystem::path configs = std::filesystem::path(DataPath()) / "Configs";
        std::filesystem::create_directories(configs);
        // The level table is looked up under this folder as Configs/RegimentLevelConfig.json, so
        // the rows written below replace the ones in the assets.
        engine::Resources::SetBaseFolder(DataPath());
        // Building 3 stops at level 2 (10, 20, 0); building 1 has a 0 in the first row.
        std::ofstream(configs / "RegimentLevelConfig.json", std::ios::binary)
            << R"([{"level":1,"activity":100,"buildAdditions":[20,0,5,10,1,1,1,1]},
                 {"level":2,"activity":100,"buildAdditions":[25,1,6,20,2,2,2,2]},
                 {"level":3,"activity":400,"buildAdditions":[30,2,7,0,3,3,3,3]}])";
        server.SetCollectionAccess("regiment", backend::CollectionAccess::PublicRead);
        game::RegisterRegimentPanelContent();
        game::GameData::current->uid = "u1";
        game::GameData::current->regimentData.regimentId = "r1";
        Answer("data", "regiment", [](const backend::CallContext& c) {
            if (c.params.find("levelUpBuild") != std::string::npos) return Ok("{}");
            return Refused("no details");
        });
    }
    // Makes "u1" the player with the given role and "u2" a plain member. An empty `levels` means
    // that no building has been raised.
    static void Load(Role selfRole, int points, std::map<RegimentBuild, int> levels) {
        auto info = std::make_shared<game::RegimentInfo>();
        info->id = "r1";
        info->activityPoint = points;
        info->buildLevelDict = std::move(levels);
        for (auto [uid, role] : {std::pair{"u1", selfRole}, std::pair{"u2", Role::Member}}) {
            auto m = std::make_shared<game::Proto::RegimentMemberInfo>();
            m->uid = uid;
            m->role = role;
            info->members.push_back(m);
        }
        RegimentPanel::regimentInfo = info;
        // The same object as in the member list, not a copy, so the player's role reads the same
        // from both places. For any role but the chief's, the chief's own pointer is left null.
        RegimentPanel::selfMemberInfo = info->members[0];
        RegimentPanel::chiefCommanderMemberInfo = selfRole == Role::ChiefCommander ? info->members[0] : nullptr;
    }
    game::RegimentBuildPanel* OpenBuildings() {
        RegimentPanel* hub = Open<RegimentPanel>();
        EXPECT_NE(hub, nullptr);
        EXPECT_TRUE(engine::Display::Tap("UIRoot/PanelRoot/Normal/RegimentPanel/Window/AffairButton").ok);
        // The tap is tried again until the affairs page is open and its button can be hit; the
        // first tap that lands ends the wait.
        EXPECT_TRUE(Until([] { return engine::Display::Tap(std::string(AFFAIR) + "/BuildButton").ok; }));
        auto* panel = hub->FindSubPanel<game::RegimentBuildPanel>();
        EXPECT_TRUE(Until([panel] { return panel && panel->isShow() && panel->buildItems().size() == 8; }));
        return panel;
    }
    static std::string Text(game::RegimentBuildItem* item, const char* name) {
        engine::GameObject* go = item->GetGameObject()->FindChild(name);
        auto* text = go ? go->GetComponent<engine::TextBase>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // Opening the panels may send other "regiment" calls, so the calls are picked by their
    // operation and not by the total.
    std::size_t LevelUpCalls() const {
        std::size_t n = 0;
        for (const std::string& p : Calls("regiment")) n += p.find("levelUpBuild") != std::string::npos;
        return n;
    }
};

// A building's levels end before the first row, after the top one, that has a 0 in its column.
// Column 3 reads 10, 20, 0 and ends at level 2; column 0 has no 0 and reaches the table's 3 rows;
// column 1 reads 0, 1, 2 and also reaches 3.
TEST_F(RegimentBuildPanelTest, MaximumLevelsFollowTheFirstZeroAndAreComputedOncePerBuilding) {
    EXPECT_EQ(RegimentPanel::GetBuildMaxLevel(RegimentBuild::货币补给), 2);
    EXPECT_EQ(RegimentPanel::GetBuildMaxLevel(RegimentBuild::远程通讯), 3) << "no row with a 0";
    EXPECT_EQ(RegimentPanel::GetBuildMaxLevel(RegimentBuild::战线推进), 3) << "a 0 in the first row";
    // The rows change under the cache: a computed building keeps its value, another reads the new rows.
    const auto& rows = RegimentPanel::regimentLevelConfigs();
    // Takes away the 0 that ended 货币补给 at level 2. A new computation would now give 3, so the 2
    // expected below proves the cached value.
    rows[2]->buildAdditions[3] = 30;
    // Column 2 now reads 5, 0, 7, which ends 徽章补给 at level 1. Its maximum has not been asked for
    // earlier in this test.
    rows[1]->buildAdditions[2] = 0;
    EXPECT_EQ(RegimentPanel::GetBuildMaxLevel(RegimentBuild::货币补给), 2);
    EXPECT_EQ(RegimentPanel::GetBuildMaxLevel(RegimentBuild::徽章补给), 1);
}

// The row is that of the current level, not of the next one. At level 2 the activity is 100, so
// 战线推进 with factor 3 costs 300; at level 3 it is 400, so 训练计划 with factor 2 costs 800. Levels 0
// and 4 have no row and cost 0.
TEST_F(RegimentBuildPanelTest, CostsAreTheRowsActivityTimesTheBuildingsFactor) {
    const struct {
        RegimentBuild build;
        int level;
        int cost;
    } cases[] = {
        {RegimentBuild::战线推进, 2, 300}, {RegimentBuild::职业规划, 2, 200}, {RegimentBuild::远程通讯, 2, 100},
        {RegimentBuild::徽章补给, 1, 100}, {RegimentBuild::货币补给, 3, 400}, {RegimentBuild::训练计划, 3, 800},
        {RegimentBuild::专家指导, 4, 0},   {RegimentBuild::经济建设, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(RegimentPanel::GetBuildLevelUpCost(c.build, c.level), c.cost);
    }
    EXPECT_GE(log.ErrorCount(), 2) << "levels outside the table are logged";
}

TEST_F(RegimentBuildPanelTest, PointsEqualToTheCostShowWhiteAndTheLevelUpIsSent) {
    // Raising 战线推进 from level 2 costs 100 * 3 = 300, exactly the points at hand, so a strict
    // comparison would fail here. 货币补给 starts at its maximum of 2.
    Load(Role::ChiefCommander, 300, {{RegimentBuild::战线推进, 2}, {RegimentBuild::货币补给, 2}});
    game::RegimentBuildPanel* panel = OpenBuildings();
    ASSERT_NE(panel, nullptr);
    game::RegimentBuildItem* line = panel->buildItems()[1];
    EXPECT_EQ(Text(line, "NameLabel"), "战线推进");
    EXPECT_EQ(Text(line, "LevelLabel"), "Lv.2");
    EXPECT_EQ(Text(line, "CostLabel"), "300");
    EXPECT_EQ(line->costLabel()->GetColor(), game::RegimentBuildItem::COST_ENOUGH_COLOR);
    EXPECT_EQ(Text(line, "AdditionDescLabel"), "战线推进加成 1");
    // The step is the difference between two rows of the building's column: 2 at level 3 minus 1
    // at level 2.
    EXPECT_EQ(Text(line, "NextAdditionLabel"), "下一级 +1");
    EXPECT_TRUE(line->levelUpButton()->IsInteractable());
    game::RegimentBuildItem* capped = panel->buildItems()[3];
    EXPECT_EQ(Text(capped, "CostLabel"), "已满级");
    EXPECT_EQ(capped->costLabel()->GetColor(), game::RegimentBuildItem::MAX_LEVEL_COLOR);
    // At the maximum the step is shown as 0. Subtracting the rows would give 0 - 20 = -20.
    EXPECT_EQ(Text(capped, "NextAdditionLabel"), "下一级 +0");
    EXPECT_FALSE(capped->levelUpButton()->IsInteractable());

    line->levelUpButton()->onClick.Invoke();
    // The click starts the level-up without waiting for its answer, so the test waits for both the
    // call and the payment, 300 - 300 = 0.
    ASSERT_TRUE(Until([this] { return LevelUpCalls() == 1 && RegimentPanel::regimentInfo->activityPoint == 0; }));
    EXPECT_NE(Calls("regiment").back().find(R"("build":1)"), std::string::npos);
    EXPECT_EQ(RegimentPanel::regimentInfo->buildLevelDict.at(RegimentBuild::战线推进), 3);
    EXPECT_EQ(Text(line, "LevelLabel"), "Lv.3");
    // Nothing left: the next costs show red.
    EXPECT_EQ(panel->buildItems()[4]->costLabel()->GetColor(), game::RegimentBuildItem::COST_SHORT_COLOR);
}

TEST_F(RegimentBuildPanelTest, TooFewPointsHintAndSendNothing) {
    // One point below the cost of 300, the nearest value that has to be refused.
    Load(Role::ChiefCommander, 299, {{RegimentBuild::战线推进, 2}});
    game::RegimentBuildPanel* panel = OpenBuildings();
    ASSERT_NE(panel, nullptr);
    game::RegimentBuildItem* line = panel->buildItems()[1];
    EXPECT_EQ(line->costLabel()->GetColor(), game::RegimentBuildItem::COST_SHORT_COLOR);
    // Calling the item directly goes past the state of its button, so the refusal has to come from
    // LevelUp itself.
    Finish(line->LevelUp());
    EXPECT_TRUE(HintShown("战团活跃点余额不足"));
    EXPECT_EQ(LevelUpCalls(), 0u);
    EXPECT_EQ(RegimentPanel::regimentInfo->activityPoint, 299);
}

TEST_F(RegimentBuildPanelTest, AMissingBuildingRaisedOnceIsStoredAtTwoAndTheRegimentRisesByOne) {
    // No building has an entry, which counts as level 1 for each. The first raise therefore stores
    // 2, and the regiment's level moves from 1 to 2.
    Load(Role::ChiefCommander, 500, {});
    game::RegimentBuildPanel* panel = OpenBuildings();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(RegimentPanel::regimentInfo->level(), 1);
    Finish(panel->buildItems()[0]->LevelUp());
    EXPECT_EQ(RegimentPanel::regimentInfo->buildLevelDict.at(RegimentBuild::远程通讯), 2);
    EXPECT_EQ(RegimentPanel::regimentInfo->level(), 2);
    EXPECT_EQ(RegimentPanel::regimentInfo->activityPoint, 400);
    engine::GameObject* level = panel->GetGameObject()->Find("Window/LevelLabel");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetComponent<engine::TextBase>()->GetText(), RegimentPanel::regimentInfo->GetLevelString());
    EXPECT_EQ(panel->GetGameObject()->Find("Window/ActivityLabel")->GetComponent<engine::TextBase>()->GetText(), "400");
}

TEST_F(RegimentBuildPanelTest, ADeputySeesNoLevelUpButtons) {
    // The points would pay for any building's first raise, so a hidden button can be due to the
    // role alone.
    Load(Role::DeputyCommander, 5000, {});
    game::RegimentBuildPanel* panel = OpenBuildings();
    ASSERT_NE(panel, nullptr);
    for (game::RegimentBuildItem* item : panel->buildItems()) {
        EXPECT_FALSE(item->levelUpButton()->GetGameObject()->ActiveSelf());
        EXPECT_EQ(Text(item, "LevelLabel"), "Lv.1");
    }
}

}  // namespace

namespace {

TEST_F(RegimentBuildPanelTest, APushedLevelUpRedrawsTheBuildingsAndTheHubAndIgnoresAnUnknownBuilding) {
    Load(Role::DeputyCommander, 500, {});
    game::RegimentBuildPanel* panel = OpenBuildings();
    ASSERT_NE(panel, nullptr);
    // Builds the message a socket would deliver and calls the static handler directly, so its
    // effect on the data can be checked on the next line.
    auto push = [](const std::string& data) {
        auto message = std::make_shared<game::Proto::RegimentMsg>();
        message->command = "levelUpBuild";
        message->data = data;
        RegimentPanel::OnProtobufMessageReceived(message);
    };
    // Buildings are numbered 0 to 7. A message for number 9 is dropped as a whole: neither its
    // level nor its points are taken over.
    push(R"({"build":9,"level":3,"activityPoint":1})");
    EXPECT_EQ(RegimentPanel::regimentInfo->activityPoint, 500);
    EXPECT_TRUE(RegimentPanel::regimentInfo->buildLevelDict.empty());
    // The push carries the new totals and not differences: the points become 300, whatever they
    // were before.
    push(R"({"build":4,"level":2,"activityPoint":300})");
    EXPECT_EQ(Text(panel->buildItems()[4], "LevelLabel"), "Lv.2");
    EXPECT_EQ(panel->GetGameObject()->Find("Window/ActivityLabel")->GetComponent<engine::TextBase>()->GetText(), "300");
    RegimentPanel* hub = game::UIManager::FindPanel<RegimentPanel>();
    // The buildings panel is checked right after the push, while the hub's label is given some
    // frames to be redrawn.
    EXPECT_TRUE(Until([hub] {
        return hub->GetGameObject()->Find("Window/LevelLabel")->GetComponent<engine::TextBase>()->GetText() ==
               RegimentPanel::regimentInfo->GetLevelString();
    }));
    EXPECT_EQ(RegimentPanel::regimentInfo->level(), 2);
}

}  // namespace
