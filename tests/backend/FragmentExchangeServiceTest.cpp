// "warehouse" "useProp" for a rare member's fragment record: whole sets of 60 pieces become members of
// that character, the pieces of the sets are taken and the rest stay; a count of 0 or more sets than
// the stored pieces cover is refused and changes nothing.
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Sends the useProp command as player u1 and checks both the reply and the state left behind.
// SetUp writes two small config tables before Start(): item 500007 leads to character 1001 through
// useParams, and that character has rarity 4. A test first calls HoldFragments, which replaces the
// whole state of u1, then Exchange, and reads the result through State() or the stored text.
class FragmentExchangeServiceTest : public EntryServiceFixture {
protected:
    FragmentExchangeServiceTest() : EntryServiceFixture("fragment-exchange") {}
    void SetUp() override {
        Write("PropData", R"([{"id":500007,"propType":1,"useParams":[1001]}])");
        Write("CharacterConfig", R"([{"id":1001,"rarity":4,"career":101},{"id":2001,"rarity":3,"career":301}])");
        Start();
    }
    // The player holds `pieces` fragments of 艾琳 and one member.
    void HoldFragments(int pieces) {
        json::object state{
            {"characterDatas", json::array{json::object{{"uuid", "m0"}, {"id", 2001}}}},
            {"memberCapacity", 60},
            {"itemDataDict",
             json::object{{"5", json::array{json::object{{"$type", "PropData"}, {"id", 500007}, {"count", pieces}}}}}}};
        entry->SetGameData("u1", json::serialize(state));
    }
    // The count is pasted unquoted into the JSON body, so it arrives as a number; this is how the
    // refusal cases send 0 and -2.
    json::object Exchange(const std::string& count) {
        return Call("warehouse", R"({"command":"useProp","id":500007,"count":)" + count + "}");
    }
    // Gives 0 for a stack that is gone as well as for one kept with count 0, so callers need not
    // care how an emptied stack is stored.
    static std::int64_t FragmentsLeft(const json::object& state) {
        const json::value* list = state.at("itemDataDict").as_object().if_contains("5");
        if (list)
            for (const json::value& item : list->as_array())
                if (item.at("id").as_int64() == 500007) return item.at("count").as_int64();
        return 0;
    }
};

TEST_F(FragmentExchangeServiceTest, WholeSetsBecomeMembersOfTheCharacterAndTheRestStays) {
    HoldFragments(125);
    const json::object reply = Exchange("2");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    const json::array& members = reply.at("data").as_array();
    ASSERT_EQ(members.size(), 2u);
    for (const json::value& m : members) {
        EXPECT_EQ(m.at("id").as_int64(), 1001);
        EXPECT_EQ(m.at("rarity").as_int64(), 4);
    }
    const json::object state = State();
    // Two sets take 2 x 60 = 120 of the 125 pieces, and the one member held before plus two new
    // ones makes three.
    EXPECT_EQ(FragmentsLeft(state), 5);
    EXPECT_EQ(state.at("characterDatas").as_array().size(), 3u);
}

TEST_F(FragmentExchangeServiceTest, ZeroSetsOrMoreThanThePiecesCoverAreRefusedAndChangeNothing) {
    struct Case {
        int pieces;
        const char* count;
        const char* msg;
    };
    // Three sets would need 180 pieces against 125 held, and 59 is one piece short of a single
    // set. The cases with 0 and -2 hold plenty, so there the count itself is what gets refused.
    for (const Case c : {Case{125, "0", "参数错误：count"}, Case{125, "3", "物品数量不足"},
                         Case{59, "1", "物品数量不足"}, Case{0, "1", "物品数量不足"},
                         Case{125, "-2", "参数错误：count"}}) {
        SCOPED_TRACE(std::to_string(c.pieces) + " pieces, count " + c.count);
        HoldFragments(c.pieces);
        const std::string before = entry->StoredGameData("u1");
        const json::object reply = Exchange(c.count);
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_EQ(reply.at("msg").as_string(), c.msg);
        EXPECT_EQ(entry->StoredGameData("u1"), before);
    }
}

}  // namespace
