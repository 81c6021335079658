// "warehouse" "useProp" over a stored game state and prop, character and equipment tables of the
// test's own: each kind's answer and stored change, the props taken, and every refusal unchanged.
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Each row pairs a propType with the useParams its use is worked out from: 500001 carries 1000 and
// gives 1000 gold a piece, 500008 lists the members that may be picked. 500013 has a propType the
// service is expected to turn down as a configuration error, and 500014 exists to recruit a rarity
// 1 member.
const char* PROP_ROWS = R"([
  {"id":500003,"propType":0},{"id":500004,"propType":1,"useParams":[2001]},
  {"id":500001,"propType":2,"useParams":[1000]},{"id":500002,"propType":3,"useParams":[50]},
  {"id":500005,"propType":4,"useParams":[400001,400002]},{"id":500006,"propType":5},
  {"id":500008,"propType":7,"useParams":[1001,1002,2001]},{"id":500009,"propType":8,"useParams":[10]},
  {"id":500010,"propType":9,"useParams":[600001]},{"id":500011,"propType":10,"useParams":[1,0,50]},
  {"id":500013,"propType":12},{"id":500014,"propType":1,"useParams":[2002]}])";
// 2002 is the single rarity 1 row, which the dismissal test depends on. It is also missing from
// the useParams of 500008, so it serves as a real character that the choice box must refuse.
const char* PROP_CHARACTERS = R"([{"id":1001,"rarity":4,"career":101},{"id":1002,"rarity":5,"career":104},
  {"id":2001,"rarity":3,"career":301},{"id":2002,"rarity":1,"career":101}])";
// The rarity 3 row is also the one with rank 2. Equipment boxes opened at level 2 must therefore
// yield 100001 or 100002, which is what the rarity check on the pieces relies on.
const char* PROP_WEAPONS = R"([{"id":100001,"rarity":1,"rank":1},{"id":100002,"rarity":2,"rank":1},
  {"id":100003,"rarity":3,"rank":2}])";
// Hold puts the player at chapter 2-10. That is past 2-5, so level 2 is open, and short of 3-5, so
// level 3 is closed. Moving either side changes which equipmentRank values the tests may send.
const char* PROP_LEVELS = R"([{"level":1,"unlockChapter":1,"unlockLevel":5},{"level":2,"unlockChapter":2,"unlockLevel":5},
  {"level":3,"unlockChapter":3,"unlockLevel":5}])";

// Tests follow one path: Hold stores a complete player state, Use sends the command, and State,
// Held and Roster read back what was stored. The tables stay the same for all tests, so a new case
// usually needs a row here and a Hold call.
class PropServiceTest : public EntryServiceFixture {
protected:
    PropServiceTest() : EntryServiceFixture("prop-service") {}
    // The tables are written before Start so that they are in place when the service comes up.
    void SetUp() override {
        Write("PropData", PROP_ROWS);
        Write("CharacterConfig", PROP_CHARACTERS);
        Write("WeaponData", PROP_WEAPONS);
        Write("ExclusiveData", R"([{"id":600001,"rarity":4,"rank":1}])");
        Write("ManufactureLevelConfig", PROP_LEVELS);
        Start();
    }
    // A state holding `count` of prop `id`, `members` members of `capacity`, at chapter 2-10.
    void Hold(int id, int count, int members = 0, int capacity = 60) {
        // The filler members get the uuids m0, m1 and so on and share character 1001. They take up
        // roster places and give recruits something to be appended after.
        json::array roster;
        for (int i = 0; i < members; ++i) roster.push_back(json::object{{"uuid", "m" + std::to_string(i)}, {"id", 1001}});
        // Gold and expBook are stored as text while snowFoxBadge is a number, and the expected
        // answers follow that difference. There is no "flags" key, no material list "4" and no
        // crystal count, so a test that finds one of them knows the call created it. A count of 0
        // still writes a stack, holding zero.
        json::object state{{"characterDatas", roster},   {"memberCapacity", capacity}, {"gold", "5"},
                           {"expBook", "7"},             {"snowFoxBadge", 3},          {"topChapter", 2},
                           {"topLevel", 10},
                           {"itemDataDict", json::object{{"5", json::array{json::object{
                                                                   {"$type", "PropData"}, {"id", id}, {"count", count}}}}}}};
        // The state is written whole, so a second Hold within a test starts again from these
        // values and drops what the earlier part gained.
        entry->SetGameData("u1", json::serialize(state));
    }
    // The fields are the inside of a JSON object without its braces. They follow a comma, so at
    // least one field has to be passed.
    json::object Use(const std::string& fields) { return Call("warehouse", R"({"command":"useProp",)" + fields + "}"); }
    // Looks through list "5", where the props are kept. A missing list and an id without a stack
    // both read as 0, so callers need not care whether the stack was removed.
    static std::int64_t Held(const json::object& state, int id) {
        const json::value* list = state.at("itemDataDict").as_object().if_contains("5");
        if (list)
            for (const json::value& item : list->as_array())
                if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        return 0;
    }
    static std::size_t Roster(const json::object& state) { return state.at("characterDatas").as_array().size(); }
};

