// The guide steps that point into the warehouse, the main view's dropdowns and the member list, the
// steps that change the screen or the game, the waits, and the showing of the first member.
#include <memory>

#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/core/Time.hpp"
#include "game/app/LoadScene.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/equipment/ItemGridView.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/GetEquipmentPosition.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/guide/GuideActions.hpp"
#include "game/ui/guide/GuideConditions.hpp"
#include "tests/game/ui/guide/GuideFixture.hpp"
#include "tests/support/Await.hpp"

using namespace guidetest;
using engine::GraphStatus;
using game::GuideMask;

namespace {

// Each test starts a guide step in a graph and then reads the status of that graph's owner.
// Members and items are put straight into the player's data, so no backend call is needed to set
// the scene.
class GuideActionsTest : public GuideWorld {
protected:
    // Appends, so a member's index is the order of the calls. The career is a plain number cast to
    // the enum, with no check that it names one.
    std::shared_ptr<game::CharacterData> AddMember(const std::string& uuid, int career) {
        auto member = std::make_shared<game::CharacterData>();
        member->uuid = uuid;
        member->career = static_cast<game::Career>(career);
        player->characterDatas.push_back(member);
        return member;
    }
    // T and type must belong together: type picks the list the item is stored in, and nothing here
    // compares the two.
    template <class T>
    std::shared_ptr<T> AddItem(int id, game::ItemType type) {
        auto item = std::make_shared<T>();
        item->id = id;
        player->itemDataDict[type].push_back(item);
        return item;
    }
    game::MainViewPanel* OpenMainView() {
        auto* view = Open<game::MainViewPanel>();
        RunFor(0.5);
        return view;
    }
    engine::GameObject* Pointed() { return Mask().originTarget() ? Mask().originTarget()->GetGameObject() : nullptr; }
    // Lets a step run until the mask points somewhere.
    bool UntilPointing() {
        // Both conditions count, and the wait gives up with false after 3 s, so a step that never
        // points fails the test instead of hanging it.
        return RunUntil([] { return GuideMask::isActive() && Mask().originTarget() != nullptr; }, 3);
    }
    GraphStatus Status(engine::GraphOwner* owner) { return owner->status(); }
    // The record of the warehouse cell the mask points at, 0 for anything else.
    int PointedItemId() {
        auto* cell = Pointed() ? Pointed()->GetComponent<game::ItemGrid>() : nullptr;
        return cell && cell->data() ? cell->data()->id : 0;
    }
};

// ---- member steps ----

TEST_F(GuideActionsTest, LocateMemberByIndexPointsAtTheLastCellForAnIndexPastTheEndAndKeepsTheClampedIndex) {
    for (const char* uuid : {"a", "b", "c"}) AddMember(uuid, 101);
    OpenMainView();
    auto task = std::make_unique<game::LocateMemberByIndex>();
    // Three members give indexes 0 to 2, so 7 is clamped to 2, and the step writes the clamped
    // value back into index.
    task->index = 7;
    engine::GraphOwner* owner = nullptr;
    // The task is moved into the graph, so the returned pointer is the way to read it from here
    // on.
    auto* step = Start(std::move(task), &owner);
    ASSERT_TRUE(UntilPointing());
    EXPECT_EQ(Pointed()->Name(), "Member2");
    EXPECT_EQ(step->index, 2);
    EXPECT_EQ(Mask().descriptionText(), "查看队员详情");
    auto* panel = game::UIManager::FindPanel<game::MemberPanel>();
    auto* scroll = panel->GetGameObject()->GetComponentInChildren<engine::ScrollRect>(true);
    EXPECT_FALSE(scroll->Enabled()) << "the hole does not follow a scrolling list";
    // The tap on the cell ends the step, and that end turns scrolling back on; otherwise the list
    // would stay fixed for the player.
    ASSERT_TRUE(Tap(PathOf(Pointed())).ok);
    Step();
    EXPECT_EQ(Status(owner), GraphStatus::Success);
    EXPECT_TRUE(scroll->Enabled());
}

TEST_F(GuideActionsTest, LocateMemberByIndexWithoutAnyCellGoesOnWithoutAMask) {
    OpenMainView();
    engine::GraphOwner* owner = nullptr;
    // No member was added, so the list has no cell. The step logs an error but succeeds, which
    // lets the guide continue rather than wait for a target that cannot come.
    Start(std::make_unique<game::LocateMemberByIndex>(), &owner);
    ASSERT_TRUE(RunUntil([&] { return Status(owner) != GraphStatus::Running; }, 3));
    EXPECT_EQ(Status(owner), GraphStatus::Success);
    EXPECT_FALSE(GuideMask::isActive());
    EXPECT_GT(log.ErrorCount(), 0);
}

TEST_F(GuideActionsTest, LocateMemberByCareerPointsAtTheFirstMemberOfTheCareerOrFailsWithoutOne) {
    // The first member has another career, so taking the first cell would be wrong; of the two
    // with 104 the earlier one wins.
    AddMember("gunner", 201);
    AddMember("shield", 104);
    AddMember("shield-2", 104);
    OpenMainView();
    auto task = std::make_unique<game::LocateMemberByCareer>();
    task->career = static_cast<game::Career>(104);
    engine::GraphOwner* owner = nullptr;
    Start(std::move(task), &owner);
    ASSERT_TRUE(UntilPointing());
    EXPECT_EQ(Pointed()->GetComponent<game::MemberCell>()->data()->uuid, "shield");
    ASSERT_TRUE(Tap(PathOf(Pointed())).ok);
    Step();
    EXPECT_EQ(Status(owner), GraphStatus::Success);

    auto none = std::make_unique<game::LocateMemberByCareer>();
    none->career = static_cast<game::Career>(901);
    Start(std::move(none), &owner);
    ASSERT_TRUE(RunUntil([&] { return Status(owner) != GraphStatus::Running; }, 1));
    EXPECT_EQ(Status(owner), GraphStatus::Failure);
}

// ---- warehouse ----

TEST_F(GuideActionsTest, LocateItemOfTheFilteredTypePointsOnlyAtItsCell) {
    // The warehouse is not opened here; the step has to bring it up before it can point at the
    // cell.
    AddItem<game::WeaponData>(100101, game::ItemType::武器);
    engine::GraphOwner* owner = nullptr;
    auto task = std::make_unique<game::LocateItem>();
    task->itemId = 100101;
    Start(std::move(task), &owner);
    ASSERT_TRUE(UntilPointing());
    EXPECT_EQ(PointedItemId(), 100101);
    auto* warehouse = game::UIManager::FindPanel<game::WarehousePanel>();
    // Scrolling is locked while the mask points at a cell and released when the step ends, as in
    // the member list.
    EXPECT_FALSE(warehouse->gridView()->scrollable());
    ASSERT_TRUE(Tap(PathOf(Pointed())).ok);
    Step();
    EXPECT_EQ(Status(owner), GraphStatus::Success);
    EXPECT_TRUE(warehouse->gridView()->scrollable());
}

TEST_F(GuideActionsTest, LocateItemOfAnotherTypePointsAtItsTabFirst) {
    AddItem<game::WeaponData>(100101, game::ItemType::武器);
    AddItem<game::MaterialData>(400101, game::ItemType::材料);
    // The warehouse is already open on another tab than the material's, so the step needs two
    // taps: first the tab, then the cell.
    auto* warehouse = Open<game::WarehousePanel>();
    RunFor(0.5);
    engine::GraphOwner* owner = nullptr;
    auto task = std::make_unique<game::LocateItem>();
    task->itemId = 400101;
    Start(std::move(task), &owner);
    ASSERT_TRUE(UntilPointing());
    EXPECT_EQ(Pointed()->Name(), "Tab5") << "the material tab";
    ASSERT_TRUE(Tap(PathOf(Pointed())).ok);
    EXPECT_EQ(warehouse->itemFilter(), game::ItemType::材料) << "the tap reached the tab";
    // One update after the tab is tapped, the same step moves the mask on to the cell; only the
    // second tap ends it.
    Step();
    EXPECT_EQ(PointedItemId(), 400101);
    ASSERT_TRUE(Tap(PathOf(Pointed())).ok);
    Step();
    EXPECT_EQ(Status(owner), GraphStatus::Success);
}

TEST_F(GuideActionsTest, LocateItemFailsForAnItemTheWarehouseDoesNotHold) {
    engine::GraphOwner* owner = nullptr;
    auto task = std::make_unique<game::LocateItem>();
    // The player holds no items, so the step fails in its first update instead of waiting for a
    // cell, and the log names the id.
    task->itemId = 400999;
    Start(std::move(task), &owner);
    Step();
    EXPECT_EQ(Status(owner), GraphStatus::Failure);
    EXPECT_TRUE(log.Contains("物品[400999]不存在"));
}

// ---- main view dropdowns ----

TEST_F(GuideActionsTest, ACollapsedDropdownIsOpenedThroughItsArrowFirst) {
    game::MainViewPanel* view = OpenMainView();
    engine::GraphOwner* owner = nullptr;
    auto task = std::make_unique<game::LocateMainViewDropdownItem>();
    task->itemName = std::string("Shop");
    task->guideDescription = std::string("打开商店");
    Start(std::move(task), &owner);
    ASSERT_TRUE(UntilPointing());
    EXPECT_EQ(Pointed(), view->rightArrow->arrowButton()->GetGameObject());
    EXPECT_EQ(Mask().descriptionText(), "打开商店");
    ASSERT_TRUE(Tap(PathOf(Pointed())).ok);
    EXPECT_TRUE(view->rightArrow->isExpanded());
    // The target changes 0.3 s after the tap: at 0.2 s it is still the arrow, at 0.35 s the
    // button, once the dropdown has had time to open.
    RunFor(0.2);
    EXPECT_EQ(Pointed(), view->rightArrow->arrowButton()->GetGameObject()) << "300 ms for the opening";
    RunFor(0.15);
    ASSERT_EQ(Pointed()->Name(), "Shop");
    EXPECT_FALSE(Mask().isPenetrable());
    ASSERT_TRUE(Tap(PathOf(Pointed())).ok);
    Step();
    EXPECT_EQ(Status(owner), GraphStatus::Success);
    RunFor(0.3);
    EXPECT_FALSE(GuideMask::isActive()) << "hidden by the step's stop";
}

TEST_F(GuideActionsTest, AnExpandedDropdownIsPointedAtStraightAndAMissingButtonFails) {
    game::MainViewPanel* view = OpenMainView();
    // Opens the dropdown directly through its handler. With nothing left to open, the step points
    // at the button in its first update, without the arrow and the delay.
    view->leftArrow->OnButtonClick();
    RunFor(0.3);
    engine::GraphOwner* owner = nullptr;
    auto task = std::make_unique<game::LocateMainViewDropdownItem>();
    task->itemName = std::string("Friends");
    Start(std::move(task), &owner);
    Step();
    ASSERT_NE(Pointed(), nullptr);
    EXPECT_EQ(Pointed()->Name(), "Friends");

    // The step before is still waiting for its tap when this one starts; an unknown name fails in
    // the first update.
    auto missing = std::make_unique<game::LocateMainViewDropdownItem>();
    missing->itemName = std::string("Arena");
    Start(std::move(missing), &owner);
    Step();
    EXPECT_EQ(Status(owner), GraphStatus::Failure);
    EXPECT_TRUE(log.Contains("下拉按钮[Arena]不存在"));
}

// ---- screen and game state ----

TEST_F(GuideActionsTest, SetLevelInfoPlacesThePlayerOnALevelLocally) {
    // The top level becomes the one before the level set: 3-5 gives 3-4 and 1-2 gives 1-1. For the
    // first level of a chapter it is the previous chapter with level 0, so 3-1 gives 2-0.
    struct Case {
        int chapter, level;
        int topChapter, topLevel;
    } cases[] = {{3, 1, 2, 0}, {3, 5, 3, 4}, {1, 2, 1, 1}};
    for (const auto& c : cases) {
        auto task = std::make_unique<game::SetLevelInfo>();
        task->chapter = c.chapter;
        task->level = c.level;
        engine::GraphOwner* owner = nullptr;
        Start(std::move(task), &owner);
        Step();
        EXPECT_EQ(Status(owner), GraphStatus::Success);
        EXPECT_EQ(player->currentChapter, c.chapter);
        EXPECT_EQ(player->currentLevel, c.level);
        EXPECT_EQ(player->topChapter, c.topChapter) << c.chapter << "-" << c.level;
        EXPECT_EQ(player->topLevel, c.topLevel) << c.chapter << "-" << c.level;
    }
    EXPECT_TRUE(Calls().empty()) << "nothing is sent";
}

TEST_F(GuideActionsTest, SetBattlePausedSetsTheGlobalTimeScale) {
    // Starts from 0.5 to show that resuming sets 1 and does not bring back an earlier scale.
    SetTimeScale(0.5f);
    auto resume = std::make_unique<game::SetBattlePaused>();
    resume->paused = false;
    Start(std::move(resume));
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    Start(std::make_unique<game::SetBattlePaused>());
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 0);
}

