// The regiment list: paged reading of the collection, the keyword, the order, the chiefs' one call,
// the cells, applying and founding.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/InputField.hpp"
#include "game/data/DataBridge.hpp"
#include "game/regiment/RegimentListCell.hpp"
#include "game/regiment/RegimentListPanel.hpp"
#include "tests/game/regiment/RegimentJoinWorld.hpp"

namespace {

using game::RegimentListPanel;
using game::RegimentPanel;

// Tests the regiment list over documents seeded into the "regiment" collection, with a player who
// has no regiment, so that opening the hub leads to the list. Seeding comes before OpenList,
// because the list then reads the collection, filters and sorts it and asks for the chiefs'
// details. A filter pass is recognised by the counter filtersShown: a test notes it, starts the
// pass and calls WaitForFilter. Cells and CellOf give access to what is drawn. The sort rule is
// also tested alone, without a panel.
class RegimentListTest : public regimentjoin::RegimentJoinWorld {
protected:
    // Opens the hub (the player has no regiment) and waits for the list's chief call.
    RegimentListPanel* OpenList() {
        // Counted before the hub opens, so that the wait below needs a new call and is not met by
        // an earlier one.
        const std::size_t before = CallsOf("fetchMemberDetailInfo").size();
        hub = OpenHub();
        RegimentListPanel* list = hub ? hub->FindSubPanel<RegimentListPanel>() : nullptr;
        EXPECT_TRUE(list && list->isShow());
        EXPECT_TRUE(Until([&] { return CallsOf("fetchMemberDetailInfo").size() > before && list->filtersShown() > 0; }, 20));
        Step(2);
        return list;
    }
    // `shown` has to be read before the action that starts the filter. Read afterwards, it could
    // already include that pass, and the wait would run out.
    void WaitForFilter(RegimentListPanel* list, int shown) {
        EXPECT_TRUE(Until([&] { return list->filtersShown() > shown; }, 20));
        Step(2);
    }
    // Cells without info show no regiment and are left out, so the size of the result is the
    // number of regiments drawn.
    std::vector<game::RegimentCell*> Cells(RegimentListPanel* list) {
        std::vector<game::RegimentCell*> out;
        for (auto* cell : list->GetGameObject()->GetComponentsInChildren<game::RegimentCell>())
            if (cell->info()) out.push_back(cell);
        return out;
    }
    // Gives null when the regiment has no cell, so callers check the result before using it.
    game::RegimentCell* CellOf(RegimentListPanel* list, const std::string& id) {
        for (auto* cell : Cells(list))
            if (cell->info()->id == id) return cell;
        return nullptr;
    }
    // `body` holds the remaining fields as JSON text without the outer braces. Nothing is escaped,
    // so ids and names must not contain quotes.
    void Seed(const std::string& id, const std::string& body) {
        server.AddDocument("game", "regiment", R"({"_id":")" + id + R"(",)" + body + "}");
    }
    // Role 2 is what makes the member a chief. The name is the stored one, which the fetched
    // details may replace.
    static std::string Chief(const std::string& uid, const std::string& name = "") {
        return R"({"uid":")" + uid + R"(","role":2,"userInfo":{"uid":")" + uid + R"(","username":")" + name + R"("}})";
    }

    RegimentPanel* hub = nullptr;
};

TEST_F(RegimentListTest, TheCollectionIsReadInPagesOfAThousand) {
    // 999 documents are one short of a full page, so the first read already shows the end and no
    // second one is made.
    for (int i = 0; i < 999; ++i) Seed("g" + std::to_string(i), R"("name":"团)" + std::to_string(i) + R"(","members":[])");
    RegimentListPanel* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->pagesRead(), 1);
    EXPECT_EQ(list->regiments().size(), 999u);
    // The list picks 10 regiments to show, however many it has read.
    EXPECT_EQ(list->randomRegiments().size(), 10u);
    // Adds 1001 more for a total of 2000. The second page is then full too, and only an empty
    // third one can tell that the collection has ended.
    for (int i = 999; i < 2000; ++i) Seed("g" + std::to_string(i), R"("name":"团)" + std::to_string(i) + R"(","members":[])");
    const int shown = list->filtersShown();
    list->FetchData().Forget();
    WaitForFilter(list, shown);
    // The counter starts again with each fetch: added to the page of the first fetch, it would be
    // 4.
    EXPECT_EQ(list->pagesRead(), 3) << "1000, 1000 and an empty page";
    EXPECT_EQ(list->regiments().size(), 2000u);
}

