/*
 * Draws an emblem from two child images and a hue effect, which are looked up or made on first
 * need. EnsureParts does that work, and Awake, the three accessors and SetAvatar all go through
 * it, so a caller may use the widget without waiting for Awake. SetAvatar then pushes one record
 * into those parts.
 */
#include "game/regiment/RegimentAvatarItem.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/HueShift.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

engine::Image* RegimentAvatarItemImage(engine::GameObject* owner, const char* name) {
    engine::GameObject* go = owner->FindChild(name);
    if (!go) {
        go = engine::GameObject::CreateUI(name, owner);
        go->GetRectTransform()->SetSizeDelta({160, 160});
    }
    engine::Image* image = go->GetComponent<engine::Image>();
    if (!image) image = go->AddComponent<engine::Image>();
    // The images are decoration: they must not catch pointer hits meant for the control that holds
    // them.
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

// Repeated calls are cheap, as a part already held is skipped. The texture comes before the icon,
// so that when both are made here the icon is the later child.
void RegimentAvatarItem::EnsureParts() {
    engine::GameObject* go = GetGameObject();
    if (!m_TextureImage) m_TextureImage = RegimentAvatarItemImage(go, "Texture");
    if (!m_IconImage) m_IconImage = RegimentAvatarItemImage(go, "Icon");
    if (!m_IconHSVAdjuster) {
        engine::GameObject* icon = m_IconImage->GetGameObject();
        engine::HueShift* shift = icon->GetComponent<engine::HueShift>();
        // The caption is wired only to a HueShift added here; one already on the icon keeps its
        // own set-up.
        if (!shift) {
            shift = icon->AddComponent<engine::HueShift>();
            engine::GameObject* caption = icon->FindChild("Hue");
            shift->SetCaption(caption ? caption->GetComponent<engine::TextBase>() : MakeLabel("Hue", icon, ""));
        }
        m_IconHSVAdjuster = shift;
    }
}

engine::Image* RegimentAvatarItem::textureImage() {
    EnsureParts();
    return m_TextureImage.Get();
}

engine::Image* RegimentAvatarItem::iconImage() {
    EnsureParts();
    return m_IconImage.Get();
}

engine::HueShift* RegimentAvatarItem::iconHSVAdjuster() {
    EnsureParts();
    return m_IconHSVAdjuster.Get();
}

void RegimentAvatarItem::SetAvatar(const RegimentAvatar& avatar) {
    EnsureParts();
    m_Avatar = avatar;
    m_TextureImage->SetColor(m_Avatar.GetTextureColor());
    AsyncLoadExtensions::LoadSprite(m_IconImage.Get(), m_Avatar.GetIconPath(), RegimentAvatar::DEFAULT_ICON);
    m_IconHSVAdjuster->SetHue(static_cast<float>(m_Avatar.iconHue));
    AsyncLoadExtensions::LoadSprite(m_TextureImage.Get(), m_Avatar.GetTexturePath(), RegimentAvatar::DEFAULT_TEXTURE);
}

}  // namespace game
