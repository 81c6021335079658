// Members and roles, applications, the affairs menu and the notices of the regiment hub, against
// scripted answers.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/InputField.hpp"
#include "game/regiment/RegimentAffairPanel.hpp"
#include "game/regiment/RegimentApplicationCell.hpp"
#include "game/regiment/RegimentInfoPanel.hpp"
#include "game/regiment/RegimentListPanel.hpp"
#include "game/regiment/RegimentMemberCell.hpp"
#include "game/regiment/RegimentMemberPanel.hpp"
#include "game/regiment/RegimentRoleManagePanel.hpp"
#include "game/social/chat/ChatService.hpp"
#include "game/ui/RedDot.hpp"
#include "tests/game/regiment/RegimentJoinWorld.hpp"

namespace {

using game::RegimentPanel;
using RegimentMemberTestRole = game::Proto::RegimentRole;

// Drives the hub's panels against scripted answers and checks the calls sent, the shared state in
// RegimentPanel and what the panels show. A test seeds a regiment, sets `reply` to script the
// backend, opens the hub and a sub-panel, and runs each action to its end. Actions that ask the
// player first are started, stepped until the message box is up, answered with ConfirmBox and only
// then finished. The statics of RegimentPanel outlive a hub, so tests that loop over cases reset
// regimentInfo, point the player at a new document and hide the hub before the next pass.
class RegimentMemberTest : public regimentjoin::RegimentJoinWorld {
protected:
    // Answers detail calls from `details` (uid: record JSON), a uid text with one record, a list with a list.
    void AnswerDetails(std::map<std::string, std::string> details, std::function<std::string(const std::string&)> other = {}) {
        // Both arguments are captured by value because `reply` is kept in the fixture and runs
        // long after this method has returned. Calls that are no detail calls go to `other`, or
        // get a "null" success when none is given.
        reply = [details, other](const std::string& p) {
            if (p.find("fetchMemberDetailInfo") == std::string::npos) return other ? other(p) : Ok("null");
            std::string list;
            for (const auto& [uid, record] : details) {
                // The quotes are part of the search, so "u1" does not match inside "u10". Records
                // nobody asked for are left out, and a list request that matches none is answered
                // with "[]".
                if (p.find("\"" + uid + "\"") == std::string::npos) continue;
                // Tells a single request from a list: "uid":"u2" matches here and gets the bare
                // record, while "uid":["u2"] does not and gets an array, even with one entry. The
                // array comes in the map's uid order, not in the order of the request.
                if (p.find("\"uid\":\"" + uid + "\"") != std::string::npos) return Ok(record);
                list += (list.empty() ? "" : ",") + record;
            }
            return Ok("[" + list + "]");
        };
    }
    // Builds the JSON of one member. The name is derived from the uid, so Record("u2", 1, 5, 0) is
    // a deputy of level 5 named "名u2", which lets a label be traced back to its record.
    static std::string Record(const std::string& uid, int role, int level, int activity) {
        return R"({"uid":")" + uid + R"(","role":)" + std::to_string(role) + R"(,"userInfo":{"uid":")" + uid +
               R"(","username":"名)" + uid + R"("},"commanderLevel":)" + std::to_string(level) + R"(,"activity":)" +
               std::to_string(activity) + R"(,"onlineStatus":1})";
    }
    // Waits for the player's own member record before showing the panel, since what the panel
    // offers depends on that role. The check is an EXPECT because a fatal assertion cannot be used
    // in a function that returns a value; callers assert on the returned panel instead.
    game::RegimentMemberPanel* OpenMembers() {
        hub = OpenHub();
        EXPECT_TRUE(Until([] { return RegimentPanel::selfMemberInfo != nullptr; }));
        auto* panel = hub->ShowSubPanel<game::RegimentMemberPanel>();
        Step(30);
        return panel;
    }
    // Cells without a member record are skipped, so the result counts members shown and not cell
    // objects.
    std::vector<game::RegimentMemberCell*> Cells(engine::GameObject* root) {
        std::vector<game::RegimentMemberCell*> out;
        for (auto* cell : root->GetComponentsInChildren<game::RegimentMemberCell>())
            if (cell->memberInfo()) out.push_back(cell);
        return out;
    }
    // Returns null when no cell shows the uid. Tests use that to wait for a cell to appear or to
    // go.
    game::RegimentMemberCell* CellOf(engine::GameObject* root, const std::string& uid) {
        for (auto* cell : Cells(root))
            if (cell->memberInfo()->uid == uid) return cell;
        return nullptr;
    }
    // Reads the shared member list, not the cells. Each uid is followed by a space, so expected
    // strings end in one too, as in "u4 u3 u2 u1 u5 ".
    std::string Order() const {
        std::string out;
        for (const auto& m : RegimentPanel::regimentInfo->members) out += m->uid + " ";
        return out;
    }
    static bool Shown(engine::GameObject* cell, const char* child) { return cell->FindChild(child)->ActiveSelf(); }
    static bool DotOn(game::RegimentMemberPanel* panel) {
        return panel->GetGameObject()->Find("Window/ToggleRoot/ApplicationToggle/RedDot")->GetComponent<game::RedDot>()->IsShow();
    }

    // Set by OpenMembers or directly by a test, and replaced whenever a looped test opens the hub
    // again.
    RegimentPanel* hub = nullptr;
};

