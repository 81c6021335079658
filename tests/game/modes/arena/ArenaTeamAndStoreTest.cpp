// The arena team view in its three modes with the save on hiding, and the arena store's refresh
// cost, paid refresh and weekly free draw.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/modes/arena/ArenaStorePage.hpp"
#include "game/modes/arena/ArenaTeamPanel.hpp"
#include "game/modes/arena/JointTrainingData.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/shop/StoreItemGrid.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::ArenaStorePage;
using game::ArenaTeamPanel;
using game::ArenaTeamType;
using game::DataBridge;
using game::JointTrainingPanel;

constexpr game::BattleFieldType ARENA_TEAM_FIELD = game::BattleFieldType::联合训练;

// The uuid is what a battle team slot refers to. The id is the same for all members made here, so
// tests tell them apart by uuid alone.
std::shared_ptr<game::CharacterData> ArenaTeamMember(const std::string& uuid) {
    auto member = std::make_shared<game::CharacterData>();
    member->uuid = uuid;
    member->id = 1001;
    return member;
}

class ArenaTeamAndStoreTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterArenaContent();
        // One backend function serves several operations, told apart by the "operation" parameter.
        // The lambda captures this and reads saveReply when called, so a test can change the reply
        // between requests. An operation not listed is refused, which keeps an unplanned request
        // from passing as a success.
        Answer("battle", "arena", [this](const backend::CallContext& c) {
            const std::string op(boost::json::parse(c.params).at("operation").as_string());
            if (op == "saveTeamConfig") return saveReply;
            if (op == "enterBattle") return Ok("0");
            if (op == "fetchOpponents") return Ok("[]");
            if (op == "fetchRanking") return Ok("0");
            if (op == "fetchChallengeRecord") return Ok(R"({"challengeRecords":[],"isChallenged":false,"point":1000})");
            return Refused("unexpected " + op);
        });
        Answer("warehouse", "refreshArenaStore", [this](const backend::CallContext&) { return storeReply; });
        game::GameData::current->characterDatas = {ArenaTeamMember("m1"), ArenaTeamMember("m2")};
        // Slot 1 names a member that is missing from characterDatas, while its neighbours exist.
        // Tests use it to see whether a view clears such a slot or leaves it alone.
        DataBridge::GetBattleTeam(ARENA_TEAM_FIELD) = {std::string("m1"), std::string("gone"), std::string("m2")};
        game::ArenaPanel::currentArenaType = game::ArenaType::联合训练;
    }
    // Opens the arena once per test and reuses it for later views. Returns null if a panel could
    // not be opened, so callers assert the result before use. An index of -1 means no opponent is
    // chosen.
    ArenaTeamPanel* View(ArenaTeamType type, const game::ArenaPlayerData& card, int index) {
        if (!arena) arena = Open<game::ArenaPanel>();
        EXPECT_NE(arena, nullptr);
        auto* team = arena ? arena->ShowSubPanel<ArenaTeamPanel>() : nullptr;
        EXPECT_NE(team, nullptr);
        if (team) team->ConfigTeam(type, card, index);
        return team;
    }
    // Fills slot 1, the same slot that holds "gone" in the local team, so a view that read the
    // local team instead of the card would be noticed.
    static game::ArenaPlayerData OtherCard() {
        game::ArenaPlayerData card;
        card.team[1] = ArenaTeamMember("other");
        return card;
    }
    static bool Shown(engine::Button* button) { return button && button->GetGameObject()->ActiveSelf(); }

    game::ArenaPanel* arena = nullptr;
    std::string saveReply = Ok("[]");
    std::string storeReply = Ok(R"([{"data":{"$type":"MaterialData","id":409014,"count":1},"paymentType":3,"discount":0,"sold":false}])");
};

