// The workshop: the manufacture level and rarity rules, the manufacture page's buttons and red dot,
// the capacity message, the results with automatic decomposition, the switch, and the smelting tab.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/screen/Display.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/ManufactureLevelConfig.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/MultiItemInfoPanel.hpp"
#include "game/equipment/WarehousePanel.hpp"
#include "game/equipment/WorkshopManufactureItem.hpp"
#include "game/equipment/WorkshopPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

namespace {

using game::ConfigLoader;
using game::WorkshopItemType;
using game::WorkshopPageManufacture;

// Shared set-up for the workshop tests. The helpers write materials straight into the player's
// data and script the backend's answers, so a test sets its stock, opens the panel, presses a
// button through `page` and then reads the data, the panels and the recorded calls.
class WorkshopTestWorld : public equipmenttest::EquipmentWorld {
protected:
    void SetUp() override {
        EquipmentWorld::SetUp();
        game::RegisterWorkshopContent();
        // Loaded ahead because the capacity tests look the box up with FindPanel after a fixed
        // half second and do not wait for a load.
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
        // Progress 1-10 gives manufacture level 1. Some tests read the level 1 row by number while
        // Stock asks for the player's own level, so the two agree only while this progress stays
        // in the first row.
        game::GameData::current->topChapter = 1;
        game::GameData::current->topLevel = 10;
        game::GameData::LoadCurrent(game::GameData::current);
    }
    game::WorkshopPanel* OpenWorkshop() {
        // `page` is set again on each opening and becomes null when the panel did not open. A test
        // that uses `page` must therefore call this first and assert its result.
        auto* panel = Open<game::WorkshopPanel>();
        RunFor(0.5);
        page = panel ? panel->manufacturePage() : nullptr;
        return panel;
    }
    // Every material of the row at `times` its count.
    void Stock(WorkshopItemType type, int times, int minus = 0) {
        // The row is chosen by the player's progress at the moment of the call, so a test that
        // changes the chapter or level has to do so before stocking.
        const auto row = ConfigLoader::GetWorkshopManufactureConfig(WorkshopPageManufacture::manufactureLevel(), type);
        // A failed ASSERT leaves only this helper. The test is marked as failed, but its body goes
        // on with nothing stocked.
        ASSERT_TRUE(row);
        // Counts are set, not added: a material needed 3 times ends at 30 for ten pieces, whatever
        // was held before. Rows can share materials, so stocking one type may also change what
        // another type can make.
        for (std::size_t i = 0; i < row->materials.size(); ++i) SetCount(row->materials[i], times * row->materialsCount[i] - minus);
    }
    void SetCount(int id, int count) {
        auto& list = game::DataBridge::GetOrCreateWarehouseItems(game::ItemType::材料);
        // Removing the old stack first makes the count absolute and keeps one stack for each id. A
        // count of 0 leaves no stack at all, which is how a test takes a material away.
        std::erase_if(list, [id](const auto& r) { return r->id == id; });
        if (count > 0) AddStack<game::MaterialData>(id, count);
    }
    // Answers "manufacture" with `pieces` weapons of the given rarities and ranks.
    void AnswerPieces(std::vector<std::pair<int, int>> pieces) {
        // The list is captured by value because the handler runs later, when the argument of this
        // helper is gone. The answer ignores the request: it returns the scripted pieces whatever
        // type or number was asked for, so a test must script as many as its button makes.
        Answer("warehouse", "manufacture", [pieces](const backend::CallContext&) {
            std::string list = "[";
            int n = 0;
            // The pieces share one id and differ by uuid, made0, made1 and so on, so they remain
            // separate pieces in the warehouse. The comma goes before each piece but the first,
            // which keeps the JSON valid for an empty list too.
            for (const auto& [rarity, rank] : pieces) {
                list += (n ? "," : "") + std::string(R"({"$type":"WeaponData","id":100001,"uuid":"made)") +
                        std::to_string(n) + R"(","rarity":)" + std::to_string(rarity) + R"(,"rank":)" +
                        std::to_string(rank) + "}";
                ++n;
            }
            return Ok(list + "]");
        });
    }
    static int Held(int id) { return game::DataBridge::GetWarehouseItemCountById(id); }

