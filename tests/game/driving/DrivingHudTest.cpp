// The driving HUD, the car's death dialog and the revive device, in drives of the screen world;
// the purchases and removals go to the entry service over the stored game state.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/core/Transform.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/driving/game/CarDeadPanel.hpp"
#include "game/driving/game/ReviveDevicePanel.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/driving/DrivingHudFixture.hpp"

namespace {

namespace json = boost::json;
using game::DrivingGameManager;
using game::DrivingGameMode;

// Item id of the repair tool. The tests pass it to Give as the string key "409005", because JSON
// object keys are strings; Give turns it back into a number.
constexpr int HudTestTool = 409005;
constexpr int HudTestDevice = 409010;
constexpr engine::Color HudTestWhite{1, 1, 1, 1};
constexpr engine::Color HudTestRed{1, 0, 0, 1};

// Sets the client's game state beside the one the entry service stores, so a test can make them
// agree or differ and then check both. Give has to come before Store, Stored, StoredCount's input
// or Commands, because it builds the service they read. DeadPanel, RevivePanel and Kill need a
// drive whose HUD is up.
class DrivingHudTest : public DrivingHudFixture {
protected:
    // The entry service was built on `server`, so it is destroyed before the base fixture's own
    // teardown starts.
    void TearDown() override {
        entry.reset();
        DrivingHudFixture::TearDown();
    }
    // The client and the stored state alike: badges, materials {id: count} and the event's team.
    void Give(int badges, const json::object& materials, const std::string& memberHp = "{}") {
        // A pair such as {"409005", 1} becomes {"$type": "MaterialData", "id": 409005, "count":
        // 1}. A key that is not a number makes std::stoi throw.
        json::array list;
        for (const auto& [id, count] : materials)
            list.push_back({{"$type", "MaterialData"}, {"id", std::stoi(std::string(id))}, {"count", count}});
        // Materials go under key "4" of itemDataDict, the same bucket StoredCount reads. memberHp
        // arrives as JSON text and is parsed here, so it is nested as an object and not as a
        // string.
        const std::string state = json::serialize(json::object{
            {"snowFoxBadge", badges},
            {"itemDataDict", {{"4", list}}},
            {"specialEventData", {{"currentEventId", 1}, {"memberHpDict", json::parse(memberHp)}}}});
        LoadState(state);
        // Built on the first call only. A later Give keeps the service and replaces just the state
        // stored for "u1".
        if (!entry) entry.emplace(server, "assets/Backend");
        entry->SetGameData("u1", state);
    }
    // Only the stored side: what the server holds differs from what the client believes.
    void Store(int badges, const json::object& materials) {
        // The client's state is left alone, and the stored one is replaced whole: it then holds
        // badges and materials but no specialEventData. The service must already exist, so Give
        // comes first.
        json::array list;
        for (const auto& [id, count] : materials)
            list.push_back({{"$type", "MaterialData"}, {"id", std::stoi(std::string(id))}, {"count", count}});
        entry->SetGameData("u1", json::serialize(json::object{{"snowFoxBadge", badges}, {"itemDataDict", {{"4", list}}}}));
    }
    // Parses a fresh snapshot on each call; one taken before a command does not show what that
    // command changed.
    json::object Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }
    // Gives 0 both when bucket "4" is absent and when no row has the id, so a removed row and a
    // row with count 0 read alike.
    static std::int64_t StoredCount(const json::object& state, int id) {
        const json::value* list = state.at("itemDataDict").as_object().if_contains("4");
        if (list)
            for (const json::value& item : list->as_array())
                if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        return 0;
    }
    // Filters the recorded parameters by their raw text, so the match needs "command":"name"
    // written with no space after the colon. An empty result means the command was never sent to
    // that function.
    std::vector<std::string> Commands(const std::string& function, const std::string& command) const {
        std::vector<std::string> found;
        for (const std::string& p : entry->Params(function))
            if (p.find("\"command\":\"" + command + "\"") != std::string::npos) found.push_back(p);
        return found;
    }
    static game::CarDeadPanel* DeadPanel() { return Hud()->FindSubPanel<game::CarDeadPanel>(); }
    static game::ReviveDevicePanel* RevivePanel() { return Hud()->FindSubPanel<game::ReviveDevicePanel>(); }
    // The car loses its last life and the death dialog opens.
    bool Kill() {
        // Goes through SetLife, while the life icon test writes the observable value itself.
        TheCar()->SetLife(0);
        // The extra half second lets the opening dialog settle before a test taps it. The comma
        // makes that part true, so the result says only whether the dialog showed; if it never
        // does, the wait is skipped.
        return Until([] { return DeadPanel()->isShow(); }) && (RunFor(0.5), true);
    }
    static std::string Tr(const char* key) { return game::StringExtensions::Translate(key); }

