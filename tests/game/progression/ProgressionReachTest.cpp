// A player's progression over the packaged tables and the local backend's stored state: a member
// levelled past 10 and promoted past rarity 5, its combat power rising at every step, and a
// commander passing level 7 to the third and fourth commander skills.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/CommanderSkillConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/LevelUpConsumeConfig.hpp"
#include "game/net/JsonTree.hpp"
#include "game/net/TcbUtil.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

namespace json = boost::json;
using game::BigInteger;
using game::TcbUtil;

constexpr int KARL = 1002, AILEEN = 1001, AFU = 2003;  // 卡尔 (护盾兵), 艾琳 and 阿福 (突击兵): one line

// Every member starts at level 1 with six null equipment slots, since `json::array(6)` builds an
// array of six nulls. The uuid alone tells two members of the same `id` apart, which the promotion
// materials depend on.
json::object StoredMember(const std::string& uuid, int id, int rarity, int career) {
    return json::object{{"uuid", uuid},     {"id", id},         {"level", 1},
                        {"rarity", rarity}, {"career", career}, {"equipments", json::array(6)}};
}

class ProgressionReachTest : public testsupport::ScreenWorldTest {
protected:
    // `entry` was built on `server`, so it is destroyed first, while the base class still has its
    // world up.
    void TearDown() override {
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // Replaces any earlier service with a new one and stores the whole state under "u1", the key
    // that `Stored` reads back.
    void Give(const json::object& state) {
        entry.emplace(server, "assets/Backend");
        entry->SetGameData("u1", json::serialize(state));
    }
    // Parses a fresh snapshot on every call. A backend change made afterwards doesn't show in an
    // object already returned, so the tests call this again after each command.
    json::object Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }
    TcbUtil::JObjectResponse Send(const std::string& function, const std::string& params) {
        return Finish(TcbUtil::CallFunctionAsync(function, game::JsonTree{params}, false, false));
    }
    // The pointer leads into `state` and lives only as long as it does. Callers therefore keep the
    // object from `Stored()` in a local variable rather than passing a temporary. An unknown uuid
    // gives null.
    const json::object* Member(const json::object& state, const std::string& uuid) {
        for (const json::value& m : state.at("characterDatas").as_array())
            if (m.at("uuid").as_string() == uuid) return &m.as_object();
        return nullptr;
    }
    // The client's combat power of the stored member, from the packaged tables.
    static BigInteger CombatPower(int id, std::int64_t level, std::int64_t rarity) {
        // A fresh member is built on each call and only id, level and rarity come from the caller,
        // so two results for one id can differ through level and rarity alone.
        game::CharacterData member(game::CharacterFactory::FindCharacterConfig(id));
        member.uuid = "cp";
        member.level = static_cast<int>(level);
        member.rarity = static_cast<int>(rarity);
        return member.CalculateCE();
    }

    // Empty until `Give` runs, so `Stored` may only be called after it.
    std::optional<backend::EntryService> entry;
};

