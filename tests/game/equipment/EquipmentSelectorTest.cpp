// The equipment selector: the candidates of each slot by career, filter and suit, slot, trade and
// template modes, the order and the sort choice, and the cells' marks.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/equipment/EquipmentItem.hpp"
#include "game/equipment/EquipmentSelector.hpp"
#include "game/equipment/EquipmentSelectorGridView.hpp"
#include "game/equipment/EquipmentTradeGrid.hpp"
#include "game/equipment/EquipmentTradePanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

namespace {

using game::EquipmentPosition;

// Most tests fill the warehouse with Add, open the selector through ForSlot and compare uuids. The
// other two ways of opening it, for a trade grid and for a template, are called by their tests
// directly.
class EquipmentSelectorTest : public equipmenttest::EquipmentWorld {
protected:
    static engine::GameObject* Layer() {
        return game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject();
    }
    // The id and rank are set before AutoFill, which completes the piece from them. The warehouse
    // list is chosen by the piece's own type, so weapons, armour and exclusive gear land in
    // separate lists.
    template <class T>
    static std::shared_ptr<T> Add(int id, const std::string& uuid, int rank = 1, bool locked = false) {
        auto piece = std::make_shared<T>();
        piece->id = id;
        piece->uuid = uuid;
        piece->rank = rank;
        piece->isLocked = locked;
        piece->AutoFill();
        game::GameData::current->itemDataDict[piece->type()].push_back(piece);
        return piece;
    }
    // The uuid is made from the career, so two members of one career share it. The character id
    // matters for exclusive gear, which belongs to one character.
    static std::shared_ptr<game::CharacterData> Member(int career, int id = 1001) {
        auto member = std::make_shared<game::CharacterData>();
        member->uuid = "m" + std::to_string(career);
        member->id = id;
        member->rarity = 11;
        member->level = 1;
        member->career = static_cast<game::Career>(career);
        return member;
    }
    // The slot needs its member before the selector reads it, and a worn piece is equipped on the
    // member as well as set in the slot, so that the two agree. The list is read right after the
    // return, with no frames run in between.
    game::EquipmentSelector* ForSlot(std::shared_ptr<game::CharacterData> member, EquipmentPosition position,
                                     std::shared_ptr<game::EquipmentDataBase> worn = nullptr) {
        game::EquipmentItem* slot = game::EquipmentItem::Make(Layer(), "Slot", position);
        slot->SetCharacterData(member);
        if (worn) member->Equip(position, worn);
        slot->SetData(worn);
        auto* selector = Open<game::EquipmentSelector>();
        selector->SetEqiupmentItem(slot);
        return selector;
    }
    // A set drops both order and duplicates; use Order where a piece listed twice or a wrong
    // position must be noticed.
    static std::set<std::string> Offered(const game::EquipmentSelector* selector) {
        std::set<std::string> uuids;
        for (const auto& cell : selector->cellDatas()) uuids.insert(cell->equipment->uuid);
        return uuids;
    }
    static std::vector<std::string> Order(const game::EquipmentSelector* selector) {
        std::vector<std::string> uuids;
        for (const auto& cell : selector->cellDatas()) uuids.push_back(cell->equipment->uuid);
        return uuids;
    }
    // Reads the object's own flag and not that of its parents, and counts a missing component as
    // not shown.
    static bool Shown(engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }
};

// Armour of a suit goes by the suit's career, other armour by the type filter. Career 201 filters
// body armour by type 1: it gets body1 and the all-career suit, but not suit101. Career 101
// filters by type 2 and gets its own suit besides. Weapons go by type alone, so the gun of the
// career-101 suit is listed like any other.
TEST_F(EquipmentSelectorTest, CandidatesFollowThePositionTheCareerAndTheSuit) {
    // Armour types: 200001 0, 200101 1 (all-career suit), 200102 1, 200201 2 (career-101 suit), 200202 2,
    // 200301 3, 200401 4, 200501 5 (career-101 suit). Weapons: 100001 0 (career-101 suit), 100002 0, 100101 1.
    Add<game::ArmorData>(200001, "body0");
    Add<game::ArmorData>(200101, "suitAll");
    Add<game::ArmorData>(200102, "body1");
    Add<game::ArmorData>(200201, "suit101");
    Add<game::ArmorData>(200202, "body2");
    Add<game::ArmorData>(200301, "helm3");
    Add<game::ArmorData>(200401, "helm4");
    Add<game::ArmorData>(200501, "helmSuit101");
    Add<game::WeaponData>(100001, "gunSuit101");
    Add<game::WeaponData>(100002, "gun0");
    Add<game::WeaponData>(100101, "shield1");
    const struct {
        const char* id;
        int career;
        EquipmentPosition position;
        std::set<std::string> offered;
    } cases[] = {
        {"a helmet of its filter only", 201, EquipmentPosition::头盔, {"helm4"}},
        {"body armour: the all-career suit and the filter", 201, EquipmentPosition::护甲, {"suitAll", "body1"}},
        {"the own line's suit whatever its type", 101, EquipmentPosition::护甲, {"suitAll", "suit101", "body2"}},
        {"the own line's suit helmet", 101, EquipmentPosition::头盔, {"helmSuit101"}},
        {"weapons ignore suits", 101, EquipmentPosition::主手武器, {"gunSuit101", "gun0"}},
        {"the secondary filter", 101, EquipmentPosition::副手武器, {"shield1"}},
    };
    // The warehouse stays the same for all cases, so each opening must build its list afresh for
    // its own member and slot.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto* selector = ForSlot(Member(c.career), c.position);
        EXPECT_EQ(Offered(selector), c.offered);
    }
}

