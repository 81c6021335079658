// The point rewards of the commander missions: progress, status, rarity, the receive rules and the
// item popup, the receive against the local backend.
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/core/Time.hpp"
#include "engine/json/Json.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/progression/CommanderRewardItem.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

namespace json = boost::json;
using game::CommanderRewardConfig;
using game::CommanderRewardItem;
using game::RewardType;
using RewardStatus = CommanderRewardItem::Status;

// Builds a reward row in memory, outside the table. Its count of 100 differs on purpose-free
// grounds from the table's 50, so the two can be told apart when the backend's payout is checked.
std::shared_ptr<CommanderRewardConfig> RewardTestRow(int point, RewardType type, int itemId = 0, int rarity = 0) {
    auto row = std::make_shared<CommanderRewardConfig>();
    row->point = point;
    row->reward.rewardType = type;
    row->reward.itemId = itemId;
    row->reward.rarity = rarity;
    row->reward.count = 100;
    return row;
}

// Fixture for single reward items that stand alone, without the welfare panel around them. Player
// sets up both sides first and Item then builds an item from a row, as the item's label and status
// are worked out from the current player when it is refreshed.
class CommanderRewardItemTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        engine::Clock::SetUtcNow(std::chrono::system_clock::now());
        // The backend knows just one reward, at 20 points. Rows with other requirements exist only
        // on the client and serve the display tests.
        WriteTable("CommanderRewardConfig", R"([{"point":20,"reward":{"rewardType":1,"count":50}}])");
        WriteTable("CommanderMissionConfig", "[]");
    }
    // The same player on both sides with `points` mission points.
    void Player(int points, int daysAgo = 0) {
        auto data = std::make_shared<game::GameData>();
        data->CMAData.point = points;
        // Starting from zero badges, the stored amount after a receive is the reward itself.
        data->snowFoxBadge = 0;
        data->createTime = std::chrono::floor<std::chrono::seconds>(engine::Clock::UtcNow()) - std::chrono::hours(24 * daysAgo);
        ServeState(engine::json::ToJson(*data, game::JsonDefaults::Settings()));
        game::GameData::LoadCurrent(data);
    }
    // The config goes in before RefreshItem, which needs it to fill the label and the status. Each
    // call builds its own root, so items in one test do not share objects.
    static CommanderRewardItem* Item(std::shared_ptr<CommanderRewardConfig> row) {
        CommanderRewardItem* item = game::BuildCommanderRewardItem(engine::GameObject::CreateUI("RewardTestRoot"));
        item->SetConfig(std::move(row));
        item->RefreshItem();
        return item;
    }
    // A missing object counts as not shown, so a null child passes the checks that expect
    // something hidden.
    static bool Shows(engine::GameObject* go) { return go && go->ActiveSelf(); }
    static game::RewardPanel* Popup() {
        game::RewardPanel* panel = nullptr;
        return game::UIManager::IsPanelShow(panel) ? panel : nullptr;
    }
};

TEST_F(CommanderRewardItemTest, PointsAgainstTheRequirementDecideLabelAndButton) {
    Player(25);
    // With 25 points, a requirement of 30 shows the real count, "25/30". A requirement of 20 caps
    // the left side and shows "20/20". At exactly 25 the reward already counts as reached.
    struct Case {
        int required;
        const char* label;
        RewardStatus status;
    } cases[] = {{30, "25/30", RewardStatus::Unreached}, {20, "20/20", RewardStatus::Reached}, {25, "25/25", RewardStatus::Reached}};
    for (const Case& c : cases) {
        CommanderRewardItem* item = Item(RewardTestRow(c.required, RewardType::金币));
        EXPECT_EQ(item->m_ProgressLabel->GetText(), c.label);
        EXPECT_EQ(item->status(), c.status) << c.required;
        EXPECT_EQ(Shows(item->m_ReceiveButton->GetGameObject()), c.status == RewardStatus::Reached) << c.required;
        EXPECT_FALSE(Shows(item->m_GotObject.Get()));
    }
    // Received rewards are recorded by their point requirement, so 20 here marks the row that asks
    // for 20 points.
    game::GameData::current->CMAData.receivedPoints = {20};
    CommanderRewardItem* got = Item(RewardTestRow(20, RewardType::金币));
    EXPECT_EQ(got->status(), RewardStatus::Received);
    EXPECT_TRUE(Shows(got->m_GotObject.Get()));
    EXPECT_FALSE(Shows(got->m_ReceiveButton->GetGameObject()));
}

