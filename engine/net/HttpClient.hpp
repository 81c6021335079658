// HTTP client over the network thread: GET and POST, http and https, with a time-out.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Operation.hpp"
#include "engine/net/Result.hpp"

namespace engine::net {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    Headers headers{};
    std::string body{};
    int timeoutMs = 10000;
};

struct HttpResponse {
    NetResult result;  // error text for a network error or an error status; the body stays apart
    std::string body{};
    std::map<std::string, std::string> headers;  // names in lower case

    bool Ok() const { return result.Ok(); }
    int Status() const { return result.status; }
};

class HttpClient {
public:
    // Completes on the main thread; never throws.
    static Operation<HttpResponse>::Ptr SendAsync(HttpRequest request);
    static Operation<HttpResponse>::Ptr GetAsync(std::string url, Headers headers = {}, int timeoutMs = 10000);
    static Operation<HttpResponse>::Ptr PostAsync(std::string url, std::string body, std::string contentType,
                                                  Headers headers = {}, int timeoutMs = 10000);
    // Requests sent whose operation has not completed yet; tests wait on it where order matters.
    static int InFlight();
    // Requests sent whose reply (or failure) has not been posted to the main thread yet.
    static int Unanswered();
};

}  // namespace engine::net
