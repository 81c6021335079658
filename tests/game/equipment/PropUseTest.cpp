// Using props: one branch per prop kind, the request each sends, what it adds and removes and the
// result it shows; refusals and declined uses change nothing. The backend's answers are scripted.
#include <gtest/gtest.h>

#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/ItemGridView.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/equipment/MultiItemInfoPanel.hpp"
#include "game/equipment/WorkshopPanel.hpp"
#include "game/roster/DrawHeroInfoPanel.hpp"
#include "game/roster/DrawMultiHeroInfoPanel.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/roster/MemberSelector.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

using equipmenttest::EquipmentWorld;

namespace {

// Runs UsePropAsync against scripted replies and compares the recorded request, the stack's count
// and the panel or hint that follows. The free functions build reply JSON, Prop places a stack of
// a chosen kind in the warehouse, and Use carries a use through to its result. A choice box waits
// for the member selector, so those tests hold the pending use, act on the selector and only then
// finish it.
std::string PropUseMember(const std::string& uuid, int id) {
    return R"({"uuid":")" + uuid + R"(","id":)" + std::to_string(id) + R"(,"level":1,"rarity":3})";
}
// The pieces share one id but have their own uuid (w0, w1 and so on), so they can be told apart as
// separate records. A comma goes before each piece but the first, and a count of 0 gives an empty
// array.
std::string PropUseWeapons(int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i ? "," : "") + R"({"$type":"WeaponData","id":100001,"uuid":"w)" + std::to_string(i) +
                R"(","rarity":2,"rank":1})";
    return "[" + list + "]";
}

class PropUseTest : public EquipmentWorld {
protected:
    // The content of the panels that a use can open is registered first. Preloading the figures is
    // run to its end here so that no test starts while it is still under way.
    void SetUp() override {
        EquipmentWorld::SetUp();
        game::RegisterHireContent();
        game::RegisterMemberContent();
        game::RegisterBattleFigureContent();
        Finish(game::CharacterFactory::PreloadAsync());
    }
    // The kind and the parameters are written into the record that AddStack returned, so they
    // reach the stack in the warehouse. For a choice box the parameters are the ids of the members
    // on offer.
    std::shared_ptr<game::PropData> Prop(int id, game::PropType type, int count, std::vector<int> params = {}) {
        auto prop = AddStack<game::PropData>(id, count);
        prop->propType = type;
        prop->useParams = std::move(params);
        return prop;
    }
    // Runs the use to its end; the result panels get their frames.
    bool Use(const std::shared_ptr<game::PropData>& prop, int count) {
        const bool used = Finish(game::ItemInfoPanel::UsePropAsync(prop, count));
        RunFor(0.5);
        return used;
    }
};

TEST_F(PropUseTest, IntelligenceBelowSixtyHintsAndSendsNothing) {
    // One prop short of the 60 a use takes. The shortage is found on the client, so no reply is
    // scripted and no call may be recorded.
    auto prop = Prop(500003, game::PropType::通用角色情报, 59);
    EXPECT_FALSE(Use(prop, 1));
    EXPECT_TRUE(HintShown(Tr("物品数量不足")));
    EXPECT_TRUE(Calls("useProp").empty());
    EXPECT_EQ(prop->count, 59);
}

TEST_F(PropUseTest, IntelligenceForTwoSendsOneRequestRemovesAHundredTwentyAndListsBoth) {
    Answer("warehouse", "useProp", [](const backend::CallContext&) {
        return Ok("[" + PropUseMember("n1", 1001) + "," + PropUseMember("n2", 2001) + "]");
    });
    auto prop = Prop(500003, game::PropType::通用角色情报, 120);
    const std::size_t before = game::GameData::current->characterDatas.size();
    EXPECT_TRUE(Use(prop, 2));
    // The request carries the number of uses, 2, while the stack loses 2 × 60 = 120 props.
    // Comparing the whole list of calls checks the body and also that the two uses share one
    // request.
    EXPECT_EQ(Calls("useProp"), std::vector<std::string>{R"({"command":"useProp","id":500003,"count":2})"});
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(500003), 0);
    auto* list = game::UIManager::FindPanel<game::DrawMultiHeroInfoPanel>();
    ASSERT_TRUE(list && list->IsShow());
    ASSERT_EQ(list->characterDatas().size(), 2u);
    EXPECT_EQ(list->characterDatas()[1]->uuid, "n2");
    EXPECT_EQ(game::GameData::current->characterDatas.size(), before) << "not before the list closes";
    // Closing the list is what brings the members into the roster, so the size is read only after
    // the hide has had time to finish.
    list->HideSelf();
    RunFor(1);
    EXPECT_EQ(game::GameData::current->characterDatas.size(), before + 2);
}