TEST_F(GuideActionsTest, WaitAndBlockEventOfZeroEndsInItsFirstUpdateAndReleasesInput) {
    auto task = std::make_unique<game::WaitAndBlockEvent>();
    // Even a wait of zero takes one update to end, and after that update the blocker is down.
    task->waitTime = 0.0f;
    EXPECT_EQ(task->info(), "Wait 0 sec.");
    engine::GraphOwner* owner = nullptr;
    Start(std::move(task), &owner);
    Step();
    EXPECT_EQ(Status(owner), GraphStatus::Success);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());

    // Without a time of its own the step waits 1 s: still running at 0.9 s, done at 1.1 s, with
    // input blocked from the first update.
    auto longer = std::make_unique<game::WaitAndBlockEvent>();
    EXPECT_EQ(longer->info(), "Wait 1 sec.");
    Start(std::move(longer), &owner);
    Step();
    EXPECT_TRUE(game::UIBlocker::IsBlocking());
    RunFor(0.9);
    EXPECT_EQ(Status(owner), GraphStatus::Running);
    RunFor(0.2);
    EXPECT_EQ(Status(owner), GraphStatus::Success);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
}

TEST_F(GuideActionsTest, ScrollStepsBlockInputForTheirTweenAndRecordTheBuilding) {
    game::MainViewPanel* view = OpenMainView();
    engine::ScrollRect* scroll = view->mainMap()->scrollRect();
    ASSERT_NE(scroll, nullptr);
    const float start = scroll->NormalizedPosition().x;
    auto task = std::make_unique<game::ScrollToBuilding>();
    task->buildingName = std::string(game::MainMap::WORKSHOP);
    engine::GraphOwner* owner = nullptr;
    Start(std::move(task), &owner);
    Step();
    EXPECT_TRUE(game::UIBlocker::IsBlocking());
    RunFor(0.3);
    EXPECT_EQ(Status(owner), GraphStatus::Success);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_LT(scroll->NormalizedPosition().x, start) << "the workshop lies left of the hire building";

    auto map = std::make_unique<game::SetMainMapScrollable>();
    map->scrollable = false;
    Start(std::move(map));
    auto menu = std::make_unique<game::SetMainMenuSwitchable>();
    menu->switchable = false;
    Start(std::move(menu));
    Step();
    EXPECT_FALSE(scroll->Enabled());
    EXPECT_TRUE(view->GetGameObject()->FindChild("MenuBlocker")->ActiveSelf());
}

