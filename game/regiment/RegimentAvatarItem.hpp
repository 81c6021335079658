// The widget that shows a regiment's emblem; it keeps the emblem it was given.
#pragma once

#include "engine/core/GameObject.hpp"
#include "game/regiment/RegimentData.hpp"

namespace game {

class RegimentAvatarItem : public engine::Component {
public:
    void SetAvatar(const RegimentAvatar& avatar) { m_Avatar = avatar; }
    const RegimentAvatar& avatar() const { return m_Avatar; }

private:
    RegimentAvatar m_Avatar;
};

}  // namespace game
