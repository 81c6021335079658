/*
 * Serves client requests on document collections and gives the backend's own code direct calls
 * that skip the access rules. Handle passes a request to Serve, which checks the collection name
 * and body, looks up the access rule and then calls the store for an add, count or query. Under
 * the Owner rule reads are narrowed by an extra condition on the owner member, the same member
 * that an add writes into the document. Refusals become replies with a code, while the direct
 * calls All and Add throw instead.
 */
#include "backend/Documents.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/string.hpp>

#include "backend/Protocol.hpp"
#include "engine/core/Log.hpp"

namespace backend {

namespace {
namespace json = boost::json;

// Bounds that keep a query's SQL and its bound values small: past them SQLite refuses the
// statement (expression depth, number of variables) and the request would fail late.
constexpr std::size_t MAX_CONDITIONS = 100;
// With 100 conditions of 100 values each, the conditions bind at most 100 * (1 path + 100 values)
// = 10100 parameters.
constexpr std::size_t MAX_IN_VALUES = 100;
constexpr std::size_t MAX_ORDER_BY = 10;

// Checks only shape and size; field names and operators are judged later by the store. Without a
// "where" the list stays empty and every document matches.
bool ReadConditions(const json::object& body, std::vector<Condition>& out) {
    auto* where = body.if_contains("where");
    if (!where) return true;
    if (!where->is_array() || where->as_array().size() > MAX_CONDITIONS) return false;
    for (const auto& c : where->as_array()) {
        if (!c.is_object()) return false;
        const auto& o = c.as_object();
        auto* field = o.if_contains("field");
        auto* op = o.if_contains("op");
        auto* value = o.if_contains("value");
        if (!field || !field->is_string() || !op || !op->is_string()) return false;
        if (value && value->is_array() && value->as_array().size() > MAX_IN_VALUES) return false;
        // A missing value is taken as null, so {"field":"a","op":"eq"} finds documents where a is
        // null or absent.
        out.push_back({std::string(field->as_string()), std::string(op->as_string()), value ? *value : json::value()});
    }
    return true;
}

// The store's own text names its schema: it goes to the server log only.
std::string StoreFailure(const std::string& detail, const std::string& requestId) {
    // The request id goes into the log line and the reply alike, so that a client's report can be
    // matched to the log.
    engine::Log::Error("backend " + requestId + ": database: " + detail);
    return Reply("DATABASE_ERROR", InternalError(requestId), "null", requestId);
}

// The document text with the owner's uid as its first member.
std::string WithOwner(std::string_view document, const std::string& uid) {
    // Splices text instead of rebuilding the JSON, which leaves the client's number texts alone.
    // For uid u1, {"a":1} becomes {"_openid":"u1","a":1}, and {} becomes {"_openid":"u1"} without
    // a comma. Serializing the uid as a JSON string adds its quotes and escapes. The document must
    // be an object that has no owner member yet, which Serve checks first.
    const auto open = document.find('{');
    const std::string member = "\"" + std::string(Documents::OWNER_FIELD) + "\":" + json::serialize(json::string(uid));
    const auto next = document.find_first_not_of(" \t\r\n", open + 1);
    const bool empty = next == std::string_view::npos || document[next] == '}';
    return std::string(document.substr(0, open + 1)) + member + (empty ? "" : ",") +
           std::string(document.substr(open + 1));
}
}  // namespace

void Documents::SetAccess(const std::string& collection, CollectionAccess access) {
    std::lock_guard lock(m_AccessMutex);
    m_Access[collection] = access;
}

CollectionAccess Documents::AccessOf(const std::string& collection) {
    std::lock_guard lock(m_AccessMutex);
    auto it = m_Access.find(collection);
    // A collection with no entry falls under Owner, so a forgotten setting shows a user only their
    // own documents.
    return it == m_Access.end() ? CollectionAccess::Owner : it->second;
}

std::string Documents::Handle(const std::string& env, const std::string& uid, const std::string& collection,
                              const std::string& action, std::string_view body, const std::string& requestId) {
    try {
        return Serve(env, uid, collection, action, body, requestId);
    } catch (const std::exception& e) {
        // Every std::exception that leaves Serve ends here, so the caller gets a reply rather than
        // a throw.
        return StoreFailure(e.what(), requestId);
    }
}

std::string Documents::Serve(const std::string& env, const std::string& uid, const std::string& collection,
                             const std::string& action, std::string_view body, const std::string& requestId) {
    if (!DocumentStore::ValidName(collection)) return Reply("INVALID_PARAM", "bad collection name", "null", requestId);
    auto request = ParseObject(body);
    if (!request) return Reply("INVALID_PARAM", "body is not a JSON object", "null", requestId);
    const CollectionAccess access = AccessOf(collection);
    // Every action but add counts as reading. An unknown action on a write-only collection is
    // therefore answered with PERMISSION_DENIED, not NOT_FOUND.
    const bool writing = action == "add";
    if ((writing && access == CollectionAccess::PublicRead) || (!writing && access == CollectionAccess::WriteOnly)) {
        return Reply("PERMISSION_DENIED", std::string(writing ? "collection is read-only" : "collection is write-only"),
                     "null", requestId);
    }
    std::string error;
    if (writing) {
        auto* doc = request->if_contains("document");
        if (!doc || !doc->is_object()) return Reply("INVALID_PARAM", "missing document", "null", requestId);
        // The server splices its own member in below, so one from the client would appear twice.
        if (doc->as_object().contains(OWNER_FIELD))
            return Reply("INVALID_PARAM", std::string(OWNER_FIELD) + " is set by the server", "null", requestId);
        // The document itself is taken from the text, where its numbers are as the client wrote them.
        auto added = m_Store.Add(env, collection, WithOwner(MemberJson(body, "document").value_or("{}"), uid));
        if (added.status == AddOutcome::Status::IdTaken) return Reply("CONFLICT", added.text, "null", requestId);
        if (added.status == AddOutcome::Status::Invalid) return Reply("INVALID_PARAM", added.text, "null", requestId);
        return Reply("", "", json::serialize(json::object{{"_id", added.text}}), requestId);
    }
    DocumentQuery query;
    if (!ReadConditions(*request, query.where)) return Reply("INVALID_PARAM", "bad where", "null", requestId);
    // Conditions are joined with AND, so whatever the client sent can only narrow this one. It
    // must be added before the count branch so that totals follow the same rule as queries.
    if (access == CollectionAccess::Owner) query.where.push_back({OWNER_FIELD, "eq", json::value(json::string(uid))});
    if (action == "count") {
        auto n = m_Store.Count(env, collection, query.where, error);
        if (!n) return Reply("INVALID_PARAM", error, "null", requestId);
        return Reply("", "", json::serialize(json::object{{"total", *n}}), requestId);
    }
    if (action != "query") return Reply("NOT_FOUND", "no such route", "null", requestId);
    // Only an integer is accepted; 10.5 or "10" gives the fallback without an error.
    auto number = [&](const char* key, std::int64_t fallback) {
        auto* v = request->if_contains(key);
        return v && v->is_int64() ? v->as_int64() : fallback;
    };
    query.skip = std::max<std::int64_t>(0, number("skip", 0));
    // A limit of 5000 becomes 1000, and -1 becomes 0, which returns an empty array.
    query.limit = std::clamp<std::int64_t>(number("limit", 100), 0, 1000);
    // An orderBy that isn't an array is ignored, while a bad entry inside an array refuses the
    // request.
    if (auto* order = request->if_contains("orderBy"); order && order->is_array()) {
        if (order->as_array().size() > MAX_ORDER_BY) return Reply("INVALID_PARAM", "bad orderBy", "null", requestId);
        for (const auto& o : order->as_array()) {
            auto* f = o.is_object() ? o.as_object().if_contains("field") : nullptr;
            auto* d = o.is_object() ? o.as_object().if_contains("direction") : nullptr;
            if (!f || !f->is_string()) return Reply("INVALID_PARAM", "bad orderBy", "null", requestId);
            // Any direction but the exact text "desc" sorts ascending.
            query.orderBy.push_back({std::string(f->as_string()), d && d->is_string() && d->as_string() == "desc"});
        }
    }
    auto docs = m_Store.Find(env, collection, query, error);
    if (!docs) return Reply("INVALID_PARAM", error, "null", requestId);
    return Reply("", "", *docs, requestId);
}

std::string Documents::All(const std::string& env, const std::string& collection) {
    std::string error;
    DocumentQuery query;
    // The largest integer stands for no limit, since the query's default would stop at 100
    // documents.
    query.limit = std::numeric_limits<std::int64_t>::max();
    auto docs = m_Store.Find(env, collection, query, error);
    if (!docs) throw std::invalid_argument(error);
    return *docs;
}

// Stores the document as given, without adding an owner. If it has no _openid, clients can't find
// it under the Owner rule, but Replace and Remove can reach it.
std::string Documents::Add(const std::string& env, const std::string& collection, std::string_view document) {
    auto added = m_Store.Add(env, collection, document);
    if (added.status != AddOutcome::Status::Added) throw std::invalid_argument(added.text);
    return added.text;
}

}  // namespace backend