TEST_F(EquipmentSelectorTest, TheExclusiveSlotOffersTheMembersOwnGearAndNoReform) {
    Add<game::ExclusiveData>(600001, "own");    // character 1001
    Add<game::ExclusiveData>(600002, "other");  // character 1002
    auto* selector = ForSlot(Member(101, 1001), EquipmentPosition::专属);
    EXPECT_EQ(Offered(selector), (std::set<std::string>{"own"}));
    EXPECT_FALSE(Shown(selector->m_ReformButton.Get()));
    EXPECT_TRUE(Shown(selector->m_LevelUpButton.Get()));
    EXPECT_EQ(selector->m_SelectButtonLabel->GetText(), Tr("装备"));
    // A second opening for an armour slot shows that the hidden reform button comes back and does
    // not stay hidden from the exclusive slot.
    auto* again = ForSlot(Member(101, 1001), EquipmentPosition::护甲);
    EXPECT_TRUE(Shown(again->m_ReformButton.Get()));
}

TEST_F(EquipmentSelectorTest, NothingToOfferShowsBothHintsAndNoInfoWindow) {
    // The warehouse is not empty: the gun just does not fit the helmet slot, so the hints come
    // from the filtering.
    Add<game::WeaponData>(100002, "gun0");
    auto* selector = ForSlot(Member(101), EquipmentPosition::头盔);
    EXPECT_TRUE(selector->cellDatas().empty());
    EXPECT_TRUE(selector->m_GridView->contents().empty());
    EXPECT_TRUE(selector->m_NoEquipmentHint->ActiveSelf());
    EXPECT_TRUE(selector->m_NoSelectHint->ActiveSelf());
    EXPECT_FALSE(selector->m_InfoWindow->ActiveSelf());
    EXPECT_EQ(selector->data(), nullptr);
}

// The worn piece is also in the warehouse list, where Add put it, so it could turn up twice. Order
// keeps duplicates and would reveal that.
TEST_F(EquipmentSelectorTest, TheWornPieceIsListedOnceMarkedAndSelectingItChangesNothing) {
    auto member = Member(101);
    auto worn = Add<game::WeaponData>(100002, "worn", 2);
    Add<game::WeaponData>(100002, "spare", 1);
    auto* selector = ForSlot(member, EquipmentPosition::主手武器, worn);
    EXPECT_EQ(Order(selector), (std::vector<std::string>{"worn", "spare"}));
    const auto& first = selector->cellDatas()[0];
    EXPECT_TRUE(first->isEquipped);
    EXPECT_TRUE(first->isSelected) << "the equipped cell is the default choice";
    // With the worn piece chosen the panel offers to take it off, so the unselect button replaces
    // the select button.
    EXPECT_TRUE(Shown(selector->m_UnselectButton.Get()));
    EXPECT_FALSE(Shown(selector->m_SelectButton.Get()));
    bool marked = false;
    for (auto* cell : selector->m_GridView->GetGameObject()->GetComponentsInChildren<game::EquipmentSelectorCell>())
        if (cell->data() == first) marked = cell->m_EquippedHintLabel->GetGameObject()->ActiveSelf() &&
                                            cell->m_EquippedHintLabel->GetText() == Tr("已装备");
    EXPECT_TRUE(marked);
    // Taken just before the selection, to compare the warehouse with itself afterwards.
    const auto warehouse = game::DataBridge::GetOrCreateWarehouseItems(game::ItemType::武器);
    selector->Select(true, false);
    EXPECT_EQ(member->equipments[0], worn);
    EXPECT_EQ(game::DataBridge::GetOrCreateWarehouseItems(game::ItemType::武器), warehouse);
    // Gives a request time to go out, so that the empty call list really means none was sent.
    RunFor(0.5);
    EXPECT_TRUE(Calls("refreshEquipments").empty());
}

