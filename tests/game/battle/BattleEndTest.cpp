// Battle end against the local backend: wave rewards and their pieces, picking, the finishers of each
// mode with their records, Quit and the level upload.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/BattleRewardEntity.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/events/festival/MAFPanel.hpp"
#include "game/events/bosses/TA01BossPage.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"
#include "game/modes/arena/ArenaBattleResultPanel.hpp"
#include "game/progression/battle_end/ChallengeResultPanel.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/progression/battle_end/BattleRewardPanel.hpp"
#include "game/progression/battle_end/LosePanel.hpp"
#include "game/progression/battle_end/WinPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/battleline/RegimentBattlelinePanel.hpp"
#include "game/ui/UIBlocker.hpp"
#include "tests/support/BattleSandbox.hpp"
#include "tests/support/ScreenWorld.hpp"
#include "tests/support/UiBuilder.hpp"

namespace {

using game::BattleExecuter;
using game::BattleFieldType;
using game::BattleReward;
using game::BattleRewardType;

// Type is the number the backend uses, such as 0 for gold and 9 for commander energy in the tests
// below. The count is written as a plain integer, so large amounts keep every digit.
std::string RewardJson(int type, std::uint64_t count, int itemId = 0) {
    return R"({"rewardType":)" + std::to_string(type) + R"(,"count":)" + std::to_string(count) + R"(,"itemId":)" +
           std::to_string(itemId) + R"(,"rarity":0})";
}

game::Reward Item(int itemId, int count) {
    game::Reward reward;
    reward.rewardType = game::RewardType::物品;
    reward.itemId = itemId;
    reward.count = count;
    return reward;
}

// A plain substring search: the expected parts have to match the order of the fields and the
// spacing of the sent JSON exactly.
bool Has(const std::string& json, const std::string& part) { return json.find(part) != std::string::npos; }

// Every test starts with an executer for 主战场. Tests of other modes create a further one on the
// same canvas and leave this one in place.
class BattleEndTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        // The content has to be in place before the executer is created from it.
        testsupport::AddBareBattleContent();
        canvas = testsupport::MakeCanvas("BattleCanvas");
        executer = Executer(BattleFieldType::主战场);
        ASSERT_NE(executer, nullptr);
    }

    BattleExecuter* Executer(BattleFieldType field) {
        auto create = BattleExecuter::GetOrCreateBattleExecuterAsync(field, canvas->GetTransform(), nullptr);
        BattleExecuter* created = Finish(std::move(create));
        // Two more frames pass before the test touches the new executer.
        Step(2);
        return created;
    }

    // Answers calculateRewards with `rewardsJson` and drops one wave.
    std::size_t DropWave(const std::string& rewardsJson) {
        // The JSON is captured by value because the handler stays registered after this function
        // has returned.
        Answer("battle", "calculateRewards", [rewardsJson](const backend::CallContext&) { return Ok(rewardsJson); });
        const std::size_t before = executer->battleRewardEntities().size();
        // A drop clears this flag, so it is raised again by hand; otherwise a second DropWave in
        // the same test would drop nothing.
        executer->m_CanDropWaveBattleRewards = true;
        executer->DropWaveBattleRewards(false);
        Finish(executer->waveRewardsTask());
        // Only the new pieces count, as those of earlier waves still lie on the ground.
        return executer->battleRewardEntities().size() - before;
    }

    // A pooled unit on `field`'s side with `hp` of `maxHp` left.
    game::BattleUnit* Unit(BattleExecuter* field, game::UnitForce force, int slot, std::uint64_t hp,
                           std::uint64_t maxHp) {
        engine::Transform* shell =
            game::EntityFactory::Spawn(BattleExecuter::BATTLE_UNIT_PREFAB_NAME, field->redPosition(slot));
        auto* unit = shell->GetGameObject()->GetComponent<game::BattleUnit>();
        // Side and slot are set before AddUnit, which receives nothing but the unit.
        unit->SetUnitForce(force);
        unit->SetIndex(slot);
        unit->maxHp = maxHp;
        // The hp is written directly, so no damage or healing event takes part in the setup.
        unit->hp = hp;
        field->AddUnit(unit);
        return unit;
    }

    game::WinPanel* winPanel() { return executer->battleUI()->winPanel.Get(); }
    game::ChallengeResultPanel* resultPanel() { return executer->battleUI()->challengeResultPanel.Get(); }

    engine::GameObject* canvas = nullptr;
    // A plain pointer to an engine object. A test that destroys the object also sets this to null.
    BattleExecuter* executer = nullptr;
};

// ---- wave rewards

