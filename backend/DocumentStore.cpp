/*
 * Turns document and state calls into prepared SQLite statements. A statement fills its parameters
 * strictly in the order they are bound, so BuildWhere hands back SQL text together with a list of
 * binders, and Find and Count run that list after binding env and collection. The public calls
 * check and parse their input before they take m_Mutex, then prepare, step and read under it. The
 * mutex is recursive, which lets them run inside Transact on the same thread. Bad input comes back
 * as a status, an error text or false, while a failing SQLite call is thrown.
 */
#include "backend/DocumentStore.hpp"

#include <array>
#include <cctype>
#include <functional>
#include <stdexcept>

#include <sqlite3.h>
#include <boost/json/value.hpp>

#include "engine/crypto/Random.hpp"
#include "engine/json/Value.hpp"

namespace backend {

namespace {
namespace json = boost::json;

// One prepared statement; finalised on scope exit.
class Statement {
public:
    // When the prepare fails the constructor throws, so the destructor won't run; SQLite leaves
    // the handle null in that case and nothing leaks.
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_Stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_Stmt); }
    // A copy would finalise the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so callers may bind temporaries.
        // The index is raised first because SQLite numbers parameters from 1.
        sqlite3_bind_text(m_Stmt, ++m_Index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(std::int64_t n) { sqlite3_bind_int64(m_Stmt, ++m_Index, n); }
    // Binds a JSON scalar as the SQL type that json_extract gives for the same value, so that
    // comparisons match. Booleans become 1 or 0, since json_extract reads true as 1. Null ends in
    // the last branch, as would an object or array, which BuildWhere refuses beforehand.
    void Bind(const json::value& v) {
        if (v.is_string()) Bind(std::string(v.as_string()));
        else if (v.is_int64()) Bind(v.as_int64());
        else if (v.is_uint64()) Bind(static_cast<std::int64_t>(v.as_uint64()));
        else if (v.is_double()) sqlite3_bind_double(m_Stmt, ++m_Index, v.as_double());
        else if (v.is_bool()) Bind(std::int64_t(v.as_bool() ? 1 : 0));
        else sqlite3_bind_null(m_Stmt, ++m_Index);
    }
    int Step() { return sqlite3_step(m_Stmt); }
    std::string Text(int col) {
        // The text must be fetched before its byte count, because the fetch may convert the column
        // and change the length. Using the count keeps embedded zero bytes; an SQL NULL reads as
        // an empty string.
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_Stmt, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_Stmt, col))) : std::string();
    }
    std::int64_t Int(int col) { return sqlite3_column_int64(m_Stmt, col); }

private:
    sqlite3_stmt* m_Stmt = nullptr;
    int m_Index = 0;
};

constexpr std::size_t ID_BYTES = 12;
// Nesting limit handed to the JSON parser by Add and Replace.
constexpr std::size_t MAX_DEPTH = 64;

bool Scalar(const json::value& v) { return !v.is_object() && !v.is_array(); }

// Appends the SQL of the conditions; values and paths become parameters, bound by `bind`.
bool BuildWhere(const std::vector<Condition>& where, std::string& sql,
                std::vector<std::function<void(Statement&)>>& binds, std::string& error) {
    // Only these fixed texts reach the SQL. The caller's operator name is compared with them and
    // never pasted in.
    static const std::array<std::pair<const char*, const char*>, 6> OPS{
        {{"eq", " = ?"}, {"neq", " <> ?"}, {"gt", " > ?"}, {"gte", " >= ?"}, {"lt", " < ?"}, {"lte", " <= ?"}}};
    for (const auto& c : where) {
        // The field becomes part of a JSON path, so its characters are checked before the path is
        // built. On this and the later failures sql and binds may be half filled; the callers then
        // drop both.
        if (!DocumentStore::ValidField(c.field)) {
            error = "invalid field name";
            return false;
        }
        std::string path = "$." + c.field;
        // Each condition adds its path parameter first and its values after it, and the binders
        // are pushed in that same order. For age gte 18 the SQL gains " AND json_extract(body, ?)
        // >= ?" and the binders supply "$.age", then 18.
        sql += " AND json_extract(body, ?)";
        binds.push_back([path](Statement& s) { s.Bind(path); });
        if (c.op == "in") {
            // An empty list is refused here, so an "in" condition has at least one value to
            // compare with.
            if (!c.value.is_array() || c.value.as_array().empty()) {
                error = "in needs a non-empty array";
                return false;
            }
            sql += " IN (";
            for (std::size_t i = 0; i < c.value.as_array().size(); ++i) {
                const auto& v = c.value.as_array()[i];
                if (!Scalar(v)) {
                    error = "in needs scalar values";
                    return false;
                }
                sql += i ? ", ?" : "?";
                // The value is captured by copy, so the binder doesn't depend on the condition
                // list staying alive.
                binds.push_back([v](Statement& s) { s.Bind(v); });
            }
            sql += ")";
            continue;
        }
        if (!Scalar(c.value)) {
            error = "condition value must be a scalar";
            return false;
        }
        // In SQL a comparison with NULL is never true, so equality with null needs its own form.
        // json_extract gives NULL both for a JSON null and for an absent member, so eq null
        // matches either. For the same reason neq with a real value leaves out documents that lack
        // the field.
        if (c.value.is_null() && (c.op == "eq" || c.op == "neq")) {
            sql += c.op == "eq" ? " IS NULL" : " IS NOT NULL";
            continue;
        }
        const char* op = nullptr;
        for (const auto& [name, text] : OPS)
            if (c.op == name) op = text;
        if (!op) {
            error = "unknown operator";
            return false;
        }
        sql += op;
        binds.push_back([v = c.value](Statement& s) { s.Bind(v); });
    }
    return true;
}
}  // namespace

