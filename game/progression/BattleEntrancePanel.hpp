// The battle entrance page: the chapter map of the main battlefield and the elite-bounty entrance.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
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

    // The start button: refused while an advance runs, else the team panel of the main field, whose
    // battle goes on this panel's stage and fits its window.
    engine::Task<void> OnStartBattleButtonClick();

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    bool m_WindowActive = true;
    engine::Subscription m_StartBattleListener;
};

}  // namespace game
