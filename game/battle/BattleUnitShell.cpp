/*
 * Builds in code the templates that battles spawn from, so a battle can run when no scene has
 * supplied its pools. EnsurePoolsAsync drives it: it finds or creates the effect pool and the
 * entity pool, adds the templates they lack, loads the icon and pip assets through the content
 * system and finally adds a unit template that calls Build. The templates are builder functions
 * kept by the pools, so what they capture has to outlive the call that added them. Presence is
 * tested before each template is added, which lets the whole sequence run again without replacing
 * anything.
 */
#include "game/battle/BattleUnitShell.hpp"

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/describe/enum.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/anim/Particles.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleRewardEntity.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/buffs/BuffItem.hpp"
#include "game/battle/buffs/BuffType.hpp"
#include "game/battle/view/BattleEffect.hpp"
#include "game/battle/view/BuffEffectTemplates.hpp"
#include "game/battle/view/GhostTrailEffect.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/SpriteCache.hpp"

namespace game {

namespace {
// Effects the battle scripts spawn, until their drawn ones ship: an empty object each.
constexpr const char* STAND_IN_EFFECTS[] = {"CastFX01",      "DeployFX",   "MuzzleFX01", "BulletFX01",
                                            "BulletHitFX01", "HealNovaFX", "HealFX01",
                                            // melee skills
                                            "IceCrashFX", "IceBreakFX", "IceBreakHitFX", "LightningAttackFX",
                                            "CrossAttackFX", "SweepFX", "WhirlwindFX", "SwallowFlashAttackFX",
                                            "AssultHitFX", "MultiAttackFX", "ShieldAttackFX"};

constexpr engine::Vector2 STAND_IN_BUFF_ICON_SIZE{32, 32};
// The effects of the precision shots, the fire lance and danger ahead; "AimLine" draws its line.
constexpr const char* SHOT_AND_FLIGHT_EFFECTS[] = {
    "ChargeFX01",     "AimLine",         "AimPoint",    "SparkFX",        "SniperBulletFX",
    "HeavyShootFX01", "BulletFX02",      "WeakExplosionFX", "HuntingFX",  "EjectorFX",
    "RocketMuzzleFX", "IncendiaryMissileFX", "FireFieldFX", "FireExplosionFX", "TacticsHiddenFX"};
// The commander skills' effects.
constexpr const char* COMMANDER_SKILL_EFFECTS[] = {"CommanderMarkFX", "RocketMissileFX", "RocketExplosionFX"};
// The effects of the heal and protection skills, the spread and purge shots and the covert strikes.
constexpr const char* HEAL_SHOT_AND_COVERT_EFFECTS[] = {
    "CastToFriendlyForceFX", "BloodFlowerFX", "EnergyNovaFX",    "SparkleAreaFX", "PurifyExplosionFX", "SwordFlybyFX",
    "NukeMissileFX",         "NukeMarkFX",    "NukeExplosionFX", "HiddenFX",      "ElectricHackFX"};

// The gunner skills' effects; the aim line is drawn by a line renderer.
constexpr const char* GUNNER_SKILL_EFFECTS[] = {
    "BulletFX03", "SmokeFX",    "StormMuzzleFX", "HiddenFX", "SwordFlybyFX",   "PowerShotFX",   "LockonFX",
    "ChargeFX01", "AimLine",    "AimPoint",      "SparkFX",  "SniperBulletFX", "HeavyShootFX01"};

// The presence test makes names that occur in several lists harmless: "HiddenFX" stands in both
// the gunner and the covert lists, and the second call returns at once. The builder captures the
// bare pointer, not a copy of the text, so `name` must point to storage that lasts as long as the
// pool, as the string literals in the arrays do.
void AddStandInEffect(engine::SpawnPool& effects, const char* name) {
    if (effects.HasTemplate(name)) return;
    effects.AddTemplate(name, [name](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
        go->AddComponent<BattleEffect>();
        // The string_view makes this a comparison of characters; comparing the pointer with the
        // literal would compare addresses.
        if (std::string_view(name) == "AimLine") go->AddComponent<engine::LineRenderer>();  // draws its line
        return go;
    });
}
// The effects of the bombing runs, rockets, shells, blasts and the parting gift.
constexpr const char* BOMBING_AND_BLAST_EFFECTS[] = {
    "BuffFX",         "DeathGodExplosionFX", "RocketMissileFX", "RocketExplosionFX", "BulletFX04",
    "NukeMissileFX",  "NukeExplosionFX",     "NukeMarkFX",      "InternalChargeFX",  "EnergyExplosionFX",
    "GrenadeMissileFX"};
// The effects of the command, support and blast skills.
constexpr const char* COMMAND_AND_SUPPORT_EFFECTS[] = {"MarkFX", "AttackUpFX", "DefenseUpFX", "FlashBombFX",
                                                       "FlashBombExplosionFX"};

// Returns the component, not the object, so a caller that wants to hide the whole child goes
// through GetGameObject, as Build does for the reloading icon.
engine::Image* AddImage(const char* name, engine::GameObject* parent) {
    return engine::GameObject::CreateUI(name, parent)->AddComponent<engine::Image>();
}
}  // namespace

// Has no presence test of its own. EnsurePoolsAsync calls it when the buff address is unknown, and
// that one test stands for all three addresses because they are registered together here.
void BattleUnitShell::RegisterContent() {
    engine::Content::Register(BUFF_ITEM_ADDRESS, [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI(BUFF_ITEM_ADDRESS, parent);
        auto* item = go->AddComponent<BuffItem>();
        item->m_Icon = AddImage("Icon", go);
        item->m_RoundLabel = engine::GameObject::CreateUI("Round", go)->AddComponent<engine::Text>();
        item->m_ValueLabel = engine::GameObject::CreateUI("Value", go)->AddComponent<engine::Text>();
        return go;
    });
    engine::Content::Register(ANGER_ITEM_ADDRESS, [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI(ANGER_ITEM_ADDRESS, parent);
        auto* item = go->AddComponent<AngerItem>();
        item->m_FilledImage = AddImage("Filled", go);
        item->m_ExtraImage = AddImage("Extra", go);
        // A new pip starts neither filled nor extra. Both image fields are already assigned by the
        // time the setters run; keep that order when adding images.
        item->SetIsFilled(false);
        item->SetIsExtra(false);
        return go;
    });
    engine::Content::Register(BULLET_ITEM_ADDRESS, [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI(BULLET_ITEM_ADDRESS, parent);
        auto* item = go->AddComponent<BulletItem>();
        item->m_NormalImage = AddImage("Normal", go);
        item->m_SpecialImage = AddImage("Special", go);
        item->SetIsSpecial(false);
        item->SetIsFilled(false);
        return go;
    });
}

// Creates the object tree and wires each part into the unit's fields, then hands back the unit
// component; the pool template takes the game object from it. The three assets must be loaded
// beforehand, since they go straight into the spawners. The figure root, slider, label, buff row
// and runner strip are children of the shell, while both pip rows and the reloading icon hang
// under the strip.
BattleUnit* BattleUnitShell::Build(engine::GameObject* parent, const BattleUnitShellAssets& assets) {
    engine::GameObject* go = engine::GameObject::CreateUI(BattleExecuter::BATTLE_UNIT_PREFAB_NAME, parent);
    go->AddComponent<engine::CanvasGroup>();
    auto* unit = go->AddComponent<BattleUnit>();
    engine::GameObject* root = engine::GameObject::CreateUI("AnimatorRoot", go);
    unit->m_AnimatorRoot = root->GetRectTransform();
    unit->m_GhostTrailEffect = root->AddComponent<GhostTrailEffectSkeleton>();
    // The trail shares the figure root's object, so only the component is switched off;
    // deactivating the object would hide the figure as well.
    unit->m_GhostTrailEffect->SetEnabled(false);
    unit->m_HpSlider = engine::GameObject::CreateUI("HpSlider", go)->AddComponent<engine::Slider>();
    unit->m_HpLabel = engine::GameObject::CreateUI("HpLabel", go)->AddComponent<engine::Text>();
    unit->m_HitMaterial = "HitMaterial";
    unit->m_BuffItemSpawner = engine::GameObject::CreateUI("Buffs", go)->AddComponent<PrefabSpawner>(assets.buffItem);

    engine::GameObject* strip = engine::GameObject::CreateUI("BehaviourRunner", go);
    auto* runner = strip->AddComponent<BattleBehaviourRunner>();
    runner->m_AngerSpawner =
        engine::GameObject::CreateUI("Anger", strip)->AddComponent<PrefabSpawner>(assets.angerItem);
    runner->m_BulletSpawner =
        engine::GameObject::CreateUI("Bullets", strip)->AddComponent<PrefabSpawner>(assets.bulletItem);
    runner->m_ReloadingIcon = AddImage("Reloading", strip);
    runner->m_ReloadingIcon->GetGameObject()->SetActive(false);
    unit->m_BehaviourRunner = runner;
    return unit;
}

// Walks the enumerators of BuffType at compile time and derives each address from the enumerator's
// spelling: one spelled Foo gives "Icon_Buff_Foo". Renaming an enumerator therefore changes the
// address asked for, and an enumerator left out of the enum's Boost description gets no icon here.
// Addresses that content has already registered are left alone.
void BattleUnitShell::RegisterStandInBuffIcons() {
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<BuffType>>([](auto entry) {
        const std::string address = std::string("Icon_Buff_") + entry.name;
        if (!engine::Content::Has(address)) SpriteCache::Register(address, STAND_IN_BUFF_ICON_SIZE);
    });
}

// Everything before the loading loop runs without suspending, so the raw pool pointers `effects`
// and `entities` are used only before the first co_await. A failed load throws after the effect
// and reward templates are in, but before the unit template is added, so a later call tries the
// loading again.
engine::Task<void> BattleUnitShell::EnsurePoolsAsync() {
    RegisterStandInBuffIcons();
    engine::SpawnPool* effects = EffectFactory::Pool();
    if (!effects) effects = engine::SpawnPool::Create(EffectFactory::POOL_NAME);
    for (const char* name : STAND_IN_EFFECTS) AddStandInEffect(*effects, name);
    for (const char* name : COMMANDER_SKILL_EFFECTS) AddStandInEffect(*effects, name);
    for (const char* name : SHOT_AND_FLIGHT_EFFECTS) AddStandInEffect(*effects, name);
    for (const char* name : GUNNER_SKILL_EFFECTS) AddStandInEffect(*effects, name);
    for (const char* name : HEAL_SHOT_AND_COVERT_EFFECTS) AddStandInEffect(*effects, name);
    // The place of this loop among the lists decides who wins a shared name: one already added by
    // a list above keeps its plain object, while one that a list below also names keeps the build
    // from BuffEffectTemplates. The lambda copies the string, so it does not depend on the
    // container that Names returns.
    for (const std::string& name : BuffEffectTemplates::Names())
        if (!effects->HasTemplate(name))
            effects->AddTemplate(name, [name](engine::GameObject* parent) { return BuffEffectTemplates::Build(name, parent); });
    for (const char* name : BOMBING_AND_BLAST_EFFECTS) AddStandInEffect(*effects, name);
    for (const char* name : COMMAND_AND_SUPPORT_EFFECTS) AddStandInEffect(*effects, name);
    engine::SpawnPool* entities = EntityFactory::Pool();
    if (!entities) entities = engine::SpawnPool::Create(EntityFactory::POOL_NAME);
    // Comes before the early return below, so a pool that already has the unit shell still
    // receives the reward piece.
    if (!entities->HasTemplate(BattleExecuter::BATTLE_REWARD_PREFAB_NAME))
        entities->AddTemplate(BattleExecuter::BATTLE_REWARD_PREFAB_NAME, BattleRewardEntity::Build);
    if (entities->HasTemplate(BattleExecuter::BATTLE_UNIT_PREFAB_NAME)) co_return;
    if (!engine::Content::Has(BUFF_ITEM_ADDRESS)) RegisterContent();
    // Shared ownership, because the unit template outlives this coroutine: its lambda holds the
    // pointer and keeps the three assets available for each later Build.
    auto assets = std::make_shared<BattleUnitShellAssets>();
    // Pairs each address with the field it fills, then loads them one after another. A new kind of
    // pip needs a field in the assets struct, a registration and a pair here.
    for (auto [address, asset] :
         {std::pair{BUFF_ITEM_ADDRESS, &assets->buffItem}, std::pair{ANGER_ITEM_ADDRESS, &assets->angerItem},
          std::pair{BULLET_ITEM_ADDRESS, &assets->bulletItem}}) {
        auto load = engine::Content::LoadAssetAsync(address);
        auto loaded = co_await load;
        if (!loaded.Succeeded()) throw std::runtime_error("BattleUnitShell: cannot load " + std::string(address));
        *asset = loaded.value;
    }
    // Looked up again: the pool may have gone while the templates loaded.
    if (engine::SpawnPool* pool = EntityFactory::Pool();
        pool && !pool->HasTemplate(BattleExecuter::BATTLE_UNIT_PREFAB_NAME))
        pool->AddTemplate(BattleExecuter::BATTLE_UNIT_PREFAB_NAME,
                          [assets](engine::GameObject* parent) { return Build(parent, *assets)->GetGameObject(); });
}

}  // namespace game
