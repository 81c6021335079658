// Sub-panels: smaller windows that open over a panel's content inside it, and the controller that
// lists them by class name and closes them with the panel.
#pragma once

#include <map>
#include <string>

#include "engine/core/GameObject.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

// Hooks: OnInit once when it wakes; each time it becomes active it moves in front of its siblings and
// runs OnShow; each time it becomes inactive it runs OnHide.
class UISubPanelBase : public engine::Component {
public:
    bool isShow() const { return GetGameObject()->ActiveSelf(); }
    // The shared window animation: grows and fades in (out, then deactivates) over 0.25 s.
    void Show();
    void Hide();

protected:
    virtual void OnInit() {}
    virtual void OnShow() {}
    virtual void OnHide() {}

    void Awake() final { OnInit(); }
    void OnEnable() final;
    void OnDisable() final { OnHide(); }
};

// A sub-panel that needs only the base behaviour.
class EmptySubPanel : public UISubPanelBase {};

// A sub-panel that knows the class of the panel that owns it.
template <class T>
class UISubPanelLimitedBase : public UISubPanelBase {
public:
    // Null while the owner is not loaded; once found it is kept.
    T* parentPanel() {
        if (!m_ParentPanel) m_ParentPanel = UIManager::FindPanel<T>();
        return m_ParentPanel.Get();
    }

private:
    engine::Ref<T> m_ParentPanel;
};

class UISubPanelController : public engine::Component {
public:
    // By the simple name of the sub-panel's class; null when absent.
    UISubPanelBase* FindSubPanel(const std::string& panelName);
    template <class T>
    T* FindSubPanel() {
        return dynamic_cast<T*>(FindSubPanel(PanelName<T>()));
    }
    // Deactivates every listed sub-panel at once, without animation.
    void HideAll();

    // Content: close every sub-panel when the controller is deactivated.
    bool hideAllOnDisable = true;

protected:
    void Awake() override { HideAll(); }
    void OnDisable() override {
        if (hideAllOnDisable) HideAll();
    }

private:
    // The direct children with a sub-panel, built once; a later child of the same class wins.
    const std::map<std::string, engine::Ref<UISubPanelBase>>& SubPanels();

    std::map<std::string, engine::Ref<UISubPanelBase>> m_SubPanelDict;
    bool m_DictBuilt = false;
};

}  // namespace game
