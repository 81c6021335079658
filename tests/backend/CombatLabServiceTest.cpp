// The combat lab's career purchases of "member" (stars and addition levels) over a stored game state
// and price tables of the test's own, called as the client calls them.
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Star 1 needs addition level 0 and 5 manuals, star 2 level 2 and 10; the top star is 2.
const char* STARS = R"([{"level":1,"careerAdditionLevel":0,"cost":5,"hpAddition":2.5},
  {"level":2,"careerAdditionLevel":2,"cost":10,"hpAddition":2.5}])";
// Level 0 to 1 costs 2 manuals and 1 proof, 1 to 2 costs 3 and 2; the top level is 2.
const char* ADDITION_LEVELS = R"([{"level":0,"manualCost":2,"proofCost":1},{"level":1,"manualCost":3,"proofCost":2}])";

// Lab level 0 to 1 costs 3 combat data, 1 to 2 costs 5; the top level is 2.
const char* LAB_LEVELS = R"([{"level":1,"cost":3,"hp":100},{"level":2,"cost":5,"hp":200}])";
// 1001 and 1002 yield combat data (base rarity 4 and 5), 2001 (base rarity 3) never does.
const char* LAB_CHARACTERS = R"([{"id":1001,"rarity":4},{"id":1002,"rarity":5},{"id":2001,"rarity":3}])";

// Runs each purchase through the fixture's stored state of player "u1": a test seeds a state,
// sends a command with Lab() and compares State() before and after. Refusals are checked twice, by
// message and by the whole state staying the same, so a charge taken before a failed check would
// show.
class CombatLabServiceTest : public EntryServiceFixture {
protected:
    CombatLabServiceTest() : EntryServiceFixture("combat-lab-service") {}
    void SetUp() override {
        // These four tables are written before Start() and no test rewrites them, so the expected
        // prices below all come from the constants above.
        Write("CareerRarityConfig", STARS);
        Write("CareerAdditionLevelUpConfig", ADDITION_LEVELS);
        Write("CombatLabLevelUpConfig", LAB_LEVELS);
        Write("CharacterConfig", LAB_CHARACTERS);
        Start();
    }
    // The player holds `manuals` career manuals and `proofs` of each of the three proof items.
    void Give(int manuals, int proofs, const std::string& stars = "{}", const std::string& additions = "{}") {
        // Builds a whole state from scratch instead of adding to the present one, so what a test
        // wants to keep must be passed back in. A count of 0 leaves the item out, which Count()
        // reads as 0. Both dictionaries must be valid JSON text, since json::parse throws
        // otherwise.
        json::array materials;
        if (manuals > 0) materials.push_back({{"$type", "MaterialData"}, {"id", 409003}, {"count", manuals}});
        for (int id : {409007, 409008, 409009})
            if (proofs > 0) materials.push_back({{"$type", "MaterialData"}, {"id", id}, {"count", proofs}});
        entry->SetGameData("u1", json::serialize(json::object{{"careerRarityDict", json::parse(stars)},
                                                              {"careerAdditionDict", json::parse(additions)},
                                                              {"itemDataDict", {{"4", materials}}}}));
    }
    // The operation is put in quotes but the career is spliced in as raw JSON, so a case can send
    // a number, null or, with its own quotes, a string. The lab operations that concern no career
    // pass "0" to keep the body well formed.
    json::object Lab(const std::string& operation, const std::string& career) {
        return Call("member", R"({"command":"combatLab","operation":")" + operation + R"(","career":)" + career + "}");
    }
    // Success is folded into "ok" whatever text the reply carries; a test that cares about the
    // success text must read "msg" from the reply itself.
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    // Returns the first stack with the id and doesn't add up duplicates. An item that isn't listed
    // counts as 0, but the "4" list itself must exist or at() throws.
    static std::int64_t Count(const json::object& state, int id) {
        for (const json::value& item : state.at("itemDataDict").at("4").as_array())
            if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        return 0;
    }
    // A career missing from the dictionary is at level 0, so tests can start from "{}".
    static std::int64_t Level(const json::object& state, const char* dict, const char* career) {
        const json::value* v = state.at(dict).as_object().if_contains(career);
        return v ? v->as_int64() : 0;
    }
};

