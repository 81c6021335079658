// A unit's flight out of its slot during a skill, shared by the skills that fly: the jet carried
// along, the shadow kept on the ground under the figure, and moves of the figure on the battle's time
// scale. However the flight ends (its script finishing or failing, the task dropped) it lands: the
// figure back on its slot, the jet despawned, the shadow back where it was and no longer following.
//   SkillFlight flight(user, "EjectorFX");
//   co_await flight.MoveAsync(flight.start() + lift, 0.4f);   // ... and back
#pragma once

#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Transform;
}

namespace game {

class BattleUnit;

// Keeps its object under `follows` at a fifth of its height above the rest position, after every
// frame's updates; destroyed with the figure it belongs to.
class ShadowFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> follows;
    engine::Vector3 restPosition{};

protected:
    void LateUpdate() override;
};

class SkillFlight {
public:
    static constexpr const char* SHADOW_NAME = "Shadow";

    // Spawns `jetEffect` at the figure, attached to it, and starts the shadow's follow (a figure
    // without a "Shadow" beside its skeleton flies without one).
    SkillFlight(BattleUnit* user, const std::string& jetEffect);
    ~SkillFlight();
    SkillFlight(const SkillFlight&) = delete;
    SkillFlight& operator=(const SkillFlight&) = delete;

    // The figure's world position when the flight began.
    engine::Vector3 start() const { return m_Start; }
    // One unit short of the enemy front column at `height`, at the start's depth.
    engine::Vector3 FrontHoverPoint(float height) const;
    // Stops the figure's tweens and moves it to `to` in `seconds` on the battle's time scale.
    engine::Task<void> MoveAsync(engine::Vector3 to, float seconds);
    // Puts everything back; only the first call counts.
    void Land();

private:
    engine::Ref<BattleUnit> m_User;
    engine::Ref<engine::Transform> m_Jet;
    engine::Ref<ShadowFollow> m_Follow;
    engine::Vector3 m_Start{};
    bool m_Landed = false;
};

}  // namespace game
