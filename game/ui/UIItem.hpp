// The base of a clickable list or menu entry that can carry a red notification dot.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/RedDot.hpp"

namespace game {

class UIItem : public engine::Component, public engine::IPointerClickHandler {
public:
    // What the content sets.
    struct Settings {
        RedDot* redDot = nullptr;
        bool hideRedDotOnClick = false;
    };

    UIItem() = default;
    explicit UIItem(Settings settings);

    RedDot* GetRedDot() const { return m_RedDot.Get(); }
    void SetRedDot(RedDot* redDot) { m_RedDot = redDot; }
    bool ShowRedDot() const { return m_ShowRedDot; }
    // Remembers the value and shows or hides the dot when there is one.
    void SetShowRedDot(bool show);
    bool HideRedDotOnClick() const { return hideRedDotOnClick; }
    void SetHideRedDotOnClick(bool on) { hideRedDotOnClick = on; }
    // The button, toggle or other selectable on the item's own object, looked up once.
    engine::Selectable* GetSelectable();

    // Subclasses extend the click and call this first.
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    engine::Ref<RedDot> m_RedDot;
    bool m_ShowRedDot = false;  // the last value given to SetShowRedDot; a click leaves it
    engine::Ref<engine::Selectable> m_Selectable;
    bool hideRedDotOnClick = false;
};

}  // namespace game
