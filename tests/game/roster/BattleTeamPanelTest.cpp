// The team panel of a battle field: slot locks, drag, drop and the hover swap, auto-fill and confirm.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/BattleMemberSelector.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/roster/TeamAdditionPanel.hpp"
#include "tests/game/roster/RosterMember.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {
using engine::Display;
using engine::EventSystem;
using engine::Vector2;
using game::BattleFieldType;
using game::BattleMemberItem;
using game::BattleTeamPanel;
using game::DataBridge;
using game::UnlockType;

constexpr BattleFieldType FIELD = BattleFieldType::主战场;

// Fixture for the panel on the main field. Slots 0 to 2 are open and 3 to 5 locked, and drags go
// through the event system with simulated time, so the length of a hold decides what happens.
class BattleTeamPanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterBattleTeamContent();
        // A new player has finished no level, so slots 3 to 5 stay locked.
        game::UnlockManager::SetUnlockConfigs(
            {{UnlockType::队员位置1, 1, 5}, {UnlockType::队员位置2, 2, 1}, {UnlockType::队员位置3, 3, 1}});
    }
    static std::shared_ptr<game::CharacterData> Add(int id, const std::string& uuid, int level = 1) {
        return rostertest::AddMember(id, uuid, level);
    }
    // Configuring comes after opening and ties the panel to the field. Members must have joined
    // the team before this call for the slots to show them. The wait lets the panel settle before
    // any position is read.
    BattleTeamPanel* OpenPanel() {
        auto* panel = Open<BattleTeamPanel>();
        panel->ConfigBattleExecuter(FIELD, panel->GetGameObject()->GetTransform(), nullptr);
        RunFor(0.5);
        return panel;
    }
    // Looks a slot up by its present index, not by its place in the list. A swap exchanges
    // indices, so the same call can return a different object afterwards; tests that follow one
    // slot through a swap keep the pointer.
    BattleMemberItem* Slot(BattleTeamPanel* panel, int index) {
        for (BattleMemberItem* slot : panel->battleMemberItems())
            if (slot->index() == index) return slot;
        return nullptr;
    }
    // Gives the centre of the object's rectangle on screen, the space pointer events use, unlike
    // the anchored positions compared elsewhere. An object that is not on screen fails the test
    // and yields the zero point.
    static Vector2 Centre(const engine::GameObject* go) {
        for (const auto& e : Display::Elements())
            if (e.object == go) return e.screenRect.Center();
        ADD_FAILURE() << "not on screen: " << Display::PathOf(go);
        return {};
    }
    // The saved team, "-" for an empty entry.
    static std::string Team() {
        std::string text;
        for (const auto& uuid : DataBridge::GetBattleTeam(FIELD)) text += uuid.value_or("-") + " ";
        return text;
    }
    // Presses at `from`, moves to `to` in a few steps and keeps the finger there.
    static void DragTo(Vector2 from, Vector2 to) {
        EventSystem::PointerDown(from);
        // Four moves at 25, 50, 75 and 100 percent of the way, so the drag passes through points
        // in between. The pointer stays down, and the caller has to send PointerUp.
        for (int i = 1; i <= 4; ++i) EventSystem::PointerMove(from + (to - from) * (static_cast<float>(i) / 4));
    }
};

TEST_F(BattleTeamPanelTest, TheBackRowStaysLockedUntilItsUnlocks) {
    auto a = Add(2001, "a");
    // The member is saved directly into slot 3, which is locked, to show that a lock hides the
    // entry without erasing it.
    DataBridge::JoinTeam(a, 3, FIELD);
    BattleTeamPanel* panel = OpenPanel();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Slot(panel, i)->isLocked(), i >= 3) << i;
    EXPECT_EQ(Slot(panel, 3)->data(), nullptr) << "a locked slot shows nobody";
    EXPECT_EQ(Team(), "- - - a - - ") << "and keeps the saved entry";

    // A tap on a locked slot explains the unlock condition and must not open the chooser.
    ASSERT_TRUE(Display::Tap(Display::PathOf(Slot(panel, 3)->GetGameObject())).ok);
    RunFor(0.2);
    EXPECT_TRUE(HintShown(game::UnlockManager::GetUnlockDescription(UnlockType::队员位置1)));
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::BattleMemberSelector>());

    // A drop on a locked slot never swaps, held or released.
    DragTo(Centre(Slot(panel, 0)->GetGameObject()), Centre(Slot(panel, 4)->GetGameObject()));
    // 0.7 seconds is longer than the half second after which a hold over an open slot swaps, so
    // the lock is what prevents the swap here.
    RunFor(0.7);
    EventSystem::PointerUp(Centre(Slot(panel, 4)->GetGameObject()));
    RunFor(0.5);
    EXPECT_EQ(Team(), "- - - a - - ");
    // The dragged slot has to be back at its own place after the release.
    EXPECT_EQ(Slot(panel, 0)->GetGameObject()->GetRectTransform()->AnchoredPosition(), Slot(panel, 0)->initialPosition);
}

