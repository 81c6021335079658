// A side dropdown of the main view: an arrow button that opens and closes a container of buttons.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

class ClickArrowContainer : public engine::Component {
public:
    static constexpr float ANIMATION_SECONDS = 0.25f;
    static constexpr const char* ARROW_NAME = "ArrowButton";
    static constexpr const char* CONTAINER_NAME = "Container";

    engine::Button* arrowButton() const { return m_ArrowButton.Get(); }
    bool isExpanded() const { return m_IsExpanded; }
    // The child of that name in the sub-button container, or null.
    engine::RectTransform* FindDropdownItem(const std::string& name) const {
        engine::GameObject* child = m_Container ? m_Container->GetGameObject()->FindChild(name) : nullptr;
        return child ? child->GetRectTransform() : nullptr;
    }
    void SetExpanded(bool expanded) {
        m_IsExpanded = expanded;
        if (!m_Container) return;
        engine::Tweens::Kill(m_Container.Get());
        engine::Tweens::Scale(m_Container.Get(), expanded ? 1.0f : 0.0f, ANIMATION_SECONDS);
    }

protected:
    void Awake() override {
        if (engine::GameObject* arrow = GetGameObject()->FindChild(ARROW_NAME))
            m_ArrowButton = arrow->GetComponent<engine::Button>();
        if (engine::GameObject* container = GetGameObject()->FindChild(CONTAINER_NAME))
            m_Container = container->GetRectTransform();
        if (m_ArrowButton) m_Click = m_ArrowButton->onClick.AddListener([this] { SetExpanded(!m_IsExpanded); });
    }

private:
    engine::Ref<engine::Button> m_ArrowButton;
    engine::Ref<engine::RectTransform> m_Container;
    engine::Subscription m_Click;
    bool m_IsExpanded = false;
};

}  // namespace game