// The player's own uid is never asked for, so with no other member the uid list is empty and no
// request goes out. The one cell is still shown.
TEST_F(RegimentMemberTest, ARegimentOfOneMakesNoDetailCall) {
    JoinSeeded(R"([{"uid":"u1","role":2}])");
    game::RegimentMemberPanel* panel = OpenMembers();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Cells(panel->GetGameObject()).size(), 1u);
    EXPECT_TRUE(CallsOf("fetchMemberDetailInfo").empty());
    EXPECT_TRUE(panel->memberList()->uids().empty());
}

// Role decides first, then level, then activity. u4 leads as chief in spite of level 1; u3 and u2
// are both level 10, so activity 8 beats 5; u5 stays last with level 20 because it is a plain
// member.
TEST_F(RegimentMemberTest, TheChiefComesFirstThenDeputiesByLevelAndActivity) {
    JoinSeeded(R"([{"uid":"u1","role":1},{"uid":"u2","role":1},{"uid":"u5","role":0},{"uid":"u3","role":1},{"uid":"u4","role":2}])");
    AnswerDetails({{"u2", Record("u2", 1, 10, 5)}, {"u3", Record("u3", 1, 10, 8)}, {"u4", Record("u4", 2, 1, 0)},
                   {"u5", Record("u5", 0, 20, 0)}});
    game::RegimentMemberPanel* panel = OpenMembers();
    ASSERT_NE(panel, nullptr);
    // The own deputy record (level 9) after the two of level 10.
    ASSERT_TRUE(Until([&] { return Order() == "u4 u3 u2 u1 u5 "; }));
    Step(2);
    // The request lists the others in their seeded order, u2 u5 u3 u4, and leaves out u1. Sorting
    // comes later, once the records are in.
    EXPECT_EQ(CallsOf("fetchMemberDetailInfo").back(),
              R"({"command":"regiment","operation":"fetchMemberDetailInfo","uid":["u2","u5","u3","u4"]})");
    // The script holds no record for u1, so the name in this cell cannot come from the detail
    // answer. The own name also takes the colour that marks the player in chat.
    game::RegimentMemberCell* own = CellOf(panel->GetGameObject(), "u1");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(TextAt(own->GetGameObject(), "NameLabel"), "甲");
    EXPECT_EQ(own->GetGameObject()->FindChild("NameLabel")->GetComponent<engine::TextBase>()->GetColor(),
              game::ChatMsgItem::SELF_NAME_COLOR);
    EXPECT_EQ(TextAt(CellOf(panel->GetGameObject(), "u3")->GetGameObject(), "ActivityLabel"), game::Tr("本周活跃度") + "：8");
    // A deputy sees the toggle to the applications.
    EXPECT_TRUE(panel->GetGameObject()->Find("Window/ToggleRoot")->ActiveSelf());
}

