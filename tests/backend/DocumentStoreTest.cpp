/*
 * Exercises the document store against real SQLite files and against an in-memory database. The
 * file tests write an older layout through a raw connection, open it with DocumentStore so that it
 * migrates, and then read it back both through the store and through raw SQL. They share one path
 * per test, and a store is closed before the raw connection looks at its file. The last test needs
 * no file and walks through the outcomes of Add.
 */
#include <unistd.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "backend/DocumentStore.hpp"

namespace {

using backend::AddOutcome;
using backend::DocumentStore;

// A database file written as the earlier layout wrote it (ids unique per collection).
class DocumentStoreFileTest : public ::testing::Test {
protected:
    // The process id and the test name make the path unique, so tests running side by side do not
    // share a file. A file left by an aborted run under the same name is removed first, since the
    // CREATE TABLE statements expect an empty database.
    void SetUp() override {
        path = std::filesystem::temp_directory_path() /
               ("document-store-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(path);
    }
    void TearDown() override { std::filesystem::remove(path); }

    // Runs one or more statements on a connection of its own, which is closed again before a store
    // opens the file.
    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
        // The message was allocated by SQLite and has to go back through sqlite3_free, which
        // accepts null when there was no error.
        sqlite3_free(message);
        sqlite3_close(db);
    }
    std::string Text(const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }
    // This layout has no owner column and never sets user_version, which therefore stays 0. The
    // rows are spliced in after VALUES, so they must be complete tuples separated by commas.
    void WriteEarlierLayout(const std::string& rows) {
        Sql("CREATE TABLE documents (seq INTEGER PRIMARY KEY AUTOINCREMENT, env TEXT NOT NULL, "
            "collection TEXT NOT NULL, id TEXT NOT NULL, body TEXT NOT NULL, UNIQUE(env, collection, id));"
            "INSERT INTO documents (env, collection, id, body) VALUES " +
            rows);
    }
    // Returns the error text in place of the documents when Find fails, so the reason appears in
    // the failed comparison.
    static std::string All(DocumentStore& store, const std::string& collection) {
        std::string error;
        return store.Find("game", collection, {}, error).value_or(error);
    }

