/*
 * Spawns and releases the effects a buff shows on its carrier, and looks a buff up by identity.
 * SpawnAroundFigure builds on SpawnStayingEffect, then sizes the effect and attaches a follower.
 * The caller keeps the returned transform and hands it to DespawnEffect when the buff ends.
 */
#include "game/battle/buffs/BuffEffects.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/ui/SmallBehaviours.hpp"

namespace game {

namespace {
constexpr float FIGURE_SCALE = 1.5f;
}

engine::Transform* SpawnStayingEffect(const BattleUnit* carrier, const char* name, engine::Vector3 position) {
    if (!carrier || !carrier->battleExecuter) return nullptr;
    return carrier->battleExecuter->SpawnEffect(name, position, 0);
}

engine::Transform* SpawnAroundFigure(const BattleUnit* carrier, const char* name) {
    engine::Transform* fx = nullptr;
    try {
        if (!carrier) return nullptr;
        const engine::Rect rect = carrier->GetRect();
        fx = SpawnStayingEffect(carrier, name, engine::Vector3::Zero());
        if (!fx) return nullptr;
        // A figure rect 200 high gives a uniform scale of 300.
        fx->SetLocalScale(engine::Vector3::One() * (rect.height * FIGURE_SCALE));
        auto* follower = fx->GetGameObject()->GetOrAddComponent<PositionFollower>();
        engine::Transform* figure = carrier->m_SkeletonTransform.Get();
        follower->target = figure;
        // The rect's centre is multiplied by the figure's world scale: a centre at 100 with scale
        // 0.5 lifts the effect by 50.
        follower->offset = {0, figure ? rect.Center().y * figure->LossyScale().y : 0, 0};
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string(name) + ": " + e.what());
    }
    // After an exception fx may already be spawned, so it is still returned and the caller can
    // despawn it.
    return fx;
}

void DespawnEffect(engine::Ref<engine::Transform>& effect) {
    EffectFactory::Despawn(effect.Get());
    effect.Reset();
}

bool Holds(const BattleUnit* unit, const BuffBase* buff) {
    // Addresses are compared, so another buff of the same type does not match.
    return unit && std::any_of(unit->buffs().begin(), unit->buffs().end(),
                               [buff](const auto& held) { return held.get() == buff; });
}

}  // namespace game