TEST_F(RegimentListTest, AKeywordWithoutAMatchShowsNoCellAndTheEmptyHint) {
    Seed("a", R"("name":"雪狐","members":[)" + Chief("c1", "老甲") + "]");
    Seed("b", R"("name":"北风","members":[)" + Chief("c2", "老乙") + "]");
    RegimentListPanel* list = OpenList();
    ASSERT_NE(list, nullptr);
    engine::GameObject* empty = list->GetGameObject()->Find("Window/EmptyHint");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(Cells(list).size(), 2u);
    EXPECT_FALSE(empty->ActiveSelf());
    const struct {
        const char* keyword;
        std::size_t cells;
    } cases[] = {{"不存在", 0}, {"北", 1}, {"", 2}};
    // One panel goes through the keywords in turn, so the last case also shows that an empty
    // keyword brings back both cells and hides the hint again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        const int shown = list->filtersShown();
        // Stands for leaving the search field. "北" is enough to find "北风", as a part of the name
        // matches.
        list->OnEndEdit(c.keyword);
        WaitForFilter(list, shown);
        EXPECT_EQ(Cells(list).size(), c.cells);
        EXPECT_EQ(empty->ActiveSelf(), c.cells == 0);
    }
}

TEST_F(RegimentListTest, RegimentsWithRoomComeFirstEachGroupByLevelThenActivity) {
    // Level 1 holds 3 members and level 2 holds 5, so one member leaves room at either level,
    // while three fill level 1 and five fill level 2.
    const std::string one = "[" + Chief("x") + "]";
    const std::string three = "[" + Chief("y") + R"(,{"uid":"m1"},{"uid":"m2"}])";
    const std::string five = "[" + Chief("z") + R"(,{"uid":"m3"},{"uid":"m4"},{"uid":"m5"},{"uid":"m6"}])";
    Seed("c", R"("name":"c","activity":20,"members":)" + one);
    Seed("e", R"("name":"e","activity":99,"members":)" + three);  // full at level 1
    Seed("a", R"("name":"a","activity":10,"buildLevelDict":{"0":2},"members":)" + one);
    Seed("f", R"("name":"f","activity":0,"buildLevelDict":{"0":2},"members":)" + five);  // full at level 2
    Seed("b", R"("name":"b","activity":50,"members":)" + one);
    Seed("d", R"("name":"d","activity":30,"buildLevelDict":{"0":2},"members":)" + one);
    RegimentListPanel* list = OpenList();
    ASSERT_NE(list, nullptr);
    std::string order;
    for (const auto& info : list->randomRegiments()) order += info->id;
    // With room come d (level 2, activity 30), a (level 2, 10), b (level 1, 50) and c (level 1,
    // 20). The full ones follow, f at level 2 before e at level 1, although e has the highest
    // activity of all.
    EXPECT_EQ(order, "dabcfe");
    ASSERT_EQ(CallsOf("fetchMemberDetailInfo").size(), 1u) << "one call for all the chiefs";
    // The uids stand in the order of the sorted list, and a chief of several regiments is
    // repeated: "x" for d, a, b and c, then "z" for f and "y" for e.
    EXPECT_EQ(CallsOf("fetchMemberDetailInfo")[0],
              R"({"command":"regiment","operation":"fetchMemberDetailInfo","uid":["x","x","x","x","z","y"]})");
}

