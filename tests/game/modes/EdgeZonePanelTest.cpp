// The edge-zone page on screen: the level list and its cells, the slides between the zone map and
// the zone views, the fight's entry call and team panel, and the exclusive collection played against
// the local backend's entry service on the hand-driven clocks.
#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/screen/Display.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/modes/edge_zone/CollectPackageCell.hpp"
#include "game/modes/edge_zone/ColdAreaCell.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/modes/edge_zone/ExclusiveCollectPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"
#include "game/ui/StringExtensions.hpp"

namespace {

using game::EdgeZonePanel;
using game::EdgeZoneType;

constexpr std::int64_t EDGE_ZONE_PANEL_NOW = 1767225600;  // 2026-01-01 00:00 UTC, a Thursday

// Opens the page on a fixed wall clock with two characters, m3 and m5, who share an id and differ
// in rarity. Tests either script the backend's answers with Answer or start the entry service
// themselves, which is why the service is optional and empty at first.
class EdgeZonePanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        SetWallClock(EDGE_ZONE_PANEL_NOW);
        game::RegisterEdgeZoneContent();
        game::RegisterBattleTeamContent();
        // The zone type is static and outlives the page, so it is set again before each test.
        EdgeZonePanel::currentZoneType = EdgeZoneType::极寒区域;
        // The uuids tell the rarity, 3 and 5, which the collection test later adds up to a speed
        // of 8.
        for (auto [uuid, rarity] : {std::pair{"m3", 3}, std::pair{"m5", 5}}) {
            auto m = std::make_shared<game::CharacterData>();
            m->uuid = uuid;
            m->id = 1001;
            m->rarity = rarity;
            game::GameData::current->characterDatas.push_back(m);
        }
        page = Open<EdgeZonePanel>();
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override {
        // The entry service uses the base fixture's server, so it is destroyed before the base
        // tears down.
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    float X(engine::GameObject* go) const { return go->GetRectTransform()->AnchoredPosition().x; }
    engine::GameObject* LevelList() const { return page->GetGameObject()->Find(EdgeZonePanel::LEVEL_LIST); }
    engine::GameObject* Collection() const { return page->GetGameObject()->Find(EdgeZonePanel::EXCLUSIVE_COLLECT); }
    engine::GameObject* ZoneMap() const { return page->GetGameObject()->Find(EdgeZonePanel::ZONE_MAP); }
    // Areas count from 1 and grid cells from 0. The result is null when the grid has no cell for
    // that area, so callers that are not sure of it check first.
    game::ColdAreaCell* Cell(int area) const {
        auto* list = LevelList()->GetComponent<game::ColdAreaScrollView>();
        engine::GameObject* cell = list->grid()->CellAt(area - 1);
        return cell ? cell->GetComponent<game::ColdAreaCell>() : nullptr;
    }
    static std::string Text(game::ColdAreaCell* cell, const char* name) {
        return cell->GetGameObject()->Find(name)->GetComponent<engine::Text>()->GetText();
    }
    static std::vector<std::int64_t> Numbers(const std::vector<std::shared_ptr<game::ColdAreaCellData>>& datas) {
        std::vector<std::int64_t> numbers;
        for (const auto& d : datas) numbers.push_back(d->number);
        return numbers;
    }

    // The collection view sends its own "edgeZone" calls, such as saveTeam, so only those that
    // contain "enter" are kept.
    std::vector<std::string> EnterCalls() const {
        std::vector<std::string> enters;
        for (const std::string& c : Calls("edgeZone"))
            if (c.find("\"enter\"") != std::string::npos) enters.push_back(c);
        return enters;
    }

    EdgeZonePanel* page = nullptr;
    std::optional<backend::EntryService> entry;
    // The backend's clock callback loads this value while the test moves it forward, hence the
    // atomic. It starts at the same instant as the client's wall clock.
    std::atomic<std::int64_t> backendSeconds{EDGE_ZONE_PANEL_NOW};
};

// Without an entry the zone counts as being at area 1, wave 1: areas 1 to 6 are listed and only
// the first can be fought. Showing the cells also writes {1, 1} into the client's progress.
TEST_F(EdgeZonePanelTest, TheLevelListOfAZoneWithoutProgress) {
    page->EnterZone(EdgeZoneType::极寒区域);
    Step(2);
    EXPECT_EQ(Numbers(page->currentDisplayDatas()), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
    const auto& dict = game::GameData::current->flags.edgeZoneProgressDict;
    ASSERT_TRUE(dict.contains(EdgeZoneType::极寒区域)) << "the cells create the entry";
    EXPECT_EQ(dict.at(EdgeZoneType::极寒区域), (std::vector<int>{1, 1}));
    ASSERT_NE(Cell(1), nullptr);
    EXPECT_TRUE(Cell(1)->GetGameObject()->Find(game::ColdAreaCell::FIGHT_BUTTON)->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_FALSE(Cell(2)->GetGameObject()->Find(game::ColdAreaCell::FIGHT_BUTTON)->GetComponent<engine::Button>()->IsInteractable());
}

TEST_F(EdgeZonePanelTest, CellsShowFinishedCurrentAndLockedAreas) {
    // Area 3 is current and its wave 2 is next. The list therefore ends at 3 + 5 = 8.
    game::GameData::current->flags.edgeZoneProgressDict[EdgeZoneType::技术特训] = {3, 2};
    page->EnterZone(EdgeZoneType::技术特训);
    RunFor(0.3);  // past the repeat refusal of the last call
    EXPECT_EQ(Numbers(page->currentDisplayDatas()), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // A finished area shows all its waves as done and is greyed. The current area counts the waves
    // before the one it is on, so wave 2 of 2 reads 1/2. Later areas read 0 and show the lock.
    struct Case {
        int area;
        bool grey, locked;
        const char* label;
    } cases[] = {
        {1, true, false, "最佳进度：3/3"}, {2, true, false, "最佳进度：3/3"},
        {3, false, false, "最佳进度：1/2"}, {4, false, true, "最佳进度：0/2"},
    };
    for (const Case& c : cases) {
        game::ColdAreaCell* cell = Cell(c.area);
        ASSERT_NE(cell, nullptr) << c.area;
        EXPECT_EQ(cell->GetGameObject()->Find(game::ColdAreaCell::GREY_COVER)->ActiveSelf(), c.grey) << c.area;
        EXPECT_EQ(cell->GetGameObject()->Find(game::ColdAreaCell::LOCK_INFO)->ActiveSelf(), c.locked) << c.area;
        EXPECT_EQ(Text(cell, game::ColdAreaCell::PROGRESS_LABEL), c.label) << c.area;
        EXPECT_EQ(Text(cell, game::ColdAreaCell::NAME_LABEL), "区域 " + std::to_string(c.area));
    }
}

// The level list waits off screen at 720 and the collection at -720. When a view slides in, the
// map leaves to the opposite side, so the two move in the same direction; Back reverses both.
TEST_F(EdgeZonePanelTest, ZoneViewsSlideInFromTheirSides) {
    EXPECT_EQ(X(LevelList()), 720);
    EXPECT_EQ(X(Collection()), -720);
    struct Case {
        EdgeZoneType zone;
        float mapX;
        bool collection;
    } cases[] = {{EdgeZoneType::专属收集, 720, true}, {EdgeZoneType::极寒区域, -720, false}};
    for (const Case& c : cases) {
        page->EnterZone(c.zone);
        engine::GameObject* view = c.collection ? Collection() : LevelList();
        // No time has passed since EnterZone, so the view must still be at its outer position.
        EXPECT_EQ(X(view), c.collection ? -720 : 720);
        // The slide is sampled at 0.1, when it must be under way, and at 0.3 in total, when it
        // must have ended.
        RunFor(0.1);
        EXPECT_NE(X(view), 0) << "still sliding";
        RunFor(0.2);
        EXPECT_EQ(X(view), 0);
        EXPECT_EQ(X(ZoneMap()), c.mapX);
        page->Back();
        RunFor(0.3);
        EXPECT_EQ(X(ZoneMap()), 0);
        EXPECT_EQ(X(view), c.collection ? -720 : 720);
    }
    // The page is hidden with a zone still open, without Back, and must put the map and the list
    // back by itself.
    page->EnterZone(EdgeZoneType::极寒区域);
    RunFor(0.3);
    game::UIManager::Hide<EdgeZonePanel>();
    RunFor(0.5);
    EXPECT_EQ(X(ZoneMap()), 0) << "hiding the page returns to the zone map";
    EXPECT_EQ(X(LevelList()), 720);
}

// Training zones call the backend before the team panel opens, and a refusal stops there with its
// message as a hint. The cold area opens the panel directly.
TEST_F(EdgeZonePanelTest, ATrainingAsksToEnterFirst) {
    Answer("data", "edgeZone", [](const backend::CallContext&) { return Refused("今日未开放"); });
    game::GameData::current->flags.edgeZoneProgressDict[EdgeZoneType::战斗特训] = {1, 1};
    page->EnterZone(EdgeZoneType::战斗特训);
    Step(2);
    Finish(Cell(1)->OnFightBtnClick());
    Step(2);
    EXPECT_TRUE(HintShown("今日未开放"));
    // Exactly one call, compared as whole text, so a change of field order or an extra field fails
    // too.
    EXPECT_EQ(EnterCalls(), (std::vector<std::string>{R"({"command":"edgeZone","operation":"enter","zoneType":1})"}));
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::BattleTeamPanel>()) << "no team panel after a refusal";

    // Replaces the refusal with an empty success, so the next fight button gets through.
    Answer("data", "edgeZone", [](const backend::CallContext&) { return Ok("\"\""); });
    page->EnterZone(EdgeZoneType::技术特训);
    RunFor(0.3);  // past the repeat refusal of the last call
    Finish(Cell(1)->OnFightBtnClick());
    auto* team = game::UIManager::FindPanel<game::BattleTeamPanel>();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->battleFieldType(), game::BattleFieldType::技术特训);
    // This training admits three careers, and the team panel gets a member filter. The cold area
    // below must leave the filter empty, even though the same kind of panel was opened with one
    // just before.
    EXPECT_EQ(Cell(1)->careers(), (std::vector<game::Career>{game::Career::枪炮手, game::Career::医疗兵, game::Career::工程兵}));
    ASSERT_TRUE(team->memberFilter);
    game::UIManager::Hide<game::BattleTeamPanel>();
    RunFor(0.5);

    // The earlier enter calls stay recorded, so the cold area is checked by the count not growing.
    const std::size_t calls = EnterCalls().size();
    page->EnterZone(EdgeZoneType::极寒区域);
    RunFor(0.3);
    Finish(Cell(1)->OnFightBtnClick());
    EXPECT_EQ(EnterCalls().size(), calls) << "the cold area makes no call";
    team = game::UIManager::FindPanel<game::BattleTeamPanel>();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->battleFieldType(), game::BattleFieldType::极寒区域);
    EXPECT_FALSE(team->memberFilter) << "every member";
}

// Follows one collection through fetch, departure, an hour of progress and return, with client and
// backend clocks moved together. At the end the panel, the item counts and the stored record must
// agree.
TEST_F(EdgeZonePanelTest, ACollectionSetOffAndCalledBack) {
    game::RegisterBattleFigureContent();
    Finish(game::CharacterFactory::PreloadAsync());
    // Opening the page deactivated the collection view once, which saved its empty team. That save
    // is answered before the backend takes the record, or it could empty the members there.
    ASSERT_TRUE(Until([&] { return !Calls("edgeZone").empty() && !Calls("uploadBattleTeam").empty(); }));
    // Six nulls are six empty slots. Matching the full text shows that this is the save described
    // above and not some other call.
    ASSERT_EQ(Calls("edgeZone"), (std::vector<std::string>{R"({"command":"edgeZone","operation":"exclusive","action":"saveTeam","memberUids":[null,null,null,null,null,null]})"}));
    ASSERT_EQ(Calls("uploadBattleTeam").size(), 1u);
    entry.emplace(server, "assets/Backend", "assets/Configs");
    // The backend reads its time from backendSeconds, so the test decides how long the team has
    // been away.
    entry->SetClock([this] { return std::chrono::system_clock::from_time_t(static_cast<std::time_t>(backendSeconds.load())); });
    // The backend's item row holds the same 5 accelerators that the client is given next. The 3 in
    // the collection data are counted apart from these.
    entry->SetGameData("u1", R"({"characterDatas":[{"uuid":"m3","id":1001,"rarity":3},{"uuid":"m5","id":1001,"rarity":5}],
        "itemDataDict":{"4":[{"$type":"MaterialData","id":409041,"count":5}]},
        "exclusiveCollectData":{"memberUids":["m3","m5",null,null,null,null],"acceleratorCount":3,"packageCapacity":50}})");
    game::DataBridge::AddItem(game::ExclusiveCollectPanel::ACCELERATOR_ID, 5, false);
    page->EnterZone(EdgeZoneType::专属收集);
    auto* collect = Collection()->GetComponent<game::ExclusiveCollectPanel>();
    // The client's own data was never given this 3, so seeing it proves that the backend's record
    // has arrived.
    ASSERT_TRUE(Until([&] { return collect->data().acceleratorCount == 3; })) << "fetched";
    // The rarities of the two members added up: 3 + 5.
    EXPECT_EQ(collect->collectSpeed(), 8);

