// The hire commands of "member" and the auto-dismiss switch of "data", over a stored game state and a
// character table of the test's own, called as the client calls them.
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// One character per base rarity; 1005 is never drawn by a hire (rarity 5).
const char* CHARACTERS = R"([
  {"id":1001,"rarity":1,"career":101},{"id":1002,"rarity":2,"career":102},{"id":1003,"rarity":3,"career":301},
  {"id":1004,"rarity":4,"career":104},{"id":1005,"rarity":5,"career":601}])";

// A test replaces the whole stored state of u1 with Give, sends a command, and reads the result
// back through State, so what an earlier Give left behind does not matter. Rewards and prices are
// then checked as differences from the numbers that were given.
class HireServiceTest : public EntryServiceFixture {
protected:
    HireServiceTest() : EntryServiceFixture("hire-service") {}
    void SetUp() override {
        Write("CharacterConfig", CHARACTERS);
        // Service 1 grants a ten discount of 10 %, service 2 one of 5 %; service 0 none.
        Write("LogisticsServiceConfig", R"([{"type":0,"privileges":[{"type":0,"value":10}]},
          {"type":1,"privileges":[{"type":1,"value":10},{"type":3,"value":10}]},
          {"type":2,"privileges":[{"type":3,"value":5}]}])");
        // The tables are written before Start so that the service starts with them already in
        // place.
        Start();
    }
    // A state with `members` members of rarity 1, tickets, badges and friendship points, and these flags.
    void Give(int tickets, int badges, int points, const std::string& flags = "{}", int members = 0,
              int wishId = 0, int capacity = 60) {
        // The roster matters only for its size against `capacity`: a roster as large as the
        // capacity makes the next hire a refusal. The uuids run m0, m1 and so on, so they stay
        // distinct.
        json::array roster;
        for (int i = 0; i < members; ++i)
            roster.push_back(json::object{{"uuid", "m" + std::to_string(i)}, {"id", 1001}, {"rarity", 1}});
        // Both stacks are written even when their count is 0, so a stack nobody touched reads back
        // as 0. Only a stack that a hire spent to the end is expected to vanish, which Count
        // reports as -1.
        json::object state{{"characterDatas", roster},
                           {"memberCapacity", capacity},
                           {"snowFoxBadge", badges},
                           {"hireWishlistId", wishId},
                           {"flags", json::parse(flags)},
                           {"itemDataDict", json::object{{"4", json::array{
                               json::object{{"$type", "MaterialData"}, {"id", 409001}, {"count", tickets}},
                               json::object{{"$type", "MaterialData"}, {"id", 409038}, {"count", points}}}}}}};
        entry->SetGameData("u1", json::serialize(state));
    }
    json::object Member(const std::string& fields) {
        return Call("member", "{" + fields + "}");
    }
    // Tells an entry with count 0 from no entry at all, which gives -1. It reads list "4" with
    // at(), which throws if the list is missing, so it suits states that came from Give.
    static std::int64_t Count(const json::object& state, int id) {
        for (const json::value& item : state.at("itemDataDict").at("4").as_array())
            if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        return -1;
    }
    // A missing flag reads as 0, so a counter that was removed and one that was set to 0 look the
    // same here. It is meant for integer flags; the boolean ones are read with as_bool.
    static std::int64_t FlagOf(const json::object& state, const char* key) {
        const json::value* v = state.at("flags").as_object().if_contains(key);
        return v ? v->as_int64() : 0;
    }

};

// Service 1 has 5 days left and takes 10 % off the 1,800 badges of a ten, which leaves 1,620. With
// 1,619 the hire is one badge short, so this is the edge just below the discounted row of the
// price table.
TEST_F(HireServiceTest, ADiscountedTenShortOfBadgesIsRefusedAndChangesNothing) {
    Give(0, 1619, 0, R"({"logisticsServiceRemainDaysDict":{"1":5}})");
    // The stored text is compared, not the parsed state, so even a rewrite with the same content
    // in another key order would fail.
    const std::string before = entry->StoredGameData("u1");
    EXPECT_EQ(Member(R"("command":"hire","isMulti":true)").at("msg").as_string(), "雪狐徽章余额不足");
    EXPECT_EQ(entry->StoredGameData("u1"), before);
}

