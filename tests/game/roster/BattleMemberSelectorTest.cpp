// The member chooser of a team slot: the order of its list and the members it refuses, with why.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/screen/Display.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/BattleMemberSelector.hpp"
#include "game/roster/BattleMemberSelectorItem.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/roster/MemberDetailItem.hpp"
#include "game/roster/MemberGridView.hpp"
#include "engine/ui/Graphic.hpp"
#include "tests/game/roster/RosterMember.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {
using engine::Display;
using game::BattleFieldType;
using game::BattleMemberSelector;
using game::BattleMemberSelectorItem;
using game::BattleTeamPanel;
using game::DataBridge;

// Fixture that reaches the chooser as a player does: members are added and seated first, then the
// team panel is opened and the wanted slot tapped. Refusals are read back from the cells and
// seating from the saved team.
class BattleMemberSelectorTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterBattleTeamContent();
        // The empty config list leaves no unlock condition in force, so the tap in Choose reaches
        // the chooser instead of an unlock hint.
        game::UnlockManager::SetUnlockConfigs({});
    }
    static std::shared_ptr<game::CharacterData> Add(int id, const std::string& uuid, int level = 1) {
        return rostertest::AddMember(id, uuid, level);
    }
    // The team panel of `field` with the chooser open for slot `index`.
    BattleMemberSelector* Choose(BattleFieldType field, int index, BattleTeamPanel::MemberFilter filter = nullptr) {
        auto* panel = Open<BattleTeamPanel>();
        // The filter is set after Open because showing the panel clears it; set earlier, it would
        // be gone by the time the chooser asks for it.
        panel->ConfigBattleExecuter(field, panel->GetGameObject()->GetTransform(), nullptr)->SetFilter(filter);
        RunFor(0.5);
        for (game::BattleMemberItem* slot : panel->battleMemberItems())
            if (slot->index() == index) {
                // EXPECT rather than ASSERT, since gtest's fatal checks cannot be used in a
                // function that returns a value. A failed tap is recorded and the lookup below
                // still runs.
                EXPECT_TRUE(Display::Tap(Display::PathOf(slot->GetGameObject())).ok);
            }
        RunFor(0.5);
        return game::UIManager::FindPanel<BattleMemberSelector>();
    }
    // Each listed member as uuid, then "+leave" for the slot's own, or ":" and its refusal.
    static std::string Cells(BattleMemberSelector* chooser) {
        // The outer loop follows characterDatas, so the text shows the order of the chooser's list
        // and not that of the cells in the hierarchy. A listed member without a cell adds nothing,
        // which makes a missing cell show up as a missing uuid.
        std::string text;
        auto cells = chooser->GetGameObject()->GetComponentsInChildren<BattleMemberSelectorItem>();
        for (const auto& member : chooser->characterDatas())
            for (BattleMemberSelectorItem* cell : cells)
                if (cell->data() == member) {
                    text += member->uuid;
                    if (cell->isInBattle()) text += "+leave";
                    if (!cell->canSelect()) text += ":" + cell->lockReason();
                    text += " ";
                }
        return text;
    }
    // Gives null when no cell holds the uuid. Several tests call through the result directly, so
    // they compare Cells first or rely on the member being listed.
    static BattleMemberSelectorItem* Cell(BattleMemberSelector* chooser, const std::string& uuid) {
        for (auto* cell : chooser->GetGameObject()->GetComponentsInChildren<BattleMemberSelectorItem>())
            if (cell->data() && cell->data()->uuid == uuid) return cell;
        return nullptr;
    }
    // Writes one token and a space per saved entry, so an empty team reads as six dashes with a
    // trailing space.
    static std::string Team(BattleFieldType field) {
        std::string text;
        for (const auto& uuid : DataBridge::GetBattleTeam(field)) text += uuid.value_or("-") + " ";
        return text;
    }
};

TEST_F(BattleMemberSelectorTest, TheSlotsOwnMemberComesFirstWithTheLeaveButtonAndIgnoresTaps) {
    auto own = Add(2001, "own", 1);
    Add(2002, "b");
    Add(2003, "c");
    // The member is seated before the panel opens, so slot 2 already holds it when it is tapped.
    DataBridge::JoinTeam(own, 2, BattleFieldType::主战场);
    BattleMemberSelector* chooser = Choose(BattleFieldType::主战场, 2);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(Cells(chooser), "own+leave b c ");
    // Pressing the member that already sits in the slot must leave the chooser open and raise no
    // hint. Leaving the team has its own button, pressed below.
    Cell(chooser, "own")->OnShortPressed();
    RunFor(0.5);
    EXPECT_TRUE(game::UIManager::IsPanelShow<BattleMemberSelector>());
    EXPECT_TRUE(Hints().empty());

    Cell(chooser, "own")->OnLevaeTeamBtnClick();
    RunFor(0.5);
    EXPECT_FALSE(game::UIManager::IsPanelShow<BattleMemberSelector>());
    EXPECT_EQ(Team(BattleFieldType::主战场), "- - - - - - ");
}