TEST_F(BattleEndTest, RewardsAreAskedOncePerWave) {
    Answer("battle", "calculateRewards", [](const backend::CallContext&) { return Ok("[]"); });
    // Two monsters dying together both report the end of the wave.
    executer->DropWaveBattleRewards(false);
    // Called again before the first request has been answered, so the guard must already be down
    // when the first call returns.
    executer->DropWaveBattleRewards(false);
    EXPECT_TRUE(Until([&] { return !Calls("calculateRewards").empty(); }));
    // Gives a second request time to appear; checking right after the first would miss a late one.
    RunFor(1);
    const std::vector<std::string> calls = Calls("calculateRewards");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(Has(calls[0], R"("scene":0)"));
    EXPECT_TRUE(Has(calls[0], R"("isInBattle":true)"));
    EXPECT_TRUE(Has(calls[0], R"("commanderEnergyOnly":false)"));
    EXPECT_TRUE(Has(calls[0], R"("battleFieldType":0)"));
}

// The scene depends on level and wave together: wave 4 of level 3 gives 0, wave 10 of the same
// level gives 1, and wave 10 of level 20 gives 2.
TEST_F(BattleEndTest, TheSceneFollowsTheWaveType) {
    struct Case {
        int level, wave;
        const char* scene;
    };
    for (Case c : {Case{3, 4, R"("scene":0)"}, Case{3, 10, R"("scene":1)"}, Case{20, 10, R"("scene":2)"}}) {
        executer->currentLevel.SetValue(c.level);
        executer->currentWave.SetValue(c.wave);
        DropWave("[]");
        // The list of calls grows over the cases, so the last entry is the one this case made.
        EXPECT_TRUE(Has(Calls("calculateRewards").back(), c.scene)) << c.level << "-" << c.wave;
    }
}

// The number of pieces may vary from 3 to 5 and says nothing about the amount. Six waves give the
// variation a chance to show, and their gold still merges into one entry of 30000.
TEST_F(BattleEndTest, GoldDropsByChapterAndCountsInFull) {
    executer->currentChapter.SetValue(3);
    for (int wave = 0; wave < 6; ++wave) {
        const std::size_t pieces = DropWave("[" + RewardJson(0, 5000) + "]");
        EXPECT_GE(pieces, 3u);
        EXPECT_LE(pieces, 5u);
    }
    ASSERT_EQ(executer->totalRewards.size(), 1u);
    EXPECT_EQ(executer->totalRewards[0].count, 6u * 5000u);
}

TEST_F(BattleEndTest, CommanderEnergyDropsBallsOutsideTheTotals) {
    executer->commanderEnergy.SetValue(0);  // a full gauge (as a battle starts) has no room for balls
    // One ball for each point of energy. The totals stay empty because energy is not part of the
    // rewards listed and claimed later.
    EXPECT_EQ(DropWave("[" + RewardJson(9, 4) + "]"), 4u);
    for (const auto& piece : executer->battleRewardEntities()) EXPECT_TRUE(piece->isEnergyBall());
    EXPECT_TRUE(executer->totalRewards.empty());
}

TEST_F(BattleEndTest, OnePiecePerUnitAndNoneForZero) {
    // A count of 1 gives one piece and a count of 0 gives none, so the wave drops one in all.
    EXPECT_EQ(DropWave("[" + RewardJson(4, 1, 100001) + "," + RewardJson(3, 0, 400001) + "]"), 1u);
    EXPECT_FALSE(executer->battleRewardEntities()[0]->isEnergyBall());
    // The empty reward is still merged.
    ASSERT_EQ(executer->totalRewards.size(), 2u);
    EXPECT_EQ(executer->totalRewards[1].count, 0u);
}

// The count does not fit into 32 bits, so a narrower type anywhere on the way would change the
// total. The pieces stop at 20 at most.
TEST_F(BattleEndTest, PiecesAreCappedButTotalsKeepTheCount) {
    const std::uint64_t huge = 5'000'000'000'000ULL;
    const std::size_t pieces = DropWave("[" + RewardJson(3, huge, 400001) + "]");
    EXPECT_GT(pieces, 0u);
    EXPECT_LE(pieces, 20u);
    ASSERT_EQ(executer->totalRewards.size(), 1u);
    EXPECT_EQ(executer->totalRewards[0].count, huge);
}

// The gauge ends at 100. From 90 there is room for 10 of the 500 balls, and from 100 for none.
TEST_F(BattleEndTest, EnergyBallsStopAtWhatTheCapLeaves) {
    executer->commanderEnergy.SetValue(90);
    EXPECT_EQ(DropWave("[" + RewardJson(9, 500) + "]"), 10u);
    executer->commanderEnergy.SetValue(100);
    EXPECT_EQ(DropWave("[" + RewardJson(9, 4) + "]"), 0u);
}

// The counter rises from 2 to 5 when the cakes drop; the test picks nothing up.
TEST_F(BattleEndTest, MoonCakesAreCounted) {
    game::GameData::current->MAFData.moonCakeCount = 2;
    DropWave("[" + RewardJson(3, 3, game::MAFPanel::MOON_CAKE_IDS[1]) + "]");
    EXPECT_EQ(game::GameData::current->MAFData.moonCakeCount, 5);
}

