// Battle loot: the merge of a battle's lines, the local application of a claim, the cells and the
// login-time retrieval pop-up against the local backend.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/progression/battle_end/BattleReward.hpp"
#include "game/progression/battle_end/BattleRewardItem.hpp"
#include "game/progression/battle_end/BattleRewardRetrievePanel.hpp"
#include "game/progression/battle_end/BattleRewardDisplayPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"
#include "tests/support/UiBuilder.hpp"

namespace {

using game::BattleReward;
using game::BattleRewardType;
using T = BattleRewardType;

// Loot is followed from data to screen: Append joins lines into one list, ApplyLocal adds a
// claimed list to the client's counters, and the cells and pop-ups display it. The merge test
// needs no game world and compares lists as text; the others run in ScreenWorldTest, where
// GameData and DataBridge hold the counters and Answer replaces a backend function. Closing the
// retrieval pop-up starts an asynchronous claim, so its claimTask has to finish before counters or
// calls are checked.
BattleReward Line(BattleRewardType type, std::uint64_t count, int itemId = 0, int rarity = 0) {
    return BattleReward{type, count, itemId, rarity};
}

// Writes each line as kind:item x count with a space after it, so 15 gold reads "0:0x15 ". Rarity
// is left out, so the comparison does not show which rarity a merged line keeps.
std::string Lines(const std::vector<BattleReward>& rewards) {
    std::string text;
    for (const BattleReward& r : rewards)
        text += std::to_string(static_cast<int>(r.rewardType)) + ":" + std::to_string(r.itemId) + "x" +
                std::to_string(r.count) + " ";
    return text;
}

TEST(BattleRewardAppendTest, LinesMergeByKindAndItem) {
    // Lines merge when kind and item id both match, also when both come from the appended list, as
    // with 10 and 5 gold. Counts of 2 and 3 for item 501 give 5 despite rarities 1 and 4.
    // Equipment, kind 4, is the exception and keeps one line per piece.
    struct Case {
        const char* name;
        std::vector<BattleReward> origin, other;
        const char* want;
    } cases[] = {
        {"gold sums", {}, {Line(T::金币, 10), Line(T::金币, 5)}, "0:0x15 "},
        {"equipment stays apart", {}, {Line(T::装备, 1, 301), Line(T::装备, 1, 301)}, "4:301x1 4:301x1 "},
        {"rarity is not compared", {Line(T::装备材料, 2, 501, 1)}, {Line(T::装备材料, 3, 501, 4)}, "3:501x5 "},
        {"another kind with the same id", {Line(T::装备材料, 2, 501)}, {Line(T::物资箱, 1, 501)}, "3:501x2 10:501x1 "},
        {"commander energy is skipped", {Line(T::金币, 1)}, {Line(T::指挥官能量, 9)}, "0:0x1 "},
    };
    for (const Case& c : cases) {
        // Append changes its first argument, so it works on a copy of the constant case.
        std::vector<BattleReward> origin = c.origin;
        BattleReward::Append(origin, c.other);
        EXPECT_EQ(Lines(origin), c.want) << c.name;
    }
}

class BattleRewardApplyTest : public testsupport::ScreenWorldTest {};

TEST_F(BattleRewardApplyTest, EachKindReachesItsOwnCounter) {
    game::GameData& data = *game::GameData::current;
    data.unpurifiedSpaceTimeCrystal = 7;
    data.expBook = 100;
    data.spaceTimeEnergy = 4;
    // Set before the subscription below, so that this change is not counted and the single
    // expected notice comes from ApplyLocal.
    game::DataBridge::commanderExp.SetValue(50);
    const game::BigInteger goldBefore = game::DataBridge::gold.Value();
    int expNotices = 0;
    auto watch = game::DataBridge::commanderExp.SubscribeChanges([&](const int&) { ++expNotices; });
    BattleReward::ApplyLocal({Line(T::金币, 30), Line(T::训练书, 20), Line(T::未净化的时空结晶, 3),
                              Line(T::指挥官经验, 5), Line(T::广告券, 2), Line(T::时空能量, 6)},
                             {});
    EXPECT_EQ(game::DataBridge::gold.Value(), goldBefore + 30);
    EXPECT_EQ(data.expBook, game::BigInteger(120));
    EXPECT_EQ(data.unpurifiedSpaceTimeCrystal, 10);
    EXPECT_EQ(game::DataBridge::commanderExp.Value(), 55);
    EXPECT_EQ(expNotices, 1);
    EXPECT_EQ(data.spaceTimeEnergy, 4);  // kinds 5 and 11 change nothing here
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("奖励领取成功")); }));
}

