// The suit commands of the entry service over the stored game state: "upgrade" raises a held or worn
// suit piece's rank for two pieces of its kind, rank and rarity; "smelt" makes a rarity-6 piece from
// two rarity-5, rank-5 pieces of its sub-type and the suit's material; every refusal changes nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Suit 0 has no secondary weapon (its weapon smelts for 200), suit 1 has one.
const char* SUIT_SERVICE_TABLE = R"([
  {"suitName":2,"career":201,"equipments":[100203,0,200403,200103,300203],"materialId":400006,"level1Values":[7],"level2Values":[10,12,15]},
  {"suitName":1,"career":101,"equipments":[100001,100101,200201,200501,300201],"materialId":400002,"level1Values":[6],"level2Values":[9,11,14]}])";
// 100205 shares weaponType 2 with the suit weapon 100203, which lets it serve as smelting
// material, while 100206 differs from it in sub-type alone. 100007 has a row here but stands in no
// suit's equipment list, so it reaches the refusal for pieces outside a suit.
const char* SUIT_SERVICE_WEAPONS = R"([
  {"id":100203,"name":"a","rarity":6,"rank":5,"weaponType":2},{"id":100205,"name":"b","rarity":5,"rank":5,"weaponType":2},
  {"id":100206,"name":"c","rarity":5,"rank":5,"weaponType":3},{"id":100001,"name":"d","rarity":2,"rank":1,"weaponType":0},
  {"id":100101,"name":"e","rarity":2,"rank":1,"weaponType":1},{"id":100007,"name":"f","rarity":2,"rank":1,"weaponType":0}])";
// Both rows have armorType 4, so two 200405 pieces can be smelted into the rarity-6 helmet 200403.
const char* SUIT_SERVICE_ARMOR = R"([{"id":200403,"name":"h","rarity":6,"rank":5,"armorType":4},{"id":200405,"name":"i","rarity":5,"rank":5,"armorType":4}])";

// The decoys miss by one condition: r7 and m6 by rank, lk by its lock, m4 by rarity and sub by
// sub-type, so a refusal that involves one of them points at one rule. w1 is worn by mem1 and lies
// outside the warehouse lists. The 150 of material 400006 cover the helmet's 100 but not the
// weapon's 200.
const char* SUIT_SERVICE_STATE = R"({"gold":"100",
  "characterDatas":[{"uuid":"mem1","id":1001,"equipments":[{"$type":"WeaponData","id":100203,"uuid":"w1","rarity":6,"rank":6}]}],
  "itemDataDict":{
    "1":[{"$type":"WeaponData","id":100203,"uuid":"s1","rarity":6,"rank":6,"entryDict":{"0":1.5}},
         {"$type":"WeaponData","id":100203,"uuid":"u1","rarity":6,"rank":6},
         {"$type":"WeaponData","id":100203,"uuid":"u2","rarity":6,"rank":6},
         {"$type":"WeaponData","id":100203,"uuid":"r7","rarity":6,"rank":7},
         {"$type":"WeaponData","id":100203,"uuid":"lk","rarity":6,"rank":6,"isLocked":true},
         {"$type":"WeaponData","id":100203,"uuid":"top","rarity":6,"rank":10},
         {"$type":"WeaponData","id":100205,"uuid":"m5a","rarity":5,"rank":5},
         {"$type":"WeaponData","id":100205,"uuid":"m5b","rarity":5,"rank":5},
         {"$type":"WeaponData","id":100205,"uuid":"m4","rarity":4,"rank":5},
         {"$type":"WeaponData","id":100205,"uuid":"m6","rarity":5,"rank":6},
         {"$type":"WeaponData","id":100206,"uuid":"sub","rarity":5,"rank":5},
         {"$type":"WeaponData","id":100001,"uuid":"plain","rarity":2,"rank":1},
         {"$type":"WeaponData","id":100007,"uuid":"p1","rarity":2,"rank":1},
         {"$type":"WeaponData","id":100007,"uuid":"p2","rarity":2,"rank":1}],
    "2":[{"$type":"ArmorData","id":200405,"uuid":"h5a","rarity":5,"rank":5},
         {"$type":"ArmorData","id":200405,"uuid":"h5b","rarity":5,"rank":5}],
    "4":[{"$type":"MaterialData","id":400006,"count":150}]}})";

