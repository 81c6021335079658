// Promotion and rollback of "member" over a stored roster and tables of the test's own, called as
// the client calls them: what each checks, what a success stores and that a refusal stores nothing.
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Rarity 3 takes two of rarity 3; rarity 5 and 6 take one copy and two of the base career.
const char* PROMOTION_ROWS = R"([{"rarity":3,"needRarity":3,"normalCount":2,"selfCount":0},
  {"rarity":5,"needRarity":5,"normalCount":2,"selfCount":1},{"rarity":6,"needRarity":5,"normalCount":2,"selfCount":1},
  {"rarity":7,"needRarity":5,"normalCount":2,"selfCount":1},{"rarity":8,"needRarity":5,"normalCount":2,"selfCount":1}])";
// 1001 and 2001 share base career 101; 3001 is of 301.
const char* PROMOTION_CHARACTER_ROWS = R"([{"id":1001,"rarity":4,"career":101},{"id":2001,"rarity":3,"career":102},
  {"id":3001,"rarity":3,"career":301}])";
// Careers 101 and 102 lead to the same base, so a material may differ from its target in career
// and still fit; 301 is its own base and gives the tests a material that does not.
const char* PROMOTION_CAREER_ROWS = R"([{"career":101,"baseCareer":101},{"career":102,"baseCareer":101},
  {"career":301,"baseCareer":301}])";
// The rows are the costs of successive levels: the first leads from level 1 to 2, the second from
// 2 to 3. A member at level 3 has thus cost both rows.
const char* PROMOTION_LEVEL_COSTS = R"([{"gold":"100","expBook":1},{"gold":"200","expBook":2}])";

// Builds a member as it is stored, with six empty equipment slots held as nulls. The rarity is the
// member's current one and may differ from its row in CharacterConfig, where 1001 has 4 while many
// tests store it with 5 or more.
json::object StoredRosterMember(const std::string& uuid, int id, int rarity, int career, int level = 1) {
    return json::object{{"uuid", uuid},     {"id", id},         {"level", level},
                        {"rarity", rarity}, {"career", career}, {"equipments", json::array(6)}};
}

class PromotionServiceTest : public EntryServiceFixture {
protected:
    PromotionServiceTest() : EntryServiceFixture("promotion-service") {}
    void SetUp() override {
        // The tables are written before Start(), so that the service comes up over these rows.
        Write("CharacterPromotionConfig", PROMOTION_ROWS);
        Write("CharacterConfig", PROMOTION_CHARACTER_ROWS);
        Write("CareerConfig", PROMOTION_CAREER_ROWS);
        Write("LevelUpConsumeConfig", PROMOTION_LEVEL_COSTS);
        Start();
    }
    // Gives u1 a fresh state, so a loop can call it for each case without leftovers from the one
    // before. Entries of extra replace the defaults: {"snowFoxBadge", 600} takes the place of the
    // 0.
    void Give(json::array roster, json::object extra = {}) {
        json::object state{{"gold", "0"}, {"expBook", 0}, {"snowFoxBadge", 0}, {"characterDatas", std::move(roster)}};
        for (auto& [k, v] : extra) state[k] = v;
        entry->SetGameData("u1", json::serialize(state));
    }
    // Adds the outer braces, which is why the parameter texts in the tests are written without
    // them.
    json::object Send(const std::string& fields) { return Call("member", "{" + fields + "}"); }
    // Returns a pointer into the given state, or null when no member has the uuid, which is how
    // the tests see that a material was consumed. The state must outlive the pointer, so the
    // callers keep it in a local variable.
    static const json::object* Find(const json::object& state, const std::string& uuid) {
        for (const json::value& m : state.at("characterDatas").as_array())
            if (m.at("uuid").as_string() == uuid) return &m.as_object();
        return nullptr;
    }
};

