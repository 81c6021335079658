/*
 * Shows a member as its name followed by its level string, or as nothing for null data.
 */
#include "game/roster/CharacterNormalItem.hpp"

#include "engine/ui/Graphic.hpp"

namespace game {

void CharacterNormalItem::OnDataChanged(const std::shared_ptr<CharacterData>& data) {
    if (label) label->SetText(data ? data->GetName() + " " + data->GetLevelString() : std::string());
    ShowFigure(data != nullptr);
}

}  // namespace game