TEST_F(PropUseTest, AFullRosterIsRefusedBeforeAnyRequest) {
    // The capacity is set to the present number of members, which leaves no free place whatever
    // the fixture's roster holds.
    game::GameData::current->memberCapacity = static_cast<int>(game::GameData::current->characterDatas.size());
    for (const auto type : {game::PropType::指定角色情报, game::PropType::角色自选箱}) {
        // The box does offer a member, so a refusal cannot come from an empty choice. The selector
        // must not open either, as the full roster is noticed first.
        auto prop = Prop(500004, type, 120, {1001});
        EXPECT_FALSE(Use(prop, 1));
        EXPECT_EQ(prop->count, 120);
    }
    EXPECT_TRUE(HintShown(Tr("队员已满")));
    EXPECT_TRUE(Calls("useProp").empty());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::MemberSelector>());
}

TEST_F(PropUseTest, AClosedMemberSelectorDeclinesTheUseAndOffersExactlyTheBoxsMembers) {
    auto box = Prop(500008, game::PropType::角色自选箱, 1, {1002, 2001, 1001});
    // The use stays pending while the selector is open, so it is kept in a variable here. Waiting
    // for its end through Use would never reach the lines that close the selector.
    auto use = game::ItemInfoPanel::UsePropAsync(box, 1);
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::MemberSelector>(); }));
    auto* selector = game::UIManager::FindPanel<game::MemberSelector>();
    std::vector<int> offered;
    for (const auto& cell : selector->datas()) offered.push_back(cell->characterData->id);
    // The selector shows the members in the order of the box's parameters, not sorted by id. The
    // choice test relies on this when it picks by index.
    EXPECT_EQ(offered, (std::vector<int>{1002, 2001, 1001}));
    EXPECT_EQ(game::ItemInfoPanel::tempCharacterDatas().size(), 3u);
    selector->HideSelf();
    EXPECT_FALSE(Finish(std::move(use)));
    EXPECT_TRUE(Calls("useProp").empty());
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(500008), 1);
}

TEST_F(PropUseTest, AChoiceSendsThePickedMemberAndRemovesOneBoxWhateverTheCount) {
    Answer("warehouse", "useProp", [](const backend::CallContext&) { return Ok(PropUseMember("c1", 2001)); });
    auto box = Prop(500008, game::PropType::角色自选箱, 5, {1002, 2001, 1001});
    // Three uses are asked for, but one choice opens one box: the request names the target and has
    // no count, and the stack goes from 5 to 4.
    auto use = game::ItemInfoPanel::UsePropAsync(box, 3);
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::MemberSelector>(); }));
    auto* selector = game::UIManager::FindPanel<game::MemberSelector>();
    // Index 1 is member 2001, the second of the box's parameters, which is the targetId expected
    // in the request.
    selector->Select(selector->datas()[1]);
    selector->OnConfirmButtonClick();
    EXPECT_TRUE(Finish(std::move(use)));
    RunFor(0.5);
    EXPECT_EQ(Calls("useProp"), std::vector<std::string>{R"({"command":"useProp","id":500008,"targetId":2001})"});
    EXPECT_EQ(box->count, 4);
    auto* card = game::UIManager::FindPanel<game::DrawHeroInfoPanel>();
    ASSERT_TRUE(card && card->IsShow());
    EXPECT_EQ(card->data()->uuid, "c1");
    EXPECT_TRUE(card->addsToRoster());
}

TEST_F(PropUseTest, RandomEquipmentShowsOnePieceInItsPopUpAndElevenInTheScrollingGrid) {
    int pieces = 1;
    // The reply reads pieces by reference, so setting it to 11 further down changes the answer
    // without scripting a new one.
    Answer("warehouse", "useProp", [&pieces](const backend::CallContext&) { return Ok(PropUseWeapons(pieces)); });
    auto box = Prop(500006, game::PropType::随机装备, 20);
    // This is a reference to the live list, so its size at the end reflects both uses: 1 + 11 = 12
    // more than before. The size before has to be copied for the comparison.
    const auto& weapons = game::DataBridge::GetOrCreateWarehouseItems(game::ItemType::武器);
    const std::size_t before = weapons.size();
    EXPECT_TRUE(Use(box, 1));
    const std::string level = std::to_string(game::WorkshopPageManufacture::manufactureLevel());
    // The rank sent along is the workshop's current manufacture level, so it is read from there
    // instead of being written as a fixed number.
    EXPECT_EQ(Calls("useProp")[0], R"({"command":"useProp","id":500006,"count":1,"equipmentRank":)" + level + "}");
    auto* popup = game::UIManager::FindPanel<game::EquipmentInfoPanel>();
    ASSERT_TRUE(popup && popup->IsShow());
    EXPECT_EQ(popup->operateMode(), game::ItemOperateMode::ShowOnly);
    EXPECT_EQ(box->count, 19);
    popup->HideSelf();

    pieces = 11;
    // Eleven results are one more than the ten that fit as plain cells, so the scrolling grid must
    // be on. The stack goes from 20 to 19 and then to 8.
    EXPECT_TRUE(Use(box, 11));
    auto* list = game::UIManager::FindPanel<game::MultiItemInfoPanel>();
    ASSERT_TRUE(list && list->IsShow());
    EXPECT_TRUE(list->m_ItemGridView->GetGameObject()->ActiveSelf());
    EXPECT_EQ(box->count, 8);
    EXPECT_EQ(weapons.size(), before + 12) << "each piece its own record";
}

