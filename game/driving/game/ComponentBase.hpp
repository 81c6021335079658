// The base of the components placed on a driving map: an id within its map, the first skeleton and
// collider below it, and a direction. A component used up in a special event stays hidden whenever
// the map is built again.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/Skeleton.hpp"
#include "engine/physics2d/Physics2D.hpp"

namespace game {

class ComponentBase : public engine::PhysicsBehaviour2D {
public:
    enum class Direction : int { Left = 0, Right = 1, Up = 2, Down = 3 };
    static constexpr const char* IDLE_STATE = "Idle";

    ComponentBase() = default;
    ComponentBase(const ComponentBase& other)
        : PhysicsBehaviour2D(other), m_Uuid(other.m_Uuid), m_Direction(other.m_Direction) {}

    const std::string& uuid() const { return m_Uuid; }
    void SetUuid(std::string uuid) { m_Uuid = std::move(uuid); }
    virtual Direction direction() const { return m_Direction; }
    virtual void SetDirection(Direction direction) { m_Direction = direction; }
    // The first below the component, looked up on first use.
    engine::SkeletonGraphic* skeletonAnimation();
    engine::Collider2D* mainCollider2D();

    // Plays on track 0; a single play is followed by "Idle" looping. A name the skeleton lacks is
    // logged and "Idle" loops instead. Null without a skeleton.
    engine::TrackEntryPtr PlayAnimation(const std::string& animationName, bool isLoop);
    // Used up for the running special event: recorded, hidden with every component of its uuid, and
    // the record uploaded with the car's place.
    void HideComponent();

protected:
    // A component already used up is hidden at once, in every mode.
    void Awake() override;

    std::string m_Uuid;
    Direction m_Direction = Direction::Left;

private:
    engine::Ref<engine::SkeletonGraphic> m_SkeletonAnimation;
    engine::Ref<engine::Collider2D> m_MainCollider2D;
};

}  // namespace game
