// The regiment pushes on a loaded regiment: each command's change of the shared state, the hub's
// sub-panels, and the commands that must change nothing.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "game/data/GameData.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/regiment/RegimentListPanel.hpp"
#include "game/regiment/RegimentMemberPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::RegimentPanel;
using Role = game::Proto::RegimentRole;

// Feeds regiment pushes straight into RegimentPanel's handler and checks the shared state
// afterwards. Load builds a regiment in memory and points the three statics at it, Push delivers
// one command, and the test then reads the statics, GameData or the open hub. The member records
// are shared objects, so a role changed through one pointer shows through the others. Tests that
// make the hub fetch also put a document on the server.
class RegimentPushTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        const std::filesystem::path configs = std::filesystem::path(DataPath()) / "Configs";
        std::filesystem::create_directories(configs);
        engine::Resources::SetBaseFolder(DataPath());
        // One number per level is enough here, since these tests read only building 0's addition,
        // the member capacity.
        std::ofstream(configs / "RegimentLevelConfig.json", std::ios::binary)
            << R"([{"level":1,"buildAdditions":[20]},{"level":2,"buildAdditions":[25]},{"level":3,"buildAdditions":[30]}])";
        server.SetCollectionAccess("regiment", backend::CollectionAccess::PublicRead);
        game::RegisterRegimentPanelContent();
        // Every "regiment" call is refused, so the state that the tests see comes from Load, a
        // push or a seeded document, not from fetched details.
        Answer("data", "regiment", [](const backend::CallContext&) { return Refused("no details"); });
        game::GameData::current->uid = "u1";
        game::GameData::current->regimentData.regimentId = "r1";
    }
    // A loaded regiment: u1 (the player, `selfRole`), u2 the chief and u3 a member.
    static void Load(Role selfRole = Role::DeputyCommander) {
        // A new object on each call, so nothing a previous push changed carries over.
        auto info = std::make_shared<game::RegimentInfo>();
        info->id = "r1";
        for (auto [uid, role] : {std::pair{"u1", selfRole}, std::pair{"u2", Role::ChiefCommander}, std::pair{"u3", Role::Member}}) {
            auto m = std::make_shared<game::Proto::RegimentMemberInfo>();
            m->uid = uid;
            m->role = role;
            info->members.push_back(m);
        }
        RegimentPanel::regimentInfo = info;
        RegimentPanel::selfMemberInfo = info->members[0];
        // u2 keeps the chief's role even when the player is loaded as chief too. The pointer then
        // names the player, and a test that needs a single chief has to demote u2 itself.
        RegimentPanel::chiefCommanderMemberInfo = selfRole == Role::ChiefCommander ? info->members[0] : info->members[1];
    }
    // Skips the connection and calls the handler directly. The data is text whose form depends on
    // the command: a uid, a name, a number or a JSON object.
    static void Push(const std::string& command, const std::string& data) {
        auto message = std::make_shared<game::Proto::RegimentMsg>();
        message->command = command;
        message->data = data;
        RegimentPanel::OnProtobufMessageReceived(message);
    }
    // Looks through the loaded regiment, so it may be called only while regimentInfo is set, not
    // after a push that clears it.
    static std::shared_ptr<game::Proto::RegimentMemberInfo> Member(const char* uid) {
        return RegimentPanel::regimentInfo->FindMember(uid);
    }
};

