// The sale of a whole stack from the item pop-up: one call, the stack gone, the gold added once by
// the client, the reply's rewards applied as the reward pop-up starts to hide; a refusal changes nothing.
#include <gtest/gtest.h>

#include "engine/screen/Display.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

using equipmenttest::EquipmentWorld;

namespace {

// Sells a stack of moon cakes through the pop-up in Warehouse mode and follows the money on the
// client. The accepted sale checks the request, the removed stack and the gold first, then hides
// the reward pop-up to see the reply's badges arrive. The refused one checks that stack and gold
// stay as they were and that no reward pop-up opens.
class SellAllTest : public EquipmentWorld {
protected:
    game::ItemInfoPanel* OpenFor(const std::shared_ptr<game::ItemDataBase>& item) {
        auto* panel = Open<game::ItemInfoPanel>();
        panel->SetData(item, game::ItemOperateMode::Warehouse);
        return panel;
    }
};

TEST_F(SellAllTest, ASaleRemovesTheStackAddsItsGoldOnceAndAppliesTheRewardsAsThePopUpHides) {
    // The reply brings badges but no gold, so gold that appears can only have been added by the
    // client.
    Answer("warehouse", "sellItem", [](const backend::CallContext&) {
        return Ok(R"({"rewards":[{"rewardType":1,"count":5,"itemId":0,"rarity":0}],"itemDatas":[]})");
    });
    auto moonCakes = AddStack<game::MaterialData>(409031, 4);
    const game::BigInteger goldBefore = game::DataBridge::gold.Value();
    const int badgesBefore = game::DataBridge::snowFoxBadge.Value();
    game::ItemInfoPanel* panel = OpenFor(moonCakes);
    ASSERT_TRUE(panel->m_SellAllButton->GetGameObject()->ActiveInHierarchy());
    // The sale is started through the button's event and not by calling SellAll, which also checks
    // that the button is connected.
    panel->m_SellAllButton->onClick.Invoke();
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::RewardPanel>(); }));
    ASSERT_EQ(Calls("sellItem").size(), 1u);
    EXPECT_EQ(Calls("sellItem")[0], R"({"command":"sellItem","id":409031})");
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409031), 0);
    EXPECT_TRUE(HintShown(Tr("出售成功")));
    // 4 × 100 = 400 gold. The test still holds the record, so its price can be read although the
    // stack has left the warehouse.
    EXPECT_EQ(game::DataBridge::gold.Value(), goldBefore + moonCakes->sellPriceGold() * 4);
    EXPECT_EQ(moonCakes->sellPriceGold(), 100) << "half the table's price of 200";
    RunFor(1);
    const std::string picture = engine::Display::Picture();
    EXPECT_NE(picture.find(Tr("获得资源")), std::string::npos) << picture;
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), badgesBefore) << "not before the pop-up hides";
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::ItemInfoPanel>());

    // No frame is run between the hide and the next check, so the rewards have to be applied as
    // the hide begins, not when it ends.
    game::UIManager::FindPanel<game::RewardPanel>()->HideSelf();
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), badgesBefore + 5);
    EXPECT_EQ(game::DataBridge::gold.Value(), goldBefore + 400) << "the sale's gold once";
}

TEST_F(SellAllTest, ARefusalShowsTheMessageAndChangesNothing) {
    Answer("warehouse", "sellItem", [](const backend::CallContext&) { return Refused("物品不可出售"); });
    auto moonCakes = AddStack<game::MaterialData>(409031, 4);
    const game::BigInteger goldBefore = game::DataBridge::gold.Value();
    game::ItemInfoPanel* panel = OpenFor(moonCakes);
    panel->SellAll();
    ASSERT_TRUE(Until([&] { return HintShown(Tr("出售失败：") + "物品不可出售"); }));
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409031), 4);
    EXPECT_EQ(game::DataBridge::gold.Value(), goldBefore);
    RunFor(1);
    // The item pop-up closes after a refusal too; the message and the missing reward pop-up are
    // what tell the two outcomes apart.
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::ItemInfoPanel>());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::RewardPanel>());
}

}  // namespace
