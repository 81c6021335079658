// The equipment level-up pop-up; so far what the equipment pop-up and the selector hand it: the piece.
#pragma once

#include <memory>

#include "game/ui/UIPanelBase.hpp"

namespace game {

struct EquipmentDataBase;

class EquipmentLevelUpPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }
    void SetData(std::shared_ptr<EquipmentDataBase> equipmentData) { m_EquipmentData = std::move(equipmentData); }
    const std::shared_ptr<EquipmentDataBase>& equipmentData() const { return m_EquipmentData; }

private:
    std::shared_ptr<EquipmentDataBase> m_EquipmentData;
};

}  // namespace game
