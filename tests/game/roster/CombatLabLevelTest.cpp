// The combat lab's level page and the collection of combat data, from the main view's building
// against the local backend's stored state over the packaged tables (the lab's steps cost 2, 4, 6, 8
// and 10 and add 100 k hit points, 10 k damage of both kinds and 5 k defence of both kinds).
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/json/Json.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CombatLabLevelPage.hpp"
#include "game/roster/CombatLabLevelUpConfig.hpp"
#include "game/roster/CombatLabPanel.hpp"
#include "game/roster/ReceiveCombatDataPanel.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

namespace json = boost::json;
using game::CombatLabLevelPage;
using game::StringExtensions;

// Item id of the combat data. Give writes it into the material list under key "4", and StoredData
// searches the same list for it, so a price paid can be checked in the backend's copy as well as
// the client's.
constexpr int LAB_DATA = 409015;

// Fixture for the level page and the collection. A test calls Give first, which loads one state
// into both client and backend, then walks from the main view into the lab through OpenLab or
// OpenLevelPage, taps, and compares GameData::current with Stored(). Replacing only the backend's
// state after Give makes the two disagree, which is how the refusal tests get past a client that
// still thinks it can pay.
class CombatLabLevelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        // With no unlock conditions configured the career tab is open. The last test sets one of
        // its own.
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterMainViewContent();
    }
    void TearDown() override {
        // The service was built on the base fixture's server, so it has to be gone before the base
        // tears down.
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // Client and backend start alike: the lab level, the combat data held and the rarity flags.
    void Give(int level, int data, const std::string& records = "{}", const std::string& received = "{}") {
        json::array materials;
        // Zero data leaves the list empty instead of storing a count of 0. StoredData reads that
        // as 0 too.
        if (data > 0) materials.push_back({{"$type", "MaterialData"}, {"id", LAB_DATA}, {"count", data}});
        // One string feeds both sides, so they cannot start out different. Boost.JSON reads a
        // brace list made up wholly of pairs that begin with a string as an object, so the nested
        // braces here are objects and only materials is an array.
        const std::string state = json::serialize(
            json::object{{"combatLabLevel", level},
                         {"itemDataDict", {{"4", materials}}},
                         {"flags",
                          {{"memberRecordDict", json::parse(records)},
                           {"combatDataReceivedDict", json::parse(received)}}}});
        game::GameData::LoadCurrent(std::make_shared<game::GameData>(
            engine::json::FromJsonOrThrow<game::GameData>(state, game::JsonDefaults::Settings())));
        // emplace destroys an earlier service before building the new one, so a test that calls
        // Give in a loop starts each case with a new backend.
        entry.emplace(server, "assets/Backend");
        entry->SetGameData("u1", state);
    }
    json::object Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }
    // Returns the count of the first matching entry, or 0 when there is none. The state must
    // contain itemDataDict with a "4" list, because at() throws on a missing key; Give always
    // writes both.
    static std::int64_t StoredData(const json::object& state) {
        for (const json::value& item : state.at("itemDataDict").at("4").as_array())
            if (item.at("id").as_int64() == LAB_DATA) return item.at("count").as_int64();
        return 0;
    }
    // Finds the object below root, then taps it by its full display path, so the tap goes through
    // the screen instead of calling the handler. A failed ASSERT leaves only this helper; the
    // calling test runs on.
    void TapIn(engine::GameObject* root, const char* path) {
        engine::GameObject* go = root->Find(path);
        ASSERT_NE(go, nullptr) << path;
        const auto tapped = engine::Display::Tap(engine::Display::PathOf(go));
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.message << "\n" << engine::Display::Picture();
    }
    game::CombatLabPanel* OpenLab() {
        Open<game::MainViewPanel>();
        RunFor(0.5);
        // EXPECT is used because ASSERT needs a function returning void. Callers must therefore
        // check the returned panel for null.
        const auto tapped = engine::Display::Tap(game::MainMap::COMBAT_LAB);
        EXPECT_TRUE(tapped.ok) << tapped.message;
        EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CombatLabPanel>(); }));
        RunFor(0.5);
        return game::UIManager::FindPanel<game::CombatLabPanel>();
    }
    CombatLabLevelPage* OpenLevelPage() {
        game::CombatLabPanel* lab = OpenLab();
        if (!lab) return nullptr;
        TapIn(lab->GetGameObject(), "Window/Pages/Tabs/LabLevelTab");
        RunFor(0.3);
        return lab->GetPage<CombatLabLevelPage>();
    }
    // A missing label gives a text that matches no expected value, so the test fails with a
    // readable message instead of dereferencing null.
    static std::string Text(const engine::Ref<engine::Text>& label) { return label ? label->GetText() : "<none>"; }
    // Matches opaque pure red exactly. A missing label counts as not red, so a check for "not red"
    // means something only beside a Text check of the same label.
    static bool Red(const engine::Ref<engine::Text>& label) {
        return label && label->GetColor() == engine::Color{1, 0, 0, 1};
    }
    static std::string Tr(const char* key) { return StringExtensions::Translate(key); }

    // Empty until Give runs, so a test may not touch it earlier.
    std::optional<backend::EntryService> entry;
};