TEST_F(GuideActionsTest, ScrollToCenterWithoutItsListLogsAndGoesOn) {
    // The list is bound to a blackboard variable that the test never sets. The step logs this,
    // succeeds and leaves no blocker raised, since a raised one would keep the player from going
    // on.
    auto task = std::make_unique<game::ScrollToCenter>();
    task->scrollRect.BindTo("list");
    engine::GraphOwner* owner = nullptr;
    Start(std::move(task), &owner);
    Step();
    EXPECT_EQ(Status(owner), GraphStatus::Success);
    EXPECT_TRUE(log.Contains("滚动目标缺失"));
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
}

TEST_F(GuideActionsTest, WaitForBattleStartedGivesUpAfterTenSecondsOfGameTimeAndStillSucceeds) {
    engine::GraphOwner* owner = nullptr;
    Start(std::make_unique<game::WaitForBattleStarted>(), &owner);
    // 15 s at scale 0 exceed the limit of 10 and the step still runs, so the limit counts game
    // time. 10.1 s at scale 1 then cross it.
    SetTimeScale(0);
    RunFor(15);
    EXPECT_EQ(Status(owner), GraphStatus::Running);
    SetTimeScale(1);
    RunFor(10.1);
    // A timeout also ends in success, so the log is what tells it from a battle that has started.
    EXPECT_EQ(Status(owner), GraphStatus::Success);
    EXPECT_TRUE(log.Contains("等待战斗超时"));
}