TEST_F(CombatLabServiceTest, BadParametersAreRefusedAndChangeNothing) {
    // Plenty of both materials, so none of these refusals can be put down to a shortage.
    Give(100, 100);
    const std::string before = json::serialize(State());
    struct Case {
        const char* operation;
        const char* career;
        const char* msg;
    };
    for (const Case c :
         {Case{"careerRarityLevelUp", "102", "参数错误：career"},
          Case{"careerRarityLevelUp", "1001", "参数错误：career"},
          Case{"careerAdditionLevelUp", "\"101\"", "参数错误：career"},
          Case{"careerAdditionLevelUp", "null", "参数错误：career"},
          Case{"careerAdditionLevelUp", "-101", "参数错误：career"}, Case{"levelDown", "101", "参数错误：operation"}}) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.career);
        EXPECT_EQ(Msg(Lab(c.operation, c.career)), c.msg);
    }
    // Lab() always sends an operation, so the request that lacks one is written by hand.
    EXPECT_EQ(Msg(Call("member", R"({"command":"combatLab","career":101})")), "参数错误：operation");
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(CombatLabServiceTest, AnAdditionLevelChargesManualsAndTheCareersProof) {
    // Every career here starts at addition level 0, so each purchase costs 2 manuals and 1 proof.
    // Ten manuals last for five careers.
    Give(10, 3);
    struct Case {
        const char* career;
        int proof;
    };
    for (const Case c :
         {Case{"101", 409007}, Case{"401", 409007}, Case{"501", 409007}, Case{"201", 409008}, Case{"301", 409008},
          Case{"701", 409008}, Case{"601", 409009}, Case{"801", 409009}, Case{"901", 409009}}) {
        SCOPED_TRACE(c.career);
        const json::object before = State();
        ASSERT_EQ(Msg(Lab("careerAdditionLevelUp", c.career)), "ok");
        const json::object after = State();
        EXPECT_EQ(Level(after, "careerAdditionDict", c.career), Level(before, "careerAdditionDict", c.career) + 1);
        EXPECT_EQ(Count(after, 409003), Count(before, 409003) - 2);
        EXPECT_EQ(Count(after, c.proof), Count(before, c.proof) - 1);
        // The two other proofs must stay untouched, or a charge on all three kinds would pass.
        for (int other : {409007, 409008, 409009})
            if (other != c.proof) {
                EXPECT_EQ(Count(after, other), Count(before, other));
            }
        // After the fifth career the manuals are at 0, so the stock is refilled. The levels bought
        // so far are handed back because Give() replaces the state.
        if (Count(after, 409003) < 2) Give(10, 3, "{}", json::serialize(after.at("careerAdditionDict")));
    }
}

TEST_F(CombatLabServiceTest, AnAdditionLevelIsRefusedShortOfMaterialsOrAtTheTop) {
    struct Case {
        int manuals, proofs;
        const char* additions;
        const char* msg;
    };
    // The third case holds 2 manuals and 1 proof, enough for level 0 to 1 but not for the 3 and 2
    // asked at level 1, so it proves that the price follows the present level. Level 9 lies above
    // the table's top and must be refused like level 2.
    for (const Case c : {Case{1, 5, "{}", "所需材料不足"}, Case{5, 0, "{}", "所需材料不足"},
                         Case{2, 1, R"({"101":1})", "所需材料不足"}, Case{50, 50, R"({"101":2})", "已满级"},
                         Case{50, 50, R"({"101":9})", "已满级"}}) {
        SCOPED_TRACE(std::string(c.additions) + " " + std::to_string(c.manuals) + "/" + std::to_string(c.proofs));
        Give(c.manuals, c.proofs, "{}", c.additions);
        const std::string before = json::serialize(State());
        EXPECT_EQ(Msg(Lab("careerAdditionLevelUp", "101")), c.msg);
        EXPECT_EQ(json::serialize(State()), before);
    }
}

TEST_F(CombatLabServiceTest, AStarNeedsTheAdditionLevelAndChargesManuals) {
    // Star 1 takes 5 of the 15 manuals and leaves 10, exactly the price of star 2, so the next
    // refusal can only come from the addition level.
    Give(15, 0);
    ASSERT_EQ(Msg(Lab("careerRarityLevelUp", "101")), "ok");
    json::object state = State();
    EXPECT_EQ(Level(state, "careerRarityDict", "101"), 1);
    EXPECT_EQ(Count(state, 409003), 10);

    const std::string before = json::serialize(state);
    EXPECT_EQ(Msg(Lab("careerRarityLevelUp", "101")), "职业增幅等级不足") << "star 2 needs addition level 2";
    EXPECT_EQ(json::serialize(State()), before);

    // The same 10 manuals with addition level 2 now buy star 2.
    Give(10, 0, R"({"101":1})", R"({"101":2})");
    ASSERT_EQ(Msg(Lab("careerRarityLevelUp", "101")), "ok");
    state = State();
    EXPECT_EQ(Level(state, "careerRarityDict", "101"), 2);
    EXPECT_EQ(Count(state, 409003), 0) << "an emptied stack leaves the warehouse";
    // Count() gives 0 for a missing stack and for one left with a count of 0, so only the empty
    // list shows that the stack was removed.
    EXPECT_TRUE(state.at("itemDataDict").at("4").as_array().empty());
    EXPECT_EQ(Level(state, "careerRarityDict", "201"), 0) << "each career has its own stars";
}

