/*
 * Draws the effects and floating names of the control buffs and gives 无法行动 its parry change and
 * heal. An effect spawned in OnAdded is kept in a member reference until OnRemoved despawns it, so
 * the two calls must pair up. OnExecuted floats the name through FloatName, which does nothing
 * without a unit or its moveable transform.
 */
#include "game/battle/buffs/ControlBuffs.hpp"

#include <string>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/ui/ColorDefine.hpp"

namespace game {

namespace {

constexpr const char* STUN_FX = "StunFX";
constexpr const char* NIGHTMARE_FX = "NightmareFX";
constexpr float NAME_HEIGHT = 80;
constexpr int NAME_FONT_SIZE = 25;

// An effect over the holder's head that stays until it is despawned; none when it cannot be spawned.
engine::Transform* SpawnOverHead(const BattleUnit* unit, const char* name) {
    if (!unit || !unit->battleExecuter) return nullptr;
    return unit->battleExecuter->SpawnEffect(name, unit->GetHeadPosition(), 0);
}

void Despawn(engine::Ref<engine::Transform>& effect) {
    EffectFactory::Despawn(effect.Get());
    effect.Reset();
}

// The buff's name rising from its holder at once, at the battle's speed.
void FloatName(BattleUnit* unit, engine::Color color, const std::string& name) {
    if (!unit || !unit->moveableTransform()) return;
    FloatingText* text = FloatingText::Create(unit->moveableTransform(), color, NAME_HEIGHT);
    text->SetFontSize(NAME_FONT_SIZE);
    if (unit->battleExecuter)
        text->SetParent(unit->battleExecuter->GetTransform())->SetTimeScale(unit->battleExecuter->timeScale);
    text->Show(name);
}

}  // namespace

// Leaving out BuffBase::OnAdded loses nothing, as this class overrides no attribute hook. If it
// gains one, both OnAdded and OnRemoved must call the base.
void 眩晕::OnAdded() { m_StunFX = SpawnOverHead(target, STUN_FX); }

void 眩晕::OnRemoved() { Despawn(m_StunFX); }

void 无法行动::OnAdded() {
    // The base call is what raises parry, by way of OnAttributeApplied.
    BuffBase::OnAdded();
    m_StunFX = SpawnOverHead(target, STUN_FX);
}

void 无法行动::OnRemoved() {
    BuffBase::OnRemoved();
    Despawn(m_StunFX);
}

void 无法行动::OnExecuted() {
    if (!target) return;
    FloatName(target, ColorDefine::DEBUFF_COLOR, GetName());
    if (const auto& member = target->characterData) {
        const float exclusive = member->GetExclusiveValue();
        // An exclusive value of 5 gives a heal rate of 0.05; a value of zero or less starts no
        // heal.
        if (exclusive > 0) target->ApplyHealRate(exclusive * FormulaValueDefine::pointZeroOne, false).Forget();
    }
}

void 无法行动::OnAttributeApplied(UnitAttribute& attribute) { attribute.parry += static_cast<float>(value); }

// This subtracts the current value, so it cancels the earlier addition only while value is the one
// that was applied; RefreshValues therefore restores before it changes value.
void 无法行动::OnAttributeRestore(UnitAttribute& attribute) { attribute.parry -= static_cast<float>(value); }

void 噩梦::OnAdded() { m_NightmareFX = SpawnOverHead(target, NIGHTMARE_FX); }

void 噩梦::OnRemoved() { Despawn(m_NightmareFX); }

void 狩猎准备::OnExecuted() { FloatName(target, ColorDefine::BUFF_COLOR, GetName()); }

}  // namespace game
