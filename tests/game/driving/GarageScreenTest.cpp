// The garage from the main view's building against the local backend's stored state over the
// packaged tables: the system-upgrade page, its upgrade and refusals, the members' attributes, the
// refit page's first opening and the car skin loader.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/json/Json.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/driving/game/CarSkinLoader.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/driving/garage/SystemUpgradePage.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

namespace json = boost::json;
using game::SystemUpgradePage;
using game::SystemUpgradePart;

// The warehouse item that pays for part upgrades; the same id is used to fill the stored state and
// to read back what is left.
constexpr int GARAGE_ITEM = 409016;

// Fixture for the system-upgrade page, the refit tab and the skin loader. Give sets equal states
// on the client and the backend, OpenPart goes through the main view to one part's page, and the
// tests then tap real buttons by path. Some tests make the two sides differ on purpose after Give,
// to see which of them refuses an upgrade.
class GarageScreenTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterMainViewContent();
    }
    void TearDown() override {
        // The backend uses the base fixture's server, so it is destroyed before the base class
        // takes that down.
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // Client and backend start alike: one member, the part levels, the items and the refit record.
    void Give(const std::string& levels, int items, const std::string& refit = "{}") {
        json::array materials;
        // With zero items the list stays empty, so the state has no entry at all instead of one
        // with a count of zero.
        if (items > 0) materials.push_back({{"$type", "MaterialData"}, {"id", GARAGE_ITEM}, {"count", items}});
        const std::string state = json::serialize(json::object{
            {"characterDatas", json::parse(R"([{"uuid":"m1","id":1001,"level":10,"rarity":4,"career":101}])")},
            {"garageData", {{"systemUpgradeDict", json::parse(levels)}, {"refitData", json::parse(refit)}}},
            {"itemDataDict", {{"4", materials}}}});
        Load(state);
        // emplace destroys an earlier backend and builds a new one, which lets a test call Give
        // once for each case of a loop.
        entry.emplace(server, "assets/Backend");
        entry->SetGameData("u1", state);
    }
    static void Load(const std::string& state) {
        game::GameData::LoadCurrent(std::make_shared<game::GameData>(
            engine::json::FromJsonOrThrow<game::GameData>(state, game::JsonDefaults::Settings())));
    }
    json::object Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }
    void TapIn(engine::GameObject* root, const char* path) {
        engine::GameObject* go = root->Find(path);
        // An ASSERT leaves this helper alone and not the test that called it; the test goes on and
        // fails at its own checks. A failed tap also prints the picture of the display, to show
        // what lay in the way.
        ASSERT_NE(go, nullptr) << path;
        const auto tapped = engine::Display::Tap(engine::Display::PathOf(go));
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.message << "\n" << engine::Display::Picture();
    }
    game::GaragePanel* OpenGarage() {
        Open<game::MainViewPanel>();
        RunFor(0.5);
        const auto tapped = engine::Display::Tap(game::MainMap::GARAGE);
        EXPECT_TRUE(tapped.ok) << tapped.message;
        EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::GaragePanel>(); }));
        RunFor(0.5);
        return game::UIManager::FindPanel<game::GaragePanel>();
    }
    SystemUpgradePage* OpenPart(int part) {
        game::GaragePanel* garage = OpenGarage();
        if (!garage) return nullptr;
        const std::string path = "Window/PartToggles/Part" + std::to_string(part);
        // Part 0 is the one the page opens on, so it needs no tap; the others are chosen through
        // their toggle as a player would.
        if (part != 0) TapIn(garage->GetGameObject(), path.c_str());
        RunFor(0.3);
        return garage->GetPage<SystemUpgradePage>();
    }
    static std::string Text(const engine::Ref<engine::Text>& label) { return label ? label->GetText() : "<none>"; }
    static bool Red(const engine::Ref<engine::Text>& label) {
        return label && label->GetColor() == engine::Color{1, 0, 0, 1};
    }
    static std::string Tr(const char* key) { return game::StringExtensions::Translate(key); }
    std::vector<std::string> GarageCalls() const {
        std::vector<std::string> calls;
        for (const std::string& p : entry->Params("data"))
            if (p.find("\"garage\"") != std::string::npos) calls.push_back(p);
        return calls;
    }
    // Calculated anew from the current data on each call, so readings taken before and after a
    // change can be compared. It needs the member that Give puts in.
    static game::BigInteger MemberCE() { return game::GameData::current->characterDatas.at(0)->CalculateCE(); }

    std::optional<backend::EntryService> entry;
};