TEST_F(BattleRewardApplyTest, SixtyFourBitCountsSaturateTheThirtyTwoBitCounters) {
    constexpr int TOP = std::numeric_limits<int>::max();
    struct Case {
        // The cases surround the limit: two below it, adding 1 stays under, 2 reaches it exactly
        // and 3 is held there. UINT64_MAX cut down to an int would become -1 and lower the
        // counter, so the limit has to be applied before the count is narrowed.
        int held;
        std::uint64_t count;
        int want;
    } cases[] = {{TOP - 2, 1, TOP - 1}, {TOP - 2, 2, TOP}, {TOP - 2, 3, TOP}, {0, UINT64_MAX, TOP}, {TOP, 1, TOP}};
    for (const Case& c : cases) {
        game::GameData::current->unpurifiedSpaceTimeCrystal = c.held;
        game::DataBridge::commanderExp.SetValue(c.held);
        BattleReward::ApplyLocal({Line(T::未净化的时空结晶, c.count), Line(T::指挥官经验, c.count)}, {});
        EXPECT_EQ(game::GameData::current->unpurifiedSpaceTimeCrystal, c.want) << c.held << " + " << c.count;
        EXPECT_EQ(game::DataBridge::commanderExp.Value(), c.want) << c.held << " + " << c.count;
    }
}

TEST_F(BattleRewardApplyTest, AnEmptyClaimStillSaysItWasReceived) {
    game::GameData::current->unpurifiedSpaceTimeCrystal = 3;
    // This form takes the backend's whole answer. A default one holds no rewards, so the counter
    // stays at 3 while the success message still appears.
    BattleReward::ApplyLocal(game::BattleRewardResponse{});
    EXPECT_EQ(game::GameData::current->unpurifiedSpaceTimeCrystal, 3);
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("奖励领取成功")); }));
}

class BattleRewardCellTest : public testsupport::ScreenWorldTest {
protected:
    game::BattleRewardItem* Cell() { return game::BattleRewardItem::Create(testsupport::MakeCanvas("Cells")); }
};

TEST_F(BattleRewardCellTest, ACountOfZeroOrNoneHidesTheCell) {
    game::BattleRewardItem* cell = Cell();
    cell->SetReward(Line(T::金币, 0));
    EXPECT_FALSE(cell->GetGameObject()->ActiveSelf());
    // The zero before this hid the cell; a real count has to bring it back, since a cell can be
    // given one reward after another.
    cell->SetReward(Line(T::金币, 12));
    EXPECT_TRUE(cell->GetGameObject()->ActiveSelf());
    EXPECT_EQ(cell->m_CountLabel->GetText(), "12");
    cell->SetReward(std::nullopt);
    EXPECT_FALSE(cell->GetGameObject()->ActiveSelf());
}

TEST_F(BattleRewardCellTest, GoldShowsNoStarsAndItsDetailUsesRarityThree) {
    game::BattleRewardItem* cell = Cell();
    // The marks start at 5, so the 0 below shows that a gold reward clears them. Rarity 3 is kept
    // apart as the display value and reaches only the detail panel.
    cell->m_RarityItem->SetRarity(5);
    cell->SetReward(Line(T::金币, 40));
    EXPECT_EQ(cell->m_RarityItem->rarity(), 0);
    EXPECT_EQ(cell->displayRarity(), 3);
    EXPECT_EQ(cell->reward().iconPath(), "Icon_金币");
    // Opening the detail panel is asynchronous, so the task has to finish before the panel can be
    // looked up.
    Finish(cell->OnClickAsync());
    game::ItemInfoPanel* info = game::UIManager::FindPanel<game::ItemInfoPanel>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::ItemInfoPanel>());
    EXPECT_EQ(info->rarity(), 3);
}