TEST_F(CombatLabLevelTest, ThePageShowsThePriceTheBonusAndTheTop) {
    struct Case {
        int level, data;
        const char* count;
        bool red, interactable;
        const char* button;
        const char* hp;
    };
    // The count reads price/held, and the bonus is the sum of the rows reached: level 2 gives 100
    // + 200 = 300, level 5 gives 1500. Level 2 asks 6 for the next step with 0 held, hence "6/0"
    // in red. Level 7 lies past the last row and shows the same as level 5.
    for (const Case c : {Case{0, 3, "2/3", false, true, "升级", "0"}, Case{1, 3, "4/3", true, false, "升级", "100"},
                         Case{2, 0, "6/0", true, false, "升级", "300"}, Case{5, 99, "-/-", false, false, "已满级", "1500"},
                         Case{7, 0, "-/-", false, false, "已满级", "1500"}}) {
        SCOPED_TRACE(c.level);
        Give(c.level, c.data);
        CombatLabLevelPage* page = OpenLevelPage();
        ASSERT_NE(page, nullptr);
        page->Refresh();
        EXPECT_EQ(Text(page->m_LabLevelLabel), Tr("实验室等级") + "：" + std::to_string(c.level));
        EXPECT_EQ(Text(page->m_CombatDataCountLabel), c.count);
        EXPECT_EQ(Red(page->m_CombatDataCountLabel), c.red);
        EXPECT_EQ(page->m_LevelUpButton->IsInteractable(), c.interactable);
        EXPECT_EQ(Text(page->m_LevelUpButtonLabel), Tr(c.button));
        EXPECT_EQ(Text(page->m_HpLabel), c.hp);
        // The lab must be closed before the next case, or OpenLab would find it already shown and
        // its wait would end at once.
        game::UIManager::Hide<game::CombatLabPanel>();
        RunFor(0.5);
    }
}

TEST_F(CombatLabLevelTest, WithoutRowsTheLabIsAtItsTopAtZero) {
    Give(0, 10);
    // Leaves the static holding an empty table, set before the page opens and draws from it. The
    // 10 combat data held rule out a shortage as the reason for the disabled button.
    CombatLabLevelPage::s_CombatLabelLevelUpConfigs.emplace();
    CombatLabLevelPage* page = OpenLevelPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page->m_CombatDataCountLabel), "-/-");
    EXPECT_EQ(Text(page->m_LevelUpButtonLabel), Tr("已满级"));
    EXPECT_FALSE(page->m_LevelUpButton->IsInteractable());
    EXPECT_EQ(Text(page->m_HpLabel), "0");
    game::UnitAttribute bonus;
    CombatLabLevelPage::CalculateAttributeAddition(3, bonus);
    EXPECT_EQ(bonus.hp, 0u);
    // The button cannot be tapped in this state, so LevelUp is called directly. It must stop at
    // the hint without sending a "member" request.
    Finish(page->LevelUp());
    EXPECT_TRUE(HintShown(Tr("已满级")));
    EXPECT_TRUE(entry->Params("member").empty());
}