TEST_F(ArenaTeamAndStoreTest, LeaderboardAndOpponentViewsNeitherEditNorSave) {
    for (const ArenaTeamType type : {ArenaTeamType::Leaderboard, ArenaTeamType::Opponent}) {
        SCOPED_TRACE(static_cast<int>(type));
        ArenaTeamPanel* team = View(type, OtherCard(), type == ArenaTeamType::Opponent ? 2 : -1);
        ASSERT_NE(team, nullptr);
        EXPECT_EQ(team->titleLabel()->GetText(), game::StringExtensions::Translate("查看阵容"));
        EXPECT_FALSE(Shown(team->saveButton()));
        EXPECT_FALSE(Shown(team->autoConfigButton()));
        EXPECT_EQ(Shown(team->challengeButton()), type == ArenaTeamType::Opponent);
        ASSERT_EQ(team->slots().size(), 6u);
        EXPECT_EQ(team->slots()[1]->data()->uuid, "other");
        for (auto* slot : team->slots()) EXPECT_FALSE(slot->configable);
        // Called directly because the button is hidden: the method itself has to ignore the
        // request in these modes, not just the interface.
        team->Save();
        EXPECT_TRUE(team->isShow()) << "save does nothing here";
        team->Hide();
        RunFor(0.5);
        EXPECT_TRUE(Calls("arena").empty() || Calls("arena").back().find("saveTeamConfig") == std::string::npos);
        // The missing member is still in the local team, so looking at someone else's team has not
        // run the clearing that the own view does.
        EXPECT_EQ(DataBridge::GetBattleTeam(ARENA_TEAM_FIELD)[1], std::optional<std::string>("gone"));
    }
}

TEST_F(ArenaTeamAndStoreTest, AnOpponentViewWithoutAnIndexCannotChallenge) {
    const auto before = Calls("arena").size();
    ArenaTeamPanel* team = View(ArenaTeamType::Opponent, OtherCard(), -1);
    ASSERT_NE(team, nullptr);
    // Counted after the view has opened, because opening the arena may send requests of its own.
    // Whatever comes on top of this number would come from ChallengeOpponent.
    const auto opened = Calls("arena").size();
    team->ChallengeOpponent();
    RunFor(0.5);
    EXPECT_TRUE(team->isShow());
    EXPECT_EQ(Calls("arena").size(), opened);
    (void)before;
}

TEST_F(ArenaTeamAndStoreTest, HidingTheOwnViewSavesClearingMissingMembersAndAFailureKeepsTheLocalTeam) {
    // Comes before the loop because the view is given selfPlayerData as its card.
    JointTrainingPanel::Refresh();
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        // The first pass clears this slot, so the missing member is put back for the second.
        DataBridge::GetBattleTeam(ARENA_TEAM_FIELD)[1] = std::string("gone");
        saveReply = fails ? Refused("保存失败") : Ok("[]");
        ArenaTeamPanel* team = View(ArenaTeamType::Self, JointTrainingPanel::selfPlayerData, -1);
        ASSERT_NE(team, nullptr);
        EXPECT_EQ(team->titleLabel()->GetText(), game::StringExtensions::Translate("阵容配置"));
        EXPECT_TRUE(Shown(team->saveButton()));
        EXPECT_FALSE(Shown(team->challengeButton()));
        team->Save();
        // Expected in both passes, as is the closing of the view. A refused request adds its own
        // message afterwards.
        EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("阵容配置保存成功")); }));
        EXPECT_TRUE(Until([team] { return !team->isShow(); }));
        ASSERT_TRUE(Until([this] { return !Calls("arena").empty() && Calls("arena").back().find("saveTeamConfig") != std::string::npos; }));
        // All six slots are sent in order, with null for both empty slots and the missing member,
        // so m2 keeps position 2 and does not move up.
        EXPECT_NE(Calls("arena").back().find(R"("team":["m1",null,"m2",null,null,null])"), std::string::npos)
            << Calls("arena").back();
        // Holds for the refused save too: the local team is not rolled back.
        EXPECT_FALSE(DataBridge::GetBattleTeam(ARENA_TEAM_FIELD)[1].has_value());
        if (fails) {
            EXPECT_TRUE(Until([] { return HintShown("保存失败"); }));
        }
        RunFor(0.5);
        ASSERT_NE(JointTrainingPanel::selfPlayerData.team[2], nullptr);
        EXPECT_EQ(JointTrainingPanel::selfPlayerData.team[2]->uuid, "m2") << "the card takes the slots either way";
        RunFor(3);
    }
}

// The cost is 400 plus the step for each refresh already paid, cut off at the cap. With a step of
// 200 the cap of 1000 is reached exactly at three. With a step of 10000, five paid would make
// 50400 and are cut to 50000.
TEST(ArenaStoreCostTest, TheRefreshCostRisesByItsStepUpToTheCap) {
    const int normal[] = {400, 600, 800, 1000, 1000, 1000};
    const int bt[] = {400, 10400, 20400, 30400, 40400, 50000};
    for (int paid = 0; paid < 6; ++paid) {
        EXPECT_EQ(ArenaStorePage::RefreshCost(paid, ArenaStorePage::COST_STEP, ArenaStorePage::MAX_COST), normal[paid]);
        EXPECT_EQ(ArenaStorePage::RefreshCost(paid, ArenaStorePage::COST_STEP_BT, ArenaStorePage::MAX_COST_BT), bt[paid]);
    }
}

