/*
 * Binds one point reward to its UI cell and claims it from the server. BuildCommanderRewardItem
 * creates the named children, Awake looks them up by the same names and keeps the player's record,
 * and SetConfig must then supply a reward before RefreshItem can show progress and status. The
 * button runs ReceiveRewardAsync, which changes the local record only after the server has
 * accepted and the popup has closed, then redraws the cell. A tap on the cell runs ShowInfoAsync,
 * which relies on the displayRarity left by SetConfig for rewards that aren't items.
 */
#include "game/progression/CommanderRewardItem.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Waits.hpp"
#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/CommanderMissionCell.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The body of a claim request. Command and operation keep their defaults, so the caller sets only
// the point; a new field must also be named in the describe macro below to be visible to
// reflection.
struct ReceiveRewardParam {
    std::string command = "cma";
    std::string operation = "receiveReward";
    int point = 0;
};
BOOST_DESCRIBE_STRUCT(ReceiveRewardParam, (), (command, operation, point))

constexpr int BADGE_DISPLAY_RARITY = 4;
constexpr int CURRENCY_DISPLAY_RARITY = 3;

// Received rewards are known by their point value alone, so two rewards with the same point would
// count as received together.
bool CommanderRewardItemHolds(const std::vector<int>& points, int point) {
    return std::find(points.begin(), points.end(), point) != points.end();
}

}  // namespace

int CommanderRewardItem::DisplayRarityOf(const Reward& reward) {
    return reward.rewardType == RewardType::雪狐徽章 ? BADGE_DISPLAY_RARITY : CURRENCY_DISPLAY_RARITY;
}

// A child that isn't found leaves its reference empty, and the methods below test each reference
// before use, so a cell with fewer elements still works.
void CommanderRewardItem::Awake() {
    engine::GameObject* go = GetGameObject();
    if (auto* r = go->FindChild(RARITY_ITEM)) m_RarityItem = r->GetComponent<RarityItem>();
    if (auto* i = go->FindChild(ICON_IMAGE)) m_IconImage = i->GetComponent<engine::Image>();
    if (auto* c = go->FindChild(COUNT_LABEL)) m_CountLabel = c->GetComponent<engine::Text>();
    if (auto* b = go->FindChild(RECEIVE_BUTTON)) m_ReceiveButton = b->GetComponent<engine::Button>();
    if (auto* p = go->FindChild(PROGRESS_LABEL)) m_ProgressLabel = p->GetComponent<engine::Text>();
    if (auto* g = go->FindChild(GOT_OBJECT)) m_GotObject = g;
    // m_CMAData points into the object held by m_GameData, so the two are set together. Without
    // game data it stays null, and RefreshItem and ReceiveRewardAsync then return at once.
    m_GameData = GameData::current;
    m_CMAData = m_GameData ? &m_GameData->CMAData : nullptr;
    if (m_ReceiveButton) m_Click = m_ReceiveButton->onClick.AddListener([this] { ReceiveReward(); });
}

// Leaves progress and status alone; RefreshItem has to follow, since both depend on the player's
// points.
void CommanderRewardItem::SetConfig(std::shared_ptr<CommanderRewardConfig> config) {
    m_Config = std::move(config);
    if (!m_Config) {
        GetGameObject()->SetActive(false);
        return;
    }
    const Reward& reward = m_Config->reward;
    if (m_CountLabel) m_CountLabel->SetText(BigIntegerExtensions::ToUnitString(reward.count, UNIT_START_DIGITS));
    if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage.Get(), reward.iconPath());
    // A nonzero itemId marks an item. The reward's own rarity wins; when it is 0 the table record
    // decides, except that an ExclusiveData record keeps the reward's 0. So rarity 0 with a plain
    // record of rarity 3 shows 3. An id not found in the table leaves the frame as it was.
    if (reward.itemId != 0) {
        if (reward.rarity != 0) {
            if (m_RarityItem) m_RarityItem->SetRarity(reward.rarity);
        } else if (std::shared_ptr<ItemDataBase> record = ConfigLoader::FindItemConfig(reward.itemId)) {
            const bool exclusive = std::dynamic_pointer_cast<ExclusiveData>(record) != nullptr;
            if (m_RarityItem) m_RarityItem->SetRarity(exclusive ? reward.rarity : record->rarity);
        }
    } else {
        // Kept in the field because ShowInfoAsync passes it to the popup later. The frame itself
        // gets rarity 0 and only the color of the display rarity.
        displayRarity = DisplayRarityOf(reward);
        if (m_RarityItem) {
            m_RarityItem->SetRarity(0);
            m_RarityItem->ChangeColorByRarity(displayRarity);
        }
    }
    GetGameObject()->SetActive(true);
}

// Only shows a state that RefreshItem derives. Unreached shows neither the button nor the received
// mark.
void CommanderRewardItem::SetStatus(Status status) {
    m_Status = status;
    if (m_ReceiveButton) m_ReceiveButton->GetGameObject()->SetActive(status == Status::Reached);
    if (m_GotObject) m_GotObject->SetActive(status == Status::Received);
}