TEST_F(RegimentListTest, TheChiefLabelNamesTheFetchedChiefOrEndsInNone) {
    // The details cover "c1" alone. Regiment "a" thus gets the fetched name, "c" keeps the name
    // stored in its document, and "b", which has no member with role 2, shows none.
    reply = [](const std::string& p) {
        return p.find("fetchMemberDetailInfo") != std::string::npos
                   ? Ok(R"([{"uid":"c1","role":2,"userInfo":{"uid":"c1","username":"新名"}}])")
                   : Ok("null");
    };
    Seed("a", R"("name":"有主","members":[)" + Chief("c1", "旧名") + "]");
    Seed("b", R"("name":"无主","members":[{"uid":"m1","role":0}])");
    Seed("c", R"("name":"缺详情","members":[)" + Chief("c3", "存名") + "]");
    RegimentListPanel* list = OpenList();
    ASSERT_NE(list, nullptr);
    const struct {
        const char* id;
        const char* chief;
    } cases[] = {{"a", "新名"}, {"b", "无"}, {"c", "存名"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        game::RegimentCell* cell = CellOf(list, c.id);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(TextAt(cell->GetGameObject(), "ChiefNameLabel"), game::Tr("总指挥") + "：" + (std::string(c.chief) == "无" ? game::Tr("无") : c.chief));
        // Each of the three has one member and no raised building, so the limit is the 3 of level
        // 1.
        EXPECT_EQ(TextAt(cell->GetGameObject(), "MemberCountLabel"), game::Tr("成员") + "：1/3");
    }
}

TEST_F(RegimentListTest, AnApplicationTurnsTheButtonToPendingAndIsNotSentTwice) {
    Seed("a", R"("name":"雪狐","members":[)" + Chief("c1", "老甲") + "]");
    // The player's uid already stands among the applications, so this cell is drawn as pending
    // without any call.
    Seed("b", R"("name":"北风","applications":["u1"],"members":[)" + Chief("c2", "老乙") + "]");
    RegimentListPanel* list = OpenList();
    ASSERT_NE(list, nullptr);
    game::RegimentCell* a = CellOf(list, "a");
    game::RegimentCell* b = CellOf(list, "b");
    ASSERT_TRUE(a && b);
    auto* button = a->GetGameObject()->FindChild("JoinButton")->GetComponent<engine::Button>();
    EXPECT_EQ(TextAt(a->GetGameObject(), "JoinButton/Label"), game::Tr("加入"));
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(TextAt(b->GetGameObject(), "JoinButton/Label"), game::Tr("申请中"));
    Finish(a->Join());
    ASSERT_EQ(CallsOf("apply").size(), 1u);
    EXPECT_EQ(CallsOf("apply")[0], R"({"command":"regiment","operation":"apply","id":"a"})");
    EXPECT_EQ(TextAt(a->GetGameObject(), "JoinButton/Label"), game::Tr("申请中"));
    EXPECT_FALSE(button->Interactable());
    // Without this pause the second attempt could be stopped by the repeat guard, and the test
    // would not reach the check for an existing application.
    PastRepeatGuard();
    Finish(b->Join());
    EXPECT_TRUE(Hinted("请勿重复申请"));
    EXPECT_EQ(CallsOf("apply").size(), 1u);
}

TEST_F(RegimentListTest, FoundingChecksBadgesNameAndWordsBeforeItsOneCall) {
    Seed("a", R"("name":"雪狐","members":[)" + Chief("c1", "老甲") + "]");
    // The founding call gets a complete regiment, and other calls get an empty list, so the
    // chiefs' names stay as stored.
    reply = [](const std::string& p) {
        if (p.find("\"create\"") != std::string::npos)
            return Ok(R"({"_id":"new","name":"北风","members":[{"uid":"u1","role":2}],"buildLevelDict":{}})");
        return Ok("[]");
    };
    RegimentListPanel* list = OpenList();
    ASSERT_NE(list, nullptr);
    auto* name = list->GetGameObject()->Find("Window/CreatePanel/NameInput")->GetComponent<engine::InputField>();
    // Each row fails one check: 499 badges are one below the price of 500, a name made of tags is
    // empty once they are removed, and the last contains a forbidden word.
    const struct {
        int badges;
        const char* name;
        std::string hint;
    } refused[] = {
        {499, "北风", ""},  // the badge check's own hint
        {600, "<size=30><size=12>", game::Tr("战团名称不能为空")},
        {600, "坏人团", game::Tr("名称中包含敏感词汇")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        game::GameData::current->snowFoxBadge = c.badges;
        // The badge count is held in the game data and in the bridge, so both are set to the same
        // number before each attempt.
        game::DataBridge::snowFoxBadge.SetValue(c.badges);
        list->OnCreateButtonClick();
        name->SetText(c.name);
        Finish(list->OnConfirmCreateButtonClick());
        if (c.hint.empty()) {
            const auto hints = Hints();
            EXPECT_TRUE(std::any_of(hints.begin(), hints.end(), [](const std::string& h) { return h.find("余额不足") != std::string::npos; }));
        } else {
            EXPECT_TRUE(Hinted(c.hint));
        }
        // A refused founding must neither send the call nor take badges, whichever check stopped
        // it.
        EXPECT_TRUE(CallsOf("create").empty());
        EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), c.badges);
    }
    game::GameData::current->snowFoxBadge = 600;
    game::DataBridge::snowFoxBadge.SetValue(600);
    list->OnCreateButtonClick();
    // The tag is removed from the name before it is sent, so the call below carries "北风" alone.
    name->SetText("<size=30>北风");
    Finish(list->OnConfirmCreateButtonClick());
    ASSERT_EQ(CallsOf("create").size(), 1u);
    EXPECT_EQ(CallsOf("create")[0], R"({"command":"regiment","operation":"create","name":"北风"})");
    // The price of 500 is taken on the client after the success: 600 - 500 = 100.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 100);
    EXPECT_EQ(game::GameData::current->regimentData.regimentId.value_or(""), "new");
    Step(30);
    EXPECT_FALSE(list->isShow());
    // The hub fills in the new regiment from the founding's reply some frames after the list has
    // closed.
    ASSERT_TRUE(Until([&] { return TextAt(hub->GetGameObject(), "Window/NameLabel") == "北风"; }));
    EXPECT_TRUE(hub->IsShow());
    // The reply names the chief by uid alone, so "甲" comes from the player's own user data.
    EXPECT_EQ(TextAt(hub->GetGameObject(), "Window/ChiefCommanderLabel"), game::Tr("总指挥") + "：甲");
}

