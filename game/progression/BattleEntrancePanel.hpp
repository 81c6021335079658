// The battle entrance page: the chapter map of the main battlefield and the elite-bounty entrance.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class BattleEntrancePanel : public UIPanelBase {
public:
    // Fire and forget: loads the chapter map of the stored chapter.
    void LoadChapterMap(bool refreshChapterPoint);
    // Places the elite-bounty entrance on the chapter map; hidden when none is tracked.
    void UpdateEliteEntrancePosition();
    // The entrance window, hidden while a battle covers the page (content).
    engine::Ref<engine::GameObject> window;
    void SetWindowActive(bool active) {
        m_WindowActive = active;
        if (window) window->SetActive(active);
    }
    bool windowActive() const { return m_WindowActive; }

    // Once the player has travelled: the running-advance panel while an advance runs, else the
    // entrance display; neither before the first travel. Nothing while the page is not loaded.
    static void RefreshPropulsion();
    // Shows the boost choice of a running advance with its two fuels.
    static void ShowPropulsionBoost(int primaryFuelId, int advancedFuelId);
    // Shows the team panel of the advance.
    static void ShowPropulsionTeam();

protected:
    void OnShow() override;

private:
    bool m_WindowActive = true;
};

}  // namespace game