TEST_F(CombatLabLevelTest, ALevelUpPaysItsRowAndCountsTheLabelsUp) {
    Give(1, 5);
    CombatLabLevelPage* page = OpenLevelPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->m_LevelUpButton->IsInteractable());
    TapIn(page->GetGameObject(), "LevelUpButton");
    // The level changes only once the backend has answered, so it is polled for. The row for level
    // 2 costs 4, which leaves 5 - 4 = 1.
    ASSERT_TRUE(Until([] { return game::GameData::current->combatLabLevel == 2; }));
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(LAB_DATA), 1);
    // The labels run from the bonus of level 1 to that of level 2 over half a second.
    RunFor(0.25);
    // Only a value strictly between the two bonuses is asked for, since the exact number depends
    // on how many frames passed before the poll saw the new level.
    const int hp = std::stoi(Text(page->m_HpLabel));
    EXPECT_GT(hp, 100);
    EXPECT_LT(hp, 300);
    // Together with the first wait this makes 0.6 seconds, past the end of the half-second count.
    RunFor(0.35);
    // Final values are the sums of rows 1 and 2: 100 + 200 hit points, 10 + 20 damage and 5 + 10
    // defence. The count label has already moved on to the next price, 6, against the 1 left.
    EXPECT_EQ(Text(page->m_HpLabel), "300");
    EXPECT_EQ(Text(page->m_PDmgLabel), "30");
    EXPECT_EQ(Text(page->m_EDmgLabel), "30");
    EXPECT_EQ(Text(page->m_PDefLabel), "15");
    EXPECT_EQ(Text(page->m_EDefLabel), "15");
    EXPECT_EQ(Text(page->m_CombatDataCountLabel), "6/1");
    EXPECT_TRUE(HintShown(Tr("升级成功")));
    const json::object stored = Stored();
    EXPECT_EQ(stored.at("combatLabLevel").as_int64(), 2);
    EXPECT_EQ(StoredData(stored), 1);
}

TEST_F(CombatLabLevelTest, ARefusedLevelUpChangesNothing) {
    Give(0, 5);
    CombatLabLevelPage* page = OpenLevelPage();
    ASSERT_NE(page, nullptr);
    entry->SetGameData("u1", R"({"combatLabLevel":0})");  // the backend holds no combat data
    TapIn(page->GetGameObject(), "LevelUpButton");
    // The refusal is compared as written, without Tr. The client's level, stock and labels must
    // all still be the old ones, so nothing may be taken before the answer arrives.
    ASSERT_TRUE(Until([] { return HintShown("所需材料不足"); }));
    EXPECT_EQ(game::GameData::current->combatLabLevel, 0);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(LAB_DATA), 5);
    EXPECT_EQ(Text(page->m_HpLabel), "0");
}

TEST_F(CombatLabLevelTest, EveryMemberGrowsByTheFlatSumsOfItsContextsLevel) {
    Give(2, 0);
    // Builds a new member on every call, so the two CalculateCE results come from equal members
    // that share no earlier result.
    auto make = [] {
        auto m = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(1001));
        m->level = 10;
        m->rarity = 4;  // below its personality's rarity: no percentage on top of the sums
        return m;
    };
    auto member = make();
    game::UnitAttribute atTwo;
    member->CalculateAttribute(10, 4, atTwo);
    const game::BigInteger ceAtTwo = make()->CalculateCE();
    // Only the lab level changes between the two calculations on the same member, so the
    // differences below are the lab's share alone. It also shows that the level is read at each
    // calculation.
    game::GameData::current->combatLabLevel = 0;
    game::UnitAttribute atZero;
    member->CalculateAttribute(10, 4, atZero);
    EXPECT_EQ(atTwo.hp - atZero.hp, 300u);
    EXPECT_EQ(atTwo.physicalDamage - atZero.physicalDamage, 30u);
    EXPECT_EQ(atTwo.energyDamage - atZero.energyDamage, 30u);
    EXPECT_EQ(atTwo.physicalDef - atZero.physicalDef, 15u);
    EXPECT_EQ(atTwo.energyDef - atZero.energyDef, 15u);
    EXPECT_EQ(atTwo.speed, atZero.speed);
    EXPECT_LT(make()->CalculateCE(), ceAtTwo);

    // Another team's context counts by its own lab level.
    game::AttributeOverrideData other;
    // The player's own level is still 0 here, so the 1500 extra hit points, 100 x (1 + 2 + 3 + 4 +
    // 5), can come only from the context.
    other.combatLabLevel = 5;
    game::CharacterData::BeginOverrideAttribute(&other, game::BattleFieldType::主战场);
    game::UnitAttribute underContext;
    member->CalculateAttribute(10, 4, underContext);
    // Every Begin needs its End. Afterwards overrideLevel must be back at -1, its value outside a
    // context, so that later calculations use the player's own level again.
    game::CharacterData::EndOverrideAttribute();
    EXPECT_EQ(underContext.hp - atZero.hp, 1500u);
    EXPECT_EQ(CombatLabLevelPage::overrideLevel, -1);
}

