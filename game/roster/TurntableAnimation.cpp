/*
 * Turns the wheel as a small state machine: OnStartSpin arms it, Update passes the frame time to
 * Tick, and Tick does nothing while the state is None. The Start phase rotates relative to the
 * wheel's present rotation, whereas SlowDown writes absolute z angles, so the change between them
 * first reads the wheel's angle back.
 */
#include "game/roster/TurntableAnimation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace game {

void TurntableAnimation::OnStartSpin(float endAngle) {
    m_CurState = TurntableState::Start;
    m_TotalTime = 0;
    // An end angle of 90 gives a target of -1890.
    m_EndAngle = FULL_TURNS_ANGLE - endAngle;
}

void TurntableAnimation::Update() { Tick(engine::Time::DeltaTime()); }

void TurntableAnimation::Tick(float dt) {
    if (m_CurState == TurntableState::None) return;
    m_TotalTime += dt;
    engine::Transform* wheel = spinObjTrans.Get();
    if (m_CurState == TurntableState::Start) {
        // With the default values, half a second in gives a factor of 0.5, or 1500 degrees per
        // second.
        m_Factor = std::min(1.0f, m_TotalTime / acceleateDuration);
        // About its own backward axis: the z angle falls.
        if (wheel)
            wheel->SetLocalRotation(wheel->LocalRotation() *
                                    engine::Quaternion::Euler(0, 0, -dt * m_Factor * velocity * DEGREES_PER_VELOCITY));
    } else if (m_CurState == TurntableState::SlowDown) {
        // A frame of 0.02 s covers 4% of the way left; the clamp makes a frame of 0.5 s or longer
        // land on the target instead of passing it.
        m_TmpAngle += (m_EndAngle - m_TmpAngle) * std::clamp(SLOW_DOWN_RATE * dt, 0.0f, 1.0f);
        if (wheel) wheel->SetLocalEulerAngles({0, 0, m_TmpAngle});
        if (std::fabs(m_TmpAngle - m_EndAngle) <= STOP_TOLERANCE) {
            // Cleared before the event, so a listener can start the next spin; the return then
            // leaves that spin untouched until the next tick.
            m_CurState = TurntableState::None;
            onEnd.Invoke();
            return;
        }
    }
    if (m_TotalTime > acceleateDuration + averageDuration && m_CurState == TurntableState::Start) {
        m_CurState = TurntableState::SlowDown;
        const float z = wheel ? wheel->LocalEulerAngles().z : 0;
        // In (-360, 0]: the slow-down then covers three to five turns down to the end angle.
        m_TmpAngle = std::fmod(-(360 - z), 360.0f);
    }
}

}  // namespace game
