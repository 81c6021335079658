// Whole battles on the battle sandbox: fixed tables of one member kind and one monster kind, a team of
// members on a field, and a run of the round loop driven on the hand-driven clock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Content.hpp"
#include "engine/core/Engine.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/WeaponData.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

namespace battletest {

// The tables, figures and members of the whole-battle tests; the sandbox's figures are reused, so it
// derives from the sandbox only for them and is never a test itself.
struct RoundLoopContent : testsupport::BattleSandbox {
    static constexpr int MEMBER_ID = 3001;
    static constexpr int MONSTER_ID = 2001;
    static constexpr const char* MONSTER_FIGURE = "Monster_Loop";
    // Every floor of the main field has a row: floors past the table wrap back into it.
    static constexpr int SPAWN_ROWS = 2200;

    // One member kind, one monster kind, their figures; tables under "<dataPath>/Configs".
    static void Register(const std::string& dataPath) {
        UseConfigFolder(dataPath);
        WriteConfigTable(dataPath, "LevelGrowth", R"([{"level": 1, "growth": 1.0}])");
        WriteConfigTable(dataPath, "RarityGrowth", R"([{"rarity": 1, "growth": 1.0}, {"rarity": 5, "growth": 1.0}])");
        WriteConfigTable(dataPath, "CareerConfig", R"([{"career": 101, "baseCareer": 101, "damageType": 0,
                                   "baseAttribute": {"hp": 1000, "physicalDamage": 120, "speed": 80}}])");
        WriteConfigTable(dataPath, "CharacterConfig",
                         R"([{"id": 3001, "name": "Scout", "rarity": 1, "career": 101, "personality": 0,
                              "images": [1]}])");
        WriteConfigTable(dataPath, "PersonalityConfig",
                         R"([{"personality": 0, "additionType": 0, "additionValue": 0}])");
        WriteConfigTable(dataPath, "MonsterConfig",
                         R"([{"id": 2001, "name": "Wolf", "rarity": 1, "career": 101, "resPath": "Monster_Loop",
                              "baseAttribute": {"hp": 400, "physicalDamage": 90, "speed": 70}}])");
        engine::Content::Register(MONSTER_FIGURE, [](engine::GameObject* parent) {
            engine::GameObject* go = engine::GameObject::CreateUI("Monster", parent);
            go->AddComponent<game::SimpleSkeletonAnimator>();
            AddSkeleton(go, true, false);
            return go;
        });
        RegisterMemberFigure();
    }

    // Every wave of the main field with `monsterCount` monsters in the first slots (none: empty waves).
    static void WriteSpawnTable(const std::string& dataPath, int monsterCount, float attrRate = 1) {
        std::string row = R"({"attrRate": )" + std::to_string(attrRate) + R"(, "level": 1, "rarity": 1)";
        for (int slot = 0; slot < monsterCount; ++slot)
            row += ", \"position" + std::to_string(slot + 1) + "\": " + std::to_string(MONSTER_ID);
        row += "}";
        std::string json = "[";
        for (int i = 0; i < SPAWN_ROWS; ++i) json += (i ? "," : "") + row;
        WriteConfigTable(dataPath, "MonsterSpawnConfig", json + "]");
    }

    // Both factories read their tables (once per test).
    static bool Preload() {
        auto members = game::CharacterFactory::PreloadAsync();
        auto monsters = game::MonsterFactory::PreloadAsync();
        return engine::Engine::RunUntil([&] { return members.IsDone() && monsters.IsDone(); }, 5) &&
               members.IsCompletedSuccessfully() && monsters.IsCompletedSuccessfully();
    }

    // A member of the one member kind, armed with a rifle.
    static std::shared_ptr<game::CharacterData> NewMember(const std::string& uuid) {
        auto member = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(MEMBER_ID));
        member->uuid = uuid;
        auto rifle = std::make_shared<game::WeaponData>();
        rifle->weaponType = game::WeaponType::步枪;
        rifle->skeletonPoint = game::BattleUnit::SHOOT_POINT_NAME;
        member->equipments[0] = rifle;
        return member;
    }

    // `count` members of the player in the first slots of the field's team.
    static void Team(game::BattleFieldType field, int count) {
        for (int slot = 0; slot < count; ++slot) {
            auto member = NewMember("member-" + std::to_string(slot));
            game::GameData::current->characterDatas.push_back(member);
            game::DataBridge::JoinTeam(member, slot, field);
        }
    }
};

class RoundLoopFixture : public testsupport::BattleSandbox {
protected:
    static constexpr int MEMBER_ID = RoundLoopContent::MEMBER_ID;

    void SetUp() override {
        BattleSandbox::SetUp();
        RoundLoopContent::Register(DataPath());
    }

    // The spawn table of RoundLoopContent::WriteSpawnTable, loaded with the members' tables.
    void LoadWaves(int monsterCount, float attrRate = 1) {
        RoundLoopContent::WriteSpawnTable(DataPath(), monsterCount, attrRate);
        ASSERT_TRUE(RoundLoopContent::Preload());
    }

    // A failed test shows what the battle logged.
    void TearDown() override {
        if (HasFailure())
            for (const auto& entry : log.Entries())
                if (entry.type != engine::LogType::Log) ADD_FAILURE() << "logged: " << entry.message;
        BattleSandbox::TearDown();
    }

    void Write(const std::string& table, const std::string& json) { WriteConfigTable(DataPath(), table, json); }
    static std::shared_ptr<game::CharacterData> NewMember(const std::string& uuid) {
        return RoundLoopContent::NewMember(uuid);
    }
    static void Team(game::BattleFieldType field, int count) { RoundLoopContent::Team(field, count); }

    // The executer of the field with its run started.
    game::BattleExecuter* Start(game::BattleFieldType field) {
        game::BattleExecuter* executer = Executer(field);
        if (!executer) return nullptr;
        EXPECT_TRUE(executer->Run());
        return executer;
    }

    // Steps frames until `done`, at most `seconds` of game time.
    bool Until(const std::function<bool()>& done, double seconds = 120) { return RunUntil(done, seconds, 0.05f); }
    // The run is on its first wave with enemies.
    bool InWave(game::BattleExecuter* executer) {
        return Until([executer] { return executer->isInBattle && executer->hasEnemy; });
    }
    bool Ended(game::BattleExecuter* executer, double seconds = 120) {
        return Until([executer] { return !executer->IsRunning(); }, seconds);
    }
};

}  // namespace battletest
