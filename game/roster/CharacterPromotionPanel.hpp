// The member promotion panel; its grid comes with the roster.
#pragma once

#include <memory>

#include "game/data/CharacterData.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class CharacterPromotionPanel : public UIPanelBase {
public:
    // The promotion rules are not kept here yet, so no member counts as promotable.
    static bool CheckRedDot() { return false; }
    // The member whose promotion is shown.
    void SelectCharacter(std::shared_ptr<CharacterData> member) { m_SelectedCharacter = std::move(member); }
    const std::shared_ptr<CharacterData>& selectedCharacter() const { return m_SelectedCharacter; }

private:
    std::shared_ptr<CharacterData> m_SelectedCharacter;
};

}  // namespace game
