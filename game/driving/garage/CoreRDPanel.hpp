// The garage's core research: the slots (each empty, running with its countdown, or finished and
// collected for rewards), the sub-panel of slots, the project choice and the research red dot.
#pragma once

#include <optional>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/garage/CoreRDConfig.hpp"
#include "game/driving/garage/CoreRDInfo.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class GaragePanel;

// "{0:00}时{2:00}分{4:00}秒" of a duration, whole hours rounded down, the units translated.
std::string CoreRDDurationText(const engine::text::TimeSpan& duration);

// One research slot; a tap creates, reports or collects its project.
class CoreRDItem : public engine::Component, public engine::IPointerClickHandler {
public:
    enum class Status : int { 未研发 = 0, 研发中 = 1, 已完成 = 2 };

    void InitData(std::optional<CoreRDInfo> info);
    Status status() const { return m_Status; }
    // Stops a running timer, then redraws the slot.
    void SetStatus(Status status);
    void OnTimer(long ticks);
    void OnPointerClick(engine::PointerEventData& e) override;
    engine::Task<void> OnClickAsync();

    int index = 0;
    std::optional<CoreRDInfo> m_CoreRDInfo;
    engine::Ref<engine::GameObject> m_AddIcon;
    engine::Ref<engine::GameObject> m_StatusGroup;
    engine::Ref<engine::Text> m_StatusLabel;
    engine::Ref<engine::Image> m_ProjectIcon;
    engine::Ref<engine::Text> m_InfoLabel;
    engine::Ref<engine::GameObject> m_RedDot;

protected:
    void Awake() override { Bind(); }
    void OnDestroy() override { StopTimer(); }

private:
    // Finds the slot's elements once; a slot drawn before it wakes binds then.
    void Bind();
    void StopTimer();

    bool m_Bound = false;
    Status m_Status = Status::未研发;
    engine::Disposable m_Timer;
};

class CoreRDPanel : public UISubPanelLimitedBase<GaragePanel> {
public:
    // Some project of the player's slots is finished (its finish time at or before the game clock).
    static bool CheckRedDot();
    // The grade table, loaded on first use.
    static const ConfigList<CoreRDConfig>& coreRDConfigs();

    // Redraws every slot from the player's projects.
    void Refresh();

    std::vector<engine::Ref<CoreRDItem>> m_CoreRDItems;

protected:
    void OnInit() override;
    void OnShow() override { Refresh(); }
};

class CoreRDProjectPanel : public UISubPanelLimitedBase<GaragePanel> {
public:
    static constexpr int ITEM_ID = 409016;

    CoreRDProjectPanel* SetCoreRDItem(CoreRDItem* item);
    void RefreshUI();
    engine::Task<void> OnConfirmButtonClick();

    std::vector<engine::Ref<engine::Toggle>> m_TypeToggles;
    std::vector<engine::Ref<engine::Text>> m_WeightLabels;
    engine::Ref<engine::Text> m_TimeLabel;
    engine::Ref<engine::Text> m_TotalLabel;
    engine::Ref<engine::Text> m_CostLabel;
    engine::Ref<engine::Button> m_ConfirmButton;
    CoreRDType m_CurrentType = CoreRDType::初级研发;
    int m_TotalCount = 0;
    int m_CostCount = 0;
    engine::Ref<CoreRDItem> m_CurrentItem;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
