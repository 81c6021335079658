// The space-time institute: the research page, the survey page and the collection page, with the
// research detail, the research reset and the survey result as sub-panels.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UIPageBase.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class SpaceTimeInstitutePanel : public UIPanelBaseWithExtra {
protected:
    // A refresh of the panel refreshes its shown page.
    void OnRefresh() override;
};

// What the research and the survey pages share: the space-time level and currencies, and the way to
// the time portal with its lock hint.
class SpaceTimeInstitutePageBase : public UIPageBase {
public:
    // The institute hides itself, then the time portal shows with input blocked while it loads.
    void OnGotoPortalBtnClick();

    engine::Text* m_LevelLabel = nullptr;
    engine::Text* m_UnpurifiedCrystalLabel = nullptr;
    engine::Text* m_PurifiedCrystalLabel = nullptr;
    engine::Text* m_EnergyLabel = nullptr;
    engine::Button* m_GotoPortalBtn = nullptr;
    engine::Text* m_PortalUnLockLabel = nullptr;

protected:
    // Binds the portal button.
    void OnInit() override;
    // The level, the three currencies and the portal's lock.
    void OnRefresh() override;

private:
    engine::Task<void> GotoPortalAsync();
    engine::Subscription m_PortalClick;
};

// The institute's screen: tabs and pages, the sub-panels.
void RegisterSpaceTimeInstituteContent();

}  // namespace game
