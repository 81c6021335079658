// The combat lab's career screens from the main view's building: the addition page, the star panel
// with its confirmation, and both purchases against the local backend's stored state over the
// packaged tables.
#include <optional>
#include <tuple>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/json/Json.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CareerAdditionPage.hpp"
#include "game/roster/CareerRarityLevelupConfirmPanel.hpp"
#include "game/roster/CareerRarityPanel.hpp"
#include "game/roster/CombatLabPanel.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

using engine::Display;
using game::Career;
using game::StringExtensions;

namespace {

namespace json = boost::json;

// Item id of the manuals, which both purchases cost. An addition level also costs a proof, whose
// id depends on the career.
constexpr int MANUAL = 409003;

// Fixture for the career screens. Give loads the same state into client and backend, OpenLab walks
// in from the main view and remembers the panel in lab, and OpenStars goes on from there to the
// star panel, so the three are called in that order. Mission reports are collected from SetUp on,
// which lets a test check both that a purchase was reported and that a refused one was not.
class CombatLabTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterMainViewContent();
        // Lit recognises a lit star by its empty material name, so the grayscale material of the
        // unlit ones needs a name.
        game::EffectFactory::UIGrayscale = "UI-Grayscale";
        // The listener captures the fixture, so its subscription is kept as a member. It is
        // declared after reports and is therefore destroyed before the vector it fills.
        m_Reports = game::WelfarePageMission::onMissionModified.AddListener(
            [this](game::CommanderMissionType type, int value, const std::vector<int>& args) {
                reports.emplace_back(type, value, args.size());
            });
    }
    void TearDown() override {
        // Goes first because the service uses the base fixture's server.
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // Client and backend start from the same state: the career dictionaries and materials given.
    void Give(const std::string& stars, const std::string& additions, int manuals, int proofs) {
        json::array materials;
        if (manuals > 0) materials.push_back({{"$type", "MaterialData"}, {"id", MANUAL}, {"count", manuals}});
        // All three kinds of proof get the same count, so a test can see which one was charged and
        // that the others were left alone.
        for (int id : {409007, 409008, 409009})
            if (proofs > 0) materials.push_back({{"$type", "MaterialData"}, {"id", id}, {"count", proofs}});
        // The career dictionaries are passed as JSON text keyed by the career's number, for
        // example {"101":10} for ten stars of 突击兵. The resulting string is parsed by the client
        // and handed unchanged to the backend.
        const std::string state = json::serialize(json::object{{"careerRarityDict", json::parse(stars)},
                                                               {"careerAdditionDict", json::parse(additions)},
                                                               {"itemDataDict", {{"4", materials}}}});
        game::GameData::LoadCurrent(std::make_shared<game::GameData>(
            engine::json::FromJsonOrThrow<game::GameData>(state, game::JsonDefaults::Settings())));
        entry.emplace(server, "assets/Backend");
        // Every activity command gets the same fixed period, so the tests do not rest on whatever
        // activity times the service would use otherwise.
        for (const char* command : backend::EntryService::ACTIVITY_COMMANDS)
            entry->SetActivityDuration(command, "2020-01-01T00:00:00+08:00", "2020-01-05T23:59:59+08:00");
        entry->SetGameData("u1", state);
    }
    json::object Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }
    // Returns 0 for an item that is not in the list. The list itself must exist, since at() throws
    // without it.
    static std::int64_t StoredCount(const json::object& state, int id) {
        for (const json::value& item : state.at("itemDataDict").at("4").as_array())
            if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        return 0;
    }
    // Reads the level of 突击兵, whose number is 101, from either career dictionary. A career without
    // an entry is at level 0, but the dictionary itself must be present.
    static std::int64_t StoredLevel(const json::object& state, const char* dict) {
        const json::value* v = state.at(dict).as_object().if_contains("101");
        return v ? v->as_int64() : 0;
    }
    // Takes a display path or a visible label. On failure it prints the screen as text; the ASSERT
    // ends this helper only, not the test that called it.
    void TapOk(const std::string& pathOrLabel) {
        const auto tapped = Display::Tap(pathOrLabel);
        ASSERT_TRUE(tapped.ok) << pathOrLabel << ": " << tapped.message << "\n" << Display::Picture();
    }
    void TapIn(engine::GameObject* root, const char* path) {
        engine::GameObject* go = root->Find(path);
        ASSERT_NE(go, nullptr) << path;
        TapOk(Display::PathOf(go));
    }
    // Also sets lab, which OpenStars and several tests use afterwards. Returns null when the panel
    // was not found, so callers check the page before going on.
    game::CareerAdditionPage* OpenLab() {
        Open<game::MainViewPanel>();
        RunFor(0.5);
        TapOk(game::MainMap::COMBAT_LAB);
        EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::CombatLabPanel>(); }));
        RunFor(0.5);
        lab = game::UIManager::FindPanel<game::CombatLabPanel>();
        return lab ? lab->GetPage<game::CareerAdditionPage>() : nullptr;
    }
    // Needs lab from an earlier OpenLab. The panel can still be null or hidden after the failed
    // EXPECT, hence the callers' own null check.
    game::CareerRarityPanel* OpenStars(game::CareerAdditionPage* page) {
        TapIn(page->GetGameObject(), "StarLevelButton");
        RunFor(0.5);
        auto* stars = lab->FindSubPanel<game::CareerRarityPanel>();
        EXPECT_TRUE(stars && stars->isShow());
        return stars;
    }
    static std::string Text(const engine::Ref<engine::Text>& label) { return label ? label->GetText() : "<none>"; }
    // A missing label counts as not red, so the checks for "not red" stand beside a Text check of
    // the same label.
    static bool Red(const engine::Ref<engine::Text>& label) {
        return label && label->GetColor() == engine::Color{1, 0, 0, 1};
    }
    static std::string Tr(const char* key) { return StringExtensions::Translate(key); }
    // Counts the stars drawn without a special material. It dereferences each entry, so every
    // child of the row given to Stars has to carry an Image.
    static int Lit(const std::vector<engine::Image*>& stars) {
        int lit = 0;
        for (engine::Image* star : stars) lit += star->MaterialName().empty() ? 1 : 0;
        return lit;
    }
    static std::vector<engine::Image*> Stars(engine::GameObject* row) {
        std::vector<engine::Image*> out;
        for (engine::GameObject* star : row->Children()) out.push_back(star->GetComponent<engine::Image>());
        return out;
    }

    std::optional<backend::EntryService> entry;
    // Null until OpenLab has run.
    game::CombatLabPanel* lab = nullptr;
    // One entry per report: the mission type, the value and the number of extra arguments.
    std::vector<std::tuple<game::CommanderMissionType, int, std::size_t>> reports;