TEST_F(PromotionServiceTest, APromotionConsumesItsMaterialsAndRaisesTheTarget) {
    // This material has a past to refund: two level-ups and a weapon in its first slot.
    json::object worn = StoredRosterMember("m1", 2001, 3, 102, 3);
    worn["equipments"].as_array()[0] = json::parse(R"({"$type":"WeaponData","id":100001,"uuid":"w1"})");
    // The target is 2001 of career 102, and m2 is 1001 of career 101: another character, accepted
    // through the shared base career. x takes no part and must still be there afterwards.
    Give(json::array{StoredRosterMember("t", 2001, 3, 102), worn, StoredRosterMember("m2", 1001, 3, 101),
                     StoredRosterMember("x", 3001, 3, 301)});
    const json::object reply = Send(R"("command":"promote","datas":[{"target":"t","materials":["m1","m2"]}])");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    // The refunded items are a list of item records: none here, the weapon is in the warehouse.
    ASSERT_TRUE(reply.at("data").is_array()) << json::serialize(reply);
    EXPECT_TRUE(reply.at("data").as_array().empty());
    const json::object state = State();
    ASSERT_NE(Find(state, "t"), nullptr);
    EXPECT_EQ(Find(state, "t")->at("rarity").as_int64(), 4);
    EXPECT_EQ(Find(state, "m1"), nullptr);
    EXPECT_EQ(Find(state, "m2"), nullptr);
    EXPECT_NE(Find(state, "x"), nullptr);
    // Level 3 cost 100 + 200 gold and 1 + 2 books; the worn weapon is back in the warehouse.
    EXPECT_EQ(state.at("gold"), "300");
    // The books were stored as the number 0 and come back as text, as the gold does.
    EXPECT_EQ(state.at("expBook"), "3");
    EXPECT_EQ(state.at("itemDataDict").at("1").as_array().at(0).at("uuid"), "w1");
    // The record is kept by character id, 2001, and not by the member's uuid "t"; it holds the
    // rarity just reached.
    EXPECT_EQ(state.at("flags").at("memberRecordDict").at("2001").as_int64(), 4);
    // Below rarity 5 nothing is recorded for a rollback.
    EXPECT_TRUE(!Find(state, "t")->contains("promoteConsumes") ||
                Find(state, "t")->at("promoteConsumes").as_array().empty());
}

TEST_F(PromotionServiceTest, FromRarityFiveEveryMaterialIsRecorded) {
    // The row for rarity 5 asks for one copy and two of the base career, three in all. s and b are
    // copies of 1001, while a is 2001, which fits through its base career.
    Give(json::array{StoredRosterMember("t", 1001, 5, 101), StoredRosterMember("s", 1001, 5, 101),
                     StoredRosterMember("a", 2001, 5, 102), StoredRosterMember("b", 1001, 5, 101)});
    ASSERT_TRUE(Succeeded(Send(R"("command":"promote","datas":[{"target":"t","materials":["s","a","b"]}])")));
    const json::object state = State();
    const json::array& consumes = Find(state, "t")->at("promoteConsumes").as_array();
    ASSERT_EQ(consumes.size(), 3u);
    // The records keep the order in which the materials were sent, s, a, b, so index 1 is a with
    // the id and rarity it had when it was consumed.
    EXPECT_EQ(consumes[1].at("id").as_int64(), 2001);
    EXPECT_EQ(consumes[1].at("rarity").as_int64(), 5);
}