TEST_F(EquipmentSelectorTest, SortingByAnEntryPutsPiecesWithoutItLastAndEveryOpeningResetsTheSort) {
    auto with = Add<game::WeaponData>(100001, "with");
    // Set after AutoFill, so this weapon has speed as its one entry, whatever was filled in.
    with->entryDict = {{game::EntryType::速度, 5}};
    Add<game::WeaponData>(100002, "without", 2);  // the higher priority
    auto* selector = ForSlot(Member(101), EquipmentPosition::主手武器);
    EXPECT_EQ(Order(selector), (std::vector<std::string>{"without", "with"}));
    // Option 0 is the default order, so each entry type sits one place after its own number.
    // Sorted by speed, the piece that has it passes the rank 2 piece that does not.
    selector->m_EquipSortDropdown->SetValue(1 + static_cast<int>(game::EntryType::速度));
    EXPECT_EQ(Order(selector), (std::vector<std::string>{"with", "without"}));
    selector->HideSelf();
    RunFor(1);
    // The first selector was closed with the speed sort on. The new one must start from the
    // default in its sort value, its caption and its list alike.
    selector = ForSlot(Member(101), EquipmentPosition::主手武器);
    EXPECT_EQ(selector->sortType(), 0);
    EXPECT_EQ(selector->m_EquipSortDropdown->CaptionText()->GetText(), Tr("默认"));
    EXPECT_EQ(Order(selector), (std::vector<std::string>{"without", "with"}));
}

// The demand asks for rarity 2 and, with -1, for no certain rank, so ranks 1 and 2 and both weapon
// and armour qualify. The locked piece, the rarity 3 piece and the one placed in the other grid
// are left out, while the grid's own piece stays listed and marked.
TEST_F(EquipmentSelectorTest, TradeModeOffersTheDemandedRarityUnlockedAndUntaken) {
    engine::GameObject* orders = engine::GameObject::CreateUI("Orders", Layer());
    // Both grids hang under one trade panel, which is how a piece taken by the other grid can be
    // recognised.
    orders->AddComponent<game::EquipmentTradePanel>();
    auto* grid = engine::GameObject::CreateUI("Grid", orders)->AddComponent<game::EquipmentTradeGrid>();
    auto* other = engine::GameObject::CreateUI("Other", orders)->AddComponent<game::EquipmentTradeGrid>();
    grid->InitData(game::EquipmentTradeDemand{false, 2, -1, 2}, nullptr);
    auto mine = Add<game::WeaponData>(100001, "mine", 1);
    auto taken = Add<game::WeaponData>(100101, "taken", 2);
    Add<game::WeaponData>(100001, "rank2", 2);
    Add<game::ArmorData>(200001, "armour");
    Add<game::WeaponData>(100001, "locked", 1, true);
    Add<game::WeaponData>(100002, "rarity3");
    grid->SetData(mine);
    other->SetData(taken);
    auto* selector = Open<game::EquipmentSelector>();
    selector->SetEquipmentTradeGrid(grid);
    EXPECT_EQ(Offered(selector), (std::set<std::string>{"mine", "rank2", "armour"}));
    EXPECT_FALSE(Shown(selector->m_LevelUpButton.Get()));
    EXPECT_EQ(selector->m_SelectButtonLabel->GetText(), Tr("选择"));
    const auto own = std::find_if(selector->cellDatas().begin(), selector->cellDatas().end(),
                                  [](const auto& c) { return c->equipment->uuid == "mine"; });
    // Guards the dereferences below: without the piece in the list the iterator would point past
    // its end.
    ASSERT_NE(own, selector->cellDatas().end());
    EXPECT_TRUE((*own)->isEquipped);
    bool marked = false;
    for (auto* cell : selector->m_GridView->GetGameObject()->GetComponentsInChildren<game::EquipmentSelectorCell>())
        if (cell->data() == *own) marked = cell->m_EquippedHintLabel->GetText() == Tr("已选择");
    EXPECT_TRUE(marked);

    // The demand changes to rarity 3 and rank 2 while the selector is open, and the piece is then
    // set directly, past the list. This reaches the check made at selection, which must refuse it
    // on rank alone.
    grid->InitData(game::EquipmentTradeDemand{false, 3, 2, 1}, nullptr);
    selector->SetData(game::DataBridge::FindEquipment(100002, "rarity3"));  // rank 1 against rank 2
    selector->Select(true, false);
    EXPECT_EQ(grid->data(), mine) << "a piece off the demand leaves the slot";
    EXPECT_TRUE(Until([] { return HintShown(Tr("该装备不满足贸易条件")); }));
}

