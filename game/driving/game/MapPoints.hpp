// The points every driving map uses: where the car starts, the end of the drive and the battle
// points of a special event.
#pragma once

#include <memory>

#include "game/driving/game/ComponentBase.hpp"

namespace game {

// The car's start; the manager takes its world position.
class StartPoint : public ComponentBase {
public:
    StartPoint() = default;
    StartPoint(const StartPoint& other) : ComponentBase(other) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<StartPoint>(*this); }
};

// The end of the drive: the car tagged "Player" entering its trigger area stops; formula SF shows
// its end-point dialog, the detect plan claims the drive's rewards and ends the drive.
class EndPoint : public ComponentBase {
public:
    EndPoint() = default;
    EndPoint(const EndPoint& other) : ComponentBase(other) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<EndPoint>(*this); }

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// A battle point of a special event: the car running into it is stored as the manager's battle
// point and offered the battle, without damage. Its index keys the stored monster hit points.
class BattlePoint : public ComponentBase {
public:
    BattlePoint() = default;
    BattlePoint(const BattlePoint& other) : ComponentBase(other), index(other.index) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<BattlePoint>(*this); }

    int index = 1;

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