TEST_F(GarageScreenTest, ThePageShowsPriceLevelAndBonuses) {
    struct Case {
        int part, level, items;
        const char* count;
        bool red, interactable;
        const char* button;
        const char* bonus;
    };
    // The price is 2 × (level + 1): 2 at level 0, 82 at 40, 102 at 50 and 200 at 99. The part's
    // own bonus fits 0.1% a level plus 1% for each full 20 levels: level 99 gives 9.9 + 4 = 13.9,
    // level 100 gives 10 + 5 = 15.0. With too few items the label is red but the button still
    // takes the tap, so that a hint can answer it; at level 100 there is no price and the button
    // is off.
    for (const Case c : {Case{0, 0, 2, "2/2", false, true, "升级", "物理输出 +0.0%"},
                         Case{1, 40, 5, "82/5", true, true, "升级", "能量输出 +6.0%"},
                         Case{2, 50, 102, "102/102", false, true, "升级", "物理防御 +7.0%"},
                         Case{3, 99, 300, "200/300", false, true, "升级", "能量防御 +13.9%"},
                         Case{1, 100, 300, "-/-", false, false, "已满级", "能量输出 +15.0%"}}) {
        SCOPED_TRACE(c.level);
        Give("{\"" + std::to_string(c.part) + "\": " + std::to_string(c.level) + "}", c.items);
        SystemUpgradePage* page = OpenPart(c.part);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text(page->m_ItemCountLabel), c.count);
        EXPECT_EQ(Red(page->m_ItemCountLabel), c.red);
        EXPECT_EQ(page->m_UpgradeButton->IsInteractable(), c.interactable);
        EXPECT_EQ(Text(page->m_UpgradeButtonLabel), Tr(c.button));
        EXPECT_EQ(Text(page->m_AttrLabels.at(static_cast<std::size_t>(c.part))), c.bonus);
        EXPECT_EQ(Text(page->m_NameLabel), Tr(game::EnumName(static_cast<SystemUpgradePart>(c.part)).c_str()));
        EXPECT_EQ(Text(page->m_LevelLabel), Tr("等级") + "：" + std::to_string(c.level));
        EXPECT_EQ(Text(page->m_LevelSliderLabel), std::to_string(c.level) + "/100");
        // Health has the plain 0.1% a level without the extra of the full twenties, so level 40
        // reads 4.0 here beside 6.0 on the part's own label.
        EXPECT_EQ(Text(page->m_HpLabel), Tr("生命值") + (c.level == 0 ? "+0.0%" : c.level == 40 ? "+4.0%"
                                                                    : c.level == 50 ? "+5.0%"
                                                                    : c.level == 99 ? "+9.9%"
                                                                                    : "+10.0%"));
        EXPECT_EQ(page->m_PartItems.at(static_cast<std::size_t>(c.part))->m_LevelLabel->GetText(),
                  "Lv." + std::to_string(c.level));
        // The garage is closed before the next case replaces the data, so each page is filled from
        // its own state.
        game::UIManager::Hide<game::GaragePanel>();
        RunFor(0.5);
    }
}

TEST_F(GarageScreenTest, AnUpgradePaysRaisesTheMembersAndAgreesWithTheBackend) {
    // 110 items cover the price of 102 at level 50 and leave 8, too few for the 104 of the next
    // level. One tap therefore shows both a paid upgrade and the red label after it.
    Give(R"({"0": 50, "2": 3})", 110);
    const game::BigInteger before = MemberCE();
    std::vector<std::pair<game::CommanderMissionType, int>> reports;
    auto listener = game::WelfarePageMission::onMissionModified.AddListener(
        [&reports](game::CommanderMissionType type, int value, const std::vector<int>& args) {
            EXPECT_TRUE(args.empty());
            reports.emplace_back(type, value);
        });
    SystemUpgradePage* page = OpenPart(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page->m_ItemCountLabel), "102/110");
    // Another player's levels count for the attributes only: the page keeps the player's own.
    game::AttributeOverrideData other;
    other.garageData.emplace();
    other.garageData->systemUpgradeDict = {{SystemUpgradePart::车身, 100}};
    // From here to EndOverrideAttribute attributes are calculated with the other garage. The
    // override is given the address of a local, so it has to end before that object goes out of
    // scope.
    game::CharacterData::BeginOverrideAttribute(&other, game::BattleFieldType::主战场);
    const game::BigInteger underOther = MemberCE();
    page->RefreshData();
    // Level 50 gives 5.0 + 2 = 7.0%. Had the page followed the override it would show the 15.0% of
    // level 100.
    EXPECT_EQ(Text(page->m_AttrLabels[0]), "物理输出 +7.0%");
    game::CharacterData::EndOverrideAttribute();
    EXPECT_GT(underOther, before);
    TapIn(page->GetGameObject(), "UpgradeButton");
    // The upgrade is finished by the backend's answer and not by the tap, so the test waits for
    // the new level before it reads the items, the reports and the labels.
    ASSERT_TRUE(Until([] { return game::GameData::current->garageData.systemUpgradeDict[SystemUpgradePart::车身] == 51; }));
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(GARAGE_ITEM), 8);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, game::CommanderMissionType::车辆升级);
    EXPECT_EQ(reports[0].second, 0);
    EXPECT_EQ(Text(page->m_ItemCountLabel), "104/8");
    EXPECT_TRUE(Red(page->m_ItemCountLabel));
    EXPECT_EQ(Text(page->m_AttrLabels[0]), "物理输出 +7.1%");
    // One tap must send one call, and its payload must name the part that was tapped.
    ASSERT_EQ(GarageCalls().size(), 1u) << ::testing::PrintToString(GarageCalls());
    EXPECT_NE(GarageCalls()[0].find("\"part\":0"), std::string::npos);
    const game::BigInteger after = MemberCE();
    EXPECT_GT(after, before);

    // A new fetch of the stored state gives the same garage and the same combat power.
    auto call = game::TcbUtil::CallFunctionAsync("fetchGameData", game::JsonTree{}, false, false);
    game::TcbUtil::JObjectResponse reply = Finish(std::move(call));
    ASSERT_EQ(reply.code, 1) << reply.msg;
    // Puts the backend's answer in place of the client's data; equal levels, items and combat
    // power then show that both sides applied the same upgrade.
    Load(reply.data.text);
    EXPECT_EQ(game::GameData::current->garageData.systemUpgradeDict[SystemUpgradePart::车身], 51);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(GARAGE_ITEM), 8);
    EXPECT_EQ(MemberCE(), after);
}