TEST_F(PropServiceTest, IntelligenceRecruitsAMemberPerSixtyPropsAndTakesThem) {
    // Two uses cost 2 x 60 = 120 of the 130 props, which leaves 10, and the one filler member plus
    // two recruits makes three.
    Hold(500003, 130, 1);
    const json::object reply = Use(R"("id":500003,"count":2)");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    const json::array& members = reply.at("data").as_array();
    ASSERT_EQ(members.size(), 2u);
    const json::object state = State();
    EXPECT_EQ(Held(state, 500003), 10);
    ASSERT_EQ(Roster(state), 3u);
    // Index 0 is the filler m0, so the first recruit of the answer must sit at index 1: new
    // members go to the end of the roster, and the uuid answered is the uuid stored.
    EXPECT_EQ(state.at("characterDatas").as_array()[1].at("uuid"), members[0].at("uuid"));

    // Exactly 60 props is the lower edge at which one use is still allowed. The row has 2001 as
    // its sole useParams entry, so the recruit is known in advance, and its rarity 3 comes from
    // the character table.
    Hold(500004, 60);
    const json::object named = Use(R"("id":500004,"count":1)");
    ASSERT_TRUE(Succeeded(named));
    EXPECT_EQ(named.at("data").as_array()[0].at("id").as_int64(), 2001);
    EXPECT_EQ(named.at("data").as_array()[0].at("rarity").as_int64(), 3);
    EXPECT_EQ(Held(State(), 500004), 0) << "the emptied stack goes";
}

TEST_F(PropServiceTest, WithTheAutomaticDismissalARarityOneMemberBecomesMemberPoints) {
    Hold(500014, 60);
    // Hold writes no flags, so the stored state is read back, given the flag and stored again
    // before the call.
    json::object state = State();
    state["flags"] = json::object{{"autoDecomposeMember", true}};
    entry->SetGameData("u1", json::serialize(state));
    // The answer still carries the rarity 1 recruit although the roster stays empty. A client can
    // show the result, but must not expect to find that member in the state.
    const json::object reply = Use(R"("id":500014,"count":1)");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    EXPECT_EQ(reply.at("data").as_array()[0].at("rarity").as_int64(), 1) << "answered for the result list";
    state = State();
    EXPECT_EQ(Roster(state), 0u);
    // Hold creates no list "4", so the service has to add it as well as the stack. The dismissed
    // member is worth 100 of material 409006.
    const json::value* materials = state.at("itemDataDict").as_object().if_contains("4");
    ASSERT_NE(materials, nullptr);
    ASSERT_EQ(materials->as_array().size(), 1u);
    EXPECT_EQ(materials->as_array()[0].at("id").as_int64(), 409006);
    EXPECT_EQ(materials->as_array()[0].at("count").as_int64(), 100);
}

