#include "tests/support/BattleSandbox.hpp"

#include "engine/media/Audio.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/view/BattleEffect.hpp"
#include "game/data/GameData.hpp"
#include "tests/support/UiBuilder.hpp"

namespace testsupport {

void SkeletonStandIn::Play(const std::string& animation, float timeScale) {
    m_Current = animation;
    m_EventTimer.Dispose();
    m_EndTimer.Dispose();
    if (timeScale <= 0) timeScale = 1;
    const char* event = animation == "Attack" ? "OnAttack" : animation == "Shoot" ? "OnShoot" : nullptr;
    float at = animation == "Attack" ? ATTACK_EVENT_TIME : SHOOT_EVENT_TIME;
    engine::Ref<SkeletonStandIn> self(this);
    if (event)
        m_EventTimer = engine::Timer::Once(engine::TimeKind::Scaled, at / timeScale, [self, event] {
            if (self) self->onEvent.Invoke(event);
        });
    m_EndTimer = engine::Timer::Once(engine::TimeKind::Scaled, ANIMATION_SECONDS / timeScale, [self, animation] {
        if (!self) return;
        self->m_Current = "Idle";
        self->onComplete.Invoke(animation);
    });
}

const std::vector<std::string>& BattleSandbox::EffectNames() {
    static const std::vector<std::string> names{"HitFX01", "MuzzleFX01", "BulletFX01", "BulletHitFX01"};
    return names;
}

void BattleSandbox::SetUp() {
    WorldTest::SetUp();
    SetWallClock(WALL_CLOCK);
    game::BattleExecuter::SetNextSeed(SEED);
    game::GameData::LoadCurrent(std::make_shared<game::GameData>());
    game::RegisterBattleExecuterContent();
    for (const char* playlist : {"Battle", "Main"}) engine::Audio::AddPlaylist({playlist, {{playlist, 0}}});
    canvas = MakeCanvas("BattleCanvas");

    engine::SpawnPool* effects = engine::SpawnPool::Create(game::EffectFactory::POOL_NAME);
    for (const std::string& name : EffectNames())
        effects->AddTemplate(name, [this, name](engine::GameObject* parent) {
            if (parent->ActiveInHierarchy()) spawnedEffects.push_back(name);
            engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
            go->AddComponent<game::BattleEffect>()->soundName = name + "Sound";
            return go;
        });
    engine::SpawnPool* entities = engine::SpawnPool::Create(game::EntityFactory::POOL_NAME);
    entities->AddTemplate(game::BattleExecuter::BATTLE_UNIT_PREFAB_NAME, [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI(game::BattleExecuter::BATTLE_UNIT_PREFAB_NAME, parent);
        go->AddComponent<SkeletonStandIn>();
        return go;
    });
}

void BattleSandbox::TearDown() {
    blueTeam.clear();
    redTeam.clear();
    WorldTest::TearDown();
}

game::BattleExecuter* BattleSandbox::Executer(game::BattleFieldType field) {
    auto task = game::BattleExecuter::GetOrCreateBattleExecuterAsync(field, canvas->GetTransform(), nullptr);
    RunUntil([&] { return task.IsDone(); }, 5);
    return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
}

void BattleSandbox::PlaceTeams(game::BattleExecuter* executer, int slotsPerSide) {
    for (int slot = 0; slot < slotsPerSide; ++slot) {
        for (bool blue : {true, false}) {
            engine::Transform* marker = blue ? executer->bluePosition(slot) : executer->redPosition(slot);
            engine::Transform* unit = game::EntityFactory::Spawn(game::BattleExecuter::BATTLE_UNIT_PREFAB_NAME, marker);
            auto* figure = unit->GetGameObject()->GetComponent<SkeletonStandIn>();
            (blue ? blueTeam : redTeam).emplace_back(figure);
        }
    }
}

}  // namespace testsupport