// Upgrade and Smelt build the request text, Warehouse sends it, and Piece and Material read the
// resulting state. ExpectRefused runs a whole table of requests against one state that must stay
// as it was.
class SuitServiceTest : public EntryServiceFixture {
protected:
    SuitServiceTest() : EntryServiceFixture("suit-service") {}
    // The tables are in place before Start, and the player's state goes in through entry
    // afterwards; keep that order when adding a table.
    void SetUp() override {
        Write("EquipmentSuitConfig", SUIT_SERVICE_TABLE);
        Write("WeaponData", SUIT_SERVICE_WEAPONS);
        Write("ArmorData", SUIT_SERVICE_ARMOR);
        // The count of 2 matches the two entries that the smelt test expects in the made piece's
        // entryDict.
        Write("EquipmentEntrySpawnConfig", R"([{"rarity":5,"level":2,"count":2}])");
        Write("EquipmentEntryConfig", R"([{"type":0,"range1":[1,2],"range2":[2,3]},{"type":1,"range1":[1,2],"range2":[2,3]},
          {"type":2,"range1":[1,2],"range2":[2,3]}])");
        Start();
        // This u1 is the player's id; the u1 inside the state is a weapon's uuid and unrelated to
        // it.
        entry->SetGameData("u1", SUIT_SERVICE_STATE);
    }
    json::object Warehouse(const std::string& params) { return Call("warehouse", params); }
    // The uuid gets its quotes here, but materials and owner are pasted in as raw JSON, so the
    // caller brings the quotes. That lets a test send an owner of the wrong type: "7" becomes a
    // number, R"("mem1")" a string, and the default null means a piece held in the warehouse.
    static std::string Upgrade(const std::string& uuid, const std::string& materials, int id = 100203,
                               const std::string& owner = "null") {
        return R"({"command":"upgrade","target":{"id":)" + std::to_string(id) + R"(,"uuid":")" + uuid +
               R"(","owner":)" + owner + R"(},"materials":[)" + materials + "]}";
    }
    // The target is an int here, so the case with a target of the wrong type has to spell out its
    // request by hand.
    static std::string Smelt(int target, const std::string& materials) {
        return R"({"command":"smelt","target":)" + std::to_string(target) + R"(,"materials":[)" + materials + "]}";
    }
    // An absent piece gives an empty object instead of an exception, so empty() on the result is
    // how the tests check that a material was used up. The type is the key in itemDataDict, "1"
    // for weapons and "2" for armor.
    static json::object Piece(const json::object& state, const char* type, const std::string& uuid) {
        for (const json::value& piece : state.at("itemDataDict").at(type).as_array())
            if (piece.at("uuid").as_string() == uuid) return piece.as_object();
        return {};
    }
    // A missing stack counts as 0, so the result reads the same whether a spent stack is dropped
    // or kept at zero.
    static std::int64_t Material(const json::object& state) {
        for (const json::value& item : state.at("itemDataDict").at("4").as_array())
            if (item.at("id").as_int64() == 400006) return item.at("count").as_int64();
        return 0;
    }
    // The text is rebuilt from the constant, not from the stored state, so pieces spent earlier in
    // a test are back in it. The 11 is the length of "count":150 with its quotes; if the amount in
    // the constant changes, find yields npos and replace throws.
    void SetMaterial(int count) {
        std::string state = SUIT_SERVICE_STATE;
        state.replace(state.find(R"("count":150)"), 11, R"("count":)" + std::to_string(count));
        entry->SetGameData("u1", state);
    }
    struct Refusal {
        std::string params;
        const char* message;
    };
    // One snapshot is taken before the first request and compared after the last, so a change by
    // any row fails the test at the end without telling which row made it. The trace names the
    // request when a message is wrong.
    void ExpectRefused(const std::vector<Refusal>& refusals) {
        const std::string before = json::serialize(State());
        for (const Refusal& r : refusals) {
            SCOPED_TRACE(r.params);
            const json::object reply = Warehouse(r.params);
            EXPECT_FALSE(Succeeded(reply));
            EXPECT_EQ(reply.at("msg").as_string(), r.message);
        }
        EXPECT_EQ(json::serialize(State()), before);
    }
};

// The reply and the stored state are checked separately, as a right answer alone would not prove
// that the new rank was saved. The weapon list starts with 14 pieces, so 12 must remain.
TEST_F(SuitServiceTest, AnUpgradeRaisesTheHeldPieceOneRankAndTakesBothMaterials) {
    const json::object reply = Warehouse(Upgrade("s1", R"("u1","u2")"));
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    EXPECT_EQ(reply.at("data").at("uuid").as_string(), "s1");
    EXPECT_EQ(reply.at("data").at("rank").as_int64(), 7);
    EXPECT_EQ(reply.at("data").at("$type").as_string(), "WeaponData");
    const json::object state = State();
    EXPECT_EQ(Piece(state, "1", "s1").at("rank").as_int64(), 7);
    EXPECT_TRUE(Piece(state, "1", "u1").empty());
    EXPECT_TRUE(Piece(state, "1", "u2").empty());
    EXPECT_EQ(state.at("itemDataDict").at("1").as_array().size(), 12u);
}

// The owner is the uuid of the member who wears the piece. The rank must rise from 6 to 7 inside
// that member's equipments, while the materials still come from the warehouse.
TEST_F(SuitServiceTest, AnUpgradeOfAWornPieceRaisesItOnItsMember) {
    const json::object reply = Warehouse(Upgrade("w1", R"("u1","u2")", 100203, R"("mem1")"));
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    const json::object state = State();
    EXPECT_EQ(state.at("characterDatas").at(0).at("equipments").at(0).at("rank").as_int64(), 7);
    EXPECT_TRUE(Piece(state, "1", "u1").empty());
}

