// The member page's order, slots and price, and the member detail's level-up, from the main view's
// member tab against the local backend's stored state.
#include <optional>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/roster/MemberGridView.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

using engine::Display;

namespace {

namespace json = boost::json;

std::shared_ptr<game::CharacterData> PanelMember(const std::string& uuid, int rarity, int level = 1, int id = 1001) {
    auto m = std::make_shared<game::CharacterData>();
    m->uuid = uuid;
    m->id = id;
    m->rarity = rarity;
    m->level = level;
    m->career = static_cast<game::Career>(101);
    return m;
}

// Tests reach the roster through the main view's tab, or open a detail directly, and compare
// client values with the backend's stored text. Give creates `entry` and seeds both sides, so it
// must come before Stored and MemberCalls.
class MemberPanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterMainViewContent();
    }
    // Client and backend hold the same members, 100000 gold and 1000 books.
    void Give(const std::vector<std::shared_ptr<game::CharacterData>>& members, int badges = 0) {
        json::array stored;
        for (const auto& m : members) {
            // Appends to the current list, so a second Give in one test needs the list cleared
            // first, as the loop in the promotion test does.
            game::GameData::current->characterDatas.push_back(m);
            stored.push_back(json::object{{"uuid", m->uuid}, {"id", m->id}, {"level", m->level},
                                          {"rarity", m->rarity}, {"career", 101},
                                          {"equipments", json::array(6)}});
        }
        game::GameData::current->gold = 100000;
        game::GameData::current->expBook = 1000;
        game::GameData::LoadCurrent(game::GameData::current);
        AwaitUploads();
        entry.emplace(server, "assets/Backend");
        for (const char* command : backend::EntryService::ACTIVITY_COMMANDS)
            entry->SetActivityDuration(command, "2020-01-01T00:00:00+08:00", "2020-01-05T23:59:59+08:00");
        entry->SetGameData("u1", json::serialize(json::object{{"gold", "100000"},
                                                              {"expBook", 1000},
                                                              {"snowFoxBadge", badges},
                                                              {"memberCapacity", 60},
                                                              {"characterDatas", stored}}));
        // Set apart from the stored badges but to the same number, so that after a purchase both
        // sides can be checked against one balance.
        game::DataBridge::snowFoxBadge.SetValue(badges);
    }
    // A detail still shown uploads when the world's reset hides it; its answer must come while the
    // stored state still stands.
    void TearDown() override {
        game::UIManager::Hide<game::CharacterInfoPanel>();
        AwaitUploads();
        ScreenWorldTest::TearDown();
    }
    // The backend's handlers use the entry service: it is replaced only once no upload runs.
    void AwaitUploads() {
        if (auto* info = game::UIManager::FindPanel<game::CharacterInfoPanel>()) {
            EXPECT_TRUE(Until([info] { return !info->isUploading(); }));
        }
    }
    json::object Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }
    std::vector<std::string> MemberCalls(const char* command) const {
        std::vector<std::string> calls;
        for (const std::string& p : entry->Params("member"))
            if (json::parse(p).at("command") == command) calls.push_back(p);
        return calls;
    }
    // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore wrap
    // it in ASSERT_NO_FATAL_FAILURE where going on would be pointless. The screen's picture joins
    // the message to show what was there to tap.
    void TapOk(const std::string& pathOrLabel) {
        const auto tapped = Display::Tap(pathOrLabel);
        ASSERT_TRUE(tapped.ok) << pathOrLabel << ": " << tapped.message << "\n" << Display::Picture();
    }
    // Uses EXPECT because ASSERT cannot return from a function with a result. Null may come back
    // when the page did not open, so the tests check the pointer before using it.
    game::MemberPanel* OpenRoster() {
        Open<game::MainViewPanel>();
        RunFor(0.5);
        TapOk(game::MainViewPanel::MEMBER_ITEM);
        EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::MemberPanel>(); }));
        RunFor(0.5);
        return game::UIManager::FindPanel<game::MemberPanel>();
    }

    std::optional<backend::EntryService> entry;
};

// The price is 50 up to 67, then rises by 50 for each 8 slots: 68 gives 100, 76 gives 150, 100
// gives 300, and 400 still gives 300. The cases sit on both edges of the steps, so a boundary
// moved by one is noticed.
TEST_F(MemberPanelTest, ExpansionPriceFollowsTheBoughtCapacity) {
    struct Case {
        int capacity, price;
    };
    // The BT edition multiplies every step by 50.
    for (const Case c : {Case{0, 50}, Case{52, 50}, Case{60, 50}, Case{67, 50}, Case{68, 100}, Case{75, 100},
                         Case{76, 150}, Case{83, 150}, Case{84, 200}, Case{91, 200}, Case{92, 250}, Case{99, 250},
                         Case{100, 300}, Case{400, 300}}) {
        SCOPED_TRACE(c.capacity);
        EXPECT_EQ(game::MemberPanel::ExpandCost(c.capacity, false), c.price);
        EXPECT_EQ(game::MemberPanel::ExpandCost(c.capacity, true), c.price * 50);
    }
}

