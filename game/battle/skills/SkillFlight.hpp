// A unit's flight out of its slot during a skill, shared by the skills that fly: the jet carried
// along, the shadow kept on the ground under the figure, and moves of the figure on the battle's time
// scale. However the flight ends (its script finishing or failing, the task dropped) it lands: the
// figure back on its slot, the jet despawned, the shadow back where it was and no longer following.
//   SkillFlight flight(user, "EjectorFX");
//   co_await flight.MoveAsync(flight.start() + lift, 0.4f);   // ... and back
#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Tween.hpp"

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

// How a skill flies: the ease of its moves (the tween's default without one), whether a move first
// stops the figure's running tweens, and whether landing snaps the figure onto its slot. A flight
// that ends without Land() (its script failed) always snaps back.
struct FlightStyle {
    std::optional<engine::Ease> ease;
    bool killTweens = true;
    bool snapBack = true;
};

class SkillFlight {
public:
    static constexpr const char* SHADOW_NAME = "Shadow";
    static constexpr float RISE_SECONDS = 0.4f;
    static constexpr float ADVANCE_SECONDS = 0.3f;

    // Spawns `jetEffect` at the figure, attached to it, and starts the shadow's follow (a figure
    // without a "Shadow" beside its skeleton flies without one).
    SkillFlight(BattleUnit* user, const std::string& jetEffect, FlightStyle style = {});
    ~SkillFlight();
    SkillFlight(const SkillFlight&) = delete;
    SkillFlight& operator=(const SkillFlight&) = delete;

    // The figure's world position when the flight began.
    engine::Vector3 start() const { return m_Start; }
    // One unit short of the enemy front column at `height`, at the start's depth.
    engine::Vector3 FrontHoverPoint(float height) const;
    // Straight above or below the start at `height`.
    engine::Vector3 Raised(float height) const { return {m_Start.x, height, m_Start.z}; }
    // Moves the figure (its tweens stopped first when the style says so) to `to` in `seconds` on the
    // battle's time scale, at `ease` when given, else at the style's.
    engine::Task<void> MoveAsync(engine::Vector3 to, float seconds, std::optional<engine::Ease> ease = std::nullopt);
    // Up to `height` above the start, then over to the front hover point at that height.
    engine::Task<void> TakeOffAsync(float height);
    // Turned about, back over the start at `height`, turned again and down onto the start; at `ease`
    // when given.
    engine::Task<void> ReturnAsync(float height, std::optional<engine::Ease> ease = std::nullopt);
    // Puts everything back; only the first call counts.
    void Land();

private:
    engine::Ref<BattleUnit> m_User;
    engine::Ref<engine::Transform> m_Jet;
    engine::Ref<ShadowFollow> m_Follow;
    engine::Vector3 m_Start{};
    FlightStyle m_Style;
    bool m_Landed = false;
    // Ends the flight; `snapBack` puts the figure back onto its slot.
    void Finish(bool snapBack);
};

}  // namespace game