    // Null until OpenWorkshop has run.
    WorkshopPageManufacture* page = nullptr;
};

TEST_F(WorkshopTestWorld, ManufactureLevelFollowsTheLevelTable) {
    // The borders come from the loaded table, so the test survives new numbers in it as long as
    // there are three rows in rising order of unlocking.
    const auto& rows = ConfigLoader::manufactureLevelConfigs();
    ASSERT_GE(rows.size(), 3u);
    const game::ManufactureLevelConfig& second = *rows[1];
    const game::ManufactureLevelConfig& third = *rows[2];
    struct Case {
        int chapter, level, expected;
    };
    // Chapter is compared before level. If the second row opened at 3-5, then 2-99 and 3-4 would
    // stay on the first row and 3-5 would be the first to reach the second. The last case shows
    // that a low level in a far later chapter still gets the last row.
    const Case cases[] = {
        {second.unlockChapter - 1, 99, rows[0]->level},
        {second.unlockChapter, second.unlockLevel - 1, rows[0]->level},
        {second.unlockChapter, second.unlockLevel, second.level},
        {third.unlockChapter, third.unlockLevel - 1, second.level},
        {third.unlockChapter, third.unlockLevel, third.level},
        {10000, 0, rows.back()->level},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkshopPageManufacture::CalculateManufactureLevel(c.chapter, c.level), c.expected)
            << c.chapter << "-" << c.level;
    // A top timeline level of 1 and top chapter 3: chapter 103.
    game::GameData::current->topChapter = 3;
    game::GameData::current->topLevel = 1;
    game::GameData::current->SetTopTimelineLevel(1);
    EXPECT_EQ(game::GameData::current->topChapterWithTimeline(), 103);
    // The page must use the chapter with the timeline added, 100 × 1 + 3. Reading the plain top
    // chapter would look up 3-1 instead.
    EXPECT_EQ(WorkshopPageManufacture::manufactureLevel(), WorkshopPageManufacture::CalculateManufactureLevel(103, 1));
}

TEST_F(WorkshopTestWorld, TheRarityRollWalksTheWeights) {
    game::WorkshopManufactureConfig row;
    row.rarityWeights = {50, 30, 20};
    // The weights add up to 100 and each upper border belongs to the next rarity: rolls 0 to 49
    // give 1, 50 to 79 give 2 and 80 to 99 give 3.
    for (int r = 0; r < 100; ++r) EXPECT_EQ(row.RarityOfRoll(r), r < 50 ? 1 : (r < 80 ? 2 : 3)) << r;
    // With no weight at all there is nothing to draw from, and the result falls back to rarity 1.
    row.rarityWeights = {0, 0, 0};
    game::RandomSource draws(7);
    EXPECT_EQ(row.GetRandomEquipmentRarity(draws), 1);
    // Only rarity 2 has weight, so the expected result does not depend on what the random source
    // returns. A rarity of weight 0 must not come up, not even on the lowest roll.
    row.rarityWeights = {0, 5, 0};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(row.GetRandomEquipmentRarity(draws), 2);
}

