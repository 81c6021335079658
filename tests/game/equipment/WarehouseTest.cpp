// The warehouse's view by type, its padding, tabs, sort rules, jumps and swipes, and the batch
// decomposition's picks, questions and outcomes.
#include <random>

#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/SwipeRecognizer.hpp"
#include "game/equipment/ItemGridView.hpp"
#include "game/equipment/WarehousePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

using equipmenttest::EquipmentWorld;
using game::WarehousePanel;

namespace {

class WarehouseTest : public EquipmentWorld {
protected:
    // Records have to be added before this call, because the view takes its list when it is built
    // and later additions stay out of sight until a rebuild.
    WarehousePanel* OpenWarehouse() {
        auto* panel = Open<WarehousePanel>();
        RunFor(0.5);
        return panel;
    }
    // 1 is the top of the list and 0 the bottom.
    static float ScrollPosition(WarehousePanel* panel) {
        return panel->gridView()->GetComponent<engine::ScrollRect>()->VerticalNormalizedPosition();
    }
    // Lists equipment in view order and skips other records, so it is empty on a tab of materials.
    static std::vector<std::string> Shown(WarehousePanel* panel) {
        std::vector<std::string> uuids;
        for (const auto& record : panel->currentDisplayItemDatas())
            if (auto* piece = dynamic_cast<const game::EquipmentDataBase*>(record.get())) uuids.push_back(piece->uuid);
        return uuids;
    }
    // The pieces chosen by the last click on decompose, which can be read whether or not a request
    // followed.
    static std::vector<std::string> Picked(WarehousePanel* panel) {
        std::vector<std::string> uuids;
        for (const auto& piece : panel->decomposingEquipments()) uuids.push_back(piece->uuid);
        return uuids;
    }
};

TEST_F(WarehouseTest, ShortListsFillFiveRowsAndLongerOnesWholeRows) {
    struct Case {
        int records, slots;
    };
    // Rows hold five slots and at least five rows are shown. 26 records need a sixth row, hence 30
    // slots, while 30 fill six rows exactly and 31 start a seventh.
    for (const Case c : {Case{0, 25}, Case{25, 25}, Case{26, 30}, Case{30, 30}, Case{31, 35}})
        EXPECT_EQ(WarehousePanel::PaddedCount(c.records), c.slots) << c.records;
    for (int i = 0; i < 26; ++i) AddWeapon("w" + std::to_string(i), 2);
    WarehousePanel* panel = OpenWarehouse();
    EXPECT_EQ(panel->gridView()->contents().size(), 30u);
    // Records come first and padding after them: with 26 weapons, index 25 is the last record and
    // index 26 the first empty slot.
    EXPECT_EQ(panel->gridView()->contents()[25] != nullptr, true);
    EXPECT_EQ(panel->gridView()->contents()[26], nullptr);
    panel->OnTabChanged(4);
    EXPECT_EQ(panel->itemFilter(), game::ItemType::材料);
    EXPECT_EQ(panel->gridView()->contents().size(), 25u) << "an empty type";
}

TEST_F(WarehouseTest, TheTabAlreadyShownNeitherRebuildsNorScrolls) {
    // Enough rows to scroll; a list that fits the view would stay at the top and prove nothing.
    for (int i = 0; i < 60; ++i) AddWeapon("w" + std::to_string(i), 2);
    WarehousePanel* panel = OpenWarehouse();
    panel->gridView()->JumpToIndex(55);
    const float position = ScrollPosition(panel);
    // Guards the comparison below, which could not tell a kept position from a reset one if the
    // list were still at the top.
    ASSERT_LT(position, 1.0f);
    AddWeapon("unreported", 2);  // no report: only a rebuild would show it
    // The same tab is chosen both through the switcher and by a direct call, and neither way may
    // rebuild the list.
    panel->tabSwitcher()->SwitchTo(0);
    panel->OnTabChanged(0);
    EXPECT_EQ(Shown(panel).size(), 60u);
    EXPECT_FLOAT_EQ(ScrollPosition(panel), position);
    EXPECT_TRUE(panel->m_BottomGO->ActiveSelf());

    // The exclusive tab hides the bottom bar but keeps sorting, whereas tab 5 further down hides
    // sorting too.
    panel->OnTabChanged(3);
    EXPECT_EQ(panel->itemFilter(), game::ItemType::专属);
    EXPECT_FALSE(panel->m_BottomGO->ActiveSelf());
    EXPECT_TRUE(panel->m_SortGO->ActiveSelf());
    // Coming back from another tab does rebuild, so the unreported weapon now appears as the 61st.
    panel->OnTabChanged(0);
    EXPECT_EQ(Shown(panel).size(), 61u);
    EXPECT_FLOAT_EQ(ScrollPosition(panel), 1.0f) << "a new type starts at the top";
    panel->OnTabChanged(5);
    EXPECT_FALSE(panel->m_SortGO->ActiveSelf());
}

TEST_F(WarehouseTest, SortingBySpeedPutsPiecesWithoutItLastAndTiesInTheDefaultOrder) {
    auto fast = AddWeapon("fast", 2);
    auto plain = AddWeapon("plain", 5);
    auto tieLow = AddWeapon("tieLow", 2);
    auto tieHigh = AddWeapon("tieHigh", 3);
    fast->entryDict[game::EntryType::速度] = 8;
    tieLow->entryDict[game::EntryType::速度] = 5;
    tieHigh->entryDict[game::EntryType::速度] = 5;
    // An entry of another kind does not count: for a sort by speed this piece has no value at all.
    plain->entryDict[game::EntryType::生命值] = 100;
    WarehousePanel* panel = OpenWarehouse();
    EXPECT_EQ(Shown(panel), (std::vector<std::string>{"plain", "tieHigh", "fast", "tieLow"})) << "by rarity";
    // Option 0 is the default order, so each entry type sits one place after its own number; speed
    // is 9 and becomes option 10.
    panel->m_EquipSortDropdown->SetValue(static_cast<int>(game::EntryType::速度) + 1);
    EXPECT_EQ(panel->sortType(), 10);
    // The speed of 8 leads. The two pieces with 5 fall back to the default order, where rarity 3
    // precedes rarity 2. The piece without speed comes last in spite of its rarity of 5.
    EXPECT_EQ(Shown(panel), (std::vector<std::string>{"fast", "tieHigh", "tieLow", "plain"}));
    EXPECT_EQ(panel->m_EquipSortDropdown->Options()[10].text, Tr("速度"));
    EXPECT_EQ(panel->m_EquipSortDropdown->Options()[0].text, Tr("默认"));
}

TEST_F(WarehouseTest, TheViewIsInCompareFuncOrderForEverySortChoice) {
    // A fixed seed gives the same records on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 40; ++i) {
        auto weapon = AddWeapon("w" + std::to_string(i), 1 + static_cast<int>(random() % 5));
        weapon->rank = 1 + static_cast<int>(random() % 3);
        // Values run only from 0 to 3 so that ties are frequent, and a type drawn twice overwrites
        // its first value. Pieces therefore have between one and three entries, and an entry worth
        // 0 meets pieces with no such entry.
        for (int e = 0; e < 3; ++e)
            weapon->entryDict[static_cast<game::EntryType>(random() % 19)] = static_cast<float>(random() % 4);
        auto gear = std::make_shared<game::ExclusiveData>();
        gear->id = 600001;
        gear->uuid = "x" + std::to_string(i);
        gear->rarity = 4 + static_cast<int>(random() % 2);
        // About a third of the pieces get no exclusive entry, which mixes missing values with
        // rolls of 0, 0.5 and 1.
        if (random() % 3 != 0)
            gear->exclusiveEntryDict[game::EntryType::物理输出] = {static_cast<float>(random() % 3) / 2.0f};
        game::GameData::current->itemDataDict[game::ItemType::专属].push_back(gear);
    }
    WarehousePanel* panel = OpenWarehouse();
    // Tab 0 shows the weapons and tab 3 the exclusive pieces, 40 of each. Sort 0 is the default
    // order and 1 to 19 are the entry types.
    for (int tab : {0, 3})
        for (int sort = 0; sort <= 19; ++sort) {
            SCOPED_TRACE(std::to_string(tab) + "/" + std::to_string(sort));
            panel->OnTabChanged(tab);
            panel->OnSortChanged(sort);
            const auto& shown = panel->currentDisplayItemDatas();
            // Each neighbouring pair must not be in reverse order; equal pieces pass. The
            // comparison is the panel's own, so this checks that the displayed list agrees with
            // CompareFunc, not which order is right.
            for (std::size_t i = 1; i < 40; ++i) ASSERT_LE(panel->CompareFunc(*shown[i - 1], *shown[i]), 0) << i;
        }
}