private:
    engine::Subscription m_Reports;
};

TEST_F(CombatLabTest, TheAdditionPageShowsTheLevelsBonusesAndPrices) {
    Give("{}", "{}", 1, 0);
    game::CareerAdditionPage* page = OpenLab();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentCareer(), Career::突击兵);
    EXPECT_EQ(Text(page->m_LevelLabel), Tr("突击兵") + Tr("增幅等级") + "：0");
    EXPECT_EQ(Text(page->m_HpMaxAddtionLabel), Tr("生命值上限加成") + "+0.0%");
    EXPECT_EQ(Text(page->m_DamageAdditionLabel), Tr("输出加成") + "+0.0%");
    EXPECT_EQ(Text(page->m_DamageReduceLabel), Tr("伤害减免") + "+0.0%");
    EXPECT_EQ(Text(page->m_DodgeAdditionLabel), Tr("闪避率") + "+0.0%");
    // Level 0 to 1 costs 2 manuals and 1 proof; one manual and no proof are held.
    EXPECT_EQ(Text(page->m_ManualCostLabel), "2/1");
    EXPECT_EQ(Text(page->m_ProofCostLabel), "1/0");
    EXPECT_TRUE(Red(page->m_ManualCostLabel));
    EXPECT_TRUE(Red(page->m_ProofCostLabel));
    EXPECT_FALSE(page->m_LevelUpButton->IsInteractable());

    // Writes to the client's data only; the page does not follow the dictionary until Refresh.
    // Seven levels give 0.7% on three of the bonuses, while the dodge rate grows more slowly and
    // shows 0.2%.
    game::GameData::current->careerAdditionDict[Career::突击兵] = 7;
    page->Refresh();
    EXPECT_EQ(Text(page->m_HpMaxAddtionLabel), Tr("生命值上限加成") + "+0.7%");
    EXPECT_EQ(Text(page->m_DamageAdditionLabel), Tr("输出加成") + "+0.7%");
    EXPECT_EQ(Text(page->m_DamageReduceLabel), Tr("伤害减免") + "+0.7%");
    EXPECT_EQ(Text(page->m_DodgeAdditionLabel), Tr("闪避率") + "+0.2%");

    game::GameData::current->careerAdditionDict[Career::突击兵] = 20;  // the table's top
    page->Refresh();
    // Past the last row there is no price, so the labels show dashes and stay uncoloured although
    // no proof is held.
    EXPECT_EQ(Text(page->m_ManualCostLabel), "-/-");
    EXPECT_EQ(Text(page->m_ProofCostLabel), "-/-");
    EXPECT_FALSE(Red(page->m_ManualCostLabel));
    EXPECT_EQ(Text(page->m_LevelUpButtonLabel), Tr("已满级"));
    EXPECT_FALSE(page->m_LevelUpButton->IsInteractable());
    EXPECT_EQ(page->levelUpConfig(), nullptr);
    // Called directly because the disabled button cannot be tapped. With no next row it has to end
    // in the hint and send no request.
    page->LevelUp();
    EXPECT_TRUE(Until([] { return HintShown(Tr("已满级")); }));
    EXPECT_TRUE(entry->Params("member").empty());
}

