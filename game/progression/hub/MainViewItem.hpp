// One tab of the main view's bottom menu: a lockable toggle that reports each change of its value.
#pragma once

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/hub/MainViewPageType.hpp"
#include "game/ui/LockableUIItem.hpp"

namespace game {

class MainViewItem : public LockableUIItem {
public:
    // The item's own toggle, or null.
    engine::Toggle* toggle();

    MainViewPageType targetPageType = MainViewPageType::Base;  // content
    engine::Event<MainViewItem*, bool> onStateChanged;          // the item and the toggle's new value

protected:
    void Awake() override;

private:
    engine::Subscription m_ValueChanged;
};

}  // namespace game
