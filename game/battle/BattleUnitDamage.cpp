// What happens to a unit when a computed hit reaches it, when it is healed, when its hit points reach
// zero and when it is revived.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/actors/AndroidBehaviour.hpp"
#include "game/battle/actors/MissileBehaviour.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/GuardAmplification.hpp"
#include "game/battle/skills/FarewellGift.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/events/missions/TA01MissionPage.hpp"
#include "game/roster/TeamAdditionPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

constexpr int HIT_END_WAIT = 200;
constexpr int HIT_FLASH_WAIT = 100;
constexpr int REVIVE_FADE_WAIT = 500;
constexpr int DIGITS = 6;
constexpr int FAREWELL_MEMBER_ID = 50008;
constexpr int CONCEALED_STRIKER_ID = 90002;
constexpr float BATTLE_UNIT_DAMAGE_HUNDRED = 100.0f;
constexpr float DROP_CHANCE = 0.5f;
constexpr float DEATH_FADE_SECONDS = 0.25f;
constexpr float DEATH_END_SECONDS = 0.25f;
// The longest time Revive waits for a running death sequence before it goes on regardless.
constexpr float REVIVE_WAIT_SECONDS = 3.0f;
constexpr float HIT_EFFECT_DESPAWN = 0.5f;
constexpr float REVIVE_FX_DESPAWN = 1.0f;
// Negative, so that multiplied by the figure's right axis it points to the figure's back.
constexpr float SHAKE_DISTANCE = -15.0f;
constexpr float SHAKE_SECONDS = 0.05f;
// Even, so the back-and-forth movement ends where it began, after 4 × 0.05 = 0.2 s.
constexpr int SHAKE_LOOPS = 4;
constexpr std::uint64_t PARRY_PERCENT = 50;

// part + truncate(factor × part); a negative factor lowers the part, never below 0.
std::uint64_t ApplyExtraPercentage(std::uint64_t part, float factor) {
    // A part of 200 with factor 0.5 gives 300, with -0.25 it gives 150. With -1.5 the loss of 300
    // exceeds the part and the result is 0; without that check the unsigned subtraction would wrap
    // round to a huge hit.
    const float change = factor * AmountToFloat(part);
    if (change >= 0) return SaturatingAdd(part, FloatToAmount(change));
    const std::uint64_t loss = FloatToAmount(-change);
    return loss >= part ? 0 : part - loss;
}

// What a parry leaves of a part: part − truncate(0.01 × (part × 50)).
std::uint64_t Parried(std::uint64_t part) {
    // The loss is truncated, so an odd part leaves the larger half: 7 × 50 = 350, times 0.01 is
    // 3.5, the loss is 3 and 4 remains.
    const std::uint64_t loss =
        FloatToAmount(FormulaValueDefine::pointZeroOne * AmountToFloat(SaturatingMultiply(part, PARRY_PERCENT)));
    return loss >= part ? 0 : part - loss;
}

// Waits by the battle's own clock when there is one. Otherwise it uses the engine's scaled time,
// which takes seconds: 200 ms becomes 0.2.
engine::Task<void> BattleDelay(BattleUnit& unit, int millisecond) {
    if (unit.battleExecuter) {
        auto wait = unit.battleExecuter->Delay(millisecond);
        co_await wait;
    } else {
        auto wait = engine::DelayScaledAsync(static_cast<float>(millisecond) / 1000.0f);
        co_await wait;
    }
}

float BattleTimeScaleOf(const BattleUnit& unit) { return unit.battleExecuter ? unit.battleExecuter->timeScale : 1.0f; }

// Every text of a unit rises from its figure root, under the battle, at the battle's speed.
void ShowText(BattleUnit& unit, FloatingText* text, int fontSize, const std::string& content) {
    // Parent, speed and size are set before Show starts the text. A fontSize of 0 keeps the size
    // the text already has, as Revive does.
    if (unit.battleExecuter) text->SetParent(unit.battleExecuter->GetTransform());
    text->SetTimeScale(BattleTimeScaleOf(unit));
    if (fontSize > 0) text->SetFontSize(fontSize);
    text->Show(content);
}