TEST_F(RegimentListTest, TheSortRuleIsATotalOrderOnRoomLevelAndActivity) {
    // Builds a regiment from the three values the rule looks at. A level above 1 is made by
    // raising a single building, and level 1 is left without an entry.
    auto info = [](int members, int level, int activity) {
        game::RegimentInfo r;
        for (int i = 0; i < members; ++i) r.members.push_back(std::make_shared<game::Proto::RegimentMemberInfo>());
        if (level > 1) r.buildLevelDict[game::RegimentBuild::远程通讯] = level;
        r.activity = activity;
        return r;
    };
    const struct {
        game::RegimentInfo x, y;
        int rule;
    } cases[] = {
        {info(1, 1, 0), info(5, 2, 99), -1},  // room beats level
        {info(1, 2, 0), info(1, 1, 99), -1},  // level beats activity
        {info(1, 1, 5), info(1, 1, 9), 1},
        {info(3, 1, 5), info(3, 1, 5), 0},
    };
    // Each pair is also compared the other way round. The sign has to turn and equal regiments
    // have to stay at 0, since a sort needs answers that agree in both directions.
    for (const auto& c : cases) {
        EXPECT_EQ(RegimentListPanel::RegimentSortRule(c.x, c.y), c.rule);
        EXPECT_EQ(RegimentListPanel::RegimentSortRule(c.y, c.x), -c.rule);
    }
}

}  // namespace