TEST_F(CombatLabTest, EachCareerPaysWithItsProofAndTheAllEntryShowsTheAssaultCareer) {
    Give("{}", "{}", 0, 0);
    game::CareerAdditionPage* page = OpenLab();
    ASSERT_NE(page, nullptr);
    struct Case {
        Career career;
        int proof;
    };
    // Three proofs serve the careers in groups of three, with 突击兵, the page's default, as the
    // third user of 409007. The selected config needs nothing but its career here.
    for (const Case c : {Case{Career::装甲兵, 409007}, Case{Career::导弹兵, 409007}, Case{Career::医疗兵, 409008},
                         Case{Career::工程兵, 409008}, Case{Career::仿生人, 409009}, Case{Career::飞行兵, 409009},
                         Case{Career::枪炮手, 409008}, Case{Career::传令兵, 409009}}) {
        auto config = std::make_shared<game::CareerConfig>();
        config->career = c.career;
        page->OnCareerSelected(config);
        EXPECT_EQ(page->currentCareer(), c.career);
        EXPECT_EQ(page->currentProofId(), c.proof) << static_cast<int>(c.career);
    }
    // A null config is what the "all" choice amounts to. The last case left 409009 selected, so
    // getting 409007 shows that the proof is chosen anew along with the career.
    page->OnCareerSelected(nullptr);
    EXPECT_EQ(page->currentCareer(), Career::突击兵);
    EXPECT_EQ(page->currentProofId(), 409007);
    // The second argument is the proof currently in use. A career without a proof of its own gets
    // it back unchanged.
    EXPECT_EQ(game::CareerAdditionPage::ProofItemOf(Career::突击尖兵, 409008), 409008) << "others keep the last";

    // The page's career filter chooses the same way.
    TapIn(page->GetGameObject(), "CareerFilter/医疗兵");
    RunFor(0.5);
    EXPECT_EQ(page->currentCareer(), Career::医疗兵);
    EXPECT_EQ(page->currentProofId(), 409008);
    TapIn(page->GetGameObject(), "CareerFilter/AllFilterItem");
    RunFor(0.5);
    EXPECT_EQ(page->currentCareer(), Career::突击兵);
}

