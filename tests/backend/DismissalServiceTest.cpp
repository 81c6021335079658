// Dismissal of members through "member" "decomposeMember" over a stored roster and a character table
// of the test's own, called as the dismissal page and the hire results call it.
#include <string>
#include <vector>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Base rarities: 2001 is 1, 2003 is 3, 1003 is 3 and rare, 2005 is 5, 1005 is 5 and rare.
const char* DISMISSAL_CHARACTERS =
    R"([{"id":2001,"rarity":1},{"id":2003,"rarity":3},{"id":1003,"rarity":3},{"id":2005,"rarity":5},{"id":1005,"rarity":5}])";

// One stored member: its uuid, its id in the character table and the rarity it has reached. The
// reached rarity may differ from the table's, as for "keep5", whose id has base rarity 5 but which
// stands at 15.
struct DismissalMember {
    const char* uuid;
    int id;
    int rarity;
};

class DismissalServiceTest : public EntryServiceFixture {
protected:
    DismissalServiceTest() : EntryServiceFixture("dismissal-service") {}
    // The table is written before Start, so it is in place when the service comes up. The roster
    // goes in last because GiveRoster works through the entry object.
    void SetUp() override {
        Write("CharacterConfig", DISMISSAL_CHARACTERS);
        Start();
        GiveRoster();
    }
    void GiveRoster() {
        // The uuids tell apart members that share an id: "p5" and "keep5" are both 2005, and
        // "rare5", "keepR" and "lone5" are all 1005. Changing a rarity here changes the points or
        // the refusal that a test below expects.
        const std::vector<DismissalMember> roster = {
            {"one", 2001, 1},  {"one2", 2001, 1},  {"low3", 2003, 4},  {"p3", 2003, 5},    {"rare3", 1003, 5},
            {"p5", 2005, 5},   {"keep5", 2005, 15}, {"rare5", 1005, 4}, {"keepR", 1005, 16}, {"lone5", 1005, 5},
            {"sync", 2001, 1}, {"out", 2003, 6}};
        json::array members;
        for (const DismissalMember& m : roster) {
            // Six null slots. "p3" alone gets a weapon, in the first of them, which the warehouse
            // test later looks for.
            json::array slots(6);
            if (std::string(m.uuid) == "p3") slots[0] = json::object{{"$type", "WeaponData"}, {"id", 101001}};
            members.push_back(json::object{{"uuid", m.uuid}, {"id", m.id}, {"rarity", m.rarity}, {"level", 1},
                                           {"equipments", slots}});
        }
        // "sync" sits in a synchronisation slot and "out" in the exclusive collection's team, so
        // both are on the roster and yet occupied. No itemDataDict is written, so points start
        // from nothing.
        entry->SetGameData(
            "u1", json::serialize(json::object{{"characterDatas", members},
                                               {"synchroMembers", json::object{{"0", "sync"}}},
                                               {"exclusiveCollectData", {{"memberUids", json::array{"out"}}}}}));
    }
    // The ids are pasted in as raw JSON text, which lets a test send a string, a number or null
    // where a list belongs.
    json::object Dismiss(const std::string& ids) {
        return Call("member", R"({"command":"decomposeMember","idsToBeDecomosed":)" + ids + "}");
    }
    // Folds success and refusal into one string, so a single comparison checks the outcome and, on
    // failure, prints the message that came back.
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    static bool Holds(const json::object& state, const std::string& uuid) {
        for (const json::value& m : state.at("characterDatas").as_array())
            if (m.at("uuid").as_string() == uuid) return true;
        return false;
    }
    // Counts item 409006 in list "4" of the item dictionary. A missing dictionary, list or entry
    // reads as 0, so a case that credits nothing fails on the number instead of throwing.
    static std::int64_t Points(const json::object& state) {
        const json::value* items = state.if_contains("itemDataDict");
        const json::value* list = items ? items->as_object().if_contains("4") : nullptr;
        if (list)
            for (const json::value& item : list->as_array())
                if (item.at("id").as_int64() == 409006) return item.at("count").as_int64();
        return 0;
    }
};

