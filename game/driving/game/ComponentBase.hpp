// The base of the components placed on a driving map: its uuid within the map, its facing, its
// skeleton and first collider, and the rule that a component used up in the special event stays
// hidden when the map is built again.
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

    const std::string& uuid() const { return m_Uuid; }
    void SetUuid(std::string uuid) { m_Uuid = std::move(uuid); }
    virtual Direction direction() const { return m_Direction; }
    virtual void SetDirection(Direction direction) { m_Direction = direction; }
    // The first skeleton and the first collider among the descendants, looked up on first use.
    engine::SkeletonGraphic* skeletonAnimation();
    engine::Collider2D* mainCollider2D();
    // On track 0; a one-shot is followed by "Idle" looping. A failed play logs and plays "Idle".
    engine::TrackEntryPtr PlayAnimation(const std::string& animationName, bool isLoop);
    // Used up for the running special event: listed as hidden, deactivated and uploaded.
    void HideComponent();

protected:
    ComponentBase() = default;
    ComponentBase(const ComponentBase& other)
        : PhysicsBehaviour2D(other), m_Uuid(other.m_Uuid), m_Direction(other.m_Direction) {}
    // Hidden at once when the stored list names the uuid.
    void Awake() override;

private:
    std::string m_Uuid;
    Direction m_Direction = Direction::Left;
    engine::Ref<engine::SkeletonGraphic> m_SkeletonAnimation;
    engine::Ref<engine::Collider2D> m_MainCollider2D;
};

}  // namespace game
