// The member archive: records of every character at full potential in the archive order, the marks
// of characters never owned, and the detail with its arrows through the filtered list.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/screen/Display.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CharacterSimpleInfoPanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/roster/RecordHeroInfoPanel.hpp"
#include "game/roster/RecordMemberPage.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

using engine::Display;

namespace {

// Fills only the id, rarity and career and leaves the other fields at their defaults, which is
// enough for the record and sorting tests and needs no config table.
std::shared_ptr<game::CharacterConfig> ArchiveConfig(int id, int rarity, int career = 101) {
    auto config = std::make_shared<game::CharacterConfig>();
    config->id = id;
    config->rarity = rarity;
    config->career = static_cast<game::Career>(career);
    return config;
}

// Keeps the order of the list. A record's uuid is its character id as text, so whole lists can be
// compared with plain strings.
std::vector<std::string> ArchiveUuids(const game::RecordMemberPage::List& records) {
    std::vector<std::string> uuids;
    for (const auto& r : records) uuids.push_back(r->uuid);
    return uuids;
}

// OpenArchive takes the player's way in, from the main view through the roster to the archive tab,
// and ShownUuid tells which record the detail shows. The tests of pure record building use
// neither.
class MemberArchiveTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        // Puts an empty table in place of the unlock conditions before the main view is opened, so
        // the way to the roster does not hang on them.
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterMainViewContent();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which runs on. That is why
    // the tests check the page from OpenArchive for null.
    void TapOk(const std::string& pathOrLabel) {
        const auto tapped = Display::Tap(pathOrLabel);
        ASSERT_TRUE(tapped.ok) << pathOrLabel << ": " << tapped.message << "\n" << Display::Picture();
    }
    // The roster panel from the main view, on its archive tab.
    game::RecordMemberPage* OpenArchive() {
        // Each tap is followed by half a second on the clock, so the next one meets a screen that
        // has settled. Without a roster panel the result is null.
        Open<game::MainViewPanel>();
        RunFor(0.5);
        TapOk(game::MainViewPanel::MEMBER_ITEM);
        EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::MemberPanel>(); }));
        RunFor(0.5);
        TapOk("RecordTab");
        RunFor(0.5);
        auto* roster = game::UIManager::FindPanel<game::MemberPanel>();
        return roster ? roster->GetPage<game::RecordMemberPage>() : nullptr;
    }
    // Empty text when there is no detail or it holds no data, so Until can poll this before the
    // panel has opened.
    std::string ShownUuid() {
        auto* detail = game::UIManager::FindPanel<game::RecordHeroInfoPanel>();
        return detail && detail->data() ? detail->data()->uuid : "";
    }
};

TEST_F(MemberArchiveTest, ARecordIsTheCharacterAtFullPotential) {
    struct Case {
        int tableRarity, rarity, level;
    };
    // Table rarity 1 stays at 1 with level 40, 2, 3 and 5 all end at 5 with level 120, and only 4
    // reaches 15 with level 300. The result is thus not a rising function of the table value.
    for (const Case c : {Case{1, 1, 40}, Case{2, 5, 120}, Case{3, 5, 120}, Case{4, 15, 300}, Case{5, 5, 120}}) {
        SCOPED_TRACE(c.tableRarity);
        const auto record = game::RecordMemberPage::MakeRecord(ArchiveConfig(2100 + c.tableRarity, c.tableRarity));
        EXPECT_EQ(record->rarity, c.rarity);
        EXPECT_EQ(record->level, c.level);
        EXPECT_EQ(record->uuid, std::to_string(2100 + c.tableRarity));
        EXPECT_EQ(record->id, 2100 + c.tableRarity);
        // A record is not a member in play, so its equipment slots stay empty.
        for (const auto& slot : record->equipments) EXPECT_EQ(slot, nullptr);
    }
}

