// On a multi-hit effect template: each time the effect is enabled its particles fly with one of the
// template's velocities, chosen at random, so repeated hits do not all look alike.
#pragma once

#include <vector>

#include "engine/anim/Particles.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace game {

class MultiAttackFX : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> m_ModifiedParticles;
    std::vector<engine::Vector3> m_VelocityPresets;

protected:
    void OnEnable() override;
};

}  // namespace game
