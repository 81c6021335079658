// The main view's red dots, unlocks and first-recharge item, and the building dots of the main map.
#include "game/battle/CharacterFactory.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/progression/hub/FieldMap.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/progression/MainViewFixture.hpp"

namespace hubtest {
namespace {

using game::MainMap;
using game::MainViewPageType;
using game::MainViewPanel;
using game::UnlockType;

TEST_F(MainViewTest, AMainTeamMemberWithBetterWarehouseGearLightsTheMemberDot) {
    // The dot needs everything set here to agree: the member is held, stands in the main team, has
    // reached the rarity, and the gear carries the same character id, 2001. All of it is in place
    // before the view opens and computes its dots.
    auto member = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(2001));
    member->uuid = "m1";
    member->rarity = 11;  // exclusive gear counts from here
    data->characterDatas.push_back(member);
    game::DataBridge::GetBattleTeam(game::BattleFieldType::主战场)[1] = "m1";
    auto gear = std::make_shared<game::ExclusiveData>();
    gear->id = 600001;
    gear->characterId = 2001;
    game::DataBridge::AddItem(gear);
    MainViewPanel* view = OpenView();
    game::MainViewItem* memberTab = view->FindItem(MainViewPageType::Member);
    EXPECT_TRUE(DotShown(memberTab));

