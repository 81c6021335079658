// The recruitment screen of the main view: tab pages for normal hires, the limited hire and the
// intelligence office, with a red dot per tab; the main map asks `CheckRedDot` for its building.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace game {

class LockableUIItem;
class RedDot;

class HirePanel : public UIPanelBaseWithExtra {
public:
    static constexpr int HIRE_TAB = 0, LIMITED_TAB = 1, INTELLIGENCE_TAB = 2;

    void RefreshRedDot();
    // 特情九处 unlocked and at least 10 intelligence badges.
    static bool CheckIntelligenceReDot();
    // Recruitment unlocked and 10 hire tickets or the daily free hire.
    static bool CheckHireReDot();
    // Recruitment unlocked, the TA04 event not completely ended and 10 limited-hire tickets.
    static bool CheckLimitedHireReDot();
    static bool CheckRedDot();

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnRefresh() override;

private:
    void OnTabChanged(int tabIndex);

    std::vector<engine::Ref<engine::Toggle>> m_Tabs;  // by tab index
    std::vector<engine::Ref<RedDot>> m_TabRedDots;     // by tab index
    engine::Ref<LockableUIItem> m_IntelligenceLock;
    engine::Subscription m_TabListener;
    std::vector<engine::Subscription> m_WishTargetListeners;
};

// The panel's tree with its pages, and the trees of the draw and result panels it opens.
void RegisterHireContent();

}  // namespace game