TEST_F(WarehouseTest, ExclusivePiecesSortByTheirExclusiveEntry) {
    auto make = [](const std::string& uuid, std::vector<float> rolls) {
        auto gear = std::make_shared<game::ExclusiveData>();
        gear->id = 600001;
        gear->uuid = uuid;
        gear->rarity = 4;
        // Without rolls the key is left out entirely, so "none" lacks the entry instead of having
        // an empty one.
        if (!rolls.empty()) gear->exclusiveEntryDict[game::EntryType::物理输出] = std::move(rolls);
        game::GameData::current->itemDataDict[game::ItemType::专属].push_back(gear);
        return gear;
    };
    auto none = make("none", {});
    auto low = make("low", {0.1f});
    auto high = make("high", {0.9f});
    // A negative result puts the first piece ahead: the roll of 0.9 goes before 0.1, and a piece
    // without the entry goes after both.
    EXPECT_LT(WarehousePanel::SortByExclusiveEntryType(*high, *low, game::EntryType::物理输出), 0);
    EXPECT_GT(WarehousePanel::SortByExclusiveEntryType(*none, *low, game::EntryType::物理输出), 0);
    EXPECT_EQ(WarehousePanel::SortByExclusiveEntryType(*none, *none, game::EntryType::物理输出), 0);
}

