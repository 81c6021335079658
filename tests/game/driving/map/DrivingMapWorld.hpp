// Test fixture of the driving-map pieces: a manager holding the player's car on an empty field, tile
// layers with trigger colliders, and moves of the car that skip its own steering.
#pragma once

#include <memory>

#include "engine/core/Transform.hpp"
#include "engine/physics2d/Tilemap.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/map/TerrainMapContent.hpp"
#include "tests/support/World.hpp"

namespace testsupport {

class DrivingMapWorldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_SavedGameData = game::GameData::current;
        game::GameData::current = std::make_shared<game::GameData>();
        m_SavedMode = game::DrivingGameManager::gameMode;
        game::DrivingGameManager::gameMode = game::DrivingGameMode::SpeciaEvent;
        game::DrivingGameManager::SetActivityCenterPoint(0);
        game::DrivingGameManager::SetRandomSeed(7);
    }
    void TearDown() override {
        game::DrivingGameManager::gameMode = m_SavedMode;
        game::DrivingGameManager::isDriving = false;
        game::GameData::current = m_SavedGameData;
        WorldTest::TearDown();
    }
    // The manager and its car with `lives` lives at `at`.
    game::Car* MakeCar(engine::Vector2 at, int lives = 10) {
        game::GameData::current->garageData.refitData.performanceDict[0] = {lives, 100, 100, 100};
        engine::GameObject* managerObject = engine::GameObject::Create("DrivingGame");
        auto* manager = managerObject->AddComponent<game::DrivingGameManager>();
        engine::GameObject* o = engine::GameObject::Create("Car", managerObject);
        o->SetTag("Player");
        o->AddComponent<engine::Rigidbody2D>()->SetDrag(3);
        o->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 1});
        game::Car* car = o->AddComponent<game::Car>();
        car->SetIsDead(false);
        manager->m_Car = car;
        MoveCar(car, at);
        return car;
    }
    void MoveCar(game::Car* car, engine::Vector2 at) {
        car->rigidbody2D()->SetPosition(at);
        car->rigidbody2D()->SetVelocity({});
        Step(3, 0.02f);
    }
    // A trigger tile layer filled over [from, from + size).
    engine::Tilemap* Layer(const char* name, engine::GameObject* parent, engine::Vector2Int from, engine::Vector2Int size,
                           bool trigger = true) {
        engine::GameObject* o = game::BuildTileLayer(name, parent, trigger);
        auto* map = o->GetComponent<engine::Tilemap>();
        if (size.x > 0) map->FillRect(from, size, name);
        return map;
    }
    void Seconds(double s) { RunFor(s, 0.02f); }

private:
    std::shared_ptr<game::GameData> m_SavedGameData;
    game::DrivingGameMode m_SavedMode{};
};

}  // namespace testsupport
