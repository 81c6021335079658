/*
 * Drives the manager through its whole cycle: building a map, starting, pausing, recording,
 * uploading and quitting. Tests of map building call Initialize directly on an idle manager, while
 * tests of a full drive go through StartGame and QuitGame and wait for panels and flags to settle.
 * Mode, level count, map indices, the driving flag and the picked crystal ids are static, so a
 * test sets those it depends on before it builds or starts. Uploads run against scripted backend
 * answers, and the calls sent are inspected as text. The last part replays a steered drive with
 * one seed to show that it repeats exactly.
 */
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/Waits.hpp"
#include "engine/console/Console.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/TouchJoystick.hpp"
#include "game/app/LoadingPanel.hpp"
#include "game/debug/DrivingConsoleCommands.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/driving/game/MapPoints.hpp"
#include "game/driving/map/TreasureBox.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/events/special/SpecialEventPanel.hpp"
#include "game/events/travel/TA03TravelPlatformPanel.hpp"
#include "game/modes/surface/FormulaSFPanel.hpp"
#include "game/modes/surface/SurfaceDetectPanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::DrivingGameManager;
using game::DrivingGameMode;

class DrivingGameManagerTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterPanelContent<game::LoadingPanel>();
        game::RegisterPanelContent<game::MainViewPanel>();
        game::RegisterPanelContent<game::ChatPanel>();
        game::RegisterPanelContent<game::SurfaceDetectPanel>();
        game::RegisterPanelContent<game::SpecialEventPanel>();
        game::RegisterPanelContent<game::TA03TravelPlatformPanel>();
        game::RegisterPanelContent<game::ActivityCenterPanel>();
        game::RegisterDrivingGameContent();
        // These panels must be up before a test runs, because starting and quitting a drive hide,
        // show or shift them and the tests look at the result.
        for (const char* name : {"MainViewPanel", "ChatPanel", "SurfaceDetectPanel", "SpecialEventPanel"}) {
            auto open = game::UIManager::ShowAsync(name, false);
            ASSERT_TRUE(Until([&] { return open.IsDone(); }));
            ASSERT_NE(open.Result(), nullptr) << name;
        }
    }
    // The manager of the template, built and woken but not driving.
    DrivingGameManager* Manager() {
        // An existing manager is reused, so a test may call this repeatedly without building a
        // second one.
        if (DrivingGameManager* m = DrivingGameManager::instance()) return m;
        auto op = engine::Content::InstantiateAsync(DrivingGameManager::TEMPLATE_ADDRESS);
        EXPECT_TRUE(Until([&] { return op->IsDone(); }));
        // The instance is looked up only after activation; the callers rely on it being awake by
        // then.
        op->Result().value->SetActive(true);
        return DrivingGameManager::instance();
    }
    // The blocks under the map root: name and height.
    static std::vector<std::pair<std::string, float>> Blocks(DrivingGameManager* m) {
        std::vector<std::pair<std::string, float>> out;
        // Inactive children are left out, so blocks switched off do not count. The order is that
        // of the children, which the tests read as bottom to top.
        for (engine::GameObject* b : m->m_MapRoot->Children())
            if (b->ActiveSelf()) out.emplace_back(b->Name(), b->GetTransform()->LocalPosition().y);
        return out;
    }
    bool Start(DrivingGameMode mode) {
        // A travel drive starts from today's map, which the platform has fetched.
        if (mode == DrivingGameMode::Travel) game::TA03TravelPlatformPanel::currentMapId = 1;
        // StartGame returns before the drive is ready. The wait ends once the loading panel has
        // gone and the game panel is up, and the further 3.5 seconds carry the timed modes past
        // their countdown.
        DrivingGameManager::StartGame(mode);
        return Until([] { return DrivingGameManager::isDriving && !game::UIManager::IsPanelShow<game::LoadingPanel>() &&
                                 game::UIManager::IsPanelShow<game::DrivingGamePanel>(); }) &&
               Drive(3.5);
    }
    bool Quit() {
        DrivingGameManager::QuitGame();
        return Until([] { return !DrivingGameManager::isDriving; });
    }
    // The constant result lets a stretch of time be chained with && after a wait, so it runs only
    // if that wait succeeded.
    static bool Drive(double seconds) {
        engine::Engine::RunFor(seconds, 0.02f);
        return true;
    }
    static game::ChatPanel* Chat() { return game::UIManager::FindPanel<game::ChatPanel>(); }
    static bool FeatureActive() {
        return game::UIManager::FindPanel<game::SurfaceDetectPanel>()->GetGameObject()->ActiveSelf();
    }
};

