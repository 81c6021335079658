// One selectable avatar cell of the avatar pickers: the avatar's picture and a toggle that reports
// the cell when it turns on.
#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

class AvatarItem : public engine::Component {
public:
    const std::string& avatar() const { return m_Avatar; }
    // Stores the key and loads its picture, the default avatar's when the key has none.
    void SetAvatar(std::string avatar);
    // The toggle on the cell's own object, looked up on first use; null when it has none.
    engine::Toggle* toggle();

    // Raised with the cell when its toggle turns on.
    engine::Event<AvatarItem*> onSelected;

    // Name of the picture's element.
    static constexpr const char* AVATAR_ICON = "AvatarIcon";
    // The cell's content address.
    static constexpr const char* ADDRESS = "AvatarItem";

protected:
    void Awake() override;

private:
    engine::Ref<engine::Image> m_AvatarIcon;
    engine::Ref<engine::Toggle> m_Toggle;
    bool m_ToggleLooked = false;
    std::string m_Avatar;  // an avatar key such as "Avatar01"
    engine::Subscription m_ToggleListener;
};

// Shows the avatar picture of `avatar` (the default avatar's when empty) on a control such as an avatar
// button: a child picture that takes no touches, so the control keeps its own.
void ShowAvatarPicture(engine::GameObject* control, const std::string& avatar);

// Registers the cell's object tree: a toggle with the picture.
void RegisterAvatarItemContent();

}  // namespace game