TEST_F(CombatLabServiceTest, AStarIsRefusedShortOfManualsOrAtTheTop) {
    struct Case {
        int manuals;
        const char* stars;
        const char* msg;
    };
    for (const Case c : {Case{4, "{}", "所需材料不足"}, Case{0, "{}", "所需材料不足"},
                         Case{99, R"({"301":2})", "已满级"}, Case{99, R"({"301":7})", "已满级"}}) {
        SCOPED_TRACE(c.stars);
        // Addition level 9 meets every star's requirement, leaving manuals and the top star as the
        // only grounds for refusal.
        Give(c.manuals, 0, c.stars, R"({"301":9})");
        const std::string before = json::serialize(State());
        EXPECT_EQ(Msg(Lab("careerRarityLevelUp", "301")), c.msg);
        EXPECT_EQ(json::serialize(State()), before);
    }
}

// The lab's own state: its level, combat data held and the flags of the highest rarities.
std::string LabState(int level, int data, const std::string& records = "{}", const std::string& received = "{}") {
    // Only returns the state as text; the caller stores it with SetGameData.
    json::array materials;
    if (data > 0) materials.push_back({{"$type", "MaterialData"}, {"id", 409015}, {"count", data}});
    return json::serialize(json::object{{"combatLabLevel", level},
                                        {"itemDataDict", {{"4", materials}}},
                                        {"flags",
                                         {{"memberRecordDict", json::parse(records)},
                                          {"combatDataReceivedDict", json::parse(received)}}}});
}

TEST_F(CombatLabServiceTest, ALabLevelIsPaidWithCombatDataUpToTheTop) {
    // 9 combat data pay both levels: 9 - 3 = 6, then 6 - 5 = 1. The third attempt must report the
    // top level, not a shortage, although only 1 is left.
    entry->SetGameData("u1", LabState(0, 9));
    ASSERT_EQ(Msg(Lab("levelUp", "0")), "ok");
    json::object state = State();
    EXPECT_EQ(state.at("combatLabLevel").as_int64(), 1);
    EXPECT_EQ(Count(state, 409015), 6);
    ASSERT_EQ(Msg(Lab("levelUp", "0")), "ok");
    state = State();
    EXPECT_EQ(state.at("combatLabLevel").as_int64(), 2);
    EXPECT_EQ(Count(state, 409015), 1);
    const std::string before = json::serialize(state);
    EXPECT_EQ(Msg(Lab("levelUp", "0")), "已满级");
    EXPECT_EQ(json::serialize(State()), before);

    // 4 would cover the first level's 3 but not the second's 5, so the price must be that of the
    // present level.
    entry->SetGameData("u1", LabState(1, 4));
    const std::string shortState = json::serialize(State());
    EXPECT_EQ(Msg(Lab("levelUp", "0")), "所需材料不足");
    EXPECT_EQ(json::serialize(State()), shortState);
}

TEST_F(CombatLabServiceTest, CombatDataIsCreditedOnceForEachNewHighestRarity) {
    struct Case {
        const char* records;
        const char* received;
        std::int64_t due;  // 0: refused
        const char* creditedFor1001;
    };
    // The expected amounts fit a running total per character of 1, 2, 4 and 8 at rarity 4, 5, 6
    // and 7, less what was already credited. A record of 7 with 5 received gives 8 - 2 = 6, and a
    // received value of 0 takes nothing off. Several characters are summed in one call, 1 + 4 = 5.
    // Character 9999 isn't in the table and yields nothing.
    for (const Case c : {Case{R"({"1001":5})", "{}", 2, "5"}, Case{R"({"1001":7})", R"({"1001":5})", 6, "7"},
                         Case{R"({"1001":4,"1002":6})", "{}", 1 + 4, "4"}, Case{R"({"2001":9})", "{}", 0, nullptr},
                         Case{R"({"1001":5})", R"({"1001":5})", 0, "5"}, Case{R"({"1001":6})", R"({"1001":0})", 4, "6"},
                         Case{R"({"9999":8})", "{}", 0, nullptr}}) {
        SCOPED_TRACE(std::string(c.records) + " " + c.received);
        // Starts with no combat data, so the count afterwards is exactly the amount credited.
        entry->SetGameData("u1", LabState(0, 0, c.records, c.received));
        const std::string before = json::serialize(State());
        const json::object reply = Lab("receiveCombatData", "0");
        if (c.due == 0) {
            // Refused cases end here, which is why their creditedFor1001 may be null.
            EXPECT_EQ(Msg(reply), "暂无可领取的作战数据");
            EXPECT_EQ(json::serialize(State()), before);
            continue;
        }
        ASSERT_EQ(Msg(reply), "ok");
        EXPECT_EQ(reply.at("msg"), "领取成功");
        const json::object state = State();
        EXPECT_EQ(Count(state, 409015), c.due);
        // Compares serialized text, so the rarity must be stored as a plain number; a string would
        // carry quotes and fail.
        EXPECT_EQ(json::serialize(state.at("flags").at("combatDataReceivedDict").at("1001")), c.creditedFor1001);
        EXPECT_EQ(Msg(Lab("receiveCombatData", "0")), "暂无可领取的作战数据") << "credited once";
    }
}

}  // namespace