TEST_F(PropServiceTest, CountsAndCurrenciesComeBackInEachKindsShape) {
    // Both expectations are JSON text, so they fix the type as well as the value: "3000" in quotes
    // is a string, 30 without them a number.
    struct Case {
        int id;
        const char* key;
        const char* answer;  // the reply's data as JSON
        const char* stored;  // the state's key afterwards as JSON
    };
    // Three pieces are used each time: 3 x 1000 = 3000 gold on top of 5 gives 3005, and 3 x 50 =
    // 150 books on top of 7 gives 157. The crystals give 3 x 10 = 30 and are stored as 30, because
    // a count missing from the state starts at zero.
    for (const Case c : {Case{500001, "gold", R"("3000")", R"("3005")"}, Case{500002, "expBook", R"("150")", R"("157")"},
                         Case{500009, "unpurifiedSpaceTimeCrystal", "30", "30"}}) {
        SCOPED_TRACE(c.key);
        // Five held and three used must leave two, whatever the kind.
        Hold(c.id, 5);
        const json::object reply = Use(R"("id":)" + std::to_string(c.id) + R"(,"count":3)");
        ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
        EXPECT_EQ(json::serialize(reply.at("data")), c.answer);
        const json::object state = State();
        EXPECT_EQ(json::serialize(state.at(c.key)), c.stored);
        EXPECT_EQ(Held(state, c.id), 2);
    }
}

TEST_F(PropServiceTest, BoxesStoreTheirItemsEquipmentAndRewards) {
    Hold(500005, 2);
    // A box gives one of each listed material, so two boxes give two of 400001 and two of 400002,
    // merged into one entry per material in the answer and in list "4".
    const json::object materials = Use(R"("id":500005,"count":2)");
    ASSERT_TRUE(Succeeded(materials));
    EXPECT_EQ(json::serialize(materials.at("data")),
              R"([{"$type":"MaterialData","id":400001,"count":2},{"$type":"MaterialData","id":400002,"count":2}])");
    EXPECT_EQ(State().at("itemDataDict").at("4").as_array().size(), 2u);

    Hold(500006, 11);
    // Eleven boxes give eleven separate pieces. Equipment does not stack as materials do, so list
    // "1" must grow by one entry for each piece.
    const json::object pieces = Use(R"("id":500006,"count":11,"equipmentRank":2)");
    ASSERT_TRUE(Succeeded(pieces)) << json::serialize(pieces);
    ASSERT_EQ(pieces.at("data").as_array().size(), 11u);
    for (const json::value& piece : pieces.at("data").as_array()) {
        EXPECT_EQ(piece.at("$type"), "WeaponData");
        EXPECT_LE(piece.at("rarity").as_int64(), 2) << "up to the manufacture level, first rank only";
    }
    EXPECT_EQ(State().at("itemDataDict").at("1").as_array().size(), 11u);

    Hold(500011, 1);
    // The useParams [1,0,50] come back as rewardType 1, itemId 0 and count 50. This reward goes to
    // the badges, 3 + 50 = 53, and itemDatas stays empty.
    const json::object supply = Use(R"("id":500011,"count":1)");
    ASSERT_TRUE(Succeeded(supply));
    EXPECT_EQ(json::serialize(supply.at("data")),
              R"({"rewards":[{"rewardType":1,"itemId":0,"rarity":0,"count":50}],"itemDatas":[]})");
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 53);
}

TEST_F(PropServiceTest, AMemberChoiceGivesThePickedMemberForOneBox) {
    Hold(500008, 3);
    // The picked member is named by targetId and no count is sent. One box is used, 3 - 1 = 2, and
    // the data is a single object here, not the array the recruiting props answer with.
    const json::object reply = Use(R"("id":500008,"targetId":1002)");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    EXPECT_EQ(reply.at("data").at("id").as_int64(), 1002);
    EXPECT_EQ(reply.at("data").at("rarity").as_int64(), 5);
    const json::object state = State();
    EXPECT_EQ(Held(state, 500008), 2);
    EXPECT_EQ(Roster(state), 1u);
}

