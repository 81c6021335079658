/*
 * Shows one record in a tile, or an add mark when there is none, and passes clicks on as an event
 * that carries the tile. SetData stores the record first and then fills whichever widgets are set;
 * the figure comes from animator(), which finds or spawns it and keeps it for later calls.
 */
#include "game/roster/HireWishlistTargetItem.hpp"

#include "engine/core/Transform.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/PersonalityConfig.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/ui/RarityItem.hpp"

namespace game {

void HireWishlistTargetItem::SetData(std::shared_ptr<CharacterData> data) {
    m_Data = std::move(data);
    if (m_InfoRoot) m_InfoRoot->SetActive(m_Data != nullptr);
    if (m_AddIcon) m_AddIcon->SetActive(m_Data == nullptr);
    if (!m_Data) {
        // The tint is reset only on this empty path; a record leaves the colour as it is.
        if (m_RarityBG) m_RarityBG->SetColor(engine::Color::White());
        return;
    }
    if (nameLabel) nameLabel->SetText(m_Data->GetName());
    if (rarityItem) rarityItem->SetRarity(m_Data->rarity);
    // Forget() means nobody waits for the load, so SetData can return before the figure is ready.
    if (CharacterAnimator* figure = animator()) figure->InitAsync(m_Data).Forget();
    if (careerIcon)
        if (const auto& career = m_Data->careerConfig()) careerIcon->SetSprite(career->iconPath());
    if (personalityIcon && m_Data->config())
        if (auto personality = CharacterFactory::FindPersonalityConfig(m_Data->config()->personality))
            personalityIcon->SetSprite(personality->iconPath());
}

CharacterAnimator* HireWishlistTargetItem::animator() {
    if (!m_Animator) m_Animator = GetGameObject()->GetComponentInChildren<CharacterAnimator>();
    if (!m_Animator && characterRoot) m_Animator = CharacterFactory::Spawn(characterRoot.Get());
    // Runs for a kept figure too, so one that was moved returns to the origin.
    if (m_Animator) m_Animator->GetGameObject()->GetTransform()->SetLocalPosition({0, 0, 0});
    return m_Animator.Get();
}

void HireWishlistTargetItem::OnPointerClick(engine::PointerEventData&) { m_OnClick.Invoke(this); }

}  // namespace game