TEST_F(PromotionServiceTest, BadPromotionsAreRefusedAndChangeNothing) {
    // "sync" and "out" would fit as materials by rarity and career. These two entries mark them as
    // in use elsewhere, so their refusals come from that alone.
    json::object stored{{"synchroMembers", json::object{{"0", "sync"}}},
                        {"exclusiveCollectData", json::object{{"memberUids", json::array{"out"}}}}};
    // Each odd member breaks one rule: "low" has rarity 2 where 3 is needed, "other" has base
    // career 301, and "r1" has rarity 1, for which there is no row. "top" is refused at rarity 5
    // although that row exists and 1001 may pass it, so the limit hangs on the character.
    Give(json::array{StoredRosterMember("t", 2001, 3, 102), StoredRosterMember("u", 2001, 3, 102),
                     StoredRosterMember("m1", 2001, 3, 102), StoredRosterMember("m2", 1001, 3, 101),
                     StoredRosterMember("m3", 2001, 3, 102), StoredRosterMember("m4", 2001, 3, 102),
                     StoredRosterMember("low", 2001, 2, 102), StoredRosterMember("other", 3001, 3, 301),
                     StoredRosterMember("sync", 2001, 3, 102), StoredRosterMember("out", 2001, 3, 102),
                     StoredRosterMember("top", 2001, 5, 102), StoredRosterMember("r1", 2001, 1, 102)},
         stored);
    struct Case {
        const char* name;
        const char* params;
        const char* msg;
    };
    // A case normally departs from a sound request in one point, so its message shows which check
    // spoke. The "material twice" case spreads m2 over two promotions, so the rule covers the
    // whole request and not just one entry.
    const Case cases[] = {
        {"no datas", R"("command":"promote")", "参数错误：datas"},
        {"empty datas", R"("command":"promote","datas":[])", "参数错误：datas"},
        {"no target", R"("command":"promote","datas":[{"materials":["m1","m2"]}])", "参数错误：datas"},
        {"number uuid", R"("command":"promote","datas":[{"target":"t","materials":[1,"m2"]}])", "参数错误：datas"},
        {"unknown target", R"("command":"promote","datas":[{"target":"zz","materials":["m1","m2"]}])", "队员不存在"},
        {"unknown material", R"("command":"promote","datas":[{"target":"t","materials":["m1","zz"]}])", "队员不存在"},
        {"no row", R"("command":"promote","datas":[{"target":"r1","materials":["m1","m2"]}])", "不可进阶"},
        {"at top", R"("command":"promote","datas":[{"target":"top","materials":["m1","m2"]}])", "已是最高阶"},
        {"too few", R"("command":"promote","datas":[{"target":"t","materials":["m1"]}])", "进阶材料数量不符"},
        {"wrong rarity", R"("command":"promote","datas":[{"target":"t","materials":["m1","low"]}])", "进阶材料不符"},
        {"wrong career", R"("command":"promote","datas":[{"target":"t","materials":["m1","other"]}])", "进阶材料不符"},
        {"target as material", R"("command":"promote","datas":[{"target":"t","materials":["m1","t"]}])",
         "同一队员不能使用两次"},
        {"material twice", R"("command":"promote","datas":[{"target":"t","materials":["m1","m2"]},
            {"target":"u","materials":["m2","m3"]}])",
         "同一队员不能使用两次"},
        {"synchro", R"("command":"promote","datas":[{"target":"t","materials":["m1","sync"]}])", "时空同步占用提示"},
        {"collection", R"("command":"promote","datas":[{"target":"t","materials":["m1","out"]}])", "专属收集占用提示"},
        // The first promotion is sound; the second's refusal keeps it from being stored as well.
        {"second bad", R"("command":"promote","datas":[{"target":"t","materials":["m1","m2"]},
            {"target":"u","materials":["m3","low"]}])",
         "进阶材料不符"},
    };
    // One snapshot serves the whole table, since no case may change the state.
    const std::string before = entry->StoredGameData("u1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json::object reply = Send(c.params);
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_EQ(reply.at("msg"), c.msg);
        // Compared inside the loop, so that the trace names the case that wrote something.
        EXPECT_EQ(entry->StoredGameData("u1"), before);
    }
    // Two sound promotions at once.
    ASSERT_TRUE(Succeeded(Send(R"("command":"promote","datas":[{"target":"t","materials":["m1","m2"]},
        {"target":"u","materials":["m3","m4"]}])")));
    // This success depends on the refusals above having stored nothing: the members they named, m1
    // to m3 among them, must still be in the roster. Looking at u, the second entry, shows that
    // the list is worked through past its first promotion.
    const json::object state = State();
    EXPECT_EQ(Find(state, "u")->at("rarity").as_int64(), 4);
}

TEST_F(PromotionServiceTest, ASelfSlotNeedsACopyOfTheTarget) {
    // The three materials have the right number, rarity and base career. What is missing is
    // another 1001 for the copy's slot, since a, b and c are all 2001.
    Give(json::array{StoredRosterMember("t", 1001, 5, 101), StoredRosterMember("a", 2001, 5, 102),
                     StoredRosterMember("b", 2001, 5, 102), StoredRosterMember("c", 2001, 5, 102)});
    const json::object reply = Send(R"("command":"promote","datas":[{"target":"t","materials":["a","b","c"]}])");
    EXPECT_FALSE(Succeeded(reply));
    EXPECT_EQ(reply.at("msg"), "进阶材料不符");
}

TEST_F(PromotionServiceTest, RollbackPricesFlagsAndReturnedMembers) {
    struct Case {
        int rarity;
        int price;
        const char* flag;
    };
    // The price rises from 200 at rarity 6 to 500 at 7. Rarity 9 costs 500 as well but uses up the
    // limited rollback instead of the daily one.
    for (const Case c : {Case{6, 200, "dailyMemberRollback"}, Case{7, 500, "dailyMemberRollback"},
                         Case{9, 500, "limitedMemberRollback"}}) {
        SCOPED_TRACE(c.rarity);
        // The member has no recorded materials, so they must be generated before it can be rolled
        // back. The 600 badges cover the highest price and leave 100.
        Give(json::array{StoredRosterMember("t", 1001, c.rarity, 101, 50)}, json::object{{"snowFoxBadge", 600}});
        const json::object generated = Send(R"("command":"generatePromoteConsumes","uuid":"t")");
        ASSERT_TRUE(Succeeded(generated)) << json::serialize(generated);
        // Three a promotion from rarity 5 on.
        ASSERT_EQ(generated.at("data").as_array().size(), static_cast<std::size_t>(3 * (c.rarity - 5)));
        const json::object reply = Send(R"("command":"rollback","uuid":"t")");
        ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
        const json::object state = State();
        EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 600 - c.price);
        EXPECT_EQ(state.at("flags").at(c.flag), true);
        // The rollback goes down to rarity 5 in one step, whatever the rarity was: from 9 it
        // undoes four promotions and returns 12 members. The level falls from 50 to 1.
        EXPECT_EQ(Find(state, "t")->at("rarity").as_int64(), 5);
        EXPECT_EQ(Find(state, "t")->at("level").as_int64(), 1);
        EXPECT_TRUE(Find(state, "t")->at("promoteConsumes").as_array().empty());
        const json::array& back = reply.at("data").as_array();
        ASSERT_EQ(back.size(), generated.at("data").as_array().size());
        // The roster now holds the returned members and t itself, so 6 + 1 = 7 for rarity 7.
        EXPECT_EQ(state.at("characterDatas").as_array().size(), back.size() + 1);
        for (std::size_t i = 0; i < back.size(); ++i) {
            // The members that come back are the ones generated before, in the same order, so what
            // the player was shown is what the player gets.
            EXPECT_EQ(back[i].at("id"), generated.at("data").as_array()[i].at("id"));
            EXPECT_EQ(back[i].at("rarity").as_int64(), 5);
            EXPECT_EQ(back[i].at("level").as_int64(), 1);
            // The uuids in the reply must be those in the stored roster, or the client would hold
            // members it cannot name in later calls.
            EXPECT_NE(Find(state, std::string(back[i].at("uuid").as_string())), nullptr);
        }
    }
}

