#include "game/battle/BattleUnitShell.hpp"

#include <memory>
#include <stdexcept>
#include <utility>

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
#include "game/battle/view/BattleEffect.hpp"
#include "game/battle/view/GhostTrailEffect.hpp"
#include "game/ui/PrefabSpawner.hpp"

namespace game {

namespace {
// Effects the battle scripts spawn, until their drawn ones ship: an empty object each.
constexpr const char* STAND_IN_EFFECTS[] = {"CastFX01",      "DeployFX",   "MuzzleFX01", "BulletFX01",
                                            "BulletHitFX01", "HealNovaFX", "HealFX01"};
// The effects of the heal and protection skills, the spread and purge shots and the covert strikes.
constexpr const char* HEAL_SHOT_AND_COVERT_EFFECTS[] = {
    "CastToFriendlyForceFX", "BloodFlowerFX", "EnergyNovaFX", "SparkleAreaFX",   "RocketMuzzleFX", "PurifyExplosionFX",
    "SwordFlybyFX",          "NukeMissileFX", "NukeMarkFX",   "NukeExplosionFX", "HiddenFX",       "ElectricHackFX"};

void AddStandInEffect(engine::SpawnPool* effects, const char* name) {
    if (effects->HasTemplate(name)) return;
    effects->AddTemplate(name, [name](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
        go->AddComponent<BattleEffect>();
        return go;
    });
}

engine::Image* AddImage(const char* name, engine::GameObject* parent) {
    return engine::GameObject::CreateUI(name, parent)->AddComponent<engine::Image>();
}
}  // namespace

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

BattleUnit* BattleUnitShell::Build(engine::GameObject* parent, const BattleUnitShellAssets& assets) {
    engine::GameObject* go = engine::GameObject::CreateUI(BattleExecuter::BATTLE_UNIT_PREFAB_NAME, parent);
    go->AddComponent<engine::CanvasGroup>();
    auto* unit = go->AddComponent<BattleUnit>();
    engine::GameObject* root = engine::GameObject::CreateUI("AnimatorRoot", go);
    unit->m_AnimatorRoot = root->GetRectTransform();
    unit->m_GhostTrailEffect = root->AddComponent<GhostTrailEffectSkeleton>();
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

engine::Task<void> BattleUnitShell::EnsurePoolsAsync() {
    engine::SpawnPool* effects = EffectFactory::Pool();
    if (!effects) effects = engine::SpawnPool::Create(EffectFactory::POOL_NAME);
    for (const char* name : STAND_IN_EFFECTS) AddStandInEffect(effects, name);
    for (const char* name : HEAL_SHOT_AND_COVERT_EFFECTS) AddStandInEffect(effects, name);
    engine::SpawnPool* entities = EntityFactory::Pool();
    if (!entities) entities = engine::SpawnPool::Create(EntityFactory::POOL_NAME);
    if (!entities->HasTemplate(BattleExecuter::BATTLE_REWARD_PREFAB_NAME))
        entities->AddTemplate(BattleExecuter::BATTLE_REWARD_PREFAB_NAME, BattleRewardEntity::Build);
    if (entities->HasTemplate(BattleExecuter::BATTLE_UNIT_PREFAB_NAME)) co_return;
    if (!engine::Content::Has(BUFF_ITEM_ADDRESS)) RegisterContent();
    auto assets = std::make_shared<BattleUnitShellAssets>();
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
