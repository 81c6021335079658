// The equipment reform pop-up; so far what the equipment pop-up and the selector hand it: the piece
// and the attribute context it is shown under.
#pragma once

#include <memory>

#include "game/battle/BattleFieldType.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

struct EquipmentDataBase;

class EquipmentReformPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }
    void SetData(std::shared_ptr<EquipmentDataBase> equipmentData) { m_EquipmentData = std::move(equipmentData); }
    const std::shared_ptr<EquipmentDataBase>& data() const { return m_EquipmentData; }
    EquipmentReformPanel* SetAttributeOverrideData(std::shared_ptr<const AttributeOverrideData> overrideData,
                                                   BattleFieldType battleFieldType) {
        m_AttributeOverrideData = std::move(overrideData);
        m_BattleFieldType = battleFieldType;
        return this;
    }

private:
    std::shared_ptr<EquipmentDataBase> m_EquipmentData;
    std::shared_ptr<const AttributeOverrideData> m_AttributeOverrideData;
    BattleFieldType m_BattleFieldType = BattleFieldType::主战场;
};

}  // namespace game