TEST_F(MemberPanelTest, TheBTEditionPanelAsksFiftyTimesThePrice) {
    Give({});
    game::GameData::current->memberCapacity = 68;
    // The flag is global, so it is switched back before the first ASSERT; an early return there
    // would otherwise leave it on for later tests.
    game::GlobalDefine::isBTServer = true;
    game::MemberPanel* panel = OpenRoster();
    game::GlobalDefine::isBTServer = false;
    ASSERT_NE(panel, nullptr);
    // Capacity 68 costs 100, and times 50 that is 5000. The flag is already off here, so the panel
    // must have worked out its price while opening.
    EXPECT_EQ(panel->currentExpandCost(), 5000);
}

TEST_F(MemberPanelTest, TeamThenRarityThenCombatPowerAndEmptySlotsToTheCapacity) {
    auto team = PanelMember("team", 1), rare = PanelMember("rare", 5), weak = PanelMember("weak", 3, 1), strong = PanelMember("strong", 3, 3);
    // The team member has the lowest rarity of the four, so its first place can come only from the
    // battle team, which refers to it by uuid.
    game::GameData::current->battleTeamDict[game::BattleFieldType::主战场][0] = "team";
    const auto sorted = game::MemberPanel::SortedMembers({weak, rare, team, strong});
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0], team);
    EXPECT_EQ(sorted[1], rare);
    EXPECT_EQ(sorted[2], strong);
    EXPECT_EQ(sorted[3], weak);

    // Four members padded to 6 gain two nulls at the end, which stand for empty slots. With a
    // capacity of 3 the list keeps its four entries.
    EXPECT_EQ(game::MemberPanel::PadToCapacity(sorted, 6).size(), 6u);
    EXPECT_EQ(game::MemberPanel::PadToCapacity(sorted, 6)[4], nullptr);
    EXPECT_EQ(game::MemberPanel::PadToCapacity(sorted, 3).size(), 4u) << "nothing is cut";
}

TEST_F(MemberPanelTest, AnEmptyRosterShowsTheCapacityInLabelAndSlots) {
    Give({});
    game::MemberPanel* panel = OpenRoster();
    ASSERT_NE(panel, nullptr);
    const int capacity = game::DataBridge::GetMemberActualCapacity();
    EXPECT_EQ(panel->capacityLabel->GetText(),
              game::StringExtensions::Translate("容量") + "：0/" + std::to_string(capacity));
    EXPECT_EQ(panel->displayDatas().size(), static_cast<std::size_t>(capacity));
    EXPECT_EQ(panel->m_GridView->contents().size(), static_cast<std::size_t>(capacity));
}

TEST_F(MemberPanelTest, AConfirmedExpansionPaysAndAddsFourSlotsAShortBalanceOnlyHints) {
    // 60 badges pay one expansion at 50 and leave 10, too few for the second, so one test covers
    // both outcomes.
    Give({}, 60);
    // Loaded beforehand so that the box can appear within the short waits below.
    ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    game::MemberPanel* panel = OpenRoster();
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(TapOk(Display::PathOf(panel->topUnlockButton->GetGameObject())));
    RunFor(0.5);
    ASSERT_NO_FATAL_FAILURE(TapOk(game::StringExtensions::Translate("确认")));
    ASSERT_TRUE(Until([] { return game::GameData::current->memberCapacity == 64; }));
    RunFor(0.5);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 10);
    EXPECT_EQ(Stored().at("snowFoxBadge").as_int64(), 10);
    EXPECT_EQ(Stored().at("memberCapacity").as_int64(), 64);
    EXPECT_EQ(panel->displayDatas().size(), 64u);
    EXPECT_EQ(panel->capacityLabel->GetText(), game::StringExtensions::Translate("容量") + "：0/64");
    EXPECT_EQ(panel->currentExpandCost(), 50);

    // The confirmation still appears with 10 badges held; the refusal comes after it is confirmed.
    ASSERT_NO_FATAL_FAILURE(TapOk(Display::PathOf(panel->topUnlockButton->GetGameObject())));
    RunFor(0.5);
    ASSERT_NO_FATAL_FAILURE(TapOk(game::StringExtensions::Translate("确认")));
    // Gives a wrongly sent request time to arrive; checking at once would prove nothing.
    RunFor(1);
    EXPECT_EQ(MemberCalls("expandCapacity").size(), 1u) << "no call for a short balance";
    EXPECT_EQ(game::GameData::current->memberCapacity, 64);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 10);
}