void ShowText(BattleUnit& unit, engine::Color color, float height, int fontSize, const std::string& content) {
    ShowText(unit, FloatingText::Create(unit.moveableTransform(), color, height), fontSize, content);
}

void ShowText(BattleUnit& unit, engine::Color color, engine::Vector2 position, int fontSize,
              const std::string& content) {
    ShowText(unit, FloatingText::Create(unit.moveableTransform(), color, position), fontSize, content);
}

void SpawnEffectAt(BattleUnit& unit, const std::string& name, engine::Vector3 position, float despawn) {
    if (unit.battleExecuter && !name.empty()) unit.battleExecuter->SpawnEffect(name, position, despawn);
}

// The level-2 value of a worn suit for the member's rank; none for a monster or a suit not worn.
std::optional<float> SuitValue(const BattleUnit& unit, EquipmentSuitName suit) {
    const auto& member = unit.characterData;
    if (!member || !member->CheckSuitAvailable(suit, EquipmentSuitBuffLevel::Level2)) return std::nullopt;
    const auto config = ConfigLoader::GetEquipmentSuitConfigByName(suit);
    if (!config) return std::nullopt;
    return config->GetSuitValueByRank(member->GetSuitRank(suit));
}

// values[1] of the unit's team bonus of that type, when the side has it and its row exists.
std::optional<int> TeamAdditionValue(const BattleUnit& unit, TeamAdditionType type) {
    const auto level = unit.teamAdditionDict.find(type);
    if (level == unit.teamAdditionDict.end()) return std::nullopt;
    const auto config = TeamAdditionPanel::FindTeamAdditionConfig(type, level->second);
    if (!config || config->values.size() < 2) return std::nullopt;
    return config->values[1];
}

bool HoldsDebuff(const BattleUnit& unit) {
    return std::any_of(unit.buffs().begin(), unit.buffs().end(),
                       [](const auto& buff) { return buff && buff->buffCategory() == BuffCategory::Debuff; });
}

// The percentage bonuses of a hit from the attacker's and the target's buffs, team bonuses and suits.
float ExtraPercentage(BattleUnit& target, BattleUnit* source, const DamageInfo& info) {
    // Sums percentage points and does not multiply: 20 + 15 - 10 makes 25. It also uses up one-hit
    // bonuses, 屏息凝神 and the missile's oneTarget, so it must be called exactly once per hit.
    float extra = 0;
    if (source) {
        if (!info.isNormalAttack)
            if (const BuffBase* buff = source->FindBuff(BuffType::技能伤害增幅, false))
                extra += static_cast<float>(buff->value);
        if (!info.isReflection)
            if (const BuffBase* buff = source->FindBuff(BuffType::屏息凝神, false)) {
                // The value is read before RemoveBuff, after which the pointer may no longer be
                // valid.
                extra += static_cast<float>(buff->value);
                source->RemoveBuff(BuffType::屏息凝神, false);
            }
        if (const auto value = TeamAdditionValue(*source, TeamAdditionType::气吞山河); value && HoldsDebuff(target))
            extra += static_cast<float>(*value);
        if (const auto value = TeamAdditionValue(*source, TeamAdditionType::七窍玲珑)) {
            // The speed lead counts point for point up to the bonus value. With speeds 130 and 100
            // and a value of 20 the lead of 30 adds 20; a slower attacker adds 0. The inner max
            // keeps the upper bound from falling below the lower one, which std::clamp requires.
            const std::int64_t faster = static_cast<std::int64_t>(source->attribute().speed) - target.attribute().speed;
            extra += static_cast<float>(std::clamp<std::int64_t>(faster, 0, std::max(*value, 0)));
        }
        if (const auto value = TeamAdditionValue(*source, TeamAdditionType::心无旁骛); value && source->m_DodgeSucceed)
            extra += static_cast<float>(*value);
        if (const auto value = SuitValue(*source, EquipmentSuitName::火焰之力)) extra += *value;
    }
    if (const auto value = SuitValue(target, EquipmentSuitName::冰霜之力)) extra -= *value;
    if (const auto value = SuitValue(target, EquipmentSuitName::第一枪); value && target.hp >= target.maxHp)
        extra += *value;
    if (source) {
        if (const auto value = SuitValue(*source, EquipmentSuitName::集中火力)) {
            auto* runner = source->behaviourRunner();
            auto* missile = runner ? dynamic_cast<BB_导弹兵*>(runner->battleBehaviour()) : nullptr;
            // The flag is worth the bonus once; clearing it keeps the next hit from earning it
            // again.
            if (missile && missile->oneTarget) {
                extra += *value;
                missile->oneTarget = false;
            }
        }
        // Works together with ExecuteAction, which leaves 隐蔽 on this member during its action when
        // the exclusive gear is worn. The attacker can therefore still be concealed when the hit
        // lands.
        if (source->characterData && source->characterData->id == CONCEALED_STRIKER_ID &&
            source->HasBuff(BuffType::隐蔽, false)) {
            const float exclusive = source->characterData->GetExclusiveValue();
            if (exclusive > 0) extra += exclusive;
        }
    }
    return extra;
}