TEST_F(CombatLabTest, BuyingAnAdditionLevelChargesBothAndReportsTheMission) {
    Give("{}", "{}", 5, 3);
    game::CareerAdditionPage* page = OpenLab();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->m_LevelUpButton->IsInteractable());
    TapIn(page->GetGameObject(), "LevelUpButton");
    // The level rises only after the backend's answer. The short run that follows lets the page
    // redraw and the report go out before they are checked.
    ASSERT_TRUE(Until([] { return game::GameData::current->careerAdditionDict[Career::突击兵] == 1; }));
    RunFor(0.2);
    // Level 1 costs 2 manuals and 1 proof: 5 - 2 = 3 and 3 - 1 = 2. Proof 409008 stays at 3
    // because this career does not pay with it.
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(MANUAL), 3);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409007), 2);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409008), 3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(std::get<0>(reports[0]), game::CommanderMissionType::职业增幅);
    // The number is checked beside the name, so renumbering the enum fails here even though the
    // names still match.
    EXPECT_EQ(static_cast<int>(std::get<0>(reports[0])), 13);
    EXPECT_EQ(std::get<1>(reports[0]), 0);
    EXPECT_EQ(std::get<2>(reports[0]), 0u);
    EXPECT_EQ(Text(page->m_LevelLabel), Tr("突击兵") + Tr("增幅等级") + "：1");
    const json::object stored = Stored();
    EXPECT_EQ(StoredLevel(stored, "careerAdditionDict"), 1);
    EXPECT_EQ(StoredCount(stored, MANUAL), 3);
    EXPECT_EQ(StoredCount(stored, 409007), 2);
    // The first recorded request must name the operation and carry the career as its number, the
    // same 101 that keys the stored dictionaries.
    const json::object sent = json::parse(entry->Params("member").at(0)).as_object();
    EXPECT_EQ(sent.at("command"), "combatLab");
    EXPECT_EQ(sent.at("operation"), "careerAdditionLevelUp");
    EXPECT_EQ(sent.at("career"), 101);
}

TEST_F(CombatLabTest, ARefusedPurchaseShowsTheMessageAndChangesNothing) {
    Give("{}", "{}", 5, 3);
    game::CareerAdditionPage* page = OpenLab();
    ASSERT_NE(page, nullptr);
    entry->SetGameData("u1", R"({"careerAdditionDict":{},"careerRarityDict":{}})");  // the backend holds no materials
    // The client still holds 5 manuals and 3 proofs, so its button is enabled and the request
    // really goes out. Only the backend finds the materials missing.
    TapIn(page->GetGameObject(), "LevelUpButton");
    ASSERT_TRUE(Until([] { return HintShown("所需材料不足"); }));
    RunFor(0.2);
    // count is used because operator[] would add the very entry whose absence is being checked.
    EXPECT_EQ(game::GameData::current->careerAdditionDict.count(Career::突击兵), 0u);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(MANUAL), 5);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409007), 3);
    EXPECT_TRUE(reports.empty());
}

TEST_F(CombatLabTest, ARefusedStarShowsTheMessageAndChangesNothing) {
    Give("{}", "{}", 5, 0);
    game::CareerAdditionPage* page = OpenLab();
    ASSERT_NE(page, nullptr);
    game::CareerRarityPanel* stars = OpenStars(page);
    ASSERT_NE(stars, nullptr);
    entry->SetGameData("u1", R"({"careerAdditionDict":{},"careerRarityDict":{}})");  // the backend holds no manuals
    // Star 1 costs 5 manuals and the client has exactly 5, which is enough to open the
    // confirmation. The refusal comes only after the confirm button has sent the purchase.
    TapIn(stars->GetGameObject(), "Window/LevelupButton");
    RunFor(0.5);
    TapIn(lab->FindSubPanel<game::CareerRarityLevelupConfirmPanel>()->GetGameObject(), "Window/ConfirmButton");
    ASSERT_TRUE(Until([] { return HintShown("所需材料不足"); }));
    RunFor(0.2);
    EXPECT_EQ(game::GameData::current->careerRarityDict.count(Career::突击兵), 0u);
    // Both the dictionary and the open panel must stay at star 0, and the hint of a successful
    // purchase must not appear beside the refusal.
    EXPECT_EQ(stars->currentLevel(), 0);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(MANUAL), 5);
    EXPECT_FALSE(HintShown(Tr("职业星级提升")));
}

