// The small information box of the member detail: an icon and a line of text. Each call returns the
// box, so calls chain.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CharacterSimpleInfoPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }
    // Shows the title image with the sprite.
    CharacterSimpleInfoPanel* SetTitleIcon(const std::string& sprite);
    CharacterSimpleInfoPanel* SetDescription(const std::string& text);

    engine::Ref<engine::Image> m_TitleImage;
    engine::Ref<engine::Text> m_Text;

protected:
    void OnAwake() override;
};

// Registers the box's tree.
void RegisterCharacterSimpleInfoPanelContent();

}  // namespace game