// The first buff of that type in the unit's list, kept alive while the hit works with it (a shield
// or a guard may remove itself when its value runs out).
std::shared_ptr<BuffBase> FirstBuff(const BattleUnit& unit, BuffType type, std::optional<bool> stackable) {
    // With no stackable given, either kind matches. The shared pointer keeps the buff valid even
    // if it is erased from the unit's list meanwhile.
    for (const auto& buff : unit.buffs())
        if (buff && buff->buffType == type && (!stackable || buff->stackable == *stackable)) return buff;
    return nullptr;
}

// The first shield absorbs the energy part first. True when it absorbed the whole hit.
bool AbsorbByShield(BattleUnit& target, DamageInfo& info) {
    // A shield of 100 against 30 energy and 90 physical falls to 70, then to 0, and 20 physical
    // remain. Against 120 energy it leaves 20 energy and the physical part untouched. A second
    // shield in the list does not help with the same hit.
    const std::shared_ptr<BuffBase> shield = FirstBuff(target, BuffType::护盾, std::nullopt);
    if (!shield) return false;
    // A lambda, since the value has to be read again after each ModifyValue. The max keeps a
    // negative value from turning into a huge unsigned one.
    auto remaining = [&shield] { return static_cast<std::uint64_t>(std::max<std::int64_t>(shield->value, 0)); };
    if (remaining() < info.energyDamage) {
        info.energyDamage -= remaining();
        shield->ModifyValue(-shield->value);
        return false;
    }
    // At this point the energy part is no larger than the shield's signed value, so the cast
    // cannot overflow.
    shield->ModifyValue(-static_cast<std::int64_t>(info.energyDamage));
    info.energyDamage = 0;
    if (remaining() < info.physicalDamage) {
        info.physicalDamage -= remaining();
        shield->ModifyValue(-shield->value);
        return false;
    }
    shield->ModifyValue(-static_cast<std::int64_t>(info.physicalDamage));
    return true;
}

engine::Vector2 NumberPosition(float x, float y, FaceDirection facing) {
    // Mirrors the horizontal offset so that the numbers appear on the side away from the facing:
    // to the right of a unit looking left.
    return {facing == FaceDirection::Left ? x : -x, y};
}

