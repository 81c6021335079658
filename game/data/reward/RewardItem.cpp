/*
 * Fills a reward cell and opens the matching panel on a tap. Create builds the object tree, Awake
 * looks its parts up by name, and SetReward stores the reward and fills in count, icon and frame.
 * ShowRarity also records the rarity that OnClickAsync later passes on for currencies and
 * experience. Parts are checked before use, so a cell without a count label, say, still shows the
 * rest.
 */
#include "game/data/reward/RewardItem.hpp"

#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/garage/CarInfoPanel.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

void RewardItem::SetReward(std::optional<Reward> reward) {
    m_Reward = std::move(reward);
    // The reward is stored before this test, so reward() still returns one whose count of 0 has
    // hidden the cell.
    if (!m_Reward || m_Reward->count <= 0) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (auto* label = m_CountLabel.Get()) label->SetText(BigIntegerExtensions::ToUnitString(m_Reward->count, 6));
    if (auto* icon = m_Icon.Get()) AsyncLoadExtensions::LoadSprite(icon, m_Reward->iconPath());
    ShowRarity(*m_Reward);
    // Brings back a reused cell that an earlier empty reward had hidden, and does so last, once
    // the new content is in place.
    GetGameObject()->SetActive(true);
}

// The order of the cases matters: vehicles also carry an itemId, so they must leave before the
// item branch looks that id up in the item table.
void RewardItem::ShowRarity(const Reward& reward) {
    RarityItem* frame = m_RarityItem.Get();
    // Keeps the frame and the remembered rarity in step; the rarity is recorded even when the cell
    // has no frame.
    auto setFrame = [&](int rarity) {
        m_DisplayRarity = rarity;
        if (frame) frame->SetRarity(rarity);
    };
    if (reward.rewardType == RewardType::车辆) {
        std::shared_ptr<CarConfig> car = CarRefitPage::FindCarConfig(reward.itemId);
        setFrame(car ? car->rarity : 0);
        return;
    }
    if (reward.itemId != 0) {
        // A rarity given with the reward wins over the table: a reward of rarity 5 whose row says
        // 3 is framed as 5.
        if (reward.rarity != 0) {
            setFrame(reward.rarity);
            return;
        }
        std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(reward.itemId);
        if (!row) return;
        // The reward's rarity is 0 at this point, so an ExclusiveData row gets 0, while other rows
        // use the rarity from the table.
        setFrame(dynamic_cast<const ExclusiveData*>(row.get()) ? reward.rarity : row->rarity);
        return;
    }
    // Currencies keep the frame of rarity 0 and only take the colour of 4 or 3, so the colour has
    // to be applied after this reset.
    if (frame) frame->SetRarity(0);
    m_DisplayRarity = reward.rewardType == RewardType::雪狐徽章 ? 4 : 3;
    if (frame) frame->ChangeColorByRarity(m_DisplayRarity);
}

void RewardItem::SetHasGot(bool got) {
    m_HasGot = got;
    if (auto* mark = m_ReceivedMark.Get()) mark->SetActive(got);
}

engine::Task<void> RewardItem::OnClickAsync() {
    if (!m_Reward) co_return;
    // Copied into the coroutine because SetReward may replace m_Reward while the panel is still
    // opening.
    const Reward reward = *m_Reward;
    if (reward.rewardType == RewardType::物品) {
        std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(reward.itemId);
        // The table's row is shared by every reader: the reward's rarity goes on a copy.
        if (auto* exclusive = dynamic_cast<const ExclusiveData*>(row.get())) {
            auto copy = std::make_shared<ExclusiveData>(*exclusive);
            copy->rarity = reward.rarity;
            row = copy;
        }
        auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
        ItemInfoPanel* panel = co_await show;
        if (panel) panel->SetData(row, ItemOperateMode::ShowOnly);
        co_return;
    }
    if (reward.rewardType == RewardType::车辆) {
        auto show = UIManager::ShowAsync<CarInfoPanel>(true);
        CarInfoPanel* panel = co_await show;
        if (panel) panel->SetCarId(reward.itemId, true);
        co_return;
    }
    // Read before the wait for the same reason: the panel should match the reward that was tapped.
    const int rarity = m_DisplayRarity;
    auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
    ItemInfoPanel* panel = co_await show;
    if (panel) panel->SetData(reward.iconPath(), reward.GetName(), reward.GetDescription(), 0, rarity);
}

void RewardItem::Awake() {
    engine::GameObject* go = GetGameObject();
    if (auto* rarity = go->Find("Rarity")) m_RarityItem = rarity->GetComponent<RarityItem>();
    if (auto* icon = go->Find("Icon")) m_Icon = icon->GetComponent<engine::Image>();
    if (auto* count = go->Find("Count")) m_CountLabel = count->GetComponent<engine::Text>();
    m_ReceivedMark = go->Find("Received");
    if (auto* button = go->GetComponent<engine::Button>())
        m_ClickListener = button->onClick.AddListener([this] { OnClickAsync().Forget(); });
}

RewardItem* RewardItem::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(ADDRESS, parent);
    go->GetRectTransform()->SetSizeDelta({120, 120});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    engine::GameObject::CreateUI("Rarity", go)->AddComponent<RarityItem>();
    engine::GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    MakeLabel("Count", go, "");
    engine::GameObject* received = engine::GameObject::CreateUI("Received", go);
    received->AddComponent<engine::Image>();
    received->SetActive(false);
    // Added last, when the button and the children that Awake looks up are all in place.
    return go->AddComponent<RewardItem>();
}

}  // namespace game