TEST_F(DrivingGameManagerTest, TheStripOfThreeLevelsIsBuiltInItsRectangleFromTheSeed) {
    DrivingGameManager* m = Manager();
    ASSERT_NE(m, nullptr);
    DrivingGameManager::gameMode = DrivingGameMode::Detect;
    DrivingGameManager::detectPlanData.levelCount = 3;
    DrivingGameManager::SetRandomSeed(5);
    m->Initialize();
    // Five blocks of 16 units, one to begin, three connectors and one to end, give the height of
    // 80. The end block therefore sits at 64.
    EXPECT_EQ(m->mapRect(), (engine::Rect{0, 0, 9, 80}));
    const auto first = Blocks(m);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first.front(), (std::pair<std::string, float>{"BeginBlock01", 0}));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(first[static_cast<std::size_t>(i)].second, 16.0f * static_cast<float>(i));
        EXPECT_EQ(first[static_cast<std::size_t>(i)].first.substr(0, 9), "Connector");
    }
    EXPECT_EQ(first.back(), (std::pair<std::string, float>{"EndBlock01", 64}));
    EXPECT_EQ(DrivingGameManager::GetStartPoint(), (engine::Vector2{4.5f, 2.5f}));
    // Seeding again puts the second build in the same state as the first. The comparison also
    // shows that no active block of the earlier strip is left behind.
    DrivingGameManager::SetRandomSeed(5);
    m->Initialize();
    EXPECT_EQ(Blocks(m), first);
}

TEST_F(DrivingGameManagerTest, ConnectorsRiseByZeroToTwoNeverRepeatWithAChoiceAndOnlyTheFirstLosesItsBox) {
    DrivingGameManager* m = Manager();
    DrivingGameManager::gameMode = DrivingGameMode::Detect;
    DrivingGameManager::detectPlanData.levelCount = 8;
    // The last block in the list supplies the upper bound, which relies on the list ending with
    // the hardest connector.
    const int top = DrivingGameManager::GetConnectorDifficultyRatio(*m->m_ConnectorMapBlocks.back());
    std::set<std::string> seen;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        DrivingGameManager::SetRandomSeed(seed);
        m->Initialize();
        std::vector<engine::GameObject*> connectors;
        for (engine::GameObject* b : m->m_MapRoot->Children())
            if (b->ActiveSelf() && b->Name().rfind("Connector", 0) == 0) connectors.push_back(b);
        ASSERT_EQ(connectors.size(), 8u);
        int previous = 0;
        for (std::size_t i = 0; i < connectors.size(); ++i) {
            const int d = DrivingGameManager::GetConnectorDifficultyRatio(*connectors[i]);
            seen.insert(connectors[i]->Name());
            if (i > 0) {
                EXPECT_GE(d, previous);
                // A rise is at most two and is capped at the hardest block: after 0 the next may
                // be 0, 1 or 2, and once the top is reached it can only stay there.
                EXPECT_LE(d, std::min(previous + 2, top));
                // Difficulty 2 has one block only, which may follow itself.
                if (connectors[i]->Name() == connectors[i - 1]->Name()) {
                    EXPECT_EQ(d, 2);
                }
            } else {
                EXPECT_EQ(d, 0);
            }
            previous = d;
            // The argument makes the search include inactive objects. It is needed for the first
            // connector, whose box exists but is switched off.
            const game::TreasureBox* box = connectors[i]->GetComponentInChildren<game::TreasureBox>(true);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetGameObject()->ActiveSelf(), i != 0);
        }
    }
    // Over 40 seeds every connector must turn up at least once, so a block that the selection
    // could never reach would show here.
    EXPECT_EQ(seen.size(), m->m_ConnectorMapBlocks.size());
}