TEST_F(PromotionServiceTest, StoredConsumesOfTheRightSizeComeBackAsTheyAre) {
    json::object member = StoredRosterMember("t", 1001, 6, 101);
    // One promotion above rarity 5 calls for three records, so this list has the right size. 3001
    // does not share the target's base career, so finding it first in the reply shows that the
    // stored list was used and not a generated one.
    member["promoteConsumes"] =
        json::parse(R"([{"id":3001,"rarity":5},{"id":2001,"rarity":5},{"id":1001,"rarity":5}])");
    // The badges equal the price of a rollback from rarity 6, so having exactly enough is
    // accepted.
    Give(json::array{member}, json::object{{"snowFoxBadge", 200}});
    const json::object reply = Send(R"("command":"rollback","uuid":"t")");
    ASSERT_TRUE(Succeeded(reply));
    EXPECT_EQ(reply.at("data").as_array()[0].at("id").as_int64(), 3001);
    // The stored record holds just an id and a rarity; the career 301 has to come from the
    // character's row.
    EXPECT_EQ(reply.at("data").as_array()[0].at("career").as_int64(), 301);
}

TEST_F(PromotionServiceTest, BadRollbacksAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        int rarity;
        int badges;
        const char* flags;
        const char* params;
        const char* msg;
    };
    // Rarity 5 has nothing to undo and 11 lies above the range. The flag cases use 7 for the daily
    // limit and 8 for the limited one, with badges to spare, so the used-up flag decides. In the
    // badge case 150 falls short of 200. Generating follows the same lower limit as the rollback.
    const Case cases[] = {
        {"no uuid", 6, 600, "{}", R"("command":"rollback")", "参数错误：uuid"},
        {"unknown", 6, 600, "{}", R"("command":"rollback","uuid":"zz")", "队员不存在"},
        {"rarity 5", 5, 600, "{}", R"("command":"rollback","uuid":"t")", "该队员不可回退"},
        {"rarity 11", 11, 600, "{}", R"("command":"rollback","uuid":"t")", "该队员不可回退"},
        {"daily used", 7, 600, R"({"dailyMemberRollback":true})", R"("command":"rollback","uuid":"t")",
         "今日回退次数已用完"},
        {"limited used", 8, 600, R"({"limitedMemberRollback":true})", R"("command":"rollback","uuid":"t")",
         "限定回退次数已用完"},
        {"badges", 6, 150, "{}", R"("command":"rollback","uuid":"t")", "雪狐徽章余额不足"},
        {"generate rarity 5", 5, 600, "{}", R"("command":"generatePromoteConsumes","uuid":"t")", "该队员不可回退"},
        {"generate bad uuid", 6, 600, "{}", R"("command":"generatePromoteConsumes","uuid":7)", "参数错误：uuid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Give(json::array{StoredRosterMember("t", 1001, c.rarity, 101, 20)},
             json::object{{"snowFoxBadge", c.badges}, {"flags", json::parse(c.flags)}});
        // Taken anew in each turn, unlike in the promotion test, because Give() has just stored a
        // different state for this case.
        const std::string before = entry->StoredGameData("u1");
        const json::object reply = Send(c.params);
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_EQ(reply.at("msg"), c.msg);
        EXPECT_EQ(entry->StoredGameData("u1"), before);
    }
}

}  // namespace
