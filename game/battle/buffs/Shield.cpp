/*
 * Shows a shield's effect, reports what it absorbs and gives it up once its value is spent. A loss
 * reaches ModifyValue as a negative change, which plays the sound and sends the amount on to
 * ShowAbsorbed as a floating number. OnRemoved clears the effect first and then may grant the
 * caster its amplification, so `source` has to be set through the two-unit Init for that reward.
 */
#include "game/battle/buffs/Shield.hpp"

#include <random>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/BuffEffects.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/BigIntegerExtensions.hpp"

namespace game {

namespace {
constexpr engine::Color ABSORBED_COLOR{0.5f, 0.5f, 0.5f, 1};
constexpr int ABSORBED_FONT_SIZE = 30;
constexpr int DIGITS = 6;
constexpr float SIDE_OFFSET = 60;
constexpr float RISE = 50;
constexpr int RISE_SPREAD = 29;

// Drawn straight from the battle's source (the game's outside a battle): no source is seeded per number.
int RiseSpread(BattleUnit& carrier) {
    // Both ends are included, so the number rises between 50 and 79 above the head, and quick hits
    // overlap less.
    std::uniform_int_distribution<int> spread(0, RISE_SPREAD);
    return carrier.battleExecuter ? spread(carrier.battleExecuter->Simulation().Random()) : spread(DefaultRandom());
}

void ShowAbsorbed(BattleUnit& carrier, std::uint64_t absorbed) {
    BattleExecuter* executer = carrier.battleExecuter;
    const int spread = RiseSpread(carrier);
    const engine::Vector3 head = carrier.GetHeadPosition();
    const float side = carrier.unitForce() == UnitForce::Blue ? SIDE_OFFSET : -SIDE_OFFSET;
    FloatingText* text = FloatingText::Create(carrier.GetTransform(), ABSORBED_COLOR,
                                              engine::Vector2{head.x + side, head.y + RISE + static_cast<float>(spread)});
    text->SetFontSize(ABSORBED_FONT_SIZE);
    if (executer) text->SetParent(executer->GetTransform())->SetTimeScale(executer->timeScale);
    text->Show(BigIntegerExtensions::ToUnitString(absorbed, DIGITS));
}
}  // namespace

void 护盾::Init(BattleUnit* sourceUnit, BattleUnit* targetUnit) {
    source = sourceUnit;
    BuffBase::Init(targetUnit);
}

void 护盾::OnAdded() { m_ShieldFX = SpawnAroundFigure(target, SHIELD_FX); }

void 护盾::OnRemoved() {
    DespawnEffect(m_ShieldFX);
    if (!source || !source->characterData || source->characterData->id != CASTER_MEMBER_ID) return;
    const float exclusive = source->characterData->GetExclusiveValue();
    if (exclusive > 0)
        source->AddBuff(BuffType::能量伤害增幅, 1, static_cast<int>(exclusive), false, true, 0).Forget();
}

void 护盾::ModifyValue(std::int64_t delta) {
    if (delta == 0) return;
    BuffBase::ModifyValue(delta);
    // Only an absorption is heard and shown; a refill is silent.
    if (target && delta < 0) {
        if (target->battleExecuter) target->battleExecuter->PlaySound(SHIELD_SOUND, 1);
        // Negating in unsigned arithmetic turns -250 into 250 and stays defined even for the
        // 64-bit minimum, whose signed negation would overflow.
        ShowAbsorbed(*target, std::uint64_t{0} - static_cast<std::uint64_t>(delta));
    }
    // RemoveBuff goes by type, not by instance, so Holds first asks about this very shield.
    if (value < 1 && Holds(target, this)) target->RemoveBuff(BuffType::护盾, stackable);
}

}  // namespace game