// The refusal is shown as a hint, and the flag stays down, so the same wave does not ask again
// after an error.
TEST_F(BattleEndTest, AFailedCalculationDropsNothing) {
    Answer("battle", "calculateRewards", [](const backend::CallContext&) { return Refused("奖励计算失败"); });
    executer->DropWaveBattleRewards(false);
    EXPECT_TRUE(Until([] { return HintShown("奖励计算失败"); }, 8));
    EXPECT_TRUE(executer->battleRewardEntities().empty());
    EXPECT_FALSE(executer->m_CanDropWaveBattleRewards);
}

TEST_F(BattleEndTest, TA02WavesDropThePagesPiecesWithoutAsking) {
    BattleExecuter* ta02 = Executer(BattleFieldType::仲夏之火);
    ASSERT_NE(ta02, nullptr);
    // In this mode the rewards come from the page's static list, which takes the place of the
    // backend's answer. A count of 7 drops as a single piece here, while the total keeps all 7.
    game::TA02BossPage::battleRewards = {BattleReward{BattleRewardType::装备材料, 7, 400001, 0}};
    ta02->currentWave.SetValue(10);
    ta02->DropWaveBattleRewards(true);
    Finish(ta02->waveRewardsTask());
    EXPECT_EQ(ta02->battleRewardEntities().size(), 1u);
    ASSERT_EQ(ta02->totalRewards.size(), 1u);
    EXPECT_EQ(ta02->totalRewards[0].count, 7u);
    EXPECT_TRUE(Calls("calculateRewards").empty());
}

// Gold merges to 10 + 5 = 15. The second piece of equipment has the same id and rarity and still
// gets its own entry, and commander energy is left out. That makes four entries: two from before,
// then the equipment and the material in the order they were appended.
TEST(BattleRewardAppendTest, MergesByKindButKeepsEquipmentApart) {
    std::vector<BattleReward> totals{{BattleRewardType::金币, 10, 0, 0}, {BattleRewardType::装备, 1, 100001, 3}};
    BattleReward::Append(totals, {{BattleRewardType::金币, 5, 0, 0},
                                  {BattleRewardType::装备, 1, 100001, 3},
                                  {BattleRewardType::指挥官能量, 3, 0, 0},
                                  {BattleRewardType::装备材料, 2, 400001, 0}});
    ASSERT_EQ(totals.size(), 4u);
    EXPECT_EQ(totals[0].count, 15u);
    EXPECT_EQ(totals[2].rewardType, BattleRewardType::装备);
    EXPECT_EQ(totals[3].rewardType, BattleRewardType::装备材料);
}

// ---- picking

TEST(PickedCommanderEnergyTest, TwoWithTheSurveyChanceAndNeverAboveTheCap) {
    // The roll counts as a success when it is below the survey chance: with a chance of 30, a roll
    // of 29 gives 2 points and a roll of 30 gives 1. A chance of 0 fails even on a roll of 0. The
    // result is held at 100, so 99 + 2 does not become 101.
    struct Case {
        int energy;
        float survey;
        int roll, expected;
    };
    for (Case c : {Case{99, 100, 0, 100}, Case{99, 100, 99, 100}, Case{100, 0, 50, 100}, Case{50, 30, 29, 52},
                   Case{50, 30, 30, 51}, Case{50, 0, 0, 51}})
        EXPECT_EQ(BattleExecuter::PickedCommanderEnergy(c.energy, c.survey, c.roll), c.expected)
            << c.energy << " " << c.survey << " " << c.roll;
}

// Entering and pressing both pick a piece up, and a single touch may raise both. The second event
// must do nothing, so the energy goes from 10 to 11 and not to 12.
TEST_F(BattleEndTest, APieceTouchedTwiceFliesOnce) {
    executer->commanderEnergy.SetValue(10);
    executer->DropBattleReward({0, 0, 0}, BattleReward{BattleRewardType::指挥官能量, 1, 0, 0});
    ASSERT_EQ(executer->battleRewardEntities().size(), 1u);
    game::BattleRewardEntity* piece = executer->battleRewardEntities()[0].Get();
    engine::PointerEventData pointer;
    piece->OnPointerEnter(pointer);
    piece->OnPointerDown(pointer);
    // Time for the flight to end, after which the energy has been added and the piece is inactive.
    RunFor(2);
    EXPECT_EQ(executer->commanderEnergy.Value(), 11);
    EXPECT_FALSE(piece->GetGameObject()->ActiveSelf());
}

