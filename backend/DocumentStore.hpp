// The document database of the local backend: JSON documents per environment and collection in
// SQLite, queried with parameterised SQL only. Documents are kept as JSON text with their number
// texts as they came.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/value.hpp>

struct sqlite3;

namespace backend {

struct Condition {
    std::string field;  // dotted path of letters, digits and '_'
    std::string op;     // eq, neq, gt, gte, lt, lte, in
    boost::json::value value;
};

struct OrderBy {
    std::string field;
    bool descending = false;
};

struct DocumentQuery {
    std::vector<Condition> where;
    std::vector<OrderBy> orderBy;
    std::int64_t skip = 0;
    std::int64_t limit = 100;
};

// What an add did: the new document's id, or why the document was refused.
struct AddOutcome {
    enum class Status { Added, Invalid, IdTaken };
    Status status = Status::Added;
    std::string text;  // the id when added, else the reason
};

// An `_id` is unique per environment, collection and owner (the document's `_openid` text, or
// none), so that one user's ids neither collide with nor reveal another's.
class DocumentStore {
public:
    // ":memory:" keeps the documents in memory. A file of the earlier layout (ids unique per
    // collection) is migrated in place; one of a later layout than this code knows is refused.
    explicit DocumentStore(const std::string& path);
    ~DocumentStore();
    DocumentStore(const DocumentStore&) = delete;
    DocumentStore& operator=(const DocumentStore&) = delete;

    // Adds `document` (the JSON text of an object); gives it an "_id" when it has none. Every
    // method throws when SQLite itself fails: that text names the schema and is not for clients.
    AddOutcome Add(const std::string& env, const std::string& collection, std::string_view document);
    // The JSON array text of the documents, in insertion order unless ordered; nothing on a bad
    // query (error set).
    std::optional<std::string> Find(const std::string& env, const std::string& collection, const DocumentQuery& query,
                                    std::string& error);
    std::optional<std::int64_t> Count(const std::string& env, const std::string& collection,
                                      const std::vector<Condition>& where, std::string& error);
    // Writes `document` (an object with a text "_id" and no owner) over the ownerless document of
    // that id, keeping its place; false when there is none or the text is no such object.
    bool Replace(const std::string& env, const std::string& collection, std::string_view document);
    // Removes the ownerless document `id`; false when there is none.
    bool Remove(const std::string& env, const std::string& collection, const std::string& id);

    // The kept state beside the documents: one JSON text per kind (what it is) and key (whose).
    void PutState(const std::string& kind, const std::string& key, std::string_view body);
    void EraseState(const std::string& kind, const std::string& key);
    // Every text of a kind, by key.
    std::map<std::string, std::string> States(const std::string& kind);

    // Runs `body` as one transaction: every statement in it (from this thread) is kept, or none is
    // when it throws. Other threads' statements wait until it ends; a nested call joins the outer one.
    void Transact(const std::function<void()>& body);
    // Holds the store for this thread across statements and transactions.
    std::unique_lock<std::recursive_mutex> Hold() { return std::unique_lock(m_Mutex); }

    static bool ValidName(const std::string& name);
    static bool ValidField(const std::string& field);

    // The member that names a document's owner.
    static constexpr const char* OWNER_FIELD = "_openid";
    // The layout this code writes (SQLite's user_version).
    static constexpr int SCHEMA_VERSION = 2;

private:
    void Execute(const char* sql);
    // Brings a file of an earlier layout to SCHEMA_VERSION.
    void Migrate();

    std::recursive_mutex m_Mutex;
    int m_Depth = 0;  // of Transact calls, m_Mutex held
    sqlite3* m_Db = nullptr;
};

}  // namespace backend
