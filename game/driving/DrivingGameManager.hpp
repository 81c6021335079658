// The driving game's manager and its car (the share the novice guide uses until the driving game is
// complete).
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace game {

class Car : public engine::Component {
public:
    bool isMoveable() const { return m_IsMoveable; }
    void SetIsMoveable(bool moveable) { m_IsMoveable = moveable; }

private:
    bool m_IsMoveable = true;
};

class DrivingGameManager : public engine::Component {
public:
    // The car of the running driving game, or null when none runs.
    static Car* car() { return s_Instance ? s_Instance->GetComponentInChildren<Car>() : nullptr; }

protected:
    void Awake() override { s_Instance = this; }
    void OnDestroy() override {
        if (s_Instance == this) s_Instance.Reset();
    }

private:
    static inline engine::Ref<DrivingGameManager> s_Instance;
};

}  // namespace game
