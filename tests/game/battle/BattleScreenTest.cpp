/*
 * Drives the battle screen of a BattleExecuter in a simulated world and checks what the player
 * sees: labels, bars, locks, buttons, the map and the queue of unit avatars. The sandbox tests get
 * the screen from Screen(), change the executer's observable values or call a BattleUI method, let
 * frames or seconds pass and read the widgets back. Config tables, unlock rules and the stored
 * engine time are put in place before Screen() builds the UI. The speed tests create their own
 * canvas and executer and choose the backend's answers. Set-up loads a small test language, and
 * one fixture then switches to the packaged one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/console/Console.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/media/Audio.hpp"
#include "engine/screen/Display.hpp"
#include "game/app/SettingsManager.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/skills/CommanderSkillItem.hpp"
#include "game/battle/ui/BattleMap.hpp"
#include "game/battle/ui/BattleStepItem.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/data/config/MonsterSpecialConfig.hpp"
#include "game/progression/battle_end/BattleRewardPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/SliderStepper.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"
#include "tests/support/ScreenWorld.hpp"
#include "tests/support/UiBuilder.hpp"

using game::BattleExecuter;
using game::BattleFieldType;
using game::BattleUI;
using game::BattleUnit;
using game::GameData;
using game::UnlockManager;
using game::UnlockType;

namespace {

// Shared by the units that SpawnActingUnit creates here, so they differ by force, slot and what a
// test changes afterwards, not by skill.
constexpr auto BATTLESCREEN_SKILL = static_cast<game::SkillType>(5);

// Returns void because ASSERT_TRUE leaves the function by a plain return when it fails. The
// table's Latin words differ from the Chinese keys, so a label that reads Wave 1 proves that the
// key was looked up and {0} was filled.
void LoadTestTranslations() {
    ASSERT_TRUE(engine::Localization::LoadTable(
        "test", R"({"第几波":"Wave {0}","分":"m","秒":"s","速度":"Speed","超速引擎":"Engine","通关X-X解锁":"Clear {0}-{1}",
                    "剩余回合数":"Rounds left","能量伤害减免":"Energy guard"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
}

// Keeps the executer of the latest Screen() call: a test changes values through executer and reads
// the result from the returned BattleUI. Both pointers are borrowed, and nothing here deletes
// them.
class BattleScreenTest : public testsupport::BattleSandbox {
protected:
    // The language is chosen before a test can build a screen, so texts written while the screen
    // is created are already in the test language.
    void SetUp() override {
        BattleSandbox::SetUp();
        LoadTestTranslations();
    }
    // Gives null when no executer could be made, and callers assert on that before they touch the
    // screen. A second call in the same test replaces executer, so a test that visits two fields
    // takes its widgets anew from the new screen.
    BattleUI* Screen(BattleFieldType field = BattleFieldType::主战场) {
        executer = Executer(field);
        if (!executer) return nullptr;
        Step(3);  // the step-marker template loads on a later frame
        return executer->battleUI();
    }
    // Null until Screen() has run. Checking the returned screen is enough before using it, because
    // a non-null screen implies a non-null executer.
    BattleExecuter* executer = nullptr;
};

// One field with its starting wave and the look expected of it. When barShown is false the test
// stops before it compares min, max and markers, so the zeros in those rows are not checked.
struct WaveBarCase {
    BattleFieldType field;
    int initWave;
    bool barShown;
    float min, max;
    int markers;
    bool labelEnabled;
    float fontSize;
};

class WaveBarTest : public BattleScreenTest, public ::testing::WithParamInterface<WaveBarCase> {};

// initWave is set after the screen exists, so this covers the update on a change of value and not
// just the first drawing. The two frames give the bar time to follow.
TEST_P(WaveBarTest, BarAndLabelFollowTheField) {
    const WaveBarCase c = GetParam();
    BattleUI* ui = Screen(c.field);
    ASSERT_NE(ui, nullptr);
    executer->initWave.SetValue(c.initWave);
    Step(2);
    engine::Slider* bar = ui->waveProgressbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetGameObject()->ActiveSelf(), c.barShown);
    EXPECT_EQ(ui->waveLabel->Enabled(), c.labelEnabled);
    EXPECT_FLOAT_EQ(ui->waveLabel->FontSize(), c.fontSize);
    if (!c.barShown) return;
    EXPECT_FLOAT_EQ(bar->MinValue(), c.min);
    EXPECT_FLOAT_EQ(bar->MaxValue(), c.max);
    EXPECT_EQ(static_cast<int>(ui->waveProgressbarStepper->stepItems().size()), c.markers);
}

// There is a marker for each whole wave from minimum to maximum: 10 - 1 + 1 = 10 on the main field
// and 2 - 1 + 1 = 2 for the row that starts at wave 2. The rows without a bar still differ in the
// label: two enlarge it to 35, the last disables it and leaves the size at 20.
INSTANTIATE_TEST_SUITE_P(
    Fields, WaveBarTest,
    ::testing::Values(WaveBarCase{BattleFieldType::主战场, 1, true, 1, 10, 10, true, 20},
                      // minimum equal to the maximum is lowered by one, so the bar still has two markers
                      WaveBarCase{BattleFieldType::精英悬赏, 2, true, 1, 2, 2, true, 20},
                      WaveBarCase{BattleFieldType::战线推进, 1, false, 0, 0, 0, true, 35},
                      WaveBarCase{BattleFieldType::仲夏之火, 1, false, 0, 0, 0, true, 35},
                      WaveBarCase{BattleFieldType::雪狐行动, 1, false, 0, 0, 0, false, 20}));

TEST_F(BattleScreenTest, WaveValueIsSetAtOnceAtTheMinimumAndSlidesLater) {
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    engine::Slider* bar = ui->waveProgressbar();
    executer->currentWave.SetValue(1);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
    EXPECT_EQ(ui->waveLabel->GetText(), "Wave 1");
    executer->currentWave.SetValue(3);
    RunFor(0.5);
    EXPECT_GT(bar->Value(), 1.5f);
    EXPECT_LT(bar->Value(), 2.5f);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(bar->Value(), 3);
    // reached waves light their markers
    const auto& markers = ui->waveProgressbarStepper->stepItems();
    ASSERT_EQ(markers.size(), 10u);
    // Markers count from zero while waves count from 1, so index 2 is wave 3, just reached, and
    // index 3 is wave 4, still ahead.
    EXPECT_TRUE(markers[2]->isActive());
    EXPECT_FALSE(markers[3]->isActive());
}

// The label subtracts the skipped waves from the running one: 7 - 5 = 2. extraInitWave is a plain
// field that notifies nobody, so it has to be set before currentWave, whose change rewrites the
// label.
TEST_F(BattleScreenTest, WaveLabelCountsFromAfterTheExtraInitialWaves) {
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    executer->extraInitWave = 5;
    executer->currentWave.SetValue(7);
    EXPECT_EQ(ui->waveLabel->GetText(), "Wave 2");
}

// The energy shows as a bar and a number; each change moves the commander-skill buttons between
// affordable and not, and a change of the commander's level moves them between locked and not.
TEST_F(BattleScreenTest, CommanderEnergyAndTheSkillButtons) {
    // The table and the commander's level are in place before the screen is built. The level of 3
    // equals the row's unlockLevel, so the skill starts just unlocked, at a cost of 30 energy.
    battletest::UseConfigFolder(DataPath());
    battletest::WriteConfigTable(DataPath(), "CommanderSkillConfig",
                                 R"([{"skillType": 2, "unlockLevel": 3, "energyCost": 30, "skillParams": [50]}])");
    game::DataBridge::commanderLevel.SetValue(3);
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->commanderSkillItems().size(), 4u);
    EXPECT_FLOAT_EQ(ui->commanderEnergyProgressbar->MaxValue(), 100.0f);
    // The checks that follow make sense for the skill of the config row alone, so the type found
    // at index 2 is asserted before the button is used.
    game::CommanderSkillItem* heal = ui->commanderSkillItems()[2].Get();
    ASSERT_EQ(heal->targetSkillType, game::CommanderSkillType::恢复);
    executer->commanderEnergy.SetValue(40);
    EXPECT_EQ(ui->commanderEnergyLabel->GetText(), "40");
    EXPECT_TRUE(heal->GetSelectable()->IsInteractable());
    // One below the cost of 30. The button is disabled within this call, while the bar needs the
    // 0.6 s that follow to settle on 29.
    executer->commanderEnergy.SetValue(29);
    EXPECT_FALSE(heal->GetSelectable()->IsInteractable());
    RunFor(0.6);
    EXPECT_FLOAT_EQ(ui->commanderEnergyProgressbar->Value(), 29.0f);
    // Falling below unlockLevel locks the button again, so the lock follows the level both ways
    // instead of opening once for good.
    game::DataBridge::commanderLevel.SetValue(2);
    EXPECT_TRUE(heal->isLocked());
    game::DataBridge::commanderLevel.SetValue(3);
    EXPECT_FALSE(heal->isLocked());
}

// The label joins the executer's chapter and level with a hyphen. No timeline level is set here,
// and in that state its label stays hidden.
TEST_F(BattleScreenTest, StageLabelAndTimelineLevel) {
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    executer->currentChapter.SetValue(3);
    executer->currentLevel.SetValue(15);
    EXPECT_EQ(ui->levelLabel->GetText(), "3-15");
    EXPECT_FALSE(ui->timelineLevelLabel->GetGameObject()->ActiveSelf());
}

// The rule opens double speed at 1-5, so progress of 1-3 falls short and 1-6 passes it. The
// progress that counts is the one stored in GameData::current.
TEST_F(BattleScreenTest, LocksOpenWhenTheLevelPassesTheirRule) {
    UnlockManager::SetUnlockConfigs({{UnlockType::二倍速, 1, 5}});
    GameData::current->topChapter = 1;
    GameData::current->topLevel = 3;
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->speedLockableItem(), nullptr);
    EXPECT_TRUE(ui->speedLockableItem()->isLocked());
    // topLevel is a plain field, so writing it refreshes nothing by itself. It comes first so that
    // the change of currentLevel on the next line checks the locks against the new progress.
    GameData::current->topLevel = 6;
    executer->currentLevel.SetValue(6);
    EXPECT_FALSE(ui->speedLockableItem()->isLocked());
    // The single rule set above concerns double speed, so the reward button has nothing to wait
    // for.
    EXPECT_FALSE(ui->rewardLockableItem()->isLocked());
}

// The field type is the one thing this test sets, so the lock comes from it. The lock and
// Interactable are checked separately, because a lock that is merely drawn would still let clicks
// through.
TEST_F(BattleScreenTest, RewardButtonIsLockedInJointTraining) {
    BattleUI* ui = Screen(BattleFieldType::联合训练);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->rewardLockableItem()->isLocked());
    EXPECT_FALSE(ui->rewardButton->Interactable());
}

// The stored 250 s is the full length of the bar, so 125 s left shows as 125 / 250 = 0.5 and as 2
// minutes 5 seconds. When the time reaches zero the switch turns itself off, which also clears the
// static isSpeedEngineOn.
TEST_F(BattleScreenTest, SpeedEngineCountdownAndSwitch) {
    GameData::current->speedEngineRemainTime = 250;
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(BattleExecuter::isSpeedEngineOn);  // every new screen starts with the engine off
    ui->speedEngineSwitch->SetIsOn(true);
    EXPECT_TRUE(BattleExecuter::isSpeedEngineOn);
    EXPECT_EQ(ui->speedEngineSwitch->GetGameObject()->GetComponentInChildren<engine::Text>(true)->GetText(),
              "Engine:ON");
    BattleExecuter::speedEngineRemainTime.SetValue(125);
    EXPECT_EQ(ui->speedEngineLabel->GetText(), "02m05s");
    EXPECT_FLOAT_EQ(ui->speedEngineTimeProcess->Value(), 0.5f);
    EXPECT_FALSE(ui->speedEngine->ActiveSelf());
    BattleExecuter::speedEngineRemainTime.SetValue(0);
    EXPECT_FALSE(ui->speedEngineSwitch->IsOn());
    EXPECT_FALSE(BattleExecuter::isSpeedEngineOn);
}

// The number in the icon's name stops at 3, so a speed of 9 shows Icon_Speed_3 instead of asking
// for a sprite with a 9 in its name.
TEST_F(BattleScreenTest, SpeedLabelAndIconClampToTheSprites) {
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    executer->battleSpeed.SetValue(2);
    EXPECT_EQ(ui->speedLabel->GetText(), "Speed:2");
    EXPECT_EQ(ui->m_SpeedIconImage->Sprite(), "Icon_Speed_2");
    executer->battleSpeed.SetValue(9);
    EXPECT_EQ(ui->m_SpeedIconImage->Sprite(), "Icon_Speed_3");
}

// With a = 10 and b = 1 the label shows rate / (10 + rate). The third argument decides the rate:
// 14 replaces the spawn's attrRate with 9, while 5 keeps the 2 and gives 2 / (10 + 2) = 16.7%.
// Without a spawn record the object is hidden, although it was visible just before.
TEST_F(BattleScreenTest, SpecialAttributeRateOnLaterChapters) {
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    game::MonsterSpawnConfig spawn;
    spawn.attrRate = 2;
    game::MonsterSpecialConfig special;
    special.type = game::AttributeType::能量伤害减免;
    special.a = 10;
    special.b = 1;
    ui->SetSpecialAttribute(&spawn, &special, 14);
    EXPECT_TRUE(ui->m_SpecialAttributeObject->ActiveSelf());
    // rate 9, not the wave's 2: 9 / (10 + 9) = 0.474
    EXPECT_EQ(ui->m_SpecialAttributeLabel->GetText(), "Energy guard : +47.4%");
    ui->SetSpecialAttribute(&spawn, &special, 5);
    EXPECT_EQ(ui->m_SpecialAttributeLabel->GetText(), "Energy guard : +16.7%");
    ui->SetSpecialAttribute(nullptr, &special, 14);
    EXPECT_FALSE(ui->m_SpecialAttributeObject->ActiveSelf());
}

// The rounds left are maxRound - roundCount, here 10 - 3 = 7. ShowRoundInfo starts the two
// seconds, so the banner is still up at 1.9 s and gone at 2.1 s. With a maxRound of 0 the label
// for the rest is hidden instead of showing 0 - 3 = -3.
TEST_F(BattleScreenTest, RoundBannerShowsForTwoSecondsOfGameTime) {
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->m_RoundInfoObject->ActiveSelf());
    executer->roundCount.SetValue(3);
    executer->maxRound = 10;
    ui->ShowRoundInfo();
    EXPECT_TRUE(ui->m_RoundInfoObject->ActiveSelf());
    EXPECT_EQ(ui->m_RoundLabel->GetText(), "Round 3");
    EXPECT_EQ(ui->m_LeftRoundCountLabel->GetText(), "Rounds left：7");
    RunFor(1.9);
    EXPECT_TRUE(ui->m_RoundInfoObject->ActiveSelf());
    RunFor(0.2);
    EXPECT_FALSE(ui->m_RoundInfoObject->ActiveSelf());
    executer->maxRound = 0;
    ui->ShowRoundInfo();
    EXPECT_FALSE(ui->m_LeftRoundCountLabel->GetGameObject()->ActiveSelf());
}

// One scroll moves layer 0 by 0.2 and layer 1 by 0.4, so halfway through the first scroll layer 1
// is near 0.2. The second scroll starts from the offset reached, not from zero, which gives 0.2 +
// 0.2 = 0.4 and 0.4 + 0.4 = 0.8.
TEST_F(BattleScreenTest, MapLayersScrollByTheirOwnDeltaAndKeepTheOffset) {
    ASSERT_NE(Screen(), nullptr);
    game::BattleMap* map = executer->currentBattleMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->layers().size(), 2u);
    map->Scroll(1, false);
    RunFor(0.5);
    EXPECT_NEAR(map->layers()[1]->offsetX(), 0.2f, 0.02f);
    // Lets the first scroll finish, 1.1 s in all, before the next one starts; the sums at the end
    // count on two whole scrolls.
    RunFor(0.6);
    map->Scroll(1, true);
    RunFor(1.1);
    EXPECT_FLOAT_EQ(map->layers()[0]->offsetX(), 0.4f);
    EXPECT_FLOAT_EQ(map->layers()[1]->offsetX(), 0.8f);
}

TEST_F(BattleScreenTest, ReachedWaveMarkersTakeTheActiveColour) {
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    executer->currentWave.SetValue(1);
    const auto& markers = ui->waveProgressbarStepper->stepItems();
    ASSERT_EQ(markers.size(), 10u);
    // stepItems hands out a more general type than BattleStepItem, whose icon is needed here,
    // hence the casts. A null result would mean that the stepper was filled with another kind of
    // item.
    auto* first = dynamic_cast<game::BattleStepItem*>(markers[0].Get());
    auto* second = dynamic_cast<game::BattleStepItem*>(markers[1].Get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Cyan marks a reached wave and red one still ahead. With currentWave at 1 the border lies
    // between the first two markers.
    EXPECT_EQ(first->m_Icon->GetColor(), (engine::Color{0, 1, 1, 1}));
    EXPECT_EQ(second->m_Icon->GetColor(), (engine::Color{1, 0, 0, 1}));
}

// Adds units to the battle and reads the avatar queue back as a list of units. The queue has six
// places, and with fewer living units they repeat, so an expected list can name the same unit more
// than once.
class AvatarQueueTest : public BattleScreenTest {
protected:
    // Three living blue units (and a dead red one, which never shows).
    void SetUpUnits() {
        for (int slot = 0; slot < 3; ++slot)
            units.push_back(SpawnActingUnit(executer, game::UnitForce::Blue, slot, game::Career::突击兵, BATTLESCREEN_SKILL));
        BattleUnit* dead = SpawnActingUnit(executer, game::UnitForce::Red, 0, game::Career::突击兵, BATTLESCREEN_SKILL);
        dead->ChangeHp(0, true);
        for (BattleUnit* unit : units) executer->AddUnit(unit);
        executer->AddUnit(dead);
    }
    // Gives the units of SetUpUnits the names of their configurations.
    void NameUnits() {
        const std::vector<std::string> names{"艾琳", "卡尔", "雪怪"};
        for (std::size_t i = 0; i < units.size(); ++i) {
            // Each unit gets a config of its own, since one shared record would give all three the
            // same name.
            auto config = std::make_shared<game::MonsterConfig>();
            config->name = names[i % names.size()];
            units[i]->SetUnitConfig(config);
        }
    }
    // Follows the order of avatars(), where index 0 is the head of the queue, so a test can
    // compare the whole queue with one expected list.
    std::vector<BattleUnit*> Shown(BattleUI* ui) const {
        std::vector<BattleUnit*> shown;
        for (const auto& avatar : ui->avatars()) shown.push_back(avatar->unit());
        return shown;
    }
    // The blue units in slot order, so an index here equals the slot. The dead red unit is left
    // out, and SetUpUnits has to run before this is used.
    std::vector<BattleUnit*> units;
};

// Unit 1 alone can still act this round, so it leads and the round icon follows it. Behind the
// icon come the waiting units 0 and 2, and the sequence 1, 0, 2 repeats to fill six places. The
// icon carries the number of the coming round, 4 + 1 = 5.
TEST_F(AvatarQueueTest, ActingUnitThenRoundIconThenTheNextRound) {
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    SetUpUnits();
    ASSERT_EQ(ui->avatars().size(), 6u);
    units[0]->isActionable = false;
    units[1]->isActionable = true;
    units[2]->isActionable = false;
    executer->roundCount.SetValue(4);
    ui->RefreshUnitAvatars();
    const std::vector<BattleUnit*> expected{units[1], units[0], units[2], units[1], units[0], units[2]};
    EXPECT_EQ(Shown(ui), expected);
    EXPECT_TRUE(ui->roundIcon->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ui->roundLabel->GetText(), "5");
    // the first place is the last child, so the icon stands just before it
    EXPECT_EQ(ui->roundIcon->GetGameObject()->SiblingIndex(), ui->avatars()[0]->GetGameObject()->SiblingIndex() - 1);
}

// With no unit left to act there is no border between this round and the next, so the icon has no
// place. The living units are listed twice in slot order, 3 + 3 = 6.
TEST_F(AvatarQueueTest, BetweenRoundsTheIconHidesAndTheInactionableLead) {
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    SetUpUnits();
    for (BattleUnit* unit : units) unit->isActionable = false;
    ui->RefreshUnitAvatars();
    const std::vector<BattleUnit*> expected{units[0], units[1], units[2], units[0], units[1], units[2]};
    EXPECT_EQ(Shown(ui), expected);
    EXPECT_FALSE(ui->roundIcon->GetGameObject()->ActiveSelf());
}

TEST_F(AvatarQueueTest, AllActingFillsTheQueueWithoutTheIcon) {
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    SetUpUnits();
    // Holds three units, the red ones in slots 3 to 5; six is the total with the three blue ones
    // and exactly the number of places. Nothing is left over for the next round, so the icon is
    // hidden.
    std::vector<BattleUnit*> six;
    for (int slot = 3; slot < 6; ++slot)
        six.push_back(SpawnActingUnit(executer, game::UnitForce::Red, slot, game::Career::突击兵, BATTLESCREEN_SKILL));
    for (BattleUnit* unit : six) executer->AddUnit(unit);
    ui->RefreshUnitAvatars();
    const std::vector<BattleUnit*> expected{units[0], units[1], units[2], six[0], six[1], six[2]};
    EXPECT_EQ(Shown(ui), expected);
    EXPECT_FALSE(ui->roundIcon->GetGameObject()->ActiveSelf());
}

TEST_F(AvatarQueueTest, AllDeadChangesNothing) {
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    SetUpUnits();
    ui->RefreshUnitAvatars();
    // Taken while the units are alive. Once nobody is left, a refresh keeps the old queue instead
    // of clearing it, so both lists must match.
    const std::vector<BattleUnit*> before = Shown(ui);
    for (BattleUnit* unit : units) unit->ChangeHp(0, true);
    ui->RefreshUnitAvatars();
    EXPECT_EQ(Shown(ui), before);
}

// The speed request goes through the cloud client to the local backend.
class BattleSpeedRequestTest : public testsupport::ScreenWorldTest {
protected:
    // Texts, unlock rules, registered content and playlists are set up before the executer is
    // created. Finish drives the asynchronous creation to its end, and the screen is fetched two
    // frames later.
    void SetUp() override {
        ScreenWorldTest::SetUp();
        LoadTestTranslations();
        UnlockManager::SetUnlockConfigs({});  // no rule: every speed is open
        game::RegisterBattleExecuterContent();
        for (const char* playlist : {"Battle", "Main"}) engine::Audio::AddPlaylist({playlist, {{playlist, 0}}});
        canvas = testsupport::MakeCanvas("BattleCanvas");
        auto create =
            BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::主战场, canvas->GetTransform(), nullptr);
        executer = Finish(std::move(create));
        ASSERT_NE(executer, nullptr);
        Step(2);
        ui = executer->battleUI();
        // The backend replies with the speed it was asked for, so the stored speed ends at exactly
        // what the client sent. A test that needs another reply registers its own for the same
        // call.
        Answer("battle", "changeBattleSpeed", [](const backend::CallContext& c) { return Ok(c.Param("speed")); });
    }
    // Clicks the button and waits until the stored speed is `expected`.
    void Switch(int expected) {
        RunFor(0.3);  // past the request client's repeat guard
        ui->SwitchBattleSpeed();
        // The new speed arrives with the backend's answer, so the stored value is polled instead
        // of being read right after the click.
        EXPECT_TRUE(Until([&] { return GameData::current->battleSpeed == expected; }));
    }
    engine::GameObject* canvas = nullptr;
    BattleExecuter* executer = nullptr;
    BattleUI* ui = nullptr;
};

// With every step open the speed runs 1, 2, 3 and wraps to 1. The request log shows that each
// click sent one request, carrying the new speed and not the current one.
TEST_F(BattleSpeedRequestTest, OneToTwoToThreeWhenUnlockedThenBackToOne) {
    GameData::current->battleSpeed = 1;
    Switch(2);
    EXPECT_EQ(executer->battleSpeed.Value(), 2);
    EXPECT_EQ(ui->speedLabel->GetText(), "Speed:2");
    Switch(3);
    Switch(1);
    const std::vector<std::string> calls = Calls("changeBattleSpeed");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NE(calls[0].find("\"speed\":2"), std::string::npos) << calls[0];
    EXPECT_NE(calls[1].find("\"speed\":3"), std::string::npos) << calls[1];
    EXPECT_NE(calls[2].find("\"speed\":1"), std::string::npos) << calls[2];
}

// Triple speed opens at 10-1, so the step from 2 to 3 is refused and the button goes on to 1,
// which still needs a request. The hint is the Clear text filled with 10 and 1, followed by the
// word Speed and the refused 3.
TEST_F(BattleSpeedRequestTest, LockedTripleSpeedFallsBackToOneWithItsHintAndStillAsks) {
    UnlockManager::SetUnlockConfigs({{UnlockType::三倍速, 10, 1}});
    GameData::current->battleSpeed = 2;
    // The stored speed and the executer's value are separate, so both are put at 2 to start from a
    // consistent state.
    executer->battleSpeed.SetValue(2);
    ui->SwitchBattleSpeed();
    Step(2);
    EXPECT_TRUE(HintShown("Clear 10-1Speed：3")) << testing::PrintToString(Hints());
    EXPECT_TRUE(Until([] { return GameData::current->battleSpeed == 1; }));
    ASSERT_EQ(Calls("changeBattleSpeed").size(), 1u);
    EXPECT_NE(Calls("changeBattleSpeed")[0].find("\"speed\":1"), std::string::npos);
    EXPECT_EQ(GameData::current->battleSpeed, 1);
    EXPECT_EQ(executer->battleSpeed.Value(), 1);
}

TEST_F(BattleSpeedRequestTest, FailedRequestChangesNothing) {
    // Takes the place of the echoing answer registered in SetUp.
    Answer("battle", "changeBattleSpeed", [](const backend::CallContext&) { return Refused("busy"); });
    GameData::current->battleSpeed = 1;
    auto task = ui->SwitchBattleSpeedAsync();
    Finish(std::move(task), 15);
    // A lower bound, so a client that repeats a refused request passes too. What counts is that
    // the stored speed, the executer's value and the label stay at 1.
    EXPECT_GE(Calls("changeBattleSpeed").size(), 1u);
    EXPECT_EQ(GameData::current->battleSpeed, 1);
    EXPECT_EQ(executer->battleSpeed.Value(), 1);
    EXPECT_EQ(ui->speedLabel->GetText(), "Speed:1");
}

TEST_F(BattleSpeedRequestTest, RunningBattleOnTheHeadlessScreenAndTheSpeedTappedFromTheConsole) {
    executer->currentWave.SetValue(2);
    executer->roundCount.SetValue(1);
    executer->maxRound = 5;
    ui->ShowRoundInfo();
    engine::Console console;
    // The console learns the screen and tap commands here, so this comes before the first Execute.
    engine::RegisterScreenCommands(console);
    const std::string picture = console.Execute("screen").output;
    EXPECT_NE(picture.find("Wave 2"), std::string::npos) << picture;
    EXPECT_NE(picture.find("Round 1"), std::string::npos) << picture;
    EXPECT_NE(picture.find("Speed:1"), std::string::npos) << picture;
    // The path names objects from the canvas down. BattleCanvas comes from SetUp and the field
    // type is part of the executer's object name, so renaming an object or choosing another field
    // breaks the tap.
    const engine::CommandResult tapped = console.Execute("tap BattleCanvas/BattleExecuter-主战场/BattleUI/SpeedButton");
    EXPECT_TRUE(tapped.ok) << tapped.output;
    EXPECT_TRUE(Until([&] { return executer->battleSpeed.Value() == 2; }));
    EXPECT_NE(engine::Display::Picture().find("Speed:2"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(AvatarQueueTest, HeadlessScreenShowsQueueAndHitPoints) {
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    SetUpUnits();
    // Gives the units names that differ from those of their objects; without that the picture
    // could not tell which of the two an avatar shows.
    NameUnits();
    units[0]->ChangeHp(640, true);
    ui->RefreshUnitAvatars();
    const std::string picture = engine::Display::Picture();
    // Each place shows its unit's name, not the name of the unit's object.
    for (std::size_t i = 0; i < ui->avatars().size(); ++i) {
        const BattleUnit* unit = ui->avatars()[i]->unit();
        ASSERT_NE(unit, nullptr);
        // Avatar objects are numbered like the avatars() list, so the path ties each name to its
        // own place instead of merely finding it somewhere in the picture.
        const std::string line =
            "BattleUI/AvatarContainer/Avatar" + std::to_string(i) + "/Name \"" + unit->unitName() + "\"";
        EXPECT_NE(picture.find(line), std::string::npos) << line << "\n" << picture;
    }
    EXPECT_EQ(picture.find("/Name \"" + units[0]->GetGameObject()->Name() + "\""), std::string::npos) << picture;
    EXPECT_NE(picture.find("640"), std::string::npos) << picture;
}

}  // namespace

// The screen's texts under the packaged tables of the default language, not a test table.
class PackagedTextsTest : public BattleScreenTest {
protected:
    // The base set-up selects the test language, so the switch to the source language has to come
    // after it or it would be undone.
    void SetUp() override {
        BattleScreenTest::SetUp();
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage(game::SettingsManager::SOURCE_LANGUAGE));
    }
};

// 125 s is again 2 minutes 5 seconds, both padded to two digits, but the wording around the
// numbers now comes from the packaged table.
TEST_F(PackagedTextsTest, WaveNumberAndSpeedEngineTime) {
    GameData::current->speedEngineRemainTime = 250;
    BattleUI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    executer->currentWave.SetValue(1);
    EXPECT_EQ(ui->waveLabel->GetText(), "第1波");
    ui->speedEngineSwitch->SetIsOn(true);
    BattleExecuter::speedEngineRemainTime.SetValue(125);
    EXPECT_EQ(ui->speedEngineLabel->GetText(), "02分05秒");
}

// In the test field the reward button ends the battle as it shows the rewards; elsewhere it only shows them.
TEST_F(BattleScreenTest, RewardButtonQuitsOnlyTheTestField) {
    for (BattleFieldType field : {BattleFieldType::测试场景, BattleFieldType::主战场}) {
        SCOPED_TRACE(static_cast<int>(field));
        BattleUI* ui = Screen(field);
        ASSERT_NE(ui, nullptr);
        // The panel must start closed on each new screen, otherwise finding it shown after the
        // click would prove nothing.
        ASSERT_FALSE(ui->rewardPanel->isShow());
        // Set by hand so that the click has a battle to end. The last check expects false in the
        // test field and true in the main one.
        executer->isInBattle = true;
        ui->rewardButton->onClick.Invoke();
        EXPECT_TRUE(ui->rewardPanel->isShow());
        EXPECT_EQ(executer->isInBattle, field != BattleFieldType::测试场景);
    }
}
