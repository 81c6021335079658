// The warehouse commands of the entry service over the stored game state: a sale of an ended event's
// material, the decomposition of exactly the client's picks, and refusals that change nothing.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"

namespace {

namespace json = boost::json;
namespace fs = std::filesystem;

// A relative path, so the tests have to run from the folder that holds assets. It is both the
// server's fixture folder and the one the entry service is built with.
const char* WAREHOUSE_FIXTURES = "assets/Backend";
// An event from PAST_START to PAST_END is over and one that lasts until FUTURE_END still runs, so
// the results do not hang on the day of the test run.
const char* PAST_START = "2020-01-01T00:00:00+08:00";
const char* PAST_END = "2020-01-05T23:59:59+08:00";
const char* FUTURE_END = "2999-01-05T23:59:59+08:00";

// Moon cakes, a material of no event, and weapons: locked, plain, of rarity 3 and 4, one worn.
const char* STATE = R"({"gold":"2000","characterDatas":[{"uuid":"m1","id":1001,
    "equipments":[{"$type":"WeaponData","id":100001,"uuid":"worn","rarity":1}]}],
  "itemDataDict":{"4":[{"$type":"MaterialData","id":409031,"count":4},{"$type":"MaterialData","id":400001,"count":9}],
    "1":[{"$type":"WeaponData","id":100001,"uuid":"locked","rarity":1,"isLocked":true},
         {"$type":"WeaponData","id":100001,"uuid":"r1","rarity":1,"exp":30},
         {"$type":"WeaponData","id":100002,"uuid":"r3","rarity":3},
         {"$type":"WeaponData","id":100002,"uuid":"r4","rarity":4},
         {"$type":"WeaponData","id":100001,"uuid":"worn","rarity":1}]}})";

// The tests send requests in process as the signed-in user u1 and read the outcome back with a
// fetch, so they check what a client would receive.
class WarehouseServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.emplace(backend::BackendOptions{.fixtureDir = WAREHOUSE_FIXTURES, .decoder = backend::PlainEnvelopeDecoder()});
        // The service has to exist before the sign-in, because the environment id comes from its
        // server list.
        Start();
        env = entry->Servers().at(0).envId;
        auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                             R"({"ticket":")" + server->IssueTicket(env, "u1") + "\"}");
        token = std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
    }

    // A service over `tables`, or over the tables beside the fixtures when none is given.
    void Start(const std::string& tables = {}) {
        // The old service is destroyed before the new one is built on the same server. The server,
        // env and token stay, so a test can call Start again without a new sign-in.
        entry.reset();
        entry.emplace(*server, WAREHOUSE_FIXTURES, tables);
        // A restart also puts the stored state back to 2000 gold and four cakes, whatever an
        // earlier sale did.
        entry->SetGameData("u1", STATE);
        entry->SetActivityDuration("MAF", PAST_START, PAST_END);
    }

    // `params` is JSON text that travels as a string inside the body, so serialize escapes its
    // quotes: {"id":1} is sent as {"data":"{\"id\":1}"}. The result is the inner reply with its
    // own code, msg and data.
    json::object Warehouse(const std::string& params) {
        const std::string body = json::serialize(json::object{{"data", params}});
        auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/functions/warehouse", "Bearer " + token,
                                             "application/json", body);
        return json::parse(reply.body).at("data").as_object();
    }
    json::object State() {
        const std::string body = json::serialize(json::object{{"data", "{}"}});
        auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/functions/fetchGameData", "Bearer " + token,
                                             "application/json", body);
        return json::parse(reply.body).at("data").at("data").as_object();
    }
    // Keeps the stored order, so a comparison with a list checks the order too. A missing type
    // list makes at() throw, which fails the test.
    static std::vector<std::string> Uuids(const json::object& state, const char* type) {
        std::vector<std::string> uuids;
        for (const json::value& piece : state.at("itemDataDict").at(type).as_array())
            uuids.emplace_back(piece.at("uuid").as_string());
        return uuids;
    }
    // Gives 0 for a missing entry as well as for a stored count of zero, so an expected 0 accepts
    // either.
    static int Count(const json::object& state, int id) {
        for (const json::value& item : state.at("itemDataDict").at("4").as_array())
            if (item.at("id").as_int64() == id) return static_cast<int>(item.at("count").as_int64());
        return 0;
    }
    static bool Succeeded(const json::object& reply) { return reply.at("code").as_int64() == 1; }

    // Members are destroyed in reverse order, so the service, which is built on *server, goes
    // before the server.
    std::optional<backend::LocalBackend> server;
    std::optional<backend::EntryService> entry;
    std::string env;
    std::string token;
};

