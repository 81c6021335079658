#include "game/equipment/EquipmentSimpleItemBase.hpp"

#include "game/data/EquipmentDataBase.hpp"
#include "game/equipment/DiamondItem.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"

namespace game {

void EquipmentSimpleItemBase::OnDataChanged(const std::shared_ptr<EquipmentDataBase>& data) {
    if (m_Root) m_Root->SetActive(data != nullptr);
    if (!data) return;
    if (m_RarityItem) m_RarityItem->SetRarity(data->rarity);
    if (m_DiamondItem) m_DiamondItem->SetDiamondRank(data->diamondRank);
    if (m_LevelLabel) m_LevelLabel->SetText(data->GetLevelString());
    if (m_RankLabel) m_RankLabel->SetText(data->GetRankString());
    if (m_Icon) AsyncLoadExtensions::LoadSprite(m_Icon.Get(), data->iconPath());
}

}  // namespace game