// The role button is the chief's alone, while remove is offered only on members of lower rank. A
// deputy (1) may remove u5 but neither the other deputy u2 nor the chief u4, and nobody gets
// buttons on the own cell.
TEST_F(RegimentMemberTest, TheButtonsOfEachCellFollowThePlayersRole) {
    const struct {
        int own;
        const char* removable;  // uids whose cell shows remove
        const char* managed;    // uids whose cell shows the role button
    } cases[] = {{0, "", ""}, {1, "u5 ", ""}, {2, "u2 u5 ", "u2 u5 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.own);
        // Drops the regiment of the previous case, so that the fetch below fills the state from
        // this case's document.
        RegimentPanel::regimentInfo.reset();
        server.AddDocument("game", "regiment",
                           R"({"_id":"r)" + std::to_string(c.own) + R"(","name":"团","members":[{"uid":"u1","role":)" +
                               std::to_string(c.own) + R"(},{"uid":"u2","role":1},{"uid":"u4","role":2},{"uid":"u5","role":0}]})");
        game::GameData::current->regimentData.regimentId = "r" + std::to_string(c.own);
        // The shared template would give role 2 to both u1 and u4. This case therefore moves on to
        // the document "rc", which has no u4.
        if (c.own == 2) {
            // The chief is the player alone.
            server.AddDocument("game", "regiment",
                               R"({"_id":"rc","name":"团","members":[{"uid":"u1","role":2},{"uid":"u2","role":1},{"uid":"u5","role":0}]})");
            game::GameData::current->regimentData.regimentId = "rc";
        }
        Finish(RegimentPanel::FetchRegimentInfoAsync(true));
        game::RegimentMemberPanel* panel = OpenMembers();
        ASSERT_NE(panel, nullptr);
        std::string removable, managed;
        // Both strings are collected in member list order, which is why the table can compare them
        // as plain text. Every member must have a cell, or a missing button could not be told from
        // a missing cell.
        for (const auto& m : RegimentPanel::regimentInfo->members) {
            game::RegimentMemberCell* cell = CellOf(panel->GetGameObject(), m->uid);
            ASSERT_NE(cell, nullptr);
            if (Shown(cell->GetGameObject(), "RemoveButton")) removable += m->uid + " ";
            if (Shown(cell->GetGameObject(), "RoleManageButton")) managed += m->uid + " ";
        }
        EXPECT_EQ(removable, c.removable);
        EXPECT_EQ(managed, c.managed);
        // Closes the hub and lets it settle, so the next case opens its own with the next role.
        hub->HideSelf();
        Step(30);
    }
}

// Confirms three times on the same panel: with the role unchanged, with the question declined and
// with it accepted. Only the last may send a call, change roles and close the panel.
TEST_F(RegimentMemberTest, HandingOverTheChiefsPostMakesThePlayerDeputy) {
    JoinSeeded(R"([{"uid":"u1","role":2},{"uid":"u2","role":1}])");
    AnswerDetails({{"u2", Record("u2", 1, 5, 0)}}, [](const std::string&) { return Ok("null"); });
    game::RegimentMemberPanel* panel = OpenMembers();
    ASSERT_NE(panel, nullptr);
    auto* roles = hub->ShowSubPanel<game::RegimentRoleManagePanel>();
    ASSERT_NE(roles, nullptr);
    Step(30);
    roles->SetMemberInfo(RegimentPanel::regimentInfo->FindMember("u2"));
    EXPECT_EQ(roles->currentSelectRole(), RegimentMemberTestRole::Member) << "a deputy starts on member";
    // The present role: no call.
    roles->OnRoleChanged(1);
    // No box is answered here: an unchanged role ends with a hint and leaves the panel open for
    // another choice.
    Finish(roles->OnConfirmButtonClick());
    EXPECT_TRUE(Hinted("未发生职务变更"));
    EXPECT_TRUE(roles->isShow());
    // The hand-over declined: no call, the panel stays.
    roles->OnRoleChanged(2);
    // The click returns an operation that stays pending until the box is answered. It is kept in a
    // variable so the box can open and be declined first; finishing it straight away would wait on
    // an answer nobody gives.
    auto declined = roles->OnConfirmButtonClick();
    Step(30);
    ConfirmBox(false);
    Finish(std::move(declined));
    // Covers both attempts so far, the unchanged role and the declined hand-over.
    EXPECT_TRUE(CallsOf("changeRole").empty());
    EXPECT_TRUE(roles->isShow());
    // Lets some steps pass between two clicks on the same button, as the second could otherwise be
    // taken for a repeat of the first.
    PastRepeatGuard();
    auto accepted = roles->OnConfirmButtonClick();
    Step(30);
    ConfirmBox(true);
    Finish(std::move(accepted));
    ASSERT_EQ(CallsOf("changeRole").size(), 1u);
    // The index given to OnRoleChanged is also the role number sent, 2 for the chief's post.
    EXPECT_EQ(CallsOf("changeRole")[0], R"({"command":"regiment","operation":"changeRole","uid":"u2","role":2})");
    Step(30);
    // Compares pointers: the chief must be the very record in the member list, not a copy. The
    // answer was a bare "null", so the client itself has to raise u2 and lower u1 to deputy, as
    // the two labels below show.
    EXPECT_EQ(RegimentPanel::chiefCommanderMemberInfo, RegimentPanel::regimentInfo->FindMember("u2"));
    EXPECT_EQ(TextAt(CellOf(panel->GetGameObject(), "u1")->GetGameObject(), "RoleLabel"), game::Tr("副指挥"));
    EXPECT_EQ(TextAt(CellOf(panel->GetGameObject(), "u2")->GetGameObject(), "RoleLabel"), game::Tr("总指挥"));
    // The hub's label is waited for, and its name part "名u2" comes from the detail record.
    ASSERT_TRUE(Until([&] { return TextAt(hub->GetGameObject(), "Window/ChiefCommanderLabel") == game::Tr("总指挥") + "：名u2"; }));
    EXPECT_FALSE(roles->isShow());
}

// Accepts three applicants one by one, the second being refused by the backend. Pending goes 3, 2,
// 1, 0 while members go from 2 to 3, stay at 3 and end at 4. The red dot has to stay on until the
// last applicant is gone.
TEST_F(RegimentMemberTest, ApplicationsLeaveTheListWhateverTheAnswerAndTheDotFollows) {
    JoinSeeded(R"([{"uid":"u1","role":1},{"uid":"u4","role":2}])", R"(["a1","a2","a3"])");
    // The applicants need records as well, since their cells are filled through the same detail
    // call as those of members. Among the other calls, one that names a2 is refused.
    AnswerDetails({{"a1", Record("a1", 0, 3, 0)}, {"a2", Record("a2", 0, 4, 0)}, {"a3", Record("a3", 0, 5, 0)}, {"u4", Record("u4", 2, 1, 0)}},
                  [](const std::string& p) { return p.find("a2") != std::string::npos ? Refused("已加入其他战团") : Ok("null"); });
    game::RegimentMemberPanel* panel = OpenMembers();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetGameObject()->Find("Window/ToggleRoot")->ActiveSelf());
    EXPECT_TRUE(DotOn(panel));
    // Switching the toggle on brings up the applications. The records arrive first, and the steps
    // after the wait give the cells time to be built.
    panel->GetGameObject()->Find("Window/ToggleRoot/ApplicationToggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    game::RegimentApplicationScrollView* list = panel->applicationList();
    ASSERT_TRUE(Until([&] { return list->memberInfos().size() == 3; }));
    Step(5);
    // Looks the cell up anew for each click. The list changes after every answer, so a pointer
    // kept from before might be stale or show another applicant.
    auto cell = [&](const std::string& uid) -> game::RegimentApplicationCell* {
        for (auto* c : panel->GetGameObject()->GetComponentsInChildren<game::RegimentApplicationCell>())
            if (c->memberInfo() && c->memberInfo()->uid == uid) return c;
        return nullptr;
    };
    ASSERT_NE(cell("a1"), nullptr);
    Finish(cell("a1")->OnAcceptButtonClick());
    ASSERT_TRUE(Until([&] { return list->memberInfos().size() == 2; }));
    EXPECT_EQ(RegimentPanel::regimentInfo->members.size(), 3u);
    EXPECT_TRUE(DotOn(panel));
    PastRepeatGuard();
    Finish(cell("a2")->OnAcceptButtonClick());  // refused: out of the list all the same
    EXPECT_TRUE(Hinted("已加入其他战团"));
    ASSERT_TRUE(Until([&] { return list->memberInfos().size() == 1; }));
    // a2 has left the pending list but must not be counted as a member.
    EXPECT_EQ(RegimentPanel::regimentInfo->members.size(), 3u);
    EXPECT_TRUE(DotOn(panel));
    PastRepeatGuard();
    Finish(cell("a3")->OnAcceptButtonClick());  // the last one
    Step(5);
    EXPECT_TRUE(RegimentPanel::regimentInfo->applications.empty());
    EXPECT_EQ(RegimentPanel::regimentInfo->members.size(), 4u);
    EXPECT_FALSE(DotOn(panel));
    EXPECT_TRUE(panel->GetGameObject()->Find("Window/Applications/EmptyHint")->ActiveSelf());
    // Counted just before the refresh, so the comparison sees only what the refresh itself sends.
    const std::size_t details = CallsOf("fetchMemberDetailInfo").size();
    Finish(list->RefreshDatas());
    EXPECT_EQ(CallsOf("fetchMemberDetailInfo").size(), details) << "none pending: no call";
    PastRepeatGuard();
    Finish(list->AcceptAll());
    EXPECT_TRUE(Hinted("无待处理申请"));
    // The three are the single accepts of a1, a2 and a3; the refused one was sent too and counts.
    EXPECT_EQ(CallsOf("accept").size(), 3u) << "accept-all with none pending made no call";
}

// Starts each case with two members and three applicants. Members grow by the records in the
// answer and not by the number pending: one record for a2 gives 2 + 1 = 3, though three had
// applied. The pending list is empty afterwards in all three cases, even after a refusal.
TEST_F(RegimentMemberTest, ABulkAnswerAppendsTheListedPlayersAndEmptiesTheList) {
    const struct {
        const char* operation;
        std::string answer;
        std::size_t members;
    } cases[] = {
        {"accept", "[" + Record("a2", 0, 1, 0) + "]", 3},  // fewer joined than were pending
        {"accept", "", 2},                                 // refused
        {"refuse", "null", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation + c.answer);
        RegimentPanel::regimentInfo.reset();
        // `c` is a reference into the array, so the pointer difference is its index and the ids
        // run "r0", "r1", "r2". Iterating by value would break this.
        const std::string id = "r" + std::to_string(&c - cases);
        server.AddDocument("game", "regiment",
                           R"({"_id":")" + id + R"(","members":[{"uid":"u1","role":2},{"uid":"u2","role":0}],"applications":["a1","a2","a3"]})");
        game::GameData::current->regimentData.regimentId = id;
        Finish(RegimentPanel::FetchRegimentInfoAsync(true));
        const std::string answer = c.answer;
        reply = [answer](const std::string& p) {
            // No details are delivered, and the applications toggle is not switched on, so the
            // bulk actions have to work without loaded applicant records.
            if (p.find("fetchMemberDetailInfo") != std::string::npos) return Ok("[]");
            // An empty answer in the table stands for a refusal with a message; any other text is
            // sent back as the data of a success.
            return answer.empty() ? Refused("战团成员已满") : Ok(answer);
        };
        game::RegimentMemberPanel* panel = OpenMembers();
        ASSERT_NE(panel, nullptr);
        game::RegimentApplicationScrollView* list = panel->applicationList();
        PastRepeatGuard();
        Finish(std::string(c.operation) == "accept" ? list->AcceptAll() : list->RefuseAll());
        EXPECT_TRUE(RegimentPanel::regimentInfo->applications.empty());
        EXPECT_EQ(RegimentPanel::regimentInfo->members.size(), c.members);
        if (c.answer.empty()) {
            EXPECT_TRUE(Hinted("战团成员已满"));
        }
        hub->HideSelf();
        Step(30);
    }
}

// One application is pending in every case, so the dot depends on the role alone: it is off for a
// plain member and on for a deputy or the chief. Quitting is for those who are not chief,
// disbanding for the chief, and taking over appears only while the post is vacant.
TEST_F(RegimentMemberTest, TheAffairsMenuOffersWhatTheRoleAllows) {
    const struct {
        int own;
        bool vacant;
        bool entry2, quit, disband, takeOver, dot;
    } cases[] = {
        {0, false, false, true, false, false, false},
        {1, false, true, true, false, false, true},
        {2, false, true, false, true, false, true},
        {0, true, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.own) + (c.vacant ? " vacant" : ""));
        RegimentPanel::regimentInfo.reset();
        const std::string id = "r" + std::to_string(&c - cases);
        std::string members = R"([{"uid":"u1","role":)" + std::to_string(c.own) + "}";
        // Adds u4 as chief unless the player holds the post or it is meant to be vacant. The array
        // is still open here; its closing bracket is added with the document below.
        if (c.own != 2 && !c.vacant) members += R"(,{"uid":"u4","role":2})";
        server.AddDocument("game", "regiment", R"({"_id":")" + id + R"(","members":)" + members + R"(],"applications":["a1"]})");
        game::GameData::current->regimentData.regimentId = id;
        Finish(RegimentPanel::FetchRegimentInfoAsync(true));
        hub = OpenHub();
        ASSERT_TRUE(Until([] { return RegimentPanel::selfMemberInfo != nullptr; }));
        auto* affairs = hub->ShowSubPanel<game::RegimentAffairPanel>();
        ASSERT_NE(affairs, nullptr);
        Step(30);
        const auto& b = affairs->buttons();
        // Must be fatal, as the fixed indexes 2 to 5 are read right after it.
        ASSERT_EQ(b.size(), 6u);
        EXPECT_EQ(b[2]->GetGameObject()->ActiveSelf(), c.entry2);
        EXPECT_EQ(b[3]->GetGameObject()->ActiveSelf(), c.quit);
        EXPECT_EQ(b[4]->GetGameObject()->ActiveSelf(), c.disband);
        EXPECT_EQ(b[5]->GetGameObject()->ActiveSelf(), c.takeOver);
        EXPECT_EQ(game::RegimentAffairPanel::CheckMemberRedDot(), c.dot);
        hub->HideSelf();
        Step(30);
    }
}

