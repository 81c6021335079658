// A loopback HTTP server that answers with scripted bytes, for replies no real backend sends:
// interim 1xx answers, redirects, replies to HEAD, connections closed while kept alive, WebSocket
// connections that end right after the handshake.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class ScriptedHttpServer {
public:
    struct Reply {
        std::string bytes;           // written as they stand
        bool closeAfter = false;     // end the connection after writing (without saying so)
        bool acceptUpgrade = false;  // first the 101 that accepts the request's WebSocket upgrade
    };

    ScriptedHttpServer();
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    std::uint16_t Port() const { return m_Port; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    // Replies in order, one per request; a request with none left gets its connection closed.
    void Script(std::vector<Reply> replies);
    // Header lines ("Name: value\r\n") that every 101 adds from now on.
    void SetUpgradeHeaders(std::string lines);
    // The requests received so far, header and body text each.
    std::vector<std::string> Requests() const;
    // What came in after an accepted upgrade whose connection stays open (the client's frames).
    std::string Upgraded() const;
    int Connections() const { return m_Connections; }

    // "HTTP/1.1 <status>" with the headers, a Content-Length and the body.
    static std::string Response(int status, const std::string& headers, const std::string& body);

private:
    void Serve(int fd);

    int m_Listen = -1;
    std::uint16_t m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Connections{0};
    mutable std::mutex m_Mutex;
    std::deque<Reply> m_Replies;
    std::vector<std::string> m_Requests;
    std::string m_Upgraded;
    std::string m_UpgradeHeaders;
    std::vector<std::thread> m_Threads;
    std::thread m_Accept;
};

}  // namespace testsupport
