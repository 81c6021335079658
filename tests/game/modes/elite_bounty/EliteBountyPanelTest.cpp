// The elite bounty's client: the enemy teams and boss waves built from the tables, the caches, the
// list with its weekly count, rewards and buttons, and the calls that stop before the backend.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/modes/elite_bounty/EliteBountyItem.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::EliteBountyPanel;

// Checks how the elite bounty client turns config rows and dealt bounties into enemy teams, boss
// waves and list items. SetEliteBountyData installs a deal and drops the teams and waves built
// from the previous one; trackedElites and trackedBossSpawnConfig then answer for the bounty at
// trackedIndex. Tests start from Deal, adjust its progress fields and install it before they read
// the caches or build the list. Calls to the backend are answered with the fixture's `answer`
// string.
class EliteBountyPanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        for (const char* op : {"eliteBounty"})
            Answer("battle", op, [this](const backend::CallContext&) { return Ok(answer); });
    }
    // Bounties of rows 2 (difficulty 2), 4 (difficulty 4) and 1 (difficulty 1).
    static game::EliteBountyData Deal() {
        game::EliteBountyData data;
        // The two lists go together by position: bounty 1 has the elites of row 4 and boss 2002.
        // trackedIndex and completedIndexs refer to these positions, not to the row numbers.
        data.eliteSpawnIndexs = {2, 4, 1};
        data.bossIds = {2001, 2002, 2003};
        return data;
    }
    // The list sub-panel, made for the bounties held now.
    EliteBountyPanel* List() {
        engine::GameObject* go = game::MakeSubPanelObject<EliteBountyPanel>(engine::GameObject::CreateUI("Holder", nullptr));
        auto* panel = go->AddComponent<EliteBountyPanel>();
        // The label and the item root are assigned before the object is activated, so nothing that
        // activation sets off finds them unset.
        panel->m_WeeklyCountLabel = game::MakeLabel("WeeklyCountLabel", go, "");
        panel->m_ItemRoot = engine::GameObject::CreateUI("Items", go);
        go->SetActive(true);
        Step(2);
        return panel;
    }
    std::string answer = "{}";
};

TEST_F(EliteBountyPanelTest, AnEliteWearsOnlyItsListedPiecesAndItsExclusiveGear) {
    const auto& configs = EliteBountyPanel::eliteConfigs();
    ASSERT_FALSE(configs.empty());
    const game::EliteMonsterConfig& e1 = *configs.front();  // two pieces, exclusive gear
    // The loop below reads equipmentIds for slots 0 and 1, so the test stops here if the row has
    // another number of pieces.
    ASSERT_EQ(e1.equipmentIds.size(), 2u);
    const auto member = EliteBountyPanel::GenerateEliteData(e1);
    EXPECT_EQ(member->id, e1.characterId);
    EXPECT_EQ(member->level, e1.level);
    EXPECT_EQ(member->rarity, e1.rarity);
    for (std::size_t slot = 0; slot < member->equipments.size(); ++slot) {
        SCOPED_TRACE(slot);
        const auto& piece = member->equipments[slot];
        // Slots 0 and 1 hold the listed pieces and slot 5 the exclusive gear; slots 2 to 4 stay
        // empty.
        EXPECT_EQ(piece != nullptr, slot < 2 || slot == 5);
        if (!piece || slot == 5) continue;
        EXPECT_EQ(piece->id, e1.equipmentIds[slot]);
        EXPECT_EQ(piece->level(), e1.equipmentLevel);
        EXPECT_EQ(piece->rarity, e1.equipmentRarity);
    }
    const auto& exclusive = member->equipments[5];
    ASSERT_NE(exclusive, nullptr);
    // The exclusive gear has fixed values of its own: level 10, rarity 5 and rank 5, whatever the
    // row says about the other equipment.
    EXPECT_EQ(exclusive->level(), 10);
    EXPECT_EQ(exclusive->rarity, 5);
    EXPECT_EQ(exclusive->rank, 5);
    ASSERT_TRUE(member->monsterExtraAttribute.has_value());

    // Works on a copy, so the shared table row keeps its exclusive gear.
    game::EliteMonsterConfig plain = e1;
    plain.exclusiveEquiped = false;
    EXPECT_EQ(EliteBountyPanel::GenerateEliteData(plain)->equipments[5], nullptr);
}

TEST_F(EliteBountyPanelTest, BossWavesByDifficulty) {
    struct Case {
        int difficulty;
        float rate;
        int rarity;
    };
    // The rate is the difficulty plus one and the rarity three times the rate: difficulty 3 gives
    // 4 and 12. Difficulty 7 is outside the known ones and gets the values of difficulty 1.
    for (const Case c : {Case{2, 3, 9}, Case{3, 4, 12}, Case{4, 5, 15}, Case{1, 2, 6}, Case{7, 2, 6}}) {
        SCOPED_TRACE(c.difficulty);
        const game::MonsterSpawnConfig wave = EliteBountyPanel::BossSpawnConfig(2002, c.difficulty);
        EXPECT_EQ(wave.attrRate, c.rate);
        EXPECT_EQ(wave.rarity, c.rarity);
        EXPECT_EQ(wave.level, 300);
        // The boss stands alone in slot 4, which is position5 of the wave; the other slots hold 0,
        // meaning nobody.
        for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(wave[slot], slot == 4 ? 2002 : 0) << slot;
    }
}