TEST_F(ArenaTeamAndStoreTest, TheWeeksFreeDrawIsMarkedOnlyOnceItArrived) {
    engine::GameObject* holder = engine::GameObject::CreateUI("StoreHolder", nullptr);
    auto& flags = game::GameData::current->flags;
    flags.weeklyAutoRefreshArenaStore = false;
    storeReply = Refused("busy");
    engine::GameObject* pageObject = engine::GameObject::CreateUI("Page", holder);
    // Built while inactive, so that the activation below is the showing that starts the free draw,
    // after the refusing reply has been set.
    pageObject->SetActive(false);
    ArenaStorePage* page = game::BuildArenaStorePage(pageObject);
    pageObject->SetActive(true);  // the first showing of the week
    EXPECT_TRUE(Until([] { return HintShown("竞技场商店刷新失败"); }));
    RunFor(0.5);
    EXPECT_FALSE(flags.weeklyAutoRefreshArenaStore) << "a failed draw is not the week's draw";
    storeReply = Ok(R"([{"data":{"$type":"MaterialData","id":409014,"count":1},"paymentType":3,"discount":0,"sold":false}])");
    // Hiding and showing again is a new chance to draw, as the flag is still unset after the
    // failure.
    pageObject->SetActive(false);
    pageObject->SetActive(true);
    EXPECT_TRUE(Until([&flags] { return flags.weeklyAutoRefreshArenaStore; }));
    ASSERT_EQ(game::GameData::current->arenaStoreItems.size(), 1u);
    RunFor(0.2);
    ASSERT_EQ(page->storeItemGrids().size(), 1u);
    // The reply carries no price, so the 50 is worked out on the client.
    EXPECT_EQ(page->storeItemGrids()[0]->GetPrice(), 50);
    EXPECT_EQ(page->storeItemGrids()[0]->index(), 0);
}

TEST_F(ArenaTeamAndStoreTest, APaidRefreshChargesAndCountsOnlyWhenANewAssortmentArrived) {
    auto& flags = game::GameData::current->flags;
    // Marks the free draw as done, which leaves the paid refresh as the one change to the store
    // here.
    flags.weeklyAutoRefreshArenaStore = true;
    // Two refreshes already paid make the next one cost 400 + 2 * 200 = 800.
    flags.weeklyArenaStoreRefreshTimes = 2;
    DataBridge::snowFoxBadge.SetValue(2000);
    auto preload = game::UIManager::PreloadPanelAsync("MessageBox");
    ASSERT_TRUE(Until([&] { return preload.IsDone() && preload.Result(); }));
    ArenaStorePage* page = game::BuildArenaStorePage(engine::GameObject::CreateUI("StoreHolder", nullptr));
    page->Refresh();
    EXPECT_EQ(page->currentRefreshCost(), 800) << "the third paid refresh of the week";
    // The refused pass runs first because it must change nothing, so the second pass starts from
    // the same 2000 badges, count of 2 and cost of 800.
    for (const bool arrives : {false, true}) {
        SCOPED_TRACE(arrives);
        storeReply = arrives ? Ok("[]") : Refused("busy");
        // The task waits for the player's answer in the message box. It is therefore kept and
        // finished only after the confirm click below, as finishing it here would wait for a click
        // that never comes.
        auto refresh = page->PaidRefreshAsync();
        ASSERT_TRUE(Until([] {
            auto* box = game::UIManager::FindPanel<game::MessageBox>();
            return box && box->IsShow();
        }));
        auto* box = game::UIManager::FindPanel<game::MessageBox>();
        box->GetConfirmButton()->onClick.Invoke();
        Finish(std::move(refresh));
        RunFor(0.5);
        // An empty assortment still counts as arrived: 2000 - 800 leaves 1200, the count becomes 3
        // and the next cost is 400 + 3 * 200 = 1000.
        EXPECT_EQ(DataBridge::snowFoxBadge.Value(), arrives ? 1200 : 2000);
        EXPECT_EQ(flags.weeklyArenaStoreRefreshTimes, arrives ? 3 : 2);
        EXPECT_EQ(page->currentRefreshCost(), arrives ? 1000 : 800);
        RunFor(1);
    }
}

}  // namespace