TEST_F(DrivingGameManagerTest, ADifficultyWithoutABlockTakesTheNearestLowerOne) {
    DrivingGameManager* m = Manager();
    // Keep difficulties 0 and 2 only.
    std::erase_if(m->m_ConnectorMapBlocks,
                  [](const engine::Ref<engine::GameObject>& b) { return DrivingGameManager::GetConnectorDifficultyRatio(*b) == 1; });
    DrivingGameManager::gameMode = DrivingGameMode::Detect;
    DrivingGameManager::detectPlanData.levelCount = 6;
    bool lowered = false;
    // Not every seed draws difficulty 1, so seeds are tried until the fallback is logged, ten at
    // most. The log is cleared each time so that the message belongs to the current build.
    for (std::uint32_t seed = 1; seed <= 10 && !lowered; ++seed) {
        log.Clear();
        DrivingGameManager::SetRandomSeed(seed);
        m->Initialize();
        // The fallback replaces a block rather than dropping it: six connectors plus begin and end
        // still make eight.
        EXPECT_EQ(Blocks(m).size(), 8u);
        lowered = log.Contains("没有难度1的连接地块");
    }
    EXPECT_TRUE(lowered);
}

TEST_F(DrivingGameManagerTest, EveryWholeMapModeClampsItsIndex) {
    DrivingGameManager* m = Manager();
    // A second map of each list, 10 by 30 cells from (-1, -2).
    for (auto* list : {&m->m_SpecialMaps, &m->m_TravelMaps, &m->m_ActivityMaps, &m->m_RaceMaps}) {
        // Cutting each list to one map and adding another leaves exactly two, so the expected
        // clamping does not depend on how many maps the template holds.
        list->resize(1);  // the template's first map
        engine::GameObject* map = engine::GameObject::Create("Map02", m->m_MapRoot->Parent());
        map->SetActive(false);
        auto* ground = engine::GameObject::Create("Ground", map)->AddComponent<engine::Tilemap>();
        // The filled cells define the map rectangle: 10 by 30 from (-1, -2). The negative corner
        // reveals code that takes the origin for granted.
        ground->FillRect({-1, -2}, {10, 30}, "Road");
        engine::GameObject::Create("StartPoint", map)->AddComponent<game::StartPoint>()->GetTransform()->SetLocalPosition({3, 1, 0});
        list->emplace_back(map);
    }
    const engine::Rect first{0, 0, 12, 24}, last{-1, -2, 10, 30};
    // Indices below the range give the first map and those above it the last. Travel with 1 gives
    // the first map, so its ids count from one.
    const struct {
        DrivingGameMode mode;
        int index;
        engine::Rect rect;
    } cases[] = {{DrivingGameMode::SpeciaEvent, 0, first}, {DrivingGameMode::SpeciaEvent, 2, last},
                 {DrivingGameMode::SpeciaEvent, 99, last}, {DrivingGameMode::Travel, 99, last},
                 {DrivingGameMode::Travel, 1, first},      {DrivingGameMode::ActivityCenter, 0, first},
                 {DrivingGameMode::ActivityCenter, 9, last}, {DrivingGameMode::FormulaSF, -3, first}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + std::to_string(c.index));
        // The index is written to the source of each mode at once; the mode alone decides which of
        // them and which list Initialize uses.
        DrivingGameManager::gameMode = c.mode;
        DrivingGameManager::specialEventId = c.index;
        game::TA03TravelPlatformPanel::currentMapId = c.index;
        game::ActivityCenterPanel::gameType = c.index;
        game::FormulaSFPanel::formulaSFInfo.mapIndex = c.index;
        m->Initialize();
        EXPECT_EQ(m->mapRect(), c.rect);
        EXPECT_EQ(m->m_CameraCollider->points().size(), 5u);
        // Point 2 is the corner opposite the rectangle's origin. For the added map that is (-1 +
        // 10, -2 + 30) = (9, 28).
        EXPECT_EQ(m->m_MapEdgeCollider->points()[2], (engine::Vector2{c.rect.x + c.rect.width, c.rect.y + c.rect.height}));
    }
}

