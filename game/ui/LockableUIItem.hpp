// The base of list items and buttons that can be locked: a locked item is greyed, not interactable,
// shows its lock object and answers a click with a hint.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "game/ui/UIItem.hpp"

namespace game {

class LockableUIItem : public UIItem {
public:
    // The UIItem click first, then OnLockedClick or OnNormalClick.
    void OnPointerClick(engine::PointerEventData& e) override;
    virtual bool isLocked() const { return m_IsLocked; }
    // Greys the control's graphic and blocks the control while locked.
    virtual void SetIsLocked(bool locked);
    virtual void OnNormalClick() {}
    // An Info hint: the hint set (shown as given) or the translated default.
    virtual void OnLockedClick();
    virtual std::string GetLockedInfo() const;
    // Stores the hint for a locked click, for chaining.
    LockableUIItem* SetLockedInfo(std::string lockedInfo);

    engine::Ref<engine::GameObject> m_LockObject;  // content: shown exactly while locked

protected:
    bool m_IsLocked = false;
    std::string m_LockedInfo;  // empty: none set
};

}  // namespace game