TEST_F(BattleEndTest, PickAllListsTheTotalsAndClearsTheGround) {
    DropWave("[" + RewardJson(0, 300) + "]");
    ASSERT_FALSE(executer->battleRewardEntities().empty());
    // A copy, because PickAllRewards empties the executer's own list and the pieces are still
    // checked afterwards.
    std::vector<engine::Ref<game::BattleRewardEntity>> pieces = executer->battleRewardEntities();
    executer->PickAllRewards();
    EXPECT_TRUE(executer->battleRewardEntities().empty());
    ASSERT_EQ(executer->battleUI()->rewardPanel->rewards().size(), 1u);
    EXPECT_EQ(executer->battleUI()->rewardPanel->rewards()[0].count, 300u);
    // The list is emptied at once, but the pieces become inactive only after they have flown.
    RunFor(2);
    for (const auto& piece : pieces) {
        EXPECT_TRUE(piece->hasPicked);
        EXPECT_FALSE(piece->GetGameObject()->ActiveSelf());
    }
}

// ---- finishers

TEST_F(BattleEndTest, STSSendsDecimalDamagesAndCountsOnSuccess) {
    BattleExecuter* sts = Executer(BattleFieldType::时空风暴);
    ASSERT_NE(sts, nullptr);
    // The event handler needs a unit only for its slot. Slot 2 puts the damage third in the list
    // that is sent.
    auto* boss = canvas->AddComponent<game::BattleUnit>();
    boss->SetIndex(2);
    game::DamageInfo hit;
    // Larger than 32 bits can hold, and sent as a decimal string, so no digit is lost on the way.
    hit.physicalDamage = 12'345'678'901'234ULL;
    sts->OnSTSBossInjured(*boss, hit);
    Answer("data", "STS", [](const backend::CallContext&) {
        return Ok("[" + std::string(R"({"rewardType":0,"itemId":0,"rarity":0,"count":100})") + "]");
    });
    // Read before the finish, so the reward shows as a difference whatever the starting amount is.
    const auto gold = game::DataBridge::gold.Value();
    Finish(sts->FinishSTSChallengeAsync());
    const std::vector<std::string> calls = Calls("STS");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(Has(calls[0], R"("damages":["0","0","12345678901234","0","0","0"])")) << calls[0];
    EXPECT_EQ(game::GameData::current->STSData.challengeCount, 1);
    EXPECT_EQ(game::DataBridge::gold.Value(), gold + 100);
    auto* panel = sts->battleUI()->challengeResultPanel.Get();
    EXPECT_TRUE(panel->isShow());
    // rfind with position 0 tests for a prefix, which leaves the formatting of the number itself
    // open.
    EXPECT_EQ(panel->content().rfind("造成伤害：", 0), 0u);
    EXPECT_EQ(panel->rewards().size(), 1u);
}

// A refused report still opens the result panel, here with 0 damage because no hit was made. The
// challenge count and the gold must stay as they were.
TEST_F(BattleEndTest, STSFailureStillShowsTheDamageAndGrantsNothing) {
    BattleExecuter* sts = Executer(BattleFieldType::时空风暴);
    ASSERT_NE(sts, nullptr);
    Answer("data", "STS", [](const backend::CallContext&) { return Refused("风暴已结束"); });
    const auto gold = game::DataBridge::gold.Value();
    Finish(sts->FinishSTSChallengeAsync(), 8);
    EXPECT_EQ(game::GameData::current->STSData.challengeCount, 0);
    EXPECT_EQ(game::DataBridge::gold.Value(), gold);
    EXPECT_TRUE(sts->battleUI()->challengeResultPanel->isShow());
    EXPECT_EQ(sts->battleUI()->challengeResultPanel->content(), "造成伤害：0");
    EXPECT_TRUE(Until([] { return HintShown("风暴已结束"); }));
}

// Falling in wave 7 means that 6 waves were passed, and 6 is what is sent, recorded and shown. The
// attempt raises the challenge count from 1 to 2 and takes 50 of the 120 badges.
TEST_F(BattleEndTest, ALostBattlelineRecordsThePreviousWave) {
    BattleExecuter* line = Executer(BattleFieldType::战线推进);
    ASSERT_NE(line, nullptr);
    line->currentWave.SetValue(7);
    game::RegimentBattlelinePanel::currentMonsterIndex = 2;
    game::RegimentPanel::selfRegimentData().battlelineChallengeCount = 1;
    game::DataBridge::AddSnowFoxBadge(120);
    Answer("data", "regiment", [](const backend::CallContext&) { return Ok(R"({"rewards":[],"itemDatas":[]})"); });
    Finish(line->FinishBattlelineChallengeAsync(false));
    const std::vector<std::string> calls = Calls("regiment");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(Has(calls[0], R"("action":"finishChallenge","wave":6,"monsterIndex":2)")) << calls[0];
    EXPECT_EQ(game::RegimentPanel::selfRegimentData().battlelineWaveRecords[2], 6);
    EXPECT_EQ(game::RegimentPanel::selfRegimentData().battlelineChallengeCount, 2);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 70);
    EXPECT_EQ(line->battleUI()->challengeResultPanel->content(), "波数 6");
}

