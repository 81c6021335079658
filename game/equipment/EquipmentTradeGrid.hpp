// One slot of a trade order, so far what the equipment selector reads and writes of it: the demand
// or the given piece it asks for, the piece placed in it and whether it is blocked.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "game/equipment/EquipmentTradeData.hpp"

namespace game {

struct EquipmentDataBase;

class EquipmentTradeGrid : public engine::Component {
public:
    void InitData(std::optional<EquipmentTradeDemand> demand, std::shared_ptr<EquipmentDataBase> demandEquipment) {
        m_Demand = demand;
        m_DemandEquipment = std::move(demandEquipment);
    }
    const std::optional<EquipmentTradeDemand>& demand() const { return m_Demand; }
    const std::shared_ptr<EquipmentDataBase>& demandEquipment() const { return m_DemandEquipment; }
    const std::shared_ptr<EquipmentDataBase>& data() const { return m_Data; }
    void SetData(std::shared_ptr<EquipmentDataBase> data) { m_Data = std::move(data); }
    bool isBlocked() const { return m_IsBlocked; }
    void SetIsBlocked(bool blocked) { m_IsBlocked = blocked; }

private:
    std::optional<EquipmentTradeDemand> m_Demand;
    std::shared_ptr<EquipmentDataBase> m_DemandEquipment;
    std::shared_ptr<EquipmentDataBase> m_Data;
    bool m_IsBlocked = false;
};

}  // namespace game
