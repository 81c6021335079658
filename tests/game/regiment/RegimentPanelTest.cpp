// The regiment data and hub against a seeded "regiment" collection and scripted answers: level and
// capacity, the fetch's steps, the red dot, the hub's two faces and the sign-in.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/json/Json.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/GameData.hpp"
#include "game/regiment/RegimentAffairPanel.hpp"
#include "game/regiment/RegimentListPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::RegimentBuild;
using game::RegimentPanel;

// Covers the regiment state that RegimentPanel keeps in statics and the screen drawn from it. A
// test usually seeds one document, marks the player as joined, then runs the fetch directly or
// opens the hub and waits for it to load. The fetch fills regimentInfo, selfMemberInfo and
// chiefCommanderMemberInfo together, and the labels and red dot follow from those and from
// GameData. Documents are read from the collection, while chief details and the sign-in go through
// the scripted "regiment" answer, so counting its calls shows which path ran.
class RegimentPanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        const std::filesystem::path configs = std::filesystem::path(DataPath()) / "Configs";
        std::filesystem::create_directories(configs);
        engine::Resources::SetBaseFolder(DataPath());
        // Row N holds the values of a building at level N, and buildAdditions is indexed by
        // building: its first number is the member capacity that building 0 gives, so level 3
        // means 30 members.
        std::ofstream(configs / "RegimentLevelConfig.json", std::ios::binary)
            << R"([{"level":1,"activity":100,"buildAdditions":[20,0,10]},{"level":2,"activity":200,"buildAdditions":[25,1,15]},
                 {"level":3,"activity":400,"buildAdditions":[30,2,20]}])";
        // The fetch reads the document directly rather than through the "regiment" operation, so
        // the collection has to be readable by the client.
        server.SetCollectionAccess("regiment", backend::CollectionAccess::PublicRead);
        game::RegisterRegimentPanelContent();
        game::GameData::current->uid = "u1";
        game::GameData::current->commanderLevel = 9;
        // Anything that isn't a sign-in gets u2's details, whatever uid was asked for. Tests that
        // check fetched details therefore make u2 the chief.
        Answer("data", "regiment", [](const backend::CallContext& c) {
            if (c.params.find("\"signIn\"") != std::string::npos)
                return Ok(R"({"rewards":[{"rewardType":4,"itemId":409025,"count":100}],"itemDatas":[]})");
            return Ok(R"({"uid":"u2","role":2,"userInfo":{"uid":"u2","username":"老大"},"commanderLevel":30,"onlineStatus":1})");
        });
    }
    // A regiment "r1" whose members are `members` (JSON records).
    void Seed(const std::string& members, const std::string& applications = "[]") {
        // Both arguments are pasted in as raw JSON, so each must be a complete array. Building 0
        // is stored at level 2, which makes the whole regiment level 2.
        server.AddDocument("game", "regiment",
                           R"({"_id":"r1","name":"雪狐战团","members":)" + members + R"(,"applications":)" + applications +
                               R"(,"buildLevelDict":{"0":2}})");
    }
    // Changes only the player's local data and writes no document, so a test can join an id the
    // server doesn't know. The activity of 40 is a marker that shows later whether the fetch kept
    // or zeroed it.
    static void Join(const char* id = "r1") {
        game::GameData::current->regimentData.regimentId = id;
        game::GameData::current->regimentData.activity = 40;
    }
    static std::string LabelText(RegimentPanel* hub, const char* name) {
        engine::GameObject* go = hub->GetGameObject()->Find(std::string("Window/") + name);
        auto* text = go ? go->GetComponent<engine::TextBase>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // Counts only the chief-detail requests, adding one for each recorded call that contains the
    // operation's name. Sign-ins are left out.
    std::size_t DetailCalls() const {
        std::size_t n = 0;
        for (const std::string& p : Calls("regiment")) n += p.find("fetchMemberDetailInfo") != std::string::npos;
        return n;
    }
};

TEST_F(RegimentPanelTest, LevelAndCapacityFollowTheStoredBuildingLevels) {
    // The level is one plus what each building has above level 1: levels 3 and 2 give 1 + 2 + 1 =
    // 4. Capacity depends on building 0 alone, so 3 there reads 30. Keys may be numbers or
    // building names with the same result, and a stored 0 counts as level 1.
    const struct {
        const char* dict;
        int level;
        int capacity;
    } cases[] = {
        {"{}", 1, 20},
        {R"({"0":3,"2":2})", 4, 30},
        {R"({"远程通讯":3,"徽章补给":2})", 4, 30},
        {R"({"0":0,"1":1})", 1, 20},
        {R"({"0":9})", 9, 0},  // past the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dict);
        auto info = engine::json::FromJson<game::RegimentInfo>(std::string(R"({"_id":"r","buildLevelDict":)") + c.dict + "}");
        ASSERT_TRUE(info.Ok()) << info.Error();
        EXPECT_EQ(info.Get().id, "r");
        EXPECT_EQ(info.Get().level(), c.level);
        EXPECT_EQ(info.Get().memberCapacity(), c.capacity);
    }
    // A building name that isn't known fails the whole parse; the entry is not skipped.
    EXPECT_FALSE(engine::json::FromJson<game::RegimentInfo>(R"({"buildLevelDict":{"城墙":2}})").Ok());
    // The static getters work before any regiment is loaded, answering level 1 and an addition of
    // 0.
    EXPECT_EQ(RegimentPanel::GetBuildLevel(RegimentBuild::远程通讯), 1) << "no regiment loaded";
    EXPECT_EQ(RegimentPanel::GetBuildAddition(RegimentBuild::远程通讯), 0);
    EXPECT_GE(log.ErrorCount(), 1) << "a level outside the table is logged";
}

