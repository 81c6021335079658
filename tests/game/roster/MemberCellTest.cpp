// The member page's cells: state icons and red dot, empty slots, the personality tint, the special
// event's hit points, the combat-power statistic, figures kept across rebinds and given back, and the
// redraw when the member detail hides.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/CharacterNormalItem.hpp"
#include "game/roster/MemberSimpleItemBase.hpp"
#include "game/roster/MemberDetailItem.hpp"
#include "game/roster/MemberGridView.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

// Builds a fresh member on a config from the character table, so equal arguments still give
// separate objects. Unless an id is passed all of them are character 1001, and only uuid and
// rarity tell them apart.
std::shared_ptr<game::CharacterData> CellMember(const std::string& uuid, int rarity, int id = 1001) {
    auto m = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(id));
    m->uuid = uuid;
    m->rarity = rarity;
    return m;
}

// The tests put members into the current save, open the member panel and look at the cell bound to
// a uuid. State that cells read from elsewhere, such as the team, the items or the driving flags,
// is set by each test itself.
class MemberCellTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterBattleFigureContent();
        // The figures must be loaded before a panel opens, since the tests expect a cell to hold
        // its figure half a second later.
        Finish(game::CharacterFactory::PreloadAsync());
        game::RegisterMemberContent();
    }
    // Replaces the member list inside the current save and loads that same save again, so a team
    // or items set beforehand are still there when the panel opens.
    game::MemberPanel* OpenWith(const std::vector<std::shared_ptr<game::CharacterData>>& members) {
        game::GameData::current->characterDatas = members;
        game::GameData::LoadCurrent(game::GameData::current);
        game::MemberPanel* panel = Open<game::MemberPanel>();
        RunFor(0.5);
        return panel;
    }
    static void PutInMainTeam(const std::shared_ptr<game::CharacterData>& member) {
        // Writes the first slot of the live team and leaves the others alone, so a test that needs
        // an exact team empties it first.
        game::DataBridge::GetBattleTeam(game::BattleFieldType::主战场)[0] = member->uuid;
    }
    static game::MemberCell* CellOf(game::MemberPanel* panel, const std::string& uuid) {
        return panel->FindMemberCellByUuid(uuid);
    }
    // A missing object counts as not shown, so a false result alone does not prove that the icon
    // exists.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveSelf(); }
};

