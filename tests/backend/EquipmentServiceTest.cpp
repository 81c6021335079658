// The equipment commands of the entry service over the stored game state: a level-up fed exactly
// the worth of the player's unlocked materials, with its gold and returned debris, and the reform's
// roll, apply and restore; every refusal changes nothing.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Rank-1 weapons of rarity 1 (maximum level 10, reached at 550), debris, crystals, badges and one
// exclusive piece of rarity 4 with another to feed it.
const char* STATE = R"({"gold":"100000","snowFoxBadge":150,"flags":{"equipmentReformCount":0},
  "characterDatas":[{"uuid":"m1","id":1001,"equipments":[{"$type":"WeaponData","id":100001,"uuid":"worn","rarity":1,"rank":1}]}],
  "itemDataDict":{
    "4":[{"$type":"MaterialData","id":408001,"count":3},{"$type":"MaterialData","id":408002,"count":1}],
    "1":[{"$type":"WeaponData","id":100001,"uuid":"t","rarity":1,"rank":1,"exp":0,
          "entryDict":{"0":1.5,"1":2.5,"2":3.5},"subEntries":[2]},
         {"$type":"WeaponData","id":100001,"uuid":"m","rarity":1,"rank":1,"exp":0},
         {"$type":"WeaponData","id":100001,"uuid":"locked","rarity":1,"rank":1,"isLocked":true},
         {"$type":"WeaponData","id":100001,"uuid":"worn","rarity":1,"rank":1}],
    "6":[{"$type":"ExclusiveData","id":600001,"uuid":"x","rarity":4,"exp":0},
         {"$type":"ExclusiveData","id":600001,"uuid":"xm","rarity":4,"exp":125}]}})";

// Each test starts from `STATE`. Variants are made by editing its text and storing it again, so
// the replacements below rely on the first match and on exact lengths.
class EquipmentServiceTest : public EntryServiceFixture {
protected:
    EquipmentServiceTest() : EntryServiceFixture("equipment-service") {}
    void SetUp() override {
        // The project's own tables are copied in, and this has to happen before `Start`, which
        // builds the service over the folder.
        for (const char* table : {"EquipmentLevelUpConfig", "EquipmentRarityConfig", "ExclusiveLevelUpConfig",
                                  "WeaponData", "ExclusiveData", "EquipmentEntrySpawnConfig", "EquipmentEntryConfig",
                                  "ExclusiveEntryConfig"})
            std::filesystem::copy_file(std::string("assets/Configs/") + table + ".json", configs / (std::string(table) + ".json"));
        Start();
        SetState(STATE);
    }
    void SetState(const std::string& state) { entry->SetGameData("u1", state); }
    json::object Warehouse(const std::string& params) { return Call("warehouse", params); }
    // `type` is a key of the item dictionary, "1" for weapons and "6" for exclusive gear. A piece
    // that is gone gives an empty object, which is how tests see that it was consumed.
    static json::object Piece(const json::object& state, const char* type, const std::string& uuid) {
        for (const json::value& piece : state.at("itemDataDict").at(type).as_array())
            if (piece.at("uuid").as_string() == uuid) return piece.as_object();
        return {};
    }
    // Gives 0 both for a missing stack and for one stored with count 0, so tests do not depend on
    // how a used-up stack is kept.
    static std::int64_t Count(const json::object& state, int id) {
        for (const json::value& item : state.at("itemDataDict").at("4").as_array())
            if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        return 0;
    }
    static std::set<std::string> Keys(const json::value& dict) {
        std::set<std::string> keys;
        for (const auto& kv : dict.as_object()) keys.insert(std::string(kv.key()));
        return keys;
    }
    // A level-up of "t" fed `debris` debris and the pieces listed, claiming `exp`.
    static std::string LevelUp(int exp, int debris, const std::string& pieces = "", int crystals = 0) {
        // `exp` is the caller's claim and is not worked out here, so a test can send a wrong one.
        // `pieces` is raw JSON, a comma-separated list of quoted uuids.
        return R"({"command":"levelUpEquipment","uuid":"t","type":1,"addedExp":)" + std::to_string(exp) +
               R"(,"usedDebris":)" + std::to_string(debris) + R"(,"usedCrystal":)" + std::to_string(crystals) +
               R"(,"usedEquipments":[)" + pieces + "]}";
    }
    static std::string Reform(int target, const char* uuid = "t", int id = 100001) {
        return R"({"command":"equipmentReform","operation":"reform","uuid":")" + std::string(uuid) +
               R"(","id":)" + std::to_string(id) + R"(,"targetEntry":)" + std::to_string(target) + R"(,"owner":null})";
    }
    struct Refusal {
        std::string params;
        const char* message;
    };
    // Each call is refused with its message and the stored state stays as it was.
    void ExpectRefused(const std::vector<Refusal>& refusals) {
        // The state is compared once, after the whole list. A difference says that some call
        // changed it, not which one; the trace names a call with the wrong message.
        const std::string before = json::serialize(State());
        for (const Refusal& r : refusals) {
            SCOPED_TRACE(r.params);
            const json::object reply = Warehouse(r.params);
            EXPECT_FALSE(Succeeded(reply));
            EXPECT_EQ(reply.at("msg").as_string(), r.message);
        }
        EXPECT_EQ(json::serialize(State()), before);
    }
    // Names no entry, since one apply writes all pending rolls of the piece.
    static constexpr const char* APPLY = R"({"command":"equipmentReform","operation":"apply","uuid":"t","id":100001,"owner":null})";
};

