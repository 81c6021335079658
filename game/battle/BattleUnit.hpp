// One fighter on the battle field, a member or a monster: its side and slot, configuration, live
// statistics and hit points, figure and reference points, behaviour runner, buffs, battle devices and
// the events that skills, buffs and career behaviours listen to.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/AttackEffects.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/battle/buffs/BuffType.hpp"
#include "game/battle/view/AnimationType.hpp"
#include "game/battle/view/FaceDirection.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/progression/battle_end/BattleReward.hpp"
#include "game/roster/TeamAdditionDict.hpp"

namespace engine {
class CanvasGroup;
class Slider;
class Text;
class Transform;
class RectTransform;
class Slot;
struct Attachment;
}  // namespace engine

namespace game {

class BattleBehaviourRunner;
class BattleEntityBase;
class BattleExecuter;
class BuffBase;
class BuffItem;
class FloatingText;
class GhostTrailEffectBase;
class PrefabSpawner;
class SimpleSkeletonAnimator;
struct CareerConfig;
struct CharacterConfig;
struct CharacterData;
struct DamageInfo;
struct MonsterConfig;
struct MonsterSpawnConfig;
struct MonsterSpecialConfig;
struct UnitConfigBase;
struct WeaponData;

enum class UnitForce : int { Blue = 0, Red = 1 };
BOOST_DESCRIBE_ENUM(UnitForce, Blue, Red)
enum class RowType : int { Front = 0, Back = 1 };
BOOST_DESCRIBE_ENUM(RowType, Front, Back)
enum class AttackType : int { 近战 = 0, 远程 = 1 };
BOOST_DESCRIBE_ENUM(AttackType, 近战, 远程)

class BattleUnit;
// The first argument of every event is the unit that owns it.
using SingleTargetEvent = engine::Event<BattleUnit*, BattleUnit*>;
using DamageEvent = engine::Event<BattleUnit*, DamageInfo&>;
using MultiTargetEvent = engine::Event<BattleUnit*, const std::vector<BattleUnit*>&>;
using NonTargetEvent = engine::Event<BattleUnit*>;

// A grid location: x 0 the blue back row, 1 the blue front row, 2 the red front row, 3 the red back
// row; y the position in the row.
struct UnitLocation {
    int x = 0;
    int y = 0;
    friend bool operator==(const UnitLocation&, const UnitLocation&) = default;
};

class BattleUnit : public engine::Component, public engine::SpawnListener {
public:
    static constexpr float MOVE_SPEED = 9.0f;
    static constexpr const char* ATTACK_POINT_NAME = "AttackPoint";
    static constexpr const char* SHOOT_POINT_NAME = "ShootPoint";
    static constexpr const char* DEFAULT_CAST_FX = "CastFX01";
    static constexpr const char* REVIVE_FX = "ReviveFX";

    // ---- model and set-up ----
    UnitForce unitForce() const { return m_UnitForce; }
    void SetUnitForce(UnitForce value) { m_UnitForce = value; }
    int index() const { return m_Index; }
    void SetIndex(int value) { m_Index = value; }
    const std::shared_ptr<UnitConfigBase>& unitConfig() const { return m_UnitConfig; }
    // Also set isMonster and careerConfig: a monster's own career, else the member's (set it first).
    void SetUnitConfig(std::shared_ptr<MonsterConfig> config);
    void SetUnitConfig(std::shared_ptr<CharacterConfig> config);
    UnitLocation location() const { return m_Location; }
    UnitAttribute& attribute() { return m_Attribute; }
    const UnitAttribute& attribute() const { return m_Attribute; }
    bool enableGhostTrailEffect() const { return m_EnableGhostTrailEffect; }
    void SetEnableGhostTrailEffect(bool value);
    FaceDirection faceDirection() const { return m_FaceDirection; }
    // Turns the figure too, when there is one.
    void SetFaceDirection(FaceDirection value);
    // Taken from the shell object on first read, added when missing.
    engine::CanvasGroup* canvasGroup();
    engine::RectTransform* moveableTransform() const { return m_AnimatorRoot.Get(); }
    BattleBehaviourRunner* behaviourRunner() const { return m_BehaviourRunner.Get(); }

    RowType rowType() const { return m_Index > 2 ? RowType::Back : RowType::Front; }
    std::string unitName() const;
    RaceType raceType() const;
    // hp / maxHp in single precision; 0 for a maximum of 0.
    float hpRatio() const;
    AttackType attackType() const;
    DamageType damageType() const;
    AttackEffects effects() const;
    // The figure's transform; null without a figure.
    engine::Transform* directionalTransform() const;