TEST_F(GuideActionsTest, WaitForBattleStartedEndsWhenTheFieldsBattleRuns) {
    // Gives the loader something to create under this name: a bare controller whose battle is not
    // running.
    engine::Content::Register(game::BattleExecuter::ASSET_NAME, [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI(game::BattleExecuter::ASSET_NAME, parent);
        go->AddComponent<game::BattleExecuter>();
        return go;
    });
    engine::GraphOwner* owner = nullptr;
    // Started before the controller exists, so the step must notice one that appears later.
    Start(std::make_unique<game::WaitForBattleStarted>(), &owner);
    game::BattleExecuter* executer =
        Await(game::BattleExecuter::GetOrCreateBattleExecuterAsync(game::BattleFieldType::主战场, nullptr, nullptr));
    ASSERT_NE(executer, nullptr);
    game::CheckInBattle inBattle;
    RunFor(1);
    EXPECT_EQ(Status(owner), GraphStatus::Running) << "the controller exists, its battle does not run yet";
    EXPECT_FALSE(inBattle.Check());
    // The flag is set by hand in place of a real battle; the condition and the waiting step both
    // respond to it.
    executer->isInBattle = true;
    EXPECT_TRUE(inBattle.Check());
    Step(2);
    EXPECT_EQ(Status(owner), GraphStatus::Success);
    EXPECT_FALSE(log.Contains("等待战斗超时"));
}

