// "member" "synchro" over a stored game state and tables of the test's own: raising the shared level,
// unlocking slots, placing and taking out members and clearing a slot's cooldown.
#include <chrono>
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// A synchro step costs six member level-ups of LEVEL_UP_COSTS.
const char* SLOT_STEPS = R"([{"capacity":7,"cost":100},{"capacity":8,"cost":150}])";

// Give sets up the player for a test and may be called again to start over, Synchro sends one
// operation, and LevelOf reads a member's level from the state. No clock is set here, so cooldowns
// are measured against the real time.
class SynchroServiceTest : public EntryServiceFixture {
protected:
    SynchroServiceTest() : EntryServiceFixture("synchro-service") {}
    void SetUp() override {
        Write("LevelUpConsumeConfig", LEVEL_UP_COSTS);
        Write("SynchroCapacityConfig", SLOT_STEPS);
        Start();
    }
    // Members "a" (level 40) and "b" (level 1); `extra` adds or replaces top-level keys.
    void Give(const std::string& extra = "{}") {
        // The defaults are rich enough in gold and books for a small raise but hold no badges or
        // crystals, so tests that pay with those must name the amount.
        json::object state{{"gold", "100000"},
                           {"expBook", 1000},
                           {"snowFoxBadge", 0},
                           {"spaceTimeCrystal", 0},
                           {"synchroLevel", 1},
                           {"synchroCapacity", 6},
                           {"characterDatas", json::array{json::object{{"uuid", "a"}, {"id", 1001}, {"level", 40}},
                                                          json::object{{"uuid", "b"}, {"id", 1002}, {"level", 1}}}}};
        // The parsed value is kept in a variable because the loop below walks a reference into it;
        // a temporary would be gone before the first turn.
        const json::value changes = json::parse(extra);
        // A key replaces the whole default value and is not merged with it: {"gold":"1800"}
        // changes the gold and leaves the other keys alone, but a new characterDatas would drop
        // both members.
        for (const auto& kv : changes.as_object()) state[kv.key()] = kv.value();
        entry->SetGameData("u1", json::serialize(state));
    }
    // The fields come without braces and are not checked, so a test can leave out the operation or
    // send a value of the wrong type.
    json::object Synchro(const std::string& fields) {
        return Call("member", R"({"command":"synchro",)" + fields + "}");
    }
    // An unknown uuid throws, so a member missing from the state ends the test instead of passing
    // for some level.
    static std::int64_t LevelOf(const json::object& state, const char* uuid) {
        for (const json::value& m : state.at("characterDatas").as_array())
            if (m.at("uuid") == uuid) return m.at("level").as_int64();
        throw std::runtime_error("no member");
    }
    static std::string Msg(const json::object& reply) { return std::string(reply.at("msg").as_string()); }
};

