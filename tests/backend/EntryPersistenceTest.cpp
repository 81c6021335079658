// The entry service keeps every player's state and account in the database file beside the
// documents: what it answered is there after a restart or a killed process, and a command's state
// and documents are kept together (a founded regiment and its badges), never half.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"
#include "tests/backend/SpawnSelf.hpp"

namespace {

namespace json = boost::json;

// A relative path, so the tests have to run from the directory that holds `assets`.
constexpr const char* FIXTURES = "assets/Backend";
// Names the environment variable that carries the database path to the child. Its presence is what
// turns the worker test on.
constexpr const char* WORKER_DB = "ENTRY_PERSISTENCE_WORKER_DB";

// A backend and its entry service over one database file, and signed-in callers.
struct PersistenceHost {
    // The server has to be built first, because the entry service is constructed on it. A second
    // host on the same path stands for a restart.
    explicit PersistenceHost(const std::string& db) {
        server.emplace(backend::BackendOptions{.databasePath = db, .fixtureDir = FIXTURES,
                                               .decoder = backend::PlainEnvelopeDecoder()});
        entry.emplace(*server, FIXTURES);
        env = entry->Servers().at(0).envId;
    }
    // Signs a caller in on first use and keeps the token. `t` refers into the map, so filling it
    // also fills the cache for the next call.
    std::string TokenOf(const std::string& uid) {
        std::string& t = tokens[uid];
        if (t.empty()) {
            const auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                                       R"({"ticket":")" + server->IssueTicket(env, uid) + "\"}");
            t = std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
        }
        return t;
    }
    // `params` is JSON text and travels as a string inside {"data": ...}, so it is encoded twice.
    // The reply's own "data" is the function's answer.
    json::object Call(const std::string& uid, const std::string& function, const std::string& params) {
        const auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/functions/" + function,
                                                   "Bearer " + TokenOf(uid), "application/json",
                                                   json::serialize(json::object{{"data", params}}));
        EXPECT_EQ(reply.status, 200) << reply.body;
        const json::value data = json::parse(reply.body).at("data");
        EXPECT_TRUE(data.is_object()) << function << " " << params << ": " << reply.body;
        // A failed EXPECT does not stop the test, so a reply without an object becomes a code 0
        // answer. `Answered` can then return false instead of throwing.
        return data.is_object() ? data.as_object() : json::object{{"code", 0}, {"msg", reply.body}};
    }
    // Reads the state from the service directly, without signing the player in or calling a
    // function.
    json::object Stored(const std::string& uid) { return json::parse(entry->StoredGameData(uid)).as_object(); }
    // The stored regiment documents by id.
    std::map<std::string, json::object> Regiments() {
        std::map<std::string, json::object> out;
        const json::value all = json::parse(server->AllDocuments(env, "regiment"));
        for (const json::value& d : all.as_array())
            out[std::string(d.at("_id").as_string())] = d.as_object();
        return out;
    }

    // Declared before `entry` because members are destroyed in reverse order: the service goes
    // first, while the server it was built on still exists.
    std::optional<backend::LocalBackend> server;
    std::optional<backend::EntryService> entry;
    std::string env;
    std::map<std::string, std::string> tokens;
};

bool Answered(const json::object& reply) { return reply.at("code").as_int64() == 1; }

// Gives an empty string when the regiment data or its id is missing, null or of another type, so a
// player without a regiment can be checked without an exception.
std::string RegimentOf(const json::object& state) {
    const json::value* data = state.if_contains("regimentData");
    const json::value* id = data && data->is_object() ? data->as_object().if_contains("regimentId") : nullptr;
    return id && id->is_string() ? std::string(id->as_string()) : std::string();
}

class EntryPersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test runs at the same time in separate folders.
        // Clearing the folder first removes what an earlier process with the same id may have
        // left.
        dir = std::filesystem::temp_directory_path() /
              ("entry-persistence-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        db = (dir / "backend.sqlite").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string db;
};

