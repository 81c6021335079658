// The commander profile: the level helpers over a table of the test's own, the progress and play-time
// labels, the silence's duration, the own uid opening the own face without a call, another player's
// face from the backend with its buttons, and the copies of uid and name.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/ui/Clipboard.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/skills/CommanderSkillItem.hpp"
#include "game/data/DataBridge.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/social/profile/ProfileWorld.hpp"

namespace {

using game::CommanderPanel;

game::Proto::UserInfo ProfileUser(const std::string& uid, const std::string& name, const std::string& avatar) {
    game::Proto::UserInfo info;
    info.uid = uid;
    info.username = name;
    info.avatar = avatar;
    return info;
}

class CommanderPanelTest : public testsupport::ProfileWorld {
protected:
    void SetUp() override {
        ProfileWorld::SetUp();
        // Each exp is the cost of reaching that level from the one before, not a running total.
        // The totals for levels 1 to 5 are therefore 0, 100, 300, 600 and 1000.
        WriteTable("CommanderConfig", R"([{"level":1,"exp":0},{"level":2,"exp":100},{"level":3,"exp":200},
            {"level":4,"exp":300},{"level":5,"exp":400}])");
        game::RegisterCommanderPanelContent();
    }
    static std::string Text(CommanderPanel* panel, const std::string& path) {
        engine::GameObject* go = panel->GetGameObject()->Find(path);
        return go ? go->GetComponent<engine::Text>()->GetText() : "<none>";
    }
    // A missing object counts as not shown, so a false answer alone does not prove that the path
    // is spelled correctly.
    static bool Shown(CommanderPanel* panel, const std::string& path) {
        engine::GameObject* go = panel->GetGameObject()->Find(path);
        return go && go->ActiveInHierarchy();
    }
};

TEST_F(CommanderPanelTest, TheLevelHelpersReadTheTable) {
    // Level 3 takes 0 + 100 + 200 = 300 in total, so 350 leaves 50 towards level 4.
    EXPECT_EQ(CommanderPanel::GetRemainExp(350, 3), 50);
    EXPECT_EQ(CommanderPanel::GetLevelExp(3 + 1), 300);
    EXPECT_EQ(CommanderPanel::GetLevelExp(1), 0);
    // Both levels lie far past the table's last row and must give the same cost instead of failing
    // on a missing row.
    EXPECT_EQ(CommanderPanel::GetLevelExp(250), CommanderPanel::GetLevelExp(200));
    EXPECT_EQ(CommanderPanel::GetTotalExp(3), 300);
    // 250 - 300 would be -50, which is held at 0.
    EXPECT_EQ(CommanderPanel::GetRemainExp(250, 3), 0) << "below the level's total is 0, never negative";
}

TEST_F(CommanderPanelTest, TheProgressLabelCountsTheTimelines) {
    // The suffix appears only in the cases on timeline 2. At chapter 1, level 1 it is +1, and
    // further on, at 7-3, it is +2. On timelines 0 and 1 the label is the top level alone,
    // whatever the current position.
    const struct {
        int timeline, chapter, level;
        const char* text;
    } cases[] = {
        {2, 1, 1, "12-5 <color=#FFEB04>+1</color>"},
        {2, 7, 3, "12-5 <color=#FFEB04>+2</color>"},
        {1, 1, 1, "12-5"},
        {0, 7, 3, "12-5"},
    };
    for (const auto& c : cases) {
        game::GameData data;
        data.topChapter = 12;
        data.topLevel = 5;
        data.currentChapter = c.chapter;
        data.currentLevel = c.level;
        data.SetCurrentTimelineLevel(c.timeline);
        EXPECT_EQ(CommanderPanel::ProgressText(data), c.text) << c.timeline << " " << c.chapter;
    }
    // 90061 s is 86400 + 3600 + 60 + 1: one day, one hour and one minute, with the last second
    // dropped. Each part is padded to two digits.
    EXPECT_EQ(CommanderPanel::PlayTimeText(90061), "01" + game::Tr("天") + "01" + game::Tr("时") + "01" + game::Tr("分"));
    EXPECT_EQ(CommanderPanel::PlayTimeText(59), "00" + game::Tr("天") + "00" + game::Tr("时") + "00" + game::Tr("分"));
}

