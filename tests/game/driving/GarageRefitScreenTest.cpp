// The garage's car screens from the main view's building against the local backend's stored state
// over the packaged tables: the collection and its cards, car rewards, the additions, the upgrade and
// promotion, the performance values and their restore, and the core research slots.
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/core/Time.hpp"
#include "engine/json/Json.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/app/TimeManager.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/driving/garage/CarCollectionPanel.hpp"
#include "game/driving/garage/CarInfoPanel.hpp"
#include "game/driving/garage/CarItem.hpp"
#include "game/driving/garage/CarPerformancePanel.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/driving/garage/CoreRDPanel.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

namespace json = boost::json;
using game::CarItem;
using game::CarRefitPage;

// The client's wall clock and the backend's clock both begin here, and the research test stores a
// slot whose finish time is this same instant, so changing the value means changing that JSON
// string too.
constexpr std::int64_t GARAGE_REFIT_START = 1772352000;  // 2026-03-01 08:00:00 UTC

// Fixture for the car screens. A test calls Give first, so that the client's GameData and the
// backend's stored record hold the same state, then opens the garage, acts on its sub-panels, and
// compares the client's side (Refit, Held) with the backend's (Stored, RefitCalls). Several tests
// then write through Refit() to jump to a later state; such a write reaches the client's data
// alone, and the sub-panel has to be refreshed or shown again to display it.
class GarageRefitScreenTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterMainViewContent();
        SetWallClock(GARAGE_REFIT_START);
    }
    // The backend was built on the base fixture's server and its clock lambda reads this fixture,
    // so it goes before the base class tears the world down.
    void TearDown() override {
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // Client and backend start alike: one member, the refit record, the materials and the gold.
    void Give(const std::string& refit, const std::string& items = "{}", const std::string& gold = "0") {
        json::array materials;
        const json::value held = json::parse(items);
        // Items arrive as a JSON object of id to count, for example {"410302": 3}, and leave as
        // one MaterialData entry per id. The key has to be a plain number, since std::stoi throws
        // on anything else.
        for (const auto& kv : held.as_object())
            materials.push_back({{"$type", "MaterialData"}, {"id", std::stoi(std::string(kv.key()))}, {"count", kv.value()}});
        // One serialized string feeds both sides, so a difference seen later comes from the
        // actions of the test and not from the setup.
        const std::string state = json::serialize(json::object{
            {"gold", gold},
            {"characterDatas", json::parse(R"([{"uuid":"m1","id":1001,"level":10,"rarity":4,"career":101}])")},
            {"garageData", {{"systemUpgradeDict", json::object{}}, {"refitData", json::parse(refit)}}},
            {"itemDataDict", {{"4", materials}}}});
        Load(state);
        entry.emplace(server, "assets/Backend");
        // The lambda reads the atomic at each call, so a test can move the backend's time while
        // the backend is running, apart from the client's clock.
        entry->SetClock([this] { return std::chrono::system_clock::time_point(std::chrono::seconds(backendSeconds.load())); });
        entry->SetGameData("u1", state);
    }
    static void Load(const std::string& state) {
        game::GameData::LoadCurrent(std::make_shared<game::GameData>(
            engine::json::FromJsonOrThrow<game::GameData>(state, game::JsonDefaults::Settings())));
    }
    // Parses the backend's record anew on each call, so the result is a snapshot: call it again
    // after an action to see what was stored.
    json::object Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }
    // Looks up the current GameData at each call. After a Load the client has another GameData
    // object, so take the reference again and do not keep one across it.
    static game::CarRefitData& Refit() { return game::GameData::current->garageData.refitData; }
    // The garage on its refit tab.
    game::GaragePanel* OpenRefit() {
        Open<game::MainViewPanel>();
        RunFor(0.5);
        const auto tapped = engine::Display::Tap(game::MainMap::GARAGE);
        // EXPECT is used because GoogleTest's ASSERT macros need a function returning void. A
        // failed tap therefore does not stop the helper; the null return below is what tells the
        // caller that there is no garage.
        EXPECT_TRUE(tapped.ok) << tapped.message;
        EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::GaragePanel>(); }));
        RunFor(0.5);
        game::GaragePanel* garage = game::UIManager::FindPanel<game::GaragePanel>();
        if (!garage) return nullptr;
        garage->ShowPage<CarRefitPage>();
        RunFor(0.5);
        return garage;
    }
    template <class T>
    T* ShowSub(game::GaragePanel* garage) {
        // The half second after showing lets the sub-panel open and fill before a test reads its
        // labels.
        T* sub = garage->ShowSubPanel<T>();
        RunFor(0.5);
        return sub;
    }
    std::vector<std::string> RefitCalls(const char* action) const {
        std::vector<std::string> calls;
        // Filters the raw payloads by text, so the action must appear exactly as "action":"name"
        // without spaces. The calls come back in the order in which the backend lists them, and
        // their number shows whether a refusal was made by the client or by the backend.
        for (const std::string& p : entry->Params("data"))
            if (p.find(std::string("\"action\":\"") + action + "\"") != std::string::npos) calls.push_back(p);
        return calls;
    }
    static std::string Text(const engine::Ref<engine::Text>& label) { return label ? label->GetText() : "<none>"; }
    static bool Red(const engine::Ref<engine::Text>& label) { return label && label->GetColor() == engine::Color{1, 0, 0, 1}; }
    static std::string Tr(const char* key) { return game::StringExtensions::Translate(key); }
    static std::string Green(const char* text) { return game::StringExtensions::Colorful(text, engine::Color{0, 1, 0, 1}); }
    static int Held(int id) { return game::DataBridge::GetWarehouseItemCountById(id); }
    static std::vector<int> CardIds(game::CarCollectionPanel* panel) {
        std::vector<int> ids;
        // Keeps the order of the panel's own list, which lets the tests check sorting and
        // membership with one comparison.
        for (const auto& card : panel->m_CarItems) ids.push_back(card->id);
        return ids;
    }

    std::optional<backend::EntryService> entry;
    std::atomic<std::int64_t> backendSeconds{GARAGE_REFIT_START};
};