TEST_F(EntryPersistenceTest, StateAccountsAndDocumentsOutliveARestart) {
    std::string regiment;
    {
        // This host lives in the inner block, so its service and server are gone before `again`
        // opens the same file. The regiment id is declared outside to outlive it.
        PersistenceHost host(db);
        // Founding a regiment costs 500 badges, so 600 pay for it and leave the 100 expected after
        // the restart.
        host.entry->SetGameData("u1", R"({"snowFoxBadge":600,"gold":"2000","userInfo":{"username":"玩家u1"},"regimentData":{"regimentId":""}})");
        // The two account flags end up different, agreed false and viewed true, so a reload that
        // gave both the same value would fail.
        ASSERT_TRUE(Answered(host.Call("u1", "account", R"({"command":"setPrivacyPolicyAgreed","agreed":false})")));
        ASSERT_TRUE(Answered(host.Call("u1", "account", R"({"command":"viewPrivacyPolicy"})")));
        ASSERT_TRUE(Answered(host.Call("u1", "battle", R"({"command":"changeBattleSpeed","speed":3})")));
        const json::object created = host.Call("u1", "data", R"({"command":"regiment","operation":"create","name":"雪狐"})");
        ASSERT_TRUE(Answered(created)) << json::serialize(created);
        regiment = std::string(created.at("data").at("_id").as_string());
        // A player the fixtures know, changed by one command only.
        ASSERT_TRUE(Answered(host.Call("u2", "battle", R"({"command":"changeBattleSpeed","speed":2})")));
    }
    PersistenceHost again(db);
    const json::object u1 = again.Stored("u1");
    EXPECT_EQ(u1.at("battleSpeed").as_int64(), 3);
    EXPECT_EQ(u1.at("snowFoxBadge").as_int64(), 100);
    EXPECT_EQ(RegimentOf(u1), regiment);
    EXPECT_EQ(again.Stored("u2").at("battleSpeed").as_int64(), 2);
    EXPECT_EQ(again.Regiments().count(regiment), 1u);
    const json::object user = again.Call("u1", "fetchUserData", "{}").at("data").as_object();
    EXPECT_FALSE(user.at("privacyPolicyAgreed").as_bool());
    EXPECT_TRUE(user.at("privacyPolicyViewed").as_bool());
    // The name stays taken across the restart.
    again.entry->SetGameData("u3", R"({"snowFoxBadge":600,"regimentData":{"regimentId":""}})");
    // The new player has the badges and no regiment, which leaves the taken name as the reason for
    // the refusal.
    EXPECT_EQ(again.Call("u3", "data", R"({"command":"regiment","operation":"create","name":"雪狐"})").at("msg").as_string(),
              "战团名称已被使用");
}

// The record of calls the tests read keeps the newest calls only, and no large parameter record.
TEST_F(EntryPersistenceTest, TheNotedCallsStayBounded) {
    // An in-memory database is enough, because this test has no restart.
    PersistenceHost host(":memory:");
    // 100 calls more than the limit, so the oldest ones have to be dropped.
    const std::size_t calls = backend::EntryService::MAX_NOTED_CALLS + 100;
    for (std::size_t i = 0; i < calls; ++i)
        host.Call("u1", "battle", R"({"command":"changeBattleSpeed","speed":)" + std::to_string(1 + i % 3) + "}");
    const std::vector<std::string> noted = host.entry->Params("battle");
    ASSERT_EQ(noted.size(), backend::EntryService::MAX_NOTED_CALLS);
    // The speeds run 1, 2, 3, 1 and so on, so the last call is recomputed from index `calls - 1`.
    // Finding it at the back shows that new calls still enter a full record.
    EXPECT_EQ(noted.back(), R"({"command":"changeBattleSpeed","speed":)" + std::to_string(1 + (calls - 1) % 3) + "}");
    // 700 << 10 is 716,800 characters of padding. The oversized call still takes its place in the
    // record, but as an empty string.
    host.Call("u1", "battle", R"({"command":"changeBattleSpeed","pad":")" + std::string(700 << 10, 'x') + R"("})");
    EXPECT_EQ(host.entry->Params("battle").back(), "");
}

// Run as a child by the kill loop below: state-changing commands until killed, each acknowledged
// change written to standard output once the backend answered it.
TEST_F(EntryPersistenceTest, KillLoopWorker) {
    // Without the variable the test skips itself. An ordinary run would otherwise enter the
    // endless loop below.
    const char* path = std::getenv(WORKER_DB);
    if (!path) GTEST_SKIP() << "run by KilledMidCommandsKeepsEveryAnsweredChangeAndNoHalfPurchase";
    PersistenceHost host(path);
    // The prefix has to be set together with the path. It differs in each round, so "k0-0" and
    // "k1-0" are different players in the shared database.
    const std::string prefix = std::getenv("ENTRY_PERSISTENCE_WORKER_PREFIX");
    // The loop has no exit of its own; the parent's kill ends it.
    for (int i = 0;; ++i) {
        const std::string uid = prefix + std::to_string(i);
        host.entry->SetGameData(uid, R"({"snowFoxBadge":600,"regimentData":{"regimentId":""}})");
        const int speed = 1 + i % 3;
        // Printed after the answer has arrived, because the parent treats each line as a promise
        // that the change is stored.
        if (Answered(host.Call(uid, "battle", R"({"command":"changeBattleSpeed","speed":)" + std::to_string(speed) + "}")))
            std::printf("speed %s %d\n", uid.c_str(), speed);
        const json::object created =
            host.Call(uid, "data", R"({"command":"regiment","operation":"create","name":")" + uid + "\"}");
        if (Answered(created)) std::printf("regiment %s %s\n", uid.c_str(), std::string(created.at("data").at("_id").as_string()).c_str());
        // Output to a pipe is buffered in blocks, and SIGKILL drops what is still in the buffer.
        // Without the flush the parent would wait for lines that had long been answered.
        std::fflush(stdout);
    }
}

