/*
 * Checks rewards from the moment they are granted until the player sees them. Applying rewards
 * locally adds them to the shared game data and shows toasts, while the popup lists them as cells
 * that open an information panel when tapped. Vehicles take a separate path: the popup keeps them
 * back and hands them to the car panel one by one after it hides. Panels, toasts and asynchronous
 * loads advance with simulated frames, so the tests step or run the world before they look at
 * results.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "engine/screen/Display.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/CurrencyItem.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/driving/garage/CarInfoPanel.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using engine::Display;
using game::DataBridge;
using game::GameData;
using game::Reward;
using game::RewardType;
using game::UIManager;

const int MATERIAL_ID = 400001;   // "能量石", rarity 1
const int EXCLUSIVE_ID = 600001;  // "专属之刃", rarity 4

// Item id and rarity default to 0, which suits currencies. An item reward with rarity 0 is shown
// with the rarity of its table row; a rarity given here can take precedence, as the exclusive gear
// test shows.
Reward Make(RewardType type, int count, int itemId = 0, int rarity = 0) {
    Reward reward;
    reward.rewardType = type;
    reward.count = count;
    reward.itemId = itemId;
    reward.rarity = rarity;
    return reward;
}

// Opens real panels in a simulated screen world and gathers the helpers that wait for toasts,
// cells and panels.
class RewardTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        // The expected names and toasts are written in Chinese, so the language is fixed before
        // any text is looked up.
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("zh-CN"));
    }
    // The toasts once the messages have had time to show, sorted.
    std::vector<std::string> ShownHints() {
        // Toasts do not appear in the frame that asks for them, hence the short run. Sorting frees
        // the tests from the order of appearance, so expected lists must be written in byte order:
        // 时 comes before 金.
        RunFor(0.3);
        std::vector<std::string> hints = Hints();
        std::sort(hints.begin(), hints.end());
        return hints;
    }
    // Opens the popup and returns it with its cells built. The steps have to come after
    // SetRewards, because the cells are made from a template that is loaded asynchronously;
    // reading cells() earlier could find none.
    game::RewardPanel* OpenPopup(std::vector<Reward> rewards) {
        auto* popup = Open<game::RewardPanel>();
        EXPECT_NE(popup, nullptr);
        popup->SetRewards(std::move(rewards));
        Step(2);  // the cell template arrives
        return popup;
    }
    static game::ItemInfoPanel* InfoPanel() { return UIManager::FindPanel<game::ItemInfoPanel>(); }
    static game::CarInfoPanel* CarPanel() {
        // IsPanelShow takes the panel type from this pointer and fills it in. A panel that exists
        // but is not showing counts as null here, which lets callers wait for it to appear.
        game::CarInfoPanel* panel = nullptr;
        return UIManager::IsPanelShow(panel) ? panel : nullptr;
    }
};

// The last argument picks the toasts: true gives one for each reward, false a single claim message
// for the whole list. The amounts are added either way.
TEST_F(RewardTest, ApplyLocalShowsOneHintPerRewardOrOnlyTheClaimHint) {
    const std::vector<Reward> rewards = {Make(RewardType::金币, 100), Make(RewardType::时空能量, 5)};
    Reward::ApplyLocal(rewards, nullptr, true);
    EXPECT_EQ(ShownHints(), (std::vector<std::string>{"获得时空能量×5", "获得金币×100"}));
    // The fixture starts with 2000 gold, so 100 more makes 2100, and the second grant below 2200.
    EXPECT_EQ(DataBridge::gold.Value(), 2100);
    EXPECT_EQ(DataBridge::spaceTimeEnergy.Value(), 5);

    RunFor(3);  // the toasts fade
    Reward::ApplyLocal(rewards, nullptr, false);
    EXPECT_EQ(ShownHints(), (std::vector<std::string>{"领取成功"}));
    EXPECT_EQ(DataBridge::gold.Value(), 2200);

    RunFor(3);
    Reward::ApplyLocal({Make(static_cast<RewardType>(12), 3)}, nullptr, true);
    EXPECT_EQ(ShownHints(), (std::vector<std::string>{"获得×3"})) << "an unknown type adds nothing but is still told";
    EXPECT_EQ(DataBridge::gold.Value(), 2200);
}

// The amount is compared with the value read just before, so the starting values of the fixture do
// not matter and the cases cannot disturb each other.
TEST_F(RewardTest, EachRewardTypeReachesItsTarget) {
    struct Case {
        RewardType type;
        // Reads the place where this reward should arrive. Some targets are observable values in
        // DataBridge and others plain fields of the game state, so each is widened to one common
        // type.
        std::function<long long()> read;
    };
    GameData& state = *GameData::current;
    const Case cases[] = {
        {RewardType::金币, [] { return static_cast<long long>(DataBridge::gold.Value()); }},
        {RewardType::雪狐徽章, [] { return static_cast<long long>(DataBridge::snowFoxBadge.Value()); }},
        {RewardType::训练书, [&] { return static_cast<long long>(state.expBook); }},
        {RewardType::未净化的时空结晶, [&] { return static_cast<long long>(state.unpurifiedSpaceTimeCrystal); }},
        {RewardType::指挥官经验, [] { return static_cast<long long>(DataBridge::commanderExp.Value()); }},
        {RewardType::后勤经验, [] { return static_cast<long long>(DataBridge::logisticsExp.Value()); }},
        {RewardType::竞技经验, [] { return static_cast<long long>(DataBridge::arenaExp.Value()); }},
        {RewardType::时空能量, [] { return static_cast<long long>(DataBridge::spaceTimeEnergy.Value()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const long long before = c.read();
        Reward::ApplyLocal({Make(c.type, 7)}, nullptr, false);
        EXPECT_EQ(c.read(), before + 7);
    }
    // Vehicles are granted by the car panel, not here.
    Reward::ApplyLocal({Make(RewardType::车辆, 1, 1)}, nullptr, false);
    EXPECT_TRUE(state.garageData.refitData.collection.empty());
}

TEST_F(RewardTest, AnItemRewardIsAddedOnceFromItsRecord) {
    int reports = 0;
    engine::Disposable watch = DataBridge::itemDataNotifier.Subscribe([&](const auto&) { ++reports; });
    // Subscribing calls the observer at once with the current list, and that first call must not
    // count as a report.
    reports = 0;
    auto record = std::make_shared<game::MaterialData>();
    record->id = MATERIAL_ID;
    record->count = 3;
    // The fill looks up the row by id, so the id has to be set first.
    record->AutoFill();
    std::vector<std::shared_ptr<game::ItemDataBase>> items = {record};
    // The same three pieces arrive twice, as a reward entry and as a record. The record is what
    // goes into the warehouse and the reward entry only words the toast; counting both would leave
    // 6 instead of 3. The one report expected below shows that observers redraw once.
    Reward::ApplyLocal({Make(RewardType::物品, 3, MATERIAL_ID)}, &items, true);
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(MATERIAL_ID), 3);
    EXPECT_EQ(reports, 1);
    const std::string name = game::StringExtensions::Colorful("能量石", game::RarityItem::GetRarityColor(1));
    EXPECT_EQ(ShownHints(), (std::vector<std::string>{"获得" + name + "×3"}));
}

TEST_F(RewardTest, ACountOfZeroHidesItsCellAndGivesNoHint) {
    Reward::ApplyLocal({Make(RewardType::金币, 0)}, nullptr, true);
    EXPECT_TRUE(ShownHints().empty());

    // The cell for an empty reward is still created and keeps its place in the list, so cell
    // numbers go on matching reward numbers; it is merely inactive.
    auto* popup = OpenPopup({Make(RewardType::金币, 0), Make(RewardType::雪狐徽章, 30)});
    auto cells = popup->cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_FALSE(cells[0]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(cells[1]->GetGameObject()->ActiveSelf());
}

TEST_F(RewardTest, ThePopupListsItsRewardsOnTheScreen) {
    // Sprites are registered for the gold and the material but not for the badge, so the second
    // cell covers the case of a missing picture.
    game::SpriteCache::Register("Icon_金币", {64, 64});
    game::SpriteCache::Register("Icon_能量石", {64, 64});
    auto* popup = OpenPopup(
        {Make(RewardType::金币, 1234567), Make(RewardType::雪狐徽章, 30), Make(RewardType::物品, 2, MATERIAL_ID)});
    RunFor(0.5);
    const std::string picture = Display::Picture();
    EXPECT_NE(picture.find("\"获得奖励\""), std::string::npos) << picture;
    EXPECT_NE(picture.find("\"30\""), std::string::npos) << picture;
    EXPECT_NE(picture.find("\"2\""), std::string::npos) << picture;
    ASSERT_EQ(popup->cells().size(), 3u);
    // Currencies have a fixed rarity, 3 for gold and 4 for the badge, while an item takes it from
    // its row.
    EXPECT_EQ(popup->cells()[0]->displayRarity(), 3);
    EXPECT_EQ(popup->cells()[1]->displayRarity(), 4);
    EXPECT_EQ(popup->cells()[2]->displayRarity(), 1);  // the material's row
    auto icon = [&](std::size_t i) {
        return popup->cells()[i]->GetGameObject()->Find("Icon")->GetComponent<engine::Image>();
    };
    EXPECT_EQ(icon(0)->Sprite(), "Icon_金币");
    EXPECT_EQ(icon(2)->Sprite(), "Icon_能量石");
    EXPECT_EQ(icon(1)->Sprite(), "") << "a missing sprite shows none";
    EXPECT_TRUE(icon(1)->Enabled()) << "and leaves the cell its touch target";

    popup->SetTitle("奖励预览");
    EXPECT_NE(Display::Picture().find("\"奖励预览\""), std::string::npos);
}

// Vehicle 2 is granted twice in one popup. The first grant adds it to the collection, and the
// second finds it already owned and turns into a blueprint and a core item. The gold between them
// needs no panel and does not hold up the queue.
TEST_F(RewardTest, VehiclesAreGrantedOneAfterAnotherOnceThePopupHides) {
    auto* popup = OpenPopup({Make(RewardType::车辆, 1, 2), Make(RewardType::金币, 10), Make(RewardType::车辆, 1, 2)});
    EXPECT_EQ(popup->carRewards().size(), 2u);
    auto& refit = GameData::current->garageData.refitData;
    RunFor(0.5);
    EXPECT_EQ(CarPanel(), nullptr) << "no car panel while the popup shows";

    popup->HideSelf();
    ASSERT_TRUE(RunUntil([] { return CarPanel() != nullptr; }, 2));
    EXPECT_EQ(CarPanel()->title(), "恭喜获得");
    EXPECT_EQ(refit.collection, std::vector<int>{2});
    RunFor(1);
    EXPECT_EQ(refit.blueprintDict[2], 0) << "the second car waits until the first panel closes";

    CarPanel()->HideSelf();
    // Waiting for the title as well as the panel tells the second showing from the first, which
    // may still be closing when the run begins.
    ASSERT_TRUE(RunUntil([] { return CarPanel() != nullptr && CarPanel()->title() == "重复获得"; }, 2));
    EXPECT_EQ(refit.collection, std::vector<int>{2});
    EXPECT_EQ(refit.blueprintDict[2], 1);
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(game::CarInfoPanel::BLUEPRINT_ITEM_BASE + 2), 1);
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(game::CarInfoPanel::CORE_ITEM_BASE + 5), 1);
}

// Rarity 4 is checked, then 3, then 4 again, so a panel that kept the value of the previous tap
// would be noticed. The last tap comes from a currency icon outside the reward list and must lead
// to the same information.
TEST_F(RewardTest, CurrencyCellsOpenTheInformationPanelWithTheirRarity) {
    auto* popup = OpenPopup({Make(RewardType::雪狐徽章, 5), Make(RewardType::金币, 5)});
    Finish(popup->cells()[0]->OnClickAsync());
    ASSERT_NE(InfoPanel(), nullptr);
    EXPECT_EQ(InfoPanel()->rarity(), 4);
    EXPECT_EQ(InfoPanel()->m_NameLabel->GetText(), "雪狐徽章");
    Finish(popup->cells()[1]->OnClickAsync());
    EXPECT_EQ(InfoPanel()->rarity(), 3);

    auto* icon = engine::GameObject::CreateUI("BadgeIcon", popup->GetGameObject());
    auto* currency = icon->AddComponent<game::CurrencyItem>(game::CurrencyType::雪狐徽章);
    Finish(currency->OnClickAsync());
    EXPECT_EQ(InfoPanel()->rarity(), 4);
    EXPECT_EQ(InfoPanel()->m_DescLabel->GetText(), game::Tr("雪狐徽章描述"));
}

// The reward says rarity 5 where the row says 4. The panel has to show 5, but writing it into the
// row would change that gear wherever else the row is used, so it works on a separate object.
TEST_F(RewardTest, TappingExclusiveGearShowsTheRewardRarityOnACopyOfTheRow) {
    auto row = game::ConfigLoader::FindItemConfig(EXCLUSIVE_ID);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->rarity, 4);
    auto* popup = OpenPopup({Make(RewardType::物品, 1, EXCLUSIVE_ID, 5)});
    Finish(popup->cells()[0]->OnClickAsync());
    ASSERT_NE(InfoPanel(), nullptr);
    ASSERT_NE(InfoPanel()->data(), nullptr);
    EXPECT_EQ(InfoPanel()->data()->rarity, 5);
    EXPECT_NE(InfoPanel()->data(), row);
    EXPECT_EQ(game::ConfigLoader::FindItemConfig(EXCLUSIVE_ID)->rarity, 4) << "the shared row keeps its rarity";
}

// Currencies are named after their type, while items take name and icon from their row. The kinds
// differ when the id is unknown: an item gives empty strings, a vehicle falls back to the first
// car.
TEST_F(RewardTest, IconsNamesAndDescriptionsFollowTheRewardKind) {
    EXPECT_EQ(Make(RewardType::金币, 1).iconPath(), "Icon_金币");
    EXPECT_EQ(Make(RewardType::金币, 1).GetName(), "金币");
    EXPECT_EQ(Make(RewardType::训练书, 1).GetDescription(), game::Tr("训练书描述"));
    EXPECT_EQ(Make(RewardType::物品, 1, MATERIAL_ID).iconPath(), "Icon_能量石");
    EXPECT_EQ(Make(RewardType::物品, 1, MATERIAL_ID).GetName(), "能量石");
    EXPECT_EQ(Make(RewardType::物品, 1, 499999).iconPath(), "") << "no row, no icon";
    EXPECT_EQ(Make(RewardType::物品, 1, 499999).GetName(), "");
    EXPECT_EQ(Make(RewardType::车辆, 1, 1).iconPath(), "Icon_越野车");
    EXPECT_EQ(Make(RewardType::车辆, 1, 77).iconPath(), "Icon_巡逻车") << "an unknown car shows the first row";
}

}  // namespace

namespace {

TEST_F(RewardTest, NewContentReusesTheCellsAndHidesTheRest) {
    auto* popup = OpenPopup({Make(RewardType::金币, 1), Make(RewardType::金币, 2), Make(RewardType::金币, 3)});
    // The list is copied, because after the next SetRewards cells() returns just the cells in use,
    // and the two spare ones could no longer be reached through it.
    std::vector<game::RewardItem*> first = popup->cells();
    ASSERT_EQ(first.size(), 3u);
    // No steps are needed this time: the template has arrived and existing cells are filled again
    // right away. Spare cells are hidden rather than destroyed, so the old pointers remain valid
    // for the checks below.
    popup->SetRewards({Make(RewardType::雪狐徽章, 9)});
    ASSERT_EQ(popup->cells().size(), 1u);
    EXPECT_EQ(popup->cells()[0], first[0]);
    EXPECT_EQ(first[0]->reward()->rewardType, RewardType::雪狐徽章);
    EXPECT_FALSE(first[1]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(first[2]->GetGameObject()->ActiveSelf());

    // The mark for a claimed reward starts hidden, even in a reused cell, and follows SetHasGot.
    engine::GameObject* mark = first[0]->GetGameObject()->Find("Received");
    EXPECT_FALSE(mark->ActiveSelf());
    first[0]->SetHasGot(true);
    EXPECT_TRUE(first[0]->hasGot());
    EXPECT_TRUE(mark->ActiveSelf());
}

}  // namespace