void ShowDamageNumbers(BattleUnit& unit, const DamageInfo& info, const std::string& prefix) {
    const int fontSize = info.isCri ? 50 : 40;
    const FaceDirection facing = unit.faceDirection();
    // A mixed hit shows two numbers, and this and the block below give them different offsets so
    // that they do not overlap. The prefix stands before both.
    if (info.damageType == DamageType::物理 || info.damageType == DamageType::混合) {
        const engine::Vector2 at = info.isCri ? NumberPosition(10, 40, facing) : NumberPosition(40, 80, facing);
        ShowText(unit, info.isCri ? ColorDefine::PHYSICAL_CRI_COLOR : ColorDefine::PHYSICAL_DAMAGE_COLOR, at, fontSize,
                 prefix + BigIntegerExtensions::ToUnitString(info.physicalDamage, DIGITS));
    }
    if (info.damageType == DamageType::能量 || info.damageType == DamageType::混合) {
        const engine::Vector2 at = info.isCri ? NumberPosition(50, 30, facing) : NumberPosition(60, 60, facing);
        ShowText(unit, info.isCri ? ColorDefine::ENERGY_CRI_COLOR : ColorDefine::ENERGY_DAMAGE_COLOR, at, fontSize,
                 prefix + BigIntegerExtensions::ToUnitString(info.energyDamage, DIGITS));
    }
}

bool EveryUnitDead(const std::vector<BattleUnit*>& team) {
    // Empty places count as dead, and so does a team without units, for which all_of is true.
    return std::all_of(team.begin(), team.end(), [](const BattleUnit* unit) { return !unit || unit->isDead(); });
}

// A uniform value of [0, 1] from the battle's random source, so a seed replays the drops.
float DropRoll(BattleExecuter& executer) {
    // The distribution excludes its upper bound, so the next float above 1 is passed to make 1
    // itself possible.
    return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(executer.Simulation().Random());
}

// Relies on the unit's hit points already being 0: the dying monster counts as dead in
// EveryUnitDead, so the last one to fall triggers the wave's rewards.
void CountMonsterDeath(BattleUnit& self, BattleExecuter& executer) {
    ++BattleExecuter::monsterKilledCount;
    TA01MissionPage::RecordMonsterKilled(executer.blueTeam);
    // Outside 主战场 single monsters drop nothing; there is just the reward for the whole wave.
    if (executer.battleFieldType != BattleFieldType::主战场) {
        if (EveryUnitDead(executer.redTeam)) executer.DropWaveBattleRewards(true);
        return;
    }
    // Gold and training book are rolled separately, so a monster may drop both, one or neither.
    // The order of the two rolls is part of what a seed replays.
    if (DropRoll(executer) > DROP_CHANCE) executer.DropBattleReward(self.GetFootPosition(), self.m_GoldReward);
    if (DropRoll(executer) > DROP_CHANCE) executer.DropBattleReward(self.GetFootPosition(), self.m_TrainingBookReward);
    if (EveryUnitDead(executer.redTeam)) executer.DropWaveBattleRewards(false);
}

// Bound to the unit: a unit that goes away mid-sequence stops it.
engine::Task<void> DeathSequence(BattleUnit& self) {
    // Set before anything else, because listeners and buff reactions below may call
    // RefreshDeadStatus, which would otherwise start a second death.
    self.m_IsDeading = true;
    if (self.isMonster && self.battleExecuter) CountMonsterDeath(self, *self.battleExecuter);
    // Listeners are told while the unit still holds its buffs; they are cleared right after.
    self.onDead.Invoke(&self);
    self.ClearBuffs();

    // Stays 0 without an animator or a death animation, and the sequence then goes straight on to
    // the fade.
    float length = 0;
    if (self.animator)
        if (auto entry = self.animator->Play(AnimationType::Dead, BattleTimeScaleOf(self)))
            length = entry->AnimationDuration();
    auto animation = engine::DelayScaledAsync(length);
    co_await animation;

    engine::CanvasGroup* group = self.canvasGroup();
    engine::Tweens::Kill(group);
    engine::Tween fade;
    // Tested again after the wait: the fade starts just if the unit is still dying.
    if (self.m_IsDeading)
        fade = engine::Tweens::Fade(group, 0.0f, DEATH_FADE_SECONDS).SetTimeScale(BattleTimeScaleOf(self));
    auto end = engine::DelayScaledAsync(DEATH_END_SECONDS);
    co_await end;
    // Dead ends transparent, so that no later check mistakes it for a unit that has not died yet.
    if (fade.IsActive()) fade.Complete();
    self.m_IsDeading = false;
}