// The one-short rows hold the price to the exact unit, for gold and books separately. From 299 to
// 300 is one step beyond the table, charged at its last row: 6 x 300 = 1800 gold and 6 x 3 = 18
// books. 300 is the highest level accepted, and asking for the stored level again is not a raise.
TEST_F(SynchroServiceTest, ARaiseChargesSixLevelUpsPerStepOrIsRefusedWhole) {
    struct Case {
        const char* name;
        const char* state;
        const char* newLevel;
        const char* msg;  // empty: accepted
        const char* goldAfter;
        int booksAfter;
    };
    // From 1 to 3: 6 x (100 + 200) gold and 6 x (1 + 2) books.
    const Case cases[] = {
        {"exactly enough", R"({"gold":"1800","expBook":18})", "3", "", "0", 0},
        {"gold short by one", R"({"gold":"1799","expBook":18})", "3", "所需材料不足", "1799", 18},
        {"books short by one", R"({"gold":"1800","expBook":17})", "3", "所需材料不足", "1800", 17},
        {"past the table the last row", R"({"gold":"1800","expBook":18,"synchroLevel":299})", "300", "", "0", 0},
        {"not above the stored level", R"({"synchroLevel":5})", "5", "等级未提升", "100000", 1000},
        {"above 300", R"({})", "301", "参数错误：newLevel", "100000", 1000},
        {"not a number", R"({})", R"("3")", "参数错误：newLevel", "100000", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from fresh defaults, so what an accepted case spent does not reach the
        // next one.
        Give(c.state);
        const json::object before = State();
        // newLevel is pasted in as raw JSON, which is how the last case sends "3" as a string
        // instead of a number.
        const json::object reply = Synchro(std::string(R"("operation":"levelUp","newLevel":)") + c.newLevel);
        const json::object after = State();
        if (*c.msg) {
            EXPECT_EQ(Msg(reply), c.msg);
            // The whole state is compared, so a charge for gold made before the books were found
            // short would show here too.
            EXPECT_EQ(json::serialize(after), json::serialize(before)) << "a refusal changes nothing";
            continue;
        }
        EXPECT_TRUE(Succeeded(reply)) << Msg(reply);
        EXPECT_EQ(after.at("gold").as_string(), c.goldAfter);
        // Give stores expBook as a number, but after a paid raise it is read as a string; value_to
        // throws if it is still a number.
        EXPECT_EQ(json::value_to<std::string>(after.at("expBook")), std::to_string(c.booksAfter));
        EXPECT_EQ(after.at("synchroLevel").as_int64(), std::stoll(c.newLevel));
    }
}

// "a" drops from its own level 40 to 2, so a synchronised member takes the shared level even when
// that is lower. Slot 1 names a uuid that no member has, which must not stop the raise. "b" is in
// no slot and stays at 1.
TEST_F(SynchroServiceTest, ARaiseLevelsTheSynchronisedMembersOnly) {
    Give(R"({"synchroMembers":{"0":"a","1":"gone"}})");
    ASSERT_TRUE(Succeeded(Synchro(R"("operation":"levelUp","newLevel":2)")));
    const json::object state = State();
    EXPECT_EQ(LevelOf(state, "a"), 2);
    EXPECT_EQ(LevelOf(state, "b"), 1);
}

// A step's capacity is the one reached by paying it: from 6 the row for 7 takes 100 of 249 and
// leaves 149, one short of the 150 for 8. At 8 no row follows, so even 1000 crystals buy nothing.
TEST_F(SynchroServiceTest, UnlockingPaysTheNextStepUntilTheTableEnds) {
    Give(R"({"spaceTimeCrystal":249})");
    ASSERT_TRUE(Succeeded(Synchro(R"("operation":"unlock")")));
    EXPECT_EQ(State().at("synchroCapacity").as_int64(), 7);
    EXPECT_EQ(State().at("spaceTimeCrystal").as_int64(), 149);
    EXPECT_EQ(Msg(Synchro(R"("operation":"unlock")")), "时空结晶不足");
    EXPECT_EQ(State().at("synchroCapacity").as_int64(), 7);

    Give(R"({"spaceTimeCrystal":1000,"synchroCapacity":8})");
    EXPECT_EQ(Msg(Synchro(R"("operation":"unlock")")), "同步位已全部解锁");
    EXPECT_EQ(State().at("spaceTimeCrystal").as_int64(), 1000);
}

// Capacity 6 allows slots 0 to 5, so index 6 is the first one locked. Slot 0 is taken, slot 2 is
// cooling down, slot 3 has an end in the past, and slot 1 is free, so the rows that use slot 1 can
// fail on the uuid alone.
TEST_F(SynchroServiceTest, StartIsRefusedForABadSlotOrMember) {
    Give(R"({"synchroLevel":7,"synchroMembers":{"0":"a"},"synchroFinishTimes":{"2":"2999-01-01T00:00:00+08:00",
            "3":"2000-01-01T00:00:00Z"}})");
    struct Case {
        const char* params;
        const char* msg;
    };
    const Case refused[] = {
        {R"("index":6,"uuid":"b")", "同步位未解锁"},
        {R"("index":-1,"uuid":"b")", "参数错误：index"},
        {R"("uuid":"b")", "参数错误：index"},
        {R"("index":1)", "参数错误：uuid"},
        {R"("index":1,"uuid":"")", "参数错误：uuid"},
        {R"("index":1,"uuid":"nobody")", "队员不存在"},
        {R"("index":0,"uuid":"b")", "当前位置已有同步角色"},
        {R"("index":1,"uuid":"a")", "该角色已同步"},
        {R"("index":2,"uuid":"b")", "当前位置冷却中"},
    };
    const json::object before = State();
    for (const Case& c : refused) {
        SCOPED_TRACE(c.params);
        EXPECT_EQ(Msg(Synchro(std::string(R"("operation":"start",)") + c.params)), c.msg);
    }
    EXPECT_EQ(json::serialize(State()), json::serialize(before));

    // A cooldown that has ended does not hold the slot.
    ASSERT_TRUE(Succeeded(Synchro(R"("operation":"start","index":3,"uuid":"b")")));
    const json::object state = State();
    EXPECT_EQ(state.at("synchroMembers").at("3"), "b");
    // Placing a member lifts it at once to the shared level, here from 1 to 7.
    EXPECT_EQ(LevelOf(state, "b"), 7);
}