TEST_F(MemberPanelTest, LevelUpsFromTheRosterAreUploadedOnceOnHide) {
    Give({PanelMember("a", 4), PanelMember("b", 1)});
    game::MemberPanel* panel = OpenRoster();
    ASSERT_NE(panel, nullptr);
    game::MemberCell* cell = panel->FindMemberCellByUuid("a");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(panel->FindMemberCellByUuid("nobody"), nullptr);
    ASSERT_NO_FATAL_FAILURE(TapOk(Display::PathOf(cell->GetGameObject())));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CharacterInfoPanel>(); }));
    RunFor(0.5);
    auto* info = game::UIManager::FindPanel<game::CharacterInfoPanel>();
    ASSERT_EQ(info->data()->uuid, "a");
    // Level 1 to 2 costs 1000 gold and 10 books, 2 to 3 1150 and 13.
    EXPECT_EQ(info->m_GoldLevelUpNeedLabel->GetText(), "1000/100K");
    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(TapOk(Display::PathOf(info->m_LevelUpButton->GetGameObject())));
        RunFor(0.1);
    }
    EXPECT_EQ(info->data()->level, 3);
    // Two levels cost 1000 + 1150 = 2150, which leaves 97850. The backend's stored gold at the end
    // of the test must come to the same figure.
    EXPECT_EQ(game::DataBridge::gold.Value(), game::BigInteger(100000 - 1000 - 1150));
    EXPECT_EQ(game::GameData::current->expBook, game::BigInteger(1000 - 10 - 13));
    EXPECT_TRUE(MemberCalls("levelUp").empty()) << "nothing is sent before the hide";

    // Hiding is what sends the gained levels, as one request with the final level 3 and not one
    // per press.
    info->HideSelf();
    ASSERT_TRUE(Until([this] { return !MemberCalls("levelUp").empty(); }));
    RunFor(0.5);
    ASSERT_EQ(MemberCalls("levelUp").size(), 1u);
    EXPECT_EQ(json::parse(MemberCalls("levelUp")[0]).at("newLevel").as_int64(), 3);
    EXPECT_TRUE(MemberCalls("refreshEquipments").empty()) << "no slot changed";
    const json::object stored = Stored();
    EXPECT_EQ(stored.at("characterDatas").at(0).at("level").as_int64(), 3);
    EXPECT_EQ(stored.at("gold").as_string(), "97850");
}