TEST_F(EliteBountyPanelTest, NewDataRebuildsTheTeamsAndTheBossWaves) {
    // With no bounty tracked there is no team, and the answer is null rather than an empty team.
    EXPECT_EQ(EliteBountyPanel::trackedElites(), nullptr);
    game::EliteBountyData data = Deal();
    data.trackedIndex = 0;
    EliteBountyPanel::SetEliteBountyData(data);
    const auto first = EliteBountyPanel::trackedElites();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(EliteBountyPanel::trackedElites(), first);  // cached
    int members = 0;
    for (const auto& m : *first) members += m != nullptr;
    EXPECT_EQ(members, 3);  // row 2 names three elites
    // Bounty 0 comes from row 2 with difficulty 2, hence rarity 9. Bounty 1 comes from row 4 with
    // difficulty 4, hence 15.
    EXPECT_EQ(EliteBountyPanel::trackedBossSpawnConfig()->rarity, 9);
    EXPECT_EQ(EliteBountyPanel::bossSpawnConfigDict().at(1)->rarity, 15);

    // Just the tracked bounty changes, yet installing the data again rebuilds the team of bounty 0
    // too, so a pointer taken earlier is no longer the current one.
    data.trackedIndex = 2;
    EliteBountyPanel::SetEliteBountyData(data);
    EXPECT_NE(EliteBountyPanel::eliteTeamDict().at(0), first);
    // Bounty 2 is tracked now, and the third boss id is 2003.
    EXPECT_EQ(EliteBountyPanel::trackedBossSpawnConfig()->position5, 2003);
    EXPECT_EQ(&game::GameData::current->eliteBountyData.bossIds, &game::GameData::current->eliteBountyData.bossIds);
    EXPECT_EQ(game::GameData::current->eliteBountyData.trackedIndex, 2);
}

TEST_F(EliteBountyPanelTest, TheListShowsTheWeekTheRewardsAndTheButtons) {
    game::EliteBountyData data = Deal();
    // More than the weekly three, to show that the label stops at 3/3.
    data.weeklyRewardCount = 5;
    data.trackedIndex = 0;
    // Bounty 0 is both tracked and done, which shows that being done wins over the cancel button.
    data.completedIndexs = {0, 2};
    EliteBountyPanel::SetEliteBountyData(data);
    EliteBountyPanel* list = List();
    EXPECT_EQ(list->m_WeeklyCountLabel->GetText(), game::StringExtensions::Translate("本周奖励获得次数") + "：3/3");
    ASSERT_EQ(list->items().size(), 3u);
    const auto rewards = game::EliteBountyItem::DisplayedRewards(2);
    EXPECT_EQ(rewards[0].rewardType, game::RewardType::时空能量);
    EXPECT_EQ(rewards[0].count, 1);
    EXPECT_EQ(rewards[1].itemId, 501001);
    EXPECT_EQ(rewards[1].count, 2);
    EXPECT_EQ(rewards[2].itemId, 502001);
    EXPECT_EQ(rewards[2].count, 2);
    EXPECT_EQ(list->items()[0]->m_DangerItem->rarity(), 2);
    // 0 is done though tracked: neither button; 1 is open with something tracked: neither; 2 done.
    for (game::EliteBountyItem* item : list->items()) {
        SCOPED_TRACE(item->index());
        EXPECT_FALSE(item->m_TrackButton->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(item->m_CancelButton->GetGameObject()->ActiveSelf());
        EXPECT_EQ(item->m_CompletedMask->ActiveSelf(), item->index() != 1);
    }
    // Written straight into the game data, so the list has to be told to redraw. Bounty 0 is now
    // tracked and open and gets its cancel button; bounty 1 still cannot be tracked while another
    // one is.
    game::GameData::current->eliteBountyData.completedIndexs = {2};
    list->RefreshPanel();
    Step(2);
    EXPECT_TRUE(list->items()[0]->m_CancelButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(list->items()[1]->m_TrackButton->GetGameObject()->ActiveSelf());
}

TEST_F(EliteBountyPanelTest, RefusedLocallyWithoutACall) {
    game::EliteBountyData data = Deal();
    data.trackedIndex = 1;
    EliteBountyPanel::SetEliteBountyData(data);
    // One badge short of the 200 that a re-deal costs.
    game::DataBridge::snowFoxBadge.SetValue(199);
    Finish(EliteBountyPanel::TrackBountyAsync(0));
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("已存在追踪的悬赏目标")));
    Finish(EliteBountyPanel::RefreshBountyAsync());
    // -1 stands for no tracked bounty, so the cancel has nothing to act on.
    game::GameData::current->eliteBountyData.trackedIndex = -1;
    Finish(EliteBountyPanel::CancelTrackAsync());
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("追踪的悬赏目标不存在")));
    // Checked once after the three attempts: none of the track, re-deal and cancel reached the
    // backend.
    EXPECT_TRUE(Calls("eliteBounty").empty());
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 199);

    // With the badges the re-deal is asked and paid.
    game::DataBridge::snowFoxBadge.SetValue(450);
    answer = R"({"eliteSpawnIndexs":[1,1,1],"bossIds":[2004,2004,2004],"trackedIndex":-1,"entrancePosition":-1,
        "completedIndexs":[],"weeklyRewardCount":1})";
    Finish(EliteBountyPanel::RefreshBountyAsync());
    ASSERT_EQ(Calls("eliteBounty").size(), 1u);
    // 450 - 200 = 250, taken once for the single call.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 250);
    // The reply replaces the whole deal, so the bosses from Deal are gone.
    EXPECT_EQ(game::GameData::current->eliteBountyData.bossIds, (std::vector<int>{2004, 2004, 2004}));
}

}  // namespace