TEST_F(WorkshopTestWorld, NineOfAMaterialNeededOnceEnablesOnlyTheOneButton) {
    // The level-1 weapon needs one of each of its materials.
    const auto row = ConfigLoader::GetWorkshopManufactureConfig(1, WorkshopItemType::武器);
    ASSERT_TRUE(row);
    for (std::size_t i = 0; i < row->materials.size(); ++i) {
        // Guards the premise of the test: nine is enough for one piece and too few for ten only
        // while a piece needs one of each material.
        ASSERT_EQ(row->materialsCount[i], 1);
        SetCount(row->materials[i], 9);
    }
    ASSERT_TRUE(OpenWorkshop());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->currentManufactureLevel(), 1);
    EXPECT_TRUE(page->m_ManufactureBtn->IsInteractable());
    EXPECT_FALSE(page->m_TenBtn->IsInteractable());
    // Continuous manufacture needs materials for a single piece, not for ten.
    EXPECT_TRUE(page->m_ContinuousBtn->IsInteractable());
    const auto& slots = page->items();
    ASSERT_GE(slots.size(), row->materials.size());
    EXPECT_EQ(slots[0]->ownCount(), 9);
    // The colour tells whether the held count covers the need: 9 held for 1 needed is green, while
    // 0 held turns red further down.
    EXPECT_EQ(slots[0]->m_CountLabel->GetText(), Tr("拥有") + "<color=green>9</color>");
    for (int id : row->materials) SetCount(id, 10);
    // The counts were written directly to the data behind the open page, so the page is refreshed
    // by hand before its buttons are read.
    page->RefreshManufacturePart();
    EXPECT_TRUE(page->m_TenBtn->IsInteractable()) << "ten of each";
    // One missing material is enough to block the piece, although the others are still at ten.
    SetCount(row->materials[0], 0);
    page->RefreshManufacturePart();
    EXPECT_FALSE(page->m_ManufactureBtn->IsInteractable());
    EXPECT_EQ(slots[0]->m_CountLabel->GetText(), Tr("拥有") + "<color=red>0</color>");
}

TEST_F(WorkshopTestWorld, TheRedDotAsksForTenOfSomeTypeAtThePlayersLevel) {
    // Types share materials: each material one short of the smallest ten-times need among the rows.
    std::map<int, int> shortOf;
    for (WorkshopItemType type : {WorkshopItemType::武器, WorkshopItemType::防具, WorkshopItemType::配饰}) {
        const auto row = ConfigLoader::GetWorkshopManufactureConfig(WorkshopPageManufacture::manufactureLevel(), type);
        ASSERT_TRUE(row);
        for (std::size_t i = 0; i < row->materials.size(); ++i) {
            const int need = 10 * row->materialsCount[i] - 1;
            // try_emplace leaves an existing entry alone and reports it, so the smaller need can
            // be kept. A material needed once by one type and 3 times by another gives 9 and 29,
            // and 9 is kept. That leaves each material too low for ten pieces in any of the three
            // rows.
            auto [it, added] = shortOf.try_emplace(row->materials[i], need);
            if (!added) it->second = std::min(it->second, need);
        }
    }
    for (const auto& [id, count] : shortOf) SetCount(id, count);
    EXPECT_FALSE(game::WorkshopPanel::CheckRedDot()) << "one short for every type";
    // Exactly ten times the weapon row: the dot lights at the need itself, not one above it.
    Stock(WorkshopItemType::武器, 10);
    EXPECT_TRUE(game::WorkshopPanel::CheckRedDot());
    EXPECT_TRUE(game::WorkshopPanel::CheckManufactureRedDot());
}

