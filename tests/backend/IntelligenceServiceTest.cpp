// The intelligence commands of "member" over a stored game state and tables of the test's own,
// called as the client calls them.
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// 艾琳 (1001) and 卡尔 (1002) are rare; 2001 has three stars.
const char* INTELLIGENCE_CHARACTERS = R"([{"id":1001,"rarity":4},{"id":1002,"rarity":5},{"id":2001,"rarity":3}])";
// Only 500007 and 500008 can be a focus or a special draw: their propType is 1 and useParams names
// a rare character. 500005 names the three-star one, 500001 names none of the characters, and
// 500009 names 1001 but has propType 2.
const char* INTELLIGENCE_PROPS = R"([
  {"id":500001,"name":"金币袋","propType":1,"useParams":[1000]},
  {"id":500005,"name":"米娅情报","propType":1,"useParams":[2001]},
  {"id":500007,"name":"艾琳情报","propType":1,"useParams":[1001]},
  {"id":500008,"name":"卡尔情报","propType":1,"useParams":[1002]},
  {"id":500009,"name":"礼包","propType":2,"useParams":[1001]}])";
// Small three-star bundles only, and a big special one that only the pity draws.
const char* INTELLIGENCE_SMALL_AND_PITY = R"([{"intelligenceType":0,"intelligenceCount":10,"weight":5},
  {"intelligenceType":2,"intelligenceCount":60,"weight":0}])";
// The fixture's servers opened at 2024-01-01 08:00 at UTC+8.
const char* INTELLIGENCE_OPENING = "2024-01-01T08:00:00+08:00";
const char* INTELLIGENCE_FAR_END = "2099-12-31T23:59:59+08:00";

// There is no SetUp, because the collection table decides what can be drawn and each test chooses
// its own. A test starts the service first, through StartWith or by hand, and then stores a state
// with Give.
class IntelligenceServiceTest : public EntryServiceFixture {
protected:
    IntelligenceServiceTest() : EntryServiceFixture("intelligence-service") {}
    void StartWith(const char* collectTable) {
        Write("CharacterConfig", INTELLIGENCE_CHARACTERS);
        Write("PropData", INTELLIGENCE_PROPS);
        Write("IntelligenceCollectConfig", collectTable);
        Start();
    }
    // Intelligence badges are the 409012 stack in list "4", while snow-fox badges are a plain
    // number of the state. List "5", where collected props go, is left out, so the props counted
    // after a call all come from that call.
    void Give(int intelligenceBadges, int snowFox, const std::string& flags = "{}", int soaCount = 0) {
        json::object state{{"snowFoxBadge", snowFox},
                           {"flags", json::parse(flags)},
                           {"SOAData", json::object{{"collectCount", soaCount}}},
                           {"itemDataDict", json::object{{"4", json::array{json::object{
                                                                   {"$type", "MaterialData"},
                                                                   {"id", 409012},
                                                                   {"count", intelligenceBadges}}}}}}};
        entry->SetGameData("u1", json::serialize(state));
    }
    json::object Member(const std::string& fields) { return Call("member", "{" + fields + "}"); }
    json::object Collect(int count) { return Member(R"("command":"collect","count":)" + std::to_string(count)); }
    // A missing list or item reads as 0, so a spent badge stack and a prop never collected need no
    // special case.
    static std::int64_t Count(const json::object& state, const char* type, int id) {
        const json::value* list = state.at("itemDataDict").as_object().if_contains(type);
        if (list)
            for (const json::value& item : list->as_array())
                if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        return 0;
    }
    // Reads a number one level down, such as flags.collectCount. A missing object or key gives 0,
    // so a counter that was never written equals one at its start.
    static std::int64_t Of(const json::object& state, const char* object, const char* key) {
        const json::value* o = state.if_contains(object);
        const json::value* v = o ? o->as_object().if_contains(key) : nullptr;
        return v ? v->as_int64() : 0;
    }
};

// The state could pay for a ten, so only the parameters can cause these refusals. A count must be
// the integer 1 or 10: 2, 11, 1.5 and the string "10" all fail. 500005 and 500009 exist as props
// but are no rare intelligence, so they get a message of their own and not the parameter one.
TEST_F(IntelligenceServiceTest, BadParametersAreRefusedAndChangeNothing) {
    StartWith(INTELLIGENCE_SMALL_AND_PITY);
    Give(20, 5000);
    const std::string before = json::serialize(State());
    struct Case {
        const char* fields;
        const char* msg;
    };
    for (const Case c : {Case{R"("command":"collect")", "参数错误：count"},
                         Case{R"("command":"collect","count":0)", "参数错误：count"},
                         Case{R"("command":"collect","count":2)", "参数错误：count"},
                         Case{R"("command":"collect","count":11)", "参数错误：count"},
                         Case{R"("command":"collect","count":"10")", "参数错误：count"},
                         Case{R"("command":"collect","count":1.5)", "参数错误：count"},
                         Case{R"("command":"changeAttentionIntelligenceId")", "参数错误：attentionIntelligenceId"},
                         Case{R"("command":"changeAttentionIntelligenceId","attentionIntelligenceId":-1)",
                              "参数错误：attentionIntelligenceId"},
                         Case{R"("command":"changeAttentionIntelligenceId","attentionIntelligenceId":500005)",
                              "该情报不可重点关注"},
                         Case{R"("command":"changeAttentionIntelligenceId","attentionIntelligenceId":500009)",
                              "该情报不可重点关注"}}) {
        SCOPED_TRACE(c.fields);
        const json::object reply = Member(c.fields);
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_EQ(reply.at("msg").as_string(), c.msg);
        EXPECT_EQ(json::serialize(State()), before);
    }
}

