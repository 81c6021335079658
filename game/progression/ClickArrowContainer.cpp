/*
 * Folds a column of sub-buttons by tweening the container's vertical scale between 0 and 1. Awake
 * finds the arrow and the container by child name, Start puts the column in its folded state, and
 * each arrow click flips the state and starts a new tween. The builder creates the same named
 * children that Awake looks up.
 */
#include "game/progression/ClickArrowContainer.hpp"

#include "engine/tween/Tween.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void ClickArrowContainer::Awake() {
    if (engine::GameObject* arrow = GetGameObject()->FindChild(ARROW_NAME)) {
        m_ArrowButton = arrow->GetComponent<engine::Button>();
        m_Flippable = arrow->GetComponent<engine::UIFlippable>();
    }
    if (engine::GameObject* container = GetGameObject()->FindChild(CONTAINER_NAME))
        m_SubButtonContainer = container->GetTransform();
    if (m_ArrowButton) m_Click = m_ArrowButton->onClick.AddListener([this] { OnButtonClick(); });
    SetArrowFlipped(false);
}

void ClickArrowContainer::Start() {
    if (!m_SubButtonContainer) return;
    // Clicks animate only y, so x has to be 1 from here on.
    m_SubButtonContainer->SetLocalScale(engine::Vector3{1, 0, 0});
    m_SubButtonContainer->GetGameObject()->SetActive(false);
}

void ClickArrowContainer::OnButtonClick() {
    engine::Transform* container = m_SubButtonContainer.Get();
    if (!container) return;
    // Stops the running tween first, so that two tweens never drive the same scale.
    engine::Tweens::Kill(container);
    m_IsExpanded = !m_IsExpanded;
    const bool unfolding = m_IsExpanded;
    // The column must be active before it grows; when folding, it is deactivated only once the
    // tween completes.
    if (unfolding) container->GetGameObject()->SetActive(true);
    engine::Ref<engine::Transform> target(container);
    // The tween starts from the present scale: a tap at y 0.4 while unfolding folds from 0.4 to 0,
    // still over the full ANIMATION_SECONDS.
    engine::Tweens::To([target] { return target ? target->LocalScale().y : 0.0f; },
                       [target](float y) {
                           if (!target) return;
                           engine::Vector3 scale = target->LocalScale();
                           scale.y = y;
                           target->SetLocalScale(scale);
                       },
                       unfolding ? 1.0f : 0.0f, ANIMATION_SECONDS)
        .SetTarget(container)
        .OnComplete([this, target, unfolding] {
            SetArrowFlipped(unfolding);
            if (!unfolding && target) target->GetGameObject()->SetActive(false);
        });
}

engine::RectTransform* ClickArrowContainer::FindDropdownItem(const std::string& name) const {
    engine::GameObject* child = m_SubButtonContainer ? m_SubButtonContainer->GetGameObject()->FindChild(name) : nullptr;
    return child ? child->GetRectTransform() : nullptr;
}

void ClickArrowContainer::SetArrowFlipped(bool flipped) {
    if (!m_Flippable) return;
    m_Flippable->SetVertical(flipped);
    m_Flippable->SetVerticesDirty();
}

ClickArrowContainer* BuildClickArrowContainer(const std::string& name, engine::GameObject* parent,
                                              const std::vector<std::pair<std::string, std::string>>& items) {
    engine::GameObject* root = engine::GameObject::CreateUI(name, parent);
    // The height is 80 for the arrow part plus 100 for each item, so three items give 380.
    root->GetRectTransform()->SetSizeDelta({160, 80.0f + 100.0f * static_cast<float>(items.size())});
    engine::Button* arrow = MakeButton(ClickArrowContainer::ARROW_NAME, root, "▼");
    arrow->GetRectTransform()->SetSizeDelta({100, 60});
    arrow->GetGameObject()->AddComponent<engine::UIFlippable>();
    engine::GameObject* container = engine::GameObject::CreateUI(ClickArrowContainer::CONTAINER_NAME, root);
    container->GetRectTransform()->SetAnchoredPosition({0, -60});
    // Items are 80 high and 100 apart: they sit at -40, -140, -240, with a gap of 20 between them.
    float y = -40;
    for (const auto& [itemName, caption] : items) {
        engine::Button* item = MakeButton(itemName, container, caption);
        item->GetRectTransform()->SetSizeDelta({160, 80});
        item->GetRectTransform()->SetAnchoredPosition({0, y});
        y -= 100;
    }
    // Added last, so both named children exist whenever Awake looks for them.
    return root->AddComponent<ClickArrowContainer>();
}

}  // namespace game
