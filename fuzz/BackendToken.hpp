// An access token of the local backend for the backend fuzz targets, signed in through the route itself.
#pragma once

#include <cstdlib>
#include <string>

#include "backend/LocalBackend.hpp"
#include "engine/json/Value.hpp"

namespace fuzzsupport {

inline std::string SignedInToken(backend::LocalBackend& server, const std::string& env, const std::string& uid) {
    const std::string ticket = server.IssueTicket(env, uid);
    auto reply = server.HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                        "{\"ticket\":\"" + ticket + "\"}");
    engine::json::Document doc;
    std::string error;
    if (reply.status != 200 || !doc.Parse(reply.body, 16, error)) std::abort();
    auto data = doc.Root().Find("data");
    auto token = data ? data->Find("accessToken") : std::nullopt;
    if (!token || !token->IsString()) std::abort();
    return std::string(token->Text());
}

}  // namespace fuzzsupport