// A single costs one intelligence badge or 400 snow-fox badges, a ten costs ten or 3,600. The two
// are not mixed: with 9 badges the ten takes all 3,600 from the snow-fox badges and the 9 stay.
// The short rows sit one below the price and must leave both amounts alone.
TEST_F(IntelligenceServiceTest, IntelligenceBadgesPayFirstThenSnowFoxBadges) {
    StartWith(INTELLIGENCE_SMALL_AND_PITY);
    struct Case {
        const char* name;
        int badges, snowFox, count;
        bool ok;
        int badgesAfter, snowFoxAfter;
    };
    for (const Case c : {Case{"one badge", 1, 0, 1, true, 0, 0}, Case{"ten badges", 12, 5000, 10, true, 2, 5000},
                         Case{"nine badges pay a ten with snow-fox badges", 9, 3600, 10, true, 9, 0},
                         Case{"a single for 400", 0, 450, 1, true, 0, 50},
                         Case{"399 are short", 0, 399, 1, false, 0, 399},
                         Case{"3599 are short of a ten", 9, 3599, 10, false, 9, 3599}}) {
        SCOPED_TRACE(c.name);
        Give(c.badges, c.snowFox);
        const json::object reply = Collect(c.count);
        ASSERT_EQ(Succeeded(reply), c.ok) << json::serialize(reply);
        if (!c.ok) {
            EXPECT_EQ(reply.at("msg").as_string(), "雪狐徽章余额不足");
        }
        const json::object state = State();
        EXPECT_EQ(Count(state, "4", 409012), c.badgesAfter);
        EXPECT_EQ(state.at("snowFoxBadge").as_int64(), c.snowFoxAfter);
        // The other table row has weight 0 and the pity is far off, so each collection is a bundle
        // of 10 and a ten gives 100.
        EXPECT_EQ(Count(state, "5", 500005), c.ok ? 10 * c.count : 0);
        if (c.ok) {
            EXPECT_EQ(reply.at("data").as_array().size(), static_cast<std::size_t>(c.count));
        }
    }
}

// During the activity a collection costs a fifth less: 320 for a single, 288 for each of a ten.
// Only the first hundred paid with snow-fox badges get it. From 95, five cost 288 and five 360,
// together 3,240, and the count stops at 100. A start one day after the opening marks the legacy
// server, which pays in full and counts nothing.
TEST_F(IntelligenceServiceTest, TheServerOpeningPriceHoldsOnAServerOpenedAtItsStartUpToAHundred) {
    StartWith(INTELLIGENCE_SMALL_AND_PITY);
    struct Case {
        const char* name;
        const char* start;
        int badges, soaCount, count, snowFoxSpent, soaAfter;
    };
    for (const Case c : {Case{"a single", INTELLIGENCE_OPENING, 0, 0, 1, 320, 1},
                         Case{"a ten at 95: five of each price", INTELLIGENCE_OPENING, 0, 95, 10, 5 * 360 + 5 * 288, 100},
                         Case{"a ten at 100: full price", INTELLIGENCE_OPENING, 0, 100, 10, 3600, 100},
                         Case{"badges never count", INTELLIGENCE_OPENING, 10, 50, 10, 0, 50},
                         Case{"a legacy server", "2024-01-02T08:00:00+08:00", 0, 0, 10, 3600, 0}}) {
        SCOPED_TRACE(c.name);
        // The duration is set again for each row, since the last row needs another start than the
        // others.
        entry->SetActivityDuration("soa", c.start, INTELLIGENCE_FAR_END);
        Give(c.badges, 4000, "{}", c.soaCount);
        ASSERT_TRUE(Succeeded(Collect(c.count)));
        const json::object state = State();
        EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 4000 - c.snowFoxSpent);
        EXPECT_EQ(Of(state, "SOAData", "collectCount"), c.soaAfter);
    }
    // An activity that has ended gives no discount either.
    entry->SetActivityDuration("soa", INTELLIGENCE_OPENING, "2024-01-08T08:00:00+08:00");
    // The activity started at the opening but its end has passed, so the single costs the full
    // 400.
    Give(0, 4000);
    ASSERT_TRUE(Succeeded(Collect(1)));
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 3600);
}

