// The level-up panel without the backend: the preview's bar and lines, the materials and their cells,
// auto-fill and the confirm rules, over the shipped level tables (rank r needs 10 x (L + 1) x r from
// level L; rarity 1 stops at 10, reached at 550 for rank 1).
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.hpp"
#include "game/data/DataBridge.hpp"
#include "game/equipment/EquipmentLevelUpAttrItem.hpp"
#include "game/equipment/EquipmentLevelUpBottomItem.hpp"
#include "game/equipment/EquipmentLevelUpDebrisItem.hpp"
#include "game/equipment/EquipmentLevelUpItemBase.hpp"
#include "game/equipment/EquipmentLevelUpItemData.hpp"
#include "game/equipment/ExclusiveEntryItem.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentLevelUpFixture.hpp"

namespace {

using game::EquipmentCrystalType;
using game::EquipmentLevelUpItemData;
using game::EquipmentLevelUpPanel;

// Lookups go through the panel's current material list, so they need OpenFor or SetData first and
// must be repeated after the target changes. A null result means that the panel does not offer the
// material, which several tests check on purpose.
class EquipmentLevelUpTest : public equipmenttest::EquipmentLevelUpWorld {
protected:
    std::shared_ptr<EquipmentLevelUpItemData> Material(const std::string& uuid) const {
        for (const auto& m : panel->bottomDatas())
            if (m->isEquipment && m->equipmentData->uuid == uuid) return m;
        return nullptr;
    }
    std::shared_ptr<EquipmentLevelUpItemData> Stack(EquipmentCrystalType type) const {
        for (const auto& m : panel->bottomDatas())
            if (!m->isEquipment && m->crystalType == type) return m;
        return nullptr;
    }
    // Matches cells by the identity of the shared material object, not by its uuid. The `true`
    // includes inactive cells in the search.
    game::EquipmentLevelUpBottomItem* CellOf(const std::shared_ptr<EquipmentLevelUpItemData>& material) const {
        for (auto* cell : panel->GetGameObject()->GetComponentsInChildren<game::EquipmentLevelUpBottomItem>(true))
            if (cell->itemData() == material) return cell;
        return nullptr;
    }
    // Calls the click handler directly with a default event, so neither hit testing nor the cell's
    // place in the scroll view matters.
    template <class T>
    static void Click(T* item) {
        engine::PointerEventData e;
        item->OnPointerClick(e);
    }
    // The line index is not checked against the number of attribute lines; callers pass 0 or loop
    // up to the size.
    bool AfterShown(std::size_t line) const {
        return panel->m_AttrItems[line]->m_AfterLabel->GetGameObject()->ActiveSelf();
    }
    bool RemainShown() const { return panel->m_RemainLabel->GetGameObject()->ActiveSelf(); }
};

// Ordinary pieces of rank 1 need 10, 20, 30 and so on. Feeding 40 from 0 pays 10 + 20 for level 2
// and leaves 10 of the next 30, while feeding 30 lands on level 2 exactly and shows the 20 just
// completed as 20/20. Exclusive gear differs on a threshold: at 450 it shows the 180 that the next
// level needs.
TEST_F(EquipmentLevelUpTest, PreviewBarsFollowTheLevelRulesOfEachKind) {
    struct Case {
        const char* name;
        bool exclusive;
        int rarity, rank, exp, fed;
        int level, barValue, barMax, returned;
        bool isMax;
    };
    // The returned amount is what lies past the maximum: 469 + 120 - 550 = 39 and 515 + 120 - 550
    // = 85. A piece already at 550 takes nothing, so its 40 do not count as returned, and
    // exclusive gear returns 0 however far it overshoots.
    const Case cases[] = {
        {"below a threshold", false, 1, 1, 0, 40, 2, 10, 30, 0, false},
        {"exactly on a threshold: the completed level's bar", false, 1, 1, 0, 30, 2, 20, 20, 0, false},
        {"nothing fed", false, 1, 1, 15, 0, 1, 5, 20, 0, false},
        {"39 past the maximum", false, 1, 1, 469, 120, 10, 100, 100, 39, true},
        {"85 past the maximum", false, 1, 1, 515, 120, 10, 100, 100, 85, true},
        {"at the maximum feeds nothing", false, 1, 1, 550, 40, 10, 100, 100, 0, true},
        {"exclusive on a threshold: the next level's need", true, 4, 1, 0, 450, 6, 180, 180, 0, false},
        {"exclusive past its maximum returns nothing", true, 4, 1, 0, 2000, 8, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<game::EquipmentDataBase> piece;
        if (c.exclusive) piece = AddExclusive("p", c.rarity, c.exp);
        else piece = AddPiece("p", c.rarity, c.rank, c.exp);
        // The preview is computed from the piece and the fed amount alone, with no panel open.
        // Pieces of earlier cases may therefore stay in the warehouse under the same uuid.
        const EquipmentLevelUpPanel::Preview p = EquipmentLevelUpPanel::ComputePreview(*piece, c.fed);
        EXPECT_EQ(p.level, c.level);
        EXPECT_EQ(p.barValue, c.barValue);
        EXPECT_EQ(p.barMax, c.barMax);
        EXPECT_EQ(p.returned, c.returned);
        EXPECT_EQ(p.isMaxLevel, c.isMax);
    }
}

TEST_F(EquipmentLevelUpTest, AThresholdShowsAFullBarAndTakingTheMaterialBackHidesTheAfterValues) {
    auto target = AddPiece("t", 1, 1, 0);
    AddPiece("m", 1, 1, 20);  // worth 20 + need(0) = 30, exactly level 2
    OpenFor(target);
    Click(CellOf(Material("m"))->m_EquipItem.Get());
    // The 30 experience reach level 2 exactly, so the label and the slider show the finished 20 of
    // level 1 to 2 and not 0/30.
    EXPECT_EQ(ExpText(), "20/20(+30)");
    EXPECT_FLOAT_EQ(panel->m_PreviewSlider->Value(), panel->m_PreviewSlider->MaxValue());
    EXPECT_TRUE(AfterShown(0));
    EXPECT_EQ(panel->m_AttrItems[0]->m_AfterLabel->GetText(), "+ 2");
    // The part after the slash is the 100000 gold given in the fixture's SetUp, cut to a unit
    // string the same way as the panel does it.
    EXPECT_EQ(panel->m_GoldNeededLabel->GetText(), "300/" + game::BigIntegerExtensions::ToUnitString(100000, 6));

    // Taking the only material back must return the preview to level 0 with nothing added, and
    // hide the after value on each attribute line, not just on the first.
    CellOf(Material("m"))->m_EquipItem->OnMinusBtnClick();
    EXPECT_EQ(ExpText(), "0/10(+0)");
    for (std::size_t line = 0; line < panel->m_AttrItems.size(); ++line) EXPECT_FALSE(AfterShown(line)) << line;
}

TEST_F(EquipmentLevelUpTest, ExclusiveGearPreviewsEntriesToComeAndHidesThemWhenTakenBack) {
    auto target = AddExclusive("x", 4, 0);
    // Assigned after AddExclusive, so it replaces whatever AutoFill put there and the piece starts
    // with exactly one entry line.
    target->exclusiveEntryDict = {{game::EntryType::物理输出, {0.5f}}};
    AddExclusive("m", 3, 63);  // floor(0.8 x 63) + 400 = 450: level 6 exactly
    OpenFor(target);
    EXPECT_FALSE(panel->m_GoldNeededObject->ActiveSelf());
    ASSERT_EQ(panel->m_ExclusiveEntryItems.size(), 1u);
    ASSERT_EQ(Stack(EquipmentCrystalType::初级装备结晶), nullptr) << "exclusive gear lists no stacks";

    // The 450 raise the gear to level 6. The line it already has is marked as an upgrade and the
    // two added lines as new entries; gold and the return line stay hidden for exclusive gear.
    Click(CellOf(Material("m"))->m_EquipItem.Get());
    EXPECT_EQ(ExpText(), "180/180(+450)");
    ASSERT_EQ(panel->m_ExclusiveEntryItems.size(), 3u) << "one entry and five levels, three lines at most";
    EXPECT_TRUE(panel->m_ExclusiveEntryItems[0]->m_UpgradeTips->ActiveSelf());
    EXPECT_TRUE(panel->m_ExclusiveEntryItems[1]->m_NewEntryTips->ActiveSelf());
    EXPECT_TRUE(panel->m_ExclusiveEntryItems[2]->m_NewEntryTips->ActiveSelf());
    EXPECT_FALSE(RemainShown());
    EXPECT_FALSE(panel->m_GoldNeededObject->ActiveSelf());

    CellOf(Material("m"))->m_EquipItem->OnMinusBtnClick();
    // The two preview lines must be gone again, not merely lose their marks, and the remaining
    // line drops its upgrade tip.
    ASSERT_EQ(panel->m_ExclusiveEntryItems.size(), 1u);
    EXPECT_FALSE(panel->m_ExclusiveEntryItems[0]->m_UpgradeTips->ActiveSelf());
    EXPECT_FALSE(AfterShown(0));
}

TEST_F(EquipmentLevelUpTest, ExclusiveGearGivenAtOnceGetsItsEntryLinesWhenTheTemplateHasLoaded) {
    auto target = AddExclusive("x", 4, 0);
    target->exclusiveEntryDict = {{game::EntryType::物理输出, {0.5f}}, {game::EntryType::生命值, {0.2f}}};
    // OpenFor is bypassed because it waits before SetData. Here the data arrives right after
    // opening, and the entry lines have to appear once the following frames have run.
    panel = Open<EquipmentLevelUpPanel>();
    panel->SetData(target);
    RunFor(0.2);
    ASSERT_EQ(panel->m_ExclusiveEntryItems.size(), 2u);
    EXPECT_EQ(panel->m_ExclusiveEntryItems[1]->m_EntryLabel->GetText(), Tr("生命值"));
}

TEST_F(EquipmentLevelUpTest, ThePreviewPastTheMaximumShowsTheReturnLine) {
    struct Case {
        int exp;
        const char* line;
    };
    // A piece worth 120 carries level 9 at 469 and 515 to 39 and 85 past the 550 of level 10.
    for (const Case c : {Case{469, "×0"}, Case{515, "×2"}}) {
        SCOPED_TRACE(c.exp);
        // Each round starts from an empty warehouse; otherwise the "t" and "m" of the round before
        // would be listed as materials, and Material("m") could return the old one.
        game::GameData::current->itemDataDict.clear();
        auto target = AddPiece("t", 1, 1, c.exp);
        // Its worth is its own 110 plus the 10 that rank 1 needs at level 0, which gives the 120
        // of the table above.
        AddPiece("m", 1, 1, 110);
        OpenFor(target);
        Click(CellOf(Material("m"))->m_EquipItem.Get());
        ASSERT_TRUE(RemainShown());
        // The overflow is paid back in whole debris worth 40 each: 39 is less than one and gives
        // ×0, while 85 gives ×2 and the last 5 are not shown.
        EXPECT_EQ(panel->m_RemainLabel->GetText(), Tr("返还") + " " + Tr("初级装备结晶") + " " + c.line);
        EXPECT_TRUE(panel->isMaxLevel());
        EXPECT_EQ(panel->GetExpNeeded(), 0);
        // The panel is closed and given time to go before the next round opens it for another
        // target.
        panel->HideSelf();
        RunFor(0.5);
    }
}

// One debris is worth 40, so three taps add 120, the fourth is ignored because the stack is used
// up, and one minus leaves 80. The piece then adds 10 for 90, and a second tap on it changes
// nothing because a piece is either in or out.
TEST_F(EquipmentLevelUpTest, StacksAreTappedUnitByUnitAndPiecesWhole) {
    auto target = AddPiece("t", 1, 1, 0);
    AddStack<game::MaterialData>(408001, 3);
    AddPiece("rank1", 1, 1, 0);
    AddWeapon("locked", 1, true);
    OpenFor(target);
    ASSERT_EQ(panel->bottomDatas().size(), 2u) << "debris and one piece: no crystals, no locked piece, not itself";
    EXPECT_FALSE(panel->bottomDatas()[0]->isEquipment);
    EXPECT_EQ(Material("locked"), nullptr);
    EXPECT_EQ(Material("t"), nullptr);

    auto* debris = CellOf(Stack(EquipmentCrystalType::初级装备结晶))->m_DebrisItem.Get();
    EXPECT_EQ(debris->m_CountLabel->GetText(), "3");
    for (int i = 0; i < 3; ++i) Click(debris);
    EXPECT_EQ(debris->m_CountLabel->GetText(), "3/3");
    Click(debris);
    EXPECT_EQ(debris->m_CountLabel->GetText(), "3/3");
    EXPECT_EQ(panel->previewExpAdded(), 120);
    debris->OnMinusBtnClick();
    EXPECT_EQ(debris->m_CountLabel->GetText(), "2/3");
    EXPECT_EQ(panel->previewExpAdded(), 80);

    auto* piece = CellOf(Material("rank1"))->m_EquipItem.Get();
    Click(piece);
    EXPECT_EQ(panel->previewExpAdded(), 90) << "a rank-1 piece at 0 adds need(0) of rank 1";
    EXPECT_TRUE(piece->m_MinusBtn->GetGameObject()->ActiveSelf());
    Click(piece);
    EXPECT_EQ(panel->previewExpAdded(), 90) << "tapping a picked piece again adds nothing";
    piece->OnMinusBtnClick();
    EXPECT_EQ(panel->previewExpAdded(), 80);
}

// Ordinary pieces add the level 0 need of their rank to their experience: 0 + 10 for rank 1 and 55
// + 30 for rank 3. Exclusive gear counts 0.8 of its experience plus a base by rarity, here 100 +
// 600 = 700.
TEST_F(EquipmentLevelUpTest, APieceIsWorthItsExperienceAndTheBaseOfItsKind) {
    AddPiece("target", 1, 1, 0);
    const EquipmentLevelUpItemData ordinary(AddPiece("o", 1, 1, 0));
    EXPECT_EQ(ordinary.GetEquipmentExp(), 10);
    const EquipmentLevelUpItemData rank3(AddPiece("r3", 1, 3, 55));
    EXPECT_EQ(rank3.GetEquipmentExp(), 85);
    const EquipmentLevelUpItemData exclusive(AddExclusive("e", 4, 125));
    EXPECT_EQ(exclusive.GetEquipmentExp(), 700);
}

// Debris goes first at 40 each, then crystals at 1000. From 450 the next level is 100 away: two
// debris give 80, and the missing 20 cost a whole crystal. For rank 10 the levels end at 4500,
// 5500 and 6600, so 4500 needs 1000 or one crystal, and 5599 needs 1001 or two.
TEST_F(EquipmentLevelUpTest, AutoFillTopsThePreviewUpToTheNextLevel) {
    struct Case {
        const char* name;
        int rarity, rank, exp, debris, crystals;
        int usedDebris, usedCrystals;
    };
    const Case cases[] = {
        {"a need of 100 takes both debris and goes on to the crystals", 1, 1, 450, 2, 1, 2, 1},
        {"a need of 1000 without debris takes one crystal", 2, 10, 4500, 0, 3, 0, 1},
        {"a need of 1001 takes two", 2, 10, 5599, 0, 3, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::GameData::current->itemDataDict.clear();
        auto target = AddPiece("t", c.rarity, c.rank, c.exp);
        if (c.debris) AddStack<game::MaterialData>(408001, c.debris);
        AddStack<game::MaterialData>(408002, c.crystals);
        OpenFor(target);
        panel->OnAutoFillBtnClick();
        const auto debris = Stack(EquipmentCrystalType::初级装备结晶);
        // A case without debris adds no stack, so the lookup gives null and counts as zero used.
        // Each case has crystals, which is why the next check reads its stack directly.
        EXPECT_EQ(debris ? debris->useCount : 0, c.usedDebris);
        EXPECT_EQ(Stack(EquipmentCrystalType::高级装备结晶)->useCount, c.usedCrystals);
        panel->HideSelf();
        RunFor(0.5);
    }
}

TEST_F(EquipmentLevelUpTest, AutoFillSkipsValuablePiecesAndHintsAtTheMaximum) {
    auto target = AddPiece("t", 1, 1, 0);
    // Rarity 5 is what makes auto-fill pass this piece over; the plain piece is worth the 10 that
    // level 1 needs.
    AddPiece("valuable", 5, 1, 0);
    AddPiece("plain", 1, 1, 0);
    OpenFor(target);
    panel->OnAutoFillBtnClick();
    EXPECT_FALSE(Material("valuable")->isUsed);
    EXPECT_TRUE(Material("plain")->isUsed);
    Click(CellOf(Material("valuable"))->m_EquipItem.Get());
    EXPECT_TRUE(Material("valuable")->isUsed) << "picked by hand";

    // The same panel gets a piece already at its maximum of 550. The earlier picks must be cleared
    // by the new target, and auto-fill may only hint, so no material is in use at the end.
    auto top = AddPiece("top", 1, 1, 550);
    panel->SetData(top);
    panel->OnAutoFillBtnClick();
    EXPECT_TRUE(HintSoon(Tr("升级经验已达到最大")));
    EXPECT_TRUE(std::none_of(panel->bottomDatas().begin(), panel->bottomDatas().end(),
                             [](const auto& m) { return m->isUsed; }));
}

TEST_F(EquipmentLevelUpTest, ConfirmNeedsMaterialsAndBelowTheMaximumAndAsksWhenExclusiveGearOverflows) {
    auto target = AddPiece("t", 1, 1, 0);
    OpenFor(target);
    panel->OnConfirmBtnClick();
    EXPECT_TRUE(HintSoon(Tr("请选择升级所需材料")));
    // Still no material is picked, yet the hint is about the maximum level: that rule is checked
    // before the one asking for materials.
    panel->SetData(AddPiece("top", 1, 1, 550));
    panel->OnConfirmBtnClick();
    EXPECT_TRUE(HintSoon(Tr("已达到最大等级")));

    auto gear = AddExclusive("x", 4, 0);
    AddExclusive("big", 5, 2000);  // 1600 + 1000, past the 840 of level 8
    panel->SetData(gear);
    Click(CellOf(Material("big"))->m_EquipItem.Get());
    // Overflowing exclusive gear returns nothing, so the panel asks first. The box has to be up
    // while the list of level-up calls is still empty.
    panel->OnConfirmBtnClick();
    RunFor(0.5);
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsShow());
    EXPECT_TRUE(Calls("levelUpEquipment").empty()) << "nothing sent before the player confirms";
}

}  // namespace
