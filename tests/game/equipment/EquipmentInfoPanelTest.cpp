// The equipment pop-up: the lock toggle against the backend, the buttons by context, the upgrade
// preview, the applicable careers or character, the entry lines and the share.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/json/Json.hpp"

#include "game/data/ArmorData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/equipment/EquipmentEntryItem.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/EquipmentLevelUpPanel.hpp"
#include "game/equipment/WarehousePanel.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

namespace {

using game::ItemOperateMode;

// The tests here drive one EquipmentInfoPanel by calling SetData with a piece and an operate mode,
// then read its widgets directly. Pieces come from two sources: AddWeapon makes one that the
// warehouse holds, Piece makes a loose one that it doesn't. That difference, not the mode, decides
// whether the lock toggle appears.
class EquipmentInfoPanelTest : public equipmenttest::EquipmentWorld {
protected:
    // Opens the panel and fills it in one step. The pointer returned is the live panel, so a test
    // can call SetData on it again to move it to another piece or mode without reopening it.
    game::EquipmentInfoPanel* Show(std::shared_ptr<game::ItemDataBase> piece, ItemOperateMode mode) {
        auto* info = Open<game::EquipmentInfoPanel>();
        info->SetData(std::move(piece), mode);
        return info;
    }
    // Builds a piece that belongs to no warehouse. The id has to be set before AutoFill, which
    // takes no argument and can only work from what the piece already holds. Pieces built without
    // a uuid share "x", so a test that tells pieces apart must pass its own.
    template <class T>
    static std::shared_ptr<T> Piece(int id, int rank, const std::string& uuid = "x") {
        auto piece = std::make_shared<T>();
        piece->id = id;
        piece->uuid = uuid;
        piece->rank = rank;
        piece->AutoFill();
        return piece;
    }
    // A missing component counts as not shown, so the helper can be used on optional widgets
    // without a null check.
    static bool Shown(engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }
    // An attribute row is hidden by switching off the label's parent, so the parent's state is
    // read here and not the label's own.
    static bool RowShown(engine::Text* label) { return label->GetGameObject()->Parent()->ActiveSelf(); }
    // Collects the name and value text of each entry line under the root, in the order found, so
    // that one result lets a test check count, order and texts.
    static std::vector<std::pair<std::string, std::string>> Lines(engine::GameObject* root) {
        std::vector<std::pair<std::string, std::string>> lines;
        for (auto* line : root->GetComponentsInChildren<game::EquipmentEntryItem>())
            lines.emplace_back(line->m_EntryLabel->GetText(), line->m_ValLabel->GetText());
        return lines;
    }
    // Installs the backend's reply to a lock request. A test may call it again midway to change
    // the outcome. The flag is captured by value because the handler runs long after this call has
    // returned.
    void AnswerLock(bool succeed) {
        Answer("warehouse", "lockEquipment",
               [succeed](const backend::CallContext&) { return succeed ? Ok("true") : Refused("装备不存在"); });
    }
};

TEST_F(EquipmentInfoPanelTest, TheLockToggleShowsOnlyForAnUnwornPieceOfTheOwnWarehouse) {
    AnswerLock(true);
    // The last argument makes the piece locked, so the toggle must come up already on. That is the
    // case where filling in the toggle could be mistaken for a player's click.
    auto own = AddWeapon("own", 2, true);
    auto* info = Show(own, ItemOperateMode::Warehouse);
    EXPECT_TRUE(Shown(info->m_LockToggle.Get()));
    EXPECT_TRUE(info->m_LockToggle->IsOn());
    auto worn = Piece<game::WeaponData>(100001, 1, "worn");  // on a member: not in the warehouse
    info->SetData(worn, ItemOperateMode::Warehouse);
    EXPECT_FALSE(Shown(info->m_LockToggle.Get()));
    auto shared = Piece<game::WeaponData>(100001, 1, "someone-else");
    info->SetData(shared, ItemOperateMode::ShowOnly);
    EXPECT_FALSE(Shown(info->m_LockToggle.Get()));
    // Leaves time for a request to go out, since a check made at once would pass even if setting
    // the toggle from the data had triggered one.
    RunFor(0.5);
    EXPECT_TRUE(Calls("lockEquipment").empty()) << "showing a piece sends nothing";
}

TEST_F(EquipmentInfoPanelTest, LockingHintsUnlockingIsSilentAndAFailureRestoresTheToggle) {
    AnswerLock(true);
    auto piece = AddWeapon("p", 2);
    auto* warehouse = Open<game::WarehousePanel>();
    auto* info = Show(piece, ItemOperateMode::Warehouse);
    ASSERT_NE(warehouse, nullptr);
    info->m_LockToggle->SetIsOn(true);
    // Waits on the piece's own flag, because the toggle is already on from the call above and
    // would say nothing about the backend's answer.
    ASSERT_TRUE(Until([&] { return piece->isLocked; }));
    EXPECT_TRUE(Until([&] { return HintShown(Tr("装备已锁定")); }));
    ASSERT_EQ(Calls("lockEquipment").size(), 1u);
    // The match covers three neighbouring keys, so it depends on their order in the serialized
    // request as well as on their values.
    EXPECT_NE(Calls("lockEquipment")[0].find(R"("isLocked":true,"uuid":"p","type":1)"), std::string::npos)
        << Calls("lockEquipment")[0];
    // The first hint must have expired before unlocking, or the check for silence below would find
    // it still on screen.
    RunFor(3);  // the hint goes
    info->m_LockToggle->SetIsOn(false);
    ASSERT_TRUE(Until([&] { return !piece->isLocked; }));
    RunFor(0.3);
    EXPECT_FALSE(HintShown(Tr("装备已锁定")));

    // From here on the backend refuses. The piece is unlocked at this point, so the toggle has to
    // go back to off.
    AnswerLock(false);
    info->m_LockToggle->SetIsOn(true);
    // The third call is the refused one, after one lock and one unlock. Waiting for it first
    // matters, because the toggle's return to off is only meaningful once the request has been
    // made.
    ASSERT_TRUE(Until([&] { return Calls("lockEquipment").size() == 3; }));
    ASSERT_TRUE(Until([&] { return !info->m_LockToggle->IsOn(); }));
    // Putting the toggle back is itself a change of its value. The pause gives a fourth request
    // time to show up if that change were treated as a click.
    RunFor(0.5);
    EXPECT_FALSE(piece->isLocked);
    EXPECT_EQ(Calls("lockEquipment").size(), 3u) << "the restored toggle sends nothing more";
    EXPECT_TRUE(Hints().empty());
}

TEST_F(EquipmentInfoPanelTest, HiddenButtonsComeBackByDataAndByTheNextShowing) {
    auto own = AddWeapon("own", 2);
    auto* info = Open<game::EquipmentInfoPanel>();
    // The buttons are switched off before the data is set, and SetData must leave the share button
    // off. The lock toggle is the exception: it appears because the piece is in the warehouse,
    // even in ShowOnly mode.
    info->SetButtonsActive(false)->SetData(own, ItemOperateMode::ShowOnly);
    EXPECT_TRUE(Shown(info->m_LockToggle.Get())) << "the toggle follows the data";
    EXPECT_FALSE(Shown(info->m_ShareButton.Get()));
    info->HideSelf();
    // Gives the panel time to close, so that the next Show is a new showing. The switched-off
    // state must not carry over into it.
    RunFor(1);
    info = Show(own, ItemOperateMode::ShowOnly);
    EXPECT_TRUE(Shown(info->m_ShareButton.Get()));
}

TEST_F(EquipmentInfoPanelTest, ButtonsFollowTheContext) {
    auto piece = AddWeapon("b", 2);
    // The order of the cases matters. Select has no button set of its own and keeps what the
    // previous mode left: after Manufacture only the remanufacture button shows, while after
    // Warehouse the level-up and reform buttons do.
    const struct {
        ItemOperateMode mode;
        bool upLevel, reManufacture, reform;
    } cases[] = {{ItemOperateMode::Warehouse, true, false, true},  {ItemOperateMode::ShowOnly, false, false, false},
                 {ItemOperateMode::Manufacture, false, true, false}, {ItemOperateMode::Select, false, true, false},
                 {ItemOperateMode::Store, false, false, false},      {ItemOperateMode::Warehouse, true, false, true},
                 {ItemOperateMode::Select, true, false, true},       {ItemOperateMode::Upgrade, false, false, false}};
    // One panel serves all the cases; a fresh one for each would lose the previous mode that the
    // Select cases depend on.
    auto* info = Open<game::EquipmentInfoPanel>();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        info->SetData(piece, c.mode);
        EXPECT_EQ(Shown(info->m_UpLevelButton.Get()), c.upLevel);
        EXPECT_EQ(Shown(info->m_ReManufactureButton.Get()), c.reManufacture);
        EXPECT_EQ(Shown(info->m_ReformButton.Get()), c.reform);
    }
}