TEST_F(PropServiceTest, BadUsesAreRefusedAndChangeNothing) {
    // The id is the prop that Hold stores. The prop asked for is in the fields and may differ, as
    // in the cases of the unknown prop and the bad id.
    struct Case {
        const char* name;
        int held, members, capacity;
        int id;
        const char* fields;
        const char* msg;
    };
    // Most cases miss by one thing: 59 props against the 60 needed, 120 against 3 x 60 = 180, a
    // roster of 2 in 2 places although the props suffice. A count is refused for a choice box even
    // when it is 1, and an equipmentRank is refused for a prop that gives gold.
    for (const Case c : {
             Case{"59 intelligence", 59, 0, 60, 500003, R"("id":500003,"count":1)", "物品数量不足"},
             Case{"120 for three", 120, 0, 60, 500003, R"("id":500003,"count":3)", "物品数量不足"},
             Case{"a full roster", 120, 2, 2, 500003, R"("id":500003,"count":1)", "队员已满"},
             Case{"no count", 5, 0, 60, 500001, R"("id":500001)", "参数错误：count"},
             Case{"a zero count", 5, 0, 60, 500001, R"("id":500001,"count":0)", "参数错误：count"},
             Case{"a text count", 5, 0, 60, 500001, R"("id":500001,"count":"1")", "参数错误：count"},
             Case{"not held", 0, 0, 60, 500001, R"("id":500001,"count":1)", "物品数量不足"},
             Case{"no such prop", 5, 0, 60, 500001, R"("id":599999,"count":1)", "道具不存在"},
             Case{"a bad id", 5, 0, 60, 500001, R"("id":-1,"count":1)", "参数错误：id"},
             Case{"a target not offered", 5, 0, 60, 500008, R"("id":500008,"targetId":2002)", "参数错误：targetId"},
             Case{"a choice and a count", 5, 0, 60, 500008, R"("id":500008,"targetId":1001,"count":1)", "参数错误：count"},
             Case{"a choice, roster full", 5, 1, 1, 500008, R"("id":500008,"targetId":1001)", "队员已满"},
             Case{"a level not reached", 5, 0, 60, 500006, R"("id":500006,"count":1,"equipmentRank":3)",
                  "参数错误：equipmentRank"},
             Case{"no level", 5, 0, 60, 500006, R"("id":500006,"count":1)", "参数错误：equipmentRank"},
             Case{"a level for gold", 5, 0, 60, 500001, R"("id":500001,"count":1,"equipmentRank":1)",
                  "参数错误：equipmentRank"},
             Case{"a kind past the table", 5, 0, 60, 500013, R"("id":500013,"count":1)", "道具配置错误"},
         }) {
        SCOPED_TRACE(c.name);
        Hold(c.id, c.held, c.members, c.capacity);
        // The snapshot is taken after Hold and compared as raw text, so a refusal that rewrites
        // the state in any way shows up, not just one that takes props.
        const std::string before = entry->StoredGameData("u1");
        const json::object reply = Use(c.fields);
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_EQ(reply.at("msg").as_string(), c.msg);
        EXPECT_EQ(entry->StoredGameData("u1"), before);
    }
}

TEST_F(PropServiceTest, TheAutoDismissQuestionIsMarkedAsAskedOnly) {
    Hold(500001, 1);
    // The unexpected key x is enough to have the command refused. Hold stored no flags, so their
    // absence afterwards shows that the refusal wrote nothing.
    const json::object bad = Call("data", R"({"command":"firstTimeShowAutoDecomposeMemberHint","x":1})");
    EXPECT_FALSE(Succeeded(bad));
    EXPECT_FALSE(State().contains("flags")) << "nothing stored";
    ASSERT_TRUE(Succeeded(Call("data", R"({"command":"firstTimeShowAutoDecomposeMemberHint"})")));
    // The flag is stored as false, not true. Reading it with at() also proves that the key exists,
    // since a missing key would throw.
    EXPECT_EQ(State().at("flags").at("firstTimeShowAutoDecomposeMemberHint"), false);
}

}  // namespace
