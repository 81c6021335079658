// Item cells rewrite every field on every bind, open the pop-up of their record's kind in their
// mode, and the grid view ignores jumps to nothing.
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.hpp"
#include "game/equipment/DiamondItem.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/equipment/ItemGridView.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

using equipmenttest::EquipmentWorld;

namespace {

// The helpers differ on purpose: the count is hidden by disabling its label, the lock and the
// diamonds by deactivating their objects.
class ItemCellTest : public EquipmentWorld {
protected:
    static engine::GameObject* Layer() {
        return game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject();
    }
    static game::ItemGrid* MakeCell() { return game::ItemCellBase::Make<game::ItemGrid>(Layer()); }
    static bool CountShown(game::ItemCellBase* cell) { return cell->m_CountLabel->Enabled(); }
    static bool LockShown(game::ItemCellBase* cell) { return cell->m_LockedImage->GetGameObject()->ActiveSelf(); }
    static bool DiamondShown(game::ItemCellBase* cell) { return cell->m_DiamondItem->GetGameObject()->ActiveSelf(); }
};

// One cell takes three records in turn, as a recycled cell of a scrolling grid does. Each bind
// must erase what the last one showed.
TEST_F(ItemCellTest, RebindingRewritesCountLockAndDiamondsOfTheLastRecord) {
    game::ItemGrid* cell = MakeCell();
    auto stack = std::make_shared<game::MaterialData>();
    stack->id = 400001;
    stack->count = 5;
    cell->SetData(stack);
    ASSERT_TRUE(CountShown(cell));
    EXPECT_EQ(cell->m_CountLabel->GetText(), "5");

    // The count of 5 has to go, while lock and diamonds appear for the first time.
    auto piece = std::make_shared<game::WeaponData>();
    piece->id = 100001;
    piece->isLocked = true;
    piece->diamondRank = 3;
    cell->SetData(piece);
    EXPECT_FALSE(CountShown(cell)) << "an equipment counts 1";
    EXPECT_TRUE(LockShown(cell));
    ASSERT_TRUE(DiamondShown(cell));
    EXPECT_EQ(cell->m_DiamondItem->m_CountLabel->GetText(), "×3");

    // A plain material with neither lock nor diamonds. Its count is 1, which stays unwritten, so
    // all three marks must be off now.
    auto single = std::make_shared<game::MaterialData>();
    single->id = 400002;
    single->count = 1;
    cell->SetData(single);
    EXPECT_FALSE(LockShown(cell));
    EXPECT_FALSE(DiamondShown(cell));
    EXPECT_FALSE(CountShown(cell));
    EXPECT_TRUE(cell->m_InfoRoot->ActiveSelf());
    EXPECT_TRUE(cell->selectable()->Interactable());
}

TEST_F(ItemCellTest, AnEmptyCellHidesItsContentAndOpensNothing) {
    game::ItemGrid* cell = MakeCell();
    auto piece = std::make_shared<game::WeaponData>();
    // Filled first, so that binding null has something to clear.
    cell->SetData(piece);
    cell->SetData(nullptr);
    EXPECT_FALSE(cell->m_InfoRoot->ActiveSelf());
    EXPECT_FALSE(cell->selectable()->Interactable());
    // The direct call goes round the disabled button, so the click handler itself must cope with a
    // cell that has no record.
    cell->OnClick();
    RunFor(1);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::ItemInfoPanel>());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::EquipmentInfoPanel>());
}

// The cell shares the record with its owner, so the new count is written through to the stack: 7
// becomes 1. A count of 1 is normally hidden, and the flag forces it to show.
TEST_F(ItemCellTest, ModifyCountWritesTheRecordAndShowsOneOnlyWhenAsked) {
    struct Case {
        bool always;
        bool shown;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.always);
        // A new cell for each case keeps the label state of the first from hiding a failure in the
        // second.
        game::ItemGrid* cell = MakeCell();
        auto stack = std::make_shared<game::MaterialData>();
        stack->count = 7;
        cell->SetData(stack);
        cell->ModifyCount(1, c.always);
        EXPECT_EQ(stack->count, 1);
        EXPECT_EQ(CountShown(cell), c.shown);
        if (c.shown) {
            EXPECT_EQ(cell->m_CountLabel->GetText(), "1");
        }
    }
}