TEST_F(EquipmentServiceTest, LevelUpSpendsTenGoldAPointAndTakesTheMaterials) {
    // Two debris (80) and a rank-1 piece at 0 (need(0) = 10).
    const json::object reply = Warehouse(LevelUp(90, 2, R"("m")"));
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    const json::object state = State();
    // 90 points at 10 gold each cost 900, and 100000 - 900 = 99100. Gold is stored as a string.
    EXPECT_EQ(state.at("gold").as_string(), "99100");
    EXPECT_EQ(Piece(state, "1", "t").at("exp").as_int64(), 90);
    EXPECT_TRUE(Piece(state, "1", "m").empty());
    EXPECT_EQ(Count(state, 408001), 1);
    // The crystal stack was not offered and stays at 1.
    EXPECT_EQ(Count(state, 408002), 1);
}

TEST_F(EquipmentServiceTest, ExperiencePastTheMaximumStopsAtItsTotalAndReturnsDebrisPerForty) {
    struct Case {
        int exp;
        int returned;
    };
    // 469 and 515 are level 9; three debris carry them 39 and 85 past the 550 of level 10.
    for (const Case c : {Case{469, 0}, Case{515, 2}}) {
        // 469 + 120 = 589 is 39 too many, less than one debris, so none comes back. 515 + 120 =
        // 635 is 85 too many, which returns two debris and loses the last 5 points.
        SCOPED_TRACE(c.exp);
        std::string state = STATE;
        // The first `"exp":0,` belongs to "t", and its 8 characters are replaced.
        state.replace(state.find(R"("exp":0,)"), 8, R"("exp":)" + std::to_string(c.exp) + ",");
        SetState(state);
        ASSERT_TRUE(Succeeded(Warehouse(LevelUp(120, 3))));
        const json::object stored = State();
        EXPECT_EQ(Piece(stored, "1", "t").at("exp").as_int64(), 550);
        // All three debris were spent, so what the stack holds now is exactly what was returned.
        EXPECT_EQ(Count(stored, 408001), c.returned);
        // Gold is charged for the full 120 points, 1200 in all, even though part of them went past
        // the maximum.
        EXPECT_EQ(stored.at("gold").as_string(), "98800");
    }
}

TEST_F(EquipmentServiceTest, ExclusiveGearCostsNoGoldAndRollsALinePerLevel) {
    // 0.8 x 125 + 600 = 700: from level 1 to 7 on the rarity-4 table.
    const json::object reply = Warehouse(
        R"({"command":"levelUpEquipment","uuid":"x","type":6,"addedExp":700,"usedDebris":0,"usedCrystal":0,"usedEquipments":["xm"]})");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    const json::object state = State();
    const json::object gear = Piece(state, "6", "x");
    EXPECT_EQ(gear.at("exp").as_int64(), 700);
    EXPECT_EQ(state.at("gold").as_string(), "100000");
    EXPECT_TRUE(Piece(state, "6", "xm").empty());
    const json::object& entries = gear.at("exclusiveEntryDict").as_object();
    // The client gets the same entries that were stored, so it need not fetch the state to show
    // them.
    EXPECT_EQ(reply.at("data").at("exclusiveEntryDict"), gear.at("exclusiveEntryDict"));
    EXPECT_EQ(entries.size(), 3u);
    // Each key holds a list of rolls. Going from level 1 to 7 adds six rolls, here spread over
    // three keys, so the lists are summed and not the keys counted.
    std::size_t rolls = 0;
    for (const auto& kv : entries) rolls += kv.value().as_array().size();
    EXPECT_EQ(rolls, 6u) << "six levels gained";
}