// The two members with id 2001 are the same character under different uuids. The rule is judged on
// the team as it would be after the change, so the answer for a2 depends on which slot is being
// filled.
TEST_F(BattleMemberSelectorTest, TheSameCharacterIsRefusedExceptInPlaceOfTheSlotsOwnMember) {
    auto inSlot0 = Add(2001, "a1");
    auto inSlot1 = Add(2002, "b1");
    Add(2001, "a2");
    DataBridge::JoinTeam(inSlot0, 0, BattleFieldType::主战场);
    DataBridge::JoinTeam(inSlot1, 1, BattleFieldType::主战场);
    BattleMemberSelector* chooser = Choose(BattleFieldType::主战场, 1);
    // For slot 1, a2 would stand beside a1 in slot 0 and is refused. The seated a1 is not listed
    // at all, as it belongs to another slot.
    EXPECT_EQ(Cells(chooser), "b1+leave a2:相同角色只能出战一个 ");
    Cell(chooser, "a2")->OnShortPressed();
    RunFor(0.3);
    EXPECT_TRUE(HintShown("相同角色只能出战一个"));
    EXPECT_EQ(Team(BattleFieldType::主战场), "a1 b1 - - - - ");
    // The chooser is closed and given time to go before it is opened again for another slot.
    chooser->HideSelf();
    RunFor(0.5);

    chooser = Choose(BattleFieldType::主战场, 0);
    // For slot 0, a2 would take the place of a1, leaving one member with id 2001, so it carries no
    // refusal and the press changes "a1 b1" to "a2 b1".
    EXPECT_EQ(Cells(chooser), "a1+leave a2 ");
    Cell(chooser, "a2")->OnShortPressed();
    RunFor(0.5);
    EXPECT_EQ(Team(BattleFieldType::主战场), "a2 b1 - - - - ");
}

TEST_F(BattleMemberSelectorTest, AnAdvancingMemberIsRefusedForTheMainFieldOnly) {
    auto a = Add(2001, "a");
    DataBridge::JoinTeam(a, 0, BattleFieldType::自动推进);
    BattleMemberSelector* chooser = Choose(BattleFieldType::主战场, 0);
    EXPECT_EQ(Cells(chooser), "a:自动推进中的相同角色只能出战一个 ");
    chooser->HideSelf();
    RunFor(0.5);

    // The same member now moves from the advancing team to the main one, which turns the situation
    // round: being in the main team does not stop it from being chosen for the advancing field.
    DataBridge::LeaveTeam(0, BattleFieldType::自动推进);
    DataBridge::JoinTeam(a, 0, BattleFieldType::主战场);
    chooser = Choose(BattleFieldType::自动推进, 1);
    EXPECT_EQ(Cells(chooser), "a ");
}

TEST_F(BattleMemberSelectorTest, DeadSnowFoxMembersAndCareerMismatchesInTrainingAreRefused) {
    Add(2001, "alive");
    Add(2002, "dead");
    // Hit points are keyed by uuid. An entry of 0 means dead and gets the refusal, while 40 leaves
    // the member selectable.
    game::GameData::current->specialEventData.memberHpDict = {{"dead", 0}, {"alive", 40}};
    BattleMemberSelector* chooser = Choose(BattleFieldType::雪狐行动, 0);
    EXPECT_EQ(Cells(chooser), "alive dead:队员已阵亡 ");
    chooser->HideSelf();
    RunFor(0.5);

    // A member the panel's filter turns down stays in the list with a reason; it is not removed
    // from it.
    chooser = Choose(BattleFieldType::战斗特训, 0, [](const game::CharacterData& m) { return m.uuid == "alive"; });
    EXPECT_EQ(Cells(chooser), "alive dead:职业不匹配 ");
}