TEST_F(GarageRefitScreenTest, TheCollectionSortsSelectsChangesAndShowsTheHandbook) {
    // Ten experience put car 2 at level 2, while cars 1 and 11 have no entry and stay at level 1.
    // That makes level the first thing that separates the cards.
    Give(R"({"id": 1, "collection": [1, 2, 11], "expDict": {"2": 10}})");
    game::GaragePanel* garage = OpenRefit();
    ASSERT_NE(garage, nullptr);
    auto* collection = ShowSub<game::CarCollectionPanel>(garage);
    ASSERT_NE(collection, nullptr);
    // Level first (car 2 at 2), then rarity (car 1 at 4), then the higher id.
    EXPECT_EQ(CardIds(collection), (std::vector<int>{2, 1, 11, 0}));
    // Index 1 is car 1 in the order just checked. It is the car in use, so it must be the one
    // selected when the panel opens.
    CarItem* current = collection->m_CarItems[1].Get();
    EXPECT_TRUE(current->toggle()->IsOn());
    EXPECT_EQ(CarRefitPage::currentSelectedCarId, 1);
    EXPECT_EQ(Text(current->m_AttributeLabels[0]), "399.6");  // 333 x 1.2 of a rarity-4 car
    EXPECT_EQ(Text(current->m_LevelLabel), Tr("等级") + "：1");

    // The current car: the panel closes and nothing is sent.
    const auto tapped = engine::Display::Tap(engine::Display::PathOf(collection->m_ChangeButton->GetGameObject()));
    EXPECT_TRUE(tapped.ok) << tapped.message;
    RunFor(1);  // the window fades out
    EXPECT_FALSE(collection->isShow());
    EXPECT_TRUE(RefitCalls("changeCar").empty());

    // Browsing another car and closing gives the current car back to the sub-panels.
    collection = ShowSub<game::CarCollectionPanel>(garage);
    // Index 2 is car 11. Selecting a card moves the shared selection id at once, before any change
    // is confirmed, which is why closing has to put it back to 1.
    collection->m_CarItems[2]->toggle()->SetIsOn(true);
    EXPECT_EQ(CarRefitPage::currentSelectedCarId, 11);
    collection->Hide();
    RunFor(1);
    EXPECT_EQ(CarRefitPage::currentSelectedCarId, 1);

    // The handbook: every row of the table; car 0 and the collection owned, the others greyed.
    collection = ShowSub<game::CarCollectionPanel>(garage);
    collection->OnHandbookClicked();
    RunFor(0.2);
    // The handbook rebuilds the same card list from the whole config table, so card pointers taken
    // before the click must not be used after it.
    ASSERT_EQ(collection->m_CarItems.size(), CarRefitPage::carConfigs().size());
    for (const auto& card : collection->m_CarItems) {
        const bool owned = card->id == 0 || card->id == 1 || card->id == 2 || card->id == 11;
        SCOPED_TRACE(card->id);
        EXPECT_EQ(card->unlocked(), owned);
        EXPECT_EQ(Text(card->m_LevelLabel) == Tr("尚未解锁"), !owned);
        // An owned card has an empty material name, so the grey material has to be cleared as well
        // as set when cards are filled.
        EXPECT_EQ(card->toggle()->GetGameObject()->GetComponent<engine::Image>()->MaterialName(),
                  owned ? "" : CarItem::GRAYSCALE_MATERIAL);
        EXPECT_FALSE(card->GetGameObject()->Find("Checkmark")->ActiveSelf());
    }
    EXPECT_FALSE(collection->m_ButtonGroup->ActiveSelf());
    // The same button leads back: the second click must restore the owned cards in their sorted
    // order, since the next step picks car 2 by index 0.
    collection->OnHandbookClicked();
    RunFor(0.2);
    EXPECT_EQ(CardIds(collection), (std::vector<int>{2, 1, 11, 0}));

    // A change to car 2 is stored, then shown by the garage.
    collection->m_CarItems[0]->toggle()->SetIsOn(true);
    // Change is called directly and awaited, so the client's id and the stored id can be compared
    // without polling.
    Finish(collection->Change());
    EXPECT_EQ(Refit().id, 2);
    EXPECT_EQ(Stored().at("garageData").at("refitData").at("id").as_int64(), 2);
    RunFor(1);
    EXPECT_FALSE(collection->isShow());
    EXPECT_EQ(Text(garage->m_NameLabel), Tr("装甲车"));
}