TEST_F(EquipmentServiceTest, ABadLevelUpIsRefusedAndChangesNothing) {
    // `LevelUp(41, 1)` claims one point more than a debris is worth. `LevelUp(160, 4)` claims the
    // right sum for four debris, but three are held. The piece cases cover one that is locked, one
    // worn by a character, the target itself and the same piece listed twice; the last offers
    // debris to exclusive gear.
    ExpectRefused({
        {R"({"command":"levelUpEquipment","uuid":"t","type":4,"addedExp":40,"usedDebris":1,"usedCrystal":0,"usedEquipments":[]})",
         "参数错误：type"},
        {R"({"command":"levelUpEquipment","type":1,"addedExp":40,"usedDebris":1,"usedCrystal":0,"usedEquipments":[]})",
         "参数错误：uuid"},
        {R"({"command":"levelUpEquipment","uuid":"t","type":1,"addedExp":0,"usedDebris":0,"usedCrystal":0,"usedEquipments":[]})",
         "参数错误：addedExp"},
        {R"({"command":"levelUpEquipment","uuid":"t","type":1,"addedExp":40,"usedDebris":-1,"usedCrystal":0,"usedEquipments":[]})",
         "参数错误：usedDebris"},
        {R"({"command":"levelUpEquipment","uuid":"t","type":1,"addedExp":40,"usedDebris":1,"usedCrystal":0,"usedEquipments":[1]})",
         "参数错误：usedEquipments"},
        {R"({"command":"levelUpEquipment","uuid":"nope","type":1,"addedExp":40,"usedDebris":1,"usedCrystal":0,"usedEquipments":[]})",
         "装备不存在"},
        {LevelUp(41, 1), "经验值不符"},
        {LevelUp(160, 4), "材料不可用"},
        {LevelUp(2000, 0, "", 2), "材料不可用"},
        {LevelUp(10, 0, R"("locked")"), "材料不可用"},
        {LevelUp(10, 0, R"("worn")"), "材料不可用"},
        {LevelUp(10, 0, R"("t")"), "材料不可用"},
        {LevelUp(20, 0, R"("m","m")"), "材料不可用"},
        {R"({"command":"levelUpEquipment","uuid":"x","type":6,"addedExp":40,"usedDebris":1,"usedCrystal":0,"usedEquipments":[]})",
         "材料不可用"},
    });

    std::string poor = STATE;
    // The first "100000" is the gold. With 100 left, the 400 that 40 points cost cannot be paid.
    poor.replace(poor.find("100000"), 6, "100");
    SetState(poor);
    EXPECT_EQ(Warehouse(LevelUp(40, 1)).at("msg").as_string(), "金币余额不足");
    std::string top = STATE;
    // 550 is the total of the maximum level, so the piece cannot take any more experience.
    top.replace(top.find(R"("exp":0,)"), 8, R"("exp":550,)");
    SetState(top);
    EXPECT_EQ(Warehouse(LevelUp(40, 1)).at("msg").as_string(), "已达到最大等级");
}

TEST_F(EquipmentServiceTest, AReformPaysWithTheItemFirstThenBadgesAndCountsTheDay) {
    std::string withItem = STATE;
    // The first `"count":1}` ends the crystal stack, so the reform item 409030 is added right
    // after it.
    withItem.replace(withItem.find(R"("count":1})"), 10, R"("count":1},{"$type":"MaterialData","id":409030,"count":1})");
    SetState(withItem);
    const json::object first = Warehouse(Reform(0));
    ASSERT_TRUE(Succeeded(first)) << json::serialize(first);
    json::object state = State();
    EXPECT_EQ(Count(state, 409030), 0);
    // The item paid for the first reform, so the badges are untouched. The second finds no item
    // and takes 100 badges, 150 - 100 = 50, and a third is then too expensive.
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 150);
    ASSERT_TRUE(Succeeded(Warehouse(Reform(1))));
    state = State();
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 50);
    // Both reforms count towards the day, whichever way they were paid.
    EXPECT_EQ(state.at("flags").at("equipmentReformCount").as_int64(), 2);
    EXPECT_EQ(Warehouse(Reform(1)).at("msg").as_string(), "雪狐徽章余额不足");

    std::string spent = STATE;
    // With 100 reforms done the next is refused as the day's limit, although the 150 badges would
    // pay for it.
    spent.replace(spent.find(R"("equipmentReformCount":0)"), 24, R"("equipmentReformCount":100)");
    SetState(spent);
    EXPECT_EQ(Warehouse(Reform(0)).at("msg").as_string(), "今日改造次数已用完");
}

