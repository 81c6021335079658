// Ice, holes, snow and fog acting on the car.
#include <gtest/gtest.h>

#include "game/driving/game/MapPoints.hpp"
#include "game/driving/map/Terrains.hpp"
#include "tests/game/driving/map/DrivingMapWorld.hpp"

namespace {

using game::DrivingGameManager;
using game::DrivingGameMode;

class TerrainsTest : public testsupport::DrivingMapWorldTest {};

TEST_F(TerrainsTest, TheCarSlipsOnlyOnceWhollyOnTheIceAndUntilItHasWhollyLeft) {
    game::Car* car = MakeCar({2, 5});
    engine::GameObject* map = engine::GameObject::Create("Map");
    Layer("Ice", map, {5, 0}, {5, 10})->GetGameObject()->AddComponent<game::IceTerrain>();
    // The car is 0.6 wide and the ice starts at x = 5. At 5.0 it spans 4.7 to 5.3, half on: no
    // slipping yet. At 4.9, coming from the ice, it spans 4.6 to 5.2 and still slips. Each row
    // builds on the state the row before left, so their order matters.
    const struct {
        float x;
        bool slipping;
    } path[] = {{5.0f, false}, {7, true}, {4.9f, true}, {2, false}, {5.0f, false}, {7.5f, true}};
    for (const auto& p : path) {
        SCOPED_TRACE(p.x);
        MoveCar(car, {p.x, 5});
        EXPECT_EQ(car->isSlipping(), p.slipping);
    }
}

TEST_F(TerrainsTest, RespawnCellsAreFirmGroundOrIceWithoutHoleOrSnow) {
    engine::GameObject* map = engine::GameObject::Create("Map");
    // A size of zero leaves a layer empty; the cases below set their tiles one by one.
    auto* holes = Layer("Hole", map, {0, 0}, {0, 0});
    auto* ground = Layer("Ground", map, {0, 0}, {0, 0}, false);
    auto* ice = Layer("Ice", map, {0, 0}, {0, 0});
    auto* snow = Layer("Snow", map, {0, 0}, {0, 0}, false);
    auto* hole = holes->GetGameObject()->AddComponent<game::HoleTerrain>();
    // A cell is fit when it has ground or ice and neither hole nor snow; an empty cell is not.
    const struct {
        bool hole, ground, ice, snow, respawn;
    } cases[] = {{false, true, false, false, true},  {false, false, true, false, true},
                 {false, false, true, true, false},  {false, true, false, true, false},
                 {true, true, false, false, false},  {false, false, false, false, false}};
    int x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(x);
        // Each case takes the next cell along x, so tiles of earlier cases cannot matter.
        const engine::Vector2Int cell{x++, 0};
        if (c.hole) holes->SetTile(cell, "Hole");
        if (c.ground) ground->SetTile(cell, "Road");
        if (c.ice) ice->SetTile(cell, "Ice");
        if (c.snow) snow->SetTile(cell, "Snow");
        EXPECT_EQ(hole->CheckCellCanRespawn(cell), c.respawn);
    }
}

