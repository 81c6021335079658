/*
 * Runs one avatar cell and its picture. Awake finds the icon child and passes the toggle's on
 * event to onSelected with the cell as argument; SetAvatar then loads a picture into that icon, so
 * it belongs after Awake. ShowAvatarPicture gives a plain control the same kind of picture and
 * needs no cell.
 */
#include "game/account/AvatarItem.hpp"

#include "engine/content/Content.hpp"
#include "game/data/GameDefine.hpp"
#include "game/ui/SpriteCache.hpp"

namespace game {

void AvatarItem::Awake() {
    if (engine::GameObject* icon = GetGameObject()->Find(AVATAR_ICON))
        m_AvatarIcon = icon->GetComponent<engine::Image>();
    if (engine::Toggle* own = toggle())
        m_ToggleListener = own->onValueChanged.AddListener([this](bool on) {
            // Off events are dropped, so when a group moves the selection only the cell that
            // turned on reports.
            if (on) onSelected.Invoke(this);
        });
}

void AvatarItem::SetAvatar(std::string avatar) {
    m_Avatar = std::move(avatar);
    AsyncLoadExtensions::LoadSprite(m_AvatarIcon.Get(), m_Avatar, GameDefine::DEFAULT_AVATAR);
}

engine::Toggle* AvatarItem::toggle() {
    // The flag, not the pointer, marks the lookup as done: a cell without a toggle is searched
    // once, and a toggle added later goes unnoticed.
    if (!m_ToggleLooked) {
        m_ToggleLooked = true;
        m_Toggle = GetComponent<engine::Toggle>();
    }
    return m_Toggle.Get();
}

void ShowAvatarPicture(engine::GameObject* control, const std::string& avatar) {
    if (!control) return;
    engine::GameObject* icon = control->Find(AvatarItem::AVATAR_ICON);
    // A later call finds this child again, so repeated calls change the picture and do not stack
    // new ones.
    if (!icon) {
        icon = engine::GameObject::CreateUI(AvatarItem::AVATAR_ICON, control);
        icon->GetRectTransform()->StretchToParent();
        icon->AddComponent<engine::Image>()->SetRaycastTarget(false);
    }
    AsyncLoadExtensions::LoadSprite(icon->GetComponent<engine::Image>(), avatar, GameDefine::DEFAULT_AVATAR);
}

void RegisterAvatarItemContent() {
    engine::Content::Register(AvatarItem::ADDRESS, [](engine::GameObject* parent) {
        engine::GameObject* cell = engine::GameObject::CreateUI(AvatarItem::ADDRESS, parent);
        cell->GetRectTransform()->SetSizeDelta({120, 120});
        cell->AddComponent<engine::Image>();
        cell->AddComponent<engine::Toggle>();
        engine::GameObject* icon = engine::GameObject::CreateUI(AvatarItem::AVATAR_ICON, cell);
        icon->GetRectTransform()->StretchToParent();
        icon->AddComponent<engine::Image>();
        // Comes last so that Awake, however early it runs, finds the icon child and the toggle.
        cell->AddComponent<AvatarItem>();
        return cell;
    });
}

}  // namespace game
