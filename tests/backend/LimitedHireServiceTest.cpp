// The limited hire, the two wish lists and the recruit treasure over a stored game state and tables of
// the test's own, called as the client calls them.
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// There is one character for each rarity, so a drawn id tells its rarity and a guarantee for a
// rarity can give just one id.
const char* LIMITED_CHARACTERS = R"([
  {"id":1001,"rarity":1,"career":101},{"id":1002,"rarity":2,"career":102},{"id":1003,"rarity":3,"career":301},
  {"id":1004,"rarity":4,"career":104},{"id":1005,"rarity":5,"career":601}])";
// The rows pay 50 badges, two of item 409001 and 5000 gold. Their order matters, since the stored
// hireTreasureIndex counts from 0 into this list.
const char* LIMITED_TREASURE = R"([
  {"rewards":[{"rewardType":1,"count":50}]},
  {"rewards":[{"rewardType":4,"itemId":409001,"count":2}]},
  {"rewards":[{"rewardType":0,"count":5000}]}])";

class LimitedHireServiceTest : public EntryServiceFixture {
protected:
    LimitedHireServiceTest() : EntryServiceFixture("limited-hire-service") {}
    void SetUp() override {
        Write("CharacterConfig", LIMITED_CHARACTERS);
        Write("HireTreasureConfig", LIMITED_TREASURE);
        Start();
    }
    // Stores a complete state for u1 and so wipes whatever an earlier step left behind. The flags
    // are given as JSON text, because the pity counters, the treasure index and the auto-dismissal
    // switch all live there.
    void Give(int tickets, int badges, const std::string& flags = "{}", int limitedId = 0, int hireExp = 0,
              int capacity = 60) {
        // The ticket stack is written even for a count of 0, which lets a test tell an untouched
        // empty stack from one removed after spending.
        json::object state{{"characterDatas", json::array{}},
                           {"memberCapacity", capacity},
                           {"snowFoxBadge", badges},
                           {"limitedHireId", limitedId},
                           {"hireExp", hireExp},
                           {"flags", json::parse(flags)},
                           {"itemDataDict", json::object{{"4", json::array{json::object{
                                                                    {"$type", "MaterialData"},
                                                                    {"id", 409040},
                                                                    {"count", tickets}}}}}}};
        entry->SetGameData("u1", json::serialize(state));
    }
    // Returns -1 when no stack of 409040 is left, which differs from a stack whose count is 0.
    static std::int64_t LimitedTickets(const json::object& state) {
        for (const json::value& item : state.at("itemDataDict").at("4").as_array())
            if (item.at("id").as_int64() == 409040) return item.at("count").as_int64();
        return -1;
    }
    // An absent flag reads as 0, so a check for 0 accepts both a counter that was reset and one
    // that was removed.
    static std::int64_t LimitedFlag(const json::object& state, const char* key) {
        const json::value* v = state.at("flags").as_object().if_contains(key);
        return v ? v->as_int64() : 0;
    }
};