TEST_F(WorkshopTestWorld, ALockedSmeltingTabShowsItsUnlockDescription) {
    // Checks that the starting progress really leaves smelting locked; otherwise the tap below
    // would prove nothing.
    ASSERT_TRUE(game::UnlockManager::CheckIsLocked(game::UnlockType::熔炼));
    game::WorkshopPanel* panel = OpenWorkshop();
    ASSERT_TRUE(panel);
    game::LockableUIItem* tab = panel->smeltLockableItem();
    ASSERT_TRUE(tab);
    EXPECT_TRUE(tab->isLocked());
    // The tap goes through the screen path of the tab, so it also shows that a locked tab still
    // receives taps. It answers with the hint and leaves the current tab unchanged.
    TapOk(engine::Display::PathOf(tab->GetGameObject()));
    EXPECT_TRUE(Until([] { return HintShown(game::UnlockManager::GetUnlockDescription(game::UnlockType::熔炼)); }));
    EXPECT_EQ(panel->pageController()->tabSwitcher()->currentTabIndex(), game::WorkshopPanel::MANUFACTURE_TAB);

    // Opened meanwhile: the next showing unlocks the tab, whose page shows the suit list.
    game::GameData::current->topChapter = 99;
    // The lock is read again when the panel is shown, so the panel has to be hidden and opened
    // once more after the progress changes. `tab` is kept from the first showing, which relies on
    // the panel being reused and not built anew.
    game::UIManager::Hide(panel);
    RunFor(0.5);
    panel = OpenWorkshop();
    EXPECT_FALSE(tab->isLocked());
    TapOk(engine::Display::PathOf(tab->GetGameObject()));
    RunFor(0.5);
    game::WorkshopPageSmelt* smelt = panel->smeltPage();
    ASSERT_TRUE(smelt && smelt->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(smelt->suitListDisplay() && smelt->suitUpgradeDisplay());
    EXPECT_TRUE(smelt->suitListDisplay()->ActiveSelf());
    EXPECT_FALSE(smelt->suitUpgradeDisplay()->ActiveSelf());
    // The two displays exclude each other: switching the upgrade toggle on hides the suit list.
    smelt->suitUpgradeToggle()->SetIsOn(true);
    EXPECT_FALSE(smelt->suitListDisplay()->ActiveSelf());
    EXPECT_TRUE(smelt->suitUpgradeDisplay()->ActiveSelf());
    // GoSmelt returns to the list by way of its toggle, so the toggle and the visible display stay
    // in step.
    smelt->GoSmelt();
    EXPECT_TRUE(smelt->suitListToggle()->IsOn());
    EXPECT_TRUE(smelt->suitListDisplay()->ActiveSelf());
    EXPECT_FALSE(smelt->suitUpgradeDisplay()->ActiveSelf());
}

TEST_F(WorkshopTestWorld, AFullTypeShowsTheCapacityMessageAndGoesToItsTab) {
    // Materials for ten pieces rule out a shortage, so only the full warehouse can stop the
    // manufacture.
    Stock(WorkshopItemType::防具, 10);
    for (int i = 0; i < WorkshopPageManufacture::maxEquipmentCapacity; ++i) {
        auto armour = std::make_shared<game::ArmorData>();
        armour->id = 200001;
        armour->uuid = "a" + std::to_string(i);
        game::GameData::current->itemDataDict[game::ItemType::防具].push_back(armour);
    }
    ASSERT_TRUE(OpenWorkshop());
    // The toggles are indexed by the numeric value of the item type, so their order has to match
    // the enum.
    page->toggles()[static_cast<std::size_t>(WorkshopItemType::防具)]->SetIsOn(true);
    ASSERT_EQ(page->currentType(), WorkshopItemType::防具);
    page->OnOneBtnClick();
    RunFor(0.5);
    // The capacity is checked on the client before anything is sent, so no materials are spent on
    // a piece that has no room.
    EXPECT_TRUE(Calls("manufacture").empty());
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    ASSERT_TRUE(box && box->IsShow());
    EXPECT_NE(engine::Display::Picture().find(Tr("装备容量已满")), std::string::npos);
    EXPECT_EQ(box->GetConfirmButton()->GetGameObject()->Find("Label")->GetComponent<engine::Text>()->GetText(), Tr("前往"));
    // Confirming leads to the warehouse, closes the workshop and sets the filter to the type that
    // was full.
    box->GetConfirmButton()->onClick.Invoke();
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::WarehousePanel>(); }));
    RunFor(0.5);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::WorkshopPanel>());
    EXPECT_EQ(game::UIManager::FindPanel<game::WarehousePanel>()->itemFilter(), game::ItemType::防具);
}