TEST_F(GuideActionsTest, SetMoveableChangesTheRunningCarAndOnlyEndsWithoutOne) {
    auto frozen = std::make_unique<game::SetMoveable>();
    frozen->isMoveable = false;
    EXPECT_EQ(frozen->info(), "Set car moveable to False");
    // No car has been created yet: the step has nothing to change and still succeeds.
    engine::GraphOwner* owner = nullptr;
    Start(std::move(frozen), &owner);
    Step();
    EXPECT_EQ(Status(owner), GraphStatus::Success);

    auto* car = engine::GameObject::Create("Car")->AddComponent<game::Car>();
    // The step is not handed the car; it reaches it through the manager, whose m_Car is filled in
    // directly.
    engine::GameObject::Create("DrivingGame")->AddComponent<game::DrivingGameManager>()->m_Car = car;
    auto again = std::make_unique<game::SetMoveable>();
    again->isMoveable = false;
    Start(std::move(again));
    Step();
    EXPECT_FALSE(car->isMoveable());
}

TEST_F(GuideActionsTest, GetEquipmentPositionFindsTheWarehouseOrTheLastWearer) {
    // The same weapon object sits with the first and the last member, in different slots, and a
    // member without equipment stands between them. The last wearer is the one reported.
    auto worn = std::make_shared<game::WeaponData>();
    worn->id = 100201;
    AddMember("first", 101)->equipments[0] = worn;
    AddMember("none", 101);
    AddMember("last", 101)->equipments[3] = worn;
    auto task = std::make_unique<game::GetEquipmentPosition>();
    task->equipId = 100201;
    // Both fields are outputs: they are bound to blackboard variables, and the results are read
    // from the owner's blackboard.
    task->isInWarehouse.BindTo("inWarehouse");
    task->memberId.BindTo("member");
    engine::GraphOwner* owner = nullptr;
    Start(std::move(task), &owner);
    Step();
    EXPECT_EQ(Status(owner), GraphStatus::Success);
    EXPECT_EQ(owner->blackboard().GetVariable<std::string>("member"), "last");
    EXPECT_EQ(owner->blackboard().GetVariable<bool>("inWarehouse"), std::nullopt) << "unchanged";

    AddItem<game::WeaponData>(100201, game::ItemType::武器);
    // Turning the owner off and on runs the graph again on the same blackboard, now with the
    // weapon in the warehouse as well.
    owner->GetGameObject()->SetActive(false);
    owner->GetGameObject()->SetActive(true);
    Step();
    EXPECT_EQ(owner->blackboard().GetVariable<bool>("inWarehouse"), true);
}

// ---- the first member ----