// A hire costs one ticket or 200 badges, and ten cost ten tickets or 2000 badges. The two are
// never mixed: with nine tickets and 2500 badges, all nine tickets stay and 500 badges remain.
TEST_F(LimitedHireServiceTest, TenSinglePricesPaidWithTicketsOrBadgesAlone) {
    struct Case {
        const char* name;
        const char* params;
        int tickets, badges, ticketsAfter, badgesAfter, hired;
    };
    const Case cases[] = {
        {"single with a ticket", R"({"command":"limitedHire"})", 3, 500, 2, 500, 1},
        {"single with badges", R"({"command":"limitedHire"})", 0, 500, 0, 300, 1},
        // The spent stack leaves no entry (-1: none).
        {"ten with ten tickets", R"({"command":"limitedHire","isMulti":true})", 10, 5000, -1, 5000, 10},
        {"ten with nine tickets takes 2000 badges", R"({"command":"limitedHire","isMulti":true})", 9, 2500, 9, 500, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Give(c.tickets, c.badges);
        const json::object reply = Call("member", c.params);
        // Succeeded has to be asserted before data is read, since at() throws on a reply without
        // it. The reply is printed to show the refusal.
        ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
        // The ten is a plain list of members.
        EXPECT_EQ(reply.at("data").is_array() ? reply.at("data").as_array().size() : 1u, static_cast<std::size_t>(c.hired));
        const json::object state = State();
        EXPECT_EQ(LimitedTickets(state), c.ticketsAfter);
        EXPECT_EQ(state.at("snowFoxBadge").as_int64(), c.badgesAfter);
        // The members must reach the stored state and not just the reply, and in the number that
        // was paid for.
        EXPECT_EQ(state.at("characterDatas").as_array().size(), static_cast<std::size_t>(c.hired));
        EXPECT_EQ(state.at("hireExp").as_int64(), 0) << "no hire experience from a limited hire";
    }
}

TEST_F(LimitedHireServiceTest, PityAndWishGuaranteesHold) {
    // The 20th hire without rarity 4 or more is of rarity 4 or more.
    Give(0, 200, R"({"limitedHireCount":19,"limitedLimitCount":3})", 1004);
    // With the counter at 19 this single hire is the 20th, and 200 badges pay for exactly one. The
    // wish counter at 3 is far from its own limit, so the result is owed to the rarity guarantee
    // alone.
    json::object reply = Call("member", R"({"command":"limitedHire"})");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    EXPECT_GE(reply.at("data").at("rarity").as_int64(), 4);
    // Drawing rarity 4 or more sets the counter back to 0 instead of counting on to 20.
    EXPECT_EQ(LimitedFlag(State(), "limitedHireCount"), 0);

    // The 70th hire is the wish target, and the wish counter starts again after it.
    Give(10, 0, R"({"limitedHireCount":0,"limitedLimitCount":69})", 1005);
    // The counter stands at 69, so the first member of the ten is the 70th hire and must be 1005;
    // the other nine are ordinary draws.
    reply = Call("member", R"({"command":"limitedHire","isMulti":true})");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    EXPECT_EQ(reply.at("data").as_array().at(0).at("id").as_int64(), 1005);
    const json::object state = State();
    std::int64_t afterWish = 0;
    // The nine later draws may hit 1005 by chance, which resets the counter again, so the expected
    // value is worked out from the reply. Without a hit it is 9; with the last hit at index 4 it
    // is 5, for the indexes 5 to 9.
    for (std::size_t i = 1; i < 10; ++i) afterWish = reply.at("data").as_array().at(i).at("id").as_int64() == 1005 ? 0 : afterWish + 1;
    EXPECT_EQ(LimitedFlag(state, "limitedLimitCount"), afterWish);
}

// All the cases run against one state that must stay the same, so they can be listed in any order.
TEST_F(LimitedHireServiceTest, BadParametersAndShortStatesChangeNothing) {
    struct Case {
        const char* function;
        const char* params;
        const char* msg;
    };
    // isMulti is accepted as true or left out; even false is refused. The two lists also differ:
    // 1005 is refused by wishlist although limitedList takes it, and fetchCurrentID belongs to
    // limitedList.
    const Case cases[] = {
        {"member", R"({"command":"limitedHire","isMulti":false})", "参数错误：isMulti"},
        {"member", R"({"command":"limitedHire","isMulti":"yes"})", "参数错误：isMulti"},
        {"member", R"({"command":"limitedHire","isFree":true})", "参数错误：isFree"},
        {"member", R"({"command":"limitedHire","isMulti":true})", "雪狐徽章余额不足"},
        {"member", R"({"command":"limitedList","operation":"dropTable"})", "参数错误：operation"},
        {"member", R"({"command":"limitedList"})", "参数错误：operation"},
        {"member", R"({"command":"limitedList","operation":"updateSelf","id":0})", "参数错误：id"},
        {"member", R"({"command":"limitedList","operation":"updateSelf","id":"1004"})", "参数错误：id"},
        {"member", R"({"command":"limitedList","operation":"updateSelf","id":1001})", "该队员不可设为心愿"},
        {"member", R"({"command":"wishlist","operation":"updateSelf","id":1005})", "该队员不可设为心愿"},
        {"member", R"({"command":"wishlist","operation":"updateSelf","id":-1})", "参数错误：id"},
        {"member", R"({"command":"wishlist","operation":"fetchCurrentID"})", "参数错误：operation"},
        {"treasure", R"({"command":"hire"})", "招募经验不足"},
        {"treasure", R"({"command":"hire","index":2})", "参数错误：index"},
    };
    // Each resource is one short of a price: 9 tickets of 10, 1999 badges of 2000 and 29 hire
    // experience of 30. A single hire could still be paid, so its refusals come from the
    // parameters.
    Give(9, 1999, R"({"limitedHireCount":4})", 1004, 29);
    const std::string before = json::serialize(State());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        const json::object reply = Call(c.function, c.params);
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_EQ(reply.at("msg").as_string(), c.msg);
        // Comparing inside the loop lets the trace name the case that wrote something.
        EXPECT_EQ(json::serialize(State()), before);
    }
    // 5000 badges cover the price, so the capacity of 0 is the one thing left to refuse the hire.
    Give(0, 5000, "{}", 0, 0, 0);
    EXPECT_EQ(Call("member", R"({"command":"limitedHire"})").at("msg").as_string(), "队员已满");
}