DocumentStore::DocumentStore(const std::string& path) {
    // SQLite can hand back a handle even when opening fails. It must still be closed, and its
    // message has to be copied before that.
    if (sqlite3_open(path.c_str(), &m_Db) != SQLITE_OK) {
        std::string message = m_Db ? sqlite3_errmsg(m_Db) : "cannot open database";
        sqlite3_close(m_Db);
        throw std::runtime_error(message);
    }
    // The destructor doesn't run for a constructor that throws, so the handle is closed here.
    try {
        Migrate();
        // Committed transactions survive a killed process; WAL lets a commit skip the full sync.
        if (path != ":memory:") {
            // Run after Migrate has committed, because SQLite can't switch to WAL inside a
            // transaction.
            Execute("PRAGMA journal_mode = WAL");
            Execute("PRAGMA synchronous = NORMAL");
        }
    } catch (...) {
        sqlite3_close(m_Db);
        throw;
    }
}

// For SQL without parameters or results. It takes no lock itself: Transact calls it with m_Mutex
// held, and the constructor before the object can be shared. SQLite allocates the message, so it
// is copied and freed before the throw.
void DocumentStore::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_Db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(m_Db);
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

// Runs the whole upgrade in one transaction, so a failure leaves the file in its earlier layout.
// The steps build on each other: version 0 goes through both blocks, version 1 only gains
// entry_state, and version 2 changes nothing.
void DocumentStore::Migrate() {
    const std::string table =
        "CREATE TABLE documents (seq INTEGER PRIMARY KEY AUTOINCREMENT, env TEXT NOT NULL, collection TEXT NOT NULL, "
        "owner TEXT NOT NULL, id TEXT NOT NULL, body TEXT NOT NULL, UNIQUE(env, collection, owner, id))";
    // The owner as Add reads it: the owner member when it is a text.
    const std::string path = std::string("'$.") + OWNER_FIELD + "'";
    // A member of another type, such as a number, gives '' just as Add leaves the owner empty, so
    // old rows and new ones follow one rule.
    const std::string owner = "CASE WHEN json_type(body, " + path + ") = 'text' THEN json_extract(body, " + path +
                              ") ELSE '' END";
    // IMMEDIATE takes the write lock before the version is read, so a second process can't migrate
    // the same file between the check and the changes.
    Execute("BEGIN IMMEDIATE");
    try {
        // Each statement is finalised before the next one changes the tables.
        auto number = [this](const char* sql) {
            Statement s(m_Db, sql);
            return s.Step() == SQLITE_ROW ? s.Int(0) : 0;
        };
        const auto found = number("PRAGMA user_version");
        if (found > SCHEMA_VERSION) {
            throw std::runtime_error("document database layout " + std::to_string(found) +
                                     " is newer than this backend's " + std::to_string(SCHEMA_VERSION));
        }
        if (found < 1) {
            // A new file and a layout 0 file both report version 0; the presence of the documents
            // table tells them apart.
            if (number("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'documents'") > 0) {
                // Layout 0 had ids unique per collection: the rows move to the new table in order.
                Execute("ALTER TABLE documents RENAME TO documents_layout0");
                // The old table had to be renamed first to free its name. The copy keeps each seq,
                // and with it the insertion order that Find sorts by.
                Execute(table.c_str());
                Execute(("INSERT INTO documents (seq, env, collection, owner, id, body) SELECT seq, env, collection, " +
                         owner + ", id, body FROM documents_layout0 ORDER BY seq")
                            .c_str());
                Execute("DROP TABLE documents_layout0");
            } else {
                Execute(table.c_str());
            }
        }
        if (found < 2) {
            // Layout 2 keeps the entry service's state beside the documents.
            Execute("CREATE TABLE entry_state (kind TEXT NOT NULL, key TEXT NOT NULL, body TEXT NOT NULL, "
                    "PRIMARY KEY (kind, key))");
            Execute(("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION)).c_str());
        }
        Execute("COMMIT");
    } catch (...) {
        // Called directly rather than through Execute, so that a failing rollback can't replace
        // the exception being passed on.
        sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

DocumentStore::~DocumentStore() { sqlite3_close(m_Db); }

bool DocumentStore::ValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // The character is unsigned because isalnum is undefined for negative values.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

bool DocumentStore::ValidField(const std::string& field) {
    if (field.empty() || field.size() > 128 || field.front() == '.' || field.back() == '.') return false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(field[i]);
        // The first character is known not to be a dot, so i is at least 1 whenever field[i - 1]
        // is read. "a.b" passes, while "a..b", ".a" and "a." fail.
        if (c == '.' && field[i - 1] == '.') return false;
        if (!std::isalnum(c) && c != '_' && c != '.') return false;
    }
    return true;
}

// Settles the id, the owner and the stored text before taking the lock, so that parsing doesn't
// hold up other threads. The id and owner are kept twice, in their columns for the unique key and
// in the body for queries.
AddOutcome DocumentStore::Add(const std::string& env, const std::string& collection, std::string_view document) {
    std::string error;
    engine::json::Document parsed;
    if (!parsed.Parse(document, MAX_DEPTH, error)) return {AddOutcome::Status::Invalid, error};
    engine::json::Value root = parsed.Root();
    if (!root.IsObject()) return {AddOutcome::Status::Invalid, "document is not a JSON object"};
    std::string id;
    auto given = root.Find("_id");
    if (given) {
        if (!given->IsString() || given->Text().empty())
            return {AddOutcome::Status::Invalid, "_id must be a non-empty string"};
        id = std::string(given->Text());
    } else {
        id = engine::crypto::RandomHex(ID_BYTES);
    }
    std::string owner;
    // An _openid that isn't a string stays in the body, but the row counts as ownerless.
    if (auto member = root.Find(OWNER_FIELD); member && member->IsString()) owner = std::string(member->Text());
    // Stored as written, number texts and all; a generated id goes first.
    std::string body;
    engine::json::Options options;
    engine::json::Writer w(body, options);
    w.BeginObject();
    // A given _id is copied with the other members below; writing it here as well would double it.
    if (!given) {
        w.Key("_id");
        w.String(id);
    }
    for (std::size_t i = 0; i < root.Size(); ++i) {
        w.Key(root[i].Key());
        engine::json::CopyValue(w, root[i]);
    }
    w.EndObject();
    std::lock_guard lock(m_Mutex);
    Statement s(m_Db, "INSERT INTO documents (env, collection, owner, id, body) VALUES (?, ?, ?, ?, ?)");
    s.Bind(env);
    s.Bind(collection);
    s.Bind(owner);
    s.Bind(id);
    s.Bind(body);
    const int rc = s.Step();
    // The extended code separates a taken id from other constraint failures, which are thrown as
    // database errors.
    if (rc == SQLITE_CONSTRAINT && sqlite3_extended_errcode(m_Db) == SQLITE_CONSTRAINT_UNIQUE)
        return {AddOutcome::Status::IdTaken, "a document with this _id exists"};
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_Db));
    return {AddOutcome::Status::Added, id};
}

std::optional<std::string> DocumentStore::Find(const std::string& env, const std::string& collection,
                                               const DocumentQuery& query, std::string& error) {
    std::string sql = "SELECT body FROM documents WHERE env = ? AND collection = ?";
    std::vector<std::function<void(Statement&)>> binds;
    if (!BuildWhere(query.where, sql, binds, error)) return std::nullopt;
    // The binders for the sort paths follow those of the conditions, matching their place in the
    // SQL. One condition and one sort field give the parameter order env, collection, condition
    // path, condition value, sort path, limit, skip.
    sql += " ORDER BY ";
    for (const auto& o : query.orderBy) {
        if (!ValidField(o.field)) {
            error = "invalid field name";
            return std::nullopt;
        }
        sql += o.descending ? "json_extract(body, ?) DESC, " : "json_extract(body, ?) ASC, ";
        binds.push_back([path = "$." + o.field](Statement& s) { s.Bind(path); });
    }
    // The closing seq settles ties between equal sort values, so pages cut by limit and offset
    // have a fixed order.
    sql += "seq LIMIT ? OFFSET ?";
    std::lock_guard lock(m_Mutex);
    Statement s(m_Db, sql);
    s.Bind(env);
    s.Bind(collection);
    for (auto& b : binds) b(s);
    s.Bind(query.limit);
    s.Bind(query.skip);
    // The stored texts are compact JSON written by Add: they are joined as they are.
    std::string out = "[";
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
        // More than the opening bracket means a document came before, so a comma is due. With no
        // rows the result is "[]".
        if (out.size() > 1) out += ',';
        out += s.Text(0);
    }
    // The loop also ends on an error, and the check keeps a partly read list from passing as
    // complete.
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_Db));
    return out + "]";
}

