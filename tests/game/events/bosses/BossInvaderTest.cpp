// The invaders on the main map: a tap kills one through the backend and the map refills, the reward
// waits for its panel; the guide, an inactive monster or none owed stop a tap, and a refused kill
// keeps the counters and the monster.
#include <string>

#include <gtest/gtest.h>

#include "engine/graph/Dialogue.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/events/core/InteractableMonster.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "tests/game/progression/MainViewFixture.hpp"

namespace {

using game::InteractableMonster;

// Works on the main map's real monster lists, with only the backend's reply made up. The answer
// reads killReply through `this` at call time, so a test can replace the reply after SetUp as long
// as it does so before the tap.
class BossInvaderTest : public hubtest::MainViewTest {
protected:
    void SetUp() override {
        MainViewTest::SetUp();
        Answer("activity", "timedActivity02", [this](const backend::CallContext&) { return killReply; });
        map = OpenView()->mainMap();
    }
    // The dialogue flag is static, so it is cleared here too: a test that stops while it is on
    // would otherwise block the taps of the next one.
    void TearDown() override {
        engine::Dialogue::SetDialogueRunning(false);
        MainViewTest::TearDown();
    }
    game::TimedActivity02Data& ta02() { return data->TA02Data; }
    // `alive` shown of `owed`.
    void Invade(int alive, int owed) {
        // `owed` includes the monsters already shown: Invade(4, 5) puts four on the map and leaves
        // one to come. The counters are set by hand, so they must match the spawned number.
        ta02().monsterAliveCount = alive;
        ta02().monsterInvadedCount = owed;
        for (int i = 0; i < alive; ++i) map->SpawnRandomMonster();
    }
    static void Tap(InteractableMonster* monster) {
        // The handler is called directly with an empty event, which lets a test tap even a monster
        // that is inactive.
        engine::PointerEventData e;
        monster->OnPointerClick(e);
    }
    std::size_t Kills() const { return Calls("timedActivity02").size(); }

    game::MainMap* map = nullptr;
    std::string killReply = Ok(R"({"rewards": [{"rewardType": 4, "itemId": 409021, "count": 5}],
        "itemDatas": [{"$type": "MaterialData", "id": 409021, "count": 5}]})");
};

TEST_F(BossInvaderTest, AKillLeavesTheOthersAndItsRewardWaitsForThePanelToClose) {
    Invade(4, 5);
    InteractableMonster* monster = map->aliveMonsters()[0].Get();
    Tap(monster);
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow("RewardPanel"); }));
    // The killed monster is deactivated, not destroyed, so the pointer taken before the tap can
    // still be read.
    EXPECT_FALSE(monster->GetGameObject()->ActiveSelf());
    // Owed goes from 5 to 4 and shown from 4 to 3, so one monster is still waiting to appear.
    EXPECT_EQ(ta02().monsterInvadedCount, 4);
    EXPECT_EQ(ta02().monsterAliveCount, 3);
    EXPECT_EQ(map->aliveMonsters().size(), 3u) << "no refill while some stand";
    RunFor(1);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409021), 0) << "not before the panel closes";
    game::UIManager::FindPanel<game::RewardPanel>()->HideSelf();
    RunFor(1);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409021), 5);

    // A panel destroyed under the wait ends it as well.
    Tap(map->aliveMonsters()[0].Get());
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow("RewardPanel"); }));
    // Destroying the object skips HideSelf, yet the second reward still arrives: 5 + 5 = 10.
    engine::Object::Destroy(game::UIManager::FindPanel<game::RewardPanel>()->GetGameObject());
    RunFor(1);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409021), 10);
}

TEST_F(BossInvaderTest, KillingTheLastShownRefillsBehindTheHiddenLayer) {
    Invade(1, 4);
    Tap(map->aliveMonsters()[0].Get());
    // The counters are read at the moment the layer is fully transparent. Owed is 4 - 1 = 3 by
    // then, and all three are already spawned before the layer fades back in.
    ASSERT_TRUE(Until([this] { return map->monsterCanvas()->Alpha() == 0.0f; }));
    EXPECT_EQ(ta02().monsterInvadedCount, 3);
    EXPECT_EQ(ta02().monsterAliveCount, 3);
    EXPECT_EQ(map->aliveMonsters().size(), 3u);
    RunFor(0.6);
    EXPECT_EQ(map->monsterCanvas()->Alpha(), 1.0f);
}

TEST_F(BossInvaderTest, ATapThatMayNotKillSendsNothing) {
    Invade(2, 2);
    InteractableMonster* monster = map->aliveMonsters()[0].Get();
    engine::Dialogue::SetDialogueRunning(true);
    Tap(monster);
    // The flag is cleared before the next tap, so each of the three taps is stopped by a different
    // condition.
    engine::Dialogue::SetDialogueRunning(false);
    InteractableMonster* hidden = map->deadMonsters()[0].Get();
    Tap(hidden);
    // Two monsters still stand here, so only the owed count can stop this tap.
    ta02().monsterInvadedCount = 0;
    Tap(monster);
    // Leaves time for a wrongly sent call to be recorded before the calls are counted.
    RunFor(0.5);
    EXPECT_EQ(Kills(), 0u);
    EXPECT_TRUE(monster->GetGameObject()->FindChild(InteractableMonster::ICON)->ActiveSelf());
}

TEST_F(BossInvaderTest, ARefusedKillKeepsTheCountersAndTheMonsterTappable) {
    Invade(2, 3);
    killReply = Refused("怪物已被击败");
    InteractableMonster* monster = map->aliveMonsters()[0].Get();
    Tap(monster);
    ASSERT_TRUE(Until([] { return HintShown("怪物已被击败"); }));
    RunFor(0.2);
    EXPECT_EQ(ta02().monsterInvadedCount, 3);
    EXPECT_EQ(ta02().monsterAliveCount, 2);
    EXPECT_TRUE(monster->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(monster->GetGameObject()->FindChild(InteractableMonster::ICON)->ActiveSelf());
    // The kill state has to be cleared after a refusal, since the same monster is tapped again
    // below and must send a second call.
    EXPECT_FALSE(monster->isKilling());
    Tap(monster);
    ASSERT_TRUE(Until([this] { return Kills() == 2u; }));
}

}  // namespace