// The figure root jerks back against the facing and returns, at the battle's speed.
void ShakeFigure(BattleUnit& unit) {
    engine::RectTransform* root = unit.moveableTransform();
    if (!root) return;
    // A shake that is cut short would leave the root displaced, so the old one is stopped and the
    // position reset before the new one starts.
    engine::Tweens::Kill(root);
    root->SetAnchoredPosition({0, 0});
    engine::Transform* figure = unit.directionalTransform();
    // With right.x 1 the figure moves to -15, mirrored with -1 to +15; in both cases backwards.
    const float x = (figure ? figure->Right().x : 1.0f) * SHAKE_DISTANCE;
    engine::Tweens::AnchorPos(root, {x, 0}, SHAKE_SECONDS)
        .SetLoops(SHAKE_LOOPS, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear)
        .SetTimeScale(BattleTimeScaleOf(unit))
        .SetTarget(root);
}

// The figure drawn with the hit material for a moment.
engine::Task<void> FlashAsync(BattleUnit& unit) {
    // The graphic may disappear during the wait, so it is held by a reference and tested again
    // before the material is put back.
    engine::Ref<engine::SkeletonGraphic> graphic(unit.animator ? unit.animator->skeletonGraphic() : nullptr);
    if (graphic) graphic->SetMaterialName(unit.m_HitMaterial);
    auto wait = BattleDelay(unit, HIT_FLASH_WAIT);
    co_await wait;
    // Restores the stored original instead of what was set before the flash. With two overlapping
    // flashes the latter would be the hit material, which would then stay.
    if (graphic) graphic->SetMaterialName(unit.m_OriginalMaterial);
}

}  // namespace

// Reads the attribute, while RefreshDeadStatus reads hp. ChangeHp writes both together, so hit
// points should be changed through it.
bool BattleUnit::isDead() const { return m_Attribute.hp == 0; }

void BattleUnit::ChangeHp(std::uint64_t targetHp, bool skipDead) {
    targetHp = std::min(targetHp, maxHp);
    m_Attribute.hp = targetHp;
    hp = targetHp;
    if (m_HpSlider) m_HpSlider->SetValue(AmountToFloat(targetHp));
    if (m_HpLabel) m_HpLabel->SetText(BigIntegerExtensions::ToUnitString(targetHp, DIGITS));
    // With skipDead the unit stays at 0 without dying until RefreshDeadStatus is called, for
    // instance at the end of its turn.
    if (targetHp == 0 && !skipDead) RefreshDeadStatus();
}

void BattleUnit::FillHpToAttribute() {
    // The maximum must be raised before ChangeHp, which clamps to it. With the old maximum still
    // 0, a unit of 500 would be set to 0 and begin to die.
    maxHp = m_Attribute.hp;
    if (m_HpSlider) m_HpSlider->SetMaxValue(AmountToFloat(maxHp));
    ChangeHp(maxHp, false);
}

// Can be called at any time: a death begins once, and not again while it runs, while the death
// animation is current or after the figure has faded out.
void BattleUnit::RefreshDeadStatus() {
    if (hp != 0 || m_IsDeading) return;
    if (animator && animator->currentAnimation() == AnimationType::Dead) return;
    if (canvasGroup()->Alpha() == 0) return;
    Dead();
}

// Returns before the sequence is over; m_IsDeading tells the others that it is still running.
void BattleUnit::Dead() { DeathSequence(*this).Forget(); }

