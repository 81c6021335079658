// The card of one recruited member: the figure, name, title, rarity, sex, level, combat power, the
// main attributes, the career, damage-type and race icons with their info boxes and the career strip. A member handed in as new joins the roster when the card has finished hiding,
// through the recruitment's dismissal rules; a card of the novice guide adds nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class CareerItemBase;
class CharacterAnimator;
class RarityItem;

class DrawHeroInfoPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }
    // Shows the member; with `needToAddCharacterData` it joins the roster once the panel has hidden,
    // else the roster is left as it is.
    DrawHeroInfoPanel* SetData(std::shared_ptr<CharacterData> data, bool needToAddCharacterData);
    const std::shared_ptr<CharacterData>& data() const { return m_Data; }
    bool addsToRoster() const { return m_NeedToAddCharacterData; }

    // Content, under "Window"; each may be missing.
    engine::Ref<engine::GameObject> m_CharacterRoot;
    engine::Ref<CharacterAnimator> m_CharacterAnimator;  // made on first use
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Button> m_ConfirmBtn;
    engine::Ref<engine::Button> m_BaseCareerBtn;
    engine::Ref<engine::Button> m_DamageTypeBtn;
    engine::Ref<engine::Button> m_RaceTypeBtn;
    engine::Ref<engine::Image> m_BaseCareerIcon;
    engine::Ref<engine::Image> m_DamageTypeIcon;
    engine::Ref<engine::Image> m_RaceTypeIcon;
    std::vector<engine::Ref<CareerItemBase>> m_CareerItems;  // the strip "CareerItems", exclusive gear included
    engine::Ref<engine::GameObject> m_MaleIcon;
    engine::Ref<engine::GameObject> m_FemaleIcon;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_TitleLabel;
    engine::Ref<engine::Text> m_CELabel;
    engine::Ref<engine::Text> m_HpLabel;
    engine::Ref<engine::Text> m_PhysicalDamageLabel;
    engine::Ref<engine::Text> m_EnergyDamageLabel;
    engine::Ref<engine::Text> m_PhysicalDefLabel;
    engine::Ref<engine::Text> m_EnergyDefLabel;
    engine::Ref<engine::Text> m_SpeedLabel;

protected:
    void OnAwake() override;
    void OnRefresh() override;

private:
    std::shared_ptr<CharacterData> m_Data;
    bool m_NeedToAddCharacterData = false;
    engine::Subscription m_ConfirmListener;
    std::vector<engine::Subscription> m_TypeListeners;
};

// The card's tree: the figure root, the texts, the sex marks, the three type buttons, the career strip
// and the confirm button "CloseButton".
void BuildDrawHeroInfoPanelContent(engine::GameObject* root);

}  // namespace game