TEST_F(MemberCellTest, TheMainTeamShowsTheBattleIconAndTheDotForABetterPieceOthersTheFreeIcon) {
    struct Case {
        bool inTeam, betterPiece, battleIcon, freeIcon, dot;
    };
    // The dot needs both conditions: a better piece for a member outside the team gives none, and
    // neither does a team member with nothing better in store. The icon depends on the team alone.
    for (const Case c : {Case{true, true, true, false, true}, Case{false, true, false, true, false},
                         Case{true, false, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "team " << c.inTeam << ", better piece " << c.betterPiece);
        // The save outlives a pass of the loop, so the team and items of the previous case are
        // emptied first; otherwise the third case would still find the gear of the second.
        game::DataBridge::GetBattleTeam(game::BattleFieldType::主战场).fill(std::nullopt);
        game::GameData::current->itemDataDict.clear();
        // Rarity 11 wears exclusive gear; a stored piece of its own is better than none.
        auto member = CellMember("m", 11);
        if (c.inTeam) PutInMainTeam(member);
        if (c.betterPiece) {
            auto gear = std::make_shared<game::ExclusiveData>();
            gear->id = 600001;
            // The piece is tied to this member's character, which is what makes it count as an
            // improvement for the member.
            gear->characterId = member->id;
            game::DataBridge::AddItem(gear, false);
        }
        game::MemberPanel* panel = OpenWith({member});
        ASSERT_NE(panel, nullptr);
        game::MemberCell* cell = CellOf(panel, "m");
        ASSERT_NE(cell, nullptr);
        cell->UpdateContent(member);
        EXPECT_EQ(Shown(cell->m_BattleIcon), c.battleIcon);
        EXPECT_EQ(Shown(cell->m_FreeIcon), c.freeIcon);
        EXPECT_EQ(cell->m_RedDot->IsShow(), c.dot);
        EXPECT_TRUE(cell->m_SelfButton->IsInteractable());
        // Closing the panel lets the next case open it again with its own members.
        game::UIManager::Hide<game::MemberPanel>();
        RunFor(0.5);
    }
}

TEST_F(MemberCellTest, AnEmptySlotShowsNothingAndGivesItsFigureBack) {
    game::MemberPanel* panel = OpenWith({CellMember("a", 3)});
    ASSERT_NE(panel, nullptr);
    game::MemberCell* cell = CellOf(panel, "a");
    ASSERT_NE(cell, nullptr);
    game::MemberDetailItem* item = cell->detailItem();
    ASSERT_TRUE(item->hasAnimator());
    // Kept as a plain pointer to compare with later. It can still be used after the slot is
    // emptied because the figure is handed back and not destroyed.
    game::CharacterAnimator* figure = item->animator();
    // A different member with another uuid and rarity but the same character, 1001, so the figure
    // already in the cell can serve it.
    cell->UpdateContent(CellMember("again", 4));
    EXPECT_EQ(item->animator(), figure) << "the figure stays across rebinds";

    // Null is how an empty slot is bound. It must clear everything the last member left: icons,
    // dot, info and figure, and the button must no longer react.
    cell->UpdateContent(nullptr);
    EXPECT_FALSE(item->hasAnimator());
    EXPECT_FALSE(Shown(cell->m_BattleIcon));
    EXPECT_FALSE(Shown(cell->m_FreeIcon));
    EXPECT_FALSE(cell->m_RedDot->IsShow());
    EXPECT_FALSE(cell->m_SelfButton->IsInteractable());
    EXPECT_FALSE(item->m_InfoRoot->ActiveSelf());
    EXPECT_NE(figure->GetTransform()->Parent(), item->m_CharacterRoot->GetTransform()) << "back in the pool";
}

TEST_F(MemberCellTest, ThreeMembersFillThreeCellsWithAFigureEachAndEmptyingTheGridReturnsThem) {
    game::MemberPanel* panel = OpenWith({CellMember("a", 3), CellMember("b", 4), CellMember("c", 5)});
    ASSERT_NE(panel, nullptr);
    int figures = 0, members = 0;
    for (game::MemberCell* cell : panel->GetGameObject()->GetComponentsInChildren<game::MemberCell>()) {
        // The grid holds more cells than members, and those without data are skipped. Counting the
        // figures under each filled cell would show a doubled one in the sum.
        if (!cell->data()) continue;
        ++members;
        figures += static_cast<int>(cell->GetGameObject()->GetComponentsInChildren<game::CharacterAnimator>().size());
    }
    EXPECT_EQ(members, 3);
    EXPECT_EQ(figures, 3);
    panel->m_GridView->UpdateContents({});
    // Searches the whole panel and not just the three cells, so a figure moved to another place in
    // it would be found too.
    EXPECT_TRUE(panel->GetGameObject()->GetComponentsInChildren<game::CharacterAnimator>(true).empty());
}

TEST_F(MemberCellTest, ThePersonalityIconIsGreyUpToRarityFourAndWhiteFromFive) {
    game::MemberPanel* panel = OpenWith({CellMember("a", 3)});
    game::MemberCell* cell = CellOf(panel, "a");
    ASSERT_NE(cell, nullptr);
    // 4 and 5 are the two sides of the limit; 1 and 11 show that the colour does not change again
    // further out.
    for (const int rarity : {1, 4, 5, 11}) {
        SCOPED_TRACE(rarity);
        cell->UpdateContent(CellMember("a", rarity));
        const bool white = cell->detailItem()->m_PersonalityIcon->GetColor() == engine::Color::White();
        EXPECT_EQ(white, rarity >= 5);
    }
}

TEST_F(MemberCellTest, TheSpecialEventDriveShowsTheStoredHitPointsAndAFullBarWithoutAnEntry) {
    // Only one of the two members has an entry. The other, missing from the dictionary, must count
    // as 100 and not as 0.
    game::GameData::current->specialEventData.memberHpDict = {{"hurt", 35}};
    game::MemberPanel* panel = OpenWith({CellMember("hurt", 3), CellMember("whole", 3)});
    game::MemberCell* hurt = CellOf(panel, "hurt");
    ASSERT_NE(hurt, nullptr);
    // A stored value alone does not bring up the bar; the drive has to be running as well.
    EXPECT_FALSE(hurt->detailItem()->m_HpPercentSlider->GetGameObject()->ActiveSelf()) << "not driving";

    // Both flags are static and tell the panel nothing by themselves. The CheckRedDot call that
    // follows makes the cells take up the new battlefield.
    game::DrivingGameManager::isDriving = true;
    game::DrivingGameManager::gameMode = game::DrivingGameMode::SpeciaEvent;
    panel->CheckRedDot();
    // Looked up again after the refresh, since the grid may have bound the member to another cell.
    hurt = CellOf(panel, "hurt");
    game::MemberCell* whole = CellOf(panel, "whole");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(hurt->battleFieldType(), game::BattleFieldType::雪狐行动);
    EXPECT_TRUE(hurt->detailItem()->m_HpPercentSlider->GetGameObject()->ActiveSelf());
    EXPECT_EQ(hurt->detailItem()->hpPercent(), 35);
    EXPECT_EQ(hurt->detailItem()->m_HpPercentSlider->Value(), 35);
    EXPECT_EQ(whole->detailItem()->hpPercent(), 100);
}

TEST_F(MemberCellTest, AGreaterCombatPowerIsRecordedAsTheHighest) {
    auto member = CellMember("a", 5);
    const game::BigInteger ce = member->CalculateCE();
    // Keeps the record set below, one less than this power, above zero.
    ASSERT_GT(ce, 1);
    // One below the member's power, the smallest gap that must still be replaced. Opening the
    // panel is all it takes; no cell is clicked.
    game::GameData::current->statData.maxMemberCE = ce - 1;
    game::MemberPanel* panel = OpenWith({member});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(game::GameData::current->statData.maxMemberCE, ce);
}

TEST_F(MemberCellTest, ClosingTheDetailRedrawsTheCellThatOpenedIt) {
    auto member = CellMember("a", 3);
    game::MemberPanel* panel = OpenWith({member});
    game::MemberCell* cell = CellOf(panel, "a");
    ASSERT_NE(cell, nullptr);
    cell->OnClick();
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CharacterInfoPanel>(); }));
    auto* info = game::UIManager::FindPanel<game::CharacterInfoPanel>();
    EXPECT_EQ(info->data(), member);
    EXPECT_EQ(info->referenceAnimator(), cell->detailItem()->animator());
    // Changing the data sends no signal to the cell, so its label goes on showing the old level
    // until something redraws it.
    member->level = 7;
    EXPECT_EQ(cell->detailItem()->m_LevelLabel->GetText(), "1");
    game::UIManager::Hide<game::CharacterInfoPanel>();
    // No time is run after Hide, so the redraw has to happen within that call and not on a later
    // frame.
    EXPECT_EQ(cell->detailItem()->m_LevelLabel->GetText(), "7");
    // An upload may still be under way after the panel is hidden; the test waits for its end so
    // that it does not run on past the test.
    ASSERT_TRUE(Until([info] { return !info->isUploading(); }));
}

