// The document routes of the local backend (add, query, count) over the SQLite document store.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "backend/DocumentStore.hpp"
#include "backend/LocalBackend.hpp"

namespace backend {

class Documents {
public:
    Documents(const std::string& databasePath, std::map<std::string, CollectionAccess> access)
        : m_Store(databasePath), m_Access(std::move(access)) {}

    // The reply of /database/<collection>/<action> for the signed-in `uid`, under the collection's rule.
    std::string Handle(const std::string& env, const std::string& uid, const std::string& collection,
                       const std::string& action, std::string_view body, const std::string& requestId);
    // Seeds a document past the rules; throws when it is refused.
    std::string Add(const std::string& env, const std::string& collection, std::string_view document);
    // Every document of the collection, past the rules.
    std::string All(const std::string& env, const std::string& collection);
    // Past the rules: an ownerless document written over or removed by its id.
    bool Replace(const std::string& env, const std::string& collection, std::string_view document) {
        return m_Store.Replace(env, collection, document);
    }
    bool Remove(const std::string& env, const std::string& collection, const std::string& id) {
        return m_Store.Remove(env, collection, id);
    }
    void SetAccess(const std::string& collection, CollectionAccess access);
    DocumentStore& Store() { return m_Store; }

    static constexpr const char* OWNER_FIELD = DocumentStore::OWNER_FIELD;

private:
    // Handle without the guard that turns a failing store into a generic reply.
    std::string Serve(const std::string& env, const std::string& uid, const std::string& collection,
                      const std::string& action, std::string_view body, const std::string& requestId);
    CollectionAccess AccessOf(const std::string& collection);

    DocumentStore m_Store;
    std::mutex m_AccessMutex;
    std::map<std::string, CollectionAccess> m_Access;
};

}  // namespace backend