TEST_F(GuideActionsTest, DisplayMemberAsksForTheInitialMemberOnlyWhenTheIndexIsPastTheList) {
    AddMember("existing", 101);
    auto task = std::make_unique<game::DisplayMember>();
    // With one member the list ends at index 0, so 1 is the first index that makes the step ask
    // for a new member.
    task->index = 1;
    engine::GraphOwner* owner = nullptr;
    Start(std::move(task), &owner);
    ASSERT_TRUE(CallsBecome(1));
    ASSERT_TRUE(testsupport::StepUntil([] { return game::UIManager::IsPanelShow<game::DrawHeroInfoPanel>(); }));
    EXPECT_EQ(Calls()[0].params, R"({"command":"generateInitialMember"})");
    ASSERT_EQ(player->characterDatas.size(), 2u);
    EXPECT_EQ(player->characterDatas[1]->uuid, "m-new");
    auto* panel = game::UIManager::FindPanel<game::DrawHeroInfoPanel>();
    // The panel shows the very object held in the list. The member is in the list by now, and the
    // panel reports that it does not add it.
    EXPECT_EQ(panel->data(), player->characterDatas[1]);
    EXPECT_FALSE(panel->addsToRoster());
    RunFor(0.5);
    EXPECT_EQ(Status(owner), GraphStatus::Running) << "until the panel is closed";
    ASSERT_TRUE(Tap(PathOf(panel->GetGameObject()->Find("Window/Close"))).ok);
    RunFor(0.5);
    EXPECT_EQ(Status(owner), GraphStatus::Success);

    // Index 0 is in the list, so the step goes straight to the panel and the call count stays at
    // the 1 made earlier.
    auto first = std::make_unique<game::DisplayMember>();
    first->index = 0;
    Start(std::move(first), &owner);
    ASSERT_TRUE(RunUntil([] { return game::UIManager::IsPanelShow<game::DrawHeroInfoPanel>(); }, 2));
    EXPECT_EQ(game::UIManager::FindPanel<game::DrawHeroInfoPanel>()->data()->uuid, "existing");
    EXPECT_EQ(Calls().size(), 1u) << "no call for a member the player has";
}

TEST_F(GuideActionsTest, DisplayMemberFailsWithoutMembersOrWhenTheBackendRefuses) {
    engine::GraphOwner* owner = nullptr;
    // With an empty list even the default index fails in the first update.
    Start(std::make_unique<game::DisplayMember>(), &owner);
    Step();
    EXPECT_EQ(Status(owner), GraphStatus::Failure);
    EXPECT_TRUE(log.Contains("无法展示队员"));

    AddMember("existing", 101);
    // Sets up a refusal: no member, just a message. The list keeps its one member and the message
    // reaches the screen.
    AnswerMember({}, "队员已满");
    auto task = std::make_unique<game::DisplayMember>();
    task->index = 1;
    Start(std::move(task), &owner);
    ASSERT_TRUE(testsupport::StepUntil([&] { return Status(owner) != GraphStatus::Running; }));
    EXPECT_EQ(Status(owner), GraphStatus::Failure);
    EXPECT_EQ(player->characterDatas.size(), 1u);
    Step();
    EXPECT_NE(engine::Display::Picture().find("队员已满"), std::string::npos) << "an error hint";
}

TEST_F(GuideActionsTest, DisplayMemberStillOutOfRangeAfterTheNewMemberFailsInsteadOfReadingPastTheList) {
    AddMember("existing", 101);
    auto task = std::make_unique<game::DisplayMember>();
    // One member plus the new one makes indexes 0 and 1, so 5 is still outside. The range has to
    // be checked again after the reply, and the step fails without opening the panel.
    task->index = 5;
    engine::GraphOwner* owner = nullptr;
    Start(std::move(task), &owner);
    ASSERT_TRUE(testsupport::StepUntil([&] { return Status(owner) != GraphStatus::Running; }));
    EXPECT_EQ(Status(owner), GraphStatus::Failure);
    EXPECT_TRUE(log.Contains("无法展示队员[5]"));
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::DrawHeroInfoPanel>());
}

TEST_F(GuideActionsTest, LoadSceneStartsTheSceneChangeAndDoesNotEnd) {
    auto task = std::make_unique<game::LoadScene>();
    task->sceneName = std::string("Main");
    engine::GraphOwner* owner = nullptr;
    Start(std::move(task), &owner);
    Step();
    EXPECT_TRUE(game::SceneLoader::isLoading());
    // Running is the expected outcome: the step starts the load and leaves its own end open.
    EXPECT_EQ(Status(owner), GraphStatus::Running);
}

}  // namespace
