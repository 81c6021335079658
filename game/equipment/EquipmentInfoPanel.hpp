// The equipment pop-up: the piece's type, the careers (or, for exclusive gear, the character) that can
// use it, its five attributes with the next rank's in the upgrade context, its entries and sub-entries,
// its lock and share, and by the context it was opened in the level-up, reform and manufacture-again
// buttons. Attributes are computed under the opener's attribute context, when one is given.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/equipment/InfoPanelBase.hpp"

namespace game {

struct EquipmentDataBase;
struct EquipmentSuitConfig;
class EquipmentEntryItem;
class LockableUIItem;

class EquipmentInfoPanel : public InfoPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }
    using InfoPanelBase::SetData;
    // The piece; the lock toggle shows only for an unworn piece of the player's own warehouse.
    void SetData(std::shared_ptr<ItemDataBase> itemData) override;
    // Shows or hides the share button and the lock toggle; chained before SetData.
    EquipmentInfoPanel* SetButtonsActive(bool active);
    EquipmentInfoPanel* SetAttributeOverrideData(std::shared_ptr<const AttributeOverrideData> overrideData,
                                                 BattleFieldType battleFieldType);
    void RefreshStatus() override;
    const std::shared_ptr<EquipmentDataBase>& equipmentData() const { return m_EquipmentData; }

    // Button and toggle handlers.
    void UpLevel();
    void OnReManufacureBtnClick();
    void OnReformButtonClick();
    void OnShareButtonClick();
    engine::Task<void> OnLockButtonClickAsync(bool isOn);

    // The parts of RefreshStatus.
    void RefreshTypeLabel();
    void RefreshApplicableBaseCareersLabel();
    void RefreshApplicableCharacterLabel();
    void RefreshAttributes();
    void RefreshExclusiveAttribute();
    // The row of `attrLabel` shows only for a value other than 0; the next value only in the upgrade context.
    void SetAttr(engine::Text* attrLabel, std::uint64_t val, engine::Text* nextAttrLabel, std::uint64_t nextVal);
    void RefreshEntries();
    void RefreshExclusiveEntries();

    // Content, under "Window".
    engine::Ref<engine::Text> m_ApplicableBaseCareersLabel;
    engine::Ref<engine::Text> m_RankLabel;
    engine::Ref<engine::Text> m_PrevireRankLabel;  // the rank after one rank-up
    engine::Ref<engine::Text> m_HpLabel, m_PdmgLabel, m_PdefLabel, m_EdmgLabel, m_EdefLabel;
    engine::Ref<engine::Text> m_ExclusiveAttributeLabel;
    engine::Ref<engine::Text> m_NewHpLabel, m_NewPdmgLabel, m_NewPdefLabel, m_NewEdmgLabel, m_NewEdefLabel;
    engine::Ref<engine::GameObject> m_EntrySpawner, m_SubEntrySpawner;  // the roots of the two line lists
    engine::Ref<engine::GameObject> m_EntryTitle, m_SubEntryTitle;
    engine::Ref<engine::Button> m_UpLevelButton, m_ReManufactureButton, m_ReformButton;
    engine::Ref<engine::Button> m_ShareButton;
    engine::Ref<engine::Toggle> m_LockToggle;
    engine::Ref<LockableUIItem> m_ShareButtonLockableItem;

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Task<void> UpLevelAsync();
    engine::Task<void> ReformAsync();

    std::vector<std::shared_ptr<CareerConfig>> m_BaseCareerConfigs;
    std::vector<EquipmentEntryItem*> m_EntryItems, m_SubEntryItems;
    std::shared_ptr<EquipmentDataBase> m_EquipmentData;
    std::shared_ptr<EquipmentSuitConfig> m_EquipmentSuitConfig;
    std::shared_ptr<const AttributeOverrideData> m_AttributeOverrideData;
    BattleFieldType m_BattleFieldType = BattleFieldType::主战场;
    std::vector<engine::Subscription> m_Listeners;
};

void RegisterEquipmentInfoPanelContent();

}  // namespace game