// The stages run in a fixed order: dodge, bonuses, concealment, shield, parry, guard, hit points,
// reflection, display. Each works on the amounts the previous one left in this call's own copy of
// the hit. The source may be null.
engine::Task<void> BattleUnit::ApplyDamage(DamageInfo damageInfo) {
    BattleUnit* source = damageInfo.damageSource.Get();
    std::string prefix;

    if (!damageInfo.isHit) {
        // Remembered until the end of this unit's next turn, where it strengthens its own hits
        // through 心无旁骛.
        m_DodgeSucceed = true;
        ChangeHp(hp, damageInfo.skipDead);
        ShowText(*this, ColorDefine::MISS_COLOR, 80, 30, StringExtensions::Translate("Miss"));
        if (characterData && characterData->id == FAREWELL_MEMBER_ID)
            if (auto* skill = dynamic_cast<临别赠礼*>(SkillFactory::FindSkill(临别赠礼::TYPE)))
                skill->OnExecute(this, true).Forget();
        auto wait = BattleDelay(*this, HIT_END_WAIT);
        co_await wait;
        co_return;
    }

    // Effects given with the hit itself win over those of the attacker; without either, the
    // defaults apply.
    const AttackEffects effects =
        damageInfo.effects ? *damageInfo.effects : (source ? source->effects() : AttackEffects{});
    SpawnEffectAt(*this, damageInfo.isCri ? effects.criHit : effects.hit, GetHitPosition(), HIT_EFFECT_DESPAWN);

    // Computed before concealment is tested, so the attacker's one-hit bonuses are used up even by
    // a hit that concealment swallows.
    float extra = ExtraPercentage(*this, source, damageInfo);

    // Concealment cancels one whole hit and is lost by it. With both kinds held, 隐蔽 goes first and
    // 战术隐蔽 remains for the next hit. Reflected damage passes through and leaves both in place.
    if (!damageInfo.isReflection && (HasBuff(BuffType::隐蔽, false) || HasBuff(BuffType::战术隐蔽, false))) {
        RemoveBuff(HasBuff(BuffType::隐蔽, false) ? BuffType::隐蔽 : BuffType::战术隐蔽, false);
        auto wait = BattleDelay(*this, HIT_END_WAIT);
        co_await wait;
        co_return;
    }
    // A hit that lands ends 噩梦, so the unit is no longer kept from acting by it in CheckAction.
    if (HasBuff(BuffType::噩梦, false)) RemoveBuff(BuffType::噩梦, false);
    // Fired before bonuses, shield and parry change the amounts, unlike onInjured, which comes
    // after them.
    if (source) source->onInflictDamage.Invoke(source, damageInfo);

    // Ice against 极寒 adds 100 points. Together with 25 from elsewhere the factor is 1.25, and a
    // part of 200 grows to 450.
    if (damageInfo.damageEffect == DamageProperty::冰 && HasBuff(BuffType::极寒, false)) extra += BATTLE_UNIT_DAMAGE_HUNDRED;
    if (extra != 0) {
        const float factor = extra * FormulaValueDefine::pointZeroOne;
        damageInfo.physicalDamage = ApplyExtraPercentage(damageInfo.physicalDamage, factor);
        damageInfo.energyDamage = ApplyExtraPercentage(damageInfo.energyDamage, factor);
    }

    // A hit absorbed whole ends here: no parry roll, no onInjured, no reflection and no number.
    if (AbsorbByShield(*this, damageInfo)) {
        auto wait = BattleDelay(*this, HIT_END_WAIT);
        co_await wait;
        co_return;
    }

    // Drawn before the parry value is looked at, so a hit that gets this far takes its share of
    // the battle's random numbers whether or not the unit can parry.
    RandomSource parryRoll = DrawSource(*this);
    if (!damageInfo.isReflection && m_Attribute.parry > 0 &&
        CommonUtils::HitProbability(m_Attribute.parry, 0.0f, BATTLE_UNIT_DAMAGE_HUNDRED, parryRoll)) {
        damageInfo.energyDamage = Parried(damageInfo.energyDamage);
        damageInfo.physicalDamage = Parried(damageInfo.physicalDamage);
        prefix = StringExtensions::Translate("格挡");
    }

    if (!damageInfo.isIndirect) {
        // Holding the shared pointer keeps the guard alive if ApplyBuff makes it remove itself. It
        // works on the amounts left after a parry.
        const std::shared_ptr<BuffBase> held = FirstBuff(*this, BuffType::守护增幅, false);
        if (auto* guard = dynamic_cast<守护增幅*>(held.get())) guard->ApplyBuff(damageInfo);
    }

    if (!damageInfo.isCommander && !damageInfo.isReflection) {
        if (animator) animator->Play(AnimationType::Hurt, BattleTimeScaleOf(*this));
        if (damageInfo.isCri && source) source->onCritical.Invoke(source, damageInfo);
    }
    // Listeners get the final amounts while hp still holds the value from before the hit.
    onInjured.Invoke(this, damageInfo);

    // Capped at the remaining hit points because the subtraction is unsigned: 40 + 30 against 50
    // takes 50 and ends at 0 instead of wrapping round.
    const std::uint64_t total = std::min(SaturatingAdd(damageInfo.physicalDamage, damageInfo.energyDamage), hp);
    ChangeHp(hp - total, damageInfo.skipDead);

    // The test of isReflection stops two reflecting units from throwing the same damage back and
    // forth without end. The reflection is computed from the parts after shield and parry, before
    // the cap at the remaining hit points.
    if (m_Attribute.damageReflection > 0 && !damageInfo.isReflection && !damageInfo.isCommander && source) {
        try {
            auto reflected = source->ApplyDamage(
                BattleExecuter::CalculateReflectionDamage(source, damageInfo, m_Attribute.damageReflection));
            co_await reflected;
        } catch (const std::exception& e) {
            // The hit points are already changed at this point; a failed reflection costs just the
            // display of this hit.
            engine::Log::Error(std::string("Reflected hit failed: ") + e.what());
            co_return;
        }
    }

    // Replaces no parry text, since a reflected hit is never parried above.
    if (damageInfo.isReflection) prefix = StringExtensions::Translate("反伤");
    ShowDamageNumbers(*this, damageInfo, prefix);

    if (!damageInfo.isCommander && !damageInfo.isReflection) {
        ShakeFigure(*this);
        auto flash = FlashAsync(*this);
        co_await flash;
    }

    // A reflected hit returns without a pause, because the ApplyDamage that caused it is awaiting
    // it and pauses itself.
    if (damageInfo.isReflection) co_return;
    auto wait = BattleDelay(*this, HIT_END_WAIT);
    co_await wait;
}