    engine::Task<void> InitCharacterAsync(BattleExecuter* executer, std::shared_ptr<CharacterData> character, int slot,
                                          UnitForce force);
    engine::Task<void> InitMonsterAsync(BattleExecuter* executer, std::shared_ptr<MonsterConfig> monsterConfig,
                                        std::shared_ptr<MonsterSpawnConfig> monsterSpawnConfig,
                                        std::shared_ptr<MonsterSpecialConfig> monsterSpecialConfig, int slot,
                                        UnitForce force, bool isLevelBossFloor);
    void CommonInit();
    // Rebuilds a member's statistics in battle, keeping its hit-point ratio.
    void RefreshCharacterAttribute();
    // Keeps the map and adds its bonuses to attribute; null changes nothing.
    void ApplyTeamAddition(const TeamAdditionDict* additions);
    void CalculateLocation();
    void OnAnimatorLoaded();
    void OnSpawned() override;
    void OnDespawned();
    // Acting order: -1 when this unit acts first.
    int CompareTo(const BattleUnit& other) const;

    // ---- damage, healing, death and revival (BattleUnitDamage.cpp) ----
    bool isDead() const;
    void ChangeHp(std::uint64_t targetHp, bool skipDead);
    // After a growth of the attribute: its hit points become the maximum, and the unit is at full health.
    void FillHpToAttribute();
    void RefreshDeadStatus();
    // Starts the death sequence and returns at once.
    void Dead();
    engine::Task<void> ApplyDamage(DamageInfo damageInfo);
    engine::Task<void> DelayApplyDamage(int time, DamageInfo damageInfo);
    engine::Task<void> ApplyHeal(std::uint64_t healHp, bool ignoreDead, bool isCri);
    engine::Task<void> ApplyHeal(BattleUnit* sourceUnit, std::uint64_t healHp, bool ignoreDead);
    engine::Task<void> ApplyHealRate(float healRate, bool ignoreDead);
    engine::Task<void> Revive(float recoverHpRate);

    // ---- buffs ----
    const std::vector<std::shared_ptr<BuffBase>>& buffs() const { return m_Buffs; }
    BuffBase* FindBuff(BuffType buffType, bool stackable) const;
    template <class T>
    T* FindBuff(bool stackable) const;
    bool HasBuff(BuffType buffType, bool stackable) const { return FindBuff(buffType, stackable) != nullptr; }
    engine::Task<void> AddBuff(BuffType buffType, int round, std::int64_t value, bool justAddBySelf, bool stackable,
                               int stackLimit);
    engine::Task<void> AddBuff(std::shared_ptr<BuffBase> buff, int round, std::int64_t value, bool justAddBySelf);
    void RemoveBuff(BuffType buffType, bool stackable);
    void UpdateBuffs();
    void ClearBuffs();
    void RefreshBuffUI();

    // ---- turns, staging, reference points and devices ----
    engine::Task<void> ExecuteAction();
    bool CheckAction();
    engine::Task<void> OnActionStarted();
    engine::Task<void> OnActionEnded();
    FaceDirection GetTargetDirection(engine::Vector3 targetPos) const;
    void ReverseFaceDirection();
    engine::Task<void> MoveTo(BattleUnit* target, float speed);
    engine::Task<void> MoveToBehind(BattleUnit* target, float speed);
    engine::Task<void> MoveTo(engine::Vector3 position, float speed);
    engine::Task<void> Return(float speed);
    engine::Task<bool> BeginAim(engine::Vector3 targetPosition);
    engine::Task<bool> BeginAim(BattleUnit* target);
    void EndAim();
    // Fire-and-forget: aim, play the attack animation, lower the weapon.
    void AimAndShoot(BattleUnit* target);
    void AimAndShoot(engine::Vector3 targetPosition);
    engine::Task<void> Cast(std::string castFx);
    engine::Vector3 GetAttackPosition() const;
    engine::Vector3 GetAttackOffset() const;
    engine::Vector3 GetHeadPosition() const;
    engine::Vector3 GetFootPosition() const;
    engine::Vector3 GetHitPosition() const;
    engine::Vector3 GetMuzzlePosition() const;
    engine::Quaternion GetMuzzleRotation() const;
    engine::Rect GetRect() const;
    static int Distance(const BattleUnit& unit1, const BattleUnit& unit2);
    const std::vector<engine::Ref<BattleEntityBase>>& battleEntities() const { return m_BattleEntities; }
    // Deploys a device of class T (whose asset address is T::ASSET_NAME) for `round` rounds.
    template <class T>
    engine::Task<T*> SpawnEntityAsync(int round);
    // Fire-and-forget; a device that is gone is ignored.
    void DespawnEntity(BattleEntityBase* entity);
    void DespawnAllEntities();