TEST_F(BattleMemberSelectorTest, CellsAndSlotsDrawTheirMemberThroughTheDetailItem) {
    auto a = Add(2001, "a", 7);
    BattleMemberSelector* chooser = Choose(BattleFieldType::主战场, 0);
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(chooser->gridView(), nullptr);
    EXPECT_EQ(chooser->gridView()->contents(), chooser->characterDatas());
    game::MemberDetailItem* detail = Cell(chooser, "a")->detailItem();
    ASSERT_TRUE(detail && detail->m_NameLabel && detail->m_LevelLabel);
    EXPECT_EQ(detail->m_NameLabel->GetText(), a->GetName());
    EXPECT_EQ(detail->m_LevelLabel->GetText(), "7");
    EXPECT_EQ(detail->CE(), a->CalculateCE());

    // A short press on a free member seats it, and the slot on the team panel must then draw the
    // same name.
    Cell(chooser, "a")->OnShortPressed();
    RunFor(0.5);
    auto* panel = game::UIManager::FindPanel<BattleTeamPanel>();
    game::BattleMemberItem* slot = panel->battleMemberItems()[0];
    ASSERT_TRUE(slot->m_DetailItem && slot->m_DetailItem->m_NameLabel);
    EXPECT_EQ(slot->m_DetailItem->m_NameLabel->GetText(), a->GetName());
    EXPECT_TRUE(slot->m_DetailItem->m_InfoRoot->ActiveSelf());
    DataBridge::LeaveTeam(a, BattleFieldType::主战场);
    // Leaving the team changes the saved data; the slot is handed null explicitly so that the
    // check covers its drawing of an empty place.
    slot->SetData(nullptr);
    EXPECT_FALSE(slot->m_DetailItem->m_InfoRoot->ActiveSelf()) << "an empty slot hides the information";
}

TEST_F(BattleMemberSelectorTest, TheCareerFilterRebuildsTheListForTheSameSlot) {
    auto own = Add(2001, "own");
    own->career = game::Career::突击兵;
    // Careers are assigned before Choose, because the list is built when the chooser opens.
    Add(2002, "b")->career = game::Career::突击兵;
    Add(2003, "c")->career = game::Career::枪炮手;
    DataBridge::JoinTeam(own, 0, BattleFieldType::主战场);
    BattleMemberSelector* chooser = Choose(BattleFieldType::主战场, 0);
    ASSERT_TRUE(chooser && chooser->careerFilter());
    game::CareerFilter* filter = chooser->careerFilter();
    EXPECT_EQ(chooser->characterDatas().size(), 3u);

    struct SelectorCareerCase {
        game::CareerFilterItem* item;
        std::string cells;
    };
    // The rows run in sequence on one open chooser. Career item 1 leaves c and drops even the
    // slot's own member, item 0 brings own back at the front, and the last row returns to all
    // three. Empty text marks that last row, which is checked by size and first entry.
    const SelectorCareerCase cases[] = {
        {filter->careerItems()[1].Get(), "c "},
        {filter->careerItems()[0].Get(), "own+leave b "},
        {filter->m_AllFilterItem.Get(), ""},
    };
    for (const auto& c : cases) {
        filter->OnCareerFilterItemSelected(c.item);
        // Rebuilding the list must not lose the slot being filled, or the next choice would go to
        // the wrong place.
        EXPECT_EQ(chooser->battleMemberItem()->index(), 0);
        if (c.cells.empty()) {
            EXPECT_EQ(chooser->characterDatas().size(), 3u);
            EXPECT_EQ(chooser->characterDatas().front(), own);
        } else {
            EXPECT_EQ(Cells(chooser), c.cells);
        }
    }
}

TEST_F(BattleMemberSelectorTest, ALongPressShowsTheCellsFigureAndRedrawsTheCellOnHide) {
    game::RegisterBattleFigureContent();
    // Figures are preloaded before the chooser opens so that the cell has an animator, which the
    // long press hands to the information panel as its reference.
    Finish(game::CharacterFactory::PreloadAsync());
    game::RegisterMemberContent();
    auto a = Add(2001, "a", 3);
    BattleMemberSelector* chooser = Choose(BattleFieldType::主战场, 0);
    ASSERT_NE(chooser, nullptr);
    BattleMemberSelectorItem* cell = Cell(chooser, "a");
    ASSERT_TRUE(cell && cell->detailItem()->animator());
    Finish(cell->OnLongPressed());
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CharacterInfoPanel>(); }));
    auto* info = game::UIManager::FindPanel<game::CharacterInfoPanel>();
    EXPECT_EQ(info->data(), a);
    EXPECT_EQ(info->referenceAnimator(), cell->detailItem()->animator());
    // Changing the data alone redraws nothing: the label stays at 3 until hiding the information
    // panel makes the cell read the level again and show 9.
    a->level = 9;
    EXPECT_EQ(cell->detailItem()->m_LevelLabel->GetText(), "3");
    game::UIManager::Hide<game::CharacterInfoPanel>();
    EXPECT_EQ(cell->detailItem()->m_LevelLabel->GetText(), "9");
    // The test waits until the panel reports that no upload is in progress before it ends.
    ASSERT_TRUE(Until([info] { return !info->isUploading(); }));
}

}  // namespace