// 35 collections are stored, so the fifth of this ten is the 40th. It brings the 60-piece bundle
// even though that row has weight 0 and is otherwise out of reach. The five after it leave the
// counter at 5.
TEST_F(IntelligenceServiceTest, TheFortiethCollectionIsABigBundleAndStartsThePityAgain) {
    StartWith(INTELLIGENCE_SMALL_AND_PITY);
    Give(10, 0, R"({"collectCount":35})");
    const json::object reply = Collect(10);
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    const json::array& items = reply.at("data").as_array();
    ASSERT_EQ(items.size(), 10u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const bool pity = i == 4;  // the 40th since the last big bundle
        EXPECT_EQ(items[i].at("$type").as_string(), "PropData");
        EXPECT_EQ(items[i].at("count").as_int64(), pity ? 60 : 10);
        const std::int64_t id = items[i].at("id").as_int64();
        if (pity) {
            EXPECT_TRUE(id == 500007 || id == 500008) << id;
        } else {
            EXPECT_EQ(id, 500005);
        }
    }
    const json::object state = State();
    EXPECT_EQ(Of(state, "flags", "collectCount"), 5);
    EXPECT_EQ(Count(state, "5", 500005), 90);
    // Which of the two rare characters the pity picks is random, so only the sum of both stacks is
    // fixed.
    EXPECT_EQ(Count(state, "5", 500007) + Count(state, "5", 500008), 60);
}

TEST_F(IntelligenceServiceTest, TheFocusIsListedStoredAndGivenBySpecialDraws) {
    // The only row is a special one, so all ten draws have to follow the focus once it is set.
    StartWith(R"([{"intelligenceType":2,"intelligenceCount":10,"weight":1}])");
    Give(10, 0);
    const json::object list = Member(R"("command":"fetchIntelligenceConfigs")");
    ASSERT_TRUE(Succeeded(list));
    // The comparison is on text, so it also fixes the order of the props and of their keys. The
    // three-star prop and the one of propType 2 must be missing from the list.
    EXPECT_EQ(json::serialize(list.at("data")),
              R"([{"$type":"PropData","id":500007,"count":1},{"$type":"PropData","id":500008,"count":1}])");

    ASSERT_TRUE(Succeeded(Member(R"("command":"changeAttentionIntelligenceId","attentionIntelligenceId":500008)")));
    EXPECT_EQ(Of(State(), "flags", "attentionIntelligenceId"), 500008);
    const json::object reply = Collect(10);
    ASSERT_TRUE(Succeeded(reply));
    // Without a focus either rare prop could come, so ten equal results show that the stored
    // choice was used.
    for (const json::value& item : reply.at("data").as_array()) EXPECT_EQ(item.at("id").as_int64(), 500008);

    // 0 is accepted although no prop has that id: it clears the focus, whereas -1 is a bad
    // parameter.
    const json::object cleared = Member(R"("command":"changeAttentionIntelligenceId","attentionIntelligenceId":0)");
    ASSERT_TRUE(Succeeded(cleared));
    EXPECT_EQ(cleared.at("data").as_int64(), 0);
    EXPECT_EQ(Of(State(), "flags", "attentionIntelligenceId"), 0);
}

// The state holds nothing but badges. A ten takes 3,600 of the 4,000, and the call has to create
// the flags and the prop list itself to store the counter and the 100 pieces.
TEST_F(IntelligenceServiceTest, AStateWithoutFlagsSOADataOrPropsGainsThem) {
    StartWith(INTELLIGENCE_SMALL_AND_PITY);
    entry->SetGameData("u1", R"({"snowFoxBadge":4000})");
    ASSERT_TRUE(Succeeded(Collect(10)));
    const json::object state = State();
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 400);
    EXPECT_EQ(Of(state, "flags", "collectCount"), 10);
    EXPECT_EQ(Count(state, "5", 500005), 100);
}

// The tables are written by hand because StartWith would bring in the rare characters. The ten
// badges could pay for the single, so the unchanged state shows that nothing is spent when nothing
// can be drawn.
TEST_F(IntelligenceServiceTest, WithoutDrawableRowsNothingIsCollected) {
    // Four-star rows only, and no four-star character with intelligence items.
    Write("CharacterConfig", R"([{"id":2001,"rarity":3}])");
    Write("PropData", INTELLIGENCE_PROPS);
    Write("IntelligenceCollectConfig", R"([{"intelligenceType":1,"intelligenceCount":10,"weight":1}])");
    Start();
    Give(10, 5000);
    const std::string before = json::serialize(State());
    const json::object reply = Collect(1);
    EXPECT_FALSE(Succeeded(reply));
    EXPECT_EQ(reply.at("msg").as_string(), "没有可收集的情报");
    EXPECT_EQ(json::serialize(State()), before);
}

}  // namespace
