// Missile, laser and patrol robots: their rhythm on game time, hits, sizes, facings and paths.
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Particles.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "engine/tween/PathCreator.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/driving/map/Robots.hpp"
#include "tests/game/driving/map/DrivingMapWorld.hpp"

namespace {

using Direction = game::ComponentBase::Direction;

// Times are measured against m_Start, so a test that checks them calls MarkStart before it makes
// its robot; otherwise they would count from the clock's own zero.
class RobotsTest : public testsupport::DrivingMapWorldTest {
protected:
    // Steps of 0.02 s for `seconds`, noting the times at which `count` grows.
    template <class F>
    std::vector<double> FireTimes(double seconds, F count) {
        std::vector<double> times;
        // Read before the first step, so shots already fired are not noted. A time is taken after
        // the step that changed the count, hence up to 0.02 s late.
        int seen = count();
        for (double t = 0; t < seconds; t += 0.02) {
            Step(1, 0.02f);
            if (count() != seen) {
                seen = count();
                times.push_back(engine::Time::UnscaledTime() - m_Start);
            }
        }
        return times;
    }
    void MarkStart() { m_Start = engine::Time::UnscaledTime(); }
    double m_Start = 0;
};

// The trigger box reports a touch without pushing the car away. Callers add the robot component
// last, once the children exist.
engine::GameObject* RobotsTestBody(const char* name, engine::Vector3 at) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->GetTransform()->SetPosition(at);
    o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* area = o->AddComponent<engine::BoxCollider2D>();
    area->SetSize({0.8f, 0.8f});
    area->SetIsTrigger(true);
    engine::GameObject::Create("Skeleton", o)->AddComponent<engine::SkeletonGraphic>();
    return o;
}

// First shot 0.5 s after the start, then one every 2 s: 0.5, 2.5, 4.5. A bullet covers 10 units at
// 4 units a second, so it is out for 2.5 s.
game::MissileRobot* RobotsTestMissile(engine::Vector3 at, Direction facing) {
    engine::GameObject* o = RobotsTestBody("MissileRobot", at);
    engine::GameObject::Create("ShootPoint", o);
    engine::GameObject::Create("MuzzleFX", o);
    auto* robot = o->AddComponent<game::MissileRobot>();
    robot->SetDirection(facing);
    robot->launchDelay = 0.5f;
    robot->launchInterval = 2;
    robot->bulletSpeed = 4;
    robot->bulletFlyDistance = 10;
    return robot;
}

// After a first delay of 1 s a round is 2 s of beam and 1 s of pause: on at 1, off at 3, on at 4,
// off at 6, on at 7.
game::LaserRobot* RobotsTestLaser(engine::Vector3 at, Direction facing) {
    engine::GameObject* o = RobotsTestBody("LaserRobot", at);
    engine::GameObject* laser = engine::GameObject::Create("Laser", o);
    laser->AddComponent<engine::LineRenderer>();
    laser->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    engine::GameObject::Create("LaserStartFX", o)->AddComponent<engine::ParticleSystem>()->SetLoop(true);
    engine::GameObject::Create("LaserEndFX", o)->AddComponent<engine::ParticleSystem>()->SetLoop(true);
    auto* robot = o->AddComponent<game::LaserRobot>();
    robot->SetDirection(facing);
    robot->launchDelay = 1;
    robot->laserDuration = 2;
    robot->launchInterval = 1;
    return robot;
}