    // Optional because it needs `server` and a state first; it stays empty in tests that never
    // call Give.
    std::optional<backend::EntryService> entry;
};

TEST_F(DrivingHudTest, LifeIconsFollowTheMaximumAndTheLife) {
    ASSERT_TRUE(StartDrive(DrivingGameMode::Detect));
    const struct {
        int maxLife, life;
    } cases[] = {{5, 2}, {3, 3}, {4, 0}};
    // The maxima run 5, 3, 4, so the row of icons has to shrink and then grow again within one
    // drive.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.life) + "/" + std::to_string(c.maxLife));
        TheCar()->SetMaxLife(c.maxLife);
        TheCar()->life().SetValue(c.life);
        // One frame passes before the icons are read, so the HUD can follow the new values.
        Step();
        const std::vector<engine::Image*>& icons = Hud()->lifeItems();
        ASSERT_EQ(static_cast<int>(icons.size()), c.maxLife);
        for (int i = 0; i < c.maxLife; ++i) {
            EXPECT_TRUE(icons[static_cast<std::size_t>(i)]->GetGameObject()->ActiveSelf());
            // Lit icons come first: with life 2 of 5, icons 0 and 1 have the life colour and icons
            // 2 to 4 the lost one. With life 0 all are lost.
            EXPECT_EQ(icons[static_cast<std::size_t>(i)]->GetColor(), i < c.life ? game::DrivingGamePanel::LIFE_COLOR
                                                                                 : game::DrivingGamePanel::LOST_LIFE_COLOR)
                << i;
        }
    }
}

TEST_F(DrivingHudTest, TheCountdownReadsThreeTwoOneASecondApartThenGoAndAPauseFreezesIt) {
    ASSERT_TRUE(StartDrive(DrivingGameMode::Detect));
    // StartDrive has already run past the drive's own countdown, so this one is started by hand.
    // Its first text, "3", is read before any frame runs.
    auto countdown = Hud()->StartCountDownAsync(3);
    std::vector<std::string> read{Hud()->countdownText()};
    for (int i = 0; i < 3; ++i) {
        RunFor(1, 0.02f);
        read.push_back(Hud()->countdownText());
    }
    EXPECT_EQ(read, (std::vector<std::string>{"3", "2", "1", "GO!"}));
    EXPECT_TRUE(countdown.IsDone());
    // The task is done as soon as "GO!" shows, but the label stays a little longer and is off 1.2
    // s later.
    RunFor(1.2, 0.02f);
    EXPECT_FALSE(Hud()->GetGameObject()->Find("Countdown")->ActiveSelf());

    auto frozen = Hud()->StartCountDownAsync(3);
    RunFor(0.5, 0.02f);
    DrivingGameManager::SetIsPaused(true);
    // Three seconds would finish the countdown if it ran during a pause. It still reads "3", since
    // only 0.5 s of it has been used.
    RunFor(3, 0.02f);
    EXPECT_EQ(Hud()->countdownText(), "3");
    EXPECT_FALSE(frozen.IsDone());
    DrivingGameManager::SetIsPaused(false);
    // About 2.5 s remain after the first 0.5 s, so 3 s of unpaused time is enough to finish.
    RunFor(3, 0.02f);
    EXPECT_TRUE(frozen.IsDone());
}