TEST_F(BattleTeamPanelTest, HoldingADraggedSlotOverAnotherSwapsThemAndTheDropDoesNothingMore) {
    auto a = Add(2001, "a"), b = Add(2002, "b");
    DataBridge::JoinTeam(a, 0, FIELD);
    DataBridge::JoinTeam(b, 1, FIELD);
    BattleTeamPanel* panel = OpenPanel();
    BattleMemberItem* first = Slot(panel, 0);
    BattleMemberItem* second = Slot(panel, 1);
    // Both places are copied before the drag, because the swap exchanges the slots'
    // initialPosition values too.
    const Vector2 firstPlace = first->initialPosition, secondPlace = second->initialPosition;
    DragTo(Centre(first->GetGameObject()), Centre(second->GetGameObject()));
    EXPECT_EQ(BattleMemberItem::currentDraggingItem(), first);
    // The two waits stand on either side of the half-second limit: after 0.4 seconds nothing has
    // changed, and after 0.6 in total the swap is done while the finger is still down.
    RunFor(0.4);
    EXPECT_EQ(Team(), "a b - - - - ") << "not before half a second";
    RunFor(0.2);
    EXPECT_EQ(Team(), "b a - - - - ");
    // The slot objects trade indices and places while their members stay with them. That is why
    // first still holds a but now answers to index 1.
    EXPECT_EQ(first->index(), 1);
    EXPECT_EQ(second->index(), 0);
    // The swap ends the drag by itself, so the release that follows finds nothing being dragged
    // and cannot swap the two back.
    EXPECT_EQ(BattleMemberItem::currentDraggingItem(), nullptr);
    EXPECT_EQ(first->data(), a) << "each slot keeps its member";
    EventSystem::PointerUp(Centre(second->GetGameObject()));
    RunFor(0.5);
    EXPECT_EQ(Team(), "b a - - - - ");
    EXPECT_EQ(first->initialPosition, secondPlace);
    EXPECT_EQ(second->initialPosition, firstPlace);
    EXPECT_EQ(first->GetGameObject()->GetRectTransform()->AnchoredPosition(), secondPlace);
}

TEST_F(BattleTeamPanelTest, AReleaseOutsideTweensBackAndADropOnAnEmptySlotMovesTheUuid) {
    auto b = Add(2002, "b");
    DataBridge::JoinTeam(b, 1, FIELD);
    BattleTeamPanel* panel = OpenPanel();
    BattleMemberItem* filled = Slot(panel, 1);
    const Vector2 place = filled->initialPosition;
    const Vector2 from = Centre(filled->GetGameObject());
    // The point 110 above the slot's centre hits no other slot, so the release counts as a drop
    // outside.
    DragTo(from, from + Vector2{0, 110});  // between the rows
    EventSystem::PointerUp(from + Vector2{0, 110});
    EXPECT_FALSE(filled->GetGameObject()->GetRectTransform()->AnchoredPosition() == place);
    // The way back takes longer than 0.15 seconds and is finished by 0.3. Two short waits catch
    // the slot once on its way and once at rest.
    RunFor(0.15);
    EXPECT_FALSE(filled->GetGameObject()->GetRectTransform()->AnchoredPosition() == place) << "still moving";
    RunFor(0.15);
    EXPECT_EQ(filled->GetGameObject()->GetRectTransform()->AnchoredPosition(), place);
    EXPECT_EQ(Team(), "- b - - - - ");

    // This drag starts on the empty slot 2 and is released on the filled one at once, so the drop
    // makes the exchange and not the hold. The saved b moves from entry 1 to entry 2, and its slot
    // object takes index 2 with it.
    DragTo(Centre(Slot(panel, 2)->GetGameObject()), Centre(filled->GetGameObject()));
    EventSystem::PointerUp(Centre(filled->GetGameObject()));
    RunFor(0.5);
    EXPECT_EQ(Team(), "- - b - - - ");
    EXPECT_EQ(filled->index(), 2);
}

