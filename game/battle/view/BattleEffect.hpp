// The component of an effect template: at each spawn inside a battle it plays its sound (only while the
// battle is visible) and runs its particles and animators at the battle's time scale of that moment.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/Particles.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/pool/SpawnPool.hpp"

namespace game {

class BattleEffect : public engine::Component, public engine::SpawnListener {
public:
    std::string soundName;

    void OnSpawned() override;

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> m_Particles;
    std::vector<engine::Ref<engine::Animator>> m_Animators;
};

}  // namespace game