    Finish(collect->SetOff());
    ASSERT_TRUE(collect->data().IsRunning());
    EXPECT_TRUE(Collection()->Find(game::ExclusiveCollectPanel::RETURN_BUTTON)->ActiveSelf());
    // The two members out collecting walk as figures; the empty slots show none.
    engine::GameObject* dispatch = Collection()->Find(game::ExclusiveCollectPanel::DISPATCH);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* holder = dispatch->FindChild("Figure" + std::to_string(i));
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->ActiveSelf(), i < 2);
        // Empty slots have no figure to look into, so only their hidden holder is checked.
        if (i >= 2) continue;
        // The figure may take some frames to appear and start moving, so the lambda accepts a
        // missing figure or missing data as not yet walking.
        const auto walking = [holder] {
            auto* figure = holder->GetComponentInChildren<game::CharacterAnimator>();
            return figure && figure->characterData() && figure->currentAnimation() == game::AnimationType::Move;
        };
        ASSERT_TRUE(Until(walking));
        EXPECT_EQ(holder->GetComponentInChildren<game::CharacterAnimator>()->characterData()->uuid, i == 0 ? "m3" : "m5");
    }
    // An hour and three minutes on both clocks: one package at the doubled rate, two accelerators left.
    backendSeconds += 63 * 60 + 30;
    // The client's clock is set from the backend's value, so the two cannot drift apart. The extra
    // 30 seconds keep the time well inside minute 63 while the test runs on for 1.5.
    SetWallClock(backendSeconds.load());
    RunFor(1.5);
    // 63 whole minutes at speed 8, doubled by an accelerator, make 63 * 8 * 2 = 1008. The odd half
    // minute adds nothing.
    EXPECT_EQ(collect->totalProcess(), 1008);
    // One full hour has used up one of the three.
    EXPECT_EQ(collect->remainingAccelerators(), 2);
    // The supply cell is the accelerator's item cell counting what is left; the row itself is untouched.
    auto* supply = Collection()->Find(game::ExclusiveCollectPanel::SUPPLY_CELL)->GetComponent<game::ItemGrid>();
    ASSERT_NE(supply, nullptr);
    ASSERT_NE(supply->data(), nullptr);
    EXPECT_EQ(supply->data()->id, game::ExclusiveCollectPanel::ACCELERATOR_ID);
    EXPECT_EQ(supply->data()->count, 2);
    EXPECT_NE(supply->data(), game::ConfigLoader::FindItemConfig(game::ExclusiveCollectPanel::ACCELERATOR_ID));
    // A package takes 1000, so 1008 leaves 8 towards the next one.
    EXPECT_EQ(collect->GetProcessText(), "8/1000");
    // The package is read from the backend's answer, which must come to the same single package as
    // the client's own count.
    Finish(game::ExclusiveCollectPanel::FetchExclusiveCollectData());
    collect->RefreshPanel();
    ASSERT_EQ(collect->data().exclusives.size(), 1u);

    Finish(collect->Return());
    auto* rewards = game::UIManager::FindPanel<game::RewardPanel>();
    // The reward panel may open after Return has finished, so the lookup is repeated and the
    // pointer set again on each try.
    ASSERT_TRUE(Until([&] { return (rewards = game::UIManager::FindPanel<game::RewardPanel>()) != nullptr; }));
    Step(2);
    const std::string picture = engine::Display::Picture();
    const auto accelerators = picture.find("List/RewardItem \"2\"");
    // The second item of the list carries "#2" in its path and the first has no number. Finding 2
    // accelerators without it and 20 pieces with it therefore proves the order as well as the
    // counts.
    const auto exclusives = picture.find("List/RewardItem#2 \"20\"");
    EXPECT_NE(accelerators, std::string::npos) << picture;
    EXPECT_NE(exclusives, std::string::npos) << "the accelerators come first";
    EXPECT_FALSE(collect->data().IsRunning());
    EXPECT_EQ(collect->data().acceleratorCount, 0);
    EXPECT_EQ(collect->data().memberUids[1], std::optional<std::string>("m5")) << "the members stay chosen";
    // The two unused accelerators come back to the 5 that were in the bag, and the collection's
    // own count drops to 0.
    EXPECT_EQ(game::DataBridge::FindItem(game::ExclusiveCollectPanel::ACCELERATOR_ID)->count, 5 + 2);
    EXPECT_EQ(game::DataBridge::FindItem(409006)->count, 20);

    // The client's view is checked above; the stored record must show the same kept members and
    // emptied accelerators.
    const std::string stored = entry->StoredGameData("u1");
    const boost::json::object state = boost::json::parse(stored).as_object();
    EXPECT_EQ(boost::json::serialize(state.at("exclusiveCollectData").at("memberUids")), R"(["m3","m5",null,null,null,null])");
    EXPECT_EQ(state.at("exclusiveCollectData").at("acceleratorCount").as_int64(), 0);
}