TEST_F(GarageRefitScreenTest, WithoutGainedCarsCarZeroStandsAloneSelected) {
    // An empty refit record has neither a car id nor a collection. Car 0 needs no entry in the
    // collection, so it is still listed and selected.
    Give("{}");
    game::GaragePanel* garage = OpenRefit();
    ASSERT_NE(garage, nullptr);
    auto* collection = ShowSub<game::CarCollectionPanel>(garage);
    ASSERT_EQ(CardIds(collection), (std::vector<int>{0}));
    EXPECT_TRUE(collection->m_CarItems[0]->toggle()->IsOn());
    // No owned car has an addition: every row of the additions is hidden.
    collection->Hide();
    auto* additions = ShowSub<game::CarAdditionPanel>(garage);
    ASSERT_FALSE(additions->m_Rows.empty());
    for (const auto& row : additions->m_Rows) EXPECT_FALSE(row->ActiveSelf());
    additions->Hide();
    RunFor(0.3);
    Refit().collection = {1};  // 越野车: auto-propulsion speed +10
    // The collection was changed while the panel was hidden; showing it again must recompute the
    // rows. Car 1 feeds the first row alone, so the second one has to stay hidden.
    additions = ShowSub<game::CarAdditionPanel>(garage);
    EXPECT_TRUE(additions->m_Rows[0]->ActiveSelf());
    EXPECT_FALSE(additions->m_Rows[1]->ActiveSelf());
}