TEST_F(DrivingGameManagerTest, ASpecialEventDriveStartsAtItsStoredPlaceOrAtTheStartPoint) {
    DrivingGameManager* m = Manager();
    DrivingGameManager::gameMode = DrivingGameMode::SpeciaEvent;
    DrivingGameManager::specialEventId = 1;
    const struct {
        engine::Vector2 stored, expected;
    } cases[] = {{{0, 0}, {6, 2}}, {{3, 4}, {3, 4}}, {{0, 5}, {0, 5}}};
    for (const auto& c : cases) {
        game::GameData::current->specialEventData.posX = c.stored.x;
        game::GameData::current->specialEventData.posY = c.stored.y;
        game::GameData::current->specialEventData.rotation = 45;
        m->Initialize();
        EXPECT_EQ(engine::Vector2(m->m_Car->GetTransform()->Position()), c.expected);
        // The stored rotation is applied in each case, also when the position falls back to the
        // start point.
        EXPECT_NEAR(m->m_Car->rigidbody2D()->rotation(), 45, 1e-3f);
        // The counter must be 1 after every build. If Initialize added to it instead of resetting
        // it, the second case would already fail.
        EXPECT_EQ(m->joystickActiveCounter(), 1);
    }
}

TEST_F(DrivingGameManagerTest, AStartAndAQuitKeepTheDrivingFlagChatOffsetsAndFeaturePanel) {
    // The offset is still 0 here, so the 100 seen after quitting comes from the quit and not from
    // the panel's initial state.
    EXPECT_EQ(Chat()->topOffset(), 0);
    DrivingGameManager::detectPlanData.levelCount = 1;
    DrivingGameManager::StartGame(DrivingGameMode::Detect);
    EXPECT_TRUE(DrivingGameManager::isDriving);  // from the first step
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::DrivingGamePanel>(); }));
    Drive(1);
    EXPECT_EQ(Chat()->topOffset(), 0);
    EXPECT_EQ(Chat()->bottomOffset(), 32);
    EXPECT_FALSE(FeatureActive());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::MainViewPanel>());
    EXPECT_EQ(DrivingGameManager::instance()->joystickActiveCounter(), 1);
    DrivingGameManager::QuitGame();
    // The flag covers the whole way out, so waiting for it to drop is enough to know that the
    // panels and offsets below are final.
    EXPECT_TRUE(DrivingGameManager::isDriving);  // until the last step
    ASSERT_TRUE(Until([] { return !DrivingGameManager::isDriving; }));
    EXPECT_EQ(Chat()->topOffset(), 100);
    EXPECT_EQ(Chat()->bottomOffset(), 165);
    EXPECT_TRUE(FeatureActive());
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::MainViewPanel>());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::DrivingGamePanel>());
    // Quitting switches the manager off but does not destroy it, so the instance can still be
    // reached.
    EXPECT_FALSE(DrivingGameManager::instance()->GetGameObject()->ActiveSelf());
}

TEST_F(DrivingGameManagerTest, TheDriveCommandTakesOnlyWholeNumbersInRangeAndTellsWhyTheCarCannotBeHit) {
    engine::Console console;
    game::RegisterDrivingCommands(console);
    const struct {
        const char* line;
        const char* says;
    } refused[] = {
        {"drive Detect 4294967297", "levels is no 32-bit integer: 4294967297"},
        {"drive Detect 12abc", "levels is no 32-bit integer: 12abc"},
        {"drive Detect 0x3", "levels is no 32-bit integer: 0x3"},
        {"drive Detect 21", "levels: 0 to 20, not 21"},
        {"drive Detect 1 2", "usage: drive Detect [levels]"},
        {"drive Travel 3", "usage: drive Travel"},
        {"drive damage 4294967306", "damage is no 32-bit integer: 4294967306"},
        {"drive damage 1.5", "damage is no 32-bit integer: 1.5"},
        {"drive damage 0", "damage: 1 to 100, not 0"},
        {"drive damage 5", "damage: no drive runs"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.line);
        const engine::CommandResult r = console.Execute(c.line);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_FALSE(DrivingGameManager::isDriving);
    }
    ASSERT_TRUE(console.Execute("drive Detect 2").ok);
    EXPECT_EQ(DrivingGameManager::detectPlanData.levelCount, 2);
    // No time has passed since the start command, so the driving flag is already set while the car
    // is not yet placed. The flag alone is no proof that there is a car to hit.
    const engine::CommandResult starting = console.Execute("drive damage 3");
    EXPECT_FALSE(starting.ok);
    EXPECT_EQ(starting.output, "damage: the drive is starting: its car is not on the map yet");
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::DrivingGamePanel>(); }));
    Drive(3.5);
    game::Car* car = DrivingGameManager::car();
    const int life = car->life().Value();
    // Two points of damage must not kill the car, or the exact subtraction below would not hold.
    ASSERT_GT(life, 2);
    EXPECT_TRUE(console.Execute("drive damage 2").ok);
    Drive(0.1);
    EXPECT_EQ(car->life().Value(), life - 2);
    EXPECT_FALSE(console.Execute("drive Detect").ok);  // one drive at a time
    ASSERT_TRUE(Quit());
}

