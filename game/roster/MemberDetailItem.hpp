// The member drawn in a list cell: figure, name, title, level, rarity, career and personality icons,
// combat power, and the hit-point bar of the special event. The figure stays across rebinds and goes
// back to the character pool only when the cell shows no member.
#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "game/ui/BigInteger.hpp"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class CharacterAnimator;
class RarityItem;
struct CharacterData;
enum class BattleFieldType : int;

class MemberDetailItem : public engine::Component {
public:
    static constexpr int FULL_HP_PERCENT = 100;
    static constexpr int PERSONALITY_LIT_RARITY = 5;  // the personality icon is grey below it

    // Draws the member under the attribute context the caller set; null hides the information and
    // gives the figure back.
    void Refresh(const std::shared_ptr<CharacterData>& data, BattleFieldType battleFieldType);
    // The figure, taken from the pool under the character root on first use; null before the preload.
    CharacterAnimator* animator();
    bool hasAnimator() const { return static_cast<bool>(m_Animator); }
    int hpPercent() const { return m_HpPercent; }
    void SetHpPercent(int percent);
    // The combat power last drawn.
    const BigInteger& CE() const { return m_CE; }

    // Content; where unset, found among the children by these names without the prefix.
    engine::Ref<engine::GameObject> m_CharacterRoot;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_CELabel;
    engine::Ref<engine::Text> m_TitleLabel;  // optional
    engine::Ref<engine::Image> m_CareerIcon;
    engine::Ref<engine::Image> m_PersonalityIcon;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::GameObject> m_InfoRoot;
    engine::Ref<engine::Slider> m_HpPercentSlider;

protected:
    void Awake() override;

private:
    engine::Ref<CharacterAnimator> m_Animator;
    int m_HpPercent = FULL_HP_PERCENT;
    BigInteger m_CE = 0;
};

// The detail item's tree on `holder`: figure root, information with its labels, icons, rarity and
// hit-point bar, and the item itself.
MemberDetailItem* MakeMemberDetailItem(engine::GameObject* holder);

}  // namespace game