TEST_F(GarageRefitScreenTest, CarRewardsJoinTheCollectionOrTurnIntoBlueprintsAndCores) {
    Give(R"({"collection": [1], "blueprintDict": {"1": 4}})");
    struct Case {
        int car;
        const char* title;
        int blueprint, blueprintsAfter, core, coresAfter;
    };
    // The cases share one state and their order matters. Car 2 is new in the first case and joins
    // the collection, so the last case finds it owned and pays blueprint 411003 and core 412008.
    // Car 1 already has four blueprints on record and gets a core alone. Car 0 counts as a
    // duplicate although the collection does not list it.
    for (const Case c : {Case{2, "恭喜获得", 411003, 0, 412008, 0}, Case{1, "重复获得", 411002, 0, 412007, 1},
                         Case{0, "重复获得", 411001, 1, 412006, 1}, Case{2, "重复获得", 411003, 1, 412008, 1}}) {
        SCOPED_TRACE(c.car);
        game::CarInfoPanel* panel = Open<game::CarInfoPanel>();
        ASSERT_NE(panel, nullptr);
        panel->SetCarId(c.car, false);
        EXPECT_EQ(panel->title(), Tr(c.title));
        EXPECT_EQ(Held(c.blueprint), c.blueprintsAfter);
        EXPECT_EQ(Held(c.core), c.coresAfter);
        // The item area belongs to the duplicates: a newly gained car gives nothing to list there.
        EXPECT_EQ(panel->m_ItemContent->ActiveSelf(), std::string(c.title) == "重复获得");
        // Each panel is closed before the next reward, so the following case starts from a freshly
        // opened one.
        panel->HideSelf();
        RunFor(0.5);
    }
    EXPECT_EQ(Refit().collection, (std::vector<int>{1, 2}));
    EXPECT_EQ(Refit().blueprintDict.at(1), 4);  // a fifth duplicate gives a core alone
    EXPECT_EQ(Refit().blueprintDict.at(0), 1);
    EXPECT_EQ(Refit().blueprintDict.at(2), 1);
}

TEST_F(GarageRefitScreenTest, UpgradeMaterialsPreviewTheLevelTheGoldAndTheSurplus) {
    // Car 0 at level 19 of a cap of 20, 10 experience short.
    Give(R"({"expDict": {"0": 1890}})", R"({"410301": 12, "410302": 3, "412006": 5})", "50000");
    game::GaragePanel* garage = OpenRefit();
    ASSERT_NE(garage, nullptr);
    auto* upgrade = ShowSub<game::CarUpgradePanel>(garage);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(Text(upgrade->m_MainLevelLabel), Tr("等级") + "：19/20");
    ASSERT_EQ(upgrade->m_UpgradeMaterialItems.size(), 6u);
    game::CarUpgradeMaterialItem* small = upgrade->m_UpgradeMaterialItems[0].Get();  // 410301, 1 each
    game::CarUpgradeMaterialItem* big = upgrade->m_UpgradeMaterialItems[1].Get();    // 410302, 5 each
    // Ten of the small material give exactly the missing 10 experience. The price is 10000 gold
    // for each point, 100000 in all, and with 50000 held the label turns red while the level
    // preview still appears.
    small->Add(10);
    EXPECT_EQ(upgrade->m_GoldCost, 100000u);
    EXPECT_TRUE(Red(upgrade->m_GoldLabel));
    EXPECT_EQ(Text(upgrade->m_MainLevelLabel), Tr("等级") + "：20(" + Green("+1") + ")/20");
    // The small material is taken back first so that the next step starts from zero added
    // experience and its surplus is that of the big material alone.
    small->RemoveAll();
    EXPECT_EQ(upgrade->m_AddedExp, 0);
    big->Add(3);  // 15 for the 10 the cap leaves
    EXPECT_EQ(upgrade->m_ReturnCount, 5);
    EXPECT_TRUE(upgrade->m_ReturnLabel->Enabled());
    EXPECT_EQ(Text(upgrade->m_ReturnLabel), Tr("返还") + " " + Tr("通用核心") + " ×5");
    // The bar stops at the cap, yet the bracket shows all the experience put in: 180 + 15 would be
    // 195, shown as 190/190 with (+15). The other 5 are what is handed back.
    EXPECT_EQ(Text(upgrade->m_ExpLabel), "190/190(+15)");
    EXPECT_EQ(upgrade->m_ExpSlider->Value(), upgrade->m_ExpSlider->MaxValue());
    small->Add(1);
    RunFor(0.2);
    EXPECT_TRUE(HintShown(Tr("已达到最大等级")));
    // Once the preview stands at the cap a further material is refused with a hint, and neither
    // the item's own count nor the panel's sum may move.
    EXPECT_EQ(small->addedCount, 0);
    EXPECT_EQ(upgrade->m_AddedExp, 15);

    // Auto-fill: the next level only, never a vehicle core.
    upgrade->Hide();
    RunFor(0.3);
    // Written while the panel is hidden, so the next opening reads level 1 and the whole of the
    // first step is open to auto-fill.
    Refit().expDict[0] = 0;
    upgrade = ShowSub<game::CarUpgradePanel>(garage);
    upgrade->AutoFill();
    EXPECT_EQ(upgrade->m_UpgradeMaterialDict, (std::map<int, int>{{410301, 10}}));
    // Two steps need 10 + 20 = 30 experience, but the two common materials give 12 × 1 + 3 × 5 =
    // 27. The five vehicle cores could close the gap at 10 each and are still left alone.
    upgrade->AutoFill();  // level 2 now needs 20 more
    // Short of the 20 even with all of both: the vehicle cores held are passed over.
    EXPECT_EQ(upgrade->m_UpgradeMaterialDict, (std::map<int, int>{{410301, 12}, {410302, 3}}));
    for (const auto& item : upgrade->m_UpgradeMaterialItems)
        if (item->addedCount > 0) item->RemoveAll();
    // Removing a material chosen five times takes all five and their experience.
    game::CarUpgradeMaterialItem* core = upgrade->m_UpgradeMaterialItems[3].Get();  // 412006, 10 each
    // The five separate additions must gather in one count, 5 × 10 = 50 experience, so that a
    // single removal can undo them all and leave no entry with a zero count in the dictionary.
    for (int i = 0; i < 5; ++i) core->Add(1);
    EXPECT_EQ(core->addedCount, 5);
    EXPECT_EQ(upgrade->m_AddedExp, 50);
    core->RemoveAll();
    EXPECT_EQ(upgrade->m_AddedExp, 0);
    EXPECT_TRUE(upgrade->m_UpgradeMaterialDict.empty());
}

