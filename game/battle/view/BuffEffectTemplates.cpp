/*
 * Builds the objects behind the buff effects by name. Every one carries a BattleEffect, so it gets
 * its sound and speed handling at spawn, and two names receive extra parts. Build does not check
 * the name against the list: an unlisted one still yields an object with just the BattleEffect.
 */
#include "game/battle/view/BuffEffectTemplates.hpp"

#include "engine/anim/Particles.hpp"
#include "engine/core/GameObject.hpp"
#include "game/battle/view/BattleEffect.hpp"
#include "game/battle/view/ParabolaLine.hpp"

namespace game {

const std::vector<std::string>& BuffEffectTemplates::Names() {
    static const std::vector<std::string> names{"FrozenFX",  "DebuffFireFX", "ShieldFX",       "GuardianFX",
                                                "DefGlowFX", "HealGlowFX",   "DefuseAttackFX", "DataShareFX",
                                                "ParabolaLineFX"};
    return names;
}

engine::GameObject* BuffEffectTemplates::Build(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->AddComponent<BattleEffect>();
    if (name == "FrozenFX") {
        // The children are named Frost0 to Frost3.
        for (int i = 0; i < FROST_LAYER_COUNT; ++i) engine::GameObject::CreateUI("Frost" + std::to_string(i), go);
    } else if (name == "ParabolaLineFX") {
        auto* line = go->AddComponent<ParabolaLine>();
        // The renderer sits on the same object, so both live and die together.
        line->lineRenderer = go->AddComponent<engine::LineRenderer>();
    }
    return go;
}

}  // namespace game
