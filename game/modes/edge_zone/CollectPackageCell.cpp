#include "game/modes/edge_zone/CollectPackageCell.hpp"

#include "game/data/EquipmentDataBase.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/EquipmentSuitSmeltWindow.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

constexpr int CURRENCY_RARITY = 3;

}  // namespace

void CollectPackageCell::Awake() {
    engine::GameObject* go = GetGameObject();
    if (auto* o = go->Find(ICON)) m_Icon = o->GetComponent<engine::Text>();
    if (auto* o = go->Find(COUNT)) m_Count = o->GetComponent<engine::Text>();
    if (auto* o = go->Find(RARITY)) m_Rarity = o->GetComponent<engine::Text>();
    if (auto* b = go->GetComponent<engine::Button>()) m_Click = b->onClick.AddListener([this] { OnClickAsync().Forget(); });
}

void CollectPackageCell::SetReward(std::optional<Reward> reward) {
    m_Reward = std::move(reward);
    const bool shown = m_Reward && m_Reward->count >= 1;
    GetGameObject()->SetActive(shown);
    if (!shown) return;
    if (m_Count) m_Count->SetText(BigIntegerExtensions::ToUnitString(m_Reward->count, 6));
    if (m_Icon) m_Icon->SetText(m_Reward->GetName());
    if (m_Reward->itemId == 0) {
        m_DisplayRarity = CURRENCY_RARITY;
        if (m_Rarity) m_Rarity->SetText("");
        return;
    }
    int rarity = m_Reward->rarity;
    if (rarity == 0)
        if (auto config = ConfigLoader::FindItemConfig(m_Reward->itemId)) rarity = config->rarity;
    if (rarity == 0) return;
    m_DisplayRarity = rarity;
    if (m_Rarity) m_Rarity->SetText(std::to_string(rarity) + "★");
}

engine::Task<void> CollectPackageCell::OnClickAsync() {
    if (!m_Reward) co_return;
    const std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(m_Reward->itemId);
    const auto* piece = dynamic_cast<const EquipmentDataBase*>(row.get());
    std::shared_ptr<EquipmentDataBase> shown = piece ? CloneEquipment(*piece) : nullptr;
    if (!shown) co_return;
    if (m_Reward->rarity > 0) shown->rarity = m_Reward->rarity;
    auto show = UIManager::ShowAsync<EquipmentInfoPanel>(true);
    EquipmentInfoPanel* panel = co_await show;
    if (panel) panel->SetData(shown, ItemOperateMode::ShowOnly);
}

void CollectPackageGridView::UpdateContents(const std::vector<Reward>* rewards) {
    List list;
    if (rewards)
        for (const Reward& r : *rewards) list.push_back(std::make_shared<Reward>(r));
    if (engine::GameObject* empty = GetGameObject()->Find(EMPTY)) empty->SetActive(list.empty());
    RecordGridView::UpdateContents(std::move(list));
}

CollectPackageGridView* BuildCollectPackageGridView(engine::GameObject* parent, engine::Vector2 size) {
    engine::GameObject* go = MakeRecyclingGridObject(parent, "CollectPackageGridView", size, 5, {120, 120});
    MakeLabel(CollectPackageGridView::EMPTY, go, StringExtensions::Translate("暂无收集物"));
    auto* grid = go->AddComponent<CollectPackageGridView>();
    grid->SetCellPrefab([](engine::GameObject* p) {
        engine::Button* button = MakeButton("CollectPackageCell", p, "");
        engine::GameObject* cell = button->GetGameObject();
        cell->GetRectTransform()->SetSizeDelta({110, 110});
        MakeLabel(CollectPackageCell::ICON, cell, "");
        MakeLabel(CollectPackageCell::COUNT, cell, "");
        MakeLabel(CollectPackageCell::RARITY, cell, "");
        return cell->AddComponent<CollectPackageCell>();
    });
    return grid;
}

}  // namespace game
