// One member card of the draw pages: it takes its member's rarity colours and opens on its animator's
// states; the card counts as active while its opening plays.
#pragma once

#include <memory>

#include "engine/async/Cancellation.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/CharacterData.hpp"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class ParticleSystem;
}  // namespace engine

namespace game {

class CharacterNormalItem;

class GachaMemberItem : public engine::Component {
public:
    static constexpr const char* DEFAULT = "GachaMemberDefault";
    static constexpr const char* OPEN = "GachaMemberOpen";
    static constexpr const char* OPENED = "GachaMemberOpened";
    static constexpr const char* RARITY = "rarity";

    const std::shared_ptr<CharacterData>& characterData() const { return m_CharacterData; }
    // None clears the card; a member colours it by rarity.
    void SetCharacterData(std::shared_ptr<CharacterData> data);
    bool isActive() const;  // the opening is the current clip
    void PlayAnimation();
    void ShutdownAnim();    // jumps to the opened end
    // The pages' reveal of this card: waits for its member, then plays the opening to its end.
    engine::Task<void> RevealAsync(engine::CancellationToken token);
    // Called from the card's animations.
    void SetFolderAsLastSibling();
    void SetFolderAsFirstSibling();

    // Found by name when the card is created: "Folder" with "Frame", "Mask", "Rarity", "Shining" and
    // the "Member" cell, and the two particles.
    engine::Ref<engine::CanvasGroup> m_FolderCanvas;
    engine::Ref<engine::Image> m_ShiningImage;
    engine::Ref<engine::Image> m_FrameImage;
    engine::Ref<engine::Image> m_RarityImage;
    engine::Ref<engine::Image> m_MaskImage;
    engine::Ref<CharacterNormalItem> m_CharacterItem;
    engine::Ref<engine::ParticleSystem> m_ShiningParticle;
    engine::Ref<engine::ParticleSystem> m_CardParticle;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::shared_ptr<CharacterData> m_CharacterData;
    engine::Ref<engine::Animator> m_Animator;
    float m_RarityImageAlpha = 1;  // as laid out
};

}  // namespace game