// Of the six pieces, two differ from the model in kind or rarity, one in rank, and "passed" equals
// it but is in the exclusion list. The model itself remains a candidate, and no cell is marked as
// equipped.
TEST_F(EquipmentSelectorTest, TemplateModeMatchesKindRarityAndRankAndUnselectCallsBackWithNone) {
    auto model = Add<game::ArmorData>(200102, "model", 1);
    auto passed = Add<game::ArmorData>(200102, "passed", 1);
    Add<game::ArmorData>(200102, "match", 1);
    Add<game::ArmorData>(200102, "otherRank", 2);
    Add<game::ArmorData>(200101, "otherRarity", 1);
    Add<game::ArmorData>(200002, "otherType", 1);
    auto* selector = Open<game::EquipmentSelector>();
    int calls = 0;
    // Starts as the model, so that the null found later can only come from the callback and not
    // from the initial value.
    std::shared_ptr<game::EquipmentDataBase> handed = model;
    selector->SetFilterTemplate(model, [&](std::shared_ptr<game::EquipmentDataBase> piece) {
        ++calls;
        handed = std::move(piece);
    }, {passed});
    EXPECT_EQ(Offered(selector), (std::set<std::string>{"model", "match"}));
    for (const auto& cell : selector->cellDatas()) EXPECT_FALSE(cell->isEquipped);
    selector->Unselect(false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handed, nullptr);
    selector->Unselect(false);
    EXPECT_EQ(calls, 1) << "the callback is used once";
}

// The packaged tables with a suit of the gunner line (201) holding body armour of type 2, the filter
// of the assault line (101).
class EquipmentSelectorSuitTest : public EquipmentSelectorTest {
protected:
    // The tables are copied to the test's data folder and one file is replaced there, so the
    // shipped assets stay as they are. The base folder is switched last, when the stream has been
    // closed and the new table is complete.
    void SetUp() override {
        EquipmentSelectorTest::SetUp();
        namespace fs = std::filesystem;
        fs::copy("assets/Configs", fs::path(DataPath()) / "Configs", fs::copy_options::recursive);
        fs::copy("assets/Localization", fs::path(DataPath()) / "Localization", fs::copy_options::recursive);
        std::ofstream(fs::path(DataPath()) / "Configs" / "EquipmentSuitConfig.json", std::ios::trunc)
            << R"([{"suitName": 3, "career": 201, "equipments": [0, 0, 200202, 0, 0], "level1Values": [5],
                   "level2Values": [8, 10, 12]}])";
        engine::Resources::SetBaseFolder(DataPath());
    }
};

// Armour 200202 has type 2, which career 101 filters for, but the replaced table makes it a suit
// of 201, and the suit's career decides. Career 101 is therefore left with 200201, which no suit
// holds here, while 201 gets 200202 although its own filter is type 1.
TEST_F(EquipmentSelectorSuitTest, AnotherLinesSuitIsNotOfferedEvenWhenItsTypeMatches) {
    Add<game::ArmorData>(200202, "gunnerSuit");
    Add<game::ArmorData>(200201, "plain2");  // no suit in this table: the filter decides
    EXPECT_EQ(Offered(ForSlot(Member(101), EquipmentPosition::护甲)), (std::set<std::string>{"plain2"}));
    EXPECT_EQ(Offered(ForSlot(Member(201), EquipmentPosition::护甲)), (std::set<std::string>{"gunnerSuit"}))
        << "its own line takes it whatever the filter";
}

}  // namespace