TEST_F(MemberArchiveTest, RareCharactersComeFirstThenHigherRarityThenLowerId) {
    const auto records = game::RecordMemberPage::MakeRecords({ArchiveConfig(2005, 3), ArchiveConfig(1004, 2),
                                                              ArchiveConfig(2001, 1), ArchiveConfig(1003, 4),
                                                              ArchiveConfig(1001, 4), ArchiveConfig(2002, 4)});
    // 1004 has table rarity 2 yet stands before 2002 with 4, so being rare outweighs rarity.
    // Within a group rarity decides, as 2005 before 2001 shows, and equal rarity falls back to the
    // id, as 1001 before 1003 shows.
    EXPECT_EQ(ArchiveUuids(records), (std::vector<std::string>{"1001", "1003", "1004", "2002", "2005", "2001"}));
}

TEST_F(MemberArchiveTest, EveryAccountSeesTheSameListAndOnlyTheMarksAreThePlayers) {
    // Two characters with a count above zero and one, 2001, with an entry of 0, which has to be
    // treated like no entry at all.
    game::GameData::current->flags.memberRecordDict = {{1002, 5}, {2003, 1}, {2001, 0}};
    game::RecordMemberPage* page = OpenArchive();
    ASSERT_NE(page, nullptr);
    // With no filter set, the page must show the records of the whole character table in the order
    // MakeRecords gives, whatever the account holds.
    EXPECT_EQ(ArchiveUuids(page->GetSortedCharacterDatas()),
              ArchiveUuids(game::RecordMemberPage::MakeRecords(game::CharacterFactory::characterConfigs())));
    EXPECT_EQ(page->GetSortedCharacterDatas().size(), game::CharacterFactory::characterConfigs().size());
    EXPECT_TRUE(game::GameData::current->characterDatas.empty()) << "the roster plays no part";
    // Each record's cell, scrolled into view.
    for (const std::string& uuid : ArchiveUuids(page->GetSortedCharacterDatas())) {
        SCOPED_TRACE(uuid);
        // Read the cell before asking for the next one: the search scrolls the list, and a
        // scrolled list may bind its cells to other records.
        game::RecordMemberCell* cell = page->FindMemberCellByUuid(uuid);
        ASSERT_NE(cell, nullptr);
        const int id = cell->data()->id;
        // 2001 is left out on purpose, because its stored count is 0. The status icon marks the
        // missing characters, so it shows exactly when isGot is false.
        const bool got = id == 1002 || id == 2003;
        EXPECT_EQ(cell->isGot(), got);
        EXPECT_EQ(cell->m_StatusIcon->ActiveSelf(), !got);
    }
}

TEST_F(MemberArchiveTest, WithACareerFilterTheArrowsStepThroughThatCareerOnlyAndWrap) {
    game::RecordMemberPage* page = OpenArchive();
    ASSERT_NE(page, nullptr);
    TapOk("UIRoot/PanelRoot/Normal/MemberPanel/Window/Pages/RecordMemberPage/CareerFilter/突击兵");
    RunFor(0.5);
    const std::vector<std::string> assault = ArchiveUuids(page->GetSortedCharacterDatas());
    // 2011 stands before 2003 although its id is higher, since rarity is compared before the id.
    // The arrows below must follow this order and not that of the ids.
    ASSERT_EQ(assault, (std::vector<std::string>{"1001", "1002", "2011", "2003"}));
    game::RecordMemberCell* first = page->FindMemberCellByUuid("1001");
    ASSERT_NE(first, nullptr);
    first->OnClick();
    ASSERT_TRUE(Until([this] { return ShownUuid() == "1001"; }));
    auto* detail = game::UIManager::FindPanel<game::RecordHeroInfoPanel>();
    // Three steps forward reach the end of the filtered list and the fourth wraps to its start,
    // without stopping at a character of another career.
    for (const char* expected : {"1002", "2011", "2003", "1001"}) {
        detail->SwitchCharacter(true);
        // The detail may need some frames to change, so each step waits for its record before the
        // next one is made.
        ASSERT_TRUE(Until([&] { return ShownUuid() == expected; })) << expected;
        EXPECT_NE(page->FindMemberCellByUuid(expected), nullptr) << "scrolled into view";
    }
    // One step back from the first record must land on the last, 2003.
    detail->SwitchCharacter(false);
    EXPECT_TRUE(Until([&] { return ShownUuid() == "2003"; }));
}

