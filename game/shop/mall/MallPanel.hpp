// The mall: its tabs hold the logistics services, the packages and the entry to the recharge rebates.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class MallPanel : public UIPanelBaseWithExtra {
public:
    enum class PageType : int { Logistics = 0, Packages = 1, Recharge = 2 };

    // The packages, the cumulative rebates or the logistics redeem want the player.
    static bool CheckRedDot();

    using UIPanelBaseWithExtra::ShowPage;
    // One frame later, switches the tab bar to `pageType`; callers open the panel first.
    void ShowPage(PageType pageType);
    engine::Task<void> ShowPageAsync(PageType pageType);

    void RefreshPackagePage() { Refresh(); }
    void RefreshLogisticsServicePage() { Refresh(); }

    engine::Ref<engine::GameObject> m_PackageRedDot, m_RechargeRedDot, m_LogisticsRedDot;

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnRefresh() override;
};

// The mall's content with its pages, the recharge panels and the privilege hub.
void RegisterMallContent();
// The logistics page's tree under the mall's pages.
void BuildLogisticsServicePage(engine::GameObject* pages);

}  // namespace game