// With m3 in two slots, SetOff must refuse to start, show the hint and clear all six slots, not
// only the repeated one.
TEST_F(EdgeZonePanelTest, DuplicateMembersEmptyEverySlot) {
    game::GameData::current->exclusiveCollectData.memberUids = {"m3", "m3", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    // No entry service runs in this test, so the calls of the collection view get fixed answers.
    Answer("data", "edgeZone", [](const backend::CallContext&) { return Ok("\"\""); });
    Answer("battle", "uploadBattleTeam", [](const backend::CallContext&) { return Ok("[]"); });
    page->EnterZone(EdgeZoneType::专属收集);
    auto* collect = Collection()->GetComponent<game::ExclusiveCollectPanel>();
    // The members were written straight into the game data, so the panel has to be refreshed to
    // take them in.
    collect->RefreshPanel();
    ASSERT_TRUE(collect->CheckRepeatMember());
    Finish(collect->SetOff());
    EXPECT_TRUE(HintShown(game::Tr("专属收集队员查重提示")));
    for (const auto& uid : game::GameData::current->exclusiveCollectData.memberUids) EXPECT_FALSE(uid.has_value());
    EXPECT_FALSE(collect->data().IsRunning());
}

TEST_F(EdgeZonePanelTest, APackageCellOpensTheEquipmentInformationOfAnEquipmentRewardOnly) {
    game::RegisterEquipmentInfoPanelContent();
    Answer("data", "edgeZone", [](const backend::CallContext&) { return Ok("\"\""); });
    Answer("battle", "uploadBattleTeam", [](const backend::CallContext&) { return Ok("[]"); });
    game::Reward weapon, material;
    weapon.rewardType = material.rewardType = game::RewardType::物品;
    weapon.itemId = 100001;  // a weapon of rarity 2 in the table
    weapon.rarity = 5;
    weapon.count = 1;
    material.itemId = 409006;
    material.count = 20;
    // Two packages are placed straight into the game data, one with equipment and one with
    // material, so no collection has to be run.
    game::GameData::current->exclusiveCollectData.exclusives = {weapon, material};
    page->EnterZone(EdgeZoneType::专属收集);
    auto* collect = Collection()->GetComponent<game::ExclusiveCollectPanel>();
    collect->RefreshPanel();
    Step(2);
    // The cells are found by the item they hold, so the test does not depend on their order. Cells
    // without a reward are left out.
    std::map<int, game::CollectPackageCell*> cells;
    for (auto* cell : Collection()->GetComponentsInChildren<game::CollectPackageCell>(false))
        if (cell->reward()) cells[cell->reward()->itemId] = cell;
    ASSERT_EQ(cells.size(), 2u);
    // The material is clicked first, while the panel has not been opened yet; after the weapon's
    // click an open panel would prove nothing about the material.
    Finish(cells.at(409006)->OnClickAsync());
    Step(2);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::EquipmentInfoPanel>()) << "a material opens nothing";
    Finish(cells.at(100001)->OnClickAsync());
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::EquipmentInfoPanel>(); }));
    auto* info = game::UIManager::FindPanel<game::EquipmentInfoPanel>();
    ASSERT_NE(info->equipmentData(), nullptr);
    EXPECT_EQ(info->equipmentData()->id, 100001);
    // The table gives this weapon rarity 2 and the reward says 5, so 5 can only have come from the
    // reward.
    EXPECT_EQ(info->equipmentData()->rarity, 5) << "shown with the reward's rarity";
}

}  // namespace