TEST_F(GarageRefitScreenTest, AnUpgradeIsPaidStoredAndAgreesWithANewFetch) {
    Give(R"({"expDict": {"0": 1890}})", R"({"410302": 3})", "200000");
    game::GaragePanel* garage = OpenRefit();
    auto* upgrade = ShowSub<game::CarUpgradePanel>(garage);
    ASSERT_NE(upgrade, nullptr);
    upgrade->m_UpgradeMaterialItems[1]->Add(3);
    // Three materials give 15 experience where 10 fit. The total stops at 1900, five 412001 come
    // back for the surplus, and the gold is charged on all 15: 200000 − 150000 = 50000.
    Finish(upgrade->OnConfirmButtonClick());
    EXPECT_EQ(Refit().expDict.at(0), 1900);
    EXPECT_EQ(Held(410302), 0);
    EXPECT_EQ(Held(412001), 5);
    EXPECT_EQ(game::DataBridge::gold.Value(), game::BigInteger(50000));
    // At the cap now: the promotion view.
    EXPECT_FALSE(upgrade->m_UpgradeView->ActiveSelf());
    EXPECT_EQ(Text(upgrade->m_PromoteButtonLabel), Tr("突破"));
    EXPECT_EQ(Text(upgrade->m_MainLevelLabel), Tr("等级") + "：20/40(" + Green("+20") + ")");
    EXPECT_EQ(Text(garage->m_LevelLabel), Tr("等级") + "：20");

    auto call = game::TcbUtil::CallFunctionAsync("fetchGameData", game::JsonTree{}, false, false);
    game::TcbUtil::JObjectResponse reply = Finish(std::move(call));
    ASSERT_EQ(reply.code, 1) << reply.msg;
    // Replaces the client's data with what the backend returned. If the client had worked out the
    // cap, the refund or the price differently from the backend, the repeated checks below would
    // show it.
    Load(reply.data.text);
    EXPECT_EQ(Refit().expDict.at(0), 1900);
    EXPECT_EQ(Held(412001), 5);
    EXPECT_EQ(game::DataBridge::gold.Value(), game::BigInteger(50000));
}