TEST_F(WarehouseTest, DecompositionPicksUnlockedPiecesUpToTheChosenRarity) {
    AddWeapon("locked1", 1, true);
    AddWeapon("r1", 1);
    AddWeapon("r3", 3);
    AddWeapon("r4", 4);
    WarehousePanel* panel = OpenWarehouse();
    EXPECT_EQ(panel->m_DecomposeDropdown->Options()[2].text, Tr("3星及以下"));
    // The option index is one below the rarity it stands for, so 2 gives a limit of 3.
    panel->m_DecomposeDropdown->SetValue(2);
    EXPECT_EQ(panel->decomposeRarity(), 3);
    // Set before the click, because the click sends the request.
    Answer("warehouse", "decompose", [](const backend::CallContext&) { return Refused("稍后再试"); });
    panel->OnDecomposeBtnClick();
    // The locked piece and the one with four stars are left out, and the picks keep the view's
    // order, highest rarity first.
    EXPECT_EQ(Picked(panel), (std::vector<std::string>{"r3", "r1"}));
    ASSERT_TRUE(Until([&] { return HintShown(Tr("分解失败：") + "稍后再试"); }));
    ASSERT_EQ(Calls("decompose").size(), 1u);
    // The request names only the type and the rarity limit, not the picked pieces, so client and
    // backend must choose by the same rule.
    EXPECT_EQ(Calls("decompose")[0], R"({"command":"decompose","type":1,"rarity":3})");
    EXPECT_EQ(Shown(panel).size(), 4u) << "a refusal changes nothing";
}

TEST_F(WarehouseTest, OnlyLockedPiecesGiveTheHintWithTheChosenRarity) {
    AddWeapon("locked1", 1, true);
    AddWeapon("locked2", 2, true);
    WarehousePanel* panel = OpenWarehouse();
    // Option 1 means a limit of 2, which covers both pieces; only their locks keep them from being
    // picked.
    panel->m_DecomposeDropdown->SetValue(1);
    panel->OnDecomposeBtnClick();
    EXPECT_TRUE(Picked(panel).empty());
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::TranslateFormat("无可分解装备描述", 2)); }));
    // Leaves time for a request to go out, so that the empty call list means something.
    Step(10);
    EXPECT_TRUE(Calls("decompose").empty());
}