TEST_F(WarehouseServiceTest, AnEndedEventsMaterialSellsWholeForItsGoldOutsideTheRewards) {
    // The request carries no count: the whole stack of four goes in one sale.
    const json::object reply = Warehouse(R"({"command":"sellItem","id":409031})");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    EXPECT_TRUE(reply.at("data").at("rewards").as_array().empty()) << "the client adds the gold itself";
    EXPECT_TRUE(reply.at("data").at("itemDatas").as_array().empty());
    const json::object state = State();
    EXPECT_EQ(Count(state, 409031), 0);
    EXPECT_EQ(Count(state, 400001), 9);
    // Half of 200 is 100, four of them make 400, and 2000 + 400 = 2400. Gold is stored as text,
    // hence as_string.
    EXPECT_EQ(state.at("gold").as_string(), "2400") << "4 x half of 200";
}

TEST_F(WarehouseServiceTest, ABadSaleIsRefusedAndChangesNothing) {
    entry->SetActivityDuration("ta03", PAST_START, FUTURE_END);
    struct Case {
        const char* params;
        const char* message;
    };
    // A missing id, an id sent as text and a weapon's id are parameter errors. 409036 is not in
    // the state either, yet it is refused as unsellable, so that rule is checked before
    // possession; 409032 gets past it and fails because none is held.
    const Case cases[] = {
        {R"({"command":"sellItem"})", "参数错误：id"},
        {R"({"command":"sellItem","id":"409031"})", "参数错误：id"},
        {R"({"command":"sellItem","id":100001})", "参数错误：id"},
        {R"({"command":"sellItem","id":400001})", "物品不可出售"},
        {R"({"command":"sellItem","id":409036})", "物品不可出售"},
        {R"({"command":"sellItem","id":409032})", "物品不存在"},
    };
    // Taken through the same fetch as the final comparison, so the two texts differ only if a
    // stored value or its order changed.
    const std::string before = json::serialize(State());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        const json::object reply = Warehouse(c.params);
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_EQ(reply.at("msg").as_string(), c.message);
    }
    // The cakes are held and their request is the one that succeeds in the test above; moving the
    // event's end into the future is enough to refuse it.
    entry->SetActivityDuration("MAF", PAST_START, FUTURE_END);
    EXPECT_EQ(Warehouse(R"({"command":"sellItem","id":409031})").at("msg").as_string(), "物品不可出售")
        << "the festival still runs";
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(WarehouseServiceTest, DecompositionRemovesUnlockedUnwornPiecesUpToTheRarityForCrystals) {
    // Type 1 is the "1" list of itemDataDict. Of its five pieces r1 and r3 qualify: "locked" has
    // the flag, r4 is above rarity 3, and "worn" is also among the equipments of character m1.
    const json::object reply = Warehouse(R"({"command":"decompose","type":1,"rarity":3})");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    const json::object state = State();
    EXPECT_EQ(Uuids(state, "1"), (std::vector<std::string>{"locked", "r4", "worn"}));
    // 30 + 10 (rank 1) + 0 + 20 (rank 2) = 60: one primary crystal, the rest lost.
    EXPECT_EQ(Count(state, 408001), 1);
    // The 20 points left over are not paid out as the other crystal.
    EXPECT_EQ(Count(state, 408002), 0);
}