    // A warehouse report recomputes it: without the gear nothing is better.
    game::DataBridge::RemoveItem(gear, 1);
    // The test does not call the view after removing the gear. The change in the warehouse has to
    // reach the tab by itself.
    EXPECT_FALSE(DotShown(memberTab));
    // An empty slot, or one naming a member no longer held, lights nothing.
    game::DataBridge::AddItem(gear);
    // The dot must be lit again first, or the unlit result below would prove nothing about the
    // team slot.
    ASSERT_TRUE(DotShown(memberTab));
    game::DataBridge::GetBattleTeam(game::BattleFieldType::主战场)[1] = "gone";
    // The slot was written straight through the returned reference, which announces nothing, so
    // the report is sent by hand. The gear is still held, so the dot goes out only because no held
    // member has the uuid "gone".
    game::DataBridge::battleTeamNotifier.Report();
    EXPECT_FALSE(DotShown(memberTab));
}

TEST_F(MainViewTest, TheFirstRechargeItemShowsUntilTheGiftIsReceived) {
    struct Case {
        // The two inputs, then the two expected results. The item is visible as long as the gift
        // is not received, and its dot also needs a recharge: recharged = true, received = false
        // gives shown and dot, while received = true hides both whatever the other flag says.
        bool recharged, received;
        bool shown, dot;
    };
    MainViewPanel* view = OpenView();
    game::UIItem* item = Item(Side(MainViewPanel::FIRST_RECHARGE_ITEM));
    ASSERT_NE(item, nullptr);
    for (const Case& c : {Case{false, false, true, false}, Case{true, false, true, true}, Case{true, true, false, false},
                          Case{false, true, false, false}}) {
        data->flags.firstRecharge = c.recharged;
        data->flags.firstRechargeGiftReceived = c.received;
        // The flags are plain fields, so writing them updates nothing on screen until this check
        // is called. The same view and item are reused, which also shows that the item can be
        // hidden and brought back.
        view->FirstRechargeGiftReceivedCheck();
        EXPECT_EQ(item->GetGameObject()->ActiveSelf(), c.shown) << c.recharged << c.received;
        EXPECT_EQ(item->ShowRedDot(), c.dot) << c.recharged << c.received;
    }
}

TEST_F(MainViewTest, UnlocksApplyToTheEntriesTheBuildingsAndTheFieldMap) {
    // The player is at 1-1 when the view opens. A row is open once its level is reached, so the
    // 1-1 rows are open while 1-2, 1-8, 3-10 and 4-10 are locked. A building without a row, such
    // as the store, is open.
    game::UnlockManager::SetUnlockConfigs({{UnlockType::目标任务, 1, 8},
                                           {UnlockType::指挥官手册, 1, 1},
                                           {UnlockType::边缘地带, 3, 10},
                                           {UnlockType::招募, 1, 2},
                                           {UnlockType::战团, 1, 1},
                                           {UnlockType::竞技场, 4, 10}});
    MainViewPanel* view = OpenView();
    // The lookups used here hand back different item types, so the helper takes the common base
    // and casts to the lockable type to read the state.
    auto locked = [](const game::UIItem* item) { return dynamic_cast<const game::LockableUIItem*>(item)->isLocked(); };
    EXPECT_TRUE(locked(Item(Side(MainViewPanel::QUESTS_ITEM))));
    EXPECT_FALSE(locked(Item(Side(MainViewPanel::MANUAL_ITEM))));
    EXPECT_TRUE(locked(view->FindItem(MainViewPageType::Field)));
    EXPECT_TRUE(view->mainMap()->FindBuilding(MainMap::HIRE)->isLocked());
    EXPECT_FALSE(view->mainMap()->FindBuilding(MainMap::REGIMENT)->isLocked());
    EXPECT_FALSE(view->mainMap()->FindBuilding(MainMap::STORE)->isLocked()) << "no row";
    EXPECT_TRUE(view->fieldMap()->FindEntry(game::FieldMap::ARENA)->isLocked());
    EXPECT_FALSE(view->fieldMap()->FindEntry(game::FieldMap::SNOW_FOX_ACTION)->isLocked());
    // The hint has to name the numbers of the arena's own row, 4 and 10.
    view->fieldMap()->FindEntry(game::FieldMap::ARENA)->OnLockedClick();
    RunFor(0.3);
    EXPECT_TRUE(HintShown(game::StringExtensions::TranslateFormat("通关X-X解锁", 4, 10))) << testing::PrintToString(Hints());

    // A battle that moved the top level on re-applies them.
    Top(4, 10);
    // Level 4-10 equals the highest row above, so one call opens everything that was locked,
    // without the view being opened again.
    view->CheckUnlock();
    EXPECT_FALSE(locked(Item(Side(MainViewPanel::QUESTS_ITEM))));
    EXPECT_FALSE(locked(view->FindItem(MainViewPageType::Field)));
    EXPECT_FALSE(view->mainMap()->FindBuilding(MainMap::HIRE)->isLocked());
    EXPECT_FALSE(view->fieldMap()->FindEntry(game::FieldMap::ARENA)->isLocked());
}

TEST_F(MainViewTest, ALockedStoreShowsNoDotAndALockedPromotionKeepsItsOwn) {
    data->flags.dailyAutoRefreshStore = false;  // the store's dot is due
    MainViewPanel* view = OpenView();
    MainMap* map = view->mainMap();
    EXPECT_TRUE(map->FindBuilding(MainMap::STORE)->ShowRedDot());
    game::LockableUIItem* promotion = map->FindBuilding(MainMap::MEMBER_PROMOTION);
    // Nothing makes this dot due, so it is lit by hand. That gives the test a value that can be
    // told apart from a recomputed one: if it stays lit, it was left alone, and if it goes out, it
    // was computed anew.
    promotion->SetShowRedDot(true);

    // Level 9-1 is far beyond the player's 1-1, so both buildings lock at the next check. They
    // behave differently: the store's dot is put out, the promotion's is kept.
    game::UnlockManager::SetUnlockConfigs({{UnlockType::商店, 9, 1}, {UnlockType::队员进阶, 9, 1}});
    view->CheckUnlock();
    EXPECT_FALSE(map->FindBuilding(MainMap::STORE)->ShowRedDot());
    EXPECT_TRUE(promotion->ShowRedDot()) << "kept while locked";

    game::UnlockManager::SetUnlockConfigs({});
    // With the rows gone both buildings open and their dots are worked out again. The store's is
    // still due and returns, while the promotion's has nothing behind it and goes out.
    view->CheckUnlock();
    EXPECT_TRUE(map->FindBuilding(MainMap::STORE)->ShowRedDot());
    EXPECT_FALSE(promotion->ShowRedDot()) << "recomputed once open";
}

TEST_F(MainViewTest, TheBaseTabDotStandsForTheBuildingDots) {
    // Every source of a building dot that would be due here is switched off first, so the tab
    // starts dark and the store alone can light it later.
    data->flags.dailyAutoRefreshStore = true;
    data->flags.dailyFreeHireUsed = true;  // else recruitment lights its building
    data->garageData.refitData.isNewFeature = false;  // else the garage lights its building
    MainViewPanel* view = OpenView();
    game::MainViewItem* base = view->FindItem(MainViewPageType::Base);
    ASSERT_FALSE(DotShown(base));
    // The tab's dot has dots below it, and this guards that link: with no children it would stay
    // dark for a reason unrelated to the buildings.
    ASSERT_GT(base->GetRedDot()->ChildCount(), 0);
    data->flags.dailyAutoRefreshStore = false;
    // Only the store's dot is refreshed. The tab is not touched directly, so its dot lights
    // because a child did.
    MainViewPanel::RefreshStoreRedDot();
    EXPECT_TRUE(DotShown(base));
}

}  // namespace
}  // namespace hubtest
