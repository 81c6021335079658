// The driving game's manager: what the battle reads of the special event being driven, and the car
// the novice guide freezes and frees.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace game {

// A battle point of the driving map; its index keys the stored monster hit points.
class BattlePointComponent : public engine::Component {
public:
    int index = 0;
    // A won point leaves the driving map.
    void HideComponent() { GetGameObject()->SetActive(false); }
};

class Car : public engine::Component {
public:
    bool isMoveable() const { return m_IsMoveable; }
    void SetIsMoveable(bool moveable) { m_IsMoveable = moveable; }

private:
    bool m_IsMoveable = true;
};

// The modes of the driving game; only the special event's is played yet.
enum class DrivingGameMode : int { SpeciaEvent = 0 };

class DrivingGameManager {
public:
    // Whether a driving game runs, and in which mode; the running game sets both.
    static inline bool isDriving = false;
    static inline DrivingGameMode gameMode = DrivingGameMode::SpeciaEvent;
    // A driving game runs in the special event's mode, whose battles and lists carry its hit points.
    static bool IsSpecialEventDriving() { return isDriving && gameMode == DrivingGameMode::SpeciaEvent; }
    // The battle point being fought; null outside a special-event battle.
    static inline engine::Ref<BattlePointComponent> battlePointComponent;
    // Id of the running special event.
    static inline int specialEventId = 0;
    // The car of the running driving game, or null when none runs; the running game sets it.
    static Car* car() { return s_Car.Get(); }
    static void SetCar(Car* car) { s_Car = car; }
    // Fire and forget: stores the special event's state on the backend (with true, the car's position
    // first). The upload comes with the driving game's cloud calls.
    static void UploadSpecialEventData(bool savePosition);

private:
    static inline engine::Ref<Car> s_Car;
};

}  // namespace game