// Even a win leaves no trace when the backend refuses it: no record, no counted attempt and no
// panel, just the hint.
TEST_F(BattleEndTest, ARefusedBattlelineChangesNothing) {
    BattleExecuter* line = Executer(BattleFieldType::战线推进);
    ASSERT_NE(line, nullptr);
    line->currentWave.SetValue(7);
    Answer("data", "regiment", [](const backend::CallContext&) { return Refused("挑战次数不足"); });
    Finish(line->FinishBattlelineChallengeAsync(true), 8);
    EXPECT_TRUE(game::RegimentPanel::selfRegimentData().battlelineWaveRecords.empty());
    EXPECT_EQ(game::RegimentPanel::selfRegimentData().battlelineChallengeCount, 0);
    EXPECT_FALSE(line->battleUI()->challengeResultPanel->isShow());
    EXPECT_TRUE(Until([] { return HintShown("挑战次数不足"); }));
}

// The first attempt is refused and must leave panel, flag and warehouse untouched. The second one
// on the same executer is accepted, so a refusal must not block a later attempt.
TEST_F(BattleEndTest, TA01WinShowsAndAddsOnlyAfterTheBackendTakesIt) {
    BattleExecuter* ta01 = Executer(BattleFieldType::仿生暴走);
    ASSERT_NE(ta01, nullptr);
    game::TA01BossPage::rewards = {Item(500001, 2)};
    Answer("activity", "timedActivity01", [](const backend::CallContext&) { return Refused("活动已结束"); });
    Finish(ta01->FinishTA01BossChallengeAsync(true), 8);
    EXPECT_FALSE(ta01->battleUI()->winPanel->isShow());
    EXPECT_FALSE(game::GameData::current->TA01Data.bossChallengeCompleted);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(500001), 0);
    EXPECT_TRUE(Until([] { return HintShown("活动已结束"); }));

    Answer("activity", "timedActivity01", [](const backend::CallContext&) { return Ok("[]"); });
    RunFor(1);
    Finish(ta01->FinishTA01BossChallengeAsync(true));
    EXPECT_TRUE(ta01->battleUI()->winPanel->isShow());
    EXPECT_EQ(ta01->battleUI()->winPanel->rewards().size(), 1u);
    EXPECT_TRUE(game::GameData::current->TA01Data.bossChallengeCompleted);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(500001), 2);
}

TEST_F(BattleEndTest, LostModesShowTheLosePanelWithoutAsking) {
    struct Case {
        BattleFieldType field;
        // A member pointer lets one loop run the three finishers, which share this signature.
        engine::Task<void> (BattleExecuter::*finish)(bool);
    };
    for (Case c : {Case{BattleFieldType::仿生暴走, &BattleExecuter::FinishTA01BossChallengeAsync},
                   Case{BattleFieldType::异元入侵, &BattleExecuter::FinishTA04ChallengeAsync},
                   Case{BattleFieldType::精英悬赏, &BattleExecuter::FinishEliteChallengeAsync}}) {
        BattleExecuter* field = Executer(c.field);
        ASSERT_NE(field, nullptr);
        Finish((field->*c.finish)(false));
        EXPECT_TRUE(field->battleUI()->losePanel->isShow()) << static_cast<int>(c.field);
    }
    // A loss is settled locally: none of the three modes may have called its backend function.
    EXPECT_TRUE(Calls("timedActivity01").empty());
    EXPECT_TRUE(Calls("ta04").empty());
    EXPECT_TRUE(Calls("eliteBounty").empty());
}

// Wave 5 raises the best wave and grants the item. Wave 11 raises the best wave too, but the item
// count stays at 1, so progress and reward are decided separately.
TEST_F(BattleEndTest, TA02WinRaisesTheBestWaveAndGrantsOnRewardedWaves) {
    BattleExecuter* ta02 = Executer(BattleFieldType::仲夏之火);
    ASSERT_NE(ta02, nullptr);
    game::TA02BossPage::rewards = {Item(500002, 1)};
    game::TA02BossPage::totalRewards = {Item(500002, 1)};
    Answer("activity", "timedActivity02", [](const backend::CallContext&) { return Ok(R"("")"); });
    ta02->currentWave.SetValue(5);
    Finish(ta02->FinishTA02BossChallengeAsync(true));
    EXPECT_TRUE(Has(Calls("timedActivity02").back(), R"("isWin":true,"wave":"5")")) << Calls("timedActivity02").back();
    EXPECT_EQ(game::GameData::current->TA02Data.maxWave, 5);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(500002), 1);
    EXPECT_EQ(game::TA02BossPage::totalRewards[0].count, 50);

    ta02->currentWave.SetValue(11);
    RunFor(1);
    Finish(ta02->FinishTA02BossChallengeAsync(true));
    EXPECT_EQ(game::GameData::current->TA02Data.maxWave, 11);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(500002), 1);
}