std::optional<std::int64_t> DocumentStore::Count(const std::string& env, const std::string& collection,
                                                 const std::vector<Condition>& where, std::string& error) {
    std::string sql = "SELECT COUNT(*) FROM documents WHERE env = ? AND collection = ?";
    std::vector<std::function<void(Statement&)>> binds;
    if (!BuildWhere(where, sql, binds, error)) return std::nullopt;
    std::lock_guard lock(m_Mutex);
    Statement s(m_Db, sql);
    s.Bind(env);
    s.Bind(collection);
    for (auto& b : binds) b(s);
    // COUNT gives one row even when nothing matches, so anything but a row is a failure.
    if (s.Step() != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(m_Db));
    return s.Int(0);
}

bool DocumentStore::Replace(const std::string& env, const std::string& collection, std::string_view document) {
    std::string error;
    engine::json::Document parsed;
    if (!parsed.Parse(document, MAX_DEPTH, error) || !parsed.Root().IsObject()) return false;
    engine::json::Value root = parsed.Root();
    auto given = root.Find("_id");
    // An owner member of any type is refused, because the UPDATE reaches only rows whose owner is
    // empty.
    if (!given || !given->IsString() || given->Text().empty() || root.Find(OWNER_FIELD)) return false;
    std::string body;
    engine::json::Options options;
    engine::json::Writer w(body, options);
    engine::json::CopyValue(w, root);
    std::lock_guard lock(m_Mutex);
    Statement s(m_Db, "UPDATE documents SET body = ? WHERE env = ? AND collection = ? AND owner = '' AND id = ?");
    s.Bind(body);
    s.Bind(env);
    s.Bind(collection);
    s.Bind(std::string(given->Text()));
    if (s.Step() != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_Db));
    // Read under the same lock as the UPDATE, since the count belongs to the connection's latest
    // change. A matched row counts even if its text stays the same.
    return sqlite3_changes(m_Db) > 0;
}