TEST_F(DrivingGameManagerTest, OnlyTheTimedModesCountDownAndStartTheirTimer) {
    const struct {
        DrivingGameMode mode;
        // The second flag tells the direction of a running timer: FormulaSF counts up, Travel and
        // ActivityCenter count down. For modes without a timer it has no meaning and is not
        // checked.
        bool countdown, countingDown;
    } cases[] = {{DrivingGameMode::Detect, false, false},     {DrivingGameMode::SpeciaEvent, false, false},
                 {DrivingGameMode::FormulaSF, true, false},   {DrivingGameMode::Travel, true, true},
                 {DrivingGameMode::ActivityCenter, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ASSERT_TRUE(Start(c.mode));
        auto* hud = game::UIManager::FindPanel<game::DrivingGamePanel>();
        EXPECT_EQ(hud->countdownText(), c.countdown ? "GO!" : "");
        EXPECT_EQ(hud->isTimerRunning(), c.countdown);
        if (c.countdown) {
            EXPECT_EQ(hud->isTimerCountDown(), c.countingDown);
        }
        ASSERT_TRUE(Quit());
        // Releasing the panel keeps its text and timer from carrying over into the next mode.
        game::UIManager::ReleasePanel(hud);
    }
}

TEST_F(DrivingGameManagerTest, AFailedStartLeavesNothingUp) {
    // This takes over the template address with an object that has no manager, so loading succeeds
    // and the start fails one step later. It has to be in place before StartGame asks for the
    // template.
    engine::Content::Register(DrivingGameManager::TEMPLATE_ADDRESS, [](engine::GameObject* parent) {
        return engine::GameObject::Create("NoManager", parent);
    });
    DrivingGameManager::StartGame(DrivingGameMode::Detect);
    ASSERT_TRUE(Until([] { return !DrivingGameManager::isDriving; }));
    Drive(1);
    EXPECT_TRUE(log.Contains("驾驶游戏模板没有管理器"));
    // A failed start must undo what it had begun: the loading panel goes, the main view and
    // feature panel return, and the chat offset is the same 100 as after a normal quit.
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::LoadingPanel>());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::DrivingGamePanel>());
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::MainViewPanel>());
    EXPECT_TRUE(FeatureActive());
    EXPECT_EQ(Chat()->topOffset(), 100);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(DrivingGameManagerTest, TheBackKeyTwiceInASpecialEventOpensAndClosesTheBoxAndResumes) {
    auto preload = game::UIManager::PreloadPanelAsync("MessageBox");
    ASSERT_TRUE(Until([&] { return preload.IsDone() && preload.Result(); }));
    ASSERT_TRUE(Start(DrivingGameMode::SpeciaEvent));
    const int counter = DrivingGameManager::instance()->joystickActiveCounter();
    // The first call pauses the drive before the box is visible, so the box has to open while
    // scaled time stands still.
    DrivingGameManager::CheckQuit();
    EXPECT_TRUE(DrivingGameManager::isPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::MessageBox>(); }));
    // With the box open, the same call means cancel: it closes the box and resumes. Joystick
    // counter and driving flag must be as they were before the first call.
    DrivingGameManager::CheckQuit();
    ASSERT_TRUE(Until([] { return !DrivingGameManager::isPaused(); }));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::MessageBox>());
    EXPECT_EQ(DrivingGameManager::instance()->joystickActiveCounter(), counter);
    EXPECT_TRUE(DrivingGameManager::isDriving);
}

