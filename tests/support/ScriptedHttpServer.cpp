/*
 * Accepts loopback connections on one thread and serves each on a thread of its own, taking the
 * next scripted reply for each whole request it reads. Replies, recorded requests and upgrade data
 * are shared by these threads and the test, and the mutex guards them. The replies form one queue
 * for the whole server, so with several connections open the order of arrival decides who gets
 * which. Waits are cut into short polls so that the destructor can end them through the stop flag.
 */
#include "tests/support/ScriptedHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "engine/crypto/Base64.hpp"
#include "engine/crypto/Digest.hpp"

namespace testsupport {

namespace {
// The length a request's header announces for its body.
std::size_t ContentLength(const std::string& header) {
    // Looks for these two spellings. For "Content-Length: 12", strtoul skips the space and stops
    // at the line end, giving 12; a header with neither spelling counts as having no body.
    for (const char* name : {"Content-Length:", "content-length:"}) {
        auto at = header.find(name);
        if (at != std::string::npos) return std::strtoul(header.c_str() + at + std::string(name).size(), nullptr, 10);
    }
    return 0;
}

// The 101 reply that accepts the WebSocket upgrade of `request`.
std::string AcceptUpgrade(const std::string& request, const std::string& headers) {
    const std::string name = "Sec-WebSocket-Key: ";
    const auto at = request.find(name);
    // The key runs from behind the name to the end of its line. The name is 19 characters long, so
    // with the line end at e the length is e - at - 19.
    const std::string key =
        at == std::string::npos ? "" : request.substr(at + name.size(), request.find("\r\n", at) - at - name.size());
    // The WebSocket standard has the server append this fixed text to the key, hash it with SHA-1
    // and send the digest as Base64; a client compares the result and drops the connection if it
    // differs.
    const auto digest =
        engine::crypto::Digest::Compute(engine::crypto::HashType::SHA1, key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11");
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Accept: " +
           engine::crypto::Base64::Encode(digest) + "\r\n" + headers + "\r\n";
}

// Whether the client's frames in `bytes` hold a whole close frame (a client masks every frame).
bool HoldsCloseFrame(const std::string& bytes) {
    // The walk must begin at a frame boundary, so callers pass everything received since the
    // upgrade and not just the latest piece.
    std::size_t at = 0;
    while (at + 2 <= bytes.size()) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
        std::size_t length = byte(1) & 0x7F, header = 2;
        // A length of 126 means that the real one follows in two bytes, high byte first: 0x01 0x00
        // gives 256, and the payload starts two bytes later.
        if (length == 126) {
            if (at + 4 > bytes.size()) return false;
            length = (std::size_t{byte(2)} << 8) | byte(3);
            header = 4;
        } else if (length == 127) {
            return false;  // no client here sends that much
        }
        // A set mask bit adds a four-byte key. A masked close frame with a two-byte status starts
        // 0x88 0x82: header 6, length 2, so 8 bytes make it whole.
        header += (byte(1) & 0x80) ? 4 : 0;
        if (at + header + length > bytes.size()) return false;
        if ((byte(0) & 0x0F) == 0x8) return true;
        at += header + length;
    }
    return false;
}

// Returns true when poll reports an event, which includes the peer hanging up; the recv that
// follows then returns 0 or an error. False means stop was set or poll failed.
bool WaitReadable(int fd, const std::atomic<bool>& stop) {
    pollfd p{fd, POLLIN, 0};
    while (!stop) {
        const int n = ::poll(&p, 1, 20);
        if (n > 0) return true;
        if (n < 0) return false;
    }
    return false;
}
}  // namespace

ScriptedHttpServer::ScriptedHttpServer() : m_Listen(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Port 0 lets the system choose a free port, and getsockname reads back which one it took. The
    // port is stored before the accept thread starts.
    if (::bind(m_Listen, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(m_Listen, 16) != 0 ||
        ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("scripted server: cannot listen");
    m_Port = ntohs(address.sin_port);
    m_Accept = std::thread([this] {
        while (WaitReadable(m_Listen, m_Stop)) {
            const int fd = ::accept(m_Listen, nullptr, nullptr);
            if (fd < 0) continue;
            ++m_Connections;
            std::lock_guard lock(m_Mutex);
            m_Threads.emplace_back([this, fd] { Serve(fd); });
        }
    });
}

ScriptedHttpServer::~ScriptedHttpServer() {
    m_Stop = true;
    // The accept thread is joined first, because it adds to the thread list; after that the list
    // can no longer grow.
    m_Accept.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_Mutex);
        // The threads are moved out and joined without the lock, since a Serve that is finishing a
        // request may still need it.
        threads.swap(m_Threads);
    }
    for (auto& t : threads) t.join();
    ::close(m_Listen);
}

void ScriptedHttpServer::Script(std::vector<Reply> replies) {
    std::lock_guard lock(m_Mutex);
    // Appends, so replies left from an earlier call are served first.
    for (auto& r : replies) m_Replies.push_back(std::move(r));
}

std::vector<std::string> ScriptedHttpServer::Requests() const {
    std::lock_guard lock(m_Mutex);
    return m_Requests;
}

void ScriptedHttpServer::SetUpgradeHeaders(std::string lines) {
    std::lock_guard lock(m_Mutex);
    m_UpgradeHeaders = std::move(lines);
}

std::string ScriptedHttpServer::Upgraded() const {
    std::lock_guard lock(m_Mutex);
    return m_Upgraded;
}

std::string ScriptedHttpServer::Response(int status, const std::string& headers, const std::string& body) {
    // Each header line must bring its own line end. Response(200, "", "ok") yields the status
    // line, "Content-Length: 2", an empty line and "ok".
    return "HTTP/1.1 " + std::to_string(status) + " Scripted\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

void ScriptedHttpServer::Serve(int fd) {
    // Bytes read beyond the current request stay here and begin the next one.
    std::string pending;
    char buffer[4096];
    for (;;) {
        // One request: the header, then as much body as it announces.
        std::size_t end;
        while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
            if (!WaitReadable(fd, m_Stop)) return (void)::close(fd);
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return (void)::close(fd);
            pending.append(buffer, static_cast<std::size_t>(n));
        }
        // With the blank line found at 40 and a body of 5, the request is 40 + 4 + 5 = 49 bytes.
        const std::size_t total = end + 4 + ContentLength(pending.substr(0, end));
        while (pending.size() < total) {
            if (!WaitReadable(fd, m_Stop)) return (void)::close(fd);
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return (void)::close(fd);
            pending.append(buffer, static_cast<std::size_t>(n));
        }
        Reply reply;
        std::string upgradeHeaders;
        {
            std::lock_guard lock(m_Mutex);
            // Recorded before the reply is looked up, so a request that finds the script empty is
            // still listed.
            m_Requests.push_back(pending.substr(0, total));
            if (m_Replies.empty()) return (void)::close(fd);
            reply = std::move(m_Replies.front());
            m_Replies.pop_front();
            upgradeHeaders = m_UpgradeHeaders;
        }
        // The 101 goes in front of the scripted bytes, which lets a script send frames in the same
        // write as the handshake.
        if (reply.acceptUpgrade)
            reply.bytes = AcceptUpgrade(pending.substr(0, total), upgradeHeaders) + reply.bytes;
        pending.erase(0, total);
        ::send(fd, reply.bytes.data(), reply.bytes.size(), MSG_NOSIGNAL);
        // Tested before the upgrade: with both flags set, the connection ends after the write and
        // no client frames are kept.
        if (reply.closeAfter) return (void)::close(fd);
        if (!reply.acceptUpgrade) continue;
        // The connection speaks WebSocket from here: keep what the client sends until it ends or
        // sends its close frame, which ends the connection as a server does.
        for (;;) {
            {
                std::lock_guard lock(m_Mutex);
                // On the first pass this adds whatever the client sent right behind its upgrade
                // request.
                m_Upgraded += pending;
                if (HoldsCloseFrame(m_Upgraded)) return (void)::close(fd);
            }
            pending.clear();
            if (!WaitReadable(fd, m_Stop)) return (void)::close(fd);
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return (void)::close(fd);
            pending.assign(buffer, static_cast<std::size_t>(n));
        }
    }
}

}  // namespace testsupport