// Each row gives a fresh state, sends one command and compares what is left. Payment is tried in a
// fixed order: a single is free while the first hire is unspent, then tickets pay, then badges.
// The single rows that expect a payment therefore set firstHire to false. Tens and friendship
// hires pay even with empty flags.
TEST_F(HireServiceTest, PricesFollowTheFirstHireTicketsAndBadges) {
    struct Case {
        const char* name;
        const char* fields;
        int tickets, badges, points;
        const char* flags;
        int ticketsAfter, badgesAfter, pointsAfter, hired, exp;
    };
    // Both discounts add up: 10 % and 5 % take 270 off 1,800, so 1,600 badges leave 70. Remaining
    // days of -1 still count as running, while 0 means ended and the full 1,800 is due. Tickets
    // are not mixed with badges: with 9 tickets the ten costs 1,800 of the 2,000 badges and all 9
    // tickets stay. A friendship ten costs 90 points, a single 10, and the ten adds no hireExp.
    const Case cases[] = {
        {"first single is free", R"("command":"hire")", 5, 500, 0, "{}", 5, 500, 0, 1, 1},
        {"single takes a ticket", R"("command":"hire")", 5, 500, 0, R"({"firstHire":false})", 4, 500, 0, 1, 1},
        {"single takes 200 badges", R"("command":"hire")", 0, 500, 0, R"({"firstHire":false})", 0, 300, 0, 1, 1},
        {"ten takes ten tickets", R"("command":"hire","isMulti":true)", 12, 5000, 0, "{}", 2, 5000, 0, 10, 10},
        // A spent stack leaves no entry (-1: none).
        {"ten takes the last ten tickets", R"("command":"hire","isMulti":true)", 10, 0, 0, "{}", -1, 0, 0, 10, 10},
        {"friendship single spends the last points", R"("command":"fpHire")", 0, 0, 10, "{}", 0, 0, -1, 1, 1},
        // The ten's price less the logistics services' discount, as the client shows it (1,620, 1,530).
        {"ten with a 10 % discount", R"("command":"hire","isMulti":true)", 0, 1620, 0,
         R"({"logisticsServiceRemainDaysDict":{"1":5,"0":3}})", 0, 0, 0, 10, 10},
        {"ten with both discounts", R"("command":"hire","isMulti":true)", 0, 1600, 0,
         R"({"logisticsServiceRemainDaysDict":{"1":5,"2":-1}})", 0, 70, 0, 10, 10},
        {"ten with an ended service", R"("command":"hire","isMulti":true)", 0, 1800, 0,
         R"({"logisticsServiceRemainDaysDict":{"1":0}})", 0, 0, 0, 10, 10},
        {"ten with 9 tickets takes badges only", R"("command":"hire","isMulti":true)", 9, 2000, 0, "{}", 9, 200, 0,
         10, 10},
        {"free hire", R"("command":"hire","isFree":true)", 0, 0, 0, R"({"firstHire":false})", 0, 0, 0, 1, 1},
        {"friendship single", R"("command":"fpHire")", 0, 0, 15, "{}", 0, 0, 5, 1, 1},
        {"friendship ten", R"("command":"fpHire","isMulti":true)", 0, 0, 95, "{}", 0, 0, 5, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Give(c.tickets, c.badges, c.points, c.flags);
        const json::object reply = Member(c.fields);
        // The lines below read members that a refusal need not have, so a failed call ends the
        // test here.
        ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
        const json::object state = State();
        EXPECT_EQ(Count(state, 409001), c.ticketsAfter);
        EXPECT_EQ(state.at("snowFoxBadge").as_int64(), c.badgesAfter);
        EXPECT_EQ(Count(state, 409038), c.pointsAfter);
        // Give stored no members for these rows, so the roster size is exactly the number hired.
        EXPECT_EQ(state.at("characterDatas").as_array().size(), static_cast<std::size_t>(c.hired));
        // The state starts without hireExp, and a hire that earns none may leave it out, so a
        // missing key counts as 0.
        EXPECT_EQ(state.contains("hireExp") ? state.at("hireExp").as_int64() : 0, c.exp);
        // The reply's members are the stored ones.
        const json::value& data = reply.at("data");
        // A single answers with the member object itself as data, a ten with an object that holds
        // characterDatas. Both are brought to an array so that one loop can check them.
        const json::array hired = c.hired == 1 ? json::array{data} : data.at("characterDatas").as_array();
        ASSERT_EQ(hired.size(), static_cast<std::size_t>(c.hired));
        for (std::size_t i = 0; i < hired.size(); ++i) {
            // Members are compared by position, so the stored roster has to keep the order of the
            // reply.
            EXPECT_EQ(hired[i].at("uuid"), state.at("characterDatas").as_array()[i].at("uuid"));
            // No wish target is set in these rows, so the rarity-5 character of the table must not
            // turn up.
            EXPECT_LE(hired[i].at("rarity").as_int64(), 4);
        }
    }
}

// The state holds no tickets, badges or points, so a hire can succeed only by being free. The
// first hire and the daily free hire are spent separately: the second plain hire is short of
// badges, yet the isFree one still succeeds, which makes two members in the end.
TEST_F(HireServiceTest, FirstAndFreeHiresAreUsedOnce) {
    Give(0, 0, 0);
    ASSERT_TRUE(Succeeded(Member(R"("command":"hire")")));
    const json::object second = Member(R"("command":"hire")");
    EXPECT_FALSE(Succeeded(second));
    EXPECT_EQ(second.at("msg").as_string(), backend::EntryService::BADGES_SHORT);

    ASSERT_TRUE(Succeeded(Member(R"("command":"hire","isFree":true)")));
    const json::object again = Member(R"("command":"hire","isFree":true)");
    EXPECT_FALSE(Succeeded(again));
    EXPECT_EQ(again.at("msg").as_string(), backend::EntryService::FREE_HIRE_USED);
    EXPECT_EQ(State().at("characterDatas").as_array().size(), 2u);

    // A free hire used on an earlier day is there again.
    Give(0, 0, 0, R"({"firstHire":false,"dailyFreeHireUsed":true,"dailyFreeHireDay":3})");
    // dailyFreeHireUsed is still true in this state, so it is the stored day that decides: the
    // flag only blocks a hire on the day it was set.
    EXPECT_TRUE(Succeeded(Member(R"("command":"hire","isFree":true)")));
}

// The parameter and capacity rows hold plenty of every currency, so lack of funds cannot be the
// reason for their refusal. The shortage rows sit one below the price: 1,799 of 1,800 badges, 9 of
// 10 points and 89 of 90. isFree is accepted only as true, so false is refused as well, and a free
// ten is blamed on isMulti.
TEST_F(HireServiceTest, RefusalsNameTheirCauseAndChangeNothing) {
    struct Case {
        const char* fields;
        int tickets, badges, points, members, capacity;
        std::string msg;
    };
    const std::string bad = backend::EntryService::BAD_PARAMETER;
    const Case cases[] = {
        {R"("command":"hire","isFree":false)", 10, 9999, 99, 0, 60, bad + "：isFree"},
        {R"("command":"hire","isFree":1)", 10, 9999, 99, 0, 60, bad + "：isFree"},
        {R"("command":"hire","isMulti":"yes")", 10, 9999, 99, 0, 60, bad + "：isMulti"},
        {R"("command":"hire","isFree":true,"isMulti":true)", 10, 9999, 99, 0, 60, bad + "：isMulti"},
        {R"("command":"fpHire","isFree":true)", 10, 9999, 99, 0, 60, bad + "：isFree"},
        {R"("command":"hire")", 10, 9999, 99, 3, 3, backend::EntryService::MEMBERS_FULL},
        {R"("command":"fpHire","isMulti":true)", 10, 9999, 99, 5, 5, backend::EntryService::MEMBERS_FULL},
        {R"("command":"hire","isMulti":true)", 9, 1799, 99, 0, 60, backend::EntryService::BADGES_SHORT},
        {R"("command":"fpHire")", 10, 9999, 9, 0, 60, backend::EntryService::FRIENDSHIP_POINTS_SHORT},
        {R"("command":"fpHire","isMulti":true)", 10, 9999, 89, 0, 60, backend::EntryService::FRIENDSHIP_POINTS_SHORT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // firstHire is false here, since a plain single would otherwise be free and count as a
        // different case.
        Give(c.tickets, c.badges, c.points, R"({"firstHire":false})", c.members, 0, c.capacity);
        const json::object before = State();
        const json::object refused = Member(c.fields);
        EXPECT_FALSE(Succeeded(refused));
        EXPECT_EQ(refused.at("msg").as_string(), c.msg);
        // Both states are parsed, so this compares content and ignores the order of keys.
        EXPECT_EQ(State(), before);
    }
    Give(0, 0, 0);
    const json::object before = State();
    // The switch takes only a JSON boolean; the string "on" is refused and the flag is not
    // created.
    const json::object refused = Call("data", R"({"command":"autoDecomposeMember","autoDecomposeMember":"on"})");
    EXPECT_EQ(refused.at("msg").as_string(), bad + "：autoDecomposeMember");
    EXPECT_EQ(State(), before);
}

// Draws are random, so the guaranteed results are repeated over several rounds; a lucky draw could
// pass once, but hardly each time.
TEST_F(HireServiceTest, PityAndWishCountersDrawAndCountAsTheClient) {
    // The 20th hire since a rarity-4 member is one of rarity 4; the ten hire counts every member.
    for (int round = 0; round < 20; ++round) {
        // Nothing is given to pay with, because the first hire is still free. It counts towards
        // the pity all the same: 19 stored plus this one makes 20, and the rarity-4 result sets
        // the counter back to 0.
        Give(0, 0, 0, R"({"hireCount":19})");
        const json::object reply = Member(R"("command":"hire")");
        ASSERT_TRUE(Succeeded(reply));
        EXPECT_EQ(reply.at("data").at("rarity").as_int64(), 4);
        EXPECT_EQ(FlagOf(State(), "hireCount"), 0);
    }
    // The 60th hire since the wish target is the target (of rarity 5, which hires never draw otherwise).
    for (int round = 0; round < 5; ++round) {
        // With 55 stored, the fifth member of the ten is the 60th hire, hence index 4 below.
        // hireCount starts at 3 and reaches 13 at most, so the pity for rarity 4 cannot interfere.
        Give(10, 0, 0, R"({"wishlistHireCount":55,"hireCount":3})", 0, 1005);
        const json::object reply = Member(R"("command":"hire","isMulti":true)");
        ASSERT_TRUE(Succeeded(reply));
        const json::array& members = reply.at("data").at("characterDatas").as_array();
        // The expected counters are replayed from the reply, since the other nine members are
        // random. Any member of rarity 4 or 5 resets hireCount, the target included, while only
        // the target resets wishCount. With the target at index 4 alone, five members follow it
        // and wishCount ends at 5.
        std::int64_t hireCount = 3, wishCount = 55;
        for (const json::value& m : members) {
            hireCount = m.at("rarity").as_int64() < 4 ? hireCount + 1 : 0;
            wishCount = m.at("id").as_int64() == 1005 ? 0 : wishCount + 1;
        }
        EXPECT_EQ(members.at(4).at("id").as_int64(), 1005);
        const json::object state = State();
        EXPECT_EQ(FlagOf(state, "hireCount"), hireCount);
        EXPECT_EQ(FlagOf(state, "wishlistHireCount"), wishCount);
    }
    // A friendship ten leaves the counters where they were.
    Give(0, 0, 90, R"({"wishlistHireCount":59,"hireCount":19})", 0, 1005);
    // Both counters stand one short of their guarantee, so a friendship hire that counted would
    // change them at its first member.
    ASSERT_TRUE(Succeeded(Member(R"("command":"fpHire","isMulti":true)")));
    EXPECT_EQ(FlagOf(State(), "hireCount"), 19);
    EXPECT_EQ(FlagOf(State(), "wishlistHireCount"), 59);
}

// Turning the switch on and then off shows that false is stored as a value: at() would throw if
// the flag were removed.
TEST_F(HireServiceTest, AutoDismissSwitchIsStored) {
    Give(0, 0, 0);
    for (const bool on : {true, false}) {
        const json::object reply = Call("data", std::string(R"({"command":"autoDecomposeMember","autoDecomposeMember":)") +
                                                    (on ? "true" : "false") + "}");
        ASSERT_TRUE(Succeeded(reply));
        EXPECT_EQ(reply.at("data").as_bool(), on);
        EXPECT_EQ(State().at("flags").at("autoDecomposeMember").as_bool(), on);
    }
}

// With the automatic dismissal on, the rarity-1 members of a ten are answered but not stored: each
// becomes 100 member points; with it off every member is stored.
TEST_F(HireServiceTest, AutoDismissalKeepsNoRarityOneMemberAndCreditsItsPoints) {
    // The number of rarity-1 members is random, so it is counted in the reply and the expectations
    // follow from it. Six of them, for example, leave 4 stored members and 600 points.
    for (const bool on : {true, false}) {
        Give(10, 0, 0, on ? R"({"autoDecomposeMember":true})" : "{}");
        const json::object reply = Member(R"("command":"hire","isMulti":true)");
        ASSERT_TRUE(Succeeded(reply));
        const json::array& drawn = reply.at("data").at("characterDatas").as_array();
        ASSERT_EQ(drawn.size(), 10u);
        std::int64_t ones = 0;
        for (const json::value& m : drawn) ones += m.at("rarity").as_int64() == 1;
        const json::object state = State();
        const std::size_t kept = state.at("characterDatas").as_array().size();
        if (on) {
            EXPECT_EQ(kept, 10u - static_cast<std::size_t>(ones));
            for (const json::value& m : state.at("characterDatas").as_array()) EXPECT_NE(m.at("rarity").as_int64(), 1);
            // Give writes no 409006 stack, so a ten without any rarity-1 member must leave none,
            // which Count reports as -1.
            EXPECT_EQ(Count(state, 409006), ones == 0 ? -1 : ones * 100);
        } else {
            EXPECT_EQ(kept, 10u);
            EXPECT_EQ(Count(state, 409006), -1);
        }
    }
}

}  // namespace