TEST_F(WarehouseServiceTest, ABadDecompositionIsRefusedAndChangesNothing) {
    const std::string before = json::serialize(State());
    // The type and the rarity are each tried missing and on both sides of their range, and the
    // type also as text.
    for (const char* params :
         {R"({"command":"decompose","rarity":3})", R"({"command":"decompose","type":0,"rarity":3})",
          R"({"command":"decompose","type":6,"rarity":3})", R"({"command":"decompose","type":"1","rarity":3})",
          R"({"command":"decompose","type":1,"rarity":0})", R"({"command":"decompose","type":1,"rarity":5})",
          R"({"command":"decompose","type":1})"}) {
        SCOPED_TRACE(params);
        const json::object reply = Warehouse(params);
        EXPECT_FALSE(Succeeded(reply));
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // open which parameter the message names.
        EXPECT_EQ(std::string(reply.at("msg").as_string()).rfind("参数错误：", 0), 0u);
    }
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(WarehouseServiceTest, TheItemTablesComeFromTheServicesTableFolder) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path tables = fs::temp_directory_path() / ("warehouse-tables-" + std::to_string(::getpid()));
    fs::create_directories(tables);
    // The temporary stream closes at the end of the statement, so the table is complete on disk
    // before the service starts over the folder.
    std::ofstream(tables / "MaterialData.json", std::ios::binary) << R"([{"id":409031,"buyPriceGold":"1000"}])";
    Start(tables.string());
    const json::object sold = Warehouse(R"({"command":"sellItem","id":409031})");
    EXPECT_TRUE(Succeeded(sold)) << json::serialize(sold);
    // Half of 1000 is 500, and 2000 + 4 x 500 = 4000. The price of the default tables would have
    // given 2400.
    EXPECT_EQ(State().at("gold").as_string(), "4000") << "4 x half of the folder's 1000";

    fs::remove(tables / "MaterialData.json");
    // The restart brings back the four cakes and the 2000 gold, so the missing table is what
    // refuses the sale.
    Start(tables.string());
    const std::string before = json::serialize(State());
    EXPECT_EQ(Warehouse(R"({"command":"sellItem","id":409031})").at("msg").as_string(), "物品配置表不存在");
    EXPECT_EQ(json::serialize(State()), before);
    // The service is gone before the folder it was started over is deleted.
    entry.reset();
    fs::remove_all(tables);
}

TEST_F(WarehouseServiceTest, ALockSetsTheStoredFlagOfAnUnwornPiece) {
    // Locks first and unlocks second, since r3 starts without an isLocked field and unlocking it
    // at once would show little.
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked);
        const json::object reply = Warehouse(std::string(R"({"command":"lockEquipment","isLocked":)") +
                                             (locked ? "true" : "false") + R"(,"uuid":"r3","type":1})");
        ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
        const json::object state = State();
        for (const json::value& piece : state.at("itemDataDict").at("1").as_array())
            if (piece.at("uuid") == "r3") {
                // as_bool needs the field to be there as a boolean, so unlocking has to store
                // false and not drop the flag.
                EXPECT_EQ(piece.at("isLocked").as_bool(), locked);
            }
    }
}

TEST_F(WarehouseServiceTest, ABadLockIsRefusedAndChangesNothing) {
    struct Case {
        const char* params;
        const char* message;
    };
    // Type 4, the list of materials, is a parameter error, while type 2 passes that check and
    // fails because the state has no such list. "worn" is in list 1 but is refused like an unknown
    // uuid, since a character wears it.
    const Case cases[] = {
        {R"({"command":"lockEquipment","uuid":"r3","type":1})", "参数错误：isLocked"},
        {R"({"command":"lockEquipment","isLocked":1,"uuid":"r3","type":1})", "参数错误：isLocked"},
        {R"({"command":"lockEquipment","isLocked":true,"type":1})", "参数错误：uuid"},
        {R"({"command":"lockEquipment","isLocked":true,"uuid":"","type":1})", "参数错误：uuid"},
        {R"({"command":"lockEquipment","isLocked":true,"uuid":"r3"})", "参数错误：type"},
        {R"({"command":"lockEquipment","isLocked":true,"uuid":"r3","type":4})", "参数错误：type"},
        {R"({"command":"lockEquipment","isLocked":true,"uuid":"r3","type":7})", "参数错误：type"},
        {R"({"command":"lockEquipment","isLocked":true,"uuid":"r3","type":2})", "装备不存在"},
        {R"({"command":"lockEquipment","isLocked":true,"uuid":"nowhere","type":1})", "装备不存在"},
        {R"({"command":"lockEquipment","isLocked":true,"uuid":"worn","type":1})", "装备不存在"},
    };
    const std::string before = json::serialize(State());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        const json::object reply = Warehouse(c.params);
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_EQ(reply.at("msg").as_string(), c.message);
    }
    EXPECT_EQ(json::serialize(State()), before);
}

}  // namespace