// Times beyond the expected ones pass, so a caller that needs the exact number checks the size
// itself. The 0.021 allows one step of 0.02 s plus rounding.
void RobotsTestExpectTimes(const std::vector<double>& times, const std::vector<double>& expected) {
    ASSERT_GE(times.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(times[i], expected[i], 0.021) << i;
}

TEST_F(RobotsTest, MissilesFireOnTheirRhythmAndEachBulletFliesItsDistance) {
    MarkStart();
    game::MissileRobot* robot = RobotsTestMissile({0, 0, 0}, Direction::Right);
    const auto shots = FireTimes(5, [&] { return robot->shotCount(); });
    RobotsTestExpectTimes(shots, {0.5, 2.5, 4.5});
    EXPECT_EQ(shots.size(), 3u);
    engine::SpawnPool* pool = game::EntityFactory::Pool();
    ASSERT_NE(pool, nullptr);
    // The robot goes; the third bullet, out at 4.5 s, flies on until 7 s and then goes back to the pool.
    engine::Object::Destroy(robot->GetGameObject());
    // The clock stands at 5 s here: 5 + 1.9 = 6.9 is just before the third bullet's end at 4.5 +
    // 2.5 = 7, and 0.2 more is just after it.
    RunFor(1.9, 0.02f);
    EXPECT_EQ(pool->SpawnedCount(), 1);
    RunFor(0.2, 0.02f);
    EXPECT_EQ(pool->SpawnedCount(), 0);
}

TEST_F(RobotsTest, ABulletHitAndARobotTouchEachCostOneLife) {
    game::Car* car = MakeCar({5, 0.5f});
    // Without this a grace time after the first hit could swallow the second one.
    car->SetInvincibleDuration(0);
    RobotsTestMissile({0, 0.5f, 0}, Direction::Right);
    Seconds(1.9);  // the bullet of 0.5 s reaches x = 5 at about 1.7 s
    EXPECT_EQ(car->life().Value(), 9);
    auto hitEffects = [] {
        int n = 0;
        for (engine::GameObject* root : engine::SceneManager::ActiveScene()->GetRootGameObjects())
            if (root->Name().starts_with("BulletHitFX01") && !root->IsPendingDestroy()) ++n;
        return n;
    };
    EXPECT_EQ(hitEffects(), 1) << "the hit effect shows";
    // Now at 2.3 s: the effect of the hit at about 1.7 s is over, and the next bullet, due at 2.5
    // s, has not left.
    Seconds(0.4);
    EXPECT_EQ(hitEffects(), 0) << "for half a second";
    game::MissileRobot* other = RobotsTestMissile({0, 8, 0}, Direction::Up);
    // Keeps the second robot from shooting, so the life lost below can only come from touching it.
    other->launchDelay = 100;
    MoveCar(car, {0, 8});
    EXPECT_EQ(car->life().Value(), 8);
}

TEST_F(RobotsTest, APausedGameHoldsTheFiringClock) {
    MarkStart();
    game::MissileRobot* robot = RobotsTestMissile({0, 0, 0}, Direction::Right);
    Seconds(0.3);
    SetTimeScale(0);
    Seconds(5);
    EXPECT_EQ(robot->shotCount(), 0);
    SetTimeScale(1);
    // 0.3 s before the pause and 0.3 s after it make 0.6 s of game time, past the delay of 0.5 s.
    Seconds(0.3);
    EXPECT_EQ(robot->shotCount(), 1);
}

TEST_F(RobotsTest, FacingUpShowsNoMuzzleFlashOrStartEffect) {
    for (Direction facing : {Direction::Up, Direction::Down, Direction::Left}) {
        SCOPED_TRACE(static_cast<int>(facing));
        game::MissileRobot* missile = RobotsTestMissile({0, 0, 0}, facing);
        game::LaserRobot* laser = RobotsTestLaser({20, 0, 0}, facing);
        // Long enough for the missile's shot at 0.5 s but short of the laser's at 1 s, so the
        // laser's start effect is judged by its facing before it has fired.
        Seconds(0.6);
        EXPECT_EQ(missile->shotCount(), 1);
        EXPECT_EQ(missile->m_MuzzleFX->ActiveSelf(), facing != Direction::Up);
        EXPECT_EQ(laser->m_LaserStartFX->GetGameObject()->ActiveSelf(), facing != Direction::Up);
        engine::Object::Destroy(missile->GetGameObject());
        engine::Object::Destroy(laser->GetGameObject());
        Step();
    }
}

TEST_F(RobotsTest, TheLaserFiresOnItsRhythmAndHurtsOnlyWhileFiring) {
    MarkStart();
    game::LaserRobot* robot = RobotsTestLaser({0, 0.5f, 0}, Direction::Right);
    std::vector<double> hurting;
    bool was = false;
    int shots = 0;
    std::vector<double> starts;
    for (double t = 0; t < 8; t += 0.02) {
        Step(1, 0.02f);
        const double now = engine::Time::UnscaledTime() - m_Start;
        if (robot->shotCount() != shots) {
            shots = robot->shotCount();
            starts.push_back(now);
        }
        const bool on = robot->m_LaserCollider->Enabled();
        // Both edges go into one list: even entries are switch-ons, odd ones switch-offs. It
        // starts from off, so the first entry is the first shot.
        if (on != was) hurting.push_back(now);
        was = on;
        // Between the switch-off at 6 s and the next start at 7 s, late enough for the fade to be
        // over.
        if (now > 6.6 && now < 6.9) {
            EXPECT_FALSE(robot->m_LaserRenderer->Enabled()) << "hidden once faded";
        }
    }
    RobotsTestExpectTimes(starts, {1, 4, 7});
    // On from each start for the duration, then off while the beam fades.
    RobotsTestExpectTimes(hurting, {1, 3, 4, 6, 7});
    EXPECT_TRUE(robot->m_LaserRenderer->Enabled()) << "firing again";
}

TEST_F(RobotsTest, TheLaserSizeAppliesOnceAndOnlyTheWidthChanges) {
    game::LaserRobot* robot = RobotsTestLaser({0, 0, 0}, Direction::Left);
    Step();
    EXPECT_FLOAT_EQ(robot->m_LaserCollider->Size().x, 3);
    // Half the length of 3, so the collider reaches from the robot to the beam's end.
    EXPECT_FLOAT_EQ(robot->m_LaserCollider->Offset().x, 1.5f);
    EXPECT_FLOAT_EQ(robot->m_LaserEndFX->GetTransform()->LocalPosition().x, 3);
    robot->UpdateLaserSize(3, 0.5f);
    EXPECT_FLOAT_EQ(robot->m_LaserCollider->Size().y, 0.05f);
    EXPECT_FLOAT_EQ(robot->m_LaserRenderer->StartWidth(), 0.5f);
    EXPECT_FLOAT_EQ(robot->m_LaserRenderer->GetPosition(1).x, 3);
    // Emptied as a marker: a call that did its work again would write the positions back.
    robot->m_LaserRenderer->SetPositions({});
    robot->UpdateLaserSize(3, 0.5f);  // the same size: no work
    EXPECT_EQ(robot->m_LaserRenderer->PositionCount(), 0);
}

TEST_F(RobotsTest, StepsGiveTheFacing) {
    // A sideways step keeps its facing with a slight slope, here up to 0.099 on a step of 1, while
    // 0.2 already counts as Up. A step of zero gives Right.
    const struct {
        engine::Vector3 step;
        Direction facing;
    } cases[] = {{{1, 0, 0}, Direction::Right},    {{-1, 0.09f, 0}, Direction::Left}, {{1, -0.099f, 0}, Direction::Right},
                 {{1, 0.2f, 0}, Direction::Up},    {{0, -1, 0}, Direction::Down},     {{0, 0, 0}, Direction::Right}};
    for (const auto& c : cases) EXPECT_EQ(game::PatrolRobot::FacingOfStep(c.step), c.facing);
}

class RobotsPatrolTest : public RobotsTest {
protected:
    game::PatrolRobot* MakePatrol(std::vector<engine::Vector3> path, bool closed) {
        engine::GameObject* o = engine::GameObject::Create("PatrolRobot");
        engine::GameObject::Create("Path", o)->AddComponent<engine::PathCreator>()->SetAnchors(std::move(path), closed);
        engine::GameObject::Create("Body", o)->AddComponent<engine::SkeletonGraphic>();
        return o->AddComponent<game::PatrolRobot>();
    }
};

TEST_F(RobotsPatrolTest, AnOpenPathTurnsBackAndTheFacingIsMirroredForRightAndUp) {
    game::PatrolRobot* robot = MakePatrol({{0, 0, 0}, {4, 0, 0}}, false);
    Step();
    EXPECT_EQ(robot->patrolMoveType(), engine::EndOfPathInstruction::Reverse);
    // The robot covers 2 units a second: 3 units after 1.5 s, 6 after 3 s, which on a path of 4
    // leaves it at 4 - 2 = 2 on the way back.
    RunFor(1.5, 0.02f);  // 3 units out
    EXPECT_EQ(robot->direction(), Direction::Right);
    EXPECT_FLOAT_EQ(robot->moveableTransform()->LocalScale().x, -1);
    RunFor(1.5, 0.02f);  // at 6 units: 2 back from the end
    EXPECT_NEAR(robot->moveableTransform()->Position().x, 2, 0.1f);
    EXPECT_EQ(robot->direction(), Direction::Left);
    EXPECT_FLOAT_EQ(robot->moveableTransform()->LocalScale().x, 1);
    for (const auto& [facing, scale] : {std::pair{Direction::Up, -1.0f}, std::pair{Direction::Down, 1.0f}}) {
        // No step follows, so the mirroring must happen inside SetDirection itself.
        robot->SetDirection(facing);
        EXPECT_FLOAT_EQ(robot->moveableTransform()->LocalScale().x, scale);
    }
}

TEST_F(RobotsPatrolTest, AClosedPathCirclesAndAChangedPathStartsFromTheClosestPoint) {
    game::PatrolRobot* robot = MakePatrol({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true);
    Step();
    EXPECT_EQ(robot->patrolMoveType(), engine::EndOfPathInstruction::Loop);
    auto* path = robot->GetGameObject()->FindChild("Path")->GetComponent<engine::PathCreator>();
    const float lap = path->length();
    // The two runs add up to lap seconds; at 2 units a second that is two full rounds, so the
    // robot is back at its start.
    RunFor(lap / 2 + 0.1, 0.02f);
    RunFor(lap / 2 - 0.1, 0.02f);
    const engine::Vector3 back = robot->moveableTransform()->Position();
    EXPECT_NEAR(back.x, 0, 0.1f);
    EXPECT_NEAR(back.y, 0, 0.1f);
    RunFor(0.5, 0.02f);
    const engine::Vector3 at = robot->moveableTransform()->Position();
    path->SetAnchors({{0, -2, 0}, {10, -2, 0}}, false);
    EXPECT_EQ(robot->patrolMoveType(), engine::EndOfPathInstruction::Reverse);
    // The new path is a level line from x = 0, so the point closest to the robot lies at the
    // robot's own x, which is also the distance along the path. No step runs in between.
    EXPECT_NEAR(robot->distanceTravelled(), at.x, 0.01f);
}

}  // namespace