TEST_F(DrivingHudTest, PenaltiesFloatAndMoveTheTimerItsWayAndAPauseHoldsIt) {
    ASSERT_TRUE(StartDrive(DrivingGameMode::FormulaSF));
    game::DrivingGamePanel* hud = Hud();
    const struct {
        bool down;
        float penalty;
        std::string text;
        float change;
    } cases[] = {{false, 3, "+3s", 3}, {false, 2.5f, "+2.5s", 2.5f}, {true, 2.5f, "+2.5s", -2.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // FormulaSF's own timer counts up; starting one at 100 turns it into a count down for the
        // last case.
        if (c.down) hud->StartTimer(100);
        // The pause comes before the timer is read. The timer then stands still through the half
        // second below, and the change can be compared exactly.
        DrivingGameManager::SetIsPaused(true);
        const float before = hud->timer();
        // The penalty always works against the player: counting up, 2.5 adds 2.5 s; counting down,
        // it takes 100 to 97.5. The floating text reads "+2.5s" both ways.
        hud->AddTimer(c.penalty);
        RunFor(0.5, 0.02f);
        EXPECT_FLOAT_EQ(hud->timer(), before + c.change);
        EXPECT_TRUE(FloatingShown(c.text)) << ::testing::PrintToString(Floating());
        DrivingGameManager::SetIsPaused(false);
        // The second and third cases expect the same text, so time passes between them before it
        // is looked for again.
        RunFor(1.5, 0.02f);
    }
}

TEST_F(DrivingHudTest, ACountDownPushedBelowZeroRunsOutOnTheNextFrameUploadsTheCrystalsOnceAndQuits) {
    // The answer is registered before the drive starts, because the end of a travel drive calls
    // ta03.
    Answer("activity", "ta03", [](const backend::CallContext&) { return Ok("[]"); });
    ASSERT_TRUE(StartDrive(DrivingGameMode::Travel));
    game::DrivingGamePanel* hud = Hud();
    EXPECT_TRUE(hud->isTimerCountDown());
    DrivingGameManager::travelUSTCReceivedIds = {4, 5};
    hud->StartTimer(1);
    // 1 - 2.5 leaves the timer at -1.5. The next frame has to stop it and bring it back to exactly
    // 0.
    hud->AddTimer(2.5f);
    Step();
    EXPECT_FALSE(hud->isTimerRunning());
    EXPECT_EQ(hud->timer(), 0);
    EXPECT_EQ(hud->countdownText(), Tr("时间到"));
    RunFor(1, 0.02f);
    EXPECT_TRUE(DrivingGameManager::isDriving);  // the label shows for 3 s
    EXPECT_TRUE(Until([] { return !DrivingGameManager::isDriving; }));
    // Running out of time and the quit that follows share a single upload, which carries both
    // crystal ids set above.
    ASSERT_EQ(Calls("ta03").size(), 1u);
    EXPECT_NE(Calls("ta03")[0].find("\"ustcIds\":[4,5]"), std::string::npos) << Calls("ta03")[0];
}

TEST_F(DrivingHudTest, TheActivityCentresTimeUpReportsItsPointsAndQuits) {
    ASSERT_TRUE(StartDrive(DrivingGameMode::ActivityCenter));
    DrivingGameManager::SetActivityCenterPoint(12);
    EXPECT_EQ(Hud()->m_PointLabel->GetText(), "12");
    EXPECT_TRUE(Hud()->m_PointTitleLabel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Hud()->m_MiniMap->ActiveSelf());
    // The value is static and could hold an earlier result, so -1 marks that nothing has been
    // reported yet.
    game::ActivityCenterPanel::lastFinishedPoint = -1;
    // Time is up after 0.5 s and the label then holds for 3 s, so at 1 s the points are still
    // unreported.
    Hud()->StartTimer(0.5f);
    RunFor(1, 0.02f);
    EXPECT_EQ(game::ActivityCenterPanel::lastFinishedPoint, -1);  // not before the label's 3 s
    EXPECT_TRUE(Until([] { return !DrivingGameManager::isDriving; }));
    EXPECT_EQ(game::ActivityCenterPanel::lastFinishedPoint, 12);
}

TEST_F(DrivingHudTest, TheDeathDialogHoldsTheDriveByModeAndEachClosingInFormulaSFCostsThreeSeconds) {
    Give(0, {});
    const struct {
        DrivingGameMode mode;
        bool paused;
        float penalty;
    } cases[] = {{DrivingGameMode::FormulaSF, true, 3},
                 {DrivingGameMode::Travel, true, 0},
                 {DrivingGameMode::SpeciaEvent, false, 0},
                 {DrivingGameMode::Detect, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ASSERT_TRUE(StartDrive(c.mode));
        // Dies twice in the same drive, so that the penalty is seen to apply at each closing and
        // not just once per drive.
        for (int closing = 0; closing < 2; ++closing) {
            ASSERT_TRUE(Kill());
            EXPECT_EQ(DrivingGameManager::isPaused(), c.paused);
            // In the pausing modes the pause alone holds the drive and the car keeps its moveable
            // flag; in the others the flag is cleared instead. Both answers therefore equal
            // c.paused.
            EXPECT_EQ(TheCar()->isMoveable(), c.paused);  // frozen only when not paused
            const float before = Hud()->timer();
            TapIn(DeadPanel()->GetGameObject(), "Window/RebirthButton");
            RunFor(0.4, 0.02f);
            EXPECT_FALSE(DrivingGameManager::isPaused());
            EXPECT_TRUE(TheCar()->isMoveable());
            EXPECT_FALSE(TheCar()->isDead());
            if (c.penalty > 0) {
                // The timer runs again during the 0.4 s since the tap. From 10 s it should read
                // between 13 and 13.4, which the tolerance of 0.45 covers.
                EXPECT_NEAR(Hud()->timer(), before + c.penalty, 0.45f);
            }
            // The car is released before the dialog has gone, so hiding is checked a second later.
            RunFor(1, 0.02f);
            EXPECT_FALSE(DeadPanel()->isShow());
        }
        EXPECT_TRUE(QuitDrive());
        RunFor(1);
    }
}

TEST_F(DrivingHudTest, ACarDeadWithoutToolsBuysAPackAndIsRepairedInPlaceWithOne) {
    Give(200, {});
    ASSERT_TRUE(StartDrive(DrivingGameMode::Detect));
    // A spot chosen by the test, so that a repair which moved the car elsewhere would show in the
    // position check at the end.
    TheCar()->rigidbody2D()->SetPosition({5, 9});
    RunFor(0.3, 0.02f);
    ASSERT_TRUE(Kill());
    const engine::Vector3 deadAt = TheCar()->GetTransform()->Position();
    EXPECT_EQ(DeadPanel()->m_RepairToolLabel->GetText(), "0");
    EXPECT_EQ(DeadPanel()->m_RepairToolLabel->GetColor(), HudTestRed);

    TapIn(DeadPanel()->GetGameObject(), "Window/RepairButton");
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("修车工具不足")); }));
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    // The condition looks the box up again on each try and stores it in `box`, which boxText
    // captures by reference.
    ASSERT_TRUE(Until([&] { return (box = game::UIManager::FindPanel<game::MessageBox>()) && box->IsShow(); }));
    auto boxText = [&](const char* path) {
        engine::GameObject* go = box->GetGameObject()->Find(path);
        engine::TextBase* label = go ? go->GetComponent<engine::TextBase>() : nullptr;
        return label ? label->GetText() : std::string("<none>");
    };
    EXPECT_EQ(boxText(game::MessageBox::TITLE), Tr("修车工具补充包"));
    EXPECT_EQ(game::CarDeadPanel::RepairToolPackPrice(), 100);
    const std::string content = boxText(game::MessageBox::CONTENT);
    EXPECT_NE(content.find(game::StringExtensions::Colorful("100", {1, 0, 1, 1})), std::string::npos) << content;
    EXPECT_NE(content.find(game::StringExtensions::Colorful("5", {1, 1, 0, 1})), std::string::npos) << content;
    // Pressing repair without tools only asks; the purchase is sent after the confirmation.
    EXPECT_TRUE(Commands("battle", "buyRepairTools").empty());
    RunFor(0.5);
    const auto confirmed = engine::Display::Tap("ConfirmButton");
    ASSERT_TRUE(confirmed.ok) << confirmed.message << "\n" << engine::Display::Picture();
    ASSERT_TRUE(Until([] { return game::DataBridge::GetWarehouseItemCountById(HudTestTool) == 5; }));
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 100);
    EXPECT_EQ(Stored().at("snowFoxBadge").to_number<std::int64_t>(), 100);
    EXPECT_EQ(StoredCount(Stored(), HudTestTool), 5);
    // This label puts the need first and the stock second: one tool needed, five held. With none
    // held it is a plain "0".
    EXPECT_EQ(DeadPanel()->m_RepairToolLabel->GetText(), "1/5");
    EXPECT_EQ(DeadPanel()->m_RepairToolLabel->GetColor(), HudTestWhite);
    EXPECT_TRUE(TheCar()->isDead());  // the player presses repair again
    EXPECT_TRUE(DeadPanel()->isShow());

    RunFor(0.5);
    TapIn(DeadPanel()->GetGameObject(), "Window/RepairButton");
    ASSERT_TRUE(Until([] { return !TheCar()->isDead(); }));
    RunFor(0.5);
    EXPECT_FALSE(DeadPanel()->isShow());
    EXPECT_EQ(TheCar()->life().Value(), TheCar()->maxLife().Value());
    const engine::Vector3 now = TheCar()->GetTransform()->Position();
    EXPECT_NEAR(now.x, deadAt.x, 0.01f);
    EXPECT_NEAR(now.y, deadAt.y, 0.01f);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(HudTestTool), 4);
    EXPECT_EQ(StoredCount(Stored(), HudTestTool), 4);
    // Counts the whole test: the first press, with no tools, sent no removal.
    EXPECT_EQ(Commands("warehouse", "removeItem").size(), 1u);
}

