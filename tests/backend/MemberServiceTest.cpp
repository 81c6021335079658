// The member upkeep commands of "member" (slot expansion, level-up, equipment slots) over a stored game
// state and a level-cost table of the test's own, called as the client calls them.
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Give stores a complete player, Member sends one command, and MemberOf, Slots and Warehouse turn
// the stored result into short text to compare. The tests call Give again for each row, so rows do
// not influence one another.
class MemberServiceTest : public EntryServiceFixture {
protected:
    MemberServiceTest() : EntryServiceFixture("member-service") {}
    void SetUp() override {
        Write("LevelUpConsumeConfig", LEVEL_UP_COSTS);
        // The armour type decides the slot: 200001 of type 0 is accepted in slot 3, counted from
        // 0, and 200301 of type 3 is the helmet, refused there.
        Write("ArmorData", R"([{"id":200001,"armorType":0},{"id":200301,"armorType":3}])");
        // Exclusive gear is tied to a character: 600001 suits member "a", whose id is 1001, and
        // 600002 suits "b" with 1002.
        Write("ExclusiveData", R"([{"id":600001,"characterId":1001},{"id":600002,"characterId":1002}])");
        Start();
    }
    // Two members "a" (rarity 1, level `level`, wearing weapon "w1") and "b" (wearing armour "h1");
    // the warehouse holds weapon "w2", armour "h2" and ornament "o1".
    void Give(const std::string& gold, int books, int level = 1, int capacity = 60, int badges = 0,
              const std::string& synchro = "{}") {
        // Stored pieces carry a "$type" tag that requests leave out, and each member has exactly
        // six slots, with null for an empty one.
        const json::value slotsA = json::parse(R"([{"$type":"WeaponData","id":100001,"uuid":"w1"},null,null,null,null,null])");
        const json::value slotsB = json::parse(R"([null,null,{"$type":"ArmorData","id":200001,"uuid":"h1"},null,null,null])");
        // The warehouse also holds the helmet "c1" and two exclusive pieces, "x1" for the
        // character of "b" and "x2" for that of "a". Lists are keyed by item kind as text, and
        // their order matters to the Warehouse checks.
        json::object state{
            {"gold", gold},
            {"expBook", books},
            {"memberCapacity", capacity},
            {"snowFoxBadge", badges},
            {"synchroMembers", json::parse(synchro)},
            {"characterDatas", json::array{json::object{{"uuid", "a"}, {"id", 1001}, {"level", level}, {"rarity", 1},
                                                        {"equipments", slotsA}},
                                           json::object{{"uuid", "b"}, {"id", 1002}, {"level", 1}, {"rarity", 2},
                                                        {"equipments", slotsB}}}},
            {"itemDataDict",
             json::parse(R"({"1":[{"$type":"WeaponData","id":100002,"uuid":"w2"}],
                             "2":[{"$type":"ArmorData","id":200001,"uuid":"h2"},{"$type":"ArmorData","id":200301,"uuid":"c1"}],
                             "6":[{"$type":"ExclusiveData","id":600002,"uuid":"x1"},{"$type":"ExclusiveData","id":600001,"uuid":"x2"}],
                             "3":[{"$type":"OrnamentData","id":300001,"uuid":"o1"}]})")}};
        entry->SetGameData("u1", json::serialize(state));
    }
    // The argument starts with the quoted command name, followed by any further fields after a
    // comma, because it is pasted straight behind the "command" key.
    json::object Member(const std::string& fields) { return Call("member", R"({"command":)" + fields + "}"); }
    // Returns a reference into the state passed in, so the caller must keep that state in a
    // variable. With a temporary the reference would dangle once the full statement ends.
    static const json::object& MemberOf(const json::object& state, const char* uuid) {
        for (const json::value& m : state.at("characterDatas").as_array())
            if (m.at("uuid") == uuid) return m.as_object();
        // An unknown uuid throws, which GoogleTest reports as a failure of the running test.
        throw std::runtime_error("no member");
    }
    // The uuids of a member's slots, "-" for an empty one.
    static std::string Slots(const json::object& state, const char* uuid) {
        // Each slot adds its uuid or "-" and then a space, so expected texts end in a space too.
        std::string out;
        for (const json::value& slot : MemberOf(state, uuid).at("equipments").as_array())
            out += (slot.is_null() ? std::string("-") : std::string(slot.at("uuid").as_string())) + " ";
        return out;
    }
    // The uuids of a warehouse list, in order.
    static std::string Warehouse(const json::object& state, const char* type) {
        // The list must exist, since at() throws on a missing key. An expected "" therefore means
        // that the list is still stored, only empty.
        std::string out;
        for (const json::value& piece : state.at("itemDataDict").at(type).as_array())
            out += std::string(piece.at("uuid").as_string()) + " ";
        return out;
    }
};

TEST_F(MemberServiceTest, ExpansionPriceFollowsTheBoughtCapacity) {
    struct Case {
        int capacity, price;
    };
    // The pairs stand on both sides of each step. The price is 50 up to 67 and rises by 50 for
    // every 8 places from 60 on: 68 is one full step, so 100, and 84 is three, so 200. It stops at
    // 300 from 100 on, and capacities below 60 still cost 50.
    const Case cases[] = {{40, 50},  {52, 50},  {60, 50},   {67, 50},   {68, 100}, {75, 100},
                          {76, 150}, {84, 200}, {92, 250},  {99, 250},  {100, 300}, {180, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        // 1000 badges cover even the highest price of 300, so no row can fail for lack of badges.
        Give("0", 0, 1, c.capacity, 1000);
        const json::object reply = Member(R"("expandCapacity")");
        ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
        const json::object state = State();
        EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 1000 - c.price);
        // One purchase adds 4 places, so two purchases fit within each price step.
        EXPECT_EQ(state.at("memberCapacity").as_int64(), c.capacity + 4);
    }
}

TEST_F(MemberServiceTest, ExpansionShortOfBadgesChangesNothing) {
    // At capacity 68 the price is 100, which makes 99 exactly one badge short.
    for (int badges : {0, 99}) {
        Give("0", 0, 1, 68, badges);
        // Takes the stored text itself and not a parsed copy, so even a rewrite with equal content
        // would show.
        const std::string before = entry->StoredGameData("u1");
        const json::object reply = Member(R"("expandCapacity")");
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_EQ(reply.at("msg"), "雪狐徽章余额不足");
        EXPECT_EQ(entry->StoredGameData("u1"), before);
    }
    // The exact price is accepted and leaves 0, the other side of the limit tested above.
    Give("0", 0, 1, 68, 100);
    EXPECT_TRUE(Succeeded(Member(R"("expandCapacity")")));
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 0);
}