// Goes through three attempts on a regiment seeded without a chief: another member was faster, the
// chief is already known, and the player wins.
TEST_F(RegimentMemberTest, ATakeOverMakesThePlayerChiefOrMarksTheMemberWhoWon) {
    JoinSeeded(R"([{"uid":"u1","role":0},{"uid":"u2","role":1}])");
    reply = [](const std::string&) { return Ok("null"); };
    hub = OpenHub();
    ASSERT_TRUE(Until([] { return RegimentPanel::selfMemberInfo != nullptr; }));
    auto* affairs = hub->ShowSubPanel<game::RegimentAffairPanel>();
    Step(30);
    // Written out in full because this failure also carries data: code 0 together with the member
    // who now holds the post. The client has to take over that record as well as show the message.
    reply = [](const std::string&) {
        return std::string(R"({"code":0,"msg":"战团已有总指挥","data":{"uid":"u2","role":2}})");
    };
    Finish(affairs->TakeOver());
    EXPECT_TRUE(Hinted("战团已有总指挥"));
    // The record of u2 in the member list itself becomes the chief's, and its role rises from
    // deputy to chief.
    EXPECT_EQ(RegimentPanel::chiefCommanderMemberInfo, RegimentPanel::regimentInfo->FindMember("u2"));
    EXPECT_EQ(RegimentPanel::regimentInfo->FindMember("u2")->role, RegimentMemberTestRole::ChiefCommander);
    Finish(affairs->TakeOver());
    EXPECT_TRUE(Hinted("无法接管战团"));
    EXPECT_EQ(CallsOf("takeOver").size(), 1u) << "a known chief: no call";
    // Makes the post look vacant to the client again; otherwise the third attempt would end like
    // the second, before any call.
    RegimentPanel::chiefCommanderMemberInfo.reset();
    reply = [](const std::string&) { return Ok(R"({"uid":"u1","role":2})"); };
    PastRepeatGuard();
    Finish(affairs->TakeOver());
    EXPECT_EQ(RegimentPanel::selfMemberInfo->role, RegimentMemberTestRole::ChiefCommander);
    EXPECT_EQ(RegimentPanel::chiefCommanderMemberInfo, RegimentPanel::selfMemberInfo);
}

