/*
 * Checks the driving car in two ways: the static formulas for steering input are called directly
 * with plain numbers, and a live car is stepped through simulated time to watch damage, falls,
 * repair and collisions. Both the garage record and the skill reach the car through shared state,
 * the current game data and the configuration of car 0, so the fixture swaps or saves these before
 * a test and puts them back afterwards. MakeCar fills that state first and adds the car component
 * last. Loops that reuse a test destroy their car and let time pass before the next case.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/garage/CarPerformancePanel.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "tests/support/World.hpp"

namespace {

// With this value the tests expect the plain rules: 1.5 seconds or so of invincibility, and death
// by a fall at three lives.
constexpr auto CarTestNoSkill = static_cast<game::CarSkill>(-1);

class CarTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_SavedGameData = game::GameData::current;
        // A fresh record for each test keeps garage values written by one test out of the next.
        game::GameData::current = std::make_shared<game::GameData>();
        m_Config = game::CarRefitPage::FindCarConfig(0);
        ASSERT_NE(m_Config, nullptr);
        // MakeCar overwrites the skill in the configuration object itself, not in a copy, so the
        // old value has to be kept for TearDown.
        m_SavedSkill = m_Config->skill;
    }
    void TearDown() override {
        game::GameData::current = m_SavedGameData;
        m_Config->skill = m_SavedSkill;
        WorldTest::TearDown();
    }
    // The player's car on an empty field, with the garage record and skill given.
    game::Car* MakeCar(game::CarPerformanceData performance, game::CarSkill skill = CarTestNoSkill) {
        // Record and skill are written before the component is added, because the tests read life
        // and additions straight after MakeCar, with no step in between. Key 0 belongs to the same
        // car as the configuration fetched in SetUp.
        game::GameData::current->garageData.refitData.performanceDict[0] = performance;
        m_Config->skill = skill;
        engine::GameObject* o = engine::GameObject::Create("Car");
        o->SetTag("Player");
        o->AddComponent<engine::Rigidbody2D>()->SetDrag(3);
        o->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 1});
        game::Car* car = o->AddComponent<game::Car>();
        car->SetIsDead(false);
        return car;
    }
    void Seconds(double s) { RunFor(s, 0.02f); }

private:
    std::shared_ptr<game::GameData> m_SavedGameData;
    std::shared_ptr<game::CarConfig> m_Config;
    game::CarSkill m_SavedSkill{};
};

TEST_F(CarTest, AdditionsGiveTheApproachAndTurnFactors) {
    // The rows follow one pattern. A positive addition adds half of itself to the base: 0.2 turns
    // 0.01 into 0.11. A negative one scales the base down: -0.5 turns 0.12 into 0.06. At -1 a
    // tenth of the base is left rather than zero, so the car still responds.
    const struct {
        float addition, acceleration, brake, ground, ice;
    } cases[] = {{-1, 0.001f, 0.005f, 0.012f, 0.006f},
                 {-0.5f, 0.005f, 0.025f, 0.06f, 0.03f},
                 {0, 0.01f, 0.05f, 0.12f, 0.06f},
                 {0.2f, 0.11f, 0.15f, 0.22f, 0.16f},
                 {1, 0.51f, 0.55f, 0.62f, 0.56f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.addition);
        EXPECT_FLOAT_EQ(game::Car::AccelerationFactor(c.addition), c.acceleration);
        EXPECT_FLOAT_EQ(game::Car::BrakeFactor(c.addition), c.brake);
        EXPECT_FLOAT_EQ(game::Car::TurnFactor(c.addition, false), c.ground);
        EXPECT_FLOAT_EQ(game::Car::TurnFactor(c.addition, true), c.ice);
    }
}

TEST_F(CarTest, TheProcessedInputRisesBrakesAndSnapsToZero) {
    // The step covers a fraction of the gap to the target: rising from 0 to 1 by the factor 0.01
    // gives 0.01, and braking from 0.5 to 0 by 0.05 leaves 0.475.
    EXPECT_FLOAT_EQ(game::Car::ApproachMagnitude(0, 1, 0, 0), 0.01f);
    EXPECT_FLOAT_EQ(game::Car::ApproachMagnitude(0.5f, 0, 0, 0), 0.475f);
    // The threshold applies to the result, not the input: 0.0106 shrinks to 0.01007 and stays,
    // while 0.0104 shrinks to 0.00988 and becomes exactly 0.
    EXPECT_FLOAT_EQ(game::Car::ApproachMagnitude(0.0106f, 0, 0, 0), 0.0106f * 0.95f);  // still above 0.01
    EXPECT_EQ(game::Car::ApproachMagnitude(0.0104f, 0, 0, 0), 0);                     // below: snaps
    // Headings are degrees counterclockwise from straight up, so right is negative.
    EXPECT_FLOAT_EQ(game::Car::HeadingOf({1, 0}), -90);
    EXPECT_FLOAT_EQ(game::Car::HeadingOf({-1, 0}), 90);
    EXPECT_FLOAT_EQ(game::Car::HeadingOf({0, 1}), 0);
}

TEST_F(CarTest, OnIceAReleasedStickKeepsTheSpeedAndOnlyLeavingTheIceSlowsDown) {
    float target = 0, p = 0.8f;
    // The target is fed back into the next call. On ice a released stick leaves it at the current
    // 0.8, so there is no gap to close and the magnitude stays put for all 100 steps.
    for (int i = 0; i < 100; ++i) {
        target = game::Car::TargetMagnitude(0, target, p, true);
        p = game::Car::ApproachMagnitude(p, target, 0, 0);
    }
    EXPECT_FLOAT_EQ(p, 0.8f);
    target = game::Car::TargetMagnitude(0.5f, target, p, true);  // a softer push does not lower it
    EXPECT_FLOAT_EQ(target, 0.8f);
    EXPECT_FLOAT_EQ(game::Car::TargetMagnitude(1, target, p, true), 1);
    // Off the ice the target drops to 0. Losing 5% a step, 0.8 falls under 0.01 after about 86
    // steps, so 200 are enough for the exact zero.
    for (int i = 0; i < 200; ++i) {
        target = game::Car::TargetMagnitude(0, target, p, false);
        p = game::Car::ApproachMagnitude(p, target, 0, 0);
    }
    EXPECT_EQ(p, 0);
}

TEST_F(CarTest, TheGarageRecordSetsLifeAndAdditions) {
    // The last three numbers are percentages with 100 as neutral: 120 gives 0.2, 50 gives -0.5,
    // and 300 would give 2 but is held at 1.
    game::Car* car = MakeCar({4, 120, 50, 300}, game::CarSkill::特殊能力4);
    EXPECT_EQ(car->maxLife().Value(), 4);
    EXPECT_EQ(car->life().Value(), 4);
    EXPECT_FLOAT_EQ(car->moveSpeedAddition(), 0.2f);
    EXPECT_FLOAT_EQ(car->accelerationAddition(), -0.5f);
    EXPECT_FLOAT_EQ(car->controllabilityAddition(), 1);  // clamped
    EXPECT_FLOAT_EQ(car->invincibleDuration(), 2.5f);
}

TEST_F(CarTest, TwoHitsWithinTheInvincibilityCostOneLife) {
    const struct {
        game::CarSkill skill;
        double gap;
        int life;
    } cases[] = {{CarTestNoSkill, 1.4, 2}, {CarTestNoSkill, 1.6, 1}, {game::CarSkill::特殊能力4, 2.4, 2},
                 {game::CarSkill::特殊能力4, 2.6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        game::Car* car = MakeCar({3, 100, 100, 100}, c.skill);
        car->OnDamage(1);
        EXPECT_TRUE(car->isInvincible());
        Seconds(c.gap);
        car->OnDamage(0);  // counts as 1
        EXPECT_EQ(car->life().Value(), c.life);
        engine::Object::Destroy(car->GetGameObject());
        Seconds(3);
    }
}

TEST_F(CarTest, AFallIntoAHoleKillsAThreeLifeCarUnlessItsSkillTakesAMaximumLife) {
    const struct {
        game::CarSkill skill;
        bool dead;
        int life, maxLife;
    } cases[] = {{CarTestNoSkill, true, 0, 3}, {game::CarSkill::特殊能力2, false, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.skill));
        game::Car* car = MakeCar({3, 100, 100, 100}, c.skill);
        car->SetIsMoveable(false);
        car->FallInHole({3, 3, 0});
        Seconds(1);
        // The exit point is given here and differs from the hole at (3, 3), so the later position
        // check proves that the car was moved. Movement comes back even for a car that died.
        car->BreakFromHole({2, 1, 0});
        EXPECT_EQ(car->isDead(), c.dead);
        EXPECT_EQ(car->life().Value(), c.life);
        EXPECT_EQ(car->maxLife().Value(), c.maxLife);
        EXPECT_TRUE(car->isMoveable());
        Seconds(0.5);
        EXPECT_NEAR(car->GetTransform()->Position().x, 2, 1e-4f);
        EXPECT_NEAR(car->GetTransform()->Position().y, 1, 1e-4f);
        engine::Object::Destroy(car->GetGameObject());
        Seconds(3);
    }
}

TEST_F(CarTest, LifeAboveTheMaximumIsCutBackAtOnce) {
    game::Car* car = MakeCar({3, 100, 100, 100});
    std::vector<int> seen;
    engine::Disposable watch = car->life().SubscribeChanges([&](const int& v) { seen.push_back(v); });
    car->OnDamage(1);
    // This asks for 2 + 5 = 7. The observer list must hold 2 and 3 only: listeners never see the
    // excess value, and subscribing does not report the life already present.
    car->SetLife(car->life().Value() + 5);
    EXPECT_EQ(car->life().Value(), 3);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
}

TEST_F(CarTest, ARepairWithoutAFallLeavesTheCarWhereItDiedAndARebirthGoesToTheStart) {
    game::Car* car = MakeCar({3, 100, 100, 100});
    car->SetPosition({2, 7});
    Seconds(0.3);
    car->OnDamage(3);
    ASSERT_TRUE(car->isDead());
    EXPECT_FALSE(car->rigidbody2D()->simulated());
    car->Repair();
    EXPECT_FALSE(car->isDead());
    EXPECT_EQ(car->life().Value(), 3);
    EXPECT_TRUE(car->isInvincible());
    Seconds(0.5);
    EXPECT_EQ(engine::Vector2(car->GetTransform()->Position()), (engine::Vector2{2, 7}));
    // Together with the half second above this makes 1.6 seconds, just past the 1.5 of
    // invincibility that the repair granted. Without the wait the next damage would be ignored.
    Seconds(1.1);
    EXPECT_FALSE(car->isInvincible());
    car->OnDamage(3);
    car->Rebirth();
    Seconds(0.3);
    EXPECT_EQ(engine::Vector2(car->GetTransform()->Position()), game::DrivingGameManager::GetStartPoint());
    EXPECT_EQ(car->life().Value(), 3);
}

TEST_F(CarTest, HittingAWallCostsALifeButABattlePointDoesNot) {
    for (const bool battlePoint : {false, true}) {
        SCOPED_TRACE(battlePoint);
        game::Car* car = MakeCar({3, 100, 100, 100});
        car->SetPosition({0, 0});
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->GetTransform()->SetPosition({0, 3, 0});
        wall->AddComponent<engine::BoxCollider2D>()->SetSize({4, 1});
        if (battlePoint) wall->AddComponent<game::BattlePoint>();
        Seconds(0.3);
        // The car's top edge is at 0.5 and the wall's lower edge at 2.5. Against a drag of 3 this
        // speed carries about 12 / 3 = 4 units, enough to cross the gap of 2 and still hit.
        car->rigidbody2D()->SetVelocity({0, 12});
        Seconds(1);
        EXPECT_EQ(car->life().Value(), battlePoint ? 3 : 2);
        engine::Object::Destroy(car->GetGameObject());
        engine::Object::Destroy(wall);
        Seconds(3);
    }
}

TEST_F(CarTest, ABulletCostsThePlayersCarALifeAndNothingElseTriggersIt) {
    game::Car* car = MakeCar({3, 100, 100, 100});
    // The bullet hurts the car registered with the manager, not the object that touched it, so the
    // manager must know the car before a shooter arrives.
    engine::GameObject::Create("DrivingGame")->AddComponent<game::DrivingGameManager>()->m_Car = car;
    car->SetPosition({0, 5});  // out of the shooters' way: only the bullet can cost it a life
    Seconds(0.3);
    // One car serves both passes and its life carries over, so the order matters: the crate must
    // leave 3, and the shooter tagged Player then brings it to 2.
    for (const char* tag : {"Crate", "Player"}) {
        SCOPED_TRACE(tag);
        engine::GameObject* shooter = engine::GameObject::Create("Shooter");
        shooter->SetTag(tag);
        shooter->GetTransform()->SetPosition({3, 0, 0});
        shooter->AddComponent<engine::Rigidbody2D>()->SetVelocity({-8, 0});
        shooter->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
        engine::GameObject* bullet = engine::GameObject::Create("Bullet");
        auto* area = bullet->AddComponent<engine::BoxCollider2D>();
        area->SetIsTrigger(true);
        area->SetSize({0.4f, 0.4f});
        bullet->AddComponent<game::Bullet>();
        bullet->GetTransform()->SetPosition({1.5f, 0, 0});
        Seconds(1);
        engine::Object::Destroy(shooter);
        engine::Object::Destroy(bullet);
        Seconds(0.1);
        EXPECT_EQ(car->life().Value(), std::string(tag) == "Player" ? 2 : 3);
    }
}

}  // namespace
