// The points every driving map uses: where the car starts and the end of the drive.
#pragma once

#include <memory>

#include "engine/physics2d/Physics2D.hpp"

namespace game {

// The car's start; the manager takes its world position.
class StartPoint : public engine::Component {
public:
    StartPoint() = default;
    StartPoint(const StartPoint& other) : Component(other) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<StartPoint>(*this); }
};

// The end of the drive: the car tagged "Player" entering its trigger area stops; a detect-plan drive
// then ends.
class EndPoint : public engine::PhysicsBehaviour2D {
public:
    EndPoint() = default;
    EndPoint(const EndPoint& other) : PhysicsBehaviour2D(other) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<EndPoint>(*this); }

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