TEST_F(MemberArchiveTest, TheDetailFollowsRareAndUniqueAndShowsNoCombatPower) {
    auto* detail = Open<game::RecordHeroInfoPanel>();
    ASSERT_NE(detail, nullptr);
    // The same open panel is given three records in turn, so a button shown for one must be hidden
    // again for the next that lacks the trait.
    for (const int id : {1001, 2002, 2003}) {
        SCOPED_TRACE(id);
        const auto record = game::RecordMemberPage::MakeRecord(game::CharacterFactory::FindCharacterConfig(id));
        detail->SetData(record);
        EXPECT_EQ(detail->m_StoryBtn->GetGameObject()->ActiveSelf(), record->isRare());
        EXPECT_EQ(detail->m_PortraitButton->GetGameObject()->ActiveSelf(), record->isUnique());
        EXPECT_EQ(detail->m_RarityItem->rarity(), record->rarity);
        EXPECT_EQ(detail->m_LevelLabel->GetText(), "Lv." + std::to_string(record->level));
        EXPECT_EQ(detail->m_NameLabel->GetText(), record->GetName());
        EXPECT_FALSE(detail->m_HpLabel->GetText().empty());
    }
    // Checked twice: no node at this path in the window, and the name nowhere in the picture of
    // the whole screen, which would catch a label placed elsewhere.
    EXPECT_EQ(detail->GetGameObject()->Find("Window/CELabel"), nullptr);
    EXPECT_EQ(Display::Picture().find("CELabel"), std::string::npos);
}

TEST_F(MemberArchiveTest, TheTypeIconsOpenTheirShortInfoBoxes) {
    auto* detail = Open<game::RecordHeroInfoPanel>();
    detail->SetData(game::RecordMemberPage::MakeRecord(game::CharacterFactory::FindCharacterConfig(2002)));
    RunFor(0.2);
    using Base = game::MemberPreviewPanelBase;
    // Member pointers let one loop drive three buttons: each case names the click handler, the
    // icon that belongs to it, and the text and sprite the box must show.
    struct Case {
        void (Base::*click)();
        engine::Ref<engine::Image> Base::*icon;
        std::string text, sprite;
    };
    const auto tr = [](const char* key) { return game::StringExtensions::Translate(key); };
    // The text is the translated kind, a full-width colon and the translated value. For the career
    // of 2002 that joins 职业 and 传令兵.
    for (const Case& c : {Case{&Base::OnBaseCareerBtnClick, &Base::m_BaseCareerIcon, tr("职业") + "：" + tr("传令兵"),
                               "Icon_Career_Class_传令兵"},
                          Case{&Base::OnDamageTypeBtnClick, &Base::m_DamageTypeIcon, tr("伤害类型") + "：" + tr("混合"),
                               "Icon_DamageType_混合"},
                          Case{&Base::OnRaceTypeBtnClick, &Base::m_RaceTypeIcon, tr("种族") + "：" + tr("机械"),
                               "Icon_RaceType_机械"}}) {
        SCOPED_TRACE(c.text);
        (detail->*c.click)();
        ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CharacterSimpleInfoPanel>(); }));
        auto* box = game::UIManager::FindPanel<game::CharacterSimpleInfoPanel>();
        // The box must repeat the sprite of the icon that was clicked, so both are held against
        // the same name.
        EXPECT_EQ((detail->*c.icon)->Sprite(), c.sprite);
        EXPECT_EQ(box->m_TitleImage->Sprite(), c.sprite);
        EXPECT_EQ(box->m_Text->GetText(), c.text);
        // The box has to be gone before the next case, or the wait above would succeed at once on
        // the old one.
        game::UIManager::Hide<game::CharacterSimpleInfoPanel>();
        RunFor(0.5);
    }
}

}  // namespace
