// The suit upgrade display: the candidates by career, their order, the empty view, the windows'
// slides and the material slots filled through the selector's template mode.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/ArmorData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/equipment/EquipmentSmeltMaterialItem.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/EquipmentSuitTargetItem.hpp"
#include "game/equipment/EquipmentSuitUpgradeDisplay.hpp"
#include "game/equipment/EquipmentSuitUpgradeGridView.hpp"
#include "tests/game/equipment/EquipmentSuitFixture.hpp"

namespace {

using game::EquipmentSuitUpgradeDisplay;

// Suits: 0 for every career (300101, 200101 ...), 1 of career 101 (100001 ...), 2 of career 201 (100203 ...).
class EquipmentSuitUpgradeTest : public suittest::SuitWorld {
protected:
    // Builds the display on a fresh object. Stock the warehouse and the members first: the tests
    // read the list right after this call or after choosing a career.
    EquipmentSuitUpgradeDisplay* Make() {
        engine::GameObject* go = engine::GameObject::CreateUI("UpgradeDisplay", Layer());
        return EquipmentSuitUpgradeDisplay::Build(go);
    }
    // A set makes the comparison independent of the listing order, which the sort test covers on
    // its own.
    static std::set<std::string> Listed(const EquipmentSuitUpgradeDisplay* display) {
        std::set<std::string> uuids;
        for (const auto& cell : display->cellDatas()) uuids.insert(cell->equipmentData->uuid);
        return uuids;
    }
    // A null component reads as hidden, so a false result does not prove that the widget exists.
    static bool Shown(const engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }
};

// A candidate is a suit piece below rank 10 whose suit matches the chosen career, whether it lies
// in the warehouse or is worn by a member.
TEST_F(EquipmentSuitUpgradeTest, CandidatesFollowTheCareerFromTheWarehouseAndTheMembers) {
    Piece<game::OrnamentData>(300101, "free", 6, 3);
    Piece<game::WeaponData>(100203, "gun", 6, 6);
    // Rank 10 is the top, with nothing left to upgrade, so this piece and wornTop below appear in
    // none of the expected lists.
    Piece<game::WeaponData>(100203, "gunTop", 6, 10);
    Piece<game::WeaponData>(100001, "assault", 6, 6);
    // A rarity 3, rank 2 weapon that must stay out of the career 101 list although its id is close
    // to the suit piece above.
    Piece<game::WeaponData>(100002, "plain", 3, 2);
    // A promoted assault member (102, base 101), a gunner and a medic wearing a career-free piece.
    Member("promoted", 102)->Equip(game::EquipmentPosition::主手武器, Piece<game::WeaponData>(100001, "wornAssault", 6, 7));
    Member("gunner", 201)->Equip(game::EquipmentPosition::主手武器, Piece<game::WeaponData>(100203, "wornGun", 6, 9));
    // The suit's career decides, not the wearer's: this piece is listed under -1 and the medic's
    // own career 301 stays empty.
    Member("medic", 301)->Equip(game::EquipmentPosition::护甲, Piece<game::ArmorData>(200101, "wornFree", 6, 5));
    Member("gunnerTop", 201)->Equip(game::EquipmentPosition::主手武器, Piece<game::WeaponData>(100203, "wornTop", 6, 10));
    EquipmentSuitUpgradeDisplay* display = Make();
    // The order matters. Career 301 empties a list that was filled before, and -1 fills it again,
    // so both the switch to the empty view and the way back are exercised on one display.
    const struct {
        int career;
        std::set<std::string> listed;
    } cases[] = {
        {101, {"assault", "wornAssault"}},
        {201, {"gun", "wornGun"}},
        {301, {}},
        {-1, {"free", "wornFree"}},
    };
    EXPECT_EQ(Listed(display), (std::set<std::string>{"free", "wornFree"})) << "no career chosen at first";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.career);
        ChooseCareer(display->m_CareerFilter.Get(), c.career);
        EXPECT_EQ(Listed(display), c.listed);
        const bool any = !c.listed.empty();
        // The detail window with its select button and the empty window with its smelt button
        // exclude each other, so each pair is checked against the same flag.
        EXPECT_EQ(display->m_DetailWindow->ActiveSelf(), any);
        EXPECT_EQ(display->m_EmptyDetailWindow->ActiveSelf(), !any);
        EXPECT_EQ(Shown(display->m_SelectButton.Get()), any);
        EXPECT_EQ(Shown(display->m_GoSmeltButton.Get()), !any);
        EXPECT_EQ(display->m_ScrollView->m_EmptyObject->ActiveSelf(), !any);
        // A filled list selects its first cell by itself. front() would be undefined on an empty
        // list, hence the guard.
        if (any) {
            ASSERT_TRUE(display->cellDatas().front()->selected);
            EXPECT_EQ(display->selectedEquipmentData(), display->cellDatas().front()->equipmentData);
        }
    }
}