TEST_F(GarageRefitScreenTest, PromotionTakesABlueprintAndACoreUntilTheTableTop) {
    // 1900 experience is level 20, the cap of a car that has not been promoted, so the panel opens
    // on its promotion view with just enough materials for one step.
    Give(R"({"id": 1, "collection": [1], "expDict": {"1": 1900}})", R"({"411002": 1, "412007": 1})");
    game::GaragePanel* garage = OpenRefit();
    auto* upgrade = ShowSub<game::CarUpgradePanel>(garage);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(upgrade->m_PromoteView->ActiveSelf());
    EXPECT_TRUE(upgrade->m_PromoteButton->IsInteractable());
    Finish(upgrade->OnPromoteButtonClick());
    EXPECT_EQ(Refit().promoteDict.at(1), 1);
    // Both counts are summed against zero: the step must use up the blueprint and the core alike.
    EXPECT_EQ(Held(411002) + Held(412007), 0);
    EXPECT_TRUE(upgrade->m_UpgradeView->ActiveSelf());  // level 20 of 40
    EXPECT_EQ(Text(upgrade->m_MainLevelLabel), Tr("等级") + "：20/40");
    // No materials: refused before any call.
    Refit().promoteDict[1] = 1;
    Refit().expDict[1] = 7800;  // level 40
    upgrade->Refresh();
    Finish(upgrade->OnPromoteButtonClick());
    RunFor(0.2);
    EXPECT_TRUE(HintShown(Tr("所需材料不足")));
    // The single call is the successful promotion above, which proves that the refusal for lack of
    // materials was decided on the client.
    EXPECT_EQ(RefitCalls("promote").size(), 1u);
    // At the table's highest level.
    Refit().promoteDict[1] = 4;
    // 49500 is 10 × (1 + … + 99), the start of level 100 by the same rule. With four promotions no
    // further step exists, so the button has to name the full level and stop taking clicks.
    Refit().expDict[1] = 49500;
    upgrade->Refresh();
    EXPECT_EQ(Text(upgrade->m_MainLevelLabel), Tr("等级") + "：" + Tr("已满级"));
    EXPECT_EQ(Text(upgrade->m_PromoteButtonLabel), Tr("已满级"));
    EXPECT_FALSE(upgrade->m_PromoteButton->IsInteractable());
}

TEST_F(GarageRefitScreenTest, PerformanceStepsKeepToTheBudgetAndTheMaxima) {
    // Car 11: a budget of 420 at (4, 110, 105, 100).
    Give(R"({"id": 11, "collection": [11]})", R"({"412005": 2, "412003": 3})");
    game::GaragePanel* garage = OpenRefit();
    auto* performance = ShowSub<game::CarPerformancePanel>(garage);
    ASSERT_NE(performance, nullptr);
    // One hp counts 20 points and the other three values count one each: 4 × 20 + 110 + 105 + 100
    // = 395.
    EXPECT_EQ(Text(performance->m_TotalPointsLabel), "395/420");
    // Held against needed: two 412005 in stock, one for each step of hp.
    EXPECT_EQ(Text(performance->m_MaterialCountLabels[0]), "2/1");
    Finish(performance->OnUpgradeButtonClick(0));
    EXPECT_EQ(Text(performance->m_TotalPointsLabel), "415/420");
    EXPECT_EQ(Text(performance->m_HpLabel), "×5");
    struct Case {
        int index;
        const char* hint;
    };
    // Another hp would make 435 of 420, so the budget refuses it. Speed then rises from 110 to 111
    // and 112, reaching 417. The last step is refused by the maximum of speed, since 3 points of
    // the budget are still free.
    for (const Case c : {Case{0, "超出车辆极限"}, Case{1, "提升成功"}, Case{1, "提升成功"}, Case{1, "已提升至最大值"}}) {
        SCOPED_TRACE(c.index);
        RunFor(1);  // calls of one function a moment apart
        Finish(performance->OnUpgradeButtonClick(c.index));
        RunFor(0.1);
        EXPECT_TRUE(HintShown(Tr(c.hint)));
    }
    // One call for hp and two for speed: neither refusal went to the backend, and the material
    // counts below agree, with one 412005 and two 412003 used.
    EXPECT_EQ(RefitCalls("upgradePerformance").size(), 3u);
    const game::CarPerformanceData& stored = Refit().performanceDict.at(11);
    EXPECT_EQ(stored.hp, 5);
    EXPECT_EQ(stored.speed, 112);
    EXPECT_EQ(CarRefitPage::FindCarConfig(11)->initPerformanceData.CalculatePoint(), 395);  // the row stays
    // The shared starting values must be as untouched as the config row: 3 × 20 + 300 = 360.
    // Raising a car's values in place would change every reader of these objects.
    EXPECT_EQ(game::CarPerformancePanel::defaultPerformanceData().CalculatePoint(), 360);
    EXPECT_EQ(Held(412005), 1);
    EXPECT_EQ(Held(412003), 1);
    EXPECT_EQ(Stored().at("garageData").at("refitData").at("performanceDict").at("11").at("speed").as_int64(), 112);
}

