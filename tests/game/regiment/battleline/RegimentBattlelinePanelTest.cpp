// The battle line's panel against scripted answers: the attempts and their cost, the bonus and the
// rewards of the selected monster, the clear raid and its confirmation.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/battleline/RegimentBattlelinePanel.hpp"
#include "game/regiment/battleline/RegimentBattlelineRewardItem.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::RegimentBattlelinePanel;
using game::RegimentPanel;

// Answer to the "fetchInfo" action. The three monsters differ in reward count: two leave some of
// the four cells hidden, five overflow them by one, and the last has none. Values 12.5 and 10
// cover a bonus text with and without a decimal part.
constexpr const char* BATTLELINE_MONSTERS = R"([
  {"id":2001,"buff":{"type":0,"value":12.5},"rewards":[{"rewardType":1,"itemId":0,"count":10},{"rewardType":0,"itemId":0,"count":500}]},
  {"id":2002,"buff":{"type":2,"value":10},"rewards":[{"rewardType":0,"itemId":0,"count":1},{"rewardType":1,"itemId":0,"count":2},
     {"rewardType":0,"itemId":0,"count":3},{"rewardType":0,"itemId":0,"count":4},{"rewardType":0,"itemId":0,"count":5}]},
  {"id":2003,"buff":{"type":3,"value":5},"rewards":[]}])";

// Puts the player in regiment "r1" as its chief and answers every "regiment" call from a lambda,
// so a test picks its situation through the arguments of Show and through raidRefused.
class RegimentBattlelinePanelTest : public testsupport::ScreenWorldTest {
protected:
    // The base set-up comes first because GameData::current is written below without a null test.
    // The table and the registered content must be in place before a test opens a panel.
    void SetUp() override {
        ScreenWorldTest::SetUp();
        const std::filesystem::path configs = std::filesystem::path(DataPath()) / "Configs";
        std::filesystem::create_directories(configs);
        engine::Resources::SetBaseFolder(DataPath());
        // The stream is a temporary that closes at the end of the statement, so the table is
        // complete on disk before anything reads it. No position is given in either row, which the
        // wave list test relies on.
        std::ofstream(configs / "RegimentBattlelineMonsterConfig.json", std::ios::binary)
            << R"([{"wave":1,"level":3,"rarity":2,"attrRate":1.5},{"wave":2,"level":4,"rarity":3,"attrRate":2}])";
        game::RegisterRegimentPanelContent();
        game::RegisterBattleTeamContent();
        game::GameData::current->uid = "u1";
        auto info = std::make_shared<game::RegimentInfo>();
        info->id = "r1";
        info->name = "雪狐战团";
        auto self = std::make_shared<game::Proto::RegimentMemberInfo>();
        // The same uid as GameData's, which ties this member entry to the player.
        self->uid = "u1";
        self->role = game::Proto::RegimentRole::ChiefCommander;
        info->members.push_back(self);
        RegimentPanel::regimentInfo = info;
        game::GameData::current->regimentData.regimentId = "r1";
        // The action is recognised by its quoted name in the raw parameters, and any other action
        // gets a plain "ok". raidRefused is read at each call through the captured this, so a test
        // can switch to refusals halfway.
        Answer("data", "regiment", [this](const backend::CallContext& c) {
            if (c.params.find("\"fetchInfo\"") != std::string::npos) return Ok(BATTLELINE_MONSTERS);
            if (c.params.find("\"clearRaid\"") != std::string::npos)
                return raidRefused ? Refused("今天没有挑战记录") : Ok(R"({"rewards":[{"rewardType":1,"itemId":0,"count":7}],"itemDatas":[]})");
            return Ok("\"ok\"");
        });
    }
    // Opens the panel with the given attempts made and wave records, which are keyed by zero-based
    // monster index. Both go into GameData before the panel opens, so its first drawing already
    // uses them. ASSERT macros need a void function, hence EXPECT here and a null check in each
    // caller.
    RegimentBattlelinePanel* Show(int count, std::map<int, int> records = {}) {
        game::GameData::current->regimentData.battlelineChallengeCount = count;
        game::GameData::current->regimentData.battlelineWaveRecords = std::move(records);
        RegimentPanel* hub = Open<RegimentPanel>();
        EXPECT_NE(hub, nullptr);
        auto* panel = hub ? hub->ShowSubPanel<RegimentBattlelinePanel>() : nullptr;
        EXPECT_NE(panel, nullptr);
        // Seeing the call is not enough: the monsters must also have landed in regimentInfo, since
        // the bonus, the rewards and the monster id are read from them.
        EXPECT_TRUE(Until([this] { return Calls("regiment").size() >= 1 && !RegimentPanel::regimentInfo->battlelineMonsterInfos.empty(); }));
        Step(20);  // past the repeat guard of the fetch
        return panel;
    }
    // Runs two frames before looking, so a hint raised by the call just made has time to appear.
    bool Hinted(const std::string& text) {
        Step(2);
        return HintShown(text);
    }
    // A missing label gives a text that matches no expectation, so the test fails with a readable
    // message instead of crashing.
    static std::string Text(const engine::Ref<engine::Text>& label) { return label ? label->GetText() : "<none>"; }
    // Tests the whole parent chain, so an object that is active under a hidden parent counts as
    // not shown.
    static bool Shown(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    // Each comparison adds 0 or 1, so the fetch calls recorded under the same name are left out of
    // the count.
    std::size_t RaidCalls() const {
        std::size_t n = 0;
        for (const std::string& p : Calls("regiment")) n += p.find("clearRaid") != std::string::npos;
        return n;
    }
    bool raidRefused = false;
};

// The cost is 50 times the attempts already made, so the attempt after two others costs 100.
// Counts below zero cost nothing rather than giving a negative price.
TEST_F(RegimentBattlelinePanelTest, TheCostIsFreeThenFiftyAnAttemptMade) {
    const std::pair<int, int> cases[] = {{-3, 0}, {-1, 0}, {0, 0}, {1, 50}, {2, 100}, {3, 150}};
    for (const auto& [count, cost] : cases) EXPECT_EQ(RegimentBattlelinePanel::GetCostByChallengeCount(count), cost) << count;
}

// The remaining attempts are 3 minus the count. With none left, both the free mark and the badge
// are hidden, yet the two cost labels still carry 150.
TEST_F(RegimentBattlelinePanelTest, TheAttemptsShowTheirCostAndTheFreeMark) {
    struct Case {
        int count;
        const char* rest;
        bool free, badge;
        const char* cost;
    };
    const Case cases[] = {{0, "剩余挑战次数：3", true, false, "0"},
                          {1, "剩余挑战次数：2", false, true, "50"},
                          {2, "剩余挑战次数：1", false, true, "100"},
                          {3, "剩余挑战次数：0", false, false, "150"}};
    RegimentBattlelinePanel* panel = Show(0);
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        // One panel serves all the cases: RefreshChallengeCount reads the count again from
        // GameData, so changing it there and calling the method is enough.
        game::GameData::current->regimentData.battlelineChallengeCount = c.count;
        panel->RefreshChallengeCount();
        EXPECT_EQ(Text(panel->m_RestCountLable), c.rest);
        EXPECT_EQ(Shown(panel->m_FreeTips.Get()), c.free) << c.count;
        EXPECT_EQ(Shown(panel->m_SnowFoxBadgeObject.Get()), c.badge) << c.count;
        EXPECT_EQ(Text(panel->m_SnowFoxBadgeText), c.cost);
        EXPECT_EQ(Text(panel->m_SnowFoxBadgeConfirmText), c.cost);
    }
}