TEST_F(EquipmentInfoPanelTest, TheUpgradePreviewAddsASubEntryAtRanksSixAndEight) {
    // The rank is the piece's current one. Two sub entries are set below, so three lines mean that
    // the preview added one, as at ranks 6 and 8, and two lines mean that it added none, as at 7.
    const struct {
        int rank;
        std::size_t lines;
    } cases[] = {{6, 3}, {7, 2}, {8, 3}};
    auto* info = Open<game::EquipmentInfoPanel>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        auto piece = Piece<game::WeaponData>(100002, c.rank);
        // Three entries are rolled but only the two named in subEntries belong in the sub list. 速度
        // at 6 previews as +3.00% and 暴击率 at 8 as +4.00%, while 物理输出 stays out of this list.
        piece->entryDict = {{game::EntryType::物理输出, 4}, {game::EntryType::速度, 6}, {game::EntryType::暴击率, 8}};
        piece->subEntries = {game::EntryType::速度, game::EntryType::暴击率};
        info->SetData(piece, ItemOperateMode::Upgrade);
        auto lines = Lines(info->m_SubEntrySpawner.Get());
        // Stops the test on a wrong count, since the checks that follow index into the lines.
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[0], std::make_pair(Tr("速度"), std::string("+3.00%"))) << "at half value";
        EXPECT_EQ(lines[1].second, "+4.00%");
        // The added entry has no type or value yet, so its line consists of placeholders and comes
        // after the known ones.
        if (c.lines == 3) {
            EXPECT_EQ(lines[2], std::make_pair(std::string("???"), std::string("+??%")));
        }
        EXPECT_EQ(info->m_RankLabel->Alignment(), engine::TextAnchor::MiddleRight);
        EXPECT_TRUE(Shown(info->m_PrevireRankLabel.Get()));
    }
    // Uses rank 6 again, where the preview did add a line, but with no sub entries. With nothing
    // left to list, the title must go too, and the rank label returns to the centre.
    info->SetData(Piece<game::WeaponData>(100002, 6), ItemOperateMode::Warehouse);
    EXPECT_EQ(Lines(info->m_SubEntrySpawner.Get()).size(), 0u) << "no preview line outside the upgrade context";
    EXPECT_FALSE(info->m_SubEntryTitle->ActiveSelf());
    EXPECT_EQ(info->m_RankLabel->Alignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_FALSE(Shown(info->m_PrevireRankLabel.Get()));
}