// The hit is taken by value, so it stays valid through the wait whatever the caller does with its
// own.
engine::Task<void> BattleUnit::DelayApplyDamage(int time, DamageInfo damageInfo) {
    auto wait = BattleDelay(*this, time);
    co_await wait;
    auto hit = ApplyDamage(damageInfo);
    co_await hit;
}

engine::Task<void> BattleUnit::ApplyHeal(std::uint64_t healHp, bool ignoreDead, bool isCri) {
    // Ordinary heals do nothing to the dead. Revive passes ignoreDead to lift a unit from 0.
    if (isDead() && !ignoreDead) co_return;
    extraHp = 0;
    if (HasBuff(BuffType::重伤, false)) healHp /= 2;
    // At 80 of 100 a heal of 50 finds 20 missing: 20 are restored and shown, and extraHp keeps the
    // surplus 30. 重伤 halves the heal before this split, rounding down.
    const std::uint64_t missing = maxHp > hp ? maxHp - hp : 0;
    const std::uint64_t effective = std::min(healHp, missing);
    extraHp = healHp >= missing ? healHp - missing : 0;
    ChangeHp(hp + effective, false);
    const std::string amount = "+" + BigIntegerExtensions::ToUnitString(effective, DIGITS);
    if (isCri) ShowText(*this, ColorDefine::HEAL_COLOR, 75, 50, amount + "!");
    else ShowText(*this, ColorDefine::HEAL_COLOR, 60, 35, amount);
    auto wait = BattleDelay(*this, HIT_END_WAIT);
    co_await wait;
}