TEST_F(DrivingHudTest, TooFewBadgesSendNoPurchaseAndTheBTEditionPaysFiftyTimes) {
    // Half the price of 100. The box can still be confirmed, and the purchase stops there without
    // a request.
    Give(50, {});
    ASSERT_TRUE(StartDrive(DrivingGameMode::Detect));
    ASSERT_TRUE(Kill());
    TapIn(DeadPanel()->GetGameObject(), "Window/RepairButton");
    RunFor(0.5);
    const auto confirmed = engine::Display::Tap("ConfirmButton");
    ASSERT_TRUE(confirmed.ok) << confirmed.message;
    RunFor(0.5);
    EXPECT_TRUE(Commands("battle", "buyRepairTools").empty());
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 50);
    EXPECT_EQ(DeadPanel()->m_RepairToolLabel->GetText(), "0");
    // The flag is global, so it is set only around the price call and put back before the check.
    // The price becomes 100 x 50 = 5000.
    game::GlobalDefine::isBTServer = true;
    const int bt = game::CarDeadPanel::RepairToolPackPrice();
    game::GlobalDefine::isBTServer = false;
    EXPECT_EQ(bt, 5000);
}

TEST_F(DrivingHudTest, ARefusedRemovalLeavesTheCarDeadAndTheDialogOpen) {
    Give(0, {{"409005", 1}});
    // The client still believes it has one tool while the server has none, so the tap passes the
    // client's own check and the service refuses the removal.
    Store(0, {});
    ASSERT_TRUE(StartDrive(DrivingGameMode::SpeciaEvent));
    ASSERT_TRUE(Kill());
    EXPECT_EQ(DeadPanel()->m_RepairToolLabel->GetText(), "1/1");
    TapIn(DeadPanel()->GetGameObject(), "Window/RepairButton");
    ASSERT_TRUE(Until([] { return HintShown("物品数量不足"); }));
    RunFor(0.5);
    EXPECT_TRUE(TheCar()->isDead());
    EXPECT_TRUE(DeadPanel()->isShow());
    // The client lowers its count only after the removal succeeds.
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(HudTestTool), 1);
}