TEST_F(RegimentBattlelinePanelTest, TogglesSwitchBonusRewardsAndTheClearRaidAtOnce) {
    // The index is static, so it belongs to no single panel. Setting it before Show makes the
    // first monster the selected one.
    RegimentBattlelinePanel::currentMonsterIndex = 0;
    RegimentBattlelinePanel* panel = Show(1, {{1, 4}});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Text(panel->m_AdditionLabel), "敌方加成：物理伤害减免+12.5%");
    EXPECT_FALSE(Shown(panel->m_ClearRaidButton->GetGameObject()));  // the record is another monster's
    // The number of cells is fixed at four. Monster 2001 has two rewards, so cells 0 and 1 show
    // and the others are hidden.
    ASSERT_EQ(panel->m_RewardItems.size(), 4u);
    EXPECT_TRUE(Shown(panel->m_RewardItems[1]->GetGameObject()));
    EXPECT_FALSE(Shown(panel->m_RewardItems[2]->GetGameObject()));
    EXPECT_EQ(panel->m_RewardItems[0]->displayRarity, 4);  // badges
    EXPECT_EQ(panel->m_RewardItems[1]->displayRarity, 3);  // gold
    EXPECT_EQ(RegimentBattlelinePanel::currentMonsterId(), 2001);

    // No frame runs between this and the checks, so the toggle's listener has to redraw everything
    // synchronously. Index 1 has a record of 4, which is what brings up the clear raid button.
    panel->m_MonsterToggles[1]->SetIsOn(true);
    EXPECT_EQ(RegimentBattlelinePanel::currentMonsterIndex, 1);
    EXPECT_EQ(RegimentBattlelinePanel::currentMonsterId(), 2002);
    EXPECT_EQ(Text(panel->m_AdditionLabel), "敌方加成：速度+10%");
    EXPECT_TRUE(Shown(panel->m_ClearRaidButton->GetGameObject()));
    for (auto* cell : panel->m_RewardItems) EXPECT_TRUE(Shown(cell->GetGameObject()));  // four of five

    // The first argument is the toggle's new state. Index 2 is a valid monster with another bonus,
    // so acting on this call would change both the index and the text.
    panel->SetIndex(false, 2);  // a toggle turning off changes nothing
    EXPECT_EQ(RegimentBattlelinePanel::currentMonsterIndex, 1);
    EXPECT_EQ(Text(panel->m_AdditionLabel), "敌方加成：速度+10%");
}

