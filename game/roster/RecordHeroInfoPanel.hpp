// The archive detail: a read-only view of one archive record (figure, name, title, level, rarity,
// sex, type marks, the six attribute values, the career strip, story and portrait) with arrows that
// step through the archive page's filtered list. There is no combat power here. A rare character's
// record also leads to its rare information with the player's fragments.
#pragma once

#include <memory>

#include "game/roster/MemberPreviewPanelBase.hpp"

namespace game {

class RecordHeroInfoPanel : public MemberPreviewPanelBase {
public:
    RecordHeroInfoPanel* SetData(std::shared_ptr<CharacterData> data);
    // The next (previous) record of the shown roster panel's archive list, wrapping; its cell is
    // clicked, which shows it here.
    void SwitchCharacter(bool isNext);
    void OnPortraitButtonClick();
    // The rare information of the shown rare character, with the player's fragment record.
    void OnRareInfoButtonClick();

    // Content, under "Window".
    engine::Ref<engine::Button> m_PortraitButton;
    engine::Ref<engine::Button> m_RareInfoButton;  // shown for rare characters
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_TitleLabel;
    engine::Ref<engine::Text> m_HpLabel;
    engine::Ref<engine::Text> m_PhysicalDamageLabel;
    engine::Ref<engine::Text> m_EnergyDamageLabel;
    engine::Ref<engine::Text> m_PhysicalDefLabel;
    engine::Ref<engine::Text> m_EnergyDefLabel;
    engine::Ref<engine::Text> m_SpeedLabel;
    engine::Ref<engine::Button> m_LeftArrow;
    engine::Ref<engine::Button> m_RightArrow;

protected:
    void OnAwake() override;
    void OnRefresh() override;
};

}  // namespace game
