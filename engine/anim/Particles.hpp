// Particle-system and line-renderer stand-ins: what plays, for how long and at what speed, how a stop
// ends it, and the line's points and widths.
#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {

// How a stop treats the particles already out: cleared at once, or left to live out their lifetime.
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem : public Component {
public:
    float Duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    float SimulationSpeed() const { return m_SimulationSpeed; }
    void SetSimulationSpeed(float speed) { m_SimulationSpeed = speed; }
    bool UseUnscaledTime() const { return m_UseUnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { m_UseUnscaledTime = unscaled; }
    // The constant velocity over lifetime given to the particles.
    Vector3 Velocity() const { return m_Velocity; }
    void SetVelocity(Vector3 v) { m_Velocity = v; }
    // The factor on the velocity over lifetime.
    float VelocitySpeedModifier() const { return m_VelocitySpeedModifier; }
    void SetVelocitySpeedModifier(float factor) { m_VelocitySpeedModifier = factor; }

    // Seconds a particle lives: how long a stopped system still shows what it emitted.
    float StartLifetime() const { return m_StartLifetime; }
    void SetStartLifetime(float seconds) { m_StartLifetime = seconds; }

    // With children: every particle system below this object as well.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true) { Stop(withChildren, ParticleSystemStopBehavior::StopEmitting); }
    void Stop(bool withChildren, ParticleSystemStopBehavior behavior);
    // Removes the particles out (emission goes on while playing).
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return m_Playing; }
    bool IsEmitting() const { return m_Playing; }
    // Playing, or stopped with particles still fading out.
    bool IsAlive() const { return m_Playing || m_FadeLeft > 0; }
    // Seconds into the current play, in simulation time.
    float Time() const { return m_Time; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float m_Duration = 5;
    float m_VelocitySpeedModifier = 1;
    bool m_Loop = false;
    bool m_PlayOnAwake = true;
    float m_SimulationSpeed = 1;
    bool m_UseUnscaledTime = false;
    Vector3 m_Velocity{};
    bool m_Playing = false;
    float m_Time = 0;
    float m_StartLifetime = 1;
    float m_FadeLeft = 0;
};

class LineRenderer : public Component {
public:
    int PositionCount() const { return static_cast<int>(m_Positions.size()); }
    void SetPositionCount(int count);
    // Indices outside the line are ignored on write and read as zero.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    // Widths at the two ends, each times the multiplier.
    float StartWidth() const { return m_StartWidth; }
    void SetStartWidth(float width) { m_StartWidth = width; }
    float EndWidth() const { return m_EndWidth; }
    void SetEndWidth(float width) { m_EndWidth = width; }
    float WidthMultiplier() const { return m_WidthMultiplier; }
    void SetWidthMultiplier(float factor) { m_WidthMultiplier = factor; }
    // The drawn width at `t` from 0 (start) to 1 (end).
    float WidthAt(float t) const { return (m_StartWidth + (m_EndWidth - m_StartWidth) * t) * m_WidthMultiplier; }
    void SetPositions(std::vector<Vector3> positions) { m_Positions = std::move(positions); }
    const std::vector<Vector3>& Positions() const { return m_Positions; }
    // Offset of the line material's main texture.
    Vector2 TextureOffset() const { return m_TextureOffset; }
    void SetTextureOffset(Vector2 offset) { m_TextureOffset = offset; }
    // Colour of the line's first material.
    Color MaterialColor() const { return m_MaterialColor; }
    void SetMaterialColor(Color color) { m_MaterialColor = color; }

private:
    std::vector<Vector3> m_Positions;
    Vector2 m_TextureOffset{};
    Color m_MaterialColor{};
    float m_StartWidth = 1, m_EndWidth = 1, m_WidthMultiplier = 1;
};

}  // namespace engine