    std::filesystem::path path;
};

// The gold value has thirty digits, more than a 64-bit integer or a double can hold exactly, so
// finding it unchanged shows that bodies are not rewritten through a number type.
TEST_F(DocumentStoreFileTest, AFileOfTheEarlierLayoutIsMigratedWithItsDocumentsInOrder) {
    WriteEarlierLayout(R"(('game', 'mail', 'same', '{"_id":"same","_openid":"u1","gold":123456789012345678901234567890}'),)"
                       R"(('game', 'server_config', 'main', '{"_id":"main","v":1}'),)"
                       R"(('game', 'mail', 'x', '{"_id":"x","_openid":"u2"}'))");
    {
        DocumentStore store(path.string());
        EXPECT_EQ(All(store, "mail"),
                  R"([{"_id":"same","_openid":"u1","gold":123456789012345678901234567890},{"_id":"x","_openid":"u2"}])");
        EXPECT_EQ(All(store, "server_config"), R"([{"_id":"main","v":1}])");
        // Under the old layout this id would have clashed. After migration ids are unique per
        // owner, so "u2" may have its own "same", while "u1" may not have a second and the
        // ownerless "main" is still taken.
        EXPECT_EQ(store.Add("game", "mail", R"({"_openid":"u2","_id":"same"})").status, AddOutcome::Status::Added);
        EXPECT_EQ(store.Add("game", "mail", R"({"_openid":"u1","_id":"same"})").status, AddOutcome::Status::IdTaken);
        EXPECT_EQ(store.Add("game", "server_config", R"({"_id":"main"})").status, AddOutcome::Status::IdTaken);
    }
    EXPECT_EQ(Text("PRAGMA user_version"), std::to_string(DocumentStore::SCHEMA_VERSION));
    // Opened again, the file is read as it stands.
    DocumentStore again(path.string());
    std::string error;
    // Three are the two migrated mails and the one added before the file was closed.
    EXPECT_EQ(again.Count("game", "mail", {}, error), 3);
    // The refusal shows that the migrated row "x" was filed under "u2", the owner named in its
    // body.
    EXPECT_EQ(again.Add("game", "mail", R"({"_openid":"u2","_id":"x"})").status, AddOutcome::Status::IdTaken);
}

// Layout 1 (ids unique per owner, no kept state) gains the state table and keeps its documents.
TEST_F(DocumentStoreFileTest, AFileOfLayoutOneKeepsItsDocumentsAndGainsTheKeptState) {
    // The regiment row has no _openid and is stored with an empty owner, while the mail row's
    // owner repeats its _openid. Setting user_version to 1 is what marks the file as this layout.
    Sql("CREATE TABLE documents (seq INTEGER PRIMARY KEY AUTOINCREMENT, env TEXT NOT NULL, collection TEXT NOT NULL, "
        "owner TEXT NOT NULL, id TEXT NOT NULL, body TEXT NOT NULL, UNIQUE(env, collection, owner, id));"
        R"(INSERT INTO documents (env, collection, owner, id, body) VALUES ('game', 'regiment', '', 'r1', '{"_id":"r1","name":"雪狐"}'),)"
        R"(('game', 'mail', 'u1', 'm', '{"_id":"m","_openid":"u1"}');)"
        "PRAGMA user_version = 1;");
    {
        DocumentStore store(path.string());
        EXPECT_EQ(All(store, "regiment"), R"([{"_id":"r1","name":"雪狐"}])");
        EXPECT_EQ(All(store, "mail"), R"([{"_id":"m","_openid":"u1"}])");
        EXPECT_TRUE(store.States("game").empty());
        store.PutState("game", "u1", R"({"gold":"5"})");
        store.Transact([&] { store.PutState("game", "u2", "{}"); });
        // The write of gold "9" happens inside a transaction that then throws. The exception must
        // reach the caller and the write must be undone, so the reopened file below still has "5"
        // for "u1", beside the committed "u2".
        EXPECT_THROW(store.Transact([&] {
            store.PutState("game", "u1", R"({"gold":"9"})");
            throw std::runtime_error("half done");
        }),
                     std::runtime_error);
    }
    EXPECT_EQ(Text("PRAGMA user_version"), std::to_string(DocumentStore::SCHEMA_VERSION));
    DocumentStore again(path.string());
    EXPECT_EQ(again.States("game"), (std::map<std::string, std::string>{{"u1", R"({"gold":"5"})"}, {"u2", "{}"}}));
    EXPECT_EQ(All(again, "regiment"), R"([{"_id":"r1","name":"雪狐"}])");
}

// Covers two refusals: a row whose body cannot be parsed during migration, and a version number
// above the one this store knows.
TEST_F(DocumentStoreFileTest, AFileThatCannotBeMigratedOrIsOfALaterLayoutIsRefusedAndLeftAsItWas) {
    WriteEarlierLayout(R"(('game', 'mail', 'bad', 'not json'))");
    EXPECT_THROW(DocumentStore(path.string()), std::runtime_error);
    // The version is still 0 and the row still there, so a migration that fails midway leaves
    // nothing behind.
    EXPECT_EQ(Text("PRAGMA user_version"), "0");
    EXPECT_EQ(Text("SELECT body FROM documents WHERE id = 'bad'"), "not json");

    std::filesystem::remove(path);
    Sql("PRAGMA user_version = " + std::to_string(DocumentStore::SCHEMA_VERSION + 1));
    // A try block is used instead of EXPECT_THROW because the wording of the exception is checked
    // too.
    try {
        DocumentStore later(path.string());
        ADD_FAILURE() << "a later layout was opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
    // The file had a version number but no tables. A count of 0 shows that the store refused
    // before creating its own.
    EXPECT_EQ(Text("SELECT COUNT(*) FROM sqlite_master"), "0");
}

TEST(DocumentStoreTest, IdsAreUniquePerOwnerAndAnAddSaysWhyItRefused) {
    DocumentStore store(":memory:");
    // On success the text is the document's id, otherwise the reason for the refusal.
    struct Case {
        const char* document;
        AddOutcome::Status status;
        const char* text;
    };
    // The cases run in order on one store and build on each other: the fourth is refused because
    // of the first, the fifth because of the third. An _openid that is not a string counts as no
    // owner, so the "b" stored with 7 blocks the later "b" that has none.
    const Case cases[] = {
        {R"({"_id":"a","_openid":"u1"})", AddOutcome::Status::Added, "a"},
        {R"({"_id":"a","_openid":"u2"})", AddOutcome::Status::Added, "a"},
        {R"({"_id":"a"})", AddOutcome::Status::Added, "a"},
        {R"({"_id":"a","_openid":"u1","n":2})", AddOutcome::Status::IdTaken, "a document with this _id exists"},
        {R"({"_id":"a"})", AddOutcome::Status::IdTaken, "a document with this _id exists"},
        {R"({"_id":"b","_openid":7})", AddOutcome::Status::Added, "b"},
        {R"({"_id":"b"})", AddOutcome::Status::IdTaken, "a document with this _id exists"},
        {R"({"_id":1})", AddOutcome::Status::Invalid, "_id must be a non-empty string"},
        {"[1]", AddOutcome::Status::Invalid, "document is not a JSON object"},
    };
    for (const auto& c : cases) {
        auto added = store.Add("game", "mail", c.document);
        EXPECT_EQ(added.status, c.status) << c.document;
        EXPECT_EQ(added.text, c.text) << c.document;
    }
    // The same owner and id are free again in another environment or another collection.
    EXPECT_EQ(store.Add("other", "mail", R"({"_id":"a","_openid":"u1"})").status, AddOutcome::Status::Added);
    EXPECT_EQ(store.Add("game", "things", R"({"_id":"a","_openid":"u1"})").status, AddOutcome::Status::Added);
}

}  // namespace