TEST_F(DrivingHudTest, AReviveDeviceWithAHealthyTeamIsNotSpent) {
    // No member HP is given, and an empty map means that everyone is at full health.
    Give(0, {{"409010", 1}});
    ASSERT_TRUE(StartDrive(DrivingGameMode::SpeciaEvent));
    TapIn(Hud()->GetGameObject(), "SpecialEventLayer/ReviveDeviceButton");
    RunFor(0.5);
    ASSERT_TRUE(RevivePanel()->isShow());
    EXPECT_EQ(RevivePanel()->m_CountLabel->GetText(), "1/1");
    EXPECT_FALSE(TheCar()->isMoveable());
    TapIn(RevivePanel()->GetGameObject(), "Window/UseButton");
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("您的队员都很健康")); }));
    RunFor(0.5);
    EXPECT_TRUE(RevivePanel()->isShow());
    // The refusal happens in the client, so no removal is sent and the panel stays open for the
    // player to close.
    EXPECT_TRUE(Commands("warehouse", "removeItem").empty());
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(HudTestDevice), 1);
}

TEST_F(DrivingHudTest, AReviveDeviceHealsTheTeamUploadsItWithThePlaceAndHides) {
    // One hurt member and one at 0 HP, so a single device has to heal and revive.
    Give(0, {{"409010", 1}}, R"({"m1": 40, "m2": 0})");
    ASSERT_TRUE(StartDrive(DrivingGameMode::SpeciaEvent));
    TheCar()->rigidbody2D()->SetPosition({4.25f, 6.5f});
    RunFor(0.3, 0.02f);
    Hud()->ShowSubPanel<game::ReviveDevicePanel>();
    RunFor(0.5);
    TapIn(RevivePanel()->GetGameObject(), "Window/UseButton");
    ASSERT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("所有队员已复活并恢复满血")); }));
    // Healing empties the map instead of writing full values, in line with an absent member
    // counting as healthy.
    EXPECT_TRUE(game::GameData::current->specialEventData.memberHpDict.empty());
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(HudTestDevice), 0);
    // The upload is awaited separately, since the hint may show before the service has received
    // it.
    ASSERT_TRUE(Until([&] { return !Commands("battle", "uploadSpecialEventData").empty(); }));
    RunFor(0.5);
    EXPECT_FALSE(RevivePanel()->isShow());
    EXPECT_TRUE(TheCar()->isMoveable());
    const json::object stored = Stored();
    EXPECT_EQ(StoredCount(stored, HudTestDevice), 0);
    EXPECT_TRUE(stored.at("specialEventData").at("memberHpDict").as_object().empty());
    EXPECT_NEAR(stored.at("specialEventData").at("posX").to_number<double>(), 4.25, 0.01);
}

