/*
 * Drives one card of the draw: it colours the card by the member's rarity and plays its opening.
 * The animator's current state is the only record of progress, so skipping works by jumping to
 * another state. RevealAsync ties the two together by waiting for SetCharacterData to deliver a
 * member before it plays.
 */
#include "game/roster/GachaMemberItem.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/Particles.hpp"
#include "engine/async/Waits.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/roster/CharacterNormalItem.hpp"
#include "game/ui/RarityItem.hpp"

namespace game {

void GachaMemberItem::Awake() {
    m_Animator = GetComponent<engine::Animator>();
    engine::GameObject* go = GetGameObject();
    // T is deduced from the field, so each path looks for the component type its field holds. A
    // missing child leaves the field empty, and later uses check for that.
    auto find = [go]<class T>(const char* path, engine::Ref<T>& field) {
        if (engine::GameObject* child = go->Find(path)) field = child->GetComponent<T>();
    };
    find("Folder", m_FolderCanvas);
    find("Folder/Frame", m_FrameImage);
    find("Folder/Mask", m_MaskImage);
    find("Folder/Rarity", m_RarityImage);
    find("Folder/Shining", m_ShiningImage);
    find("Folder/Member", m_CharacterItem);
    find("ShiningParticle", m_ShiningParticle);
    find("CardParticle", m_CardParticle);
    // Remembered because SetCharacterData recolours this image and puts its own alpha back.
    if (m_RarityImage) m_RarityImageAlpha = m_RarityImage->GetColor().a;
}

void GachaMemberItem::OnEnable() {
    if (m_Animator) m_Animator->Play(DEFAULT, 0);
}

void GachaMemberItem::SetCharacterData(std::shared_ptr<CharacterData> data) {
    m_CharacterData = std::move(data);
    if (m_CharacterItem) m_CharacterItem->SetData(m_CharacterData);
    // Without a member only the shining image is hidden; colours and particles stay as they were,
    // and RevealAsync keeps waiting.
    if (!m_CharacterData) {
        if (m_ShiningImage) m_ShiningImage->GetGameObject()->SetActive(false);
        return;
    }
    const int rarity = m_CharacterData->rarity;
    const engine::Color c = RarityItem::GetRarityColor(rarity);
    for (engine::Image* image : {m_FrameImage.Get(), m_MaskImage.Get(), m_RarityImage.Get(), m_ShiningImage.Get()})
        if (image) image->SetColor(c);
    if (m_RarityImage) m_RarityImage->SetColor({c.r, c.g, c.b, m_RarityImageAlpha});
    // Effects build up with rarity: 2 shows none, 3 only the shining particle, 4 and above all
    // three.
    if (m_ShiningImage) m_ShiningImage->GetGameObject()->SetActive(rarity > 3);
    if (m_CardParticle) m_CardParticle->GetGameObject()->SetActive(rarity > 3);
    if (m_ShiningParticle) m_ShiningParticle->GetGameObject()->SetActive(rarity > 2);
    if (m_Animator) m_Animator->SetInteger(RARITY, rarity);
}

bool GachaMemberItem::isActive() const {
    return m_Animator && m_Animator->GetCurrentAnimatorStateInfo(0).IsName(OPEN);
}

void GachaMemberItem::PlayAnimation() {
    if (m_Animator) m_Animator->Play(OPEN, 0);
}

// Leaving OPEN makes isActive false, which also ends the last wait of a running RevealAsync.
void GachaMemberItem::ShutdownAnim() {
    if (m_Animator) m_Animator->Play(OPENED, 0);
}

engine::Task<void> GachaMemberItem::RevealAsync(engine::CancellationToken token) {
    co_await engine::WaitUntilAsync([this] { return m_CharacterData != nullptr; }, token);
    PlayAnimation();
    // Waits until OPEN is really the current state; if the animator has not entered it yet, the
    // next wait would otherwise end at once.
    co_await engine::WaitUntilAsync([this] { return isActive(); }, token);
    co_await engine::WaitWhileAsync([this] { return isActive(); }, token);
}

void GachaMemberItem::SetFolderAsLastSibling() {
    if (m_FolderCanvas) m_FolderCanvas->GetGameObject()->SetAsLastSibling();
}

void GachaMemberItem::SetFolderAsFirstSibling() {
    if (m_FolderCanvas) m_FolderCanvas->GetGameObject()->SetAsFirstSibling();
}

}  // namespace game
