// A commander-skill button of the battle screen: it shows whether its skill is unlocked by the
// commander's level and whether the commander energy pays for it. The skills themselves come with
// the commander-skill subsystem; until then the button only keeps how often it was asked to refresh.
#pragma once

#include "engine/core/GameObject.hpp"

namespace game {

class CommanderSkillItem : public engine::Component {
public:
    // The commander's level changed: the lock of the button is looked at again.
    void RefreshLockStatus() { ++m_LockRefreshes; }
    // The commander energy changed: whether the skill can be used is looked at again.
    void RefreshAvailableStatus() { ++m_AvailableRefreshes; }

    int lockRefreshes() const { return m_LockRefreshes; }
    int availableRefreshes() const { return m_AvailableRefreshes; }

private:
    int m_LockRefreshes = 0;
    int m_AvailableRefreshes = 0;
};

}  // namespace game