TEST_F(RegimentPanelTest, WithoutARegimentTheFetchStopsAndTheHubShowsTheList) {
    Finish(RegimentPanel::FetchRegimentInfoAsync(true));
    EXPECT_EQ(RegimentPanel::regimentInfo, nullptr);
    // Compares addresses: the accessor returns the live object, so a change made through either is
    // seen by both.
    EXPECT_EQ(&RegimentPanel::selfRegimentData(), &game::GameData::current->regimentData);
    EXPECT_FALSE(RegimentPanel::CheckRedDot());
    RegimentPanel* hub = Open<RegimentPanel>();
    ASSERT_NE(hub, nullptr);
    Step(5);
    // The hub has two faces, its own window and the list of regiments. Without a regiment the
    // window is off and the list takes its place.
    EXPECT_FALSE(hub->GetGameObject()->FindChild("Window")->ActiveSelf());
    auto* list = hub->FindSubPanel<game::RegimentListPanel>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isShow());
    // Only the list's one call for its chiefs: no fetch of a regiment.
    for (const std::string& p : Calls("regiment")) EXPECT_NE(p.find("fetchMemberDetailInfo"), std::string::npos) << p;
}

TEST_F(RegimentPanelTest, AnIdWithoutDocumentOrWithoutThePlayerIsCleared) {
    // No document has this id, so the fetch drops the id and also resets the activity from 40 to
    // 0.
    Join("gone");
    Finish(RegimentPanel::FetchRegimentInfoAsync(true));
    EXPECT_EQ(RegimentPanel::regimentInfo, nullptr);
    EXPECT_FALSE(game::GameData::current->regimentData.isJoined());
    EXPECT_EQ(game::GameData::current->regimentData.activity, 0);

    // Here the document exists but u1 is not among its members. The first fetch cleared the id, so
    // the test has to join again.
    Seed(R"([{"uid":"u2","role":2}])");
    Join();
    Finish(RegimentPanel::FetchRegimentInfoAsync(true));
    EXPECT_EQ(RegimentPanel::regimentInfo, nullptr);
    EXPECT_EQ(RegimentPanel::selfMemberInfo, nullptr);
    EXPECT_FALSE(game::GameData::current->regimentData.isJoined());
    EXPECT_EQ(game::GameData::current->regimentData.activity, 40) << "only a missing document zeroes it";
}

TEST_F(RegimentPanelTest, TheChiefsDetailsAreFetchedUnlessThePlayerIsChief) {
    // The stored name of the chief is outdated on purpose, to show that the fetched details
    // replace it. The player stands second, so a lookup that simply took the first member would
    // fail.
    Seed(R"([{"uid":"u2","role":2,"userInfo":{"username":"旧名"}},{"uid":"u1","role":1}])");
    Join();
    Finish(RegimentPanel::FetchRegimentInfoAsync(true));
    ASSERT_NE(RegimentPanel::regimentInfo, nullptr);
    ASSERT_NE(RegimentPanel::selfMemberInfo, nullptr);
    EXPECT_EQ(RegimentPanel::selfMemberInfo, RegimentPanel::regimentInfo->members[1]) << "the very element";
    // The seeded record of u1 holds only a uid and a role. The online status, level, activity and
    // name are filled in by the fetch: level 9 comes from SetUp and activity 40 from Join.
    EXPECT_EQ(RegimentPanel::selfMemberInfo->onlineStatus, 1);
    EXPECT_EQ(RegimentPanel::selfMemberInfo->commanderLevel, 9);
    EXPECT_EQ(RegimentPanel::selfMemberInfo->activity, 40);
    EXPECT_EQ(RegimentPanel::selfMemberInfo->userInfo.username, "指挥官");
    ASSERT_EQ(RegimentPanel::chiefCommanderMemberInfo, RegimentPanel::regimentInfo->members[0]);
    EXPECT_EQ(RegimentPanel::chiefCommanderMemberInfo->userInfo.username, "老大");
    EXPECT_EQ(RegimentPanel::chiefCommanderMemberInfo->commanderLevel, 30);
    ASSERT_EQ(DetailCalls(), 1u);
    // Compared as a whole string, so the order of the keys matters too.
    EXPECT_EQ(Calls("regiment").back(), R"({"command":"regiment","operation":"fetchMemberDetailInfo","uid":"u2"})");

    // Only the loaded objects change; the stored document still names u2 as chief.
    RegimentPanel::regimentInfo->members[0]->role = game::Proto::RegimentRole::Member;
    RegimentPanel::regimentInfo->members[1]->role = game::Proto::RegimentRole::ChiefCommander;
    // With false the loaded regiment is kept and only the derived records are worked out again.
    // Rereading the document would bring the old roles back and make u2 chief once more.
    Finish(RegimentPanel::FetchRegimentInfoAsync(false));
    EXPECT_EQ(RegimentPanel::chiefCommanderMemberInfo, RegimentPanel::selfMemberInfo);
    EXPECT_EQ(DetailCalls(), 1u) << "the player as chief makes no call";
    RegimentPanel* hub = Open<RegimentPanel>();
    ASSERT_NE(hub, nullptr);
    Step(5);
    EXPECT_EQ(LabelText(hub, "ChiefCommanderLabel"), game::Tr("总指挥") + "：指挥官");
    EXPECT_EQ(LabelText(hub, "NameLabel"), "雪狐战团");
    EXPECT_EQ(LabelText(hub, "LevelLabel"), game::Tr("战团等级") + " 2");
    // The seeded document has neither a notice nor a rank, so this label and the next show their
    // fallback texts.
    EXPECT_EQ(LabelText(hub, "NoticeLabel"), game::Tr("欢迎新成员"));
    EXPECT_EQ(LabelText(hub, "RankLabel"), game::Tr("排名") + "：" + game::Tr("暂无排名"));
}

