// The welfare panel; of its pages the commander missions' page is built.
#pragma once

#include "engine/core/Object.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class WelfarePageMission;

class WelfarePanel : public UIPanelBase {
public:
    // Refreshes the panel and the page it shows.
    void RefreshCurrentPage();
    // The pages keep no state here yet, so nothing lights the dot.
    static bool CheckRedDot() { return false; }
    WelfarePageMission* missionPage() const { return m_MissionPage.Get(); }

protected:
    void OnAwake() override;
    void OnRefresh() override;

private:
    engine::Ref<WelfarePageMission> m_MissionPage;
};

// Registers the panel's content; call it after each Engine::Reset.
void RegisterWelfareContent();

}  // namespace game
