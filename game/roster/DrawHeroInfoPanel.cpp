#include "game/data/DataBridge.hpp"
#include "game/roster/MemberPanel.hpp"

namespace game {

DrawHeroInfoPanel* DrawHeroInfoPanel::SetData(std::shared_ptr<CharacterData> data, bool needToAddCharacterData) {
    m_Data = std::move(data);
    m_AddsToRoster = needToAddCharacterData;
    if (m_AddsToRoster && m_Data)
        hideEndedCallback = [member = m_Data] { DataBridge::AddCharacter(member); };
    return this;
}

}  // namespace game