TEST_F(ItemCellTest, DiamondRankZeroHidesTheWidget) {
    game::ItemGrid* cell = MakeCell();
    game::DiamondItem* diamond = cell->m_DiamondItem.Get();
    diamond->SetDiamondRank(3);
    EXPECT_TRUE(diamond->GetGameObject()->ActiveSelf());
    EXPECT_EQ(diamond->m_CountLabel->GetText(), "×3");
    // Rank 3 comes first, so rank 0 has to hide a widget that is visible at that moment.
    diamond->SetDiamondRank(0);
    EXPECT_FALSE(diamond->GetGameObject()->ActiveSelf());
}

TEST_F(ItemCellTest, AClickOpensThePopUpOfTheRecordKindInTheCellMode) {
    game::ItemGrid* equipmentCell = MakeCell();
    auto piece = std::make_shared<game::WeaponData>();
    piece->id = 100001;
    equipmentCell->SetData(piece);
    // The mode belongs to the cell and is handed to the panel on the click, so it must be set
    // before that.
    equipmentCell->operateMode = game::ItemOperateMode::Upgrade;
    equipmentCell->OnClick();
    // The panel does not have to be there at once, so the test waits up to three seconds. ASSERT
    // stops it here, as the lines below would dereference a null panel.
    ASSERT_TRUE(RunUntil([] { return game::UIManager::IsPanelShow<game::EquipmentInfoPanel>(); }, 3));
    auto* equipmentPanel = game::UIManager::FindPanel<game::EquipmentInfoPanel>();
    EXPECT_EQ(equipmentPanel->data(), piece);
    EXPECT_EQ(equipmentPanel->operateMode(), game::ItemOperateMode::Upgrade);
    // The panel also learns which cell opened it, besides the record and the mode.
    EXPECT_EQ(equipmentPanel->itemGrid(), equipmentCell);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::ItemInfoPanel>());

    game::ItemGrid* materialCell = MakeCell();
    auto stack = AddStack<game::MaterialData>(400001, 3);
    materialCell->SetData(stack);
    materialCell->OnClick();
    ASSERT_TRUE(RunUntil([] { return game::UIManager::IsPanelShow<game::ItemInfoPanel>(); }, 3));
    auto* itemPanel = game::UIManager::FindPanel<game::ItemInfoPanel>();
    EXPECT_EQ(itemPanel->data(), stack);
    // This cell's mode was never set, so the value is the default and not the Upgrade given to the
    // other cell.
    EXPECT_EQ(itemPanel->operateMode(), game::ItemOperateMode::Warehouse) << "a new cell's mode";
}

// Valid indices for a hundred entries run from 0 to 99, so 100 is the first one past the end.
TEST_F(ItemCellTest, AJumpPastTheEndLeavesTheGridWhereItWas) {
    auto* view = game::ItemGridView::Make(Layer(), "Grid", {800, 300}, 5, [](engine::GameObject* parent) {
        return game::ItemCellBase::Make<game::ItemGrid>(parent);
    });
    auto* scroll = view->GetComponent<engine::ScrollRect>();
    // The contents must be set before the jump, or index 50 would itself be past the end.
    view->UpdateContents(game::ItemGridView::List(100));
    view->JumpToIndex(50);
    const float position = scroll->VerticalNormalizedPosition();
    // 1 is the top of the scroll range. A smaller value proves that the first jump moved the grid,
    // without which the comparisons below would show nothing.
    EXPECT_LT(position, 1.0f);
    for (int bad : {100, 1000, -1}) {
        view->JumpToIndex(bad);
        EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), position) << bad;
    }
    view->JumpToTop();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    // Bad indices are ignored quietly, without an error in the log.
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
