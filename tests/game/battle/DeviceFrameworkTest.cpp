/*
 * Checks what battle devices share, whatever their effect: placement around the owner, the round
 * countdown with its label, and the timing of a deployment. Two small device classes are
 * registered as content under their asset names, which lets Deploy spawn them through the owner
 * like any other device. DevicesTurn then calls the end of the owner's action directly, so that
 * the devices act and count down without an attack. Registration has to come before the first
 * Deploy, and SetUp sees to that.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/actors/BattleEntityBase.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleEntityBase;
using game::BattleUnit;

namespace {

// Devices that count their actions; two classes, so that placement can tell them apart.
class PlainDevice : public BattleEntityBase {
public:
    // The same name serves as the content key and as the name of the created object.
    static constexpr const char* ASSET_NAME = "PlainDevice";
    int executed = 0;

protected:
    // The body awaits nothing, so an action takes no battle time and the counter is the one trace
    // it leaves.
    engine::Task<void> OnExecute() override {
        ++executed;
        co_return;
    }
};

class OtherDevice : public PlainDevice {
public:
    static constexpr const char* ASSET_NAME = "OtherDevice";
};

template <class T>
void RegisterDevice() {
    // The builder puts the device together in code and connects its round label before handing the
    // object back, because the tests read the label through the device.
    engine::Content::Register(T::ASSET_NAME, [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI(T::ASSET_NAME, parent);
        auto* device = go->AddComponent<T>();
        device->m_RoundLabel = engine::GameObject::CreateUI("RoundLabel", go)->AddComponent<engine::Text>();
        return go;
    });
}

class DeviceFrameworkTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        executer = ExecuterAtScaleOne();
        ASSERT_NE(executer, nullptr);
        RegisterDevice<PlainDevice>();
        RegisterDevice<OtherDevice>();
    }

    // The facing is set by force, right for blue and left for red. The mirroring test relies on a
    // red owner looking left.
    BattleUnit* Owner(game::UnitForce force, int slot = 0) {
        BattleUnit* unit = SpawnActingUnit(executer, force, slot, game::Career::突击兵, game::SkillType::普通攻击);
        GiveFigure(unit, false);
        unit->SetFaceDirection(force == game::UnitForce::Blue ? game::FaceDirection::Right
                                                               : game::FaceDirection::Left);
        return unit;
    }

    template <class T = PlainDevice>
    T* Deploy(BattleUnit* owner, int round = BattleEntityBase::ENDLESS_ROUND) {
        // A spawn that fails or does not finish within the 5 seconds yields null, so callers check
        // the pointer before they use it.
        auto spawn = owner->SpawnEntityAsync<T>(round);
        EXPECT_TRUE(RunUntil([&] { return spawn.IsDone(); }, 5, 0.01f));
        return spawn.IsCompletedSuccessfully() ? spawn.Result() : nullptr;
    }

    // The owner's turn with its action cut short by a stun, so only the devices run.
    void DevicesTurn(BattleUnit* owner) {
        // This goes straight to the end of the action and never calls ExecuteAction, so the owner
        // itself neither attacks nor casts.
        auto ending = owner->OnActionEnded();
        ASSERT_TRUE(RunUntil([&] { return ending.IsDone(); }, 5, 0.01f));
        ASSERT_TRUE(ending.IsCompletedSuccessfully());
    }

    static std::vector<engine::Vector2> Set(const BattleEntityBase& device) {
        const auto points = device.anchoredPositions();
        return {points.begin(), points.end()};
    }

    game::BattleExecuter* executer = nullptr;
};

TEST_F(DeviceFrameworkTest, DevicesOfOneClassTakeTheFreePointsInSpawnOrderAndTheThirdIsDrawnBehind) {
    BattleUnit* owner = Owner(game::UnitForce::Blue);
    engine::GameObject* body = owner->moveableTransform()->GetGameObject();
    // There are six points, taken in order; the seventh device finds them all occupied and goes
    // back to point 0.
    const std::vector<int> expected{0, 1, 2, 3, 4, 5, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        PlainDevice* device = Deploy(owner);
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(device->placedIndex(), expected[i]);
        const engine::Vector2 point = Set(*device)[static_cast<std::size_t>(expected[i])];
        EXPECT_EQ(device->rectTransform()->AnchoredPosition(), point);
        // The device on point 2 becomes the first sibling and so is drawn behind the body; the
        // others sit directly after the body. The body's index is read afresh each time, because a
        // sibling inserted at 0 pushes it up by one.
        if (expected[i] == 2)
            EXPECT_EQ(device->GetGameObject()->SiblingIndex(), 0);
        else
            EXPECT_EQ(device->GetGameObject()->SiblingIndex(), body->SiblingIndex() + 1);
    }
    // The first three points lie on the side the owner faces, and the last three repeat them with
    // x negated.
    EXPECT_EQ(Set(*owner->battleEntities()[0].Get()),
              (std::vector<engine::Vector2>{{70, -50}, {40, -90}, {40, 0}, {-70, -50}, {-40, -90}, {-40, 0}}));
}

TEST_F(DeviceFrameworkTest, AnOwnerFacingLeftMirrorsEveryPoint) {
    BattleUnit* owner = Owner(game::UnitForce::Red);
    for (int i = 0; i < 6; ++i) {
        PlainDevice* device = Deploy(owner);
        ASSERT_NE(device, nullptr);
        // The device reports its points unmirrored and only its placement is flipped: point 0 at
        // (70, -50) puts the device at (-70, -50).
        const engine::Vector2 point = Set(*device)[static_cast<std::size_t>(i)];
        EXPECT_EQ(device->rectTransform()->AnchoredPosition(), (engine::Vector2{-point.x, point.y})) << i;
    }
}

TEST_F(DeviceFrameworkTest, DevicesOfDifferentClassesIgnoreEachOthersPoints) {
    BattleUnit* owner = Owner(game::UnitForce::Blue);
    PlainDevice* first = Deploy<PlainDevice>(owner);
    OtherDevice* other = Deploy<OtherDevice>(owner);
    PlainDevice* second = Deploy<PlainDevice>(owner);
    ASSERT_TRUE(first && other && second);
    EXPECT_EQ(first->placedIndex(), 0);
    EXPECT_EQ(other->placedIndex(), 0);
    // The second plain device moves on to point 1 because the first holds point 0; the other
    // class, also on point 0, does not count.
    EXPECT_EQ(second->placedIndex(), 1);
}

TEST_F(DeviceFrameworkTest, RoundsLabelCountDownAndRemoval) {
    struct Case {
        int round;
        const char* label;  // null: hidden
        int actions;        // in three turns
        bool staysListed;
        int remainAfter;
    };
    // A positive count drops by one per turn and the device goes at zero: 2 gives two actions and
    // removal, while 4 gives three actions and leaves 1. A device that starts at 0 or below is not
    // counted down and keeps acting. The label shows for 0 but is hidden for -2 and for the
    // endless value.
    const Case cases[] = {
        {BattleEntityBase::ENDLESS_ROUND, nullptr, 3, true, BattleEntityBase::ENDLESS_ROUND},
        {1, "1", 1, false, 0},
        {2, "2", 2, false, 0},
        {4, "4", 3, true, 1},
        {0, "0", 3, true, 0},
        {-2, nullptr, 3, true, -2},
    };
    // Every case gets an owner in a slot of its own; the remainder keeps the slot between 0 and 5.
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round);
        BattleUnit* owner = Owner(game::UnitForce::Blue, slot++ % 6);
        PlainDevice* device = Deploy(owner, c.round);
        ASSERT_NE(device, nullptr);
        engine::Ref<PlainDevice> alive(device);
        EXPECT_EQ(device->m_RoundLabel->GetGameObject()->ActiveSelf(), c.label != nullptr);
        if (c.label) {
            EXPECT_EQ(device->m_RoundLabel->GetText(), c.label);
        }
        int actions = 0;
        for (int turn = 0; turn < 3; ++turn) {
            DevicesTurn(owner);
            // The count is copied out after each turn, because a device whose rounds ran out may
            // be gone by the next one. The last value read then stands.
            if (alive) actions = alive->executed;
        }
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(owner->battleEntities().size(), c.staysListed ? 1u : 0u);
        if (c.staysListed) {
            // The raw pointer is used again only for a device that is still listed.
            EXPECT_EQ(device->roundRemain(), c.remainAfter);
            if (c.label) {
                EXPECT_EQ(device->m_RoundLabel->GetText(), std::to_string(c.remainAfter));
            }
        }
        // The devices left over are removed and given a second to go before the next case starts.
        owner->DespawnAllEntities();
        RunFor(1, 0.05f);
    }
}

TEST_F(DeviceFrameworkTest, TheDeviceStaysHiddenForTheDeploymentWhoseSecondIgnoresTheBattleSpeed) {
    int slot = 0;
    for (float timeScale : {1.0f, 2.0f}) {
        SCOPED_TRACE(timeScale);
        BattleUnit* owner = Owner(game::UnitForce::Blue, slot++);
        executer->timeScale = timeScale;
        const bool firstEffects = spawnedEffects.empty();
        auto spawn = owner->SpawnEntityAsync<PlainDevice>(3);
        // The owner's cast waits 300 ms of battle time, then the second of frame time follows.
        const float castSeconds = 0.3f / timeScale;
        // A negative value means the device was never seen active during the deployment.
        float shownAt = -1;
        float elapsed = 0;
        for (; elapsed < 3 && !spawn.IsDone(); elapsed += 0.01f) {
            const auto& devices = owner->battleEntities();
            // The look comes before the step and the loop stops once the spawn is done, so a
            // device that appears in the finishing frame is not reported as too early.
            if (!devices.empty() && devices.back()->GetGameObject()->ActiveSelf() && shownAt < 0) shownAt = elapsed;
            Step(1, 0.01f);
        }
        ASSERT_TRUE(spawn.IsCompletedSuccessfully());
        EXPECT_TRUE(spawn.Result()->GetGameObject()->ActiveSelf());
        EXPECT_LT(shownAt, 0) << "shown before the deployment ended";
        // The cast part is 0.3 s at speed 1 and 0.15 s at speed 2, while the deployment wait is
        // added unscaled. If the battle speed shortened that wait too, the second pass would fall
        // outside the tolerance.
        EXPECT_NEAR(elapsed, castSeconds + BattleEntityBase::DEPLOY_WAIT_SECONDS, 0.05f);
        // The pool records an effect when it first builds one.
        if (firstEffects) {
            EXPECT_EQ(spawnedEffects, (std::vector<std::string>{"CastFX01", "DeployFX"}));
        }
    }
}

}  // namespace