// Checks the typing limits first, then three saves: nothing changed, one text unclean, both texts
// fine.
TEST_F(RegimentMemberTest, TheNoticesKeepTheirLimitsAndSaveOnlyWhatChangedAndIsClean) {
    JoinSeeded(R"([{"uid":"u1","role":2}])");
    reply = [](const std::string&) { return Ok("null"); };
    hub = OpenHub();
    ASSERT_TRUE(Until([] { return RegimentPanel::selfMemberInfo != nullptr; }));
    auto* info = hub->ShowSubPanel<game::RegimentInfoPanel>();
    ASSERT_NE(info, nullptr);
    Step(30);
    std::string cjk99, cjk100;
    for (int i = 0; i < 99; ++i) cjk99 += "告";
    cjk100 = cjk99 + "告";
    // With 99 characters present one more is let through; with 100 the added character is turned
    // into U'\0', which means it is dropped.
    EXPECT_EQ(info->OnValidateInternalInput(cjk99, 99, U'告'), U'告');
    EXPECT_EQ(info->OnValidateInternalInput(cjk100, 100, U'告'), U'\0') << "201 units";
    // substr counts bytes, and "告" takes three in UTF-8, so 19 * 3 = 57 bytes give exactly 19
    // whole characters. The second argument of the validator counts characters. At 20 even a plain
    // "a" is turned away.
    EXPECT_EQ(info->OnValidateRecruitInput(cjk99.substr(0, 19 * 3), 19, U'告'), U'告');
    EXPECT_EQ(info->OnValidateRecruitInput(cjk99.substr(0, 20 * 3), 20, U'a'), U'\0');
    auto* internal = info->GetGameObject()->Find("Window/InternalNoticeInput")->GetComponent<engine::InputField>();
    auto* recruit = info->GetGameObject()->Find("Window/RecruitNoticeInput")->GetComponent<engine::InputField>();
    internal->SetText(cjk100);
    EXPECT_EQ(TextAt(info->GetGameObject(), "Window/InternalLimitLabel"), "100/100");
    // Nothing changed: success without a call.
    info->Refresh();
    // The field held 100 characters a moment ago. That the save finds nothing to send shows that
    // Refresh put the stored notices back into the inputs.
    Finish(info->OnSaveButtonClick());
    EXPECT_TRUE(Hinted(game::Tr("修改成功")));
    EXPECT_TRUE(CallsOf("modifyInfo").empty());
    // Both changed, the recruitment notice unclean: neither is sent.
    internal->SetText("新内部");
    recruit->SetText("坏人来");
    Finish(info->OnSaveButtonClick());
    EXPECT_TRUE(Hinted("招募公告文本中包含敏感词汇"));
    EXPECT_TRUE(CallsOf("modifyInfo").empty());
    recruit->SetText("勇士来");
    PastRepeatGuard();
    Finish(info->OnSaveButtonClick());
    // Only the recruitment text was corrected in between; the internal one was still waiting in
    // its field. Hence two calls, one for each notice, with the recruitment notice first.
    ASSERT_EQ(CallsOf("modifyInfo").size(), 2u);
    EXPECT_EQ(CallsOf("modifyInfo")[0], R"({"command":"regiment","operation":"modifyInfo","action":"recruitNotice","content":"勇士来"})");
    // The answers carry no data, so the stored notices are updated from what was typed.
    EXPECT_EQ(RegimentPanel::regimentInfo->internalNotice, "新内部");
    EXPECT_EQ(RegimentPanel::regimentInfo->recruitNotice, "勇士来");
}

