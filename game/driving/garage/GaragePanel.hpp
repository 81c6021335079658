// The garage panel: tab 0 the system-upgrade page, tab 1 the car refit page, the current car's name,
// level and skeleton, and the garage's red dot.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace engine {
class SkeletonGraphic;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class GaragePanel : public UIPanelBaseWithExtra {
public:
    static constexpr int SYSTEM_UPGRADE_TAB = 0;
    static constexpr int CAR_REFIT_TAB = 1;

    // False while 地表探测 is locked, else the refit page's dot.
    static bool CheckRedDot();

    std::vector<engine::Ref<engine::Toggle>> m_PartToggles;
    engine::Ref<engine::GameObject> m_CarHighlight;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::SkeletonGraphic> m_CarView;
    engine::Ref<engine::GameObject> m_RefitRedDot;

protected:
    void OnAwake() override;
    void OnRefresh() override;

private:
    void OnTabChanged(int index);
    engine::Task<void> RefreshAsync();

    engine::Subscription m_TabListener;
    std::vector<engine::Subscription> m_ToggleListeners;
    int m_CurrentTab = SYSTEM_UPGRADE_TAB;
};

// The panel's tree with its two pages, and the cars' skeleton data.
void RegisterGarageContent();
// The garage's sub-panels under the panel's window.
void BuildGarageSubPanels(engine::GameObject* window);

}  // namespace game
