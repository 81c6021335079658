/*
 * Runs the battle executer inside a sandbox and checks how it scales time, how it is created and
 * destroyed per field, and what it does to the rest of the screen when shown or hidden.
 * Asynchronous work advances when a test steps frames, so a test starts a task, steps with Step,
 * RunFor or RunUntil, and then reads the result. Several tests set static state such as the speed
 * engine flag and the stored engine seconds, and set it before the call that reads it. The later
 * fixture adds a UI root and opened panels, so that showing a battle has real panels to switch off
 * and bring back.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/Audio.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "engine/screen/Display.hpp"
#include "game/app/LoadingPanel.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/events/core/TimedActivity02Panel.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/Font.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UISubPanelBase.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleExecuter;
using game::BattleFieldType;
using game::GameData;

namespace {

// One row of the speed table: the first three fields are the inputs, the last three the results
// expected from them.
struct SpeedCase {
    int speed;
    bool engineOn;
    // Remaining engine time counts together with engineOn: with the flag set but 0 seconds left,
    // the engine adds nothing to the scale.
    int engineSeconds;
    float timeScale;
    // Expected result of IsPitchRouted; it is false in the rows for speed 1, where the pitch stays
    // at 1.
    bool routed;
    float pitch;
};

class BattleSpeedTest : public testsupport::BattleSandbox, public ::testing::WithParamInterface<SpeedCase> {};

// The engine flag and its remaining seconds are written first because ChangeBattleSpeed derives
// the time scale from them. With speed 3, the engine on and 5 seconds left, the scale is 3 + 1 +
// 0.2 = 4.2, while the pitch is 1.3.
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
    // A failed mixer read would leave the local at 0, and 1 / c.pitch can never be 0, so the reads
    // are asserted before the values are compared.
    ASSERT_TRUE(engine::Audio::GetMixerFloat("Pitch", pitch));
    ASSERT_TRUE(engine::Audio::GetMixerFloat("PitchShift", shift));
    EXPECT_FLOAT_EQ(pitch, c.pitch);
    // The shift is the reciprocal of the pitch, so the two multiply to 1: pitch 1.2 goes with a
    // shift of about 0.833.
    EXPECT_FLOAT_EQ(shift, 1 / c.pitch);
}

// The scale is the speed plus 0.2, plus 1 while the engine is on with time left. The row with 1
// second left still gets the bonus (4.2) and the row with 0 loses it (3.2), which pins the
// boundary. The last row shows that pitch follows the chosen speed and not the resulting scale:
// speed 1 with the engine reaches 2.2, yet stays unrouted at pitch 1.0.
INSTANTIATE_TEST_SUITE_P(
    Table, BattleSpeedTest,
    ::testing::Values(SpeedCase{1, false, 0, 1.2f, false, 1.0f}, SpeedCase{2, false, 0, 2.2f, true, 1.2f},
                      SpeedCase{3, true, 5, 4.2f, true, 1.3f}, SpeedCase{3, true, 1, 4.2f, true, 1.3f},
                      SpeedCase{3, true, 0, 3.2f, true, 1.3f}, SpeedCase{1, true, 10, 2.2f, false, 1.0f}));

// The inputs are picked so that rounding would give another answer: 1000 / 2.2 is 454.5 and 100 /
// 4.2 is 23.8, which truncate to 454 and 23. The last one, 1000 / 1.2 = 833.3, gives 833.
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
    // The small 0.001 step matters: with frames longer than the 0.003 tolerance below, the delay
    // could end correctly and still be measured as too late.
    RunUntil([&] { return delay.IsDone(); }, 2, 0.001f);
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
    EXPECT_NEAR(engine::Time::ElapsedTime() - start, 0.454, 0.003);
}

// The second request is made while the first is still loading, so both must end with the same
// executer and one instance of the asset. Without sharing the pending load, each caller would
// create its own.
TEST_F(BattleExecuterTest, OneExecuterPerFieldNamedAfterIt) {
    auto first =
        BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::时空风暴, canvas->GetTransform(), nullptr);
    auto second =
        BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::时空风暴, canvas->GetTransform(), nullptr);
    // The blocker is expected while the load is pending, but the check is waived when no UIRoot
    // content is registered, as this fixture does not register it itself.
    EXPECT_TRUE(game::UIBlocker::IsBlocking() || !engine::Content::Has("UIRoot"));
    RunUntil([&] { return first.IsDone() && second.IsDone(); });
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(engine::Content::InstanceCount(BattleExecuter::ASSET_NAME), 1);
    EXPECT_EQ(first.Result()->GetGameObject()->Name(), "BattleExecuter-时空风暴");
    EXPECT_EQ(BattleExecuter::FindBattleExecuter(BattleFieldType::时空风暴), first.Result());

    // Executers are kept per field: another field gets its own object and name, and the lookup for
    // a field nobody requested returns null instead of creating one.
    BattleExecuter* other = Executer(BattleFieldType::联合训练);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first.Result());
    EXPECT_EQ(other->GetGameObject()->Name(), "BattleExecuter-联合训练");
    EXPECT_EQ(BattleExecuter::FindBattleExecuter(BattleFieldType::精英悬赏), nullptr);
}

// The target rectangle is matched when the executer is created. A later request with a different
// target gets the existing executer back with its anchors untouched.
TEST_F(BattleExecuterTest, SecondRequestDoesNotMatchRectAgain) {
    BattleExecuter* executer = Executer();
    auto* target = engine::GameObject::CreateUI("Target", canvas)->GetRectTransform();
    // Anchors at (0, 0) differ from the executer's (1, 1), so a second match would show up in the
    // last check.
    target->SetAnchorMin({0, 0});
    target->SetAnchorMax({0, 0});
    auto again =
        BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::主战场, canvas->GetTransform(), target);
    // No frame is stepped here: a request for an existing executer has to be complete on return.
    ASSERT_TRUE(again.IsDone());
    EXPECT_EQ(again.Result(), executer);
    EXPECT_EQ(executer->rectTransform()->AnchorMax(), (engine::Vector2{1, 1}));
}

// The object is destroyed directly instead of through ReleaseBattleExecuter, so the registry has
// to notice by itself that its entry is dead. The old pointer is not touched after the Step, and
// the new executer is checked through the lookup.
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
    // Replaces the executer asset with an object that loads but carries no BattleExecuter
    // component, so the failure comes after instantiation, not from the load itself.
    engine::Content::Register(BattleExecuter::ASSET_NAME, [](engine::GameObject* parent) {
        return engine::GameObject::CreateUI("NotAnExecuter", parent);
    });
    auto a = BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::主战场, canvas->GetTransform(), nullptr);
    // The second caller joins while the first is pending and has to see the failure too, not wait
    // forever.
    auto b = BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::主战场, canvas->GetTransform(), nullptr);
    RunUntil([&] { return a.IsDone() && b.IsDone(); });
    EXPECT_TRUE(a.IsFaulted());
    EXPECT_TRUE(b.IsFaulted());
    // A failed load must undo all it did: a blocker left up would keep blocking the interface, and
    // a leftover instance or registry entry would be found by the next request.
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_EQ(engine::Content::InstanceCount(BattleExecuter::ASSET_NAME), 0);
    EXPECT_EQ(BattleExecuter::FindBattleExecuter(BattleFieldType::主战场), nullptr);
}

// Time scale, playlist and mixer pitch are global and outlive the executer, so its destruction has
// to put them back. At speed 3 and scale 0, a missed reset would leave the game frozen or the main
// music at the battle's pitch.
TEST_F(BattleExecuterTest, DestroyMidBattleRestoresTimeScaleAndMusic) {
    BattleExecuter* executer = Executer();
    executer->SetVisible(true);
    executer->battleSpeed.SetValue(3);
    RunFor(1.1);                    // the music switch fades
    engine::Time::SetTimeScale(0);  // paused by a cut-in when the battle goes
    EXPECT_EQ(engine::Audio::CurrentPlaylist(), "Battle");
    BattleExecuter::ReleaseBattleExecuter(executer);
    // One frame lets the destruction take effect before the music is given time to fade back.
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
    // The remaining time exists twice, in the saved game data and in the observable value, and
    // both start at 3 because both are checked for 0 at the end.
    BattleExecuter::speedEngineRemainTime.SetValue(3);
    BattleExecuter::isSpeedEngineOn = true;
    executer->battleSpeed.SetValue(2);
    executer->ChangeBattleSpeed(2);
    // Speed 2 with the engine running: 2 + 1 + 0.2.
    EXPECT_FLOAT_EQ(executer->timeScale, 3.2f);
    engine::Time::SetTimeScale(0);  // real time, whatever the game's scale
    BattleExecuter::StartSpeedEngineTimer();
    RunFor(1.5);
    // After 1.5 seconds one whole second has been taken off 3, leaving 2; the timer counts whole
    // seconds.
    EXPECT_EQ(GameData::current->speedEngineRemainTime, 2);
    RunFor(2);
    EXPECT_EQ(GameData::current->speedEngineRemainTime, 0);
    EXPECT_EQ(BattleExecuter::speedEngineRemainTime.Value(), 0);
    EXPECT_FALSE(BattleExecuter::IsSpeedEngineTimerRunning());
    // Runs on past the end to show that the stopped timer does not push the count below 0.
    RunFor(2);
    EXPECT_EQ(GameData::current->speedEngineRemainTime, 0);
    executer->RefreshBattleSpeed();
    // 1.2 is the scale of speed 1 without the engine. The refresh therefore does not keep the 2
    // set above, which would have given 2.2.
    EXPECT_FLOAT_EQ(executer->timeScale, 1.2f);
}

TEST_F(BattleExecuterTest, HiddenBattleIsSilentAndOnTheInvisibleLayer) {
    BattleExecuter* executer = Executer();
    executer->SetVisible(true);
    engine::Transform* alive = executer->SpawnEffect("HitFX01", {}, 0);
    // The third argument is the effect's lifetime. This one has gone back after the 0.2 seconds
    // run below, while an effect spawned with 0 has no timed return and stays active.
    engine::Transform* returned = executer->SpawnEffect("MuzzleFX01", {}, 0.1f);
    ASSERT_NE(alive, nullptr);
    EXPECT_EQ(alive->GetGameObject()->Layer(), game::UI_LAYER);
    RunFor(0.2);
    // Clears what was played while the battle was visible, so that the later emptiness check
    // covers the hidden phase alone.
    engine::Audio::ClearRecentSounds();
    // Hiding moves effects that are already alive to the invisible layer, and effects spawned
    // afterwards start there. The battle goes on spawning while hidden, but neither draws nor
    // sounds.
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
    // An empty effect name is refused with null and adds nothing to the list, which still holds
    // the two effects spawned with lifetime 0.
    EXPECT_EQ(executer->SpawnEffect("", {}, 0), nullptr);
    EXPECT_EQ(executer->activeEffects().size(), 2u);
}

// The field slides between y = 1500, its parking place when hidden, and y = 0. One frame in, it
// already counts as visible but is still well above its resting place.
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
    // After the slide out the object is switched off as well, not just moved away.
    EXPECT_FALSE(executer->GetGameObject()->ActiveSelf());
}

// Reads the rendered screen as text, so it covers the object path and the speed label that follows
// battleSpeed, together with the three units placed in each team.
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

// The panels around showing and hiding: the loading screen, the main view, the chat strip, the feature
// panels of the fading fields, the driving game and the battle entrance, all loaded and shown.
class CountingEdgeZonePanel : public game::EdgeZonePanel {
public:
    // Other steps may refresh the panel too, so tests compare the count before and after instead
    // of expecting a fixed total.
    int refreshes = 0;

protected:
    void OnRefresh() override { ++refreshes; }
};
// Stands in for feature panels that have no panel class of their own yet.
class FeaturePanelStandIn : public game::UIPanelBase {};

class BattlePanelsTest : public testsupport::BattleSandbox {
protected:
    // The order matters: framework content and font come first, then the UI root, then the panel
    // registrations, and last the opening of the panels. LoadingPanel is registered but not opened
    // here, so the executer itself brings it up.
    void SetUp() override {
        BattleSandbox::SetUp();
        game::RegisterUIFrameworkContent();
        game::Font::Register(game::UIManager::DEFAULT_FONT_NAME);
        auto root = engine::Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
        Step();
        ASSERT_TRUE(root->IsDone() && root->Result().Succeeded());
        // The root is marked to survive scene loads, since the panels depend on it.
        engine::Object::DontDestroyOnLoad(root->Result().value.Get());
        game::RegisterPanelContent<game::LoadingPanel>();
        game::RegisterPanelContent<game::MainViewPanel>();
        game::RegisterPanelContent<game::ChatPanel>();
        game::RegisterPanelContent<game::ArenaPanel>();
        game::RegisterPanelContent<game::SpaceTimeStormPanel>();
        game::RegisterPanelContent<game::TimedActivity01Panel>();
        game::RegisterPanelContent<game::TimedActivity02Panel>();
        RegisterAs<CountingEdgeZonePanel>("EdgeZonePanel");
        RegisterAs<FeaturePanelStandIn>("RegimentPanel");
        RegisterAs<FeaturePanelStandIn>("TA04TravelPlatformPanel");
        // The first callback builds the child objects and the second stores them in the panel's
        // fields, so the children must exist before the second one looks them up.
        game::RegisterPanelContent<game::DrivingGamePanel>(
            [](engine::GameObject* go) {
                go->AddComponent<engine::GraphicRaycaster>();
                engine::GameObject::CreateUI("SpecialEventBattleTeamPanel", go)->AddComponent<game::EmptySubPanel>();
            },
            [](game::DrivingGamePanel* panel) {
                panel->specialEventBattleTeamPanel = panel->GetGameObject()
                                                         ->FindChild("SpecialEventBattleTeamPanel")
                                                         ->GetComponent<game::EmptySubPanel>();
            });
        game::RegisterPanelContent<game::BattleEntrancePanel>(
            [](engine::GameObject* go) { engine::GameObject::CreateUI("Window", go); },
            [](game::BattleEntrancePanel* panel) { panel->window = panel->GetGameObject()->FindChild("Window"); });
        for (const char* name : {"MainViewPanel", "ChatPanel", "ArenaPanel", "SpaceTimeStormPanel",
                                 "TimedActivity01Panel", "TimedActivity02Panel", "EdgeZonePanel", "RegimentPanel",
                                 "TA04TravelPlatformPanel", "DrivingGamePanel", "BattleEntrancePanel"})
            ASSERT_NE(Open(name), nullptr) << name;
    }
    // Registers a panel class under a name other than its own, so that code looking a panel up by
    // name finds the test's class.
    template <class T>
    static void RegisterAs(const std::string& name) {
        // The name is captured by copy because the factory is kept and called after this function
        // has returned.
        engine::Content::Register(name, [name](engine::GameObject* parent) {
            engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
            go->AddComponent<T>();
            return go;
        });
    }
    game::UIPanelBase* Open(const std::string& name) {
        auto task = game::UIManager::ShowAsync(name, false);
        RunUntil([&] { return task.IsDone(); });
        // RunUntil can give up before the task is done; null then makes the assertion in SetUp
        // fail and name the panel.
        return task.IsDone() ? task.Result() : nullptr;
    }
    // A panel that was never opened counts as inactive.
    static bool Active(const std::string& name) {
        game::UIPanelBase* panel = game::UIManager::FindPanel(name);
        return panel && panel->GetGameObject()->ActiveSelf();
    }
    // Shown or on its way in; a hide starts its animation at once.
    static bool MainViewShown() {
        using State = game::UIPanelBase::State;
        // The result is used without a null check, which relies on SetUp having opened the main
        // view.
        State state = game::UIManager::FindPanel<game::MainViewPanel>()->GetState();
        return state == State::Show || state == State::Showing;
    }
    // Packs the two offsets into one vector for a single comparison, top in x and bottom in y: (0,
    // 220) means top 0 and bottom 220.
    static engine::Vector2 ChatOffsets() {
        auto* chat = game::UIManager::FindPanel<game::ChatPanel>();
        return {chat->topOffset(), chat->bottomOffset()};
    }
    // A missing or hidden loading panel reads as 0, so tests can ask before it has ever been
    // shown.
    static float LoadingAlpha() {
        auto* loading = game::UIManager::FindPanel<game::LoadingPanel>();
        return loading && loading->IsShow() ? loading->GetCanvasGroup()->Alpha() : 0;
    }
    static bool EntranceWindowActive() {
        return game::UIManager::FindPanel<game::BattleEntrancePanel>()->window->ActiveSelf();
    }
};

// Follows the order of a fading field in both directions. On the way in, the loading screen covers
// everything, the panels switch, the screen clears, and the entrance window goes. On the way out
// the window returns first, and the panels switch back under the same cover.
TEST_F(BattlePanelsTest, AFadingFieldSwitchesThePanelsBehindTheLoadingScreen) {
    BattleExecuter* executer = Executer(BattleFieldType::仲夏之火);
    // Starts from an inactive object, the state a finished hide leaves behind, so ShowAsync has to
    // activate it.
    executer->GetGameObject()->SetActive(false);

    auto show = executer->ShowAsync();
    Step();
    EXPECT_TRUE(executer->visible());
    EXPECT_LT(LoadingAlpha(), 1);
    EXPECT_TRUE(MainViewShown()) << "nothing moves before the loading screen covers it";
    EXPECT_TRUE(Active("TimedActivity02Panel"));
    // Stops at the frame in which the feature panel goes. The loading screen must be fully opaque
    // at that moment, or the player would see the switch.
    ASSERT_TRUE(RunUntil([] { return !Active("TimedActivity02Panel"); }));
    EXPECT_FLOAT_EQ(LoadingAlpha(), 1);
    EXPECT_FALSE(MainViewShown());
    EXPECT_EQ(ChatOffsets(), (engine::Vector2{0, 220}));
    EXPECT_TRUE(Active("TimedActivity01Panel")) << "only the field's own feature panel goes";
    // The field is already in its final place under the cover; it does not slide in.
    EXPECT_EQ(executer->rectTransform()->AnchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_TRUE(EntranceWindowActive()) << "the entrance window goes last";
    ASSERT_TRUE(RunUntil([&] { return show.IsDone(); }));
    EXPECT_EQ(LoadingAlpha(), 0);
    EXPECT_FALSE(EntranceWindowActive());

    auto hide = executer->HideAsync();
    // Checked before any frame has run: the window and the visible flag change inside the
    // HideAsync call itself, while the main view and the feature panel wait for the loading
    // screen.
    EXPECT_TRUE(EntranceWindowActive()) << "the entrance window comes back first";
    EXPECT_FALSE(executer->visible());
    Step();
    EXPECT_FALSE(MainViewShown());
    EXPECT_FALSE(Active("TimedActivity02Panel"));
    ASSERT_TRUE(RunUntil([] { return Active("TimedActivity02Panel"); }));
    EXPECT_FLOAT_EQ(LoadingAlpha(), 1);
    EXPECT_TRUE(MainViewShown());
    EXPECT_EQ(ChatOffsets(), (engine::Vector2{100, 165}));
    // A fading field ends at the same parking place as a sliding one, but is put there while
    // covered.
    EXPECT_EQ(executer->rectTransform()->AnchoredPosition(), (engine::Vector2{0, 1500}));
    ASSERT_TRUE(RunUntil([&] { return hide.IsDone(); }));
    EXPECT_FALSE(executer->GetGameObject()->ActiveSelf());
}

// Pairs a battle field with the panel that has to be off during its battle and on again after it.
struct FeatureCase {
    BattleFieldType field;
    const char* panel;
};
class BattleFeaturePanelTest : public BattlePanelsTest, public ::testing::WithParamInterface<FeatureCase> {};

TEST_P(BattleFeaturePanelTest, TheFieldsFeaturePanelIsOffWhileItsBattleIsShown) {
    const FeatureCase c = GetParam();
    BattleExecuter* executer = Executer(c.field);
    auto* edgeZone = dynamic_cast<CountingEdgeZonePanel*>(game::UIManager::FindPanel("EdgeZonePanel"));
    ASSERT_NE(edgeZone, nullptr);
    // Taken after SetUp has opened the panel, so refreshes from opening it do not count.
    const int refreshes = edgeZone->refreshes;
    auto show = executer->ShowAsync();
    ASSERT_TRUE(RunUntil([&] { return show.IsDone(); }));
    EXPECT_FALSE(Active(c.panel));
    auto hide = executer->HideAsync();
    ASSERT_TRUE(RunUntil([&] { return hide.IsDone(); }));
    EXPECT_TRUE(Active(c.panel));
    const bool edgeField = std::string(c.panel) == "EdgeZonePanel";
    // One round of show and hide refreshes the zone panel exactly once for its three fields and
    // not at all for the others.
    EXPECT_EQ(edgeZone->refreshes - refreshes, edgeField ? 1 : 0) << "the zone list is refreshed on the way back";
}

INSTANTIATE_TEST_SUITE_P(Fields, BattleFeaturePanelTest,
                         ::testing::Values(FeatureCase{BattleFieldType::极寒区域, "EdgeZonePanel"},
                                           FeatureCase{BattleFieldType::战斗特训, "EdgeZonePanel"},
                                           FeatureCase{BattleFieldType::策略特训, "EdgeZonePanel"},
                                           FeatureCase{BattleFieldType::联合训练, "ArenaPanel"},
                                           FeatureCase{BattleFieldType::时空风暴, "SpaceTimeStormPanel"},
                                           FeatureCase{BattleFieldType::战线推进, "RegimentPanel"},
                                           FeatureCase{BattleFieldType::仿生暴走, "TimedActivity01Panel"},
                                           FeatureCase{BattleFieldType::异元入侵, "TA04TravelPlatformPanel"}));

TEST_F(BattlePanelsTest, TheSnowFoxFieldSlidesOverTheDrivingGame) {
    BattleExecuter* executer = Executer(BattleFieldType::雪狐行动);
    auto* driving = game::UIManager::FindPanel<game::DrivingGamePanel>();
    auto* raycaster = driving->GetGameObject()->GetComponent<engine::GraphicRaycaster>();
    auto show = executer->ShowAsync();
    ASSERT_TRUE(RunUntil([&] { return show.IsDone(); }));
    // The driving panel stays open beneath the battle, so its raycaster is switched off to keep it
    // from taking touches, and hiding must switch it on again.
    EXPECT_FALSE(raycaster->Enabled());
    EXPECT_EQ(ChatOffsets(), (engine::Vector2{0, 220}));
    EXPECT_TRUE(MainViewShown()) << "a sliding field leaves the main view alone";
    EXPECT_FALSE(EntranceWindowActive());

    game::DrivingGameManager::battlePointComponent = nullptr;  // the point was won and hidden
    auto hide = executer->HideAsync();
    ASSERT_TRUE(RunUntil([&] { return hide.IsDone(); }));
    EXPECT_TRUE(raycaster->Enabled());
    // The strip returns to the driving game's own offsets, not to the (100, 165) used with the
    // main view.
    EXPECT_EQ(ChatOffsets(), (engine::Vector2{0, 32}));
    // The team panel may still be closing when the hide task ends, so this waits for it instead of
    // checking once.
    EXPECT_TRUE(RunUntil([&] { return !driving->specialEventBattleTeamPanel->isShow(); }));
    EXPECT_TRUE(EntranceWindowActive());
}

// Counterpart of the previous test: with a live battle point, hiding the battle must leave the
// team panel open.
TEST_F(BattlePanelsTest, TheSpecialEventTeamStaysWhileItsBattlePointIsActive) {
    BattleExecuter* executer = Executer(BattleFieldType::雪狐行动);
    auto* driving = game::UIManager::FindPanel<game::DrivingGamePanel>();
    game::DrivingGameManager::battlePointComponent =
        engine::GameObject::Create("BattlePoint")->AddComponent<game::BattlePoint>();
    auto show = executer->ShowAsync();
    ASSERT_TRUE(RunUntil([&] { return show.IsDone(); }));
    auto hide = executer->HideAsync();
    ASSERT_TRUE(RunUntil([&] { return hide.IsDone(); }));
    // Gives a late close time to happen; without this wait the check could pass before the panel
    // had begun to go.
    RunFor(0.5);
    EXPECT_TRUE(driving->specialEventBattleTeamPanel->isShow());
}

// For a sliding field with no driving game behind it, the chat strip gets (100, 165), while the
// driving panel keeps its input and the main view stays.
TEST_F(BattlePanelsTest, OtherSlidingFieldsOnlyMoveTheChatStrip) {
    BattleExecuter* executer = Executer(BattleFieldType::精英悬赏);
    auto* raycaster =
        game::UIManager::FindPanel<game::DrivingGamePanel>()->GetGameObject()->GetComponent<engine::GraphicRaycaster>();
    auto show = executer->ShowAsync();
    ASSERT_TRUE(RunUntil([&] { return show.IsDone(); }));
    EXPECT_EQ(ChatOffsets(), (engine::Vector2{100, 165}));
    EXPECT_TRUE(raycaster->Enabled());
    EXPECT_TRUE(MainViewShown());
}

}  // namespace