TEST_F(DrivingGameManagerTest, APauseStopsScaledWaitsAndCountsTheJoystick) {
    DrivingGameManager* m = Manager();
    const int counter = m->joystickActiveCounter();
    // The lambda captures nothing, which matters because its closure is gone at the end of this
    // statement while the coroutine is still suspended.
    auto wait = []() -> engine::Task<void> { co_await engine::DelayScaledAsync(1.0f); }();
    DrivingGameManager::SetIsPaused(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // A pause takes one from the counter and a resume gives it back, so it combines with other
    // reasons to hide the joystick.
    EXPECT_EQ(m->joystickActiveCounter(), counter - 1);
    EXPECT_FALSE(m->m_InputJoystick->GetGameObject()->ActiveSelf());
    Drive(3);
    EXPECT_FALSE(wait.IsDone());
    DrivingGameManager::SetIsPaused(false);
    EXPECT_EQ(m->joystickActiveCounter(), counter);
    // The three paused seconds do not count towards the one-second delay, so it needs this further
    // stretch to finish.
    Drive(1.1);
    EXPECT_TRUE(wait.IsDone());
}

TEST_F(DrivingGameManagerTest, TheCarsPlaceIsRecordedToTwoPlacesHalvesToEven) {
    DrivingGameManager* m = Manager();
    const struct {
        engine::Vector2 at;
        float x, y;
    } cases[] = {{{2.125f, 2.375f}, 2.12f, 2.38f}, {{-1.005f, 7}, -1.0f, 7}, {{3.14159f, 0.5f}, 3.14f, 0.5f}};
    for (const auto& c : cases) {
        m->m_Car->rigidbody2D()->SetPosition(c.at);
        DrivingGameManager::RecordCarPosition();
        EXPECT_FLOAT_EQ(game::GameData::current->specialEventData.posX, c.x);
        EXPECT_FLOAT_EQ(game::GameData::current->specialEventData.posY, c.y);
    }
}

TEST_F(DrivingGameManagerTest, TheTravelUploadSendsOnlyNewCrystalsAndCountsThemSaturating) {
    Answer("activity", "ta03", [](const backend::CallContext&) { return Ok("[]"); });
    const struct {
        std::vector<int> stored, picked;
        int crystals;
        std::string sent;
        int after;
    } cases[] = {{{1, 2}, {2, 3}, 10, "[3]", 11},
                 {{1, 2}, {1, 2}, 10, "[]", 10},
                 {{}, {4, 5}, std::numeric_limits<int>::max() - 1, "[4,5]", std::numeric_limits<int>::max()}};
    std::size_t calls = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        auto& data = *game::GameData::current;
        data.TA03Data.travelUSTCReceivedIds = c.stored;
        data.unpurifiedSpaceTimeCrystal = c.crystals;
        DrivingGameManager::travelUSTCReceivedIds = c.picked;
        Finish(DrivingGameManager::UploadTravelUSTCAsync());
        const auto sent = Calls("ta03");
        // The recorded calls pile up over the cases, so the count must grow by exactly one each
        // time, and the newest is the last.
        ASSERT_EQ(sent.size(), ++calls);
        EXPECT_NE(sent.back().find("\"ustcIds\":" + c.sent), std::string::npos) << sent.back();
        EXPECT_NE(sent.back().find("\"operation\":\"receiveUSTC\""), std::string::npos);
        EXPECT_EQ(data.unpurifiedSpaceTimeCrystal, c.after);
        EXPECT_TRUE(DrivingGameManager::travelUSTCReceivedIds.empty());
        // The stored ids must become the union of old and picked ones. They are compared as sets,
        // so their order is left open.
        std::set<int> all(c.stored.begin(), c.stored.end());
        all.insert(c.picked.begin(), c.picked.end());
        EXPECT_EQ(std::set<int>(data.TA03Data.travelUSTCReceivedIds.begin(), data.TA03Data.travelUSTCReceivedIds.end()), all);
        Drive(0.3);
    }
}

