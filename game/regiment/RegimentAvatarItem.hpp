// The widget that draws a regiment's emblem: the tinted texture under the hue-shifted icon. It finds
// its "Texture" and "Icon" images among its children, or makes them.
#pragma once

#include "engine/core/GameObject.hpp"
#include "game/regiment/RegimentData.hpp"

namespace engine {
class HueShift;
class Image;
}  // namespace engine

namespace game {

class RegimentAvatarItem : public engine::Component {
public:
    // Keeps the record, tints the texture, loads both sprites (with the first ones as fallbacks) and
    // shifts the icon's hue.
    void SetAvatar(const RegimentAvatar& avatar);
    const RegimentAvatar& avatar() const { return m_Avatar; }

    engine::Image* textureImage();
    engine::Image* iconImage();
    engine::HueShift* iconHSVAdjuster();

protected:
    void Awake() override { EnsureParts(); }

private:
    void EnsureParts();

    engine::Ref<engine::Image> m_TextureImage;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::HueShift> m_IconHSVAdjuster;
    RegimentAvatar m_Avatar;
};

}  // namespace game
