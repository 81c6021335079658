// From "Main" against the local backend: a free detect run whose box and end point claim rows, back on
// the panel with the stored state agreeing; and a formula SF race to the end point, uploaded and ranked.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/core/Time.hpp"
#include "engine/json/Json.hpp"
#include "engine/screen/Display.hpp"
#include "game/app/LoadingPanel.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/driving/map/TreasureBox.hpp"
#include "game/modes/surface/DetectPlanPanel.hpp"
#include "game/modes/surface/FormulaSFPanel.hpp"
#include "game/modes/surface/ReachEndPointPanel.hpp"
#include "game/modes/surface/SurfaceDetectPanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

namespace json = boost::json;
using game::DrivingGameManager;

// The client's screens run here against a real EntryService instead of scripted answers. Both
// sides start from the same JSON, so after a flow a test can hold the client's GameData against
// what the service has stored.
class SurfaceDetectFlowTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterMainViewContent();
        game::RegisterRewardPanelContent();
        game::RegisterDrivingGameContent();
        // One string feeds both the client and the service, so any difference found later was made
        // by the flow itself. Gold is written as text, which is also how the stored state is
        // compared below.
        const std::string state = R"({"gold":"100","topChapter":6,"topLevel":10,"flags":{"skipNoviceGuide":true},
            "userInfo":{"uid":"u1","username":"me","avatar":"Avatar01"},"itemDataDict":{}})";
        game::GameData::LoadCurrent(std::make_shared<game::GameData>(
            engine::json::FromJsonOrThrow<game::GameData>(state, game::JsonDefaults::Settings())));
        entry.emplace(server, "assets/Backend");
        entry->SetGameData("u1", state);
        // The backend's today is the client's.
        const auto now = engine::Clock::UtcNow();
        // The lambda holds a copy of the moment taken in set-up, so the service's clock stands
        // still for the whole test.
        entry->SetClock([now] { return now; });
    }
    void TearDown() override {
        // The service was built on the base fixture's `server`, so it goes before the base tears
        // that down.
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // The state is parsed afresh on each call, so a copy taken earlier doesn't follow later
    // changes.
    json::object Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }
    // A failed tap prints the screen's picture. The half second afterwards lets the screen react
    // before the next step.
    void Tap(const std::string& what) {
        const auto tapped = engine::Display::Tap(what);
        ASSERT_TRUE(tapped.ok) << what << ": " << tapped.message << "\n" << engine::Display::Picture();
        RunFor(0.5);
    }
    void OpenSurfaceFromMain() {
        Open<game::MainViewPanel>();
        RunFor(0.5);
        Tap("FieldItem");
        Tap("SurfaceDetectEntry");
        ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::SurfaceDetectPanel>(); }));
        RunFor(0.5);
    }
    // Three things must hold together: the drive is flagged as running, loading is over and the
    // driving panel is shown. Any one of them alone can be true too early.
    static bool Driving() {
        return DrivingGameManager::isDriving && !game::UIManager::IsPanelShow<game::LoadingPanel>() &&
               game::UIManager::IsPanelShow<game::DrivingGamePanel>();
    }
    void FinishClosingRewards(engine::Task<void> task) {
        // Closing the reward panel on each poll stands in for the player's tap, which the end
        // point's claim would otherwise wait for.
        EXPECT_TRUE(Until([&] {
            if (game::UIManager::IsPanelShow<game::RewardPanel>()) game::UIManager::Hide<game::RewardPanel>();
            return task.IsDone();
        }));
    }
    static long long Gold() { return game::DataBridge::gold.Value().convert_to<long long>(); }
    // Optional because the service can only be built in SetUp, once the base fixture's server is
    // ready.
    std::optional<backend::EntryService> entry;
};