TEST_F(EntryPersistenceTest, KilledMidCommandsKeepsEveryAnsweredChangeAndNoHalfPurchase) {
    // Four kills by default; the environment variable allows a longer run.
    const int kills = std::getenv("ENTRY_PERSISTENCE_KILLS") ? std::atoi(std::getenv("ENTRY_PERSISTENCE_KILLS")) : 4;
    // The fixed seed repeats the same line counts and delays in each run, though where exactly a
    // kill lands still depends on timing.
    std::mt19937 random(7);
    std::map<std::string, int> speeds;
    std::map<std::string, std::string> regiments;
    std::size_t acknowledged = 0;
    for (int round = 0; round < kills; ++round) {
        // All rounds use the same database, so each worker after the first opens the file as the
        // previous kill left it.
        const testsupport::SpawnedTest child = testsupport::SpawnSelf(
            "EntryPersistenceTest.KillLoopWorker",
            {std::string(WORKER_DB) + "=" + db, "ENTRY_PERSISTENCE_WORKER_PREFIX=k" + std::to_string(round) + "-"});
        ASSERT_NE(child.output, nullptr);
        // Killed once it has answered a few commands, at a moment that falls anywhere in one.
        FILE* lines = child.output;
        // Between 5 and 24 acknowledged lines.
        const int wanted = 5 + static_cast<int>(random() % 20);
        char line[256];
        int seen = 0;
        while (seen < wanted && std::fgets(line, sizeof line, lines)) {
            std::istringstream words(line);
            std::string kind, uid, value;
            words >> kind >> uid >> value;
            if (kind != "speed" && kind != "regiment") continue;  // the test runner's own lines
            ++seen;
            if (kind == "speed") speeds[uid] = std::stoi(value);
            if (kind == "regiment") regiments[uid] = value;
            ++acknowledged;
        }
        // Up to 2999 microseconds more. The worker keeps running meanwhile, so the kill can fall
        // before, inside or after a write.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(child.pid, SIGKILL);
        // What it answered before the kill counts too.
        while (std::fgets(line, sizeof line, lines)) {
            // This loop empties what the child had already flushed and ends when the killed
            // process no longer holds its end of the output.
            std::istringstream words(line);
            std::string kind, uid, value;
            words >> kind >> uid >> value;
            // A line cut by the kill has no end.
            if (std::string(line).back() != '\n' || (kind != "speed" && kind != "regiment")) continue;
            if (kind == "speed") speeds[uid] = std::stoi(value);
            if (kind == "regiment") regiments[uid] = value;
            ++acknowledged;
        }
        std::fclose(lines);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        // Guards against an empty pass: with no acknowledged change the checks below would have
        // nothing to compare.
        ASSERT_GE(seen, 1) << "the worker answered nothing";
    }
    PersistenceHost host(db);
    // A change the worker made but did not get to report is absent from the map, so it is not
    // demanded here.
    for (const auto& [uid, speed] : speeds) EXPECT_EQ(host.Stored(uid).at("battleSpeed").as_int64(), speed) << uid;
    const auto documents = host.Regiments();
    // An acknowledged founding needs both halves: the document, and the founder's state pointing
    // to it.
    for (const auto& [uid, id] : regiments) {
        EXPECT_EQ(documents.count(id), 1u) << uid;
        EXPECT_EQ(RegimentOf(host.Stored(uid)), id) << uid;
    }
    // No regiment without its founder's badges paid, no badges paid without the regiment.
    for (const auto& [id, doc] : documents) {
        // The founder is the first member. This loop goes over the stored documents, so it also
        // covers a founding that was cut off before its answer.
        const std::string founder(doc.at("members").as_array().at(0).at("uid").as_string());
        // `rfind` with position 0 tests for a prefix, here the "k" that starts each worker's
        // player ids.
        if (founder.rfind("k", 0) != 0) continue;  // a regiment of the fixtures
        const json::object state = host.Stored(founder);
        EXPECT_EQ(RegimentOf(state), id) << founder;
        EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 100) << founder;
    }
    // The opposite direction: a player whose badges are no longer 600 must have a regiment
    // document. If the state names none, `RegimentOf` gives an empty string, which should match no
    // document, and the check fails.
    for (const auto& [uid, speed] : speeds)
        if (host.Stored(uid).at("snowFoxBadge").as_int64() != 600) {
            EXPECT_EQ(documents.count(RegimentOf(host.Stored(uid))), 1u) << uid;
        }
    std::printf("%d kills, %zu answered changes kept, %zu regiments\n", kills, acknowledged, documents.size());
}

}  // namespace