TEST_F(CommanderRewardItemTest, CurrenciesShowRarityZeroAndKeepADisplayRarity) {
    Player(0);
    struct Case {
        RewardType type;
        int display;
    } cases[] = {{RewardType::雪狐徽章, 4}, {RewardType::金币, 3}, {RewardType::训练书, 3}};
    for (const Case& c : cases) {
        CommanderRewardItem* item = Item(RewardTestRow(10, c.type));
        EXPECT_EQ(item->displayRarity, c.display);
        // The item keeps two rarities apart: displayRarity holds 3 or 4 for these currencies,
        // while the rarity frame is given 0.
        EXPECT_EQ(item->m_RarityItem->rarity(), 0);
    }
    CommanderRewardItem* hidden = Item(RewardTestRow(10, RewardType::金币));
    // Taking the config away hides the whole item, even after it has been shown with one.
    hidden->SetConfig(nullptr);
    EXPECT_FALSE(hidden->GetGameObject()->ActiveSelf());
}

TEST_F(CommanderRewardItemTest, ReceivingNeedsThePointsOnceAndNothingAfterTheEvent) {
    // 10 points against a requirement of 20, so the first attempt stops at the points check.
    Player(10);
    CommanderRewardItem* item = Item(RewardTestRow(20, RewardType::雪狐徽章));
    Finish(item->ReceiveRewardAsync());
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("积分不足")); }));
    // The points now suffice, which leaves the entry in receivedPoints as the only reason to
    // refuse.
    game::GameData::current->CMAData.point = 20;
    game::GameData::current->CMAData.receivedPoints = {20};
    Finish(item->ReceiveRewardAsync());
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("奖励已领取")); }));
    EXPECT_TRUE(entry->Params("activity").empty());

    // 30 points would be enough and nothing has been received, so only the account's age of 16
    // days can stop this one.
    Player(30, 16);
    CommanderRewardItem* late = Item(RewardTestRow(20, RewardType::雪狐徽章));
    // Earlier hints may still be in the list, so the check compares its length. Unlike the two
    // refusals above, this one must stay silent.
    const std::size_t hints = Hints().size();
    Finish(late->ReceiveRewardAsync());
    EXPECT_EQ(Hints().size(), hints);
    EXPECT_TRUE(entry->Params("activity").empty());
}

TEST_F(CommanderRewardItemTest, AReceiveShowsThePopupThenRecordsThePoint) {
    Player(25);
    CommanderRewardItem* item = Item(RewardTestRow(20, RewardType::雪狐徽章));
    // Not awaited, because the receive waits for the popup that is closed a few lines below.
    item->ReceiveReward();
    ASSERT_TRUE(Until([] { return Popup() != nullptr; }));
    EXPECT_TRUE(game::GameData::current->CMAData.receivedPoints.empty());
    Popup()->HideSelf();
    ASSERT_TRUE(Until([] { return !game::GameData::current->CMAData.receivedPoints.empty(); }));
    EXPECT_EQ(game::GameData::current->CMAData.receivedPoints, std::vector<int>{20});
    EXPECT_EQ(game::GameData::current->CMAData.point, 25);  // receiving never spends points
    // The item updates its own status at the end of the receive. The test does not refresh it.
    EXPECT_EQ(item->status(), RewardStatus::Received);
    const json::value stored = json::parse(StoredState());
    EXPECT_EQ(json::serialize(stored.at("CMAData").at("receivedPoints")), "[20]");
    // 50 is the count in the backend's table, not the 100 of the client's row, so the payout
    // follows the table.
    EXPECT_EQ(stored.at("snowFoxBadge").as_int64(), 50);
}

TEST_F(CommanderRewardItemTest, ATapOnExclusiveGearShowsTheRewardsRarityOnACopy) {
    Player(0);
    std::shared_ptr<game::ExclusiveData> shared;
    // The table may hold empty entries, so the first usable row is taken.
    for (const auto& row : game::ConfigLoader::exclusiveConfigs())
        if (row) {
            shared = row;
            break;
        }
    ASSERT_NE(shared, nullptr) << "no exclusive gear in the packaged table";
    // Remembered as a number, because the row is shared and would show a change made through the
    // popup.
    const int before = shared->rarity;
    // One above the table's rarity, so the popup's value can only have come from the reward.
    CommanderRewardItem* item = Item(RewardTestRow(10, RewardType::物品, shared->id, before + 1));
    Finish(item->ShowInfoAsync());
    auto* popup = game::UIManager::FindPanel<game::ItemInfoPanel>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->data(), nullptr);
    EXPECT_EQ(popup->data()->rarity, before + 1);
    // The popup must hold its own object. Writing the reward's rarity into the shared row would
    // change that gear for everything else that reads the table.
    EXPECT_NE(popup->data().get(), shared.get());
    EXPECT_EQ(shared->rarity, before);
}

}  // namespace