TEST_F(DrivingGameManagerTest, ARefusedTravelUploadKeepsThePendingCrystals) {
    Answer("activity", "ta03", [](const backend::CallContext&) { return Refused("远行未开启"); });
    game::GameData::current->TA03Data.travelUSTCReceivedIds = {};
    game::GameData::current->unpurifiedSpaceTimeCrystal = 4;
    DrivingGameManager::travelUSTCReceivedIds = {7};
    Finish(DrivingGameManager::UploadTravelUSTCAsync());
    // After a refusal the picked id stays pending and nothing is counted, so a later upload can
    // still send it. The backend's own text is what the player sees.
    EXPECT_EQ(DrivingGameManager::travelUSTCReceivedIds, std::vector<int>{7});
    EXPECT_EQ(game::GameData::current->unpurifiedSpaceTimeCrystal, 4);
    EXPECT_TRUE(Until([] { return HintShown("远行未开启"); }));
}

TEST_F(DrivingGameManagerTest, TheSpecialEventUploadSendsTheWholeRecordWithThePlace) {
    Answer("battle", "uploadSpecialEventData", [](const backend::CallContext&) { return Ok("null"); });
    DrivingGameManager* m = Manager();
    DrivingGameManager::gameMode = DrivingGameMode::SpeciaEvent;
    game::GameData::current->specialEventData.hiddenComponentIds = {"box-1"};
    // The place is set only on the car's body, never in the record, so finding it in the upload
    // proves that the position was recorded before sending.
    m->m_Car->rigidbody2D()->SetPosition({1.5f, 2.25f});
    Finish(DrivingGameManager::UploadSpecialEventDataAsync(true));
    const auto sent = Calls("uploadSpecialEventData");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("\"posX\":1.5"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("\"posY\":2.25"), std::string::npos);
    EXPECT_NE(sent[0].find("\"hiddenComponentIds\":[\"box-1\"]"), std::string::npos);
}

// A detect drive steered up the strip by a scripted stick, swerving right for a while.
class DrivingGameManagerDriveTest : public DrivingGameManagerTest {
protected:
    std::vector<float> DriveOnce(std::uint32_t seed) {
        DrivingGameManager::detectPlanData.levelCount = 2;
        // The seed is set before the start because the strip is built during it.
        DrivingGameManager::SetRandomSeed(seed);
        EXPECT_TRUE(Start(DrivingGameMode::Detect));
        game::Car* car = DrivingGameManager::car();
        engine::TouchJoystick* stick = DrivingGameManager::instance()->m_InputJoystick->m_JoystickScript.Get();
        stick->Begin({0, 0});
        for (int step = 0; step < 400; ++step) {
            // The pattern repeats every 100 steps, or 2 seconds: 30 steps up and right, then 70
            // straight up. The 400 steps make 8 seconds. Both pushes have nearly the same length,
            // about 99 and 100, so mainly the direction changes.
            stick->Move(step % 100 < 30 ? engine::Vector2{70, 70} : engine::Vector2{0, 100});
            engine::Engine::Step(0.02f);
        }
        stick->End();
        const engine::Vector3 p = car->GetTransform()->Position();
        // The state is read before quitting, while the car is still where the drive left it.
        std::vector<float> result{p.x, p.y, car->rigidbody2D()->rotation(), static_cast<float>(car->life().Value())};
        // The drive may have ended by itself within those 8 seconds, and then there is nothing to
        // quit.
        if (DrivingGameManager::isDriving) {
            EXPECT_TRUE(Quit());
        }
        Drive(4);
        return result;
    }
};

TEST_F(DrivingGameManagerDriveTest, TheSameSeedDrivesToTheSamePlaceAndLifeAndQuitsToTheSurfacePanel) {
    const std::vector<float> first = DriveOnce(7);
    EXPECT_GT(first[1], 10);  // it went up the strip
    EXPECT_TRUE(FeatureActive());
    EXPECT_FALSE(DrivingGameManager::isDriving);
    // The floats are compared exactly, without a tolerance. With a fixed step, the same seed and
    // the same stick moves, any difference means that state leaked from the first run or that
    // something does not follow the seed.
    EXPECT_EQ(DriveOnce(7), first);
}

}  // namespace