TEST_F(DrivingHudTest, AFailedReviveShowsTheMessageKeepsTheTeamAndHides) {
    Give(0, {{"409010", 1}}, R"({"m1": 40})");
    Store(0, {});
    ASSERT_TRUE(StartDrive(DrivingGameMode::SpeciaEvent));
    Hud()->ShowSubPanel<game::ReviveDevicePanel>();
    RunFor(0.5);
    TapIn(RevivePanel()->GetGameObject(), "Window/UseButton");
    ASSERT_TRUE(Until([] { return HintShown("物品数量不足"); }));
    RunFor(0.5);
    // Unlike the death dialog, which stays open after a refused removal, this panel hides on
    // failure. The team's HP and the device count are unchanged.
    EXPECT_FALSE(RevivePanel()->isShow());
    EXPECT_EQ(game::GameData::current->specialEventData.memberHpDict.size(), 1u);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(HudTestDevice), 1);
}

TEST_F(DrivingHudTest, WithoutADeviceTheCountIsRedAndTheButtonIsOff) {
    Give(0, {});
    ASSERT_TRUE(StartDrive(DrivingGameMode::SpeciaEvent));
    Hud()->ShowSubPanel<game::ReviveDevicePanel>();
    RunFor(0.5);
    // Here the stock comes first and the need second, the reverse of the repair tool label.
    EXPECT_EQ(RevivePanel()->m_CountLabel->GetText(), "0/1");
    EXPECT_EQ(RevivePanel()->m_CountLabel->GetColor(), HudTestRed);
    EXPECT_FALSE(RevivePanel()->m_UseButton->IsInteractable());
    EXPECT_FALSE(TheCar()->isMoveable());
    TapIn(RevivePanel()->GetGameObject(), "Window/ReviveCloseButton");
    RunFor(0.5);
    EXPECT_FALSE(RevivePanel()->isShow());
    EXPECT_TRUE(TheCar()->isMoveable());
}

}  // namespace