TEST_F(MemberCellTest, ThePopUpListStopsTheCarWhileDrivingAndFreesItOnClose) {
    auto* car = engine::GameObject::Create("Car")->AddComponent<game::Car>();
    // The manager is given the car by hand, since no driving scene is loaded here.
    engine::GameObject::Create("DrivingGame")->AddComponent<game::DrivingGameManager>()->m_Car = car;
    // The pass without driving shows that the list leaves the car alone; the second shows that it
    // stops the car and releases it on closing.
    for (const bool driving : {false, true}) {
        SCOPED_TRACE(driving);
        game::DrivingGameManager::isDriving = driving;
        game::GameData::current->characterDatas = {CellMember("a", 3), CellMember("b", 5)};
        game::GameData::LoadCurrent(game::GameData::current);
        auto* list = Open<game::PopupMemberPanel>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(car->isMoveable(), !driving);
        // The list is filled up with nulls to 60 slots. The two members come first, b with rarity
        // 5 before a with 3, so index 2 is the first empty one.
        ASSERT_EQ(list->tempCharacterDatas().size(), 60u);
        EXPECT_EQ(list->tempCharacterDatas()[0]->uuid, "b");
        EXPECT_EQ(list->tempCharacterDatas()[2], nullptr);
        game::UIManager::Hide<game::PopupMemberPanel>();
        RunFor(0.5);
        EXPECT_TRUE(car->isMoveable());
    }
}

TEST_F(MemberCellTest, AMemberItemCellShowsItsMemberThroughTheSimpleItem) {
    // A cell put together by hand, without the member panel. The children and the simple item are
    // created before the cell component that works with them.
    engine::GameObject* go = engine::GameObject::CreateUI("Item");
    engine::GameObject::CreateUI("CharacterRoot", go);
    auto* level = engine::GameObject::CreateUI("LevelLabel", go)->AddComponent<engine::Text>();
    auto* simple = go->AddComponent<game::MemberSimpleItemBase>();
    auto* cell = go->AddComponent<game::CharacterNormalItem>();
    cell->label = engine::GameObject::CreateUI("Label", go)->AddComponent<engine::Text>();
    // The test never assigns this reference, so the cell must have found the simple item on its
    // own object.
    ASSERT_EQ(cell->m_ItemBase.Get(), simple);
    auto member = CellMember("a", 4);
    member->level = 12;
    cell->SetData(member);
    EXPECT_EQ(level->GetText(), "12");
    EXPECT_EQ(cell->label->GetText(), member->GetName() + " Lv.12");
    game::CharacterAnimator* figure = simple->characterAnimator();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetTransform()->Parent(), go->FindChild("CharacterRoot")->GetTransform());
    // The figure is there at once, but its data is checked only after a moment on the clock.
    RunFor(0.1);
    EXPECT_EQ(figure->characterData(), member);
    cell->SetData(nullptr);
    EXPECT_EQ(cell->label->GetText(), "");
    // Binding null clears just the cell's own label. The simple item keeps its figure, unlike a
    // grid cell, which gives its figure back.
    EXPECT_EQ(simple->characterAnimator(), figure) << "nothing changes the simple item for none";
}

}  // namespace