TEST_F(EquipmentInfoPanelTest, TheUpgradePreviewShowsTheNextRanksValuesAndHidesZeroRows) {
    auto piece = Piece<game::WeaponData>(100002, 1);  // the rank table has ranks 1 and 2
    piece->SetLevel(5);
    auto* info = Show(piece, ItemOperateMode::Upgrade);
    // The expected values are worked out on a clone, so the piece on show keeps its rank. The
    // level is read after ChangeRank, so the calculation uses whatever level the clone has at the
    // new rank.
    auto next = piece->Clone();
    next->ChangeRank(2);
    game::UnitAttribute expected;
    next->CalculateAttribute(next->level(), expected);
    const game::UnitAttribute& now = piece->attribute();
    // The row under test needs a value above zero, because a zero attribute hides its row.
    ASSERT_NE(now.physicalDamage, 0u);
    EXPECT_EQ(info->m_PdmgLabel->GetText(), std::to_string(now.physicalDamage));
    EXPECT_EQ(info->m_NewPdmgLabel->GetText(), std::to_string(expected.physicalDamage));
    EXPECT_NE(expected.physicalDamage, now.physicalDamage);
    EXPECT_EQ(info->m_PrevireRankLabel->GetText(), next->GetRankString());
    EXPECT_TRUE(info->m_NewPdmgLabel->GetGameObject()->Parent()->ActiveSelf());
    // Makes sure that the hidden row below is caused by a zero value and not by something else.
    ASSERT_EQ(now.hp, 0u);
    EXPECT_FALSE(RowShown(info->m_HpLabel.Get())) << "a zero attribute hides its row even here";
    EXPECT_TRUE(RowShown(info->m_PdmgLabel.Get()));

    // The same piece outside the upgrade context must lose the column of new values, so SetData
    // has to switch it off and not just leave it unfilled.
    info->SetData(piece, ItemOperateMode::Warehouse);
    EXPECT_FALSE(info->m_NewPdmgLabel->GetGameObject()->Parent()->ActiveSelf());
}