TEST_F(SuitServiceTest, BadUpgradesAreRefusedWithoutAChange) {
    // The rows also fix the order of the checks. "top" has rank 10 and is offered rank-6
    // materials, yet the answer is the rank limit; p1 is offered a piece of another id, yet the
    // answer is that it belongs to no suit. With id 200403 the uuid s1 exists but under another
    // id, which counts as no such piece.
    ExpectRefused({
        {R"({"command":"upgrade","materials":["u1","u2"]})", "参数错误：target"},
        {Upgrade("s1", R"("u1","u2")", 0), "参数错误：id"},
        {Upgrade("", R"("u1","u2")"), "参数错误：uuid"},
        {Upgrade("s1", R"("u1","u2")", 100203, "7"), "参数错误：owner"},
        {Upgrade("s1", R"("u1")"), "参数错误：materials"},
        {Upgrade("s1", R"("u1","u1")"), "参数错误：materials"},
        {Upgrade("s1", R"("u1","u2","r7")"), "参数错误：materials"},
        {Upgrade("p1", R"("plain","p2")", 100007), "不是套装装备"},
        {Upgrade("gone", R"("u1","u2")"), "装备不存在"},
        {Upgrade("w1", R"("u1","u2")", 100203, R"("mem2")"), "装备不存在"},
        {Upgrade("s1", R"("u1","u2")", 200403), "装备不存在"},
        {Upgrade("top", R"("u1","u2")"), "已达到最高阶"},
        {Upgrade("s1", R"("u1","r7")"), "材料不可用"},
        {Upgrade("s1", R"("u1","lk")"), "材料不可用"},
        {Upgrade("s1", R"("s1","u1")"), "材料不可用"},
        {Upgrade("s1", R"("u1","w1")"), "材料不可用"},
        {Upgrade("s1", R"("u1","m5a")"), "材料不可用"},
        {Upgrade("s1", R"("u1","nothing")"), "材料不可用"},
    });
}

TEST_F(SuitServiceTest, ASmeltMakesARarity6PieceFromTwoPiecesAndTheMaterial) {
    struct Case {
        int target;
        const char* type;
        std::string materials;
        std::int64_t left;  // of 150 held
    };
    // The helmet needs 100; the primary weapon of a suit without a secondary one 200.
    for (const Case& c : {Case{200403, "2", R"("h5a","h5b")", 50}, Case{100203, "1", R"("m5a","m5b")", 50}}) {
        SCOPED_TRACE(c.target);
        // Both cases end at 50: the helmet from 150 - 100, the weapon from 250 - 200. Setting the
        // state again also gives the second case untouched pieces.
        SetMaterial(c.target == 100203 ? 250 : 150);
        const json::object reply = Warehouse(Smelt(c.target, c.materials));
        ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
        const json::object& made = reply.at("data").as_object();
        EXPECT_EQ(made.at("id").as_int64(), c.target);
        EXPECT_EQ(made.at("rarity").as_int64(), 6);
        EXPECT_EQ(made.at("rank").as_int64(), 5) << "the table row's rank";
        EXPECT_EQ(made.at("entryDict").as_object().size(), 2u);
        const json::object state = State();
        // The new uuid is known only from the reply, so it is used to find the piece in the state,
        // which must equal the reply in full.
        EXPECT_EQ(Piece(state, c.type, std::string(made.at("uuid").as_string())), made);
        // All four names are tried, but only those that occur in this case's material text are
        // expected to be gone.
        for (const char* used : {"m5a", "m5b", "h5a", "h5b"})
            if (c.materials.find(used) != std::string::npos) {
                EXPECT_TRUE(Piece(state, c.type, used).empty()) << used;
            }
        EXPECT_EQ(Material(state), c.left);
    }
}

TEST_F(SuitServiceTest, BadSmeltsAreRefusedWithoutAChange) {
    // 100205 is a known weapon that no suit lists, so it cannot be a target. Weapon pieces offered
    // for the helmet fail like a wrong sub-type. The last row has valid pieces and fails on the
    // material alone, so the final comparison also shows that the pieces are not taken before the
    // amount is checked.
    ExpectRefused({
        {R"({"command":"smelt","target":"100203","materials":["m5a","m5b"]})", "参数错误：target"},
        {Smelt(100203, R"("m5a")"), "参数错误：materials"},
        {Smelt(100203, R"("m5a","m5a")"), "参数错误：materials"},
        {Smelt(100205, R"("m5a","m5b")"), "不是套装装备"},
        {Smelt(100203, R"("m5a","m4")"), "材料不可用"},
        {Smelt(100203, R"("m5a","m6")"), "材料不可用"},
        {Smelt(100203, R"("m5a","sub")"), "材料不可用"},
        {Smelt(200403, R"("m5a","m5b")"), "材料不可用"},
        {Smelt(100203, R"("m5a","m5b")"), "所需材料不足"},  // 150 held, 200 needed
    });
}

}  // namespace