// With an empty roster there is nobody to fill in, so the button leads to the chooser for slot 0,
// which shows its hint and the hire button instead of members.
TEST_F(BattleTeamPanelTest, AutoFillWithoutMembersOpensTheChooserForTheFirstSlot) {
    BattleTeamPanel* panel = OpenPanel();
    ASSERT_TRUE(Display::Tap(Display::PathOf(panel->GetGameObject()->Find("Window/AutoConfigButton"))).ok);
    RunFor(0.5);
    auto* chooser = game::UIManager::FindPanel<game::BattleMemberSelector>();
    ASSERT_TRUE(chooser && game::UIManager::IsPanelShow<game::BattleMemberSelector>());
    EXPECT_EQ(chooser->battleMemberItem(), Slot(panel, 0));
    EXPECT_TRUE(chooser->noMemberHintShown());
    EXPECT_TRUE(chooser->GetGameObject()->Find("Window/HireButton")->ActiveInHierarchy());
}

TEST_F(BattleTeamPanelTest, AutoFillSkipsLockedSlotsAndConfirmRefusesATeamOfNobody) {
    // Levels fall from 10 for m0 to 6 for m4, so the strongest come in the order they were added.
    // Three open slots take m0, m1 and m2, and the other two are left out.
    for (int i = 0; i < 5; ++i) Add(2001 + i, "m" + std::to_string(i), 10 - i);
    BattleTeamPanel* panel = OpenPanel();
    ASSERT_TRUE(Display::Tap(Display::PathOf(panel->GetGameObject()->Find("Window/AutoConfigButton"))).ok);
    RunFor(0.2);
    EXPECT_EQ(Team(), "m0 m1 m2 - - - ");

    // Clearing the roster leaves the saved uuids in place. Confirm therefore has to count members
    // that can be found, not entries that are filled.
    game::GameData::current->characterDatas.clear();  // the uuids now name nobody
    bool called = false;
    // The refusal must leave the panel open and the callback uncalled, so that the player can
    // still change the team.
    panel->OnConfirm([&called] { called = true; });
    ASSERT_TRUE(Display::Tap(Display::PathOf(panel->GetGameObject()->Find("Window/ConfirmButton"))).ok);
    RunFor(0.5);
    EXPECT_TRUE(HintShown("出战人数错误"));
    EXPECT_TRUE(game::UIManager::IsPanelShow<BattleTeamPanel>());
    EXPECT_FALSE(called);
}

TEST_F(BattleTeamPanelTest, ConfirmStartsTheFieldsBattleThenRunsTheCallbackOnce) {
    game::RegisterBattleExecuterContent();
    game::BattleUnitShell::RegisterContent();
    DataBridge::JoinTeam(Add(2001, "a"), 0, FIELD);
    BattleTeamPanel* panel = OpenPanel();
    std::vector<std::string> seen;
    // The callback notes the state of the executer at the moment it runs, which proves that the
    // battle is already going by then and not started afterwards.
    panel->OnConfirm([&seen] {
        const game::BattleExecuter* executer = game::BattleExecuter::FindBattleExecuter(FIELD);
        seen.push_back(executer && executer->IsRunning() ? "running" : "not running");
    });
    Finish(panel->OnConfirmButtonClick());
    EXPECT_EQ(seen, std::vector<std::string>{"running"});
    RunFor(0.5);
    EXPECT_FALSE(game::UIManager::IsPanelShow<BattleTeamPanel>());
    // The second confirm goes through the same handler; the count stays at 1 because the callback
    // was dropped after its first run.
    Finish(panel->OnConfirmButtonClick());
    EXPECT_EQ(seen.size(), 1u) << "the callback is cleared once it ran";
}

}  // namespace

