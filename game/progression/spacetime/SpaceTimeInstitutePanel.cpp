/*
 * Refreshes the institute's visible page and fills the header shared by the research and survey
 * pages. The figures are read from GameData and DataBridge on each refresh, and the portal button
 * follows the lock reported by UnlockManager. A click on that button starts a detached task that
 * swaps the institute for the time portal.
 */
#include "game/progression/spacetime/SpaceTimeInstitutePanel.hpp"

#include <string>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/TimePortalPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

void SpaceTimeInstitutePanel::OnRefresh() {
    if (UIPageBase* page = currentPage(); page && page->GetGameObject()->ActiveInHierarchy()) page->Refresh();
}

void SpaceTimeInstitutePageBase::OnInit() {
    if (m_GotoPortalBtn) m_PortalClick = m_GotoPortalBtn->onClick.AddListener([this] { OnGotoPortalBtnClick(); });
}

void SpaceTimeInstitutePageBase::OnRefresh() {
    // Before any game data is loaded this is null, and the level and the unpurified crystals then
    // show as 0.
    const GameData* data = GameData::current.get();
    if (m_LevelLabel)
        m_LevelLabel->SetText(StringExtensions::Translate("时空等级", {}, std::to_string(data ? data->spaceTimeLevel : 0)));
    if (m_UnpurifiedCrystalLabel) m_UnpurifiedCrystalLabel->SetText(std::to_string(data ? data->unpurifiedSpaceTimeCrystal : 0));
    if (m_PurifiedCrystalLabel) m_PurifiedCrystalLabel->SetText(std::to_string(DataBridge::spaceTimeCrystal.Value()));
    if (m_EnergyLabel) m_EnergyLabel->SetText(std::to_string(DataBridge::spaceTimeEnergy.Value()));
    const bool locked = UnlockManager::CheckIsLocked(UnlockType::时空门);
    if (m_PortalUnLockLabel) m_PortalUnLockLabel->SetText(locked ? UnlockManager::GetUnlockDescription(UnlockType::时空门) : "");
    if (m_GotoPortalBtn) m_GotoPortalBtn->SetInteractable(!locked);
}

void SpaceTimeInstitutePageBase::OnGotoPortalBtnClick() { GotoPortalAsync().Forget(); }

engine::Task<void> SpaceTimeInstitutePageBase::GotoPortalAsync() {
    // Hidden before the wait, so the institute is not on screen while the portal loads. Nothing of
    // this page is used after that.
    if (UIPanelBaseWithExtra* institute = parentPanel()) institute->HideSelf();
    auto show = UIManager::ShowAsync<TimePortalPanel>(true);
    co_await show;
}

}  // namespace game