// The rule returns a negative number when its first argument goes first. The keys are tried in
// turn: worn, rank, experience, id, the larger value leading in the last three.
TEST_F(EquipmentSuitUpgradeTest, WornPiecesComeFirstThenRankExperienceAndId) {
    auto wearer = std::make_shared<game::CharacterData>();
    // Builds a bare weapon holding just the four sort keys. The wearer is a local of the test, so
    // it stays alive as long as the pieces that refer to it.
    const auto piece = [&wearer](int id, int rank, int exp, bool worn) {
        auto p = std::make_shared<game::WeaponData>();
        p->id = id;
        p->rank = rank;
        p->exp = exp;
        if (worn) p->owner = wearer;
        return p;
    };
    // Where it can, a case sets a later key against the earlier one: rank 8 with 0 experience
    // still beats rank 7 with 500, and a worn rank 6 beats an unworn rank 9.
    const struct {
        const char* why;
        std::shared_ptr<game::WeaponData> first, second;
    } cases[] = {
        {"a worn rank 6 before an unworn rank 9", piece(100203, 6, 0, true), piece(100203, 9, 0, false)},
        {"the higher rank", piece(100203, 8, 0, false), piece(100203, 7, 500, false)},
        {"more experience", piece(100203, 7, 30, true), piece(100203, 7, 20, true)},
        {"the higher id", piece(300203, 7, 0, false), piece(200403, 7, 0, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Both directions are checked because a sort needs a consistent order: if a goes before b,
        // b may not go before a.
        EXPECT_LT(EquipmentSuitUpgradeDisplay::CellSortRule(*c.first, *c.second), 0);
        EXPECT_GT(EquipmentSuitUpgradeDisplay::CellSortRule(*c.second, *c.first), 0);
    }
    // Two separate objects with equal keys compare as 0, so the rule looks at the values and not
    // at the addresses.
    EXPECT_EQ(EquipmentSuitUpgradeDisplay::CellSortRule(*piece(1, 1, 1, false), *piece(1, 1, 1, false)), 0);
}

// The select and upgrade windows move together by 720 units: one leaves to -720 while the other
// comes from 720 to 0, and the back button reverses it.
TEST_F(EquipmentSuitUpgradeTest, TheWindowsSlideBothWaysOverAQuarterSecond) {
    Piece<game::WeaponData>(100203, "gun", 6, 6);
    EquipmentSuitUpgradeDisplay* display = Make();
    ChooseCareer(display->m_CareerFilter.Get(), 201);
    // The upgrade window stays inactive until a target is chosen, so the click has to activate it
    // before the slide starts.
    EXPECT_FALSE(display->m_UpgradeWindow->GetGameObject()->ActiveSelf());
    display->m_SelectButton->onClick.Invoke();
    EXPECT_TRUE(display->m_UpgradeWindow->GetGameObject()->ActiveSelf());
    EXPECT_EQ(display->m_TargetItem->data()->uuid, "gun");
    // 0.1 of the 0.25 seconds has passed, so the window is visible but has not arrived.
    RunFor(0.1);
    EXPECT_GT(display->m_UpgradeWindow->AnchoredPosition().x, 0) << "still moving";
    // The total is now 0.3 seconds, past the 0.25 the slide takes, so exact end positions can be
    // expected.
    RunFor(0.2);
    EXPECT_FLOAT_EQ(display->m_SelectWindow->AnchoredPosition().x, -720);
    EXPECT_FLOAT_EQ(display->m_UpgradeWindow->AnchoredPosition().x, 0);
    display->m_BackButton->onClick.Invoke();
    RunFor(0.3);
    EXPECT_FLOAT_EQ(display->m_SelectWindow->AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(display->m_UpgradeWindow->AnchoredPosition().x, 720);
}

// Follows the two material slots through fill, cancel and replace. A piece may serve one role at a
// time: target, first material or second material.
TEST_F(EquipmentSuitUpgradeTest, MaterialsExcludeTheTargetAndEachOtherAndAReplacedOneComesBack) {
    // The 50 experience puts gun ahead of a and b at the same rank, which fixes the list as rank7,
    // gun, a, b for the index checks below.
    Piece<game::WeaponData>(100203, "gun", 6, 6, 50);
    Piece<game::WeaponData>(100203, "a", 6, 6);
    Piece<game::WeaponData>(100203, "b", 6, 6);
    Piece<game::WeaponData>(100203, "rank7", 6, 7);
    Piece<game::WeaponData>(100205, "rarity5", 5, 6);
    EquipmentSuitUpgradeDisplay* display = Make();
    ChooseCareer(display->m_CareerFilter.Get(), 201);
    ASSERT_EQ(display->selectedEquipmentData()->uuid, "rank7") << "the highest rank first";
    // The cell is found by uuid and clicked through its callback, as a tap would do, moving the
    // selection away from the default first cell.
    for (const auto& cell : display->cellDatas())
        if (cell->equipmentData->uuid == "gun") cell->clickCallback(cell);
    ASSERT_EQ(display->selectedEquipmentData()->uuid, "gun");
    EXPECT_TRUE(display->cellDatas()[1]->selected) << "rank7, gun, a, b";
    EXPECT_FALSE(display->cellDatas()[0]->selected);
    // Fixes gun as the target; the slots are filled afterwards, since the offered materials depend
    // on it.
    display->SelectTarget();
    auto* first = display->m_MaterialItem1.Get();
    auto* second = display->m_MaterialItem2.Get();

    display->OnMaterialItemClick(first);
    // Materials must match the target's rarity 6 and rank 6: rank7 fails on rank, rarity5 on
    // rarity, and gun is the target itself.
    EXPECT_EQ(Offered(Selector()), (std::set<std::string>{"a", "b"}));
    Pick("a");
    EXPECT_EQ(first->data()->uuid, "a");
    EXPECT_TRUE(first->m_IconRoot->ActiveSelf());
    EXPECT_FALSE(first->m_IconAdd->ActiveSelf());

    display->OnMaterialItemClick(second);
    EXPECT_EQ(Offered(Selector()), (std::set<std::string>{"b"}));
    Pick("");
    // The second slot is still empty, so b remains free for the first slot in the next step.
    EXPECT_EQ(second->data(), nullptr);

    display->OnMaterialItemClick(first);
    // Opening a filled slot does not offer the piece it already holds, so a is missing although
    // this very slot has it.
    EXPECT_EQ(Offered(Selector()), (std::set<std::string>{"b"}));
    Pick("b");
    display->OnMaterialItemClick(second);
    // b took the place of a in the first slot, which frees a and blocks b.
    EXPECT_EQ(Offered(Selector()), (std::set<std::string>{"a"})) << "the replaced piece is offered again";
    Pick("a");

    // A vector this time, because the order is part of the check: target, first slot, second slot.
    std::vector<std::string> chosen;
    for (const auto& piece : display->selectorSelectedEquipments()) chosen.push_back(piece->uuid);
    EXPECT_EQ(chosen, (std::vector<std::string>{"gun", "b", "a"}));
    // Setting the data anew clears both materials but keeps the target, so the chosen list shrinks
    // from three to one.
    display->SetUpgradeData();
    EXPECT_EQ(first->data(), nullptr);
    EXPECT_EQ(display->selectorSelectedEquipments().size(), 1u);
}

// One slot is filled and the other is not, so a check that looked at the first slot alone would
// let this through.
TEST_F(EquipmentSuitUpgradeTest, ConfirmingWithAnEmptySlotHintsAndAsksNothing) {
    Piece<game::WeaponData>(100203, "gun", 6, 6);
    Piece<game::WeaponData>(100203, "a", 6, 6);
    EquipmentSuitUpgradeDisplay* display = Make();
    ChooseCareer(display->m_CareerFilter.Get(), 201);
    display->SelectTarget();
    display->OnMaterialItemClick(display->m_MaterialItem1.Get());
    Pick("a");
    display->m_ConfirmButton->onClick.Invoke();
    RunFor(0.2);
    EXPECT_TRUE(HintShown(Tr("缺少升阶材料")));
    // Accepts a panel that was never created as well as one that exists but is hidden.
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    EXPECT_FALSE(box && box->IsShow());
}

// The text is a yellow title line, then one line for two pieces with the Level1 effect and one for
// four pieces with Level2. Both effects are asked for this gun, since the description takes the
// piece as input.
TEST_F(EquipmentSuitUpgradeTest, TheSuitDescriptionNamesTheSuitAndBothLevelsWithTheirCounts) {
    auto gun = Piece<game::WeaponData>(100203, "gun", 6, 6);
    const std::string text = EquipmentSuitUpgradeDisplay::GetSuitDescription(*gun);
    const auto suit = game::DataBridge::FindEquipmentSuitConfig(100203);
    ASSERT_NE(suit, nullptr);
    using Level = game::EquipmentSuitBuffLevel;
    EXPECT_EQ(text, "<color=yellow>" + Tr("套装") + ": " + Tr("妙手回春") + "</color>\n(2)" +
                        suit->GetBuffDescription(Level::Level1, *gun) + "\n(4)" +
                        suit->GetBuffDescription(Level::Level2, *gun));
}

}  // namespace