TEST_F(LimitedHireServiceTest, WishListsOfferTheirIdsAndStoreTheChoice) {
    Give(0, 0, "{}", 0);
    // wishlist offers the rarity 4 character alone, while limitedList adds rarity 5. Comparing the
    // serialized text fixes the order of the ids too.
    EXPECT_EQ(json::serialize(Call("member", R"({"command":"wishlist","operation":"fetchAvailableIds"})").at("data")),
              "[1004]");
    EXPECT_EQ(json::serialize(Call("member", R"({"command":"limitedList","operation":"fetchAvailableIds"})").at("data")),
              "[1004,1005]");
    ASSERT_TRUE(Succeeded(Call("member", R"({"command":"limitedList","operation":"updateSelf","id":1005})")));
    EXPECT_EQ(Call("member", R"({"command":"limitedList","operation":"fetchCurrentID"})").at("data").as_int64(), 1005);
    ASSERT_TRUE(Succeeded(Call("member", R"({"command":"wishlist","operation":"updateSelf","id":1004})")));
    EXPECT_EQ(State().at("hireWishlistId").as_int64(), 1004);
    // An id of 0 clears the choice in wishlist, whereas limitedList refuses it as a bad parameter.
    ASSERT_TRUE(Succeeded(Call("member", R"({"command":"wishlist","operation":"updateSelf","id":0})")));
    const json::object state = State();
    EXPECT_EQ(state.at("hireWishlistId").as_int64(), 0);
    // The choices are kept in separate fields, so clearing one must leave the other at 1005.
    EXPECT_EQ(state.at("limitedHireId").as_int64(), 1005);
}

TEST_F(LimitedHireServiceTest, TreasureTakesThirtyForTheNextRowAndCycles) {
    // 75 experience pays for two treasures and leaves 15. Starting at index 2, the last of three
    // rows, makes the first claim wrap around.
    Give(0, 0, R"({"hireTreasureIndex":2})", 0, 75);
    json::object reply = Call("treasure", R"({"command":"hire"})");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    json::object state = State();
    EXPECT_EQ(state.at("hireExp").as_int64(), 45);
    EXPECT_EQ(LimitedFlag(state, "hireTreasureIndex"), 0);
    // The gold is stored as a string, so it is compared as text and not as a number.
    EXPECT_EQ(state.at("gold").as_string(), "5000");

    reply = Call("treasure", R"({"command":"hire"})");
    ASSERT_TRUE(Succeeded(reply));
    state = State();
    // The second claim takes 30 of the remaining 45, pays the 50 badges of row 0 and moves the
    // index on to 1.
    EXPECT_EQ(state.at("hireExp").as_int64(), 15);
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 50);
    EXPECT_EQ(LimitedFlag(state, "hireTreasureIndex"), 1);

    // A stored index past the table takes the last row.
    Give(0, 0, R"({"hireTreasureIndex":9})", 0, 30);
    // Index 9 is treated as 2, the last row, so this claim pays the 5000 gold and the index wraps
    // to 0.
    reply = Call("treasure", R"({"command":"hire"})");
    ASSERT_TRUE(Succeeded(reply));
    EXPECT_EQ(LimitedFlag(State(), "hireTreasureIndex"), 0);
    EXPECT_EQ(State().at("gold").as_string(), "5000");
}

TEST_F(LimitedHireServiceTest, AutoDismissalCreditsRarityOneAsMemberPoints) {
    // The draws are random: a hundred of them at 35 % each hold rarity-1 members but for odds of 1e-19.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "auto-dismissal on" : "auto-dismissal off");
        // 100 tickets pay for exactly ten calls of ten, and a capacity of 200 holds all the
        // members, so a full roster cannot end the loop early.
        Give(100, 0, on ? R"({"autoDecomposeMember":true})" : "{}", 0, 0, 200);
        // Counted from the replies, which list the dismissed members as well. This gives the
        // number that the stored state is checked against.
        std::size_t rarityOne = 0;
        for (int call = 0; call < 10; ++call) {
            const json::object reply = Call("member", R"({"command":"limitedHire","isMulti":true})");
            ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
            for (const json::value& member : reply.at("data").as_array())
                if (member.at("rarity").as_int64() == 1) ++rarityOne;
        }
        // Without a rarity 1 member both runs would give the same result and the checks below
        // would prove nothing.
        ASSERT_GT(rarityOne, 0u);
        const json::object state = State();
        std::size_t storedRarityOne = 0;
        for (const json::value& member : state.at("characterDatas").as_array())
            if (member.at("rarity").as_int64() == 1) ++storedRarityOne;
        EXPECT_EQ(storedRarityOne, on ? 0u : rarityOne);
        // If 35 of the hundred are of rarity 1, 65 members are stored with the switch on, and all
        // 100 with it off.
        EXPECT_EQ(state.at("characterDatas").as_array().size(), on ? 100 - rarityOne : 100u);
        std::int64_t points = 0;
        for (const json::value& item : state.at("itemDataDict").at("4").as_array())
            if (item.at("id").as_int64() == 409006) points = item.at("count").as_int64();
        // Each dismissed member is worth 100 points of item 409006, so 35 of them give 3500. With
        // the switch off no such item is found and points stays 0.
        EXPECT_EQ(points, on ? static_cast<std::int64_t>(100 * rarityOne) : 0);
    }
}

}  // namespace
