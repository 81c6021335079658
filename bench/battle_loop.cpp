// One main-chapter level, six members of the five anger careers against six monsters over ten waves,
// run headless on the hand-driven clock, either stepping every frame or fast-forwarding (frames in
// which nothing is due are skipped), at battle speed 1 and at the fastest the speed button offers (3).
// Reports the game's unscaled seconds per wall second (times real time; the battle clock runs on it
// too) and how many frames ran and how many were skipped.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

namespace {

constexpr int TEAM_SIZE = 6;
constexpr const char* MONSTER_FIGURE = "Monster_Bench";
// 突击兵, 医疗兵, 装甲兵, 传令兵, 工程兵: members of rarity 8 fight with their bonus level 2.
constexpr std::array<int, 5> MEMBER_CAREERS = {101, 301, 401, 601, 701};
constexpr int FIRST_MEMBER_ID = 3001;

void WriteTable(const std::filesystem::path& folder, const std::string& table, const std::string& json) {
    std::ofstream(folder / "Configs" / (table + ".json"), std::ios::binary) << json;
}

// The five anger careers, one member kind each, and one monster kind; every floor has six monsters.
void WriteTables(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "Configs");
    WriteTable(folder, "LevelGrowth", R"([{"level": 1, "growth": 1.0}])");
    WriteTable(folder, "RarityGrowth",
               R"([{"rarity": 1, "growth": 1.0}, {"rarity": 5, "growth": 1.0}, {"rarity": 8, "growth": 1.0}])");
    std::string careers = "[", characters = "[";
    for (std::size_t i = 0; i < MEMBER_CAREERS.size(); ++i) {
        const std::string career = std::to_string(MEMBER_CAREERS[i]);
        careers += (i ? "," : "") + std::string(R"({"career": )") + career + R"(, "baseCareer": )" + career +
                   R"(, "damageType": 0, "baseAttribute": {"hp": 3000, "physicalDamage": 400, "energyDamage": 100,
                   "speed": 80, "cri": 20, "criDamage": 150}})";
        characters += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(FIRST_MEMBER_ID + i) +
                      R"(, "name": "Member", "rarity": 8, "career": )" + career +
                      R"(, "personality": 0, "images": [1]})";
    }
    WriteTable(folder, "CareerConfig", careers + "]");
    WriteTable(folder, "CharacterConfig", characters + "]");
    WriteTable(folder, "PersonalityConfig", R"([{"personality": 0, "additionType": 0, "additionValue": 0}])");
    WriteTable(folder, "MonsterConfig", R"([{"id": 2001, "name": "Wolf", "rarity": 1, "career": 101,
        "resPath": "Monster_Bench", "baseAttribute": {"hp": 300, "physicalDamage": 60, "speed": 70}}])");
    std::string row = R"({"attrRate": 1, "level": 1, "rarity": 1)";
    for (int slot = 1; slot <= TEAM_SIZE; ++slot) row += ", \"position" + std::to_string(slot) + "\": 2001";
    row += "}";
    std::string rows = "[";
    for (int i = 0; i < game::MonsterFactory::MIN_SPAWN_ROWS; ++i) rows += (i ? "," : "") + row;
    WriteTable(folder, "MonsterSpawnConfig", rows + "]");
    // Equipment tables the shipped game has, empty: nobody here wears a suit. A missing table would
    // be looked for on disk at every damage calculation.
    for (const char* table : {"EquipmentSuitConfig", "EquipmentRarityConfig", "EquipmentLevelUpConfig"})
        WriteTable(folder, table, "[]");
}

// A figure whose `attack` animation raises `event` halfway, with the point its weapon fires from.
std::shared_ptr<engine::SkeletonData> FigureSkeleton(const char* pointName, const char* attack, const char* event) {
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
    return data;
}

// The battle content, the pools and the player: a fresh engine with a team of six on the main field.
game::BattleExecuter* PrepareBattle(const std::filesystem::path& folder, int speed) {
    engine::Engine::Reset(engine::EngineOptions{.manualClock = true, .echoLog = false});
    engine::Application::SetPersistentDataPath(folder.string());
    engine::Resources::SetBaseFolder(folder.string());
    game::SeedDefaultRandom(20260101);
    game::BattleExecuter::SetNextSeed(20260101);
    game::RegisterBattleExecuterContent();
    for (const char* playlist : {"Battle", "Main"}) engine::Audio::AddPlaylist({playlist, {{playlist, 0}}});
    engine::Content::Register(MONSTER_FIGURE, [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI("Monster", parent);
        go->AddComponent<game::SimpleSkeletonAnimator>();
        engine::GameObject::CreateUI("Skeleton", go)
            ->AddComponent<engine::SkeletonGraphic>()
            ->Initialize(FigureSkeleton("AttackPoint", "Attack", "OnAttack"));
        return go;
    });
    engine::Content::Register(game::CharacterFactory::CHARACTER_ANIMATOR_ADDRESS, [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI("CharacterAnimator", parent);
        go->AddComponent<game::CharacterAnimator>();
        engine::GameObject::CreateUI("Skeleton", go)
            ->AddComponent<engine::SkeletonGraphic>()
            ->Initialize(FigureSkeleton("ShootPoint", "Shoot", "OnShoot"));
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
    for (int slot = 0; slot < TEAM_SIZE; ++slot) {
        const int id = FIRST_MEMBER_ID + slot % static_cast<int>(MEMBER_CAREERS.size());
        auto member = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(id));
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

// Arguments: frame length in milliseconds, how the clock is driven, battle speed.
void BM_MainChapterLevelSixAgainstSix(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("bench-battle-loop-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    WriteTables(folder);
    const float frame = static_cast<float>(state.range(0)) / 1000.0f;
    const auto drive = static_cast<Drive>(state.range(1));
    const int speed = static_cast<int>(state.range(2));
    double unscaled = 0, stepped = 0, skipped = 0, timeScale = 0;
    int waves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::BattleExecuter* executer = PrepareBattle(folder, speed);
        if (!executer) {
            state.SkipWithError("the executer was not created");
            break;
        }
        state.ResumeTiming();
        executer->Run();
        const double start = engine::Time::UnscaledTime();
        timeScale = executer->timeScale;
        while (executer->IsRunning() && engine::Time::UnscaledTime() - start < 3600) {
            if (drive == Drive::Step) {
                engine::Engine::Step(frame);
                ++stepped;
            } else {
                // A second at a time, so the run overshoots the battle's end by at most that.
                const auto run = engine::Engine::FastForward(1, frame);
                stepped += static_cast<double>(run.stepped);
                skipped += static_cast<double>(run.skipped);
            }
        }
        unscaled += engine::Time::UnscaledTime() - start;
        waves += executer->currentWave.Value() - executer->initWave.Value() + 1;
    }
    using benchmark::Counter;
    state.counters["x real time"] = Counter(unscaled, Counter::kIsRate);
    state.counters["frames run"] = Counter(stepped, Counter::kAvgIterations);
    state.counters["frames skipped"] = Counter(skipped, Counter::kAvgIterations);
    state.counters["time scale"] = timeScale;
    state.counters["waves"] = Counter(waves, Counter::kAvgIterations);
    engine::Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
// A phone's 33 ms frames, and coarser frames of a headless run; stepping and fast-forward; speed 1
// (battle time scale 1.2) and 3 (3.2).
BENCHMARK(BM_MainChapterLevelSixAgainstSix)
    ->ArgNames({"frame_ms", "fast_forward", "speed"})
    ->ArgsProduct({{33, 100, 250}, {0, 1}, {1, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