TEST_F(SynchroServiceTest, FinishCoolsTheSlotForADayAndClearingChargesTenBadgesAnHour) {
    Give(R"({"synchroLevel":250,"snowFoxBadge":239})");
    ASSERT_TRUE(Succeeded(Synchro(R"("operation":"start","index":0,"uuid":"a")")));
    EXPECT_EQ(LevelOf(State(), "a"), 250);
    // Neither refusal may free the slot, because the finish below still has to find "a" in slot 0.
    EXPECT_EQ(Msg(Synchro(R"("operation":"finish","index":0,"uuid":"b")")), "该位置不是此队员");
    EXPECT_EQ(Msg(Synchro(R"("operation":"finish","index":1,"uuid":"a")")), "当前位置无角色");

    const auto before = std::chrono::system_clock::now();
    const json::object reply = Synchro(R"("operation":"finish","index":0,"uuid":"a")");
    ASSERT_TRUE(Succeeded(reply)) << Msg(reply);
    json::object state = State();
    // The member leaves at level 1, not at the 40 it had before it was placed.
    EXPECT_EQ(LevelOf(state, "a"), 1);
    EXPECT_FALSE(state.at("synchroMembers").as_object().contains("0"));
    EXPECT_EQ(state.at("synchroFinishTimes").at("0"), reply.at("data"));
    // The end is a day ahead, to the second.
    const std::string end(reply.at("data").as_string());
    // The time was taken before the call. Only the first 13 characters, date and hour, are
    // compared with it, in UTC because the stored end carries +00:00.
    const auto t = std::chrono::system_clock::to_time_t(before + std::chrono::hours(24));
    std::tm utc{};
    gmtime_r(&t, &utc);
    char expected[20];
    std::strftime(expected, sizeof expected, "%Y-%m-%dT%H", &utc);
    EXPECT_EQ(end.substr(0, 13), expected);
    // The offset follows right after the 19 characters of date and time, so the text has no
    // fraction of a second.
    EXPECT_EQ(end.substr(19), "+00:00");
    EXPECT_EQ(Msg(Synchro(R"("operation":"start","index":0,"uuid":"a")")), "当前位置冷却中");

    // 24 started hours: 240 badges.
    EXPECT_EQ(Msg(Synchro(R"("operation":"clearCooldown","index":0)")), "雪狐徽章余额不足");
    // The state starts over from the defaults and keeps nothing but the cooldown, so the charge is
    // tried again with exactly 240 badges where 239 were one too few. A remainder just under 24
    // hours still counts as 24 started ones.
    Give(R"({"snowFoxBadge":240,"synchroFinishTimes":)" + json::serialize(state.at("synchroFinishTimes")) + "}");
    ASSERT_TRUE(Succeeded(Synchro(R"("operation":"clearCooldown","index":0)")));
    state = State();
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 0);
    // Clearing removes the key itself, so a second call finds no cooldown to pay for and the slot
    // can be filled again.
    EXPECT_FALSE(state.at("synchroFinishTimes").as_object().contains("0"));
    EXPECT_EQ(Msg(Synchro(R"("operation":"clearCooldown","index":0)")), "当前位置未冷却");
    EXPECT_TRUE(Succeeded(Synchro(R"("operation":"start","index":0,"uuid":"a")")));
}

// A missing operation gets the same answer as an unknown one, even when other fields are present.
TEST_F(SynchroServiceTest, AnUnknownOperationIsABadParameter) {
    Give();
    EXPECT_EQ(Msg(Synchro(R"("operation":"levelDown")")), "参数错误：operation");
    EXPECT_EQ(Msg(Synchro(R"("newLevel":2)")), "参数错误：operation");
}

}  // namespace