TEST_F(GarageRefitScreenTest, RestoreIsOfferedOnlyAwayFromTheFactoryPoints) {
    // The 600 items are exactly the price of one restore, so the count must end at zero. The 600
    // in the points label further down is the budget of car 0, a different number.
    Give(R"({"collection": [2]})", R"({"409016": 600})");
    game::GaragePanel* garage = OpenRefit();
    // Car 2 is owned but not in use. The selection is set before the panel is shown because the
    // panel takes its car from there.
    CarRefitPage::currentSelectedCarId = 2;
    auto* performance = ShowSub<game::CarPerformancePanel>(garage);
    performance->Restore();
    RunFor(0.3);
    EXPECT_TRUE(HintShown(Tr("无需还原出厂提示")));
    EXPECT_FALSE(garage->FindSubPanel<game::CarRestorePanel>()->isShow());
    performance->Hide();
    RunFor(0.3);
    // Car 0 at its starting (3, 100, 100, 100) against its row's 395 points.
    CarRefitPage::currentSelectedCarId = 0;
    performance = ShowSub<game::CarPerformancePanel>(garage);
    EXPECT_EQ(Text(performance->m_TotalPointsLabel), "360/600");
    performance->Restore();
    RunFor(0.5);
    auto* restore = garage->FindSubPanel<game::CarRestorePanel>();
    ASSERT_TRUE(restore->isShow());
    Finish(restore->OnConfirmButtonClick());
    EXPECT_TRUE(Refit().isDefaultCarRestored);
    EXPECT_EQ(Held(409016), 0);
    // The restored car 0 takes the values of its config row, 395 points. The flag, checked on both
    // sides, records that it no longer has the starting 360.
    EXPECT_EQ(Text(performance->m_TotalPointsLabel), "395/600");
    EXPECT_TRUE(Stored().at("garageData").at("refitData").at("isDefaultCarRestored").as_bool());
}