TEST_F(PropUseTest, GoldBooksAndCrystalsAreAddedWithTheirHints) {
    Answer("warehouse", "useProp", [](const backend::CallContext& c) {
        // The crystals get a bare number and the other two a number inside a string, so both reply
        // forms are covered. The id is found by searching the raw request text.
        return Ok(c.params.find("500009") != std::string::npos ? "30" : R"("1500")");
    });
    const game::BigInteger gold = game::DataBridge::gold.Value();
    const game::BigInteger books = game::GameData::current->expBook;
    const int crystals = game::GameData::current->unpurifiedSpaceTimeCrystal;
    auto bag = Prop(500001, game::PropType::金币, 3);
    auto book = Prop(500002, game::PropType::训练书, 3);
    auto crystal = Prop(500009, game::PropType::未净化的时空结晶, 3);
    EXPECT_TRUE(Use(bag, 2));
    EXPECT_TRUE(Use(book, 2));
    EXPECT_TRUE(Use(crystal, 3));
    // The gain is the amount in the reply, not a product of the count: two bags bring 1500 in all.
    // The baselines were taken before the uses, so the fixture's starting amounts do not matter.
    EXPECT_EQ(game::DataBridge::gold.Value(), gold + game::BigInteger(1500));
    EXPECT_EQ(game::GameData::current->expBook, books + game::BigInteger(1500));
    EXPECT_EQ(game::GameData::current->unpurifiedSpaceTimeCrystal, crystals + 30);
    EXPECT_TRUE(HintShown(Tr("获得") + " " + Tr("训练书") + " ×1500")) << testing::PrintToString(Hints());
    EXPECT_TRUE(HintShown(Tr("获得") + " " + Tr("未净化的时空结晶") + " ×30"));
    EXPECT_EQ(bag->count, 1);
    EXPECT_EQ(book->count, 1);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(500009), 0);
}

TEST_F(PropUseTest, ARefusalShowsTheMessageAndRemovesNothingAndAnUnknownKindIsSilent) {
    Answer("warehouse", "useProp", [](const backend::CallContext&) { return Refused("道具不存在"); });
    // A count of 60 is enough for one use of intelligence as well, so each of the four kinds gets
    // as far as the backend and is refused there. That gives the four calls counted below.
    for (const auto type : {game::PropType::金币, game::PropType::装备材料箱, game::PropType::物资箱,
                            game::PropType::通用角色情报}) {
        auto prop = Prop(500001, type, 60);
        EXPECT_FALSE(Use(prop, 1));
        EXPECT_EQ(prop->count, 60);
    }
    EXPECT_TRUE(HintShown(Tr("使用失败：") + "道具不存在"));
    EXPECT_EQ(Calls("useProp").size(), 4u);

    auto odd = Prop(500013, static_cast<game::PropType>(12), 5);
    // The refusal hints need time to disappear. The assertion after it makes sure the list is
    // empty, or the later check for silence would prove nothing.
    RunFor(10);
    ASSERT_TRUE(Hints().empty()) << testing::PrintToString(Hints());
    EXPECT_FALSE(Use(odd, 1));
    EXPECT_EQ(Calls("useProp").size(), 4u);
    EXPECT_TRUE(Hints().empty()) << testing::PrintToString(Hints());
    EXPECT_EQ(odd->count, 5);
    EXPECT_FALSE(Use(nullptr, 1));
}

TEST_F(PropUseTest, BoxesAddTheirItemsAndASupplyBoxAppliesItsRewards) {
    Answer("warehouse", "useProp", [](const backend::CallContext& c) {
        // The supply box is answered with an object of rewards and items, the material box with a
        // bare array of items, so each branch has to read its own form.
        if (c.params.find("500011") != std::string::npos)
            return Ok(R"({"rewards":[{"rewardType":1,"itemId":0,"rarity":0,"count":50}],"itemDatas":[]})");
        return Ok(R"([{"$type":"MaterialData","id":400001,"count":2}])");
    });
    const int badges = game::DataBridge::snowFoxBadge.Value();
    const int stones = game::DataBridge::GetWarehouseItemCountById(400001);
    auto materials = Prop(500005, game::PropType::装备材料箱, 2);
    EXPECT_TRUE(Use(materials, 2));
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(400001), stones + 2);
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::MultiItemInfoPanel>());
    auto supply = Prop(500011, game::PropType::物资箱, 1);
    EXPECT_TRUE(Use(supply, 1));
    // The badges are credited while the reward pop-up is still open. This differs from a sale,
    // where the rewards wait until the pop-up hides.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), badges + 50) << "applied at once";
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::RewardPanel>());
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(500011), 0);
}

}  // namespace