TEST_F(RegimentPushTest, EachCommandChangesWhatItsRowSays) {
    // Each row starts from a fresh Load with the player as deputy. Data that can't be read changes
    // nothing: "5x" leaves the points at 0 rather than 5, and a level sent as a string is refused.
    // Command names are matched by case, so "Apply" does nothing, and a takeOver by an unknown uid
    // keeps the chief.
    const struct {
        const char* command;
        const char* data;
        std::function<bool()> holds;
    } cases[] = {
        {"apply", "u9", [] { return RegimentPanel::regimentInfo->applications == std::vector<std::string>{"u9"}; }},
        {"apply", "", [] { return RegimentPanel::regimentInfo->applications.empty(); }},
        {"takeOver", "u3", [] { return Member("u3")->role == Role::ChiefCommander && RegimentPanel::chiefCommanderMemberInfo == Member("u3"); }},
        {"takeOver", "u8", [] { return RegimentPanel::chiefCommanderMemberInfo == Member("u2"); }},
        {"modifyName", "新名", [] { return RegimentPanel::regimentInfo->name == "新名"; }},
        {"modifyInternalNotice", "集合", [] { return RegimentPanel::regimentInfo->internalNotice == "集合"; }},
        {"activityPoint", "55", [] { return RegimentPanel::regimentInfo->activityPoint == 55; }},
        {"activityPoint", "5x", [] { return RegimentPanel::regimentInfo->activityPoint == 0; }},
        {"modifyAvatar", R"({"icon":3,"iconHue":90})", [] { return RegimentPanel::regimentInfo->avatar.icon == 3; }},
        {"modifyAvatar", "{bad", [] { return RegimentPanel::regimentInfo->avatar.icon == 0; }},
        {"levelUpBuild", R"({"build":0,"level":3,"activityPoint":120})", [] {
             // One push carries both the building's new level and the points left. Level 3 then
             // picks the third table row, which gives a capacity of 30.
             return RegimentPanel::regimentInfo->GetBuildLevel(game::RegimentBuild::远程通讯) == 3 &&
                    RegimentPanel::regimentInfo->activityPoint == 120 && RegimentPanel::regimentInfo->memberCapacity() == 30;
         }},
        {"levelUpBuild", R"({"build":0,"level":"3","activityPoint":120})", [] { return RegimentPanel::regimentInfo->buildLevelDict.empty(); }},
        {"changeRole", "x", [] { return RegimentPanel::selfMemberInfo->role == Role::DeputyCommander; }},
        {"remove", "u3", [] { return RegimentPanel::regimentInfo && game::GameData::current->regimentData.isJoined(); }},
        {"remove", "u1", [] { return !RegimentPanel::regimentInfo && !game::GameData::current->regimentData.isJoined(); }},
        {"disband", "", [] { return !RegimentPanel::regimentInfo && !game::GameData::current->regimentData.isJoined(); }},
        {"Apply", "u9", [] { return RegimentPanel::regimentInfo->applications.empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.data);
        // The rows for remove and disband clear the id, so it has to be set again before the next
        // row.
        game::GameData::current->regimentData.regimentId = "r1";
        Load();
        Push(c.command, c.data);
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(RegimentPushTest, AnApplyTwiceListsTheUidOnceAndNeedsARegiment) {
    // Nothing is loaded yet. The handler must ignore the push without a null dereference, and must
    // not create a regiment to hold the application.
    Push("apply", "u9");
    EXPECT_EQ(RegimentPanel::regimentInfo, nullptr);
    Load();
    Push("apply", "u9");
    Push("apply", "u9");
    EXPECT_EQ(RegimentPanel::regimentInfo->applications, std::vector<std::string>{"u9"});
}

TEST_F(RegimentPushTest, ChangeRoleToChiefDemotesTheOldChiefButNeverThePlayer) {
    Load(Role::DeputyCommander);
    RegimentPanel* hub = Open<RegimentPanel>();
    ASSERT_NE(hub, nullptr);
    // The sub-panel is opened and given time to appear first; otherwise finding it hidden after
    // the push would prove nothing.
    auto* members = hub->ShowSubPanel<game::RegimentMemberPanel>();
    ASSERT_NE(members, nullptr);
    Step(30);
    ASSERT_TRUE(members->isShow());
    // The data is the role's number, and 2 is the chief. The player's new role, the old chief's
    // demotion to deputy and the chief pointer have to change together.
    Push("changeRole", "2");
    EXPECT_EQ(Member("u2")->role, Role::DeputyCommander);
    EXPECT_EQ(RegimentPanel::selfMemberInfo->role, Role::ChiefCommander);
    EXPECT_EQ(RegimentPanel::chiefCommanderMemberInfo, RegimentPanel::selfMemberInfo);
    EXPECT_FALSE(members->isShow()) << "the hub closes its sub-panels";

    Push("changeRole", "2");  // the player already leads: their own record stays chief
    // chiefCommanderMemberInfo is the player's own record by now, so demoting whoever it names
    // would take away the role just given.
    EXPECT_EQ(RegimentPanel::selfMemberInfo->role, Role::ChiefCommander);
}

TEST_F(RegimentPushTest, ChangeRoleToDeputyForTheChiefChangesOnlyTheRole) {
    Load(Role::ChiefCommander);
    // Load has left two chiefs. u2 is made deputy by hand, so the last check can show that the
    // push leaves that record alone.
    const auto oldChief = Member("u2");
    oldChief->role = Role::DeputyCommander;
    Push("changeRole", "1");
    EXPECT_EQ(RegimentPanel::selfMemberInfo->role, Role::DeputyCommander);
    EXPECT_EQ(RegimentPanel::chiefCommanderMemberInfo, RegimentPanel::selfMemberInfo) << "not touched";
    EXPECT_EQ(oldChief->role, Role::DeputyCommander);
}

TEST_F(RegimentPushTest, MemberRecordsStayValidAndAQuitOfTheChiefVacatesThePost) {
    Load();
    // Kept to compare identity later: leaving members shift the vector's slots, but the remaining
    // records must stay the same objects, as the statics point at them.
    const auto self = RegimentPanel::selfMemberInfo;
    Push("quit", "u3");
    EXPECT_EQ(RegimentPanel::regimentInfo->members.size(), 2u);
    EXPECT_EQ(RegimentPanel::selfMemberInfo, self);
    EXPECT_EQ(RegimentPanel::chiefCommanderMemberInfo, Member("u2"));
    // When the chief leaves, the pointer must become null; left alone it would keep the departed
    // member's record alive and shown as chief.
    Push("quit", "u2");
    EXPECT_EQ(RegimentPanel::regimentInfo->members.size(), 1u);
    EXPECT_EQ(RegimentPanel::chiefCommanderMemberInfo, nullptr);
    EXPECT_EQ(RegimentPanel::regimentInfo->members.front(), self);
}

TEST_F(RegimentPushTest, AnAcceptWhileTheListIsOpenClosesItAndShowsTheNewRegiment) {
    // SetUp joined r1, so the id is cleared first to make the hub open on the list.
    game::GameData::current->regimentData.regimentId.reset();
    RegimentPanel* hub = Open<RegimentPanel>();
    ASSERT_NE(hub, nullptr);
    auto* list = hub->FindSubPanel<game::RegimentListPanel>();
    ASSERT_TRUE(Until([list] { return list->isShow(); }));
    // The document must exist before the push, because the accept sets off a fetch of r2, and an
    // id without a document would be cleared again.
    server.AddDocument("game", "regiment", R"({"_id":"r2","name":"新战团","members":[{"uid":"u1","role":0}]})");
    Push("accept", "r2");
    // The id is set during the push itself and needs no waiting, while the regiment arrives only
    // with the fetch.
    EXPECT_EQ(game::GameData::current->regimentData.regimentId, "r2");
    ASSERT_TRUE(Until([] { return RegimentPanel::regimentInfo != nullptr; }));
    Step(30);
    EXPECT_FALSE(list->isShow());
    EXPECT_TRUE(hub->GetGameObject()->FindChild("Window")->ActiveSelf());
    EXPECT_EQ(RegimentPanel::regimentInfo->name, "新战团");
}

TEST_F(RegimentPushTest, ARemovalOrDisbandWhileTheHubShowsTellsThePlayer) {
    Load();
    // The stored copy lists the player as a member, so a read of r1 doesn't clear the regiment
    // before the push does.
    server.AddDocument("game", "regiment", R"({"_id":"r1","name":"旧战团","members":[{"uid":"u1","role":0}]})");
    RegimentPanel* hub = Open<RegimentPanel>();
    ASSERT_NE(hub, nullptr);
    Push("remove", "u1");
    EXPECT_TRUE(Until([] { return HintShown("您已被移出战团"); }));
    // With the regiment gone, the hub turns its own window off again.
    ASSERT_TRUE(Until([hub] { return !hub->GetGameObject()->FindChild("Window")->ActiveSelf(); }));
}

}  // namespace