engine::Task<void> BattleUnit::ApplyHeal(BattleUnit* sourceUnit, std::uint64_t healHp, bool ignoreDead) {
    bool isCri = false;
    if (sourceUnit) {
        onHealed.Invoke(this, sourceUnit);
        // Collected on the healer, whose OnActionEnded passes the list to onHealing. A unit healed
        // twice in a turn is listed twice.
        sourceUnit->m_HealingTargets.push_back(this);
        const UnitAttribute& healer = sourceUnit->attribute();
        RandomSource rng = DrawSource(*this);
        if (CommonUtils::HitProbability(healer.cri, 0.0f, BATTLE_UNIT_DAMAGE_HUNDRED, rng)) {
            // A critical heal is scaled by criDamage as a percentage of the whole amount: 150
            // turns 200 into 300.
            healHp = FloatToAmount(healer.criDamage * AmountToFloat(healHp) * FormulaValueDefine::pointZeroOne);
            isCri = true;
        }
    }
    auto heal = ApplyHeal(healHp, ignoreDead, isCri);
    co_await heal;
}

engine::Task<void> BattleUnit::ApplyHealRate(float healRate, bool ignoreDead) {
    // Rates outside 0 to 1 are clamped, and the share is taken of maxHp, not of the present hit
    // points: 0.25 of 1000 heals 250.
    const float rate = std::clamp(healRate, 0.0f, FormulaValueDefine::one);
    auto heal = ApplyHeal(FloatToAmount(rate * AmountToFloat(maxHp)), ignoreDead, false);
    co_await heal;
}

engine::Task<void> BattleUnit::Revive(float recoverHpRate) {
    // A death still in progress would go on to fade the figure out after it was revived, so it is
    // allowed to finish first, up to the deadline.
    if (m_IsDeading) {
        const double deadline = engine::Time::ElapsedTime() + REVIVE_WAIT_SECONDS;
        auto dying = engine::WaitUntilAsync(
            [this, deadline] { return !m_IsDeading || engine::Time::ElapsedTime() >= deadline; });
        co_await dying;
    }
    ShowText(*this, ColorDefine::BUFF_COLOR, 80, 0, StringExtensions::Translate("复活"));
    if (moveableTransform()) SpawnEffectAt(*this, REVIVE_FX, moveableTransform()->Position(), REVIVE_FX_DESPAWN);
    // This branch just brings the figure back. The heal below also applies to a unit that was not
    // dead.
    if (isDead()) {
        if (animator) {
            // Removes the death pose before Idle starts, so that it does not linger on the main
            // track.
            if (auto* state = animator->animationState()) state->ClearTrack(0);
            animator->Play(AnimationType::Idle, BattleTimeScaleOf(*this));
        }
        engine::CanvasGroup* group = canvasGroup();
        engine::Tweens::Kill(group);
        // The figure shows half transparent at once and fades in fully after the pause. Earlier
        // fades are stopped first, as they would fight over the same alpha.
        group->SetAlpha(0.5f);
        auto wait = BattleDelay(*this, REVIVE_FADE_WAIT);
        co_await wait;
        engine::Tweens::Fade(canvasGroup(), 1.0f, DEATH_FADE_SECONDS).SetTimeScale(BattleTimeScaleOf(*this));
    }
    // The hit points are still 0 for a dead unit, so without ignoreDead this heal would be
    // refused.
    auto heal = ApplyHealRate(recoverHpRate, true);
    co_await heal;
    if (auto* runner = behaviourRunner())
        if (auto* android = dynamic_cast<BB_仿生人*>(runner->battleBehaviour())) android->ProcessBuff();
}

// In a battle the source is split from the battle's own, so rolls follow its seed. Without an
// executer a new one is seeded from the default generator.
RandomSource DrawSource(const BattleUnit& unit) {
    return unit.battleExecuter ? unit.battleExecuter->SplitRandom() : RandomSource(DefaultRandom()());
}

}  // namespace game
