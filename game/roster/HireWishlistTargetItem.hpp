// The wish target of the hire pages and wish lists: an add mark while there is none, else the
// member's name, rarity, figure, career and personality; a click raises `onClick` with the item.
#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/data/CharacterData.hpp"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CharacterAnimator;
class RarityItem;

class HireWishlistTargetItem : public engine::Component, public engine::IPointerClickHandler {
public:
    using ItemEvent = engine::Event<HireWishlistTargetItem*>;

    const std::shared_ptr<CharacterData>& data() const { return m_Data; }
    void SetData(std::shared_ptr<CharacterData> data);
    // The kept figure, else the first among the children, else a new one from the factory (null
    // before the factory's preload); placed at the root's origin.
    CharacterAnimator* animator();
    ItemEvent& onClick() { return m_OnClick; }
    void OnPointerClick(engine::PointerEventData& e) override;

    // Content.
    engine::Ref<engine::GameObject> m_InfoRoot;
    engine::Ref<engine::GameObject> m_AddIcon;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::Transform> characterRoot;
    engine::Ref<RarityItem> rarityItem;
    engine::Ref<engine::Image> careerIcon;
    engine::Ref<engine::Image> personalityIcon;
    engine::Ref<engine::Image> m_RarityBG;

private:
    engine::Ref<CharacterAnimator> m_Animator;
    std::shared_ptr<CharacterData> m_Data;
    ItemEvent m_OnClick;
};

}  // namespace game
