// A click base that answers clicks on an interactable control with OnClick and others with OnError,
// and its variants that open a panel by name and hide the panel they sit in.
#pragma once

#include <string>

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

class OnClickBehaviour : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& e) override;
    virtual void OnClick() = 0;
    virtual void OnError() {}

protected:
    void Awake() override { m_Selectable = GetComponent<engine::Selectable>(); }

private:
    engine::Ref<engine::Selectable> m_Selectable;
};

// Shows the panel named in the content, blocking input while it loads; without a name it says
// "暂未开放". The click does not wait for the panel.
class ShowPanelOnClick : public OnClickBehaviour {
public:
    void OnClick() override;

    std::string panelName;  // content
};

// Hides the panel it sits in.
class HidePanelOnClick : public OnClickBehaviour {
public:
    void OnClick() override;
};

// Closes the sub-panel it sits in.
class HideSubPanelOnClick : public OnClickBehaviour {
public:
    void OnClick() override;
};

}  // namespace game