bool DocumentStore::Remove(const std::string& env, const std::string& collection, const std::string& id) {
    std::lock_guard lock(m_Mutex);
    Statement s(m_Db, "DELETE FROM documents WHERE env = ? AND collection = ? AND owner = '' AND id = ?");
    s.Bind(env);
    s.Bind(collection);
    s.Bind(id);
    if (s.Step() != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_Db));
    return sqlite3_changes(m_Db) > 0;
}

void DocumentStore::PutState(const std::string& kind, const std::string& key, std::string_view body) {
    std::lock_guard lock(m_Mutex);
    // The pair (kind, key) is the primary key, so a second put replaces the body instead of
    // failing.
    Statement s(m_Db, "INSERT INTO entry_state (kind, key, body) VALUES (?, ?, ?) "
                      "ON CONFLICT (kind, key) DO UPDATE SET body = excluded.body");
    s.Bind(kind);
    s.Bind(key);
    s.Bind(std::string(body));
    if (s.Step() != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_Db));
}

// Erasing a key that isn't there is no error.
void DocumentStore::EraseState(const std::string& kind, const std::string& key) {
    std::lock_guard lock(m_Mutex);
    Statement s(m_Db, "DELETE FROM entry_state WHERE kind = ? AND key = ?");
    s.Bind(kind);
    s.Bind(key);
    if (s.Step() != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_Db));
}

std::map<std::string, std::string> DocumentStore::States(const std::string& kind) {
    std::lock_guard lock(m_Mutex);
    Statement s(m_Db, "SELECT key, body FROM entry_state WHERE kind = ?");
    s.Bind(kind);
    std::map<std::string, std::string> out;
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) out.emplace(s.Text(0), s.Text(1));
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_Db));
    return out;
}

void DocumentStore::Transact(const std::function<void()>& body) {
    std::lock_guard lock(m_Mutex);
    // The mutex is held for the whole transaction, so a depth above zero can only be this thread's
    // own outer call. An exception from a nested body undoes the work only once it leaves the
    // outermost one.
    if (m_Depth > 0) {
        body();
        return;
    }
    // Stands before the try: if BEGIN fails, the depth is still 0 and there is nothing to roll
    // back.
    Execute("BEGIN IMMEDIATE");
    ++m_Depth;
    try {
        body();
        --m_Depth;
        Execute("COMMIT");
    } catch (...) {
        // If COMMIT is what threw, the depth was already lowered, and lowering it again would make
        // it negative.
        if (m_Depth > 0) --m_Depth;
        sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace backend
