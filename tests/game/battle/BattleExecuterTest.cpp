#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/Audio.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "engine/screen/Display.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/ui/UIBlocker.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleExecuter;
using game::BattleFieldType;
using game::GameData;

namespace {

struct SpeedCase {
    int speed;
    bool engineOn;
    int engineSeconds;
    float timeScale;
    bool routed;
    float pitch;
};

class BattleSpeedTest : public testsupport::BattleSandbox, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(BattleSpeedTest, TimeScaleAndPitchFollowSpeedAndEngine) {
    const SpeedCase c = GetParam();
    BattleExecuter* executer = Executer();
    ASSERT_NE(executer, nullptr);
    BattleExecuter::isSpeedEngineOn = c.engineOn;
    GameData::current->speedEngineRemainTime = c.engineSeconds;
    executer->battleSpeed.SetValue(c.speed);
    executer->ChangeBattleSpeed(c.speed);
    EXPECT_FLOAT_EQ(executer->timeScale, c.timeScale);
    EXPECT_EQ(executer->IsPitchRouted(), c.routed);
    float pitch = 0, shift = 0;
    ASSERT_TRUE(engine::Audio::GetMixerFloat("Pitch", pitch));
    ASSERT_TRUE(engine::Audio::GetMixerFloat("PitchShift", shift));
    EXPECT_FLOAT_EQ(pitch, c.pitch);
    EXPECT_FLOAT_EQ(shift, 1 / c.pitch);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BattleSpeedTest,
    ::testing::Values(SpeedCase{1, false, 0, 1.2f, false, 1.0f}, SpeedCase{2, false, 0, 2.2f, true, 1.2f},
                      SpeedCase{3, true, 5, 4.2f, true, 1.3f}, SpeedCase{3, true, 1, 4.2f, true, 1.3f},
                      SpeedCase{3, true, 0, 3.2f, true, 1.3f}, SpeedCase{1, true, 10, 2.2f, false, 1.0f}));

TEST(BattleDelay, DividesByTimeScaleAndTruncates) {
    EXPECT_EQ(game::BattleDelayMilliseconds(1000, game::BattleTimeScale(2, false)), 454);
    EXPECT_EQ(game::BattleDelayMilliseconds(100, game::BattleTimeScale(3, true)), 23);
    EXPECT_EQ(game::BattleDelayMilliseconds(1000, game::BattleTimeScale(1, false)), 833);
}

class BattleExecuterTest : public testsupport::BattleSandbox {};

TEST_F(BattleExecuterTest, DelayWaitsInBattleTime) {
    BattleExecuter* executer = Executer();
    executer->battleSpeed.SetValue(2);  // 2.2: 1000 ms is 454 ms
    auto delay = executer->Delay(1000);
    double start = engine::Time::ElapsedTime();
    RunUntil([&] { return delay.IsDone(); }, 2, 0.001f);
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
    EXPECT_NEAR(engine::Time::ElapsedTime() - start, 0.454, 0.003);
}

TEST_F(BattleExecuterTest, OneExecuterPerFieldNamedAfterIt) {
    auto first =
        BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::时空风暴, canvas->GetTransform(), nullptr);
    auto second =
        BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::时空风暴, canvas->GetTransform(), nullptr);
    EXPECT_TRUE(game::UIBlocker::IsBlocking() || !engine::Content::Has("UIRoot"));
    RunUntil([&] { return first.IsDone() && second.IsDone(); });
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(engine::Content::InstanceCount(BattleExecuter::ASSET_NAME), 1);
    EXPECT_EQ(first.Result()->GetGameObject()->Name(), "BattleExecuter-时空风暴");
    EXPECT_EQ(BattleExecuter::FindBattleExecuter(BattleFieldType::时空风暴), first.Result());

    BattleExecuter* other = Executer(BattleFieldType::联合训练);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first.Result());
    EXPECT_EQ(other->GetGameObject()->Name(), "BattleExecuter-联合训练");
    EXPECT_EQ(BattleExecuter::FindBattleExecuter(BattleFieldType::精英悬赏), nullptr);
}

TEST_F(BattleExecuterTest, SecondRequestDoesNotMatchRectAgain) {
    BattleExecuter* executer = Executer();
    auto* target = engine::GameObject::CreateUI("Target", canvas)->GetRectTransform();
    target->SetAnchorMin({0, 0});
    target->SetAnchorMax({0, 0});
    auto again =
        BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::主战场, canvas->GetTransform(), target);
    ASSERT_TRUE(again.IsDone());
    EXPECT_EQ(again.Result(), executer);
    EXPECT_EQ(executer->rectTransform()->AnchorMax(), (engine::Vector2{1, 1}));
}

TEST_F(BattleExecuterTest, DestroyedExecuterIsReplaced) {
    BattleExecuter* executer = Executer();
    engine::Object::Destroy(executer->GetGameObject());
    Step();
    EXPECT_EQ(BattleExecuter::FindBattleExecuter(BattleFieldType::主战场), nullptr);
    BattleExecuter* fresh = Executer();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(BattleExecuter::FindBattleExecuter(BattleFieldType::主战场), fresh);
}

TEST_F(BattleExecuterTest, MissingAssetLowersBlockerAndFails) {
    engine::Content::Register(BattleExecuter::ASSET_NAME, [](engine::GameObject* parent) {
        return engine::GameObject::CreateUI("NotAnExecuter", parent);
    });
    auto a = BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::主战场, canvas->GetTransform(), nullptr);
    auto b = BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::主战场, canvas->GetTransform(), nullptr);
    RunUntil([&] { return a.IsDone() && b.IsDone(); });
    EXPECT_TRUE(a.IsFaulted());
    EXPECT_TRUE(b.IsFaulted());
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_EQ(engine::Content::InstanceCount(BattleExecuter::ASSET_NAME), 0);
    EXPECT_EQ(BattleExecuter::FindBattleExecuter(BattleFieldType::主战场), nullptr);
}