TEST_F(CombatLabLevelTest, CombatDataIsDueForEachNewHighestRarityOfAYieldingCharacter) {
    struct Case {
        const char* records;
        const char* received;
        int due1001;  // 0: none due
        int due2001;
    };
    // 1001 has base rarity 4, 2001 base rarity 3.
    for (const Case c : {Case{R"({"1001":5})", "{}", 2, 0}, Case{R"({"1001":7})", R"({"1001":5})", 6, 0},
                         Case{R"({"1001":5})", R"({"1001":5})", 0, 0}, Case{R"({"1001":10})", R"({"1001":0})", 32, 0},
                         Case{R"({"2001":9})", "{}", 0, 0}}) {
        SCOPED_TRACE(std::string(c.records) + " " + c.received);
        Give(0, 0, c.records, c.received);
        const std::map<int, int> due = game::ReceiveCombatDataPanel::ComputeReceivable();
        // A character with nothing due is absent from the map, which reads as 0 here.
        // CheckCombatDataReceivable has to agree with the map.
        EXPECT_EQ(due.contains(1001) ? due.at(1001) : 0, c.due1001);
        EXPECT_FALSE(due.contains(2001));
        EXPECT_EQ(game::CombatLabPanel::CheckCombatDataReceivable(), c.due1001 > 0);
    }
}

TEST_F(CombatLabLevelTest, TheCollectionCreditsOnlyAfterASuccessfulReceive) {
    // Both characters have records, but only 1001 yields, so the collection lists one item worth
    // 2.
    Give(0, 0, R"({"1001":5,"2001":9})");
    game::CombatLabPanel* lab = OpenLab();
    ASSERT_NE(lab, nullptr);
    auto* collect = lab->FindSubPanel<game::ReceiveCombatDataPanel>();
    ASSERT_TRUE(collect && collect->isShow()) << "due combat data opens the collection";
    ASSERT_EQ(collect->items().size(), 1u);
    EXPECT_EQ(Text(collect->items()[0]->m_CountLabel), "×2");
    EXPECT_NE(Text(collect->items()[0]->m_NameLabel).find("5★"), std::string::npos);
    // Closed unpaid: still due.
    collect->Hide();
    RunFor(0.5);
    EXPECT_TRUE(game::GameData::current->flags.combatDataReceivedDict.empty());
    EXPECT_TRUE(game::CombatLabPanel::CheckCombatDataReceivable());

    // A refusal keeps it due too.
    entry->SetGameData("u1", "{}");
    lab->ShowSubPanel<game::ReceiveCombatDataPanel>();
    RunFor(0.5);
    TapIn(collect->GetGameObject(), "Window/ReceiveButton");
    ASSERT_TRUE(Until([] { return HintShown("暂无可领取的作战数据"); }));
    RunFor(0.5);
    EXPECT_FALSE(collect->isShow());
    EXPECT_TRUE(game::CombatLabPanel::CheckCombatDataReceivable());
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(LAB_DATA), 0);

    // Puts both sides back in agreement while the lab stays open; the reopened collection works
    // from the newly loaded data.
    Give(0, 0, R"({"1001":5,"2001":9})");
    lab->ShowSubPanel<game::ReceiveCombatDataPanel>();
    RunFor(0.5);
    TapIn(collect->GetGameObject(), "Window/ReceiveButton");
    ASSERT_TRUE(Until([] { return game::DataBridge::GetWarehouseItemCountById(LAB_DATA) == 2; }));
    RunFor(0.5);
    EXPECT_TRUE(HintShown(Tr("领取成功")));
    EXPECT_FALSE(collect->isShow());
    // The flag stores the rarity collected up to, 5, and not the amount of 2. Later dues are
    // measured against it.
    EXPECT_EQ(game::GameData::current->flags.combatDataReceivedDict.at(1001), 5);
    EXPECT_FALSE(game::CombatLabPanel::CheckCombatDataReceivable());
    const json::object stored = Stored();
    EXPECT_EQ(StoredData(stored), 2);
    EXPECT_EQ(stored.at("flags").at("combatDataReceivedDict").at("1001").as_int64(), 5);
}

TEST_F(CombatLabLevelTest, TheCareerAdditionTabFollowsItsUnlock) {
    Give(0, 0);
    game::CombatLabPanel* lab = OpenLab();
    ASSERT_TRUE(lab && lab->m_CareerAdditionItem);
    EXPECT_FALSE(lab->m_CareerAdditionItem->isLocked());
    game::UIManager::Hide<game::CombatLabPanel>();
    RunFor(0.5);
    // The starting state does not meet this condition. It is set while the lab is closed, and the
    // tab has to show it at the next opening.
    game::UnlockManager::SetUnlockConfigs({{game::UnlockType::职业增幅, 3, 10}});
    lab = OpenLab();
    ASSERT_NE(lab, nullptr);
    EXPECT_TRUE(lab->m_CareerAdditionItem->isLocked()) << "read again on every show";
}

}  // namespace
