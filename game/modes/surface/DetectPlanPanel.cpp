/*
 * Lists the detect plan's difficulties with the detector count, and claims the reward rows of a
 * running drive. OnInit makes one entry per config, OnShow works out the locks and which entry
 * offers the mop-up, and Refresh updates the count and cost marks after a payment. Claims work on
 * the run record in DrivingGameManager, which moves on to the next row only after the server
 * accepts.
 */
#include "game/modes/surface/DetectPlanPanel.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/modes/surface/DetectPlanItem.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/CommanderMissionCell.hpp"
#include "game/ui/HintMessagePanel.hpp"

namespace game {

struct DetectPlanReceiveParam {
    std::string command = "detectPlan";
    std::string operation = "receiveRewards";
    int USTCCount = 0;
};
BOOST_DESCRIBE_STRUCT(DetectPlanReceiveParam, (), (command, operation, USTCCount))

const ConfigList<DetectPlanConfig>& DetectPlanPanel::detectPlanConfigs() { return ConfigLoader::Shared<DetectPlanConfig>(); }

const ConfigList<DetectPlanRewardConfig>& DetectPlanPanel::detectPlanRewardConfigs() {
    return ConfigLoader::Shared<DetectPlanRewardConfig>();
}

const ConfigList<DetectPlanMopUpRewardConfig>& DetectPlanPanel::detectPlanMopUpRewardConfigs() {
    return ConfigLoader::Shared<DetectPlanMopUpRewardConfig>();
}

engine::Task<void> DetectPlanPanel::ReceiveRewardsAsync(bool showRewardPanel) {
    DetectPlanData& d = DrivingGameManager::detectPlanData;
    const auto& rows = detectPlanRewardConfigs();
    if (rows.empty()) {
        engine::Log::Error("探测计划：奖励表为空");
        co_return;
    }
    // The index is held within the table, so the last row repeats once the rows run out: with 5
    // rows, index 7 claims position 4. The empty table was ruled out above, which keeps the upper
    // bound from going below 0.
    const std::size_t position =
        static_cast<std::size_t>(std::clamp(d.rewardIndex, 0, static_cast<int>(rows.size()) - 1));
    DetectPlanReceiveParam param;
    param.USTCCount = d.USTCCount;
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>("data", param);
    JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // A null row yields no rewards, yet the crystals are still credited and the index still
    // advances.
    const std::vector<Reward> rewards = rows[position] ? rows[position]->rewards : std::vector<Reward>{};
    if (showRewardPanel) {
        auto shown = ShowRewardsUntilClosedAsync(rewards);
        co_await shown;
        Reward::ApplyLocal(rewards, &reply.data, false);
    } else {
        Reward::ApplyLocal(rewards, &reply.data, true);
    }
    // Kept in the run record as well, which is what the quit dialog lists.
    d.AppendRewards(rewards);
    // The picked crystals move to the player's balance and the count returns to 0, so neither the
    // next claim nor quitting credits them again. The sum is made in 64 bits and stops at the
    // 32-bit maximum.
    if (d.USTCCount > 0) {
        if (GameData::current)
            GameData::current->unpurifiedSpaceTimeCrystal = DetectPlanData::Saturated(
                static_cast<std::int64_t>(GameData::current->unpurifiedSpaceTimeCrystal) + d.USTCCount);
        d.USTCCount = 0;
    }
    d.rewardIndex = DetectPlanData::Saturated(static_cast<std::int64_t>(d.rewardIndex) + 1);
}

void DetectPlanPanel::FillRewardCells(engine::GameObject* root, const std::vector<Reward>& rewards,
                                      std::vector<engine::Ref<RewardItem>>& cells) {
    // The caller's list is the only record of the old cells, so it must be the same list on each
    // call for one root. With a null root the old cells still go and none are made.
    for (const engine::Ref<RewardItem>& cell : cells)
        if (cell) engine::Object::Destroy(cell->GetGameObject());
    cells.clear();
    if (!root) return;
    for (const Reward& r : rewards) {
        RewardItem* cell = RewardItem::Create(root);
        cell->SetReward(r);
        cells.emplace_back(cell);
    }
}

void DetectPlanPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (!m_DetectorCountLabel)
        if (engine::GameObject* go = root->Find(DETECTOR_COUNT_LABEL)) m_DetectorCountLabel = go->GetComponent<engine::Text>();
    if (!m_ItemSpawner) m_ItemSpawner = root->Find(ITEMS);
    // Without a parent no entries are made; the detector count still works.
    if (!m_ItemSpawner) return;
    int index = 0;
    for (const std::shared_ptr<DetectPlanConfig>& config : detectPlanConfigs()) {
        DetectPlanItem* item = DetectPlanItem::Create(m_ItemSpawner.Get(), index++);
        item->SetConfig(config);
        m_DetectPlanItems.emplace_back(item);
    }
}

void DetectPlanPanel::OnShow() {
    // Ends as the last unlocked entry in table order, the only one to offer the mop-up: with the
    // first two of three unlocked, that is the second. With all locked, none offers it.
    DetectPlanItem* last = nullptr;
    for (const engine::Ref<DetectPlanItem>& item : m_DetectPlanItems) {
        if (!item) continue;
        item->RefreshUnlockStatus();
        item->SetMopUpVisible(false);
        if (!item->isLocked()) last = item.Get();
    }
    if (last) last->SetMopUpVisible(true);
    Refresh();
}

void DetectPlanPanel::Refresh() {
    if (m_DetectorCountLabel)
        m_DetectorCountLabel->SetText(std::to_string(DataBridge::GetWarehouseItemCountById(MaterialData::DETECTOR_ID)));
    for (const engine::Ref<DetectPlanItem>& item : m_DetectPlanItems)
        if (item) item->Refresh();
}

}  // namespace game