TEST_F(SurfaceDetectFlowTest, AFreeRunsBoxAndEndPointClaimRowsAndTheStoredStateAgrees) {
    OpenSurfaceFromMain();
    Tap("DetectPlanEntry");
    // The full path picks the button of the first difficulty's item.
    Tap("UIRoot/PanelRoot/Normal/SurfaceDetectPanel/SubPanels/DetectPlanPanel/Items/DetectPlanItem0/EnterButton");
    ASSERT_TRUE(Until(Driving));
    EXPECT_TRUE(game::GameData::current->flags.dailyDetectPlan);
    // The first connector has no box; the car reaches the next one.
    game::TreasureBox* box = nullptr;
    // The search takes the first block in the map's order that holds a box and then stops.
    for (engine::GameObject* block : DrivingGameManager::instance()->m_MapRoot->Children())
        if (auto* b = block->GetComponentInChildren<game::TreasureBox>(false)) {
            box = b;
            break;
        }
    ASSERT_NE(box, nullptr);
    auto* carCollider = DrivingGameManager::car()->GetGameObject()->GetComponent<engine::Collider2D>();
    // The trigger is called with the car's own collider, so the box reacts as if the car had
    // driven into it, without the drive there.
    box->OnTriggerEnter2D(carCollider);
    // The box goes away and the index reaches 1 only after its claim, so the end point's claim
    // can't overlap with it.
    EXPECT_TRUE(Until([box] { return !box->GetGameObject()->ActiveSelf() && DrivingGameManager::detectPlanData.rewardIndex == 1; }));
    // One crystal is left pending, so the end point's claim has to carry it and the stored balance
    // below can be compared.
    DrivingGameManager::detectPlanData.AddUSTC(1);
    // The end point's claim, with the reward panel, then the drive ends.
    FinishClosingRewards(game::DetectPlanPanel::ReceiveRewardsAsync(true));
    DrivingGameManager::QuitGame();
    ASSERT_TRUE(Until([] { return !DrivingGameManager::isDriving; }));
    RunFor(1);
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::SurfaceDetectPanel>());

    // The state is read only after the drive has ended, when both claims are done.
    const json::object stored = Stored();
    EXPECT_EQ(json::value_to<std::string>(stored.at("gold")), std::to_string(Gold()));
    EXPECT_EQ(stored.at("unpurifiedSpaceTimeCrystal").as_int64(), game::GameData::current->unpurifiedSpaceTimeCrystal);
    // The service counts the claims of the run on its own; the box and the end point must have
    // moved both counters alike.
    EXPECT_EQ(stored.at("detectPlanRun").at("rewardIndex").as_int64(), DrivingGameManager::detectPlanData.rewardIndex);
    EXPECT_TRUE(stored.at("flags").at("dailyDetectPlan").as_bool());
    // The player started with 100, so the claimed rows must have paid some gold.
    EXPECT_GT(Gold(), 100);
}

TEST_F(SurfaceDetectFlowTest, ARaceToTheEndPointIsUploadedAndRanked) {
    OpenSurfaceFromMain();
    auto* entryPoint = game::UIManager::FindPanel<game::SurfaceDetectPanel>()->GetGameObject()->GetComponentInChildren<game::FormulaSFEntry>();
    ASSERT_NE(entryPoint, nullptr);
    // The entry learns the season's bounds from the service first; the tap comes only after that.
    ASSERT_TRUE(Until([entryPoint] { return entryPoint->m_HasFetchedDuration; }));
    Tap("UIRoot/PanelRoot/Normal/SurfaceDetectPanel/Window/FormulaSFEntry/EnterButton");
    auto* sf = game::UIManager::FindPanel<game::SurfaceDetectPanel>()->FindSubPanel<game::FormulaSFPanel>();
    ASSERT_TRUE(Until([sf] { return sf->isShow() && sf->isMapFetched(); })) << engine::Display::Picture();
    Tap("UIRoot/PanelRoot/Normal/SurfaceDetectPanel/SubPanels/FormulaSFPanel/Window/StartButton");
    ASSERT_TRUE(Until(Driving));
    RunFor(5);  // the countdown, then the clock runs
    auto* hud = game::UIManager::FindPanel<game::DrivingGamePanel>();
    // The end point is shown directly instead of driving the whole track; the time is whatever the
    // clock reached by then.
    auto* end = hud->ShowSubPanel<game::ReachEndPointPanel>();
    // The showing task may not exist yet right after the panel opens, so its validity is checked
    // before asking whether it is done.
    ASSERT_TRUE(Until([end] { return end->showing().IsValid() && end->showing().IsDone(); }));
    const json::object data = Stored().at("formulaSFData").as_object();
    // Entering the race counted one try in the service, and reaching the end point added none.
    EXPECT_EQ(data.at("challengeCount").as_int64(), 1);
    EXPECT_GT(data.at("time").as_int64(), 0);
    // The client keeps the time unsigned while JSON gives a signed number, hence the cast. It
    // follows a check that the value is above 0.
    EXPECT_EQ(static_cast<std::uint64_t>(data.at("time").as_int64()), game::GameData::current->formulaSFData.time);
    // The fixture's racers all ran slower than a few seconds.
    EXPECT_EQ(game::FormulaSFPanel::selfData.ranking, 1);
    EXPECT_EQ(end->m_RankingLabel->GetText(), game::StringExtensions::Translate("排名") + "：1");
}

}  // namespace