namespace {

TEST_F(BattleTeamPanelTest, TheEliteBountysSlotsShowItsAttributeContextAndOtherFieldsNone) {
    // The context is a static of the bounty panel and outlives this test, so it is reset on the
    // last line.
    game::EliteBountyPanel::attributeOverrideData = std::make_shared<game::AttributeOverrideData>();
    auto* panel = Open<BattleTeamPanel>();
    panel->ConfigBattleExecuter(BattleFieldType::精英悬赏, panel->GetGameObject()->GetTransform(), nullptr);
    for (BattleMemberItem* slot : panel->battleMemberItems())
        EXPECT_EQ(slot->attributeOverrideData, game::EliteBountyPanel::attributeOverrideData);
    // The same open panel is configured again for another field, so the slots must drop the
    // context they were given and not merely start without one.
    panel->ConfigBattleExecuter(BattleFieldType::极寒区域, panel->GetGameObject()->GetTransform(), nullptr);
    for (BattleMemberItem* slot : panel->battleMemberItems()) EXPECT_EQ(slot->attributeOverrideData, nullptr);
    game::EliteBountyPanel::attributeOverrideData.reset();
}

TEST_F(BattleTeamPanelTest, ALongPressShowsTheMemberToChangeAndItsReleaseOpensNoChooser) {
    game::RegisterMemberContent();
    auto a = Add(2001, "a");
    DataBridge::JoinTeam(a, 0, FIELD);
    BattleTeamPanel* panel = OpenPanel();
    // The hold includes the release. That release must not count as a tap as well, or the chooser
    // would open on top of the information panel.
    ASSERT_TRUE(Display::Hold(Display::PathOf(Slot(panel, 0)->GetGameObject()), 1.2).ok);
    RunFor(0.5);
    auto* info = game::UIManager::FindPanel<game::CharacterInfoPanel>();
    ASSERT_TRUE(info && game::UIManager::IsPanelShow<game::CharacterInfoPanel>());
    EXPECT_EQ(info->data(), a);
    // Not being in view mode means the member can be changed from here, unlike a panel opened just
    // to look at it.
    EXPECT_FALSE(info->isViewMode());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::BattleMemberSelector>());
}

TEST_F(BattleTeamPanelTest, TheBonusWidgetTestsItsLockAgainOnEveryTap) {
    game::UnlockManager::SetUnlockConfigs({{UnlockType::连续战斗, 1, 5}});
    BattleTeamPanel* panel = OpenPanel();
    const std::string widget = Display::PathOf(panel->GetGameObject()->Find("Window/TeamAdditionDisplay"));
    ASSERT_TRUE(Display::Tap(widget).ok);
    RunFor(0.5);
    EXPECT_TRUE(HintShown(game::UnlockManager::GetUnlockDescription(UnlockType::连续战斗)));
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::TeamAdditionPanel>());

    // The unlock rules change while the panel stays open. A lock state remembered from opening or
    // from the first tap would still refuse the second one.
    game::UnlockManager::SetUnlockConfigs({});
    ASSERT_TRUE(Display::Tap(widget).ok);
    RunFor(0.5);
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::TeamAdditionPanel>());
}

}  // namespace

namespace {

TEST_F(BattleTeamPanelTest, ClosingRunsTheCancelCallbackEveryTimeAndAShowClearsTheFilter) {
    int cancels = 0;
    for (int i = 0; i < 2; ++i) {
        BattleTeamPanel* panel = OpenPanel();
        EXPECT_EQ(panel->memberFilter, nullptr);
        // Both callbacks are set in the first round alone. In the second the filter must be gone
        // after the panel is shown again, while the cancel callback still runs and brings the
        // count to 2.
        if (i == 0) panel->OnCancel([&cancels] { ++cancels; })->SetFilter([](const game::CharacterData&) { return true; });
        ASSERT_TRUE(Display::Tap(Display::PathOf(panel->GetGameObject()->Find("Window/CloseButton"))).ok);
        RunFor(0.5);
        EXPECT_FALSE(game::UIManager::IsPanelShow<BattleTeamPanel>());
        EXPECT_EQ(cancels, i + 1);
    }
}

}  // namespace