TEST_F(EquipmentInfoPanelTest, ASuitPiecesDescriptionShowsTheUpgradeTextInTheUpgradeContext) {
    auto suitPiece = Piece<game::WeaponData>(100101, 7);  // the all-career suit
    auto* info = Show(suitPiece, ItemOperateMode::Upgrade);
    // The two texts must differ, or the checks in the two modes could not tell which one the label
    // shows.
    ASSERT_NE(suitPiece->GetSuitUpgradeDescription(), suitPiece->GetDescription());
    EXPECT_EQ(info->m_DescLabel->GetText(), suitPiece->GetSuitUpgradeDescription());
    EXPECT_EQ(info->m_TypeLabel->GetText(), Tr("套装") + " " + Tr("机械盾"));
    info->SetData(suitPiece, ItemOperateMode::Warehouse);
    EXPECT_EQ(info->m_DescLabel->GetText(), suitPiece->GetDescription());
}

TEST_F(EquipmentInfoPanelTest, ApplicableCareersByFilterOrSuit) {
    const std::string head = Tr("适用职业") + "：";
    // Turns a career number into its translated name, so that the expected texts follow the
    // language in use and not a fixed wording.
    const auto career = [](int c) { return Tr(game::EnumName(static_cast<game::Career>(c))); };
    // Each expected text is the heading followed by the career names in rising order of their
    // numbers, joined by a full-width comma. The helmet, for example, lists 301, 601 and 701. A
    // suit open to every career shows one general word instead of a list.
    const struct {
        const char* id;
        std::shared_ptr<game::ItemDataBase> piece;
        std::string text;
    } cases[] = {
        {"primary weapon of one career", Piece<game::WeaponData>(100001, 1), head + career(101)},
        {"secondary weapon of two careers", Piece<game::WeaponData>(100301, 1), head + career(201) + "，" + career(801)},
        {"a line's primary weapon", Piece<game::WeaponData>(100601, 1), head + career(401)},
        {"a helmet of three careers", Piece<game::ArmorData>(200301, 1),
         head + career(301) + "，" + career(601) + "，" + career(701)},
        {"an all-career suit armour", Piece<game::ArmorData>(200101, 1), head + Tr("全职业")},
        {"an all-career suit ornament", Piece<game::OrnamentData>(300101, 1), head + Tr("全职业")},
        {"a career suit", Piece<game::ArmorData>(200201, 1), head + career(101)},
    };
    auto* info = Open<game::EquipmentInfoPanel>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        info->SetData(c.piece, ItemOperateMode::ShowOnly);
        EXPECT_EQ(info->m_ApplicableBaseCareersLabel->GetText(), c.text);
    }
}