// Losing in wave 5 shows 4 waves passed, and a loss does not touch the best wave.
TEST_F(BattleEndTest, TA02LossShowsTheWavesPassed) {
    BattleExecuter* ta02 = Executer(BattleFieldType::仲夏之火);
    ASSERT_NE(ta02, nullptr);
    Answer("activity", "timedActivity02", [](const backend::CallContext&) { return Ok(R"("")"); });
    ta02->currentWave.SetValue(5);
    Finish(ta02->FinishTA02BossChallengeAsync(false));
    EXPECT_EQ(ta02->battleUI()->challengeResultPanel->content(), "波数 4");
    EXPECT_EQ(game::GameData::current->TA02Data.maxWave, 0);
}

// The level is added to the cleared list only after the backend has accepted it; the refused
// attempt before it leaves the list empty.
TEST_F(BattleEndTest, TA04RecordsTheLevelOnlyOnSuccess) {
    BattleExecuter* ta04 = Executer(BattleFieldType::异元入侵);
    ASSERT_NE(ta04, nullptr);
    game::TA04TravelPlatformPanel::currentLevelIndex = 3;
    Answer("activity", "ta04", [](const backend::CallContext&) { return Refused("关卡未开放"); });
    Finish(ta04->FinishTA04ChallengeAsync(true), 8);
    EXPECT_TRUE(game::GameData::current->TA04Data.clearedBattleLevels.empty());

    Answer("activity", "ta04", [](const backend::CallContext&) {
        return Ok(R"({"rewards":[{"rewardType":0,"itemId":0,"rarity":0,"count":40}],"itemDatas":[]})");
    });
    // Read after the refused attempt, so the 40 gold can come from the accepted one alone.
    const auto gold = game::DataBridge::gold.Value();
    RunFor(1);
    Finish(ta04->FinishTA04ChallengeAsync(true));
    EXPECT_TRUE(Has(Calls("ta04").back(), R"("level":3)"));
    EXPECT_EQ(game::GameData::current->TA04Data.clearedBattleLevels, std::vector<int>{3});
    EXPECT_EQ(game::DataBridge::gold.Value(), gold + 40);
    EXPECT_EQ(ta04->battleUI()->winPanel->rewards().size(), 1u);
}

// Here the win panel opens even when the backend refuses, but with no rewards and no gold. TA01
// keeps its panel closed in the same situation.
TEST_F(BattleEndTest, EliteShowsTheRecordsRewardsOrNone) {
    BattleExecuter* elite = Executer(BattleFieldType::精英悬赏);
    ASSERT_NE(elite, nullptr);
    Answer("battle", "eliteBounty", [](const backend::CallContext&) { return Refused("悬赏已失效"); });
    const auto gold = game::DataBridge::gold.Value();
    Finish(elite->FinishEliteChallengeAsync(true), 8);
    EXPECT_TRUE(elite->battleUI()->winPanel->isShow());
    EXPECT_TRUE(elite->battleUI()->winPanel->rewards().empty());
    EXPECT_EQ(game::DataBridge::gold.Value(), gold);

    Answer("battle", "eliteBounty", [](const backend::CallContext&) {
        return Ok(R"({"rewards":[{"rewardType":0,"itemId":0,"rarity":0,"count":70}],"itemDatas":[]})");
    });
    RunFor(1);
    Finish(elite->FinishEliteChallengeAsync(true));
    EXPECT_EQ(elite->battleUI()->winPanel->rewards().size(), 1u);
    EXPECT_EQ(game::DataBridge::gold.Value(), gold + 70);
}

TEST_F(BattleEndTest, JointTrainingReportsAndShowsItsResult) {
    BattleExecuter* arena = Executer(BattleFieldType::联合训练);
    ASSERT_NE(arena, nullptr);
    // Static state chosen before the battle; the finisher reads the opponent from it and takes
    // just the result as an argument.
    game::JointTrainingPanel::opponentIndex = 4;
    Answer("battle", "arena", [](const backend::CallContext&) { return Ok(R"({"ranking":3,"point":1020})"); });
    Finish(arena->FinishJointTrainingAsync(true));
    // The report comes first; the automatic opponent refresh follows it.
    ASSERT_FALSE(Calls("arena").empty());
    EXPECT_TRUE(
        Has(Calls("arena").front(), R"("arenaType":0,"operation":"finishBattle","isWin":true,"opponentIndex":4)"));
    auto* panel = arena->battleUI()->arenaBattleResultPanel.Get();
    EXPECT_TRUE(panel->isShow());
    EXPECT_TRUE(panel->isWin());
}