TEST_F(CommanderPanelTest, ASilenceOfOneAndAHalfHoursIs5400SecondsAndABadTextIsRefusedLocally) {
    // The text is in hours: 1.5 * 3600 = 5400. The next two cases show that the product is rounded
    // to whole seconds.
    EXPECT_EQ(CommanderPanel::SilenceSeconds("1.5"), 5400.0);
    EXPECT_EQ(CommanderPanel::SilenceSeconds("0.000125"), 0.0) << "0.45 s rounds to 0";
    EXPECT_EQ(CommanderPanel::SilenceSeconds("0.000625"), 2.0) << "2.25 s rounds to 2";
    // The whole text has to be a number, so a trailing letter or a leading space is enough to
    // refuse it. The refusal is an empty optional, which keeps it distinct from a valid 0.
    for (const char* bad : {"abc", "", "1.5h", " 2"}) EXPECT_FALSE(CommanderPanel::SilenceSeconds(bad).has_value()) << bad;

    Player();
    // The administrator mark is held on both sides, in the client's user data and in the local
    // backend, and the test sets both.
    game::TcbUtil::userData.isAdmin = true;
    server.SetAdmin("u1", true);
    std::vector<std::string> sent;
    // This handler records the raw parameters and answers with success, so the test sees exactly
    // what the panel sends. It holds a reference to the list above, which must stay alive while
    // calls can arrive.
    server.Register("admin", "", [&](const backend::CallContext& c) {
        sent.push_back(c.params);
        return Ok("1");
    });
    auto* panel = Open<CommanderPanel>();
    ASSERT_NE(panel, nullptr);
    Finish(panel->Silence("abc"));
    RunFor(0.2);
    EXPECT_TRUE(HintShown("输入格式有误"));
    EXPECT_TRUE(sent.empty()) << "a malformed duration never reaches the backend";
    RunFor(0.5);
    Finish(panel->Silence("1.5"));
    ASSERT_EQ(sent.size(), 1u);
    const boost::json::value params = boost::json::parse(sent[0]);
    EXPECT_EQ(params.at("command"), "silent");
    // to_number accepts an integer or a floating-point JSON number, so the check does not depend
    // on which form the sender wrote.
    EXPECT_EQ(params.at("durationSeconds").to_number<double>(), 5400.0);
    // The user data is shared static state, so the flag is put back for the tests that follow.
    game::TcbUtil::userData.isAdmin = false;
}

TEST_F(CommanderPanelTest, TheOwnUidOpensTheOwnProfileWithoutACall) {
    auto self = Player();
    self->userInfo.username = "自己";
    self->topChapter = 3;
    self->topLevel = 10;
    // The chat text is passed as it would be for another player; the matching uid alone makes this
    // the own profile.
    Finish(CommanderPanel::DisplayOtherCommander(self->userInfo, std::string("hi")));
    auto* panel = game::UIManager::FindPanel<CommanderPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShow());
    EXPECT_TRUE(panel->isSelf());
    // The panel is already shown at this point, so an empty list means it was filled from the data
    // in memory.
    EXPECT_TRUE(Calls("fetchGameData").empty());
    EXPECT_EQ(Text(panel, "Window/PlayerNameLabel/Label"), "自己");
    EXPECT_TRUE(Shown(panel, "Window/LogoutButton"));
    EXPECT_FALSE(Shown(panel, CommanderPanel::OTHER_ROOT));
    EXPECT_EQ(Text(panel, "Window/TopLevelLabel"), "3-10");
    panel->OnUIDLabelClick();
    EXPECT_EQ(engine::Clipboard::GetText(), "u1");
    // Overwrites the uid that the previous click put on the clipboard, so both copies are checked
    // through the same place.
    panel->OnUsernameLabelClick();
    EXPECT_EQ(engine::Clipboard::GetText(), "自己");
    RunFor(0.2);
    EXPECT_TRUE(HintShown(game::Tr("指挥官昵称已复制到剪贴板")));
}

TEST_F(CommanderPanelTest, TheOwnProfileRenamesChangesTheAvatarAndShowsTheCommanderSkills) {
    Player();
    auto* panel = Open<CommanderPanel>();
    ASSERT_NE(panel, nullptr);
    // A fatal assertion inside the lambda leaves only the lambda. The test itself goes on, and the
    // checks after each press then fail as well.
    auto press = [panel](const std::string& path) {
        engine::GameObject* go = panel->GetGameObject()->Find(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::Button>()->onClick.Invoke();
    };
    press("Window/RenameButton");
    RunFor(0.1);
    EXPECT_TRUE(Shown(panel, "SubPanels/RenamePanel"));
    press("Window/AvatarButton");
    RunFor(0.1);
    EXPECT_TRUE(Shown(panel, "SubPanels/ChangeAvatarPanel"));
    // One button per commander skill, each a button for the skill's information.
    engine::GameObject* skills = panel->GetGameObject()->Find("Window/CommanderSkillRoot");
    ASSERT_NE(skills, nullptr);
    const auto items = skills->GetComponentsInChildren<game::CommanderSkillItem>(true);
    ASSERT_EQ(items.size(), 4u);
    // The order of the items has to match the numeric values of the skill types, 0 to 3, because
    // each item's type is compared with its index.
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(items[i]->targetSkillType), i);
        EXPECT_FALSE(items[i]->isInBattle);
    }
    EXPECT_TRUE(Shown(panel, "Window/CommanderSkillRoot/CommanderSkill1"));
}

