// The short info box of the member detail (career, damage type, race): an optional title icon and
// title, and a description. Every showing starts with no title and a centred description; the
// setters chain.
#pragma once

#include <string>

#include "engine/ui/Graphic.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class CharacterSimpleInfoPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }
    CharacterSimpleInfoPanel* SetTitleIcon(const std::string& sprite);
    CharacterSimpleInfoPanel* SetTitleText(const std::string& text);
    CharacterSimpleInfoPanel* SetDescription(const std::string& text);
    CharacterSimpleInfoPanel* SetDescriptionAlignment(engine::TextAnchor alignment);

    engine::Ref<engine::Image> m_TitleImage;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_Text;

protected:
    void OnAwake() override;
    void OnShow() override;
};

void RegisterCharacterSimpleInfoPanelContent();

}  // namespace game
