// How a network exchange ended: success, an HTTP error status, or a network error.
#pragma once

#include <string>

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

}  // namespace engine::net