// ---- quit and upload

TEST_F(BattleEndTest, QuitClaimsClearsAndHides) {
    DropWave("[" + RewardJson(0, 500) + "]");
    executer->isInBattle = true;
    // Stands in for the token source of a running battle loop, which this test does not start.
    executer->m_CancellationTokenSource.emplace();
    // The token is taken beforehand because quitting resets the source, and the cancelled state is
    // read afterwards.
    engine::CancellationToken loop = executer->m_CancellationTokenSource->Token();
    // The gold that is added comes from this answer, not from the pieces lying on the ground.
    Answer("battle", "receiveBattleRewards", [](const backend::CallContext&) {
        return Ok(R"({"rewards":[{"rewardType":0,"count":500,"itemId":0,"rarity":0}],"itemDatas":[]})");
    });
    const auto gold = game::DataBridge::gold.Value();
    Finish(executer->QuitAsync(), 8);
    EXPECT_TRUE(loop.IsCancellationRequested());
    EXPECT_FALSE(executer->m_CancellationTokenSource.has_value());
    EXPECT_FALSE(executer->isInBattle);
    EXPECT_FALSE(BattleExecuter::isSpeedEngineOn);
    EXPECT_EQ(game::DataBridge::gold.Value(), gold + 500);
    EXPECT_TRUE(executer->totalRewards.empty());
    EXPECT_TRUE(executer->battleRewardEntities().empty());
    EXPECT_FALSE(executer->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(executer->isQuitting());
}

// The order matters: the battle must be marked as over and the loop cancelled before the rewards
// are claimed. The callback records the state at the moment of cancelling, which the end state
// alone would not reveal.
TEST_F(BattleEndTest, QuitStopsTheLoopBeforeClaimingAndReturnsTheUnits) {
    game::BattleUnit* blue = Unit(executer, game::UnitForce::Blue, 0, 10, 10);
    game::BattleUnit* red = Unit(executer, game::UnitForce::Red, 1, 10, 10);
    BattleExecuter::isSpeedEngineOn = true;
    executer->isInBattle = true;
    executer->m_CancellationTokenSource.emplace();
    // These starting values are the opposite of what is expected, so the test also fails if the
    // callback never runs.
    std::size_t claimsAtCancel = 99;
    bool speedEngineOnAtCancel = true, inBattleAtCancel = true;
    auto atCancel = executer->m_CancellationTokenSource->Token().Register([&] {
        claimsAtCancel = Calls("receiveBattleRewards").size();
        speedEngineOnAtCancel = BattleExecuter::isSpeedEngineOn;
        inBattleAtCancel = executer->isInBattle;
    });
    Answer("battle", "receiveBattleRewards",
           [](const backend::CallContext&) { return Ok(R"({"rewards":[],"itemDatas":[]})"); });
    Finish(executer->QuitAsync(), 8);
    EXPECT_EQ(claimsAtCancel, 0u);
    EXPECT_FALSE(speedEngineOnAtCancel);
    EXPECT_FALSE(inBattleAtCancel);
    EXPECT_EQ(Calls("receiveBattleRewards").size(), 1u);
    // The units go back inactive and are not destroyed, so their pointers can still be read here.
    EXPECT_FALSE(blue->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(red->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(executer->allUnits().empty());
    EXPECT_TRUE(executer->blueTeam.empty());
    EXPECT_TRUE(executer->redTeam.empty());
}

// Health is stored as a whole percentage: 50 of 200 gives 25, and 1 of 3 gives 33. Members are
// merged into the stored map, whereas the monsters of the point are replaced, so the old entry for
// slot 0 disappears.
TEST_F(BattleEndTest, QuittingASpecialEventStoresTheHealthLeft) {
    BattleExecuter* snowFox = Executer(BattleFieldType::雪狐行动);
    ASSERT_NE(snowFox, nullptr);
    game::BattleUnit* member = Unit(snowFox, game::UnitForce::Blue, 0, 50, 200);
    member->characterData = std::make_shared<game::CharacterData>();
    member->characterData->uuid = "m1";
    Unit(snowFox, game::UnitForce::Red, 4, 1, 3);
    auto* point = canvas->AddComponent<game::BattlePoint>();
    point->index = 7;
    game::DrivingGameManager::battlePointComponent = point;
    game::GameData::current->specialEventData.memberHpDict["gone"] = 10;
    game::GameData::current->specialEventData.monsterHpDict[7][0] = 90;
    Finish(snowFox->QuitAsync(), 8);
    // The static pointer refers to a component on this test's canvas and must not outlive it.
    game::DrivingGameManager::battlePointComponent = nullptr;
    const game::SpecialEventData& state = game::GameData::current->specialEventData;
    // A member who did not fight keeps its entry.
    EXPECT_EQ(state.memberHpDict, (std::map<std::string, int>{{"gone", 10}, {"m1", 25}}));
    EXPECT_EQ(state.monsterHpDict.at(7), (std::map<int, int>{{4, 33}}));
    EXPECT_TRUE(Calls("receiveBattleRewards").empty());
    EXPECT_FALSE(snowFox->GetGameObject()->ActiveSelf());
}

// A refused claim must not keep the player in the battle: the gold stays the same, yet the totals
// are emptied and the executer is hidden after a single request.
TEST_F(BattleEndTest, QuitWithAFailingClaimStillEmptiesAndHides) {
    DropWave("[" + RewardJson(0, 500) + "]");
    Answer("battle", "receiveBattleRewards", [](const backend::CallContext&) { return Refused("领取失败"); });
    const auto gold = game::DataBridge::gold.Value();
    Finish(executer->QuitAsync(), 8);
    EXPECT_EQ(Calls("receiveBattleRewards").size(), 1u);
    EXPECT_EQ(game::DataBridge::gold.Value(), gold);
    EXPECT_TRUE(executer->totalRewards.empty());
    EXPECT_FALSE(executer->GetGameObject()->ActiveSelf());
}

TEST_F(BattleEndTest, QuitWaitsForTheActingUnit) {
    Answer("battle", "receiveBattleRewards",
           [](const backend::CallContext&) { return Ok(R"({"rewards":[],"itemDatas":[]})"); });
    executer->isInBattle = true;
    executer->m_IsAnyUnitInAction = true;
    // The task is kept so that it can be finished later, once the unit's action is over.
    auto quit = executer->QuitAsync();
    RunFor(2);
    // While a unit acts, quitting is under way but has changed nothing yet: the battle still
    // counts as running, input is blocked and no claim is sent.
    EXPECT_TRUE(executer->isQuitting());
    EXPECT_TRUE(executer->isInBattle);
    EXPECT_TRUE(game::UIBlocker::IsBlocking());
    EXPECT_TRUE(Calls("receiveBattleRewards").empty());
    executer->m_IsAnyUnitInAction = false;
    Finish(quit, 8);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_EQ(Calls("receiveBattleRewards").size(), 1u);
    EXPECT_FALSE(executer->isQuitting());
}

TEST_F(BattleEndTest, AnExceptionInQuitEndsTheQuittingState) {
    // The answer has to contain gold, because adding it is what triggers the throwing subscriber
    // below.
    Answer("battle", "receiveBattleRewards", [](const backend::CallContext&) {
        return Ok(R"({"rewards":[{"rewardType":0,"count":1,"itemId":0,"rarity":0}],"itemDatas":[]})");
    });
    auto fail =
        game::DataBridge::gold.SubscribeChanges([](const game::BigInteger&) { throw std::runtime_error("boom"); });
    Finish(executer->QuitAsync(), 8);
    // The gold value is static, so a subscriber left in place would throw in later tests as well.
    fail.Dispose();
    EXPECT_FALSE(executer->isQuitting());
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
}

// Destroying the executer ends the waiting quit before its normal last steps, so the blocker has
// to be lowered on that way out too. Left up, it would go on blocking input with nobody to remove
// it.
TEST_F(BattleEndTest, AQuitEndedWhileWaitingLowersTheBlocker) {
    executer->m_IsAnyUnitInAction = true;
    executer->Quit();
    RunFor(2);
    ASSERT_TRUE(game::UIBlocker::IsBlocking());
    engine::Object::Destroy(executer->GetGameObject());
    executer = nullptr;
    // Destruction and the end of the waiting task take effect over the next frames, not inside the
    // call to Destroy.
    Step(3);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
}

// The upload reads the stored game data and needs no executer. The timeline fields are not set
// here and are expected as 0.
TEST_F(BattleEndTest, UploadLevelInfoSendsTheStoredProgress) {
    game::GameData& data = *game::GameData::current;
    data.currentChapter = 12;
    data.currentLevel = 3;
    data.topChapter = 14;
    data.topLevel = 20;
    data.speedEngineRemainTime = 75;
    Answer("battle", "uploadLevelInfo", [](const backend::CallContext&) { return Ok(R"("")"); });
    Finish(BattleExecuter::UploadLevelInfoAsync());
    const std::vector<std::string> calls = Calls("uploadLevelInfo");
    ASSERT_EQ(calls.size(), 1u);
    // One unbroken piece of JSON, so it fixes the order of the fields along with their values.
    EXPECT_TRUE(Has(calls[0], R"("currentChapter":12,"currentLevel":3,"currentTimeline":0,"currentTimelineLevel":0,)"
                              R"("topChapter":14,"topLevel":20,"topTimelineLevel":0,"speedEngineRemainTime":75)"))
        << calls[0];
}

}  // namespace
