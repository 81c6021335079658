// An invading monster of timed activity 02 on the main map: shown while alive, hidden once beaten.
#pragma once

#include "engine/core/GameObject.hpp"

namespace game {

class InteractableMonster : public engine::Component {
public:
    static constexpr const char* ICON = "Icon";

    // Idle, with the object and its icon shown.
    void Alive() {
        GetGameObject()->SetActive(true);
        if (engine::GameObject* icon = GetGameObject()->FindChild(ICON)) icon->SetActive(true);
    }
    void Hide() { GetGameObject()->SetActive(false); }
};

}  // namespace game