TEST_F(TerrainsTest, TheRespawnCellFollowsTheCarsPlaceInItsCell) {
    // The larger offset from the cell's centre picks the side, the smaller one the diagonal and
    // the last choice. For (5.6, 5.9) the offset is (0.1, 0.4): first (5, 6), then (6, 6), then
    // (6, 5), which is taken unchecked. For (5.9, 5.3), offset (0.4, -0.2), the order is (6, 5),
    // (6, 4), (5, 4). The result is the centre of the chosen cell.
    const struct {
        const char* name;
        engine::Vector3 car;
        std::vector<engine::Vector2Int> notFirm;  // around cell (5, 5); every other cell is ground
        engine::Vector3 respawn;
    } cases[] = {
        {"upper quarter, ground above", {5.5f, 5.8f, 0}, {}, {5.5f, 6.5f, 0}},
        {"left quarter", {5.2f, 5.5f, 0}, {}, {4.5f, 5.5f, 0}},
        {"lower quarter", {5.6f, 5.1f, 0}, {}, {5.5f, 4.5f, 0}},
        {"hole above, diagonal firm", {5.6f, 5.9f, 0}, {{5, 6}}, {6.5f, 6.5f, 0}},
        {"hole above and upper right, |dy| > |dx|", {5.6f, 5.9f, 0}, {{5, 6}, {6, 6}}, {6.5f, 5.5f, 0}},
        {"the same with the right cell a hole too", {5.6f, 5.9f, 0}, {{5, 6}, {6, 6}, {6, 5}}, {6.5f, 5.5f, 0}},
        {"right quarter, ground to the right", {5.9f, 5.3f, 0}, {}, {6.5f, 5.5f, 0}},
        {"right and lower right blocked, |dy| <= |dx|: the side fails, down untested", {5.9f, 5.3f, 0},
         {{6, 5}, {6, 4}, {5, 4}}, {5.5f, 4.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* map = engine::GameObject::Create("Map");
        auto* holes = Layer("Hole", map, {5, 5}, {1, 1});
        Layer("Ground", map, {0, 0}, {12, 12}, false);
        for (engine::Vector2Int cell : c.notFirm) holes->SetTile(cell, "Hole");
        auto* hole = holes->GetGameObject()->AddComponent<game::HoleTerrain>();
        const engine::Vector3 at = hole->GetRespawnPosition(c.car);
        EXPECT_FLOAT_EQ(at.x, c.respawn.x);
        EXPECT_FLOAT_EQ(at.y, c.respawn.y);
        engine::Object::Destroy(map);
        Step();
    }
}

TEST_F(TerrainsTest, AGrazedHoleOnlyFreesTheCarAndCostsItsPointsOnLeaving) {
    DrivingGameManager::gameMode = DrivingGameMode::ActivityCenter;
    DrivingGameManager::SetActivityCenterPoint(120);
    game::Car* car = MakeCar({2, 5});
    engine::GameObject* map = engine::GameObject::Create("Map");
    Layer("Ground", map, {0, 0}, {12, 12}, false);
    Layer("Hole", map, {5, 0}, {3, 10})->GetGameObject()->AddComponent<game::HoleTerrain>();
    // At 4.8 the car spans 4.5 to 5.1: its edge is over the hole, which starts at 5, but its
    // centre is not.
    MoveCar(car, {4.8f, 5});
    Seconds(1.5);
    EXPECT_TRUE(car->isMoveable());
    EXPECT_EQ(car->life().Value(), 10);
    MoveCar(car, {2, 5});
    // 120 - 50: a graze costs points like a fall, but no life.
    EXPECT_EQ(DrivingGameManager::activityCenterPoint(), 70);
}

TEST_F(TerrainsTest, AFallCostsFiftyOnceAtThePutBackAndNeverBelowZero) {
    DrivingGameManager::gameMode = DrivingGameMode::ActivityCenter;
    // 120 ends at 70; 30 would end at -20 and is held at 0.
    for (int score : {120, 30}) {
        SCOPED_TRACE(score);
        DrivingGameManager::SetActivityCenterPoint(score);
        game::Car* car = MakeCar({1.5f, 1.5f});
        engine::GameObject* map = engine::GameObject::Create("Map");
        Layer("Ground", map, {0, 0}, {12, 12}, false);
        Layer("Hole", map, {5, 0}, {3, 10})->GetGameObject()->AddComponent<game::HoleTerrain>();
        // The car spans 6.2 to 6.8, wholly over the hole of 5 to 8. The few steps in MoveCar start
        // the fall, and the points go only later, at the put-back.
        MoveCar(car, {6.5f, 5});
        EXPECT_FALSE(car->isMoveable()) << "falling";
        EXPECT_EQ(DrivingGameManager::activityCenterPoint(), score);
        Seconds(3);
        EXPECT_EQ(DrivingGameManager::activityCenterPoint(), std::max(score - 50, 0));
        EXPECT_EQ(car->life().Value(), 9) << "the activity centre costs 1";
        EXPECT_TRUE(car->isMoveable());
        engine::Object::Destroy(map);
        // The car's parent is the manager object, so both go and the next round's MakeCar starts
        // without the old pair.
        engine::Object::Destroy(car->GetGameObject()->GetTransform()->Parent()->GetGameObject());
        Step();
    }
}

TEST_F(TerrainsTest, ElsewhereAFallenCarComesBackNextToTheHoleDamagedByThree) {
    game::Car* car = MakeCar({1.5f, 1.5f});
    engine::GameObject* map = engine::GameObject::Create("Map");
    Layer("Ground", map, {0, 0}, {12, 12}, false);
    Layer("Hole", map, {5, 0}, {3, 10})->GetGameObject()->AddComponent<game::HoleTerrain>();
    // The car is in cell (5, 5), 0.2 left of its centre and level with it, so the put-back picks
    // cell (4, 5), whose centre is (4.5, 5.5).
    MoveCar(car, {5.3f, 5.5f});
    Seconds(3);
    EXPECT_EQ(car->life().Value(), 7);
    const engine::Vector3 at = car->GetTransform()->Position();
    EXPECT_NEAR(at.x, 4.5f, 1e-3f) << "the cell to the left";
    EXPECT_NEAR(at.y, 5.5f, 1e-3f);
    EXPECT_EQ(DrivingGameManager::activityCenterPoint(), 0);
}

class TerrainsFogTest : public testsupport::DrivingMapWorldTest {
protected:
    game::FogTerrain* MakeFog(float radius, engine::Vector3 start) {
        engine::GameObject* map = engine::GameObject::Create("Map");
        m_Fog = Layer("Fog", map, {-10, -10}, {20, 20}, false);
        auto* point = engine::GameObject::Create("StartPoint", map);
        point->AddComponent<game::StartPoint>();
        point->GetTransform()->SetPosition(start);
        auto* fog = m_Fog->GetGameObject()->AddComponent<game::FogTerrain>();
        fog->m_NoFogRadius = radius;
        return fog;
    }
    engine::Tilemap* m_Fog = nullptr;
};

TEST_F(TerrainsFogTest, NothingClearsBeforeTheStartCellAndThenADiscOfTwelveCells) {
    game::FogTerrain* fog = MakeFog(2.5f, {0.5f, 0.5f, 0});
    const int full = m_Fog->tileCount();
    // Two different cells away from the start cell (0, 0): moving between them clears nothing as
    // long as the fog has not been initialized.
    fog->SetCurrentCell({3, 3});
    fog->SetCurrentCell({4, 3});
    EXPECT_EQ(m_Fog->tileCount(), full);
    EXPECT_FALSE(fog->initialized());
    fog->SetCurrentCell({0, 0});
    EXPECT_EQ(m_Fog->tileCount(), full - 12);
    for (int x = -3; x <= 2; ++x)
        for (int y = -3; y <= 2; ++y) {
            // Of the 4 x 4 block from -2 to 1 the four corners stay: 16 - 4 = 12. The disc is thus
            // centred on the point (0, 0), the lower left corner of the start cell, not on the
            // cell's middle.
            const bool inside = x >= -2 && x <= 1 && y >= -2 && y <= 1;
            const bool corner = (x == -2 || x == 1) && (y == -2 || y == 1);
            EXPECT_EQ(m_Fog->HasTile({x, y}), !inside || corner) << x << "," << y;
        }
}

TEST_F(TerrainsFogTest, AStillCarClearsOnceAndClearedFogNeverReturns) {
    game::Car* car = MakeCar({2.5f, 2.5f});
    game::FogTerrain* fog = MakeFog(4.5f, {2.5f, 2.5f, 0});
    Step(2, 0.02f);
    const int afterFirst = m_Fog->tileCount();
    // 400 is the full 20 x 20 layer. The car already stands in the start cell, so the first steps
    // clear a disc.
    EXPECT_LT(afterFirst, 400);
    EXPECT_FALSE(m_Fog->HasTile({2, 2}));
    m_Fog->SetTile({2, 2}, "Fog");  // put back by hand: a still car does not clear again
    Step(10, 0.02f);
    EXPECT_TRUE(m_Fog->HasTile({2, 2}));
    // The new cell is 6 away, beyond the radius of 4.5, so the tile put back at (2, 2) survives
    // this move and goes only when the car returns.
    MoveCar(car, {8.5f, 2.5f});
    EXPECT_EQ(fog->currentCell(), (engine::Vector2Int{8, 2}));
    EXPECT_LT(m_Fog->tileCount(), afterFirst);
    const int afterSecond = m_Fog->tileCount();
    MoveCar(car, {2.5f, 2.5f});
    EXPECT_LE(m_Fog->tileCount(), afterSecond);
    EXPECT_FALSE(m_Fog->HasTile({2, 2}));
}

}  // namespace