TEST_F(ProgressionReachTest, LevelUpsAndPromotionsPastTheFirstRowsRaiseCombatPowerAtEveryStep) {
    // The roster holds seven members: "karl", who is levelled and promoted, and one set of three
    // materials for each promotion, "self0", "a0", "b0" and then "self1", "a1", "b1".
    json::array roster{StoredMember("karl", KARL, 5, 104)};
    for (int promotion = 0; promotion < 2; ++promotion)
        for (const auto& [suffix, id, career] : {std::tuple{"self", KARL, 104}, std::tuple{"a", AILEEN, 101},
                                                  std::tuple{"b", AFU, 101}})
            roster.push_back(StoredMember(std::string(suffix) + std::to_string(promotion), id, 5, career));
    Give(json::object{{"gold", "100000000"}, {"expBook", 10000000}, {"characterDatas", roster}});

    struct Step {
        const char* command;
        int value;  // the new level, or the promotion's index
    };
    // Matches karl's stored starting point, level 1 at rarity 5, so the very first level-up is
    // already measured against a real value.
    BigInteger previous = CombatPower(KARL, 1, 5);
    std::int64_t gold = 100000000, charged = 0;
    // The steps build on each other: level 11, level 60, rarity 6, level 130, rarity 7, level 160.
    // The level-up from 130 to 160 has to stay last, because `charged` keeps only the latest
    // step's gold and is compared with that step's price after the loop.
    for (const Step step : {Step{"levelUp", 11}, Step{"levelUp", 60}, Step{"promote", 0}, Step{"levelUp", 130},
                            Step{"promote", 1}, Step{"levelUp", 160}}) {
        const std::string id = std::to_string(step.value);
        SCOPED_TRACE(std::string(step.command) + " " + id);
        // The step's value serves both commands: as `newLevel` it is the target level, and as a
        // promotion index it is the suffix of the materials. Index 1, for example, names "self1",
        // "a1" and "b1".
        const auto reply = std::string(step.command) == "levelUp"
                               ? Send("member", R"({"command":"levelUp","uuid":"karl","newLevel":)" + id + "}")
                               : Send("member", R"({"command":"promote","datas":[{"target":"karl","materials":["self)" +
                                                    id + R"(","a)" + id + R"(","b)" + id + R"("]}]})");
        ASSERT_TRUE(reply.succeed()) << reply.msg;
        const json::object state = Stored();
        const json::object* karl = Member(state, "karl");
        ASSERT_NE(karl, nullptr);
        // Level and rarity are taken from what the backend stored, not from the step, so a command
        // that succeeds without changing the member fails the comparison below.
        const BigInteger now = CombatPower(KARL, karl->at("level").to_number<std::int64_t>(),
                                           karl->at("rarity").to_number<std::int64_t>());
        EXPECT_GT(now, previous) << "level " << karl->at("level") << ", rarity " << karl->at("rarity");
        previous = now;
        // Every level-up is charged from the table, never the flat cost of its last first row.
        const std::int64_t left = std::stoll(std::string(state.at("gold").as_string()));
        // Equality is allowed, so a step that takes no gold passes; only a growing purse fails
        // here.
        EXPECT_LE(left, gold);
        charged = gold - left;
        gold = left;
    }
    const json::object state = Stored();
    EXPECT_EQ(Member(state, "karl")->at("rarity").to_number<std::int64_t>(), 7);
    EXPECT_EQ(Member(state, "karl")->at("level").to_number<std::int64_t>(), 160);
    // The backend charged levels 130 to 160 as the client's table prices them, 1000 + 150 (L - 1) gold a level.
    std::uint64_t cost = 0;
    // Row `l` prices the step from `l` to `l + 1`, so the loop ends before 160 and adds 30 rows,
    // 130 to 159.
    for (int l = 130; l < 160; ++l) cost += game::ConfigLoader::GetLevelUpConsumeConfig(l)->gold;
    // L - 1 runs from 129 to 158, averaging 143.5 over 30 rows: 30000 + 150 * 4305 = 675750 gold.
    // Checking the table against the formula first means the next line compares the backend with a
    // known sum.
    EXPECT_EQ(cost, 30u * 1000 + 150u * (129 + 158) * 30 / 2);
    EXPECT_EQ(static_cast<std::uint64_t>(charged), cost);
}

TEST_F(ProgressionReachTest, EveryLevelAndRarityOfTheRangeRaisesCombatPower) {
    for (int rarity = 1; rarity <= 15; ++rarity) {
        SCOPED_TRACE("rarity " + std::to_string(rarity));
        // Starting from zero for each rarity also demands a positive combat power at level 1.
        // Rarities are compared with each other only at level 300, below.
        BigInteger previous = 0;
        for (int level = 1; level <= 300; ++level) {
            const BigInteger now = CombatPower(KARL, level, rarity);
            // An assertion rather than an expectation, so the first level that fails to rise ends
            // the test instead of reporting up to 300 levels.
            ASSERT_GT(now, previous) << "level " << level;
            previous = now;
        }
        if (rarity > 1) {
            EXPECT_GT(CombatPower(KARL, 300, rarity), CombatPower(KARL, 300, rarity - 1));
        }
    }
}

TEST_F(ProgressionReachTest, ACommanderPassesLevelSevenToTheThirdAndFourthSkills) {
    // Level L takes 100 L^2 experience: 38500 reach level 10, 287000 level 20.
    Give(json::object{{"commanderLevel", 7}, {"commanderExp", 38500}, {"snowFoxBadge", 0}});
    ASSERT_TRUE(Send("data", R"({"command":"commanderLevelUp"})").succeed());
    json::object state = Stored();
    const std::int64_t level = state.at("commanderLevel").to_number<std::int64_t>();
    EXPECT_EQ(level, 10);
    const auto third = game::ConfigLoader::GetCommanderSkillConfig(game::CommanderSkillType::恢复);
    ASSERT_NE(third, nullptr);
    EXPECT_LE(third->unlockLevel, level);
    // Levels 8 to 10 reward 10 L badges each.
    EXPECT_EQ(state.at("snowFoxBadge").to_number<std::int64_t>(), 80 + 90 + 100);

    // Overwrites the whole stored state while the same service keeps running. 287000 is 100 times
    // the sum of the squares from 1 to 20, so the commander lands exactly on level 20.
    entry->SetGameData("u1", json::serialize(json::object{{"commanderLevel", 10}, {"commanderExp", 287000}}));
    ASSERT_TRUE(Send("data", R"({"command":"commanderLevelUp"})").succeed());
    state = Stored();
    const auto fourth = game::ConfigLoader::GetCommanderSkillConfig(game::CommanderSkillType::复活);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(state.at("commanderLevel").to_number<std::int64_t>(), 20);
    EXPECT_LE(fourth->unlockLevel, 20);
}

}  // namespace