    // ---- fields ----
    bool isMonster = false;
    std::shared_ptr<CareerConfig> careerConfig;
    std::shared_ptr<CharacterData> characterData;
    int rarity = 0;
    engine::Ref<engine::Transform> locationTransform;
    bool isActionable = true;
    bool isInAction = false;
    std::uint64_t hp = 0;
    std::uint64_t maxHp = 0;
    std::uint64_t extraHp = 0;
    engine::Ref<SimpleSkeletonAnimator> animator;
    FaceDirection initFaceDirection = FaceDirection::Right;
    std::shared_ptr<WeaponData> primaryWeaponData;
    AnimationType attackAnimation = AnimationType::Idle;
    BattleExecuter* battleExecuter = nullptr;
    TeamAdditionDict teamAdditionDict;
    int careerRarityPassiveLevel = 0;

    SingleTargetEvent onNormalAttack;
    DamageEvent onInjured;
    DamageEvent onInflictDamage;
    DamageEvent onCritical;
    MultiTargetEvent onHealing;
    SingleTargetEvent onHealed;
    NonTargetEvent onDead;

    // Parts of the shell template, wired when the shell is built.
    engine::Ref<engine::RectTransform> m_AnimatorRoot;
    engine::Ref<engine::Slider> m_HpSlider;
    engine::Ref<engine::Text> m_HpLabel;
    engine::Ref<GhostTrailEffectBase> m_GhostTrailEffect;
    std::string m_HitMaterial;
    engine::Ref<PrefabSpawner> m_BuffItemSpawner;
    engine::Ref<BattleBehaviourRunner> m_BehaviourRunner;

    std::string m_OriginalMaterial;
    std::vector<BuffItem*> m_BuffItems;
    engine::Slot* m_PointSlot = nullptr;
    engine::Ref<engine::Transform> m_SkeletonTransform;
    std::shared_ptr<engine::Attachment> m_AttackPoint;
    std::shared_ptr<engine::Attachment> m_ShootPoint;
    std::vector<BattleUnit*> m_HealingTargets;
    std::vector<engine::Task<void>> m_BattleEntitiesTasks;
    BattleReward m_GoldReward;
    BattleReward m_TrainingBookReward;
    bool m_IsDeading = false;
    bool m_DodgeSucceed = false;
    std::vector<engine::Ref<FloatingText>> m_CurrentBuffHints;

private:
    // The identity that breaks speed ties: a creation number, fixed for the unit's lifetime.
    static std::uint64_t NextIdentity();
    engine::Task<engine::GameObject*> InstantiateEntityAsync(const char* address);
    engine::Task<void> AttachEntityAsync(BattleEntityBase* entity, int round);
    engine::Task<void> DespawnEntityAsync(BattleEntityBase* entity);
    engine::Task<void> AimAndShootAsync(engine::Vector3 targetPosition);
    engine::Task<void> MoveTween(engine::Vector3 position, float speed, engine::Ease ease);
    void ApplyFieldAdjustments(bool isLevelBossFloor);
    void ApplySpecialEventAmplification();

    UnitForce m_UnitForce = UnitForce::Blue;
    int m_Index = 0;
    std::shared_ptr<UnitConfigBase> m_UnitConfig;
    UnitLocation m_Location{};
    UnitAttribute m_Attribute{};
    std::uint64_t m_AttributeIdentity = NextIdentity();
    bool m_EnableGhostTrailEffect = false;
    FaceDirection m_FaceDirection = FaceDirection::Right;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    std::shared_ptr<MonsterSpawnConfig> m_MonsterSpawnConfig;
    std::vector<std::shared_ptr<BuffBase>> m_Buffs;
    std::vector<engine::Ref<BattleEntityBase>> m_BattleEntities;
    engine::Tween m_MoveTween;
};

template <class T>
T* BattleUnit::FindBuff(bool stackable) const {
    for (const auto& buff : m_Buffs)
        if (auto* typed = dynamic_cast<T*>(buff.get()); typed && typed->stackable == stackable) return typed;
    return nullptr;
}

template <class T>
engine::Task<T*> BattleUnit::SpawnEntityAsync(int round) {
    engine::GameObject* go = co_await InstantiateEntityAsync(T::ASSET_NAME);
    T* entity = go->GetComponent<T>();
    if (!entity) throw std::bad_cast();
    auto attach = AttachEntityAsync(entity, round);
    co_await attach;
    co_return entity;
}

}  // namespace game