TEST_F(RegimentBattlelinePanelTest, NoAttemptLeftAnswersBothButtons) {
    RegimentBattlelinePanel::currentMonsterIndex = 0;
    // Three attempts are used up, while the record for index 0 keeps a missing clear raid from
    // being the reason for the refusal.
    RegimentBattlelinePanel* panel = Show(3, {{0, 2}});
    ASSERT_NE(panel, nullptr);
    Step(20);
    Finish(panel->OnChallengeButtonClick());
    panel->OnClearRaidButtonClick();
    EXPECT_TRUE(Hinted("剩余挑战次数不足"));
    // Neither button may get further than the hint: the confirmation stays closed and no formation
    // panel opens.
    EXPECT_FALSE(panel->m_ClearRaidConfirmPanel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(game::UIManager::FindPanel("BattleTeamPanel"), nullptr);
}

TEST_F(RegimentBattlelinePanelTest, TheFirstChallengeOpensTheFormationWithoutABalanceTest) {
    // The balance is kept both in DataBridge and in GameData, so both are set to zero. With no
    // attempt made the cost is 0, and an empty purse must not stop the challenge.
    game::DataBridge::snowFoxBadge.SetValue(0);
    if (game::GameData::current) game::GameData::current->snowFoxBadge = 0;
    RegimentBattlelinePanel* panel = Show(0);
    ASSERT_NE(panel, nullptr);
    Step(20);
    Finish(panel->OnChallengeButtonClick());
    EXPECT_FALSE(Hinted("雪狐徽章余额不足"));
    EXPECT_NE(game::UIManager::FindPanel("BattleTeamPanel"), nullptr);
}

// The count goes from 1 to 2, and the price must come from the 1. That takes 50 and adds the 7
// badges of the answer, leaving 57; pricing by the new count would take 100 and leave 7.
TEST_F(RegimentBattlelinePanelTest, AClearRaidTakesThePreviousCountsCostAndWritesNoRecord) {
    game::GameData::current->snowFoxBadge = 100;
    game::DataBridge::snowFoxBadge.SetValue(100);
    RegimentBattlelinePanel::currentMonsterIndex = 0;
    RegimentBattlelinePanel* panel = Show(1, {{0, 3}});
    ASSERT_NE(panel, nullptr);
    panel->m_ClearRaidButton->onClick.Invoke();
    ASSERT_TRUE(panel->m_ClearRaidConfirmPanel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(RaidCalls(), 0u);  // only the confirmation sends
    panel->m_ClearRaidConfirmPanel->m_ConfirmButton->onClick.Invoke();
    ASSERT_TRUE(Until([this] { return RaidCalls() == 1; }));
    // The request being recorded does not mean its answer has been applied, so the count is waited
    // for separately before the balance is read.
    ASSERT_TRUE(Until([] { return game::GameData::current->regimentData.battlelineChallengeCount == 2; }));
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 100 - 50 + 7);
    EXPECT_EQ(game::GameData::current->regimentData.battlelineWaveRecords, (std::map<int, int>{{0, 3}}));
    EXPECT_EQ(Text(panel->m_RestCountLable), "剩余挑战次数：1");
    // The conditional keeps back() from being called on an empty list. The index sent is the
    // zero-based one, not the monster's id.
    EXPECT_NE(RaidCalls() > 0 ? Calls("regiment").back().find("\"monsterIndex\":0") : std::string::npos, std::string::npos);

    raidRefused = true;
    Step(20);
    // Called directly, past the confirmation. The count is now 2, an attempt priced at 100 with 57
    // badges held, and the request is still expected to go out. Forget leaves the task running, so
    // the wait and the extra frames below give the refusal time to be handled.
    panel->ClearRaid().Forget();
    ASSERT_TRUE(Until([this] { return RaidCalls() == 2; }));
    Step(3);
    EXPECT_EQ(game::GameData::current->regimentData.battlelineChallengeCount, 2);  // a refusal changes nothing
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 57);
}

// No panel is opened here, so the table is read without any fetched data. The last row checks that
// a position missing from the table reads as 0, and equal addresses show that a second call
// returns the same list rather than a new one.
TEST_F(RegimentBattlelinePanelTest, TheWaveListIsBuiltOnceFromTheTable) {
    auto& waves = RegimentBattlelinePanel::spawnConfigs();
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[1].level, 4);
    EXPECT_EQ(waves[1].rarity, 3);
    EXPECT_FLOAT_EQ(waves[1].attrRate, 2);
    EXPECT_EQ(waves[1].position1, 0);
    EXPECT_EQ(&RegimentBattlelinePanel::spawnConfigs(), &waves);
    EXPECT_EQ(RegimentBattlelinePanel::currentMonsterId(), 0);  // no monster held yet
}

}  // namespace
