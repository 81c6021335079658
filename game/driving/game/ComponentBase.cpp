#include "game/driving/game/ComponentBase.hpp"

#include <algorithm>

#include "game/data/GameData.hpp"
#include "game/driving/game/DrivingGameManager.hpp"

namespace game {

void ComponentBase::Start() {
    if (!GameData::current) return;
    const auto& hidden = GameData::current->specialEventData.hiddenComponentIds;
    if (std::find(hidden.begin(), hidden.end(), m_Uuid) != hidden.end()) GetGameObject()->SetActive(false);
}

void ComponentBase::HideComponent() {
    if (GameData::current) {
        auto& hidden = GameData::current->specialEventData.hiddenComponentIds;
        if (std::find(hidden.begin(), hidden.end(), m_Uuid) == hidden.end()) hidden.push_back(m_Uuid);
    }
    GetGameObject()->SetActive(false);
    DrivingGameManager::UploadSpecialEventData(true);
}

}  // namespace game