TEST_F(MemberServiceTest, LevelUpTakesTheCostOfEveryLevelPassed) {
    struct Case {
        const char* name;
        int from, to;
        const char* gold;
        int books;
        const char* goldAfter;
        int booksAfter;
    };
    // The rows together show how costs add up. Going from 1 to 2 takes 100 gold and 1 book, and 1
    // to 4 takes 600 and 6, leaving 400 of 1000 and 4 of 10. From level 3 on each level takes 300
    // and 3, also beyond the table's last row. Gold is written as text because one row does not
    // fit an integer type.
    const Case cases[] = {
        {"one level", 1, 2, "100", 1, "0", 0},
        {"three levels", 1, 4, "1000", 10, "400", 4},
        {"past the table's last row", 3, 5, "600", 6, "0", 0},
        {"to the top of rarity 1", 39, 40, "300", 3, "0", 0},
        {"gold past 64 bits", 1, 2, "100000000000000000000000", 1, "99999999999999999999900", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only member "a" is given the starting level; "b" stays at 1.
        Give(c.gold, c.books, c.from);
        const json::object reply = Member(R"("levelUp","uuid":"a","newLevel":)" + std::to_string(c.to));
        ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
        const json::object state = State();
        EXPECT_EQ(MemberOf(state, "a").at("level").as_int64(), c.to);
        EXPECT_EQ(state.at("gold").as_string(), c.goldAfter);
        // Books go in as a number and come back as text after the level-up, so the check compares
        // text.
        EXPECT_EQ(state.at("expBook").as_string(), std::to_string(c.booksAfter));
    }
}

TEST_F(MemberServiceTest, ForgedLevelUpsAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        const char* fields;
        const char* gold;
        int books;
        const char* synchro;
        const char* msg;
    };
    // Rows start from level 5 and have plenty of everything except the one thing under test, so
    // the message can have one cause only. Going from 5 to 7 costs 600 gold and 6 books, which
    // makes 599 and 5 one short. Level 41 is above the top of 40 for rarity 1, while 301 is
    // refused earlier as a bad parameter.
    const Case cases[] = {
        {"above the top level", R"("uuid":"a","newLevel":41)", "99999", 999, "{}", "等级超过上限"},
        {"past any level", R"("uuid":"a","newLevel":301)", "99999", 999, "{}", "参数错误：newLevel"},
        {"not above the stored level", R"("uuid":"a","newLevel":5)", "99999", 999, "{}", "等级未提升"},
        {"gold one short", R"("uuid":"a","newLevel":7)", "599", 999, "{}", "所需材料不足"},
        {"books one short", R"("uuid":"a","newLevel":7)", "99999", 5, "{}", "所需材料不足"},
        {"another player's member", R"("uuid":"zz","newLevel":6)", "99999", 999, "{}", "队员不存在"},
        {"a synchronised member", R"("uuid":"a","newLevel":6)", "99999", 999, R"({"0":"a"})", "等级同步中"},
        {"no uuid", R"("newLevel":6)", "99999", 999, "{}", "参数错误：uuid"},
        {"level as text", R"("uuid":"a","newLevel":"6")", "99999", 999, "{}", "参数错误：newLevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixed arguments are level 5, capacity 60 and no badges. The last one holds the
        // synchronised members; naming "a" there blocks its level-up.
        Give(c.gold, c.books, 5, 60, 0, c.synchro);
        const std::string before = entry->StoredGameData("u1");
        // The row's fields are placed behind the command name, so a row can leave out the uuid or
        // send the level as text.
        const json::object reply = Member(std::string(R"("levelUp",)") + c.fields);
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_EQ(reply.at("msg"), c.msg);
        EXPECT_EQ(entry->StoredGameData("u1"), before);
    }
}

TEST_F(MemberServiceTest, RefreshEquipmentsMovesPiecesBetweenWarehouseAndMembers) {
    // The default player is enough, since changing equipment is not expected to cost anything.
    Give("0", 0);
    // "a" drops w1 for w2, takes "b"'s armour h1, the warehouse's ornament and its own exclusive gear.
    const json::object reply = Member(R"("refreshEquipments","uuid":"a","equipments":[
        {"id":100002,"uuid":"w2"},null,null,{"id":200001,"uuid":"h1"},{"id":300001,"uuid":"o1"},{"id":600001,"uuid":"x2"}])");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    const json::object state = State();
    // Slots are filled by position as sent, and a null in the request empties that slot.
    EXPECT_EQ(Slots(state, "a"), "w2 - - h1 o1 x2 ") << "the member's own exclusive gear fits";
    // The armour came from the other member, so "b" must lose it; otherwise the same piece would
    // be worn twice.
    EXPECT_EQ(Slots(state, "b"), "- - - - - - ");
    // The replaced weapon returns to its own list, and the one now worn has left it.
    EXPECT_EQ(Warehouse(state, "1"), "w1 ");
    // The armour moves directly from one member to the other, so this list keeps its content and
    // order.
    EXPECT_EQ(Warehouse(state, "2"), "h2 c1 ");
    EXPECT_EQ(Warehouse(state, "6"), "x1 ");
    EXPECT_EQ(Warehouse(state, "3"), "");
    // The request sent only id and uuid, so the "$type" shows that the stored record was moved and
    // not rebuilt from the request.
    EXPECT_EQ(MemberOf(state, "a").at("equipments").at(0).at("$type"), "WeaponData");

    // Emptying every slot puts the pieces back.
    ASSERT_TRUE(Succeeded(Member(R"("refreshEquipments","uuid":"a","equipments":[null,null,null,null,null,null])")));
    const json::object emptied = State();
    EXPECT_EQ(Slots(emptied, "a"), "- - - - - - ");
    // Returned pieces go to the end of their list: "w1" came back in the first call and "w2" in
    // this one. The same holds for "x2" behind "x1".
    EXPECT_EQ(Warehouse(emptied, "1"), "w1 w2 ");
    EXPECT_EQ(Warehouse(emptied, "3"), "o1 ");
    EXPECT_EQ(Warehouse(emptied, "6"), "x1 x2 ");
}

