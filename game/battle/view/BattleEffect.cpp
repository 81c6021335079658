/*
 * Collects the particle systems and animators below an effect once, then sets their speed from the
 * battle at each spawn. A time scale that changes while the effect runs reaches it only at the
 * next spawn.
 */
#include "game/battle/view/BattleEffect.hpp"

#include "engine/media/Audio.hpp"
#include "game/battle/BattleExecuter.hpp"

namespace game {

void BattleEffect::Awake() {
    for (auto* p : GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>()) m_Particles.emplace_back(p);
    for (auto* a : GetGameObject()->GetComponentsInChildren<engine::Animator>()) m_Animators.emplace_back(a);
}

void BattleEffect::OnSpawned() {
    auto* executer = GetGameObject()->GetComponentInParent<BattleExecuter>();
    // Outside a battle there is no visibility to ask and no time scale, so the speeds stay as they
    // are.
    if (!executer) {
        if (!soundName.empty()) engine::Audio::PlayOneShot(soundName);
        return;
    }
    if (executer->visible() && !soundName.empty()) engine::Audio::PlayOneShot(soundName);
    for (auto& p : m_Particles)
        if (p) p->SetSimulationSpeed(executer->timeScale);
    for (auto& a : m_Animators)
        if (a) a->SetSpeed(executer->timeScale);
}

}  // namespace game