TEST_F(BattleRewardCellTest, AnUnknownItemShowsNoIconAndKeepsTheMarks) {
    game::BattleRewardItem* cell = Cell();
    // Unlike gold, an item that cannot be found leaves the marks alone, so the 2 set here must
    // survive SetReward. Its icon path, name and description come back as empty text and not as an
    // error.
    cell->m_RarityItem->SetRarity(2);
    const BattleReward unknown = Line(T::装备材料, 3, 999999);
    EXPECT_EQ(unknown.iconPath(), "");
    EXPECT_EQ(unknown.GetName(), "");
    EXPECT_EQ(unknown.GetDescription(), "");
    cell->SetReward(unknown);
    EXPECT_EQ(cell->m_RarityItem->rarity(), 2);
    EXPECT_EQ(cell->m_IconImage->Sprite(), "");
}

TEST_F(BattleRewardCellTest, TheRandomEquipmentCellSaysWhatItStandsFor) {
    auto* cell = game::RandomEquipmentInfoItem::Create(testsupport::MakeCanvas("RandomCells"));
    cell->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("首次通关奖励一件随机装备")); }));
}

// The retrieval pop-up against the local backend's stored pending rewards.
class BattleRewardRetrieveTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterBattleRewardPopupContent();
        // The pop-up is offered and filled from this pending list in the client's data, so it is
        // set before a test opens the panel.
        game::GameData::current->battleRewards = std::vector<BattleReward>{Line(T::金币, 70), Line(T::训练书, 9)};
    }
};

TEST_F(BattleRewardRetrieveTest, AnyWayOfClosingClaimsThePendingRewards) {
    // The answer grants only the gold line although the panel lists two, so the gold counter is
    // the one checked after the claim.
    Answer("battle", "receiveBattleRewards", [](const backend::CallContext&) {
        return Ok(R"({"rewards":[{"rewardType":0,"count":70,"itemId":0,"rarity":0}],"itemDatas":[]})");
    });
    ASSERT_TRUE(game::BattleRewardRetrievePanel::CheckNeedPopup());
    const game::BigInteger goldBefore = game::DataBridge::gold.Value();
    auto* panel = Open<game::BattleRewardRetrievePanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->rewardItems().size(), 2u);
    EXPECT_EQ(panel->rewardItems()[1]->reward().count, 9u);
    game::UIManager::Hide<game::BattleRewardRetrievePanel>();  // closed from outside, not by its button
    // Hiding the panel starts the claim. Exactly one request may follow, or a single closing would
    // claim twice.
    Finish(panel->claimTask());
    EXPECT_EQ(Calls("receiveBattleRewards").size(), 1u);
    EXPECT_EQ(game::DataBridge::gold.Value(), goldBefore + 70);
    EXPECT_TRUE(Until([&] { return !panel->IsShow(); }));
}

TEST_F(BattleRewardRetrieveTest, AFailedClaimChangesNothingAndIsOfferedAgain) {
    Answer("battle", "receiveBattleRewards", [](const backend::CallContext&) { return Refused("领取失败"); });
    const game::BigInteger goldBefore = game::DataBridge::gold.Value();
    auto* panel = Open<game::BattleRewardRetrievePanel>();
    ASSERT_NE(panel, nullptr);
    // Here the panel closes itself, and the claim starts in the same way as when it is hidden from
    // outside.
    panel->HideSelf();
    Finish(panel->claimTask());
    EXPECT_EQ(game::DataBridge::gold.Value(), goldBefore);
    EXPECT_TRUE(Until([] { return HintShown("领取失败"); }));
    // The next login's data still lists them.
    EXPECT_TRUE(game::BattleRewardRetrievePanel::CheckNeedPopup());
}

TEST_F(BattleRewardRetrieveTest, TheDisplayPanelListsAGrantedList) {
    auto* panel = Open<game::BattleRewardDisplayPanel>();
    ASSERT_NE(panel, nullptr);
    // The panel shows the list as given: two pieces of equipment 301 get a cell each, three cells
    // in all.
    EXPECT_EQ(panel->SetRewards({Line(T::金币, 1), Line(T::装备, 1, 301), Line(T::装备, 1, 301)}), panel);
    ASSERT_EQ(panel->rewardItems().size(), 3u);
    EXPECT_EQ(panel->rewardItems()[2]->reward().itemId, 301);
    // A shorter list hides the surplus cells and keeps them, which is why index 1 can still be
    // read here.
    panel->SetRewards({Line(T::金币, 1)});
    EXPECT_FALSE(panel->rewardItems()[1]->GetGameObject()->ActiveSelf());
}

}  // namespace