TEST_F(EquipmentServiceTest, RollsNeverTakeAnotherRowsTypeSoApplyKeepsEveryEntry) {
    std::string rich = STATE;
    // The first "150" is the badge balance. It is raised so that running out of badges cannot end
    // the rounds.
    rich.replace(rich.find("150"), 3, "100000");
    SetState(rich);
    // The rolls are random, so the check is repeated; a single round could miss a clash by luck.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const json::object a = Warehouse(Reform(0));
        ASSERT_TRUE(Succeeded(a)) << json::serialize(a);
        const std::int64_t first = a.at("data").at("entry").as_int64();
        // Rows 1 and 2 still hold their types, so the roll for row 0 must avoid both.
        EXPECT_NE(first, 1);
        EXPECT_NE(first, 2);
        const json::object b = Warehouse(Reform(1));
        ASSERT_TRUE(Succeeded(b));
        const std::int64_t second = b.at("data").at("entry").as_int64();
        EXPECT_NE(second, 2);
        // The first roll is pending and not yet applied, but its type already counts as taken.
        EXPECT_NE(second, first);
        ASSERT_TRUE(Succeeded(Warehouse(APPLY)));
        const json::object piece = Piece(State(), "1", "t");
        // Three different keys must remain. Had two rows received the same type, one would have
        // overwritten the other and the set would be smaller.
        EXPECT_EQ(Keys(piece.at("entryDict")),
                  (std::set<std::string>{std::to_string(first), std::to_string(second), "2"}));
        // Back to the first entries for the next round.
        SetState(rich);
    }
}

TEST_F(EquipmentServiceTest, ApplyWorksFromASnapshotSwapsAndKeepsSubEntriesAndRefusesACollision) {
    auto withPending = [](const std::string& pending) {
        std::string state = STATE;
        // Inserted before the final brace of `STATE`, so chosen results stand there as if they had
        // been rolled.
        state.insert(state.size() - 1, R"(,"equipmentReformResults":{"t":)" + pending + "}");
        return state;
    };
    // Rows 0 and 1 swap their types; row 2, a sub-entry, becomes type 5 and stays a sub-entry.
    SetState(withPending(R"({"0":{"entry":1,"value":9.0},"1":{"entry":0,"value":8.0},"2":{"entry":5,"value":7.0}})"));
    ASSERT_TRUE(Succeeded(Warehouse(APPLY)));
    const json::object piece = Piece(State(), "1", "t");
    const json::object& entries = piece.at("entryDict").as_object();
    // Renaming row by row would fail here: moving 0 to 1 overwrites the old row 1 before it has
    // moved. Reading all rows first keeps both, so 9.0 lands under "1" and 8.0 under "0".
    EXPECT_EQ(Keys(entries), (std::set<std::string>{"0", "1", "5"}));
    EXPECT_EQ(entries.at("1").to_number<double>(), 9.0);
    EXPECT_EQ(entries.at("0").to_number<double>(), 8.0);
    EXPECT_EQ(entries.at("5").to_number<double>(), 7.0);
    // The sub-entry list follows the rename from 2 to 5.
    EXPECT_EQ(json::serialize(piece.at("subEntries")), "[5]");
    // A successful apply uses up the pending results, so a second one finds nothing.
    EXPECT_EQ(Warehouse(APPLY).at("msg").as_string(), "没有待应用的改造结果");

    // Row 0 would become type 2 while row 2 keeps that type. The apply is refused as a whole and
    // the pending result stays stored.
    SetState(withPending(R"({"0":{"entry":2,"value":9.0}})"));
    const std::string before = json::serialize(State());
    EXPECT_EQ(Warehouse(APPLY).at("msg").as_string(), "改造结果冲突");
    EXPECT_EQ(json::serialize(State()), before);

    // Restore drops the piece's pending results and leaves its entries as they were, which clears
    // a conflict that apply refuses.
    ASSERT_TRUE(Succeeded(Warehouse(R"({"command":"equipmentReform","operation":"restore","uuid":"t"})")));
    const json::object restored = State();
    EXPECT_FALSE(restored.at("equipmentReformResults").as_object().contains("t"));
    EXPECT_EQ(Keys(Piece(restored, "1", "t").at("entryDict")), (std::set<std::string>{"0", "1", "2"}));
}

TEST_F(EquipmentServiceTest, ABadReformIsRefusedAndChangesNothing) {
    // The exclusive piece "x" is refused as if it did not exist, and 100002 is not the id stored
    // with "t". Entry 19 is out of range, while 7 is accepted as a number but is not on the piece.
    // An owner given as a number is refused too.
    ExpectRefused({
        {R"({"command":"equipmentReform","operation":"roll","uuid":"t"})", "参数错误：operation"},
        {R"({"command":"equipmentReform","operation":"reform","id":100001,"targetEntry":0})", "参数错误：uuid"},
        {Reform(0, "nope"), "装备不存在"},
        {Reform(0, "x", 600001), "装备不存在"},
        {Reform(0, "t", 100002), "参数错误：id"},
        {Reform(19), "参数错误：targetEntry"},
        {Reform(7), "装备没有该词条"},
        {R"({"command":"equipmentReform","operation":"reform","uuid":"t","id":100001,"targetEntry":0,"owner":3})",
         "参数错误：owner"},
    });
}

}  // namespace