TEST_F(GarageScreenTest, TooFewItemsSendNothingAndARefusalShowsItsMessage) {
    // One item short: level 50 costs 102. The client can see this by itself, so the hint must come
    // without a call.
    Give(R"({"1": 50})", 101);
    SystemUpgradePage* page = OpenPart(1);
    ASSERT_NE(page, nullptr);
    TapIn(page->GetGameObject(), "UpgradeButton");
    RunFor(0.3);
    EXPECT_TRUE(HintShown(Tr("物品数量不足")));
    EXPECT_TRUE(GarageCalls().empty());

    // The client believes in 110 items the backend does not hold.
    game::DataBridge::AddItem(GARAGE_ITEM, 9, false);
    // The page does not read the added items by itself; without the refresh it would still show
    // the old count.
    page->RefreshData();
    TapIn(page->GetGameObject(), "UpgradeButton");
    ASSERT_TRUE(Until([this] { return GarageCalls().size() == 1; }));
    RunFor(0.5);
    EXPECT_TRUE(HintShown("物品数量不足"));
    EXPECT_EQ(game::GameData::current->garageData.systemUpgradeDict[SystemUpgradePart::动力系统], 50);
    // A refused upgrade must not be paid for: the client keeps all 110 items and level 50, with
    // nothing deducted ahead of the answer.
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(GARAGE_ITEM), 110);
}

TEST_F(GarageScreenTest, ARefusalIsAnInformationHintAndChangesNothing) {
    Give(R"({"3": 10})", 50);
    SystemUpgradePage* page = OpenPart(3);
    ASSERT_NE(page, nullptr);
    // Replaces the whole stored record after the page was opened, so the client still shows level
    // 10 with an affordable price of 22. The new record holds no items either, and the answer is
    // still the full level, so that refusal comes before the one for items.
    entry->SetGameData("u1", R"({"garageData":{"systemUpgradeDict":{"3":100}}})");  // the backend's part is full
    TapIn(page->GetGameObject(), "UpgradeButton");
    ASSERT_TRUE(Until([] { return HintShown("已满级"); }));
    EXPECT_EQ(game::GameData::current->garageData.systemUpgradeDict[SystemUpgradePart::辅助系统], 10);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(GARAGE_ITEM), 50);
    EXPECT_EQ(Text(page->m_ItemCountLabel), "22/50");
}

