// The lucky turntable's wheel motion on the scaled clock: it speeds up to full speed, cruises, then
// eases onto the end angle and raises `onEnd` once it stands within a degree of it.
#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class TurntableAnimation : public engine::Component {
public:
    enum class TurntableState : int { None = 0, Start = 1, SlowDown = 2 };

    static constexpr float FULL_TURNS_ANGLE = -1800;  // five turns backwards
    static constexpr float DEGREES_PER_VELOCITY = 1000;
    static constexpr float SLOW_DOWN_RATE = 2;  // fraction of the way left, per second
    static constexpr float STOP_TOLERANCE = 1;  // degrees

    // Starts a spin that stops with the slot at `endAngle` where slot 0 stood.
    void OnStartSpin(float endAngle);
    // One frame of `dt` seconds.
    void Tick(float dt);
    TurntableState state() const { return m_CurState; }
    float endAngle() const { return m_EndAngle; }
    float tmpAngle() const { return m_TmpAngle; }

    float acceleateDuration = 1;
    float averageDuration = 1;
    float velocity = 3;
    engine::Ref<engine::Transform> spinObjTrans;
    engine::Event<> onEnd;

protected:
    void Update() override;

private:
    float m_TmpAngle = 0;
    float m_TotalTime = 0;
    float m_Factor = 0;
    float m_EndAngle = 0;
    TurntableState m_CurState = TurntableState::None;
};

}  // namespace game
