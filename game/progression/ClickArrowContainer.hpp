// A side drop-down of the main view: an arrow button that unfolds and folds a column of sub-buttons,
// the arrow upside down while unfolded. A tap during the animation reverses it from where it stands.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIFlippable.hpp"

namespace game {

class ClickArrowContainer : public engine::Component {
public:
    static constexpr float ANIMATION_SECONDS = 0.25f;
    // The children the component takes as its arrow button and sub-button container.
    static constexpr const char* ARROW_NAME = "ArrowButton";
    static constexpr const char* CONTAINER_NAME = "Container";

    engine::Button* arrowButton() const { return m_ArrowButton.Get(); }
    bool isExpanded() const { return m_IsExpanded; }
    // Unfolds when folded (or folding), folds otherwise.
    void OnButtonClick();
    // The rectangle of the child of that name under the sub-button container, or null.
    engine::RectTransform* FindDropdownItem(const std::string& name) const;

protected:
    void Awake() override;
    void Start() override;

private:
    void SetArrowFlipped(bool flipped);

    engine::Ref<engine::Button> m_ArrowButton;
    engine::Ref<engine::Transform> m_SubButtonContainer;
    engine::Ref<engine::UIFlippable> m_Flippable;  // the arrow's; null when the arrow has none
    engine::Subscription m_Click;
    bool m_IsExpanded = false;
};

// A folded drop-down `name` under `parent`: its arrow button and a container with one button per
// (name, caption) of `items`.
ClickArrowContainer* BuildClickArrowContainer(const std::string& name, engine::GameObject* parent,
                                              const std::vector<std::pair<std::string, std::string>>& items);

}  // namespace game