TEST_F(WarehouseTest, AValuablePickAsksFirstAndASuccessRemovesThePicksForCrystals) {
    auto valuable = AddWeapon("r5", 5);
    valuable->exp = 990;  // with the rank's base of 10: one advanced crystal
    AddWeapon("r6", 6, true);
    // Loaded in advance so that the box can be found and confirmed a few steps after the click.
    ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    WarehousePanel* panel = OpenWarehouse();
    Answer("warehouse", "decompose", [](const backend::CallContext&) { return Ok(R"("")"); });
    // Past the choices: the rarity can still be set from code, as the guide would.
    panel->OnDecomposeValueChange(4);
    // The click stops at the question, since the pick has five stars. The request waits for the
    // confirm button.
    panel->OnDecomposeBtnClick();
    Step(10);
    EXPECT_TRUE(Calls("decompose").empty()) << "not before the player confirms";
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::MessageBox>());
    engine::Button* confirm =
        box->GetGameObject()->Find(game::MessageBox::CONFIRM_BUTTON)->GetComponent<engine::Button>();
    confirm->onClick.Invoke();
    ASSERT_TRUE(Until([&] { return Shown(panel) == std::vector<std::string>{"r6"}; }));
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(game::MaterialData::EQUIPMENT_CRYSTAL_ID), 1);
    // The 990 experience and the base of 10 make exactly 1000, so nothing is left for the smaller
    // material.
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(game::MaterialData::EQUIPMENT_DEBRIS_ID), 0);
}

TEST_F(WarehouseTest, JumpToItemCentresTheRecordOrGoesToTheTop) {
    for (int i = 0; i < 60; ++i) AddWeapon("w" + std::to_string(i), 2, false, 100001);
    // The lowest rarity sorts to the very end, which makes a jump to it land near the bottom.
    AddWeapon("last", 1, false, 100101);
    WarehousePanel* panel = OpenWarehouse();
    panel->JumpToItem(100101);
    const float atLast = ScrollPosition(panel);
    EXPECT_LT(atLast, 0.2f);
    // Sixty records share this id, so the uuid decides which one is meant. It lies inside the
    // list, hence a position strictly between the top and the last jump.
    panel->JumpToItem(100001, "w30");
    EXPECT_GT(ScrollPosition(panel), atLast);
    EXPECT_LT(ScrollPosition(panel), 1.0f);
    panel->JumpToItem(409999);
    EXPECT_FLOAT_EQ(ScrollPosition(panel), 1.0f);
    // The id exists but the uuid does not; both must match, or the jump goes to the top.
    panel->JumpToItem(100001, "nobody");
    EXPECT_FLOAT_EQ(ScrollPosition(panel), 1.0f);
}

TEST_F(WarehouseTest, SwipesSwitchToTheNeighbouringTabs) {
    WarehousePanel* panel = OpenWarehouse();
    engine::SwipeRecognizer* swipe = panel->m_SwipeRecognizer.Get();
    ASSERT_NE(swipe, nullptr);
    // One event serves all three calls, so the whole distance from the press point arrives at
    // once.
    auto drag = [&](float dx, float dy) {
        engine::PointerEventData e;
        e.pressPosition = {500, 500};
        e.position = {500 + dx, 500 + dy};
        swipe->OnBeginDrag(e);
        swipe->OnDrag(e);
        swipe->OnEndDrag(e);
    };
    // A drag to the left moves to the next tab and a drag to the right goes back one.
    drag(-200, 10);
    EXPECT_EQ(panel->itemFilter(), game::ItemType::防具);
    drag(-200, 0);
    EXPECT_EQ(panel->itemFilter(), game::ItemType::配饰);
    drag(200, 0);
    EXPECT_EQ(panel->itemFilter(), game::ItemType::防具);
    drag(10, -300);
    drag(20, 5);
    EXPECT_EQ(panel->itemFilter(), game::ItemType::防具) << "downwards and too short do nothing";
    EXPECT_EQ(swipe->state(), engine::SwipeRecognizer::State::Failed);
}

}  // namespace