TEST_F(MemberServiceTest, ForgedEquipmentsAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        const char* fields;
        const char* msg;
    };
    // A piece must match by both uuid and id, must belong to the player, and must suit its slot.
    // The wrong-slot rows use pieces the player really has, so ownership cannot be what stops
    // them. The doubled weapon is sent in the first two slots and gets its own message, not the
    // one for an unsuitable slot.
    const Case cases[] = {
        {"five slots", R"("uuid":"a","equipments":[null,null,null,null,null])", "装备栏数量应为6"},
        {"seven slots", R"("uuid":"a","equipments":[null,null,null,null,null,null,null])", "装备栏数量应为6"},
        {"a piece the player lacks", R"("uuid":"a","equipments":[{"id":100002,"uuid":"zz"},null,null,null,null,null])",
         "装备不存在"},
        {"a uuid under another id", R"("uuid":"a","equipments":[{"id":100009,"uuid":"w2"},null,null,null,null,null])",
         "装备不存在"},
        {"armour in a weapon slot", R"("uuid":"a","equipments":[{"id":200001,"uuid":"h2"},null,null,null,null,null])",
         "装备与装备栏不符"},
        {"body armour in the helmet slot",
         R"("uuid":"a","equipments":[null,null,{"id":200001,"uuid":"h2"},null,null,null])", "装备与装备栏不符"},
        {"a helmet in the armour slot",
         R"("uuid":"a","equipments":[null,null,null,{"id":200301,"uuid":"c1"},null,null])", "装备与装备栏不符"},
        {"another character's exclusive gear",
         R"("uuid":"a","equipments":[null,null,null,null,null,{"id":600002,"uuid":"x1"}])", "装备与装备栏不符"},
        {"one piece twice",
         R"("uuid":"a","equipments":[{"id":100002,"uuid":"w2"},{"id":100002,"uuid":"w2"},null,null,null,null])",
         "同一件装备不能穿戴两次"},
        {"another player's member", R"("uuid":"zz","equipments":[null,null,null,null,null,null])", "队员不存在"},
        {"a slot that is no record", R"("uuid":"a","equipments":[1,null,null,null,null,null])", "参数错误：equipments"},
        {"no slots", R"("uuid":"a")", "参数错误：equipments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each row the same fresh player, so a row that wrongly succeeds cannot upset the
        // next.
        Give("0", 0);
        const std::string before = entry->StoredGameData("u1");
        const json::object reply = Member(std::string(R"("refreshEquipments",)") + c.fields);
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_EQ(reply.at("msg"), c.msg);
        // Covers both members and the warehouse at once, so a move stopped halfway would be
        // noticed too.
        EXPECT_EQ(entry->StoredGameData("u1"), before);
    }
}

}  // namespace