TEST_F(GarageScreenTest, TheRefitPageClearsTheNewFeatureDotOnceOpened) {
    Give("{}", 0);
    // The empty refit record does not say that the feature was seen, and it has no research, so
    // the dot shown here is the new-feature one.
    EXPECT_TRUE(game::GaragePanel::CheckRedDot());
    game::GaragePanel* garage = OpenGarage();
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(garage->m_RefitRedDot);
    EXPECT_TRUE(garage->m_RefitRedDot->ActiveSelf());
    EXPECT_FALSE(garage->m_CarHighlight->ActiveSelf());
    EXPECT_TRUE(GarageCalls().empty());  // the system page alone records nothing
    TapIn(garage->GetGameObject(), "Window/Pages/Tabs/CarRefitTab");
    // Cleared at once; the backend keeps it once its answer came.
    EXPECT_FALSE(game::GameData::current->garageData.refitData.isNewFeature);
    // The stored refit record began without this key, so its appearance marks that the backend has
    // handled the call. if_contains returns null for a missing key, which lets the wait go on
    // where at() would throw.
    ASSERT_TRUE(Until([this] {
        const json::object stored = Stored();
        const json::value* refit = stored.at("garageData").as_object().if_contains("refitData");
        return refit && refit->as_object().contains("isNewFeature");
    }));
    // The part toggles and their marks serve the system page alone; the car highlight the refit page.
    ASSERT_EQ(garage->m_PartToggles.size(), 4u);
    for (const auto& toggle : garage->m_PartToggles) EXPECT_FALSE(toggle->IsInteractable());
    EXPECT_FALSE(garage->m_PartToggles[0]->GetGameObject()->Find("Checkmark")->GetComponent<engine::Image>()->Enabled());
    EXPECT_TRUE(garage->m_CarHighlight->ActiveSelf());
    EXPECT_FALSE(game::GaragePanel::CheckRedDot());
    EXPECT_FALSE(Stored().at("garageData").at("refitData").at("isNewFeature").as_bool());
    auto* refit = garage->GetPage<game::CarRefitPage>();
    ASSERT_NE(refit, nullptr);
    // Without a chosen car the page falls back to car 0, which has a name but no skill.
    EXPECT_EQ(Text(refit->m_NameLabel), Tr("巡逻车"));
    EXPECT_EQ(Text(refit->m_SkillLabel), Tr("无"));
    // Going back must undo what the refit tab switched: the toggles take input again, the mark
    // returns to part 0 alone and the car highlight goes out.
    TapIn(garage->GetGameObject(), "Window/Pages/Tabs/SystemUpgradeTab");
    RunFor(0.3);
    for (const auto& toggle : garage->m_PartToggles) EXPECT_TRUE(toggle->IsInteractable());
    EXPECT_TRUE(garage->m_PartToggles[0]->GetGameObject()->Find("Checkmark")->GetComponent<engine::Image>()->Enabled());
    EXPECT_FALSE(garage->m_PartToggles[1]->GetGameObject()->Find("Checkmark")->GetComponent<engine::Image>()->Enabled());
    EXPECT_FALSE(garage->m_CarHighlight->ActiveSelf());
}

TEST_F(GarageScreenTest, TheSkinLoaderLoadsOnlyAChangedCarAndRetriesAFailure) {
    Give("{}", 0, R"({"id": 2})");
    // This test builds the loader by itself without opening the garage, so it registers the
    // garage's content on its own.
    game::RegisterGarageContent();
    engine::GameObject* view = engine::GameObject::CreateUI("SkinView");
    engine::GameObject::CreateUI("Skin", view)->AddComponent<engine::SkeletonGraphic>();
    // The view is inactive while the loader is added, so loading begins when it is switched on
    // below, with the Skin child already in place.
    view->SetActive(false);
    auto* loader = view->AddComponent<game::CarSkinLoader>();
    view->SetActive(true);
    ASSERT_TRUE(Until([loader] { return loader->carId() == 2; }));
    EXPECT_TRUE(loader->m_SkeletonGraphic->IsValid());
    // One reference for the one skeleton shown; a higher count would mean that a load was not
    // given back.
    EXPECT_EQ(engine::Content::ReferenceCount("装甲车"), 1);

    // A car whose skeleton is missing: nothing shown, tried again at the next enable.
    game::GameData::current->garageData.refitData.id = 1;
    const auto car = game::CarRefitPage::FindCarConfig(1);
    const std::string name = car->name;
    // The row's name is also the name its skeleton is loaded by, so renaming makes the load fail.
    // The row is shared config data, hence the saved name that is put back before the retry.
    car->name = "没有骨骼的车";
    view->SetActive(false);
    view->SetActive(true);
    RunFor(0.5);
    // The id stays at the last car that did load. Because the failed car 1 was not recorded, the
    // next enable still sees a difference and tries again.
    EXPECT_EQ(loader->carId(), 2);
    car->name = name;
    view->SetActive(false);
    view->SetActive(true);
    ASSERT_TRUE(Until([loader] { return loader->carId() == 1; }));

    // Re-enabled without a change: the shown skeleton stays.
    const engine::Skeleton* shown = loader->m_SkeletonGraphic->GetSkeleton();
    ASSERT_NE(shown, nullptr);
    view->SetActive(false);
    view->SetActive(true);
    RunFor(0.5);
    // Comparing the skeleton's address shows that it was kept; a reload of the same car would
    // leave the id at 1 as well, so the id alone could not tell.
    EXPECT_EQ(loader->m_SkeletonGraphic->GetSkeleton(), shown);
    EXPECT_EQ(loader->carId(), 1);
}

}  // namespace
