// One trade order cell: title and demand, a slot per demanded piece, the reward, the status with the
// countdown of an order in progress, and the auto-add and submit (or claim) buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/equipment/EquipmentTradeData.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class EquipmentTradeGrid;
class ItemGrid;
class ItemSpawner;
class RedDot;

class EquipmentTradeItem : public engine::Component {
public:
    static constexpr float SECONDS_PER_TICK = 1.0f;

    void InitData(std::shared_ptr<EquipmentTradeItemData> data);
    // Restarts the countdown of an order in progress (or makes it done) and redraws the status.
    void RefreshStatus();
    void OnTimer(std::int64_t time);
    engine::Task<void> AutoAdd();
    engine::Task<void> Submit();

    // The minutes and seconds parts of the remaining time after "交易进行中" (whole hours are not shown).
    static std::string InProgressText(int remainSeconds);

    const std::vector<EquipmentTradeGrid*>& equipmentTradeGrids() const { return m_EquipmentTradeGrids; }
    const std::shared_ptr<EquipmentTradeItemData>& data() const { return m_Data; }
    int currentRemainTime() const { return m_CurrentRemainTime; }
    bool countdownRunning() const { return m_TimerRunning; }

    // Content, found by name when the cell wakes.
    engine::Ref<engine::Text> m_TitleLabel;
    engine::Ref<engine::Text> m_StatusLabel;
    engine::Ref<engine::Text> m_DemandDetail;
    engine::Ref<engine::Text> m_StatusFlagLabel;
    engine::Ref<ItemSpawner> m_EquipmentTradeGridSpawner;
    engine::Ref<ItemGrid> m_RewardItem;
    engine::Ref<engine::Button> m_AutoAddButton;
    engine::Ref<engine::Button> m_SubmitButton;
    engine::Ref<engine::Text> m_SubmitLabel;
    engine::Ref<RedDot> m_RedDot;
    engine::Ref<engine::GameObject> m_Completed;

protected:
    void Awake() override;
    void OnDestroy() override { StopTimer(); }

private:
    void MarkDone();
    void StopTimer();
    void LayOutTradePanel();

    std::shared_ptr<EquipmentTradeItemData> m_Data;
    std::vector<EquipmentTradeGrid*> m_EquipmentTradeGrids;
    engine::Disposable m_TimerAction;
    bool m_TimerRunning = false;
    int m_CurrentRemainTime = 0;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