// Progress is capped at the requirement: with 100 required, 40 points read 40/100 and 250 points
// read 100/100.
void CommanderRewardItem::RefreshItem() {
    if (!m_Config || !m_CMAData) return;
    const int required = m_Config->point;
    if (m_ProgressLabel)
        m_ProgressLabel->SetText(engine::text::Format("{0}/{1}", std::min(m_CMAData->point, required), required));
    // Points are tested before the received list, so a reward counts as Received only while the
    // points still suffice.
    if (m_CMAData->point < required) SetStatus(Status::Unreached);
    else SetStatus(CommanderRewardItemHolds(m_CMAData->receivedPoints, required) ? Status::Received : Status::Reached);
}

void CommanderRewardItem::ReceiveReward() { ReceiveRewardAsync().Forget(); }

// Tests the conditions of RefreshItem again, because this method is public and can run without the
// button being visible. Each early exit leaves the record unchanged.
engine::Task<void> CommanderRewardItem::ReceiveRewardAsync() {
    if (WelfarePageMission::isCompletelyEnded() || !m_Config || !m_CMAData) co_return;
    // Read once, so the point sent and the point recorded after the awaits are the same even if
    // SetConfig replaces m_Config in between.
    const int required = m_Config->point;
    if (m_CMAData->point < required) {
        HintMessagePanel::Info(StringExtensions::Translate("积分不足"));
        co_return;
    }
    if (CommanderRewardItemHolds(m_CMAData->receivedPoints, required)) {
        HintMessagePanel::Info(StringExtensions::Translate("奖励已领取"));
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("activity", ReceiveRewardParam{.point = required}, true, true);
    JsonResponse<RewardResponse> reply = co_await call;
    // On failure nothing is recorded, so the reward stays claimable.
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    auto popup = ShowRewardsUntilClosedAsync(reply.data.rewards);
    co_await popup;
    // The point must be in the list before RefreshItem runs, as that is what turns Reached into
    // Received.
    m_CMAData->receivedPoints.push_back(required);
    Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
    RefreshItem();
    MainViewPanel::RefreshWelfareRedDot();
}

engine::Task<void> CommanderRewardItem::ShowInfoAsync() {
    if (!m_Config) co_return;
    // A copy, because the function suspends below and SetConfig could replace m_Config meanwhile.
    const Reward reward = m_Config->reward;
    if (reward.rewardType == RewardType::物品) {
        std::shared_ptr<ItemDataBase> record = ConfigLoader::FindItemConfig(reward.itemId);
        if (!record) co_return;
        // The popup shows the reward's rarity on a copy; the shared table row keeps its own.
        if (auto exclusive = std::dynamic_pointer_cast<ExclusiveData>(record)) {
            auto copy = std::make_shared<ExclusiveData>(*exclusive);
            copy->rarity = reward.rarity;
            record = copy;
        }
        auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
        if (ItemInfoPanel* panel = co_await show) panel->SetData(record, ItemOperateMode::ShowOnly);
        co_return;
    }
    // Taken before the await too, so that it still belongs to the reward copied above.
    const int rarity = displayRarity;
    auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
    if (ItemInfoPanel* panel = co_await show)
        panel->SetData(reward.iconPath(), reward.GetName(), reward.GetDescription(), 0, rarity);
}

void CommanderRewardItem::OnPointerClick(engine::PointerEventData&) { ShowInfoAsync().Forget(); }

// The returned item has no config yet: the caller goes on with SetConfig and RefreshItem. The
// button and the received mark start hidden, which matches the initial Unreached status.
CommanderRewardItem* BuildCommanderRewardItem(engine::GameObject* parent) {
    engine::GameObject* item = engine::GameObject::CreateUI("CommanderRewardItem", parent);
    item->GetRectTransform()->SetSizeDelta({160, 220});
    item->AddComponent<engine::Image>();
    engine::GameObject::CreateUI(CommanderRewardItem::RARITY_ITEM, item)->AddComponent<RarityItem>();
    engine::GameObject* icon = engine::GameObject::CreateUI(CommanderRewardItem::ICON_IMAGE, item);
    // The icon ignores raycasts, so it doesn't catch taps meant for the cell.
    icon->AddComponent<engine::Image>()->SetRaycastTarget(false);
    MakeLabel(CommanderRewardItem::COUNT_LABEL, item, "")->GetRectTransform()->SetAnchoredPosition({0, -40});
    MakeLabel(CommanderRewardItem::PROGRESS_LABEL, item, "")->GetRectTransform()->SetAnchoredPosition({0, -80});
    engine::Button* receive = MakeButton(CommanderRewardItem::RECEIVE_BUTTON, item, StringExtensions::Translate("领取"));
    receive->GetRectTransform()->SetAnchoredPosition({0, 80});
    receive->GetGameObject()->SetActive(false);
    engine::GameObject* got = MakeLabel(CommanderRewardItem::GOT_OBJECT, item, StringExtensions::Translate("已领取"))->GetGameObject();
    got->SetActive(false);
    // Added last: Awake finds the children by name, so they have to exist by then.
    return item->AddComponent<CommanderRewardItem>();
}

}  // namespace game