TEST_F(BattleExecuterTest, DestroyMidBattleRestoresTimeScaleAndMusic) {
    BattleExecuter* executer = Executer();
    executer->SetVisible(true);
    executer->battleSpeed.SetValue(3);
    RunFor(1.1);                    // the music switch fades
    engine::Time::SetTimeScale(0);  // paused by a cut-in when the battle goes
    EXPECT_EQ(engine::Audio::CurrentPlaylist(), "Battle");
    BattleExecuter::ReleaseBattleExecuter(executer);
    Step();
    RunFor(1.1);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(engine::Audio::CurrentPlaylist(), "Main");
    float pitch = 0;
    ASSERT_TRUE(engine::Audio::GetMixerFloat("Pitch", pitch));
    EXPECT_EQ(pitch, 1);
    EXPECT_EQ(BattleExecuter::FindBattleExecuter(BattleFieldType::主战场), nullptr);
}

TEST_F(BattleExecuterTest, SpeedEngineCountsDownInRealTimeAndStops) {
    BattleExecuter* executer = Executer();
    GameData::current->speedEngineRemainTime = 3;
    BattleExecuter::speedEngineRemainTime.SetValue(3);
    BattleExecuter::isSpeedEngineOn = true;
    executer->battleSpeed.SetValue(2);
    executer->ChangeBattleSpeed(2);
    EXPECT_FLOAT_EQ(executer->timeScale, 3.2f);
    engine::Time::SetTimeScale(0);  // real time, whatever the game's scale
    BattleExecuter::StartSpeedEngineTimer();
    RunFor(1.5);
    EXPECT_EQ(GameData::current->speedEngineRemainTime, 2);
    RunFor(2);
    EXPECT_EQ(GameData::current->speedEngineRemainTime, 0);
    EXPECT_EQ(BattleExecuter::speedEngineRemainTime.Value(), 0);
    EXPECT_FALSE(BattleExecuter::IsSpeedEngineTimerRunning());
    RunFor(2);
    EXPECT_EQ(GameData::current->speedEngineRemainTime, 0);
    executer->RefreshBattleSpeed();
    EXPECT_FLOAT_EQ(executer->timeScale, 1.2f);
}

TEST_F(BattleExecuterTest, HiddenBattleIsSilentAndOnTheInvisibleLayer) {
    BattleExecuter* executer = Executer();
    executer->SetVisible(true);
    engine::Transform* alive = executer->SpawnEffect("HitFX01", {}, 0);
    engine::Transform* returned = executer->SpawnEffect("MuzzleFX01", {}, 0.1f);
    ASSERT_NE(alive, nullptr);
    EXPECT_EQ(alive->GetGameObject()->Layer(), game::UI_LAYER);
    RunFor(0.2);
    engine::Audio::ClearRecentSounds();
    executer->SetVisible(false);
    EXPECT_EQ(alive->GetGameObject()->Layer(), game::INVISIBLE_LAYER);
    ASSERT_EQ(executer->activeEffects().size(), 1u);
    EXPECT_EQ(executer->activeEffects()[0], alive);
    (void)returned;
    executer->PlaySound("Hit", 1);
    engine::Transform* hidden = executer->SpawnEffect("BulletHitFX01", {}, 0);
    EXPECT_EQ(hidden->GetGameObject()->Layer(), game::INVISIBLE_LAYER);
    EXPECT_TRUE(engine::Audio::RecentSounds().empty());
    RunFor(1.1);
    EXPECT_EQ(engine::Audio::CurrentPlaylist(), "Main");
    EXPECT_EQ(executer->SpawnEffect("", {}, 0), nullptr);
    EXPECT_EQ(executer->activeEffects().size(), 2u);
}

TEST_F(BattleExecuterTest, MainFieldSlidesInAndOut) {
    BattleExecuter* executer = Executer();
    auto show = executer->ShowAsync();
    Step();
    EXPECT_TRUE(executer->visible());
    EXPECT_GT(executer->rectTransform()->AnchoredPosition().y, 100);
    RunUntil([&] { return show.IsDone(); });
    EXPECT_EQ(executer->rectTransform()->AnchoredPosition(), (engine::Vector2{0, 0}));
    auto hide = executer->HideAsync();
    RunUntil([&] { return hide.IsDone(); });
    EXPECT_FALSE(executer->visible());
    EXPECT_EQ(executer->rectTransform()->AnchoredPosition(), (engine::Vector2{0, 1500}));
    EXPECT_FALSE(executer->GetGameObject()->ActiveSelf());
}

TEST_F(BattleExecuterTest, ScreenShowsFieldAndSpeedLabel) {
    BattleExecuter* executer = Executer(BattleFieldType::主战场);
    executer->battleSpeed.SetValue(2);
    PlaceTeams(executer);
    std::string picture = engine::Display::Picture();
    EXPECT_NE(picture.find("BattleExecuter-主战场/BattleUI/SpeedButton"), std::string::npos) << picture;
    EXPECT_NE(picture.find("速度:2"), std::string::npos) << picture;
    EXPECT_EQ(blueTeam.size(), 3u);
    EXPECT_EQ(redTeam.size(), 3u);
}

}  // namespace