TEST_F(WorkshopTestWorld, ContinuousManufactureNamesTheFullTypeOrTheMissingMaterials) {
    ASSERT_TRUE(OpenWorkshop());
    // Nothing satisfiable anywhere: a hint box, no request.
    game::DataBridge::GetOrCreateWarehouseItems(game::ItemType::材料).clear();
    page->OnContinuousBtnClick();
    RunFor(0.5);
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    ASSERT_TRUE(box && box->IsShow());
    EXPECT_EQ(box->GetType(), game::MessageBoxType::Hint);
    EXPECT_NE(engine::Display::Picture().find(Tr("所需材料不足")), std::string::npos);
    // Closes the hint first, so that the text searched for below can only come from the second
    // click.
    box->GetConfirmButton()->onClick.Invoke();
    RunFor(0.5);
    EXPECT_TRUE(Calls("coutinuousManufacture").empty());

    // Ornaments full while weapons are selected: the message names ornaments and goes to their tab.
    for (int i = 0; i < WorkshopPageManufacture::maxEquipmentCapacity; ++i)
        game::GameData::current->itemDataDict[game::ItemType::配饰].push_back(std::make_shared<game::OrnamentData>());
    ASSERT_EQ(page->currentType(), WorkshopItemType::武器);
    page->OnContinuousBtnClick();
    RunFor(0.5);
    // Built from the same text key with the type's translated name and the limit, so that a
    // message about weapons, the selected type, would not match.
    const std::string named = game::StringExtensions::TranslateFormat(
        "装备容量已满提示", Tr(game::EnumName(game::ItemType::配饰)), WorkshopPageManufacture::maxEquipmentCapacity);
    EXPECT_NE(engine::Display::Picture().find(named), std::string::npos) << engine::Display::Picture();
    game::UIManager::FindPanel<game::MessageBox>()->GetConfirmButton()->onClick.Invoke();
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::WarehousePanel>(); }));
    RunFor(0.5);
    EXPECT_EQ(game::UIManager::FindPanel<game::WarehousePanel>()->itemFilter(), game::ItemType::配饰);
    EXPECT_TRUE(Calls("coutinuousManufacture").empty());
}

TEST_F(WorkshopTestWorld, TenWithAutoDecomposeKeepsTheOthersAndTurnsOneStarPiecesIntoCrystals) {
    struct Case {
        int rank;
        int oneStar;
    };
    // Rank 1 with 3 one-star pieces leaves 7 in the warehouse; rank 2 with 10 leaves none, which
    // covers a result that is decomposed completely.
    for (const Case& c : {Case{1, 3}, Case{2, 10}}) {
        SCOPED_TRACE(c.rank);
        game::GameData::current->itemDataDict.clear();
        // Set before the panel opens, because the toggle takes its state from this flag.
        game::GameData::current->flags.autoDecomposeEquip = true;
        Stock(WorkshopItemType::武器, 10);
        std::vector<std::pair<int, int>> pieces(10, {3, c.rank});
        // Starts from ten pieces of rarity 3 and turns the first few into rarity 1, the only
        // rarity that is decomposed here.
        for (int i = 0; i < c.oneStar; ++i) pieces[static_cast<std::size_t>(i)] = {1, c.rank};
        AnswerPieces(pieces);
        std::vector<int> reports;
        // Declared after `reports`, so it is destroyed before the vector that its callback writes
        // to.
        engine::Subscription listener = game::WelfarePageMission::onMissionModified.AddListener(
            [&reports](game::CommanderMissionType type, int value, const std::vector<int>&) {
                if (type == game::CommanderMissionType::打造装备) reports.push_back(value);
            });
        ASSERT_TRUE(OpenWorkshop());
        ASSERT_TRUE(page->m_BreakDownToggle->IsOn());
        page->OnTenBtnClick();
        ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::MultiItemInfoPanel>(); }));
        RunFor(0.5);
        // The result panel lists all ten pieces, including those already turned into crystals;
        // only the warehouse count drops.
        EXPECT_EQ(game::UIManager::FindPanel<game::MultiItemInfoPanel>()->items().size(), 10u);
        EXPECT_EQ(game::DataBridge::GetOrCreateWarehouseItems(game::ItemType::武器).size(),
                  static_cast<std::size_t>(10 - c.oneStar));
        // The experience of the decomposed pieces is added up first and then split into the two
        // crystals. Converting piece by piece could round differently.
        const auto [primary, advanced] =
            ConfigLoader::GetDebrisCrystalCountByExp(c.oneStar * ConfigLoader::GetEquipmentBaseExpByRank(c.rank));
        EXPECT_EQ(Held(408001), primary);
        EXPECT_EQ(Held(408002), advanced);
        EXPECT_TRUE(HintShown(Tr("自动分解")));
        const std::string gained = Tr("获得") + " " + Tr("初级装备结晶") + " ×" + std::to_string(primary);
        // The gain is announced only if at least one primary crystal came out, so the hint is
        // expected to be absent when the split gives none.
        EXPECT_EQ(HintShown(gained), primary >= 1);
        // One report of 10 for the whole batch: decomposed pieces count towards the mission, and
        // there are no ten reports of 1.
        EXPECT_EQ(reports, std::vector<int>{10});
        // Both panels are hidden before the next pass; otherwise its wait for the result panel
        // would be met by the old one.
        game::UIManager::Hide<game::MultiItemInfoPanel>();
        game::UIManager::Hide<game::WorkshopPanel>();
        RunFor(2);
    }
}

