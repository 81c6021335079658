// The headless battles of the battle benchmarks: the tables and figures they share, a fresh engine
// with the battle content and a team on the main field, and one battle run to its end on the
// hand-driven clock, stepping every frame or fast-forwarding over frames in which nothing is due.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/Audio.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/ui/CollectionExtensions.hpp"

namespace bench {

inline constexpr const char* MONSTER_FIGURE = "Monster_Bench";

inline void WriteTable(const std::filesystem::path& folder, const std::string& table, const std::string& json) {
    std::ofstream(folder / "Configs" / (table + ".json"), std::ios::binary) << json;
}

// The level's waves, six of `monsterId` each, and the equipment tables the shipped game has, empty:
// nobody here wears a suit, and a missing table would be looked for on disk at every damage calculation.
inline void WriteLevelTables(const std::filesystem::path& folder, int monsterId) {
    std::string row = R"({"attrRate": 1, "level": 1, "rarity": 1)";
    for (int slot = 1; slot <= 6; ++slot)
        row += ", \"position" + std::to_string(slot) + "\": " + std::to_string(monsterId);
    row += "}";
    std::string rows = "[";
    for (int i = 0; i < game::MonsterFactory::MIN_SPAWN_ROWS; ++i) rows += (i ? "," : "") + row;
    WriteTable(folder, "MonsterSpawnConfig", rows + "]");
    for (const char* table : {"EquipmentSuitConfig", "EquipmentRarityConfig", "EquipmentLevelUpConfig"})
        WriteTable(folder, table, "[]");
}

// A figure whose `attack` animation raises `event` halfway, with the point its weapon fires from.
inline std::shared_ptr<engine::SkeletonData> FigureSkeleton(const char* pointName, const char* attack,
                                                            const char* event, bool aimAndCast = false) {
    auto data = std::make_shared<engine::SkeletonData>();
    const int root = data->AddBone("root", -1, 0, 0);
    const int hand = data->AddBone("hand", root, 0.4f, 0.5f);
    data->AddSlot(pointName, hand, pointName);
    engine::Attachment point;
    point.name = pointName;
    point.type = engine::AttachmentType::Point;
    data->AddAttachment(pointName, point);
    data->AddAnimation("Idle", 1.0f);
    data->AddAnimation(attack, 0.6f, {{event, 0.3f}});
    data->AddAnimation("Hurt", 0.3f);
    data->AddAnimation("Dead", 0.5f);
    data->AddAnimation("Move", 1.0f);
    if (aimAndCast) {
        data->AddAnimation("Aim", 1.0f);
        data->AddAnimation("Cast", 0.8f);
    }
    return data;
}

// The battle content, the pools and the player: a fresh engine with a team on the main field, one
// member of each configuration id a slot, each with a rifle; figures with aim and cast animations
// when asked.
inline game::BattleExecuter* PrepareBattle(const std::filesystem::path& folder, int speed,
                                           const std::vector<int>& memberIds, bool aimAndCast = false) {
    engine::Engine::Reset(engine::EngineOptions{.manualClock = true, .echoLog = false});
    engine::Application::SetPersistentDataPath(folder.string());
    engine::Resources::SetBaseFolder(folder.string());
    game::SeedDefaultRandom(20260101);
    game::BattleExecuter::SetNextSeed(20260101);
    game::RegisterBattleExecuterContent();
    for (const char* playlist : {"Battle", "Main"}) engine::Audio::AddPlaylist({playlist, {{playlist, 0}}});
    engine::Content::Register(MONSTER_FIGURE, [aimAndCast](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI("Monster", parent);
        go->AddComponent<game::SimpleSkeletonAnimator>();
        engine::GameObject::CreateUI("Skeleton", go)
            ->AddComponent<engine::SkeletonGraphic>()
            ->Initialize(FigureSkeleton("AttackPoint", "Attack", "OnAttack", aimAndCast));
        return go;
    });
    engine::Content::Register(game::CharacterFactory::CHARACTER_ANIMATOR_ADDRESS,
                              [aimAndCast](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI("CharacterAnimator", parent);
        go->AddComponent<game::CharacterAnimator>();
        engine::GameObject::CreateUI("Skeleton", go)
            ->AddComponent<engine::SkeletonGraphic>()
            ->Initialize(FigureSkeleton("ShootPoint", "Shoot", "OnShoot", aimAndCast));
        return go;
    });
    engine::Content::RegisterData(game::CharacterFactory::CHARACTER_ATLAS_ADDRESS, [] {
        engine::SkeletonAtlas atlas;
        atlas.AddRegion({"空", 0, 0, 0, 0});
        return atlas;
    });
    engine::GameObject* canvas = engine::GameObject::CreateUI("BattleCanvas");
    canvas->AddComponent<engine::Canvas>();
    auto pools = game::BattleUnitShell::EnsurePoolsAsync();
    auto members = game::CharacterFactory::PreloadAsync();
    auto monsters = game::MonsterFactory::PreloadAsync();
    engine::Engine::RunUntil([&] { return pools.IsDone() && members.IsDone() && monsters.IsDone(); }, 10);
    auto data = std::make_shared<game::GameData>();
    data->currentChapter = 1;
    data->currentLevel = 1;
    data->battleSpeed = speed;
    game::GameData::LoadCurrent(data);
    // The level ends with its win panel: continuous battles stay locked.
    game::UnlockManager::SetUnlockConfigs({{game::UnlockType::连续战斗, 90, 1}});
    for (int slot = 0; slot < static_cast<int>(memberIds.size()); ++slot) {
        auto member = std::make_shared<game::CharacterData>(
            game::CharacterFactory::FindCharacterConfig(memberIds[static_cast<std::size_t>(slot)]));
        member->uuid = "member-" + std::to_string(slot);
        auto rifle = std::make_shared<game::WeaponData>();
        rifle->weaponType = game::WeaponType::步枪;
        rifle->skeletonPoint = game::BattleUnit::SHOOT_POINT_NAME;
        member->equipments[0] = rifle;
        data->characterDatas.push_back(member);
        game::DataBridge::JoinTeam(member, slot, game::BattleFieldType::主战场);
    }
    auto create = game::BattleExecuter::GetOrCreateBattleExecuterAsync(game::BattleFieldType::主战场,
                                                                       canvas->GetTransform(), nullptr);
    engine::Engine::RunUntil([&] { return create.IsDone(); }, 10);
    return create.IsCompletedSuccessfully() ? create.Result() : nullptr;
}

enum class Drive { Step = 0, FastForward = 1 };

// What one battle took: the game's unscaled seconds, frames run and skipped, waves fought.
struct BattleRun {
    double unscaled = 0, stepped = 0, skipped = 0;
    int waves = 0;
    float timeScale = 0;  // the battle's, once it runs
};

// Runs the executer's battle until it stops (at most an hour of game time), `frame` seconds a step.
inline BattleRun RunBattle(game::BattleExecuter* executer, float frame, Drive drive) {
    BattleRun run;
    executer->Run();
    const double start = engine::Time::UnscaledTime();
    run.timeScale = executer->timeScale;
    while (executer->IsRunning() && engine::Time::UnscaledTime() - start < 3600) {
        if (drive == Drive::Step) {
            engine::Engine::Step(frame);
            ++run.stepped;
        } else {
            // A second at a time, so the run overshoots the battle's end by at most that.
            const auto ran = engine::Engine::FastForward(1, frame);
            run.stepped += static_cast<double>(ran.stepped);
            run.skipped += static_cast<double>(ran.skipped);
        }
    }
    run.unscaled = engine::Time::UnscaledTime() - start;
    run.waves = executer->currentWave.Value() - executer->initWave.Value() + 1;
    return run;
}

}  // namespace bench