TEST_F(CommanderPanelTest, AnotherPlayersFaceComesFromTheBackendAndABlockedOneHidesChatFriendAndReport) {
    auto self = Player();
    ServeState(R"({"userInfo":{"username":"Me"}})");
    // The level is stored as text while the experience is a number, and the profile has to read
    // both. The request list already holds "u1", the player's own uid, which is why the friend
    // button reads as already asked below.
    entry->SetGameData("u2", R"({"userInfo":{"username":"乙","avatar":"Avatar03"},"commanderLevel":"3","commanderExp":350,
        "topChapter":12,"topLevel":5,"friendData":{"requestIds":["u1"]}})");
    Finish(CommanderPanel::DisplayOtherCommander(ProfileUser("u2", "乙", "Avatar03"), std::string("你好")));
    auto* panel = game::UIManager::FindPanel<CommanderPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsShow());
    EXPECT_FALSE(panel->isSelf());
    EXPECT_EQ(panel->uid(), "u2");
    EXPECT_EQ(Text(panel, "Window/PlayerNameLabel/Label"), "乙");
    EXPECT_EQ(Text(panel, "Window/CommanderLvLabel"), "等级 3");
    // 350 experience less the 300 that level 3 takes in total leaves 50, shown against the 300
    // that level 4 costs.
    EXPECT_EQ(Text(panel, "Window/ExpLabel"), "50/300");
    EXPECT_FALSE(Shown(panel, "Window/LogoutButton"));
    EXPECT_FALSE(Shown(panel, "Window/UIDLabel")) << "the uid shows to administrators only";
    EXPECT_EQ(Text(panel, std::string(CommanderPanel::OTHER_ROOT) + "/FriendOperationButton/Label"), "已申请");
    for (const char* b : {"/ChatButton", "/FriendOperationButton", "/ReportButton"})
        EXPECT_TRUE(Shown(panel, std::string(CommanderPanel::OTHER_ROOT) + b)) << b;

    // The block is written straight into the player's own data and only the refresh is called. The
    // open panel must therefore change its buttons without being reopened or fetching the other
    // player again.
    self->friendData.blacklistIds = {"u2"};
    panel->RefreshShieldStatus();
    for (const char* b : {"/ChatButton", "/FriendOperationButton", "/ReportButton"})
        EXPECT_FALSE(Shown(panel, std::string(CommanderPanel::OTHER_ROOT) + b)) << b;
    EXPECT_EQ(Text(panel, std::string(CommanderPanel::OTHER_ROOT) + "/ShieldButton/Label"), "取消屏蔽");

    // Hiding forgets the other player: the next plain opening is the own face.
    panel->HideSelf();
    RunFor(0.5);
    EXPECT_FALSE(panel->otherGameData());
    Open<CommanderPanel>();
    // This still uses the earlier pointer, so it relies on the second opening reusing the hidden
    // panel instead of creating another.
    EXPECT_TRUE(panel->isSelf());
}

TEST_F(CommanderPanelTest, AFriendRequestFromTheProfileMarksItAskedAndTheBanSendsItsReason) {
    Player();
    ServeState(R"({"userInfo":{"username":"Me"},"friendData":{"friendIds":[]}})");
    entry->SetGameData("u2", R"({"userInfo":{"username":"乙"},"friendData":{"friendIds":[]}})");
    Finish(CommanderPanel::DisplayOtherCommander(ProfileUser("u2", "乙", "")));
    auto* panel = game::UIManager::FindPanel<CommanderPanel>();
    ASSERT_NE(panel, nullptr);
    const std::string friendLabel = std::string(CommanderPanel::OTHER_ROOT) + "/FriendOperationButton/Label";
    EXPECT_EQ(Text(panel, friendLabel), game::Tr("添加好友"));
    panel->OnFriendButtonClick();
    // The click returns before the backend has answered, so the test waits for the label to change
    // before it reads the stored record.
    ASSERT_TRUE(Until([&] { return Text(panel, friendLabel) == game::Tr("已申请"); }));
    const boost::json::value stored = boost::json::parse(entry->StoredGameData("u2"));
    // A request is stored with the player who receives it: u2's list gains the sender's uid, and
    // nobody becomes a friend yet.
    EXPECT_EQ(boost::json::serialize(stored.at("friendData").at("requestIds")), R"(["u1"])");

    // The local backend's own "admin" "ban", for an administrator.
    server.SetAdmin("u1", true);
    Finish(panel->Ban("因非法修改游戏数据"));
    // The earlier parse is a snapshot from before the ban, so the record has to be read again.
    const boost::json::value banned = boost::json::parse(entry->StoredGameData("u2"));
    EXPECT_EQ(banned.at("banInfo").at("reason"), "因非法修改游戏数据");
    RunFor(0.2);
    EXPECT_TRUE(HintShown("封禁成功"));
}

TEST_F(CommanderPanelTest, AnUnknownPlayerShowsTheBackendsMessageAndOpensNothing) {
    Player();
    ServeState(R"({"userInfo":{"username":"Me"}})");
    // No game data was stored for this uid, so the fetch fails and the text the player sees is the
    // backend's own message.
    Finish(CommanderPanel::DisplayOtherCommander(ProfileUser("nobody", "无", "")));
    RunFor(0.2);
    EXPECT_TRUE(HintShown("玩家不存在")) << testing::PrintToString(Hints());
    auto* panel = game::UIManager::FindPanel<CommanderPanel>();
    // Passes whether the panel was never created or exists but stays hidden, since either way
    // nothing is open.
    EXPECT_TRUE(!panel || !panel->IsShow());
}

}  // namespace