TEST_F(MemberPanelTest, TheArrowsWrapAroundTheSortedRosterAndViewModeHasNoControls) {
    // Listed from low to top, the reverse of the sorted order, so the roster's own sorting decides
    // which member is last.
    Give({PanelMember("low", 1), PanelMember("mid", 3), PanelMember("top", 5)});
    game::MemberPanel* panel = OpenRoster();
    ASSERT_NE(panel, nullptr);
    const auto& sorted = panel->GetSortedCharacterDatas();
    ASSERT_EQ(sorted.size(), 3u);
    ASSERT_EQ(sorted.back()->uuid, "low");
    auto* info = Open<game::CharacterInfoPanel>();
    info->SetData(sorted.back());
    RunFor(0.5);
    ASSERT_TRUE(info->m_RightArrow->GetGameObject()->ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(TapOk(Display::PathOf(info->m_RightArrow->GetGameObject())));
    ASSERT_TRUE(Until([info] { return info->data()->uuid == "top"; }));
    ASSERT_NO_FATAL_FAILURE(TapOk(Display::PathOf(info->m_LeftArrow->GetGameObject())));
    ASSERT_TRUE(Until([info] { return info->data()->uuid == "low"; }));

    // The third argument switches to view mode, in which neither browsing nor levelling is
    // offered.
    info->SetData(sorted.front(), nullptr, true);
    RunFor(0.1);
    EXPECT_FALSE(info->m_RightArrow->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(info->m_LeftArrow->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(info->m_LevelUpButton->GetGameObject()->ActiveSelf());
}

// Inherits the awaited teardown, which matters here because some of these tests end with the
// detail open and levels still to upload.
class MemberDetailTest : public MemberPanelTest {
protected:
    // The detail of `member` (the only one), with `gold` and `books` held.
    game::CharacterInfoPanel* Detail(std::shared_ptr<game::CharacterData> member, int gold, int books) {
        Give({member});
        // Both amounts are set after Give, which would overwrite them, and before SetData, so that
        // the labels show them from the start. The backend keeps its 100000 gold and 1000 books.
        game::DataBridge::gold.SetValue(gold);
        game::GameData::current->expBook = books;
        auto* info = Open<game::CharacterInfoPanel>();
        info->SetData(member);
        return info;
    }
    static std::string Caption(game::CharacterInfoPanel* info) { return info->m_LevelUpBtnLabel->GetText(); }
};

TEST_F(MemberDetailTest, CostLabelIsRedOnlyWhenTheCostExceedsTheHoldingAndEqualSucceeds) {
    // Level 1 to 2 costs 1000 gold and 10 books.
    auto* info = Detail(PanelMember("a", 4), 999, 10);
    // One gold short of 1000 turns the gold label red, while exactly 10 books for a cost of 10
    // stay white: equal is enough.
    EXPECT_EQ(info->m_GoldLevelUpNeedLabel->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(info->m_ExpBookLevelUpNeedLabel->GetColor(), engine::Color::White());
    EXPECT_FALSE(info->LevelUp());
    RunFor(0.5);
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("所需材料不足")));
    EXPECT_EQ(info->data()->level, 1);
    EXPECT_EQ(game::DataBridge::gold.Value(), game::BigInteger(999)) << "nothing taken";
    game::DataBridge::gold.SetValue(1000);
    // The gold was changed from outside the panel, so the label is refreshed by hand before its
    // colour is read.
    info->RefreshLevelUpInfo();
    EXPECT_EQ(info->m_GoldLevelUpNeedLabel->GetColor(), engine::Color::White());
    EXPECT_TRUE(info->LevelUp());
    EXPECT_EQ(info->data()->level, 2);
    EXPECT_EQ(game::DataBridge::gold.Value(), game::BigInteger(0));
}

TEST_F(MemberDetailTest, AtTheTopLevelThePressOpensPromotionUnlessNoneIsLeft) {
    struct Case {
        const char* name;
        int id, rarity;
        const char* caption;
        bool opensPromotion;
    };
    // 1001 has base rarity 4, 2001 base rarity 3; rarity 5 tops at level 120.
    const Case cases[] = {{"promotion left", 1001, 5, "需要进阶", true}, {"fully promoted", 2001, 5, "已满级", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both stand at rarity 5, two steps above base 3 but just one above base 4, and promotion
        // is left for 1001 alone. Level 119 leaves one level to the top of 120.
        auto* info = Detail(PanelMember(c.name, c.rarity, 119, c.id), 1000000, 100000);
        EXPECT_TRUE(info->LevelUp()) << "one level below the top still levels";
        EXPECT_EQ(Caption(info), game::StringExtensions::Translate(c.caption));
        EXPECT_EQ(info->m_GoldLevelUpNeedLabel->GetText(), "--");
        EXPECT_FALSE(info->LevelUp());
        RunFor(0.5);
        EXPECT_EQ(game::UIManager::IsPanelShow<game::CharacterPromotionPanel>(), c.opensPromotion);
        EXPECT_EQ(info->data()->level, 120);
        // The cases share one world, so the panels of the first are hidden and given time to
        // upload before the next replaces the backend.
        game::UIManager::Hide<game::CharacterPromotionPanel>();
        game::UIManager::Hide<game::CharacterInfoPanel>();
        RunFor(0.5);
        game::GameData::current->characterDatas.clear();
    }
}

TEST_F(MemberDetailTest, HoldingLevelsEveryTenthOfASecondUntilTheMaterialsRunOut) {
    // 1000 + 1150 + 1300 gold pays three levels.
    auto* info = Detail(PanelMember("a", 4), 3500, 1000);
    RunFor(0.5);
    // 1.55 seconds leave room for more than three repeats, so it is the gold and not the release
    // that stops the levelling: 3450 of 3500 is spent, and the remaining 50 does not pay a fourth
    // level.
    const auto held = Display::Hold(Display::PathOf(info->m_LevelUpButton->GetGameObject()), 1.55);
    ASSERT_TRUE(held.ok) << held.message;
    EXPECT_EQ(info->data()->level, 4);
    EXPECT_EQ(game::DataBridge::gold.Value(), game::BigInteger(3500 - 1000 - 1150 - 1300));
}

TEST_F(MemberDetailTest, ASynchronisedMemberShowsLevelSyncAndCannotLevel) {
    // Set before the detail opens, so the member already counts as synchronised when the caption
    // and the button are set up.
    game::GameData::current->synchroMembers[0] = "a";
    // Gold and books are ample, so the refusal below cannot come from missing materials.
    auto* info = Detail(PanelMember("a", 4), 100000, 1000);
    EXPECT_EQ(Caption(info), game::StringExtensions::Translate("等级同步中"));
    EXPECT_FALSE(info->m_LevelUpButton->Interactable());
    // Called directly, past the disabled button, to show that the method refuses as well.
    EXPECT_FALSE(info->LevelUp());
    EXPECT_EQ(info->data()->level, 1);
}

}  // namespace
