// One slot of a trade order: the demand or the given piece it asks for, the piece placed in it and
// whether it is blocked (the order was submitted). A click opens the selector in trade mode, or
// shows the slot's piece once blocked.
#pragma once

#include <memory>
#include <optional>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/equipment/EquipmentTradeData.hpp"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

class RarityItem;

class EquipmentTradeGrid : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr float GIVEN_PIECE_ALPHA = 0.5f;  // a given piece not yet placed

    void InitData(std::optional<EquipmentTradeDemand> demand, std::shared_ptr<EquipmentDataBase> demandEquipment);
    // The look: the add sign while empty; the given piece faint until placed, else the placed piece.
    void RefreshStatus();
    void OnPointerClick(engine::PointerEventData& e) override;

    const std::optional<EquipmentTradeDemand>& demand() const { return m_Demand; }
    const std::shared_ptr<EquipmentDataBase>& demandEquipment() const { return m_DemandEquipment; }
    const std::shared_ptr<EquipmentDataBase>& data() const { return m_Data; }
    void SetData(std::shared_ptr<EquipmentDataBase> data);
    bool isBlocked() const { return m_IsBlocked; }
    void SetIsBlocked(bool blocked);

    // Content, found by name when the slot wakes.
    engine::Ref<engine::GameObject> m_IconRoot;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_RankLabel;
    engine::Ref<engine::GameObject> m_IconAdd;
    engine::Ref<engine::CanvasGroup> m_IconCanvasGroup;
    engine::Ref<engine::GameObject> m_BlockObject;

protected:
    void Awake() override;

private:
    engine::Task<void> OpenAsync();
    void ShowPiece(const EquipmentDataBase& piece);

    std::optional<EquipmentTradeDemand> m_Demand;
    std::shared_ptr<EquipmentDataBase> m_DemandEquipment;
    std::shared_ptr<EquipmentDataBase> m_Data;
    bool m_IsBlocked = false;
};

}  // namespace game
