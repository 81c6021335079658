// The garage's car performance sub-panel (life points, speed, acceleration and controllability
// raised one step with a material each, within the car's maxima and budget), its factory restore,
// and the static model of a car's current performance.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/driving/game/CarConfig.hpp"
#include "game/driving/garage/CarPerformanceData.hpp"
#include "game/driving/garage/CarRefitData.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Image;
class SkeletonGraphic;
class Slider;
class Text;
}  // namespace engine

namespace game {

class GaragePanel;

class CarPerformancePanel : public UISubPanelLimitedBase<GaragePanel> {
public:
    static constexpr int HP_POINTS = 20;
    // The default car's starting performance: 3 lives, 100 for the rest.
    static CarPerformanceData defaultPerformanceData() { return CarPerformanceData{3, 100, 100, 100}; }
    // The stored record of the car (the override's under an attribute override); else the default
    // car's starting performance until it is restored; else the car's factory row. Never a copy: a
    // caller that changes a record not stored in the garage clones it first.
    static CarPerformanceData& GetPerformanceData(int carId);
    // 412005, 412003, 412002, 412004 for indexes 0 to 3; 0 for any other.
    static int GetMaterialIdByIndex(int index);

    void RefreshData();
    void RefreshMaterialCount(int index);
    engine::Task<void> OnUpgradeButtonClick(int index);
    void Restore();

    int m_CurrentId = 0;
    std::shared_ptr<CarConfig> m_CarConfig;
    CarRefitData* m_RefitData = nullptr;
    engine::Ref<engine::SkeletonGraphic> m_CarView;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Slider> m_TotalPointsBar;
    engine::Ref<engine::Slider> m_InitPointsBar;
    engine::Ref<engine::Text> m_TotalPointsLabel;
    engine::Ref<engine::Text> m_HpLabel;
    std::vector<engine::Ref<engine::Text>> m_ValueLabels[3];  // acceleration, speed, controllability
    std::vector<engine::Ref<engine::Slider>> m_ValueBars[3];
    std::vector<engine::Ref<engine::Slider>> m_MaxBars[3];
    engine::Ref<engine::Text> m_SkillLabel;
    std::vector<engine::Ref<engine::Image>> m_HpItems;
    engine::Ref<engine::GameObject> m_HpItemParent;
    engine::Ref<engine::Button> m_UpgradeButtons[4];
    engine::Ref<engine::Text> m_MaterialCountLabels[4];
    engine::Ref<engine::Button> m_RestoreButton;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Task<void> ShowAsync();

    std::vector<engine::Subscription> m_Listeners;
};

class CarRestorePanel : public UISubPanelLimitedBase<GaragePanel> {
public:
    static constexpr int COST_COUNT = 600;  // of item 409016
    static constexpr int ITEM_ID = 409016;

    engine::Task<void> OnConfirmButtonClick();

    int m_TotalCount = 0;
    engine::Ref<engine::Text> m_TotalLabel;
    engine::Ref<engine::Text> m_CostLabel;
    engine::Ref<engine::Button> m_ConfirmButton;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
