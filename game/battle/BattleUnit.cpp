// The battle unit's model and set-up: from a member or a monster, the field's statistics and hit
// points, the grid location, the figure and its points, the in-battle recomputation of a member, the
// pool hooks and the acting order.
#include "game/battle/BattleUnit.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/anim/Skeleton.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/view/GhostTrailEffect.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/data/config/MonsterSpecialConfig.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/events/special/AmplificationPanel.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/progression/spacetime/SpaceTimePageSurvey.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/battleline/RegimentBattlelinePanel.hpp"
#include "game/roster/CareerRarityPanel.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/roster/TeamAdditionPanel.hpp"
#include "game/ui/PrefabSpawner.hpp"

namespace game {

namespace {
// Compared with a strict greater-than in InitMonsterAsync: a monster of rarity 4 gets no
// personality addition, one of rarity 5 does.
constexpr int PERSONALITY_RARITY = 4;
// Replaces the speed computed from the monster's growth, before the weekly buff is applied on top
// of it.
constexpr int STORM_BOSS_SPEED = 96;

// The attribute-bonus table of field buffs.
void ApplyAttributeBuff(UnitAttribute& attribute, AttributeType type, float v) {
    // Four of the types add v as it stands, while speed takes v as a percentage of its present
    // value. A type without a case leaves the attribute unchanged.
    switch (type) {
        case AttributeType::物理伤害减免:
            attribute.physicalDamageReduce += v;
            break;
        case AttributeType::能量伤害减免:
            attribute.energyDamageReduce += v;
            break;
        case AttributeType::速度:
            // A speed of 96 with v at 25 gains 24 and becomes 120; a negative v slows the unit the
            // same way.
            attribute.speed =
                WrappingAdd(attribute.speed, engine::SaturatingToInt((v / 100) * static_cast<float>(attribute.speed)));
            break;
        case AttributeType::闪避率:
            attribute.dodge += v;
            break;
        case AttributeType::伤害反弹:
            attribute.damageReflection += v;
            break;
        default:
            break;
    }
}

// amount × factor, formed in double precision and truncated.
std::uint64_t Reduced(std::uint64_t amount, float factor) {
    // The float factor is widened first, so its rounding error survives the product: 0.9f lies
    // just under 0.9, and 1000 becomes 899, where the single-precision product in Scaled comes to
    // 900.
    return engine::SaturatingCast<std::uint64_t>(static_cast<double>(factor) * static_cast<double>(amount));
}

// factor × amount in single precision, truncated.
std::uint64_t Scaled(std::uint64_t amount, float factor) { return FloatToAmount(factor * AmountToFloat(amount)); }

// Turns an addition counted in percent into the share that remains: 20 leaves a factor of about
// 0.8, and 0 leaves the monster's value as it was.
float SurveyFactor(SpaceTimeSurveyType type) { return 1 - 0.01f * SpaceTimePageSurvey::GetCurrentSurveyAddition(type); }

// The damage factor scales both physical and energy damage, the def factor both defences;
// CommonInit applies them to the red side.
struct TA01Multipliers {
    float damage;
    float def;
};

// With {0.4, 1.8} a monster of 1000 damage and 1000 defence ends at 400 and 1800. A difficulty
// without a case keeps its values through the factors of 1.
TA01Multipliers MultipliersOf(TA01BossDifficulty difficulty) {
    switch (difficulty) {
        case TA01BossDifficulty::简单:
            return {0.3f, 1.0f};
        case TA01BossDifficulty::普通:
            return {0.4f, 1.8f};
        case TA01BossDifficulty::困难:
            return {1.0f, 2.0f};
        case TA01BossDifficulty::寒冬:
            return {1.2f, 2.1f};
        default:
            return {1.0f, 1.0f};
    }
}

// A missing key counts as 0, so callers can add the result without checking whether the activity
// grants that bonus.
int ValueOr(const std::map<AttributeType, int>& values, AttributeType key) {
    auto found = values.find(key);
    return found == values.end() ? 0 : found->second;
}

// The point attachment `name` in the slot of that name, or none.
std::shared_ptr<engine::Attachment> PointAttachment(engine::Skeleton* skeleton, const std::string& name) {
    // The slot is checked before the attachment is looked up, and an attachment of another type
    // counts as missing, so callers have only null to test.
    if (!skeleton || !skeleton->FindSlot(name)) return nullptr;
    std::shared_ptr<engine::Attachment> attachment = skeleton->GetAttachment(name, name);
    return attachment && attachment->type == engine::AttachmentType::Point ? attachment : nullptr;
}
}  // namespace

// The counter starts at 1 and only grows, so a unit created later holds the larger number, which
// CompareTo uses on equal speed.
std::uint64_t BattleUnit::NextIdentity() {
    static std::uint64_t s_Identity = 0;
    return ++s_Identity;
}

// ---- properties ----

void BattleUnit::SetUnitConfig(std::shared_ptr<MonsterConfig> config) {
    if (!config) {
        // The typed empty pointer selects the CharacterConfig overload; a bare nullptr would fit
        // both overloads and not compile. The unit then counts as no monster and has no
        // configuration.
        SetUnitConfig(std::shared_ptr<CharacterConfig>());
        return;
    }
    isMonster = true;
    // Read before the move below, which leaves config empty.
    careerConfig = config->careerConfig();
    m_UnitConfig = std::move(config);
}

void BattleUnit::SetUnitConfig(std::shared_ptr<CharacterConfig> config) {
    isMonster = false;
    // The career comes from the member's data and not from the config passed in, so characterData
    // has to be current here; without a member the career is null.
    careerConfig = characterData ? characterData->careerConfig() : nullptr;
    m_UnitConfig = std::move(config);
}

void BattleUnit::SetEnableGhostTrailEffect(bool value) {
    // The value is kept even without an effect component, so the getter reports what was asked for
    // and not what is showing.
    m_EnableGhostTrailEffect = value;
    if (m_GhostTrailEffect) m_GhostTrailEffect->SetEnabled(value);
}

void BattleUnit::SetFaceDirection(FaceDirection value) {
    m_FaceDirection = value;
    if (animator) animator->SetFaceDirection(value);
}

engine::CanvasGroup* BattleUnit::canvasGroup() {
    if (!m_CanvasGroup) {
        engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
        m_CanvasGroup = group ? group : GetGameObject()->AddComponent<engine::CanvasGroup>();
    }
    return m_CanvasGroup.Get();
}

std::string BattleUnit::unitName() const { return m_UnitConfig ? m_UnitConfig->GetName() : std::string(); }

RaceType BattleUnit::raceType() const { return m_UnitConfig ? m_UnitConfig->raceType : RaceType{}; }

float BattleUnit::hpRatio() const {
    // Without this return a unit with no maximum would compute 0 / 0, which is NaN.
    if (maxHp == 0) return 0;
    return static_cast<float>(static_cast<double>(hp)) / static_cast<float>(static_cast<double>(maxHp));
}

AttackType BattleUnit::attackType() const {
    // Only attackAnimation decides, so it must be set before this is asked. Idle, the value for a
    // member without a weapon, counts as close combat.
    return attackAnimation == AnimationType::Shoot || attackAnimation == AnimationType::DoubleShoot ? AttackType::远程
                                                                                                    : AttackType::近战;
}

DamageType BattleUnit::damageType() const {
    // Goes through the unit's configuration, not the careerConfig field, which for a member is
    // filled from its CharacterData.
    const auto career = m_UnitConfig ? m_UnitConfig->careerConfig() : nullptr;
    return career ? career->damageType : DamageType{};
}

AttackEffects BattleUnit::effects() const {
    // A weapon's own effects come first. Monsters have no weapon, since InitMonsterAsync clears
    // it, so their attack type picks one of the two common sets.
    if (primaryWeaponData) return primaryWeaponData->effects;
    return attackType() == AttackType::远程 ? AttackEffects::commonShoot : AttackEffects::commonAttack;
}

engine::Transform* BattleUnit::directionalTransform() const { return animator ? animator->GetTransform() : nullptr; }

// ---- set-up ----

engine::Task<void> BattleUnit::InitCharacterAsync(BattleExecuter* executer, std::shared_ptr<CharacterData> character,
                                                  int slot, UnitForce force) {
    // Statistics, hit points and location are set before the wait for the figure's dressing; the
    // weapon, attack animation and reference points follow after it.
    if (!character) throw std::invalid_argument("BattleUnit: no member to set up");
    battleExecuter = executer;
    // Assigned before SetUnitConfig, which reads the career from it.
    characterData = character;
    SetUnitConfig(character->config());
    // Slot and side have to be in place before CommonInit, which derives the grid location and
    // facing from them.
    m_Index = slot;
    m_UnitForce = force;
    // The reset drops the statistics of an earlier set-up, so the member's own are not appended to
    // them.
    m_Attribute.Reset().Append(character->attribute());
    ApplySpecialEventAmplification();
    rarity = character->rarity;
    careerRarityPassiveLevel = careerConfig ? CareerRarityPanel::GetPassiveLevel(careerConfig->career) : 0;
    CommonInit();

    // A unit used before may still carry a monster's figure. Its buffs and devices are cleared
    // first, then the figure goes back to the monster factory; a member's figure is kept and
    // dressed anew.
    if (animator && !dynamic_cast<CharacterAnimator*>(animator.Get())) {
        OnDespawned();
        MonsterFactory::Despawn(animator.Get());
        animator = nullptr;
    }
    if (!animator) animator = CharacterFactory::Spawn(m_AnimatorRoot.Get());
    auto* figure = dynamic_cast<CharacterAnimator*>(animator.Get());
    if (!figure) throw std::runtime_error("BattleUnit: no member figure for " + character->GetName());
    auto dressing = figure->InitAsync(character);
    co_await dressing;

    primaryWeaponData = character->GetPrimaryWeapon();
    // Without a weapon the animation is Idle, and attackType below then answers close combat.
    attackAnimation = primaryWeaponData ? primaryWeaponData->attackAnimation() : AnimationType::Idle;
    engine::SkeletonGraphic* graphic = animator->skeletonGraphic();
    m_SkeletonTransform = graphic ? graphic->GetTransform() : nullptr;
    std::string pointName;
    if (character->isUnique()) {
        // A figure of its own has one point: the attack type alone decides, never a double animation.
        const bool ranged = attackType() == AttackType::远程;
        attackAnimation = ranged ? AnimationType::Shoot : AnimationType::Attack;
        pointName = ranged ? SHOOT_POINT_NAME : ATTACK_POINT_NAME;
    } else if (primaryWeaponData) {
        pointName = primaryWeaponData->skeletonPoint;
    }
    engine::Skeleton* skeleton = animator->skeleton();
    // A plain pointer that does not own the slot, so it has to be looked up again whenever the
    // figure changes.
    m_PointSlot = skeleton ? skeleton->FindSlot(pointName) : nullptr;
    std::shared_ptr<engine::Attachment> point = PointAttachment(skeleton, pointName);
    // A missing point is logged and set-up goes on, leaving the point stored below null.
    if (!point) engine::Log::Error("Cannot find " + pointName + " attachment at " + character->GetName());
    // One point is stored and the other cleared, so a unit that changes between ranged and close
    // combat does not keep the point of its former weapon.
    if (attackType() == AttackType::远程) {
        m_ShootPoint = point;
        m_AttackPoint = nullptr;
    } else {
        m_AttackPoint = point;
        m_ShootPoint = nullptr;
    }
    // Comes last because it needs the dressed figure and the starting direction that CommonInit
    // chose.
    OnAnimatorLoaded();
}

engine::Task<void> BattleUnit::InitMonsterAsync(BattleExecuter* executer, std::shared_ptr<MonsterConfig> monsterConfig,
                                                std::shared_ptr<MonsterSpawnConfig> monsterSpawnConfig,
                                                std::shared_ptr<MonsterSpecialConfig> monsterSpecialConfig, int slot,
                                                UnitForce force, bool isLevelBossFloor) {
    // The special row is not checked because it is optional: without one its values are simply not
    // applied.
    if (!monsterConfig || !monsterSpawnConfig) throw std::invalid_argument("BattleUnit: no monster row to set up");
    // Cleared before CommonInit, which tells members from monsters by this pointer when it looks
    // up stored hit points. It also makes RefreshCharacterAttribute do nothing for a monster.
    characterData = nullptr;
    primaryWeaponData = nullptr;
    battleExecuter = executer;
    SetUnitConfig(monsterConfig);
    rarity = monsterSpawnConfig->rarity;
    careerRarityPassiveLevel = 0;
    m_MonsterSpawnConfig = monsterSpawnConfig;

    const float attrRate = monsterSpawnConfig->attrRate;
    // Growth by level and rarity fills m_Attribute first; the rate, personality, special values
    // and field adjustments then build on it in that order.
    UnitAttribute::CalculateAttributeGrowth(monsterConfig->baseAttribute, monsterSpawnConfig->level,
                                            monsterSpawnConfig->rarity, m_Attribute);
    m_Attribute.Growth(attrRate);
    // The square root makes the damage additions rise more slowly than the rate: a rate of 1 adds
    // 1 to each, a rate of 4 adds 2.
    const float addition = std::sqrt(attrRate);
    m_Attribute.physicalDamageAddition += addition;
    m_Attribute.energyDamageAddition += addition;
    if (rarity > PERSONALITY_RARITY) monsterConfig->ApplyPersonalityAddition(m_Attribute);
    if (monsterSpecialConfig) monsterSpecialConfig->ApplySpeicalValue(m_Attribute, attrRate);
    // Set before the field adjustments, because the storm field picks the boss's maximum hit
    // points by slot.
    m_Index = slot;
    ApplyFieldAdjustments(isLevelBossFloor);

    m_UnitForce = force;
    CommonInit();

    // Each kind of figure goes back to its own factory. Unlike a member's set-up, this one
    // replaces the figure even when it is already of the right kind.
    if (auto* member = dynamic_cast<CharacterAnimator*>(animator.Get())) {
        CharacterFactory::Despawn(member);
    } else if (animator) {
        OnDespawned();
        MonsterFactory::Despawn(animator.Get());
    }
    animator = nullptr;
    // The points and the slot belong to the figure just given back, so they are dropped before the
    // wait below and nothing reads them meanwhile.
    m_AttackPoint = nullptr;
    m_ShootPoint = nullptr;
    m_PointSlot = nullptr;

    auto spawn = MonsterFactory::Spawn(monsterConfig, m_AnimatorRoot.Get());
    animator = co_await spawn;
    if (!animator) throw std::runtime_error("BattleUnit: no figure for monster " + monsterConfig->name);
    engine::SkeletonGraphic* graphic = animator->skeletonGraphic();
    m_SkeletonTransform = graphic ? graphic->GetTransform() : nullptr;
    engine::Skeleton* skeleton = animator->skeleton();
    m_AttackPoint = PointAttachment(skeleton, ATTACK_POINT_NAME);
    m_PointSlot = skeleton ? skeleton->FindSlot(ATTACK_POINT_NAME) : nullptr;
    // A monster's attack animation follows from its skeleton: an attack point makes it a close
    // fighter, and only without one is the shoot point tried.
    if (m_AttackPoint) {
        attackAnimation = AnimationType::Attack;
    } else {
        attackAnimation = AnimationType::Shoot;
        m_PointSlot = skeleton ? skeleton->FindSlot(SHOOT_POINT_NAME) : nullptr;
        m_ShootPoint = PointAttachment(skeleton, SHOOT_POINT_NAME);
        if (!m_ShootPoint) engine::Log::Error("Cannot find any point attachment in " + monsterConfig->name);
    }
    OnAnimatorLoaded();
}

// Runs before CommonInit, so the changed hit points become the unit's maximum. Without an executer
// there is no field to adjust for.
void BattleUnit::ApplyFieldAdjustments(bool isLevelBossFloor) {
    if (!battleExecuter) return;
    switch (battleExecuter->battleFieldType) {
        case BattleFieldType::主战场:
        case BattleFieldType::极寒区域:
        case BattleFieldType::战斗特训:
        case BattleFieldType::技术特训:
        case BattleFieldType::策略特训: {
            m_Attribute.hp = Reduced(m_Attribute.hp, SurveyFactor(SpaceTimeSurveyType::仿生气球));
            const float damage = SurveyFactor(SpaceTimeSurveyType::空心标靶);
            m_Attribute.physicalDamage = Reduced(m_Attribute.physicalDamage, damage);
            m_Attribute.energyDamage = Reduced(m_Attribute.energyDamage, damage);
            // Defence is lowered only on a level's boss floor, while hit points and damage are
            // lowered on every floor of these fields.
            if (isLevelBossFloor) {
                const float def = SurveyFactor(SpaceTimeSurveyType::飞行肥皂);
                m_Attribute.physicalDef = Reduced(m_Attribute.physicalDef, def);
                m_Attribute.energyDef = Reduced(m_Attribute.energyDef, def);
            }
            break;
        }
        case BattleFieldType::时空风暴: {
            const STSBossInfo& boss = SpaceTimeStormPanel::bossInfo;
            // The stored maximum replaces the computed hit points; at() throws when the slot has
            // no entry.
            m_Attribute.hp = boss.maxHps.at(static_cast<std::size_t>(m_Index));
            m_Attribute.speed = STORM_BOSS_SPEED;
            // Subtracting the rounded-down half leaves the larger half of an odd amount: 101
            // becomes 51, and 1 stays 1 instead of dropping to 0.
            m_Attribute.energyDamage -= m_Attribute.energyDamage / 2;
            m_Attribute.physicalDamage -= m_Attribute.physicalDamage / 2;
            ApplyAttributeBuff(m_Attribute, boss.weeklyBossBuff.type, boss.weeklyBossBuff.value);
            break;
        }
        case BattleFieldType::战线推进: {
            // Without regiment data the monster keeps its statistics; with it, an index outside
            // the list throws from at().
            if (!RegimentPanel::regimentInfo) break;
            const auto& infos = RegimentPanel::regimentInfo->battlelineMonsterInfos;
            const auto& buff = infos.at(static_cast<std::size_t>(RegimentBattlelinePanel::currentMonsterIndex)).buff;
            ApplyAttributeBuff(m_Attribute, buff.type, buff.value);
            break;
        }
        default:
            break;
    }
}

void BattleUnit::ApplySpecialEventAmplification() {
    // Called on set-up and on each refresh, right after the member's own statistics are appended,
    // so every rebuild gets the amplification once.
    if (battleExecuter && battleExecuter->battleFieldType == BattleFieldType::雪狐行动)
        AmplificationPanel::ApplySpecialEventAmplification(m_Attribute);
}

// Shared by both set-up methods, which must already have filled the statistics, executer, slot and
// side. It settles maximum and current hit points, then the unit's place and visibility.
void BattleUnit::CommonInit() {
    m_IsDeading = false;
    if (m_BuffItemSpawner) m_BuffItemSpawner->DespawnAll();
    // The list holds plain pointers to items the spawner has just taken back, so it is emptied
    // with them.
    m_BuffItems.clear();
    if (m_GhostTrailEffect) m_GhostTrailEffect->Clear();
    initFaceDirection = m_UnitForce == UnitForce::Blue ? FaceDirection::Right : FaceDirection::Left;
    // Has to come before maxHp is read, so that hit points from the team bonus count towards the
    // maximum.
    ApplyTeamAddition(&teamAdditionDict);
    maxHp = m_Attribute.hp;
    std::uint64_t target = maxHp;
    // A unit without an executer is treated as standing on the main field, which matches none of
    // the branches below.
    const BattleFieldType field = battleExecuter ? battleExecuter->battleFieldType : BattleFieldType::主战场;
    if (field == BattleFieldType::仿生暴走 && m_UnitForce == UnitForce::Red && GameData::current) {
        const TimedActivity01Data& activity = GameData::current->TA01Data;
        const int difficulty = static_cast<int>(activity.bossDifficulty);
        // A difficulty value of 1 gives three times the hit points. The check keeps a sum below
        // zero from turning into a huge unsigned factor.
        const std::uint64_t factor = difficulty + 2 < 0 ? 0 : static_cast<std::uint64_t>(difficulty + 2);
        // Only maxHp is multiplied; the hit points in m_Attribute keep their earlier value.
        maxHp *= factor;
        target = maxHp;
        const auto& additions = activity.bossAdditionDict;
        m_Attribute.physicalDamageReduce += static_cast<float>(ValueOr(additions, AttributeType::物理伤害减免));
        m_Attribute.energyDamageReduce += static_cast<float>(ValueOr(additions, AttributeType::能量伤害减免));
        m_Attribute.dodge += static_cast<float>(ValueOr(additions, AttributeType::闪避率));
        m_Attribute.damageReflection += static_cast<float>(ValueOr(additions, AttributeType::伤害反弹));
        // The bonus is a percentage: 50 turns a speed of 100 into 150.
        if (additions.contains(AttributeType::速度))
            m_Attribute.speed =
                engine::SaturatingToInt((1 + 0.01f * static_cast<float>(additions.at(AttributeType::速度))) *
                                        static_cast<float>(m_Attribute.speed));
        const TA01Multipliers multipliers = MultipliersOf(activity.bossDifficulty);
        m_Attribute.physicalDamage = Scaled(m_Attribute.physicalDamage, multipliers.damage);
        m_Attribute.energyDamage = Scaled(m_Attribute.energyDamage, multipliers.damage);
        m_Attribute.physicalDef = Scaled(m_Attribute.physicalDef, multipliers.def);
        m_Attribute.energyDef = Scaled(m_Attribute.energyDef, multipliers.def);
    } else if (field == BattleFieldType::时空风暴 && m_UnitForce == UnitForce::Red) {
        // The boss enters with the hit points stored for its slot, while maxHp keeps the full
        // value, so the bar can start partly empty.
        target = SpaceTimeStormPanel::bossInfo.currentHps.at(static_cast<std::size_t>(m_Index));
    } else if (field == BattleFieldType::雪狐行动 && GameData::current) {
        const SpecialEventData& event = GameData::current->specialEventData;
        // A unit with no stored entry starts at full health. Members are looked up by uuid,
        // monsters by battle point and then by slot.
        int percent = 100;
        if (characterData) {
            if (auto found = event.memberHpDict.find(characterData->uuid); found != event.memberHpDict.end())
                percent = found->second;
        } else if (BattlePoint* point = DrivingGameManager::battlePointComponent.Get()) {
            if (auto byPoint = event.monsterHpDict.find(point->index); byPoint != event.monsterHpDict.end())
                if (auto found = byPoint->second.find(m_Index); found != byPoint->second.end()) percent = found->second;
        }
        // A stored 50 with a maximum of 2000 starts the unit at 1000.
        target = FloatToAmount((0.01f * static_cast<float>(percent)) * AmountToFloat(maxHp));
    }
    if (m_HpSlider) m_HpSlider->SetMaxValue(AmountToFloat(maxHp));
    ChangeHp(target, true);
    // The location must be worked out before the next line asks the executer for the transform at
    // those coordinates.
    CalculateLocation();
    locationTransform = battleExecuter ? battleExecuter->GetLocationTransform(m_Location.x, m_Location.y) : nullptr;
    GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    if (engine::RectTransform* moveable = moveableTransform()) {
        moveable->SetLocalPosition(engine::Vector3::Zero());
        moveable->SetAnchoredPosition(engine::Vector2::Zero());
    }
    engine::CanvasGroup* group = canvasGroup();
    // A fade still running on this group would overwrite the alpha set next, so it is stopped
    // first.
    engine::Tweens::Kill(group);
    // Read after ChangeHp, so a unit that enters the field dead starts out invisible.
    group->SetAlpha(isDead() ? 0.0f : 1.0f);
}

void BattleUnit::RefreshCharacterAttribute() {
    if (!characterData) return;
    // Both values are saved before the rebuild, since maxHp is overwritten below and the old ratio
    // needs the old pair.
    const std::uint64_t h = hp;
    const std::uint64_t m = maxHp;
    // Buffs are taken off the old statistics before the reset and applied again to the new ones,
    // so what they add is neither lost nor counted twice.
    for (auto it = m_Buffs.rbegin(); it != m_Buffs.rend(); ++it) (*it)->OnAttributeRestore(m_Attribute);
    m_Attribute.Reset().Append(characterData->attribute());
    // Same order as on set-up, member, event and then team, with the buffs on top and the maximum
    // read only after them.
    ApplySpecialEventAmplification();
    ApplyTeamAddition(&teamAdditionDict);
    for (auto it = m_Buffs.rbegin(); it != m_Buffs.rend(); ++it) (*it)->OnAttributeApplied(m_Attribute);
    maxHp = m_Attribute.hp;
    if (m_HpSlider) m_HpSlider->SetMaxValue(AmountToFloat(maxHp));
    // A maximum of 0 keeps no ratio: the unit is at 0.
    const double r = m == 0 ? 0.0 : static_cast<double>(h) / static_cast<double>(m);
    // A unit at 300 of 400 whose maximum becomes 600 ends at 450. Full health takes maxHp
    // directly, because a double cannot hold every amount above 2^53 and the product could differ
    // from the maximum.
    const std::uint64_t target =
        r == 1.0 ? maxHp : engine::SaturatingCast<std::uint64_t>(r * static_cast<double>(maxHp));
    ChangeHp(target, false);
}

void BattleUnit::ApplyTeamAddition(const TeamAdditionDict* additions) {
    if (!additions) return;
    // The unit's own callers pass its stored map, which needs no copy onto itself.
    if (additions != &teamAdditionDict) teamAdditionDict = *additions;
    // The bonuses are added on each call, so the attribute must be freshly rebuilt first, as it is
    // in set-up and refresh.
    TeamAdditionPanel::ApplyTeamAddition(teamAdditionDict, m_Attribute);
}

void BattleUnit::CalculateLocation() {
    // Slots 0 to 2 are the front row and 3 to 5 the back. Slot 4 stands at (0, 1) on the blue side
    // and at (3, 1) on the red.
    const bool back = rowType() == RowType::Back;
    if (m_UnitForce == UnitForce::Blue) m_Location.x = back ? 0 : 1;
    else m_Location.x = back ? 3 : 2;
    m_Location.y = m_Index % 3;
}

void BattleUnit::OnAnimatorLoaded() {
    SetFaceDirection(initFaceDirection);
    if (!animator) return;
    // Monsters and ordinary members get a random idle speed; a unique member's figure is left out.
    if (isMonster || !characterData || !characterData->isUnique()) {
        RandomSource rng = DrawSource(*this);
        animator->RandomIdleAnimationSpeed(rng);
    }
    // The hit flash swaps the material of the renderer's graphic by name and puts this one back.
    engine::SkeletonGraphic* skeleton = animator->skeletonGraphic();
    engine::Graphic* graphic = skeleton ? skeleton->GetGameObject()->GetComponent<engine::Graphic>() : nullptr;
    m_OriginalMaterial = graphic ? graphic->MaterialName() : std::string();
}

void BattleUnit::OnSpawned() {
    // A pooled unit keeps its runner and listeners between uses, so both are cleared here;
    // otherwise skills and buffs of an earlier battle would still answer its events.
    if (BattleBehaviourRunner* runner = behaviourRunner()) runner->Clear();
    onNormalAttack.RemoveAllListeners();
    onInjured.RemoveAllListeners();
    onInflictDamage.RemoveAllListeners();
    onCritical.RemoveAllListeners();
    onHealing.RemoveAllListeners();
    onHealed.RemoveAllListeners();
    onDead.RemoveAllListeners();
}

void BattleUnit::OnDespawned() {
    // Clears buffs and devices but leaves the figure alone; the set-up methods call this before
    // handing a monster's figure back themselves.
    ClearBuffs();
    DespawnAllEntities();
}

// ---- order ----

int BattleUnit::Distance(const BattleUnit& unit1, const BattleUnit& unit2) {
    // Counts grid steps along both axes: from the blue front row at (1, 0) to the red back row at
    // (3, 2) is 2 + 2 = 4.
    return std::abs(unit1.m_Location.x - unit2.m_Location.x) + std::abs(unit1.m_Location.y - unit2.m_Location.y);
}

int BattleUnit::CompareTo(const BattleUnit& other) const {
    // The faster unit acts first: speed 120 against 100 gives -1.
    if (m_Attribute.speed != other.m_Attribute.speed) return m_Attribute.speed > other.m_Attribute.speed ? -1 : 1;
    // On equal speed the unit created later goes first, so identity 7 comes before 3. The numbers
    // are fixed, which keeps the order the same from one sort to the next.
    if (m_AttributeIdentity != other.m_AttributeIdentity)
        return m_AttributeIdentity > other.m_AttributeIdentity ? -1 : 1;
    return 0;
}

BuffBase* BattleUnit::FindBuff(BuffType buffType, bool stackable) const {
    // Type and stackable must both match, so a stackable and a plain buff of one type are told
    // apart. The first match is returned, still owned by m_Buffs, so the pointer must not outlive
    // its entry there.
    for (const auto& buff : m_Buffs)
        if (buff->buffType == buffType && buff->stackable == stackable) return buff.get();
    return nullptr;
}

}  // namespace game