TEST_F(EquipmentInfoPanelTest, ExclusiveGearShowsItsCharacterBuffAndEntriesAndNoReform) {
    auto gear = std::make_shared<game::ExclusiveData>();
    gear->id = 600001;
    gear->uuid = "g";
    gear->AutoFill();
    // One entry type holds two values. The panel must make one line for the type, not one for each
    // value, which is why a single line is expected below.
    gear->exclusiveEntryDict = {{game::EntryType::生命值, {1, 2}}};
    auto* info = Show(gear, ItemOperateMode::Warehouse);
    EXPECT_EQ(info->m_ApplicableBaseCareersLabel->GetText(), Tr("适用角色") + "：" + Tr("艾琳"));
    EXPECT_TRUE(Shown(info->m_ExclusiveAttributeLabel.Get()));
    EXPECT_EQ(info->m_ExclusiveAttributeLabel->GetText(), gear->GetBuffDescription(0));
    // A weapon in the same Warehouse mode does show the reform button, so it is the kind of piece
    // that hides it here. The level-up button stays.
    EXPECT_FALSE(Shown(info->m_ReformButton.Get()));
    EXPECT_TRUE(Shown(info->m_UpLevelButton.Get()));
    EXPECT_FALSE(RowShown(info->m_HpLabel.Get()));
    const auto lines = Lines(info->m_EntrySpawner.Get());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, Tr("生命值"));
    EXPECT_FALSE(info->m_SubEntryTitle->ActiveSelf());
}

TEST_F(EquipmentInfoPanelTest, EntryLinesFollowTheRaritysCountWithPlaceholders) {
    auto* info = Open<game::EquipmentInfoPanel>();
    auto rolled = Piece<game::WeaponData>(100002, 1);  // rarity 3: two lines
    // Only 物理输出 counts as a main entry, as 速度 is named a sub entry on the next line. Rarity 3
    // gives two lines, so one is filled and the other is a placeholder.
    rolled->entryDict = {{game::EntryType::物理输出, 4.5f}, {game::EntryType::速度, 2}};
    rolled->subEntries = {game::EntryType::速度};
    info->SetData(rolled, ItemOperateMode::ShowOnly);
    auto lines = Lines(info->m_EntrySpawner.Get());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_pair(Tr("物理输出"), std::string("+4.50%")));
    EXPECT_EQ(lines[1], std::make_pair(std::string("???"), std::string("+??%"))) << "fewer main entries than lines";
    // The lines follow the record's order of the entries, not the order of their types.
    auto unsorted = Piece<game::WeaponData>(100002, 1);
    // Parsed from text so that the order of the keys is the record's own. Key 10 comes before key
    // 0, so a container sorted by type would swap the two lines and fail the checks.
    unsorted->entryDict = engine::json::FromJsonOrThrow<game::EntryDict>(R"({"10": 2, "0": 4.5})");
    info->SetData(unsorted, ItemOperateMode::ShowOnly);
    lines = Lines(info->m_EntrySpawner.Get());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, Tr("暴击率"));
    EXPECT_EQ(lines[1].first, Tr("物理输出"));
    auto bare = Piece<game::WeaponData>(100001, 1);  // rarity 2: one line, no entries rolled
    info->SetData(bare, ItemOperateMode::ShowOnly);
    lines = Lines(info->m_EntrySpawner.Get());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, "???");
    EXPECT_TRUE(info->m_EntryTitle->ActiveSelf());
}

TEST_F(EquipmentInfoPanelTest, LevelUpAtTheTopOnlyHintsAndShareHandsThePieceToTheChat) {
    auto piece = AddWeapon("top", 2);
    // Puts the piece at its highest level, where UpLevel must stop at a hint and leave the info
    // panel open.
    piece->SetLevel(piece->maxLevel());
    auto* info = Show(piece, ItemOperateMode::Warehouse);
    info->UpLevel();
    RunFor(0.5);
    EXPECT_TRUE(HintShown(Tr("已达到当前品质的最高等级")));
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::EquipmentLevelUpPanel>());
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::EquipmentInfoPanel>());

    // The warehouse is opened so that sharing has a second panel to close besides the info panel.
    Open<game::WarehousePanel>();
    info->OnShareButtonClick();
    EXPECT_EQ(game::ChatPanel::sharedEquipment(), piece);
    // Closing takes a moment, so both panels are checked only after a pause. The shared piece is
    // available at once and is checked before it.
    RunFor(1);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::EquipmentInfoPanel>());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::WarehousePanel>());
}

}  // namespace