TEST_F(WorkshopTestWorld, ASingleResultOffersAnotherPieceOnlyWhileMaterialsLast) {
    // Materials for 2 leave enough for another piece, so the result offers to manufacture again.
    // Materials for 1 are used up, and the result is for show only.
    for (int times : {2, 1}) {
        SCOPED_TRACE(times);
        game::GameData::current->itemDataDict.clear();
        Stock(WorkshopItemType::武器, times);
        AnswerPieces({{2, 1}});
        ASSERT_TRUE(OpenWorkshop());
        page->OnOneBtnClick();
        ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::EquipmentInfoPanel>(); }));
        RunFor(0.5);
        auto* info = game::UIManager::FindPanel<game::EquipmentInfoPanel>();
        EXPECT_EQ(info->operateMode(),
                  times == 2 ? game::ItemOperateMode::Manufacture : game::ItemOperateMode::ShowOnly);
        // One piece's worth is taken from the stock: with 2 sets one remains, with 1 set nothing
        // does.
        EXPECT_EQ(Held(ConfigLoader::GetWorkshopManufactureConfig(1, WorkshopItemType::武器)->materials[0]),
                  (times - 1) * ConfigLoader::GetWorkshopManufactureConfig(1, WorkshopItemType::武器)->materialsCount[0]);
        game::UIManager::Hide(info);
        game::UIManager::Hide<game::WorkshopPanel>();
        RunFor(2);
    }
}

TEST_F(WorkshopTestWorld, AFailedSwitchRestoresTheToggleSilently) {
    Answer("data", "autoDecomposeEquip", [](const backend::CallContext&) { return Refused("服务器繁忙"); });
    ASSERT_TRUE(OpenWorkshop());
    ASSERT_FALSE(page->m_BreakDownToggle->IsOn());
    page->m_BreakDownToggle->SetIsOn(true);
    // The toggle moves at once and goes back when the refusal arrives. The stored flag must not
    // keep the refused value.
    ASSERT_TRUE(Until([this] { return !page->m_BreakDownToggle->IsOn(); }));
    EXPECT_FALSE(game::GameData::current->flags.autoDecomposeEquip);
    EXPECT_TRUE(Hints().empty());
    // The backend's text goes to the log only, which is why the list of hints is empty.
    EXPECT_TRUE(log.Contains("服务器繁忙"));
    Answer("data", "autoDecomposeEquip", [](const backend::CallContext&) { return Ok("true"); });
    RunFor(0.5);  // past the repeat guard
    page->m_BreakDownToggle->SetIsOn(true);
    ASSERT_TRUE(Until([] { return game::GameData::current->flags.autoDecomposeEquip; }));
    // The refused request is recorded too, so the last call is the one to read. It carries the new
    // state of the toggle.
    EXPECT_NE(Calls("autoDecomposeEquip").back().find(R"("autoDecomposeEquip":true)"), std::string::npos);
}

}  // namespace
