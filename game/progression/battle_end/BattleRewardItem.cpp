/*
 * Draws a battle reward as a cell and opens its details on a tap. SetReward is the entry: it
 * stores the reward, hides or fills the cell and lets ShowRarity settle the marks and
 * m_DisplayRarity. OnClickAsync later reads both back to choose a pop-up, so a tap follows the
 * reward set last. Create builds the children under the names that Awake searches for. The
 * random-equipment cell holds no reward and answers a tap with a hint.
 */
#include "game/progression/battle_end/BattleRewardItem.hpp"

#include <memory>
#include <utility>

#include "engine/ui/Selectable.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The table's row is shared by every reader: the reward's rarity goes on a copy.
std::shared_ptr<ItemDataBase> EquipmentCopy(const ItemDataBase* row) {
    // A dynamic_cast of null gives null, so a missing row ends in nullptr just as a row that is no
    // weapon, armor or ornament does.
    if (const auto* weapon = dynamic_cast<const WeaponData*>(row)) return weapon->Clone();
    if (const auto* armor = dynamic_cast<const ArmorData*>(row)) return armor->Clone();
    if (const auto* ornament = dynamic_cast<const OrnamentData*>(row)) return ornament->Clone();
    return nullptr;
}

}  // namespace

// Looks up by name only the parts still unset, so references that Create filled in are kept, and a
// child that is absent leaves its part null. m_Click holds the click subscription for the cell.
void BattleRewardItem::Awake() {
    engine::GameObject* go = GetGameObject();
    if (auto* rarity = go->Find("Rarity"); rarity && !m_RarityItem) m_RarityItem = rarity->GetComponent<RarityItem>();
    if (auto* icon = go->Find("Icon"); icon && !m_IconImage) m_IconImage = icon->GetComponent<engine::Image>();
    if (auto* count = go->Find("Count"); count && !m_CountLabel) m_CountLabel = count->GetComponent<engine::Text>();
    if (auto* button = go->GetComponent<engine::Button>())
        m_Click = button->onClick.AddListener([this] { OnClickAsync().Forget(); });
}

void BattleRewardItem::SetReward(std::optional<BattleReward> reward) {
    m_Reward = std::move(reward);
    if (!m_Reward || m_Reward->count == 0) {
        GetGameObject()->SetActive(false);
        return;
    }
    // A reused cell may have been hidden by an earlier empty reward, so it is switched on again
    // before it is filled.
    GetGameObject()->SetActive(true);
    if (auto* label = m_CountLabel.Get()) label->SetText(BigIntegerExtensions::ToUnitString(m_Reward->count, 6));
    if (auto* icon = m_IconImage.Get()) AsyncLoadExtensions::LoadSprite(icon, m_Reward->iconPath());
    ShowRarity(*m_Reward);
}

// Item id 0 marks a reward without a config row: it gets no marks and the fixed currency tint.
// Otherwise the row is needed for the fallback rarity.
void BattleRewardItem::ShowRarity(const BattleReward& reward) {
    RarityItem* widget = m_RarityItem.Get();
    if (reward.itemId == 0) {
        if (widget) {
            widget->SetRarity(0);
            widget->ChangeColorByRarity(CURRENCY_RARITY);
        }
        m_DisplayRarity = CURRENCY_RARITY;
        return;
    }
    std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(reward.itemId);
    if (!row || !widget) return;
    widget->GetGameObject()->SetActive(true);
    // A reward rarity of 0 means "use the row's": reward 0 with row 2 shows 2, reward 4 with row 2
    // shows 4.
    widget->SetRarity(reward.rarity != 0 ? reward.rarity : row->rarity);
    // Read back from the widget, so a tap passes on the rarity the widget holds.
    m_DisplayRarity = widget->rarity();
}

engine::Task<void> BattleRewardItem::OnClickAsync() {
    if (!m_Reward) co_return;
    // Copied before the first co_await: the cell can be given another reward while a pop-up loads,
    // and the details must match what was tapped.
    const BattleReward reward = *m_Reward;
    if (reward.rewardType == BattleRewardType::装备材料) {
        std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(reward.itemId);
        auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
        ItemInfoPanel* panel = co_await show;
        if (panel) panel->SetData(row, ItemOperateMode::ShowOnly);
        co_return;
    }
    if (reward.rewardType == BattleRewardType::装备) {
        std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(reward.itemId);
        std::shared_ptr<ItemDataBase> copy = EquipmentCopy(row.get());
        // Without a copy there is nothing to show, so the pop-up is not even opened.
        if (!copy) co_return;
        copy->rarity = reward.rarity;
        auto show = UIManager::ShowAsync<EquipmentInfoPanel>(true);
        EquipmentInfoPanel* panel = co_await show;
        if (panel) panel->SetData(copy, ItemOperateMode::ShowOnly);
        co_return;
    }
    // Taken before the wait for the same reason as the reward copy; SetDisplayRarity may change
    // the member meanwhile.
    const int rarity = m_DisplayRarity;
    auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
    ItemInfoPanel* panel = co_await show;
    if (panel) panel->SetData(reward.iconPath(), reward.GetName(), reward.GetDescription(), 0, rarity);
}

BattleRewardItem* BattleRewardItem::Create(engine::GameObject* parent, std::string name) {
    engine::GameObject* go = engine::GameObject::CreateUI(std::move(name), parent);
    go->GetRectTransform()->SetSizeDelta({120, 120});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    auto* rarity = engine::GameObject::CreateUI("Rarity", go)->AddComponent<RarityItem>();
    auto* icon = engine::GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    engine::Text* count = MakeLabel("Count", go, "");
    // Filled at once: a cell made under a hidden screen wakes only when that screen shows.
    auto* cell = go->AddComponent<BattleRewardItem>();
    // Awake leaves these three alone when it finds them set.
    cell->m_RarityItem = rarity;
    cell->m_IconImage = icon;
    cell->m_CountLabel = count;
    return cell;
}

void RandomEquipmentInfoItem::Awake() {
    if (auto* button = GetGameObject()->GetComponent<engine::Button>())
        m_Click = button->onClick.AddListener([this] { OnClick(); });
}

void RandomEquipmentInfoItem::OnClick() { HintMessagePanel::Show(StringExtensions::Translate(HINT), HintLevel::Info); }

// The button is added before the component because Awake looks for it once and does not try again.
RandomEquipmentInfoItem* RandomEquipmentInfoItem::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("RandomEquipmentInfoItem", parent);
    go->GetRectTransform()->SetSizeDelta({120, 120});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    return go->AddComponent<RandomEquipmentInfoItem>();
}

}  // namespace game
