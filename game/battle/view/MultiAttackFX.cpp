#include "game/battle/view/MultiAttackFX.hpp"

#include "game/ui/CollectionExtensions.hpp"

namespace game {

void MultiAttackFX::OnEnable() {
    if (m_VelocityPresets.empty()) return;  // nothing to choose from: the particles keep their own
    const engine::Vector3 velocity = CollectionExtensions::RandomElement(&m_VelocityPresets);
    for (auto& particles : m_ModifiedParticles)
        if (particles) particles->SetVelocity(velocity);
}

}  // namespace game