TEST_F(RegimentPanelTest, AVacantChiefReadsVacant) {
    // A deputy and a plain member, but nobody with role 2, so there is no chief whose details
    // could be requested.
    Seed(R"([{"uid":"u1","role":1},{"uid":"u3","role":0}])");
    Join();
    RegimentPanel* hub = Open<RegimentPanel>();
    ASSERT_NE(hub, nullptr);
    // Opening the hub starts the fetch itself, and it finishes some frames later. The labels mean
    // something only after the regiment is there and a few more frames have drawn it.
    ASSERT_TRUE(Until([] { return RegimentPanel::regimentInfo != nullptr; }));
    Step(5);
    EXPECT_EQ(RegimentPanel::chiefCommanderMemberInfo, nullptr);
    EXPECT_EQ(LabelText(hub, "ChiefCommanderLabel"), game::Tr("总指挥") + "：" + game::Tr("空缺"));
    EXPECT_TRUE(hub->GetGameObject()->FindChild("Window")->ActiveSelf());
    EXPECT_EQ(DetailCalls(), 0u);
}

TEST_F(RegimentPanelTest, TheRedDotWantsASignInOrAnApplicationForADeputy) {
    // The dot shows when the player has not signed in, whatever the role, or when an application
    // waits and the role is 1 or higher. The second row has an application but role 0, so it stays
    // dark.
    const struct {
        int role;
        bool isSigned;
        const char* applications;
        bool dot;
    } cases[] = {
        {1, true, R"(["u9"])", true}, {0, true, R"(["u9"])", false}, {2, true, "[]", false},
        {0, false, "[]", true},       {2, true, R"(["u9"])", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.role) + " " + c.applications);
        // The row's index in the table makes the id, r0 to r4, so each row gets its own document.
        server.AddDocument("game", "regiment", R"({"_id":"r)" + std::to_string(&c - cases) + R"(","members":[{"uid":"u1","role":)" +
                                                   std::to_string(c.role) + R"(}],"applications":)" + c.applications + "}");
        Join(("r" + std::to_string(&c - cases)).c_str());
        game::GameData::current->regimentData.isSigned = c.isSigned;
        // True forces a read, which matters because the regiment of the row before is still
        // loaded.
        Finish(RegimentPanel::FetchRegimentInfoAsync(true));
        ASSERT_NE(RegimentPanel::regimentInfo, nullptr);
        EXPECT_EQ(RegimentPanel::CheckRedDot(), c.dot);
    }
}

TEST_F(RegimentPanelTest, TheSignInCallsOnceADayAndShowsTheRewardsUnderItsTitle) {
    // The player is the chief, so loading makes no detail call and the single call counted below
    // can only be the sign-in.
    Seed(R"([{"uid":"u1","role":2}])");
    Join();
    RegimentPanel* hub = Open<RegimentPanel>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(Until([] { return RegimentPanel::regimentInfo != nullptr; }));
    Finish(hub->SignIn());
    EXPECT_TRUE(game::GameData::current->regimentData.isSigned);
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow("RewardPanel"); }));
    engine::GameObject* title = game::UIManager::FindPanel("RewardPanel")->GetGameObject()->Find("Window/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::TextBase>()->GetText(), game::Tr("资源签收"));
    EXPECT_EQ(Calls("regiment").size(), 1u);
    engine::Clock::SetUtcNow(engine::Clock::UtcNow() + std::chrono::seconds(1));
    Finish(hub->SignIn());
    EXPECT_EQ(Calls("regiment").size(), 1u) << "the second press makes no call";
    EXPECT_TRUE(HintShown(game::Tr("资源已签收提示")));
}

}  // namespace
