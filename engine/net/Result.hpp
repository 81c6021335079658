// How a network exchange ended: success, an HTTP error status, or a network error.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace engine::net {

// A network error is anything below HTTP: no connection, reset, time-out, TLS failure.
enum class ResultKind { Success, HttpError, NetworkError };

struct NetResult {
    ResultKind kind = ResultKind::Success;
    int status = 0;     // HTTP status when one was received
    std::string error;  // empty on success; never the body

    bool Ok() const { return kind == ResultKind::Success; }
    bool IsNetworkError() const { return kind == ResultKind::NetworkError; }
};

// Ends a task whose exchange failed, for callers that let transport errors through.
class NetException : public std::runtime_error {
public:
    explicit NetException(NetResult result) : std::runtime_error(result.error), m_Result(std::move(result)) {}
    const NetResult& Result() const { return m_Result; }

private:
    NetResult m_Result;
};

}  // namespace engine::net
