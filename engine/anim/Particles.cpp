/*
 * Tracks particle playback with timers instead of particles: Update advances the play time or,
 * after a stop, counts down how long emitted particles remain. The line renderer keeps a list of
 * points with checked indices.
 */
#include "engine/anim/Particles.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"

namespace engine {

void ParticleSystem::Play(bool withChildren) {
    auto targets = withChildren ? GetComponentsInChildren<ParticleSystem>(true) : std::vector<ParticleSystem*>{this};
    for (auto* p : targets) {
        // Playing a system that already plays keeps its time; only a stopped one restarts from 0.
        if (!p->m_Playing) p->m_Time = 0;
        p->m_Playing = true;
        p->m_FadeLeft = 0;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    auto targets = withChildren ? GetComponentsInChildren<ParticleSystem>(true) : std::vector<ParticleSystem*>{this};
    for (auto* p : targets) {
        const bool was = p->m_Playing;
        p->m_Playing = false;
        // Only a system that was playing starts a fade, so a second stop does not restart the
        // countdown.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->m_FadeLeft = 0;
        else if (was) p->m_FadeLeft = p->m_StartLifetime;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    auto targets = withChildren ? GetComponentsInChildren<ParticleSystem>(true) : std::vector<ParticleSystem*>{this};
    for (auto* p : targets) p->m_FadeLeft = 0;
}

void ParticleSystem::OnEnable() {
    if (m_PlayOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    m_Playing = false;
    m_FadeLeft = 0;
}

void ParticleSystem::Update() {
    float dt = m_UseUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    if (!m_Playing) {
        // Simulation speed scales the fade too: a lifetime of 1 at speed 2 is gone after half a
        // second.
        if (m_FadeLeft > 0) m_FadeLeft = std::max(0.0f, m_FadeLeft - dt * m_SimulationSpeed);
        return;
    }
    m_Time += dt * m_SimulationSpeed;
    // A looping system's time runs on past its duration without wrapping.
    if (m_Loop) return;
    if (m_Time >= m_Duration) {
        m_Time = m_Duration;
        m_Playing = false;
    }
}

// Negative counts empty the line; growing it keeps the existing points and appends new ones.
void LineRenderer::SetPositionCount(int count) { m_Positions.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < PositionCount()) m_Positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? m_Positions[static_cast<std::size_t>(index)] : Vector3{};
}

}  // namespace engine
