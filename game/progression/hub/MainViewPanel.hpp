// The main view, hub of the main scene; its content comes with the main scene.
#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "game/progression/ClickArrowContainer.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

enum class MainViewPageType { Base = 0, Field = 1, Battle = 2, Member = 3, Mission = 4 };

class MainViewPanel : public UIPanelBase {
public:
    // The two side dropdowns the guide points into (content).
    engine::Ref<ClickArrowContainer> leftArrow;
    engine::Ref<ClickArrowContainer> rightArrow;
    MainViewPageType currentPage() const { return m_CurrentPage; }
    const std::string& focusedBuilding() const { return m_FocusedBuilding; }
    bool mapScrollable() const { return m_MapScrollable; }
    bool menuSwitchable() const { return m_MenuSwitchable; }

    // Each does nothing while no main view exists. The member page shows the member panel.
    static void SwitchToPage(MainViewPageType pageType);
    static void ScrollToBuilding(const std::string& buildingName, bool useTween, float tweenDuration);
    static void SetMapScrollable(bool scrollable);
    // Without switching, an object over the bottom menu takes its taps.
    static void SetMenuSwitchable(bool switchable);

private:
    MainViewPageType m_CurrentPage = MainViewPageType::Base;
    std::string m_FocusedBuilding;
    bool m_MapScrollable = true;
    bool m_MenuSwitchable = true;

public:
    // Recomputes every red dot of the main view.
    void RefreshRedDot() { Refresh(); }
    // Re-tests the lock state of the main view's entries and maps.
    void CheckUnlock() { Refresh(); }
    // Refreshes the member-promotion red dot of the main map when the main view exists.
    static void RefreshMemberPromotionRedDot();
    // Opens a panel of the main view by class name through the panel manager, without waiting;
    // nothing when no main view exists or the name is empty.
    static void SwitchToPage(const std::string& attachedPanelName);
};

// Registers the main view's content and the panels it opens; call it after each Engine::Reset.
void RegisterMainViewContent();

}  // namespace game