// Tries to remove u2 three times: declined by the player, refused by the backend, then carried
// out. The record and its cell may go only after the last.
TEST_F(RegimentMemberTest, RemovingAMemberAsksFirstAndTakesTheRecordOutOnlyOnSuccess) {
    JoinSeeded(R"([{"uid":"u1","role":2},{"uid":"u2","role":0},{"uid":"u3","role":0}])");
    bool refuse = false;
    // `refuse` is captured by reference, so flipping it changes the next answer without a new
    // script.
    AnswerDetails({{"u2", Record("u2", 0, 5, 0)}, {"u3", Record("u3", 0, 4, 0)}},
                  [&refuse](const std::string&) { return refuse ? Refused("权限不足") : Ok("null"); });
    game::RegimentMemberPanel* panel = OpenMembers();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Until([&] { return CellOf(panel->GetGameObject(), "u2") && CellOf(panel->GetGameObject(), "u3"); }));
    auto declined = CellOf(panel->GetGameObject(), "u2")->OnRemoveButtonClick();
    Step(30);
    ConfirmBox(false);
    Finish(std::move(declined));
    EXPECT_TRUE(CallsOf("remove").empty());
    refuse = true;
    auto refused = CellOf(panel->GetGameObject(), "u2")->OnRemoveButtonClick();
    Step(30);
    ConfirmBox(true);
    Finish(std::move(refused));
    EXPECT_TRUE(Hinted("权限不足"));
    EXPECT_NE(RegimentPanel::regimentInfo->FindMember("u2"), nullptr);
    refuse = false;
    PastRepeatGuard();
    auto removed = CellOf(panel->GetGameObject(), "u2")->OnRemoveButtonClick();
    Step(30);
    ConfirmBox(true);
    Finish(std::move(removed));
    // The refused attempt counts as a call and the declined one does not, so index 1 is the
    // successful removal.
    ASSERT_EQ(CallsOf("remove").size(), 2u);
    EXPECT_EQ(CallsOf("remove")[1], R"({"command":"regiment","operation":"remove","uid":"u2"})");
    EXPECT_EQ(RegimentPanel::regimentInfo->FindMember("u2"), nullptr);
    // The cell goes some steps after the record, so its absence is waited for; u3 must keep its
    // own.
    ASSERT_TRUE(Until([&] { return CellOf(panel->GetGameObject(), "u2") == nullptr; }));
    EXPECT_NE(CellOf(panel->GetGameObject(), "u3"), nullptr);
}