TEST_F(GarageRefitScreenTest, ResearchSlotsCountDownStartAndCollect) {
    // Hours are not split into days: 26 hours read as 26 and not as one day and two hours, and
    // each part is padded to two digits.
    EXPECT_EQ(game::CoreRDDurationText(engine::text::TimeSpan::FromHours(2.25)), "02" + Tr("时") + "15" + Tr("分") + "00" + Tr("秒"));
    EXPECT_EQ(game::CoreRDDurationText(engine::text::TimeSpan::FromHours(26)), "26" + Tr("时") + "00" + Tr("分") + "00" + Tr("秒"));
    // Slot 0 finished at the start; slot 1 is set to finish ten seconds after the garage opened.
    Give(R"({"isNewFeature": false, "coreRDInfoDict": {"0": {"type": 0, "finishTime": "2026-03-01T08:00:00+00:00"}}})",
         R"({"409016": 100})");
    // The new-feature mark is switched off in the given state, so the dot can come from the
    // finished slot 0 alone.
    EXPECT_TRUE(game::GaragePanel::CheckRedDot());
    game::GaragePanel* garage = OpenRefit();
    const engine::text::DateTime opened = game::TimeManager::GameClockNow();
    // Put into the client's data only; the backend knows nothing of this project. That is enough
    // here, because slot 1 is watched while it counts down and is not collected.
    Refit().coreRDInfoDict[1] = game::CoreRDInfo{game::CoreRDType::中级研发, opened + engine::text::TimeSpan(0, 0, 10)};
    // Taken from the engine's clock next to the game clock reading above, so the later check can
    // tell that the slot turned no more than a second late.
    const auto turnsAt = engine::Clock::UtcNow() + std::chrono::seconds(10);
    auto* research = ShowSub<game::CoreRDPanel>(garage);
    ASSERT_EQ(research->m_CoreRDItems.size(), 3u);
    game::CoreRDItem* done = research->m_CoreRDItems[0].Get();
    game::CoreRDItem* running = research->m_CoreRDItems[1].Get();
    EXPECT_EQ(done->status(), game::CoreRDItem::Status::已完成);
    EXPECT_TRUE(done->m_RedDot->ActiveSelf());
    EXPECT_EQ(running->status(), game::CoreRDItem::Status::研发中);
    EXPECT_FALSE(running->m_RedDot->ActiveSelf());
    // A project finishing exactly now is finished.
    const engine::text::DateTime now = game::TimeManager::GameClockNow();
    research->m_CoreRDItems[2]->InitData(game::CoreRDInfo{game::CoreRDType::初级研发, now});
    EXPECT_EQ(research->m_CoreRDItems[2]->status(), game::CoreRDItem::Status::已完成);
    EXPECT_TRUE(research->m_CoreRDItems[2]->m_RedDot->ActiveSelf());
    // Empties the slot again, since the project started further down needs slot 2 to be free.
    research->m_CoreRDItems[2]->InitData(std::nullopt);
    ASSERT_TRUE(RunUntil([running] { return running->status() == game::CoreRDItem::Status::已完成; }, 15));
    EXPECT_LE(engine::Clock::UtcNow(), turnsAt + std::chrono::seconds(1));
    EXPECT_TRUE(running->m_RedDot->ActiveSelf());

    // The project choice: weights in percent, the grade kept between openings.
    Finish(research->m_CoreRDItems[2]->OnClickAsync());
    RunFor(0.5);
    auto* project = garage->FindSubPanel<game::CoreRDProjectPanel>();
    ASSERT_TRUE(project->isShow());
    EXPECT_EQ(Text(project->m_WeightLabels[2]), "12.50%");
    EXPECT_EQ(Text(project->m_TimeLabel), Tr("预计耗时") + "：02" + Tr("时") + "15" + Tr("分") + "00" + Tr("秒"));
    // Choosing the third grade must update the cost at once. The panel is then hidden and shown
    // again to check that the grade and its 26 hours survive, where the first opening showed 2
    // hours 15.
    project->m_TypeToggles[2]->SetIsOn(true);
    EXPECT_EQ(Text(project->m_CostLabel), "60");
    project->Hide();
    RunFor(0.5);
    project->Show();
    RunFor(0.5);
    EXPECT_EQ(project->m_CurrentType, game::CoreRDType::高级研发);
    EXPECT_EQ(Text(project->m_TimeLabel), Tr("预计耗时") + "：26" + Tr("时") + "00" + Tr("分") + "00" + Tr("秒"));
    // The backend's time has stood at the start until now, while the client's has run on by more
    // than ten seconds. The project is thus started with the two clocks apart, and the slot must
    // still show as running.
    backendSeconds = GARAGE_REFIT_START + 4;
    RunFor(1);
    Finish(project->OnConfirmButtonClick());
    // 100 items less the 60 of the chosen grade.
    EXPECT_EQ(Held(409016), 40);
    ASSERT_EQ(Refit().coreRDInfoDict.count(2), 1u);
    EXPECT_EQ(research->m_CoreRDItems[2]->status(), game::CoreRDItem::Status::研发中);

    // Collecting: the slot is empty at once, the rewards come when the reward panel has closed.
    RunFor(1);
    Finish(done->OnClickAsync());
    EXPECT_EQ(done->status(), game::CoreRDItem::Status::未研发);
    EXPECT_EQ(Refit().coreRDInfoDict.count(0), 0u);
    // The rewards are held back while the panel is showing: the count is still zero here and
    // becomes 2 after the panel is hidden below.
    EXPECT_EQ(Held(412003), 0);
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::RewardPanel>(); }));
    RunFor(0.5);
    game::UIManager::Hide<game::RewardPanel>();
    ASSERT_TRUE(Until([] { return Held(412003) == 2; }));
    EXPECT_EQ(Held(412005), 1);
    // The backend must have dropped the slot too, or a new fetch would offer the same rewards
    // again.
    EXPECT_FALSE(Stored().at("garageData").at("refitData").at("coreRDInfoDict").as_object().contains("0"));
}

}  // namespace