TEST_F(CombatLabTest, TheStarPanelAtStarZeroAndItsShortfalls) {
    Give("{}", "{}", 4, 0);
    game::CareerAdditionPage* page = OpenLab();
    ASSERT_NE(page, nullptr);
    game::CareerRarityPanel* stars = OpenStars(page);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(Text(stars->m_TitleText), Tr("突击兵") + Tr("星级"));
    EXPECT_EQ(Text(stars->m_LevelText), "Lv.0");
    EXPECT_EQ(Text(stars->m_HPAddition), "0 %");
    // Star 1 brings only hit points. The first passive comes with star 2, so the preview already
    // names lv2 and the tip names star 2 as the one that unlocks it.
    EXPECT_EQ(Text(stars->m_HPAdditionNext), "2.5 %");
    EXPECT_EQ(Text(stars->m_CareerPassive), Tr("未解锁"));
    EXPECT_EQ(Text(stars->m_CareerPassiveNext), Tr("职业星级加成lv2-突击兵"));
    EXPECT_EQ(Text(stars->m_PassiveTips), StringExtensions::TranslateFormat("解锁星级描述", 2));
    // Star 1 needs addition level 0 and 5 manuals; 4 are held.
    EXPECT_EQ(Text(stars->m_RequireLabLevel), "0/0");
    EXPECT_FALSE(Red(stars->m_RequireLabLevel));
    EXPECT_EQ(Text(stars->m_ManualCost), "5/4");
    EXPECT_TRUE(Red(stars->m_ManualCost));
    EXPECT_FALSE(stars->m_LevelupButton->IsInteractable());
    // The two panels exclude each other: this one shows while a further star can be bought, the
    // other at the top star.
    EXPECT_TRUE(stars->m_PromotePanel->ActiveSelf());
    EXPECT_FALSE(stars->m_FullPanel->ActiveSelf());
    EXPECT_EQ(Lit(Stars(stars->m_StarIconRoot.Get())), 0);

    // At star 1 the next star needs addition level 2.
    game::GameData::current->careerRarityDict[Career::突击兵] = 1;
    // Brings the stock to 4 + 20 = 24, well over the 10 that star 2 costs, so the addition level,
    // 0 where 2 is needed, is the only thing left that can disable the button.
    game::DataBridge::AddItem(MANUAL, 20, false);
    // Setting the career again redraws the panel from the changed dictionary.
    stars->SetPanelCareer(Career::突击兵);
    EXPECT_EQ(Text(stars->m_RequireLabLevel), "2/0");
    EXPECT_TRUE(Red(stars->m_RequireLabLevel));
    EXPECT_EQ(Text(stars->m_ManualCost), "10/24");
    EXPECT_FALSE(Red(stars->m_ManualCost));
    EXPECT_FALSE(stars->m_LevelupButton->IsInteractable());
    EXPECT_EQ(Text(stars->m_HPAddition), "2.5 %");
    EXPECT_EQ(Text(stars->m_HPAdditionNext), "5 %") << "star 2 keeps star 1's bonus; star 3's is next";
    EXPECT_EQ(Text(stars->m_CareerPassive), Tr("未解锁"));
    EXPECT_EQ(Lit(Stars(stars->m_StarIconRoot.Get())), 1);

    game::GameData::current->careerRarityDict[Career::突击兵] = -2;  // unreadable stored data
    // A negative star has to be treated as star 0, with star 1's 2.5% as the next bonus.
    stars->SetPanelCareer(Career::突击兵);
    EXPECT_EQ(Text(stars->m_LevelText), "Lv.0");
    EXPECT_EQ(Text(stars->m_HPAdditionNext), "2.5 %");
}

TEST_F(CombatLabTest, TheStarPanelAtTheTopStar) {
    // Ample manuals and the highest addition level rule out both shortfalls, so the disabled
    // button can come only from there being no eleventh star.
    Give(R"({"101":10})", R"({"101":20})", 100, 0);
    game::CareerAdditionPage* page = OpenLab();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Lit(Stars(page->m_StarIconRoot.Get())), 10);
    game::CareerRarityPanel* stars = OpenStars(page);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(Text(stars->m_RequireLabLevel), "-/-");
    EXPECT_EQ(Text(stars->m_ManualCost), "-/-");
    EXPECT_FALSE(Red(stars->m_ManualCost));
    EXPECT_EQ(Text(stars->m_LevelupButtonLabel), Tr("已满级"));
    EXPECT_FALSE(stars->m_LevelupButton->IsInteractable());
    EXPECT_FALSE(stars->m_PromotePanel->ActiveSelf());
    EXPECT_TRUE(stars->m_FullPanel->ActiveSelf());
    // The current values stay visible at the top star, while each preview of the next one gives
    // way to the text for the full level.
    EXPECT_EQ(Text(stars->m_HPAddition), "12.5 %");
    EXPECT_EQ(Text(stars->m_HPAdditionNext), Tr("已满级"));
    EXPECT_EQ(Text(stars->m_CareerPassive), Tr("职业星级加成lv10-突击兵"));
    EXPECT_EQ(Text(stars->m_CareerPassiveNext), Tr("已满级"));
}