// Checks the credited points, the reply and the roster together. In the last case "lone5" is a
// rare base 5 without a 15 beside it, worth 8000, and "p3" adds 2000, so 10000 is expected.
TEST_F(DismissalServiceTest, EachMemberIsWorthItsPointsAndLeavesTheRoster) {
    struct Case {
        const char* ids;
        std::int64_t points;
    };
    // Rarity 1: 100; base 3 at 5: 2000 (rare 4000); base 5 at 5 beside a 15: 4000; base 5 at 4: 2000,
    // rare 4000.
    for (const Case c : {Case{R"(["one"])", 100}, Case{R"(["one","one2"])", 200}, Case{R"(["p3"])", 2000},
                         Case{R"(["rare3"])", 4000}, Case{R"(["p5"])", 4000}, Case{R"(["rare5"])", 4000},
                         Case{R"(["lone5","p3"])", 8000 + 2000}}) {
        SCOPED_TRACE(c.ids);
        // The roster is stored afresh for each case, because the expected points are totals from
        // zero: ["one","one2"] must read 200, not 300 after the 100 of the case before.
        GiveRoster();
        const json::object reply = Dismiss(c.ids);
        ASSERT_EQ(Msg(reply), "ok");
        const json::object state = State();
        EXPECT_EQ(Points(state), c.points);
        // However many members are sent, the reply holds one entry with the summed count.
        EXPECT_EQ(reply.at("data"), (json::array{json::object{
                                        {"$type", "MaterialData"}, {"id", 409006}, {"count", c.points}}}));
        const json::value sent = json::parse(c.ids);
        for (const json::value& id : sent.as_array())
            EXPECT_FALSE(Holds(state, std::string(id.as_string())));
        // "keep5" shares id 2005 with the dismissed "p5", so this shows that members are removed
        // by uuid and not by character id.
        EXPECT_TRUE(Holds(state, "keep5"));
    }
}

TEST_F(DismissalServiceTest, ADismissedMembersPiecesGoBackToTheWarehouse) {
    ASSERT_EQ(Msg(Dismiss(R"(["p3"])")), "ok");
    const json::object state = State();
    // List "1" does not exist before the call, so the single weapon in it can have come only from
    // the slot of "p3".
    const json::array& weapons = state.at("itemDataDict").at("1").as_array();
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0].at("id"), 101001);
}

TEST_F(DismissalServiceTest, AnEmptyListIsAcceptedAndChangesNothing) {
    // The whole state is compared as text, so a change to a field this test does not name would
    // show as well.
    const std::string before = json::serialize(State());
    const json::object reply = Dismiss("[]");
    ASSERT_EQ(Msg(reply), "ok");
    EXPECT_EQ(reply.at("data"), json::array());
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(DismissalServiceTest, BadListsAreRefusedAndChangeNothing) {
    const std::string before = json::serialize(State());
    struct Case {
        const char* ids;
        const char* msg;
    };
    // Lists such as ["one","ghost"] and ["one","sync"] start with a member that could be dismissed
    // alone, so an unchanged state shows that a list is taken whole or not at all. "low3" is base
    // 3 at 4 and is refused, where "p3" at 5 is accepted. An empty uuid counts as a bad parameter,
    // not as an unknown member.
    for (const Case c : {Case{R"(["one","ghost"])", "队员不存在"}, Case{R"(["one","one"])", "同一队员不能使用两次"},
                         Case{R"(["low3"])", "该队员不可遣散"}, Case{R"(["keep5"])", "该队员不可遣散"},
                         Case{R"(["one","sync"])", "时空同步占用提示"}, Case{R"(["out"])", "专属收集占用提示"},
                         Case{R"("one")", "参数错误：idsToBeDecomosed"}, Case{R"([1])", "参数错误：idsToBeDecomosed"},
                         Case{R"([""])", "参数错误：idsToBeDecomosed"}, Case{"null", "参数错误：idsToBeDecomosed"}}) {
        SCOPED_TRACE(c.ids);
        EXPECT_EQ(Msg(Dismiss(c.ids)), c.msg);
        EXPECT_EQ(json::serialize(State()), before);
    }
    // The key is spelt as the client spells it; the usual spelling names nothing.
    EXPECT_EQ(Msg(Call("member", R"({"command":"decomposeMember","idsToBeDecomposed":["one"]})")),
              "参数错误：idsToBeDecomosed");
    EXPECT_EQ(json::serialize(State()), before);
}

}  // namespace
