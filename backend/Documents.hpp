// The document routes of the local backend (add, query, count) over the SQLite document store.
#pragma once

#include <string>
#include <string_view>

#include "backend/DocumentStore.hpp"

namespace backend {

class Documents {
public:
    explicit Documents(const std::string& databasePath) : m_Store(databasePath) {}

    // The reply of /database/<collection>/<action> for a signed-in user.
    std::string Handle(const std::string& env, const std::string& collection, const std::string& action,
                       std::string_view body, const std::string& requestId);
    // Seeds a document; throws when it is refused.
    std::string Add(const std::string& env, const std::string& collection, std::string_view document);

private:
    // Handle without the guard that turns a failing store into a generic reply.
    std::string Serve(const std::string& env, const std::string& collection, const std::string& action,
                      std::string_view body, const std::string& requestId);

    DocumentStore m_Store;
};

}  // namespace backend