TEST_F(CombatLabTest, BuyingAStarAfterTheConfirmation) {
    // Star 1 costs 5 of these 7 manuals, so 2 must be left on both sides afterwards.
    Give("{}", "{}", 7, 0);
    game::CareerAdditionPage* page = OpenLab();
    ASSERT_NE(page, nullptr);
    game::CareerRarityPanel* stars = OpenStars(page);
    ASSERT_NE(stars, nullptr);
    ASSERT_TRUE(stars->m_LevelupButton->IsInteractable());
    TapIn(stars->GetGameObject(), "Window/LevelupButton");
    RunFor(0.5);
    auto* confirm = lab->FindSubPanel<game::CareerRarityLevelupConfirmPanel>();
    ASSERT_TRUE(confirm && confirm->isShow());
    // The confirmation names the step from star 0 to 1. Star 1 raises hit points, so the text for
    // that bonus is chosen, with 2.5 passed as a float.
    EXPECT_EQ(Text(confirm->m_LevelChangeText), StringExtensions::TranslateFormat("职业升星等级确认", 0, 1));
    EXPECT_EQ(Text(confirm->m_NewAdditionText), StringExtensions::TranslateFormat("职业升星血量加成确认", 2.5f));
    EXPECT_TRUE(entry->Params("member").empty()) << "nothing is bought before the confirmation";
    TapIn(confirm->GetGameObject(), "Window/ConfirmButton");
    // The success hint is awaited first; the half second after it gives the confirmation time to
    // close.
    ASSERT_TRUE(Until([] { return HintShown(StringExtensions::Translate("职业星级提升")); }));
    RunFor(0.5);
    EXPECT_FALSE(confirm->isShow());
    EXPECT_EQ(game::GameData::current->careerRarityDict.at(Career::突击兵), 1);
    EXPECT_EQ(stars->currentLevel(), 1);
    EXPECT_EQ(Text(stars->m_LevelText), "Lv.1");
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(MANUAL), 2);
    EXPECT_EQ(Lit(Stars(page->m_StarIconRoot.Get())), 1) << "the addition page's stars were redrawn";
    const json::object stored = Stored();
    EXPECT_EQ(StoredLevel(stored, "careerRarityDict"), 1);
    EXPECT_EQ(StoredCount(stored, MANUAL), 2);

    // At star 1 the next star raises the passive.
    TapIn(stars->GetGameObject(), "Window/CloseButton");
    RunFor(0.5);
    EXPECT_FALSE(stars->isShow());
    // The panel is filled directly with a callback that does nothing, since only its text is of
    // interest. Star 2 keeps the hit point bonus of star 1 and brings a passive, so the text
    // describes the passive.
    confirm->SetPanelData(Career::突击兵, [] {});
    EXPECT_EQ(Text(confirm->m_NewAdditionText), StringExtensions::Translate(Tr("星级加成") + "lv2-突击兵"));

    // A negative stored level reads as none, never as a row before the table.
    for (int negative : {-1, -2, -8}) {
        game::GameData::current->careerRarityDict[Career::突击兵] = negative;
        confirm->SetPanelData(Career::突击兵, [] {});
        EXPECT_EQ(Text(confirm->m_LevelChangeText), StringExtensions::TranslateFormat("职业升星等级确认", 0, 1))
            << negative;
        EXPECT_EQ(Text(confirm->m_NewAdditionText), StringExtensions::TranslateFormat("职业升星血量加成确认", 2.5f))
            << negative;
    }
}

}  // namespace