// Runs the same course for a member who quits and a chief who disbands: a declined question
// changes nothing, a confirmed one clears the local regiment and brings up the list.
TEST_F(RegimentMemberTest, LeavingAndDisbandingAskFirstAndTurnTheHubToTheList) {
    const struct {
        int own;
        const char* operation;
    } cases[] = {{0, "quit"}, {2, "disband"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        RegimentPanel::regimentInfo.reset();
        const std::string id = std::string("r") + c.operation;
        server.AddDocument("game", "regiment", R"({"_id":")" + id + R"(","members":[{"uid":"u1","role":)" + std::to_string(c.own) + "}]}");
        game::GameData::current->regimentData.regimentId = id;
        reply = [](const std::string& p) { return p.find("fetchMemberDetailInfo") != std::string::npos ? Ok("[]") : Ok("null"); };
        hub = OpenHub();
        ASSERT_TRUE(Until([] { return RegimentPanel::selfMemberInfo != nullptr; }));
        auto* affairs = hub->ShowSubPanel<game::RegimentAffairPanel>();
        Step(30);
        // Starts a new operation at each call, as the declined one has already run to its end and
        // cannot be answered again.
        auto run = [&] { return std::string(c.operation) == "quit" ? affairs->Quit() : affairs->Disband(); };
        auto declined = run();
        Step(30);
        ConfirmBox(false);
        Finish(std::move(declined));
        EXPECT_TRUE(CallsOf(c.operation).empty());
        EXPECT_NE(RegimentPanel::regimentInfo, nullptr);
        PastRepeatGuard();
        auto confirmed = run();
        Step(30);
        ConfirmBox(true);
        Finish(std::move(confirmed));
        EXPECT_EQ(CallsOf(c.operation).size(), 1u);
        // Both places that say the player is in a regiment have to be cleared, the shared record
        // and the id in the game data.
        EXPECT_EQ(RegimentPanel::regimentInfo, nullptr);
        EXPECT_FALSE(game::GameData::current->regimentData.isJoined());
        auto* list = hub->FindSubPanel<game::RegimentListPanel>();
        ASSERT_TRUE(Until([&] { return list->isShow(); }));
        hub->HideSelf();
        Step(30);
    }
    // A member cannot disband: nothing is asked or sent.
    JoinSeeded(R"([{"uid":"u1","role":1}])");
    Finish(RegimentPanel::FetchRegimentInfoAsync(true));
    hub = OpenHub();
    auto* affairs = hub->ShowSubPanel<game::RegimentAffairPanel>();
    Step(30);
    // Finishes without any box being answered, which shows that a deputy is not even asked.
    Finish(affairs->Disband());
    // The one call is the chief's from the loop above.
    EXPECT_EQ(CallsOf("disband").size(), 1u);
}

}  // namespace
