// Under a descriptor limit below the connection bound, a backend held full of idle connections
// still serves a new client: the bound is fitted below the limit, and the connection idle the
// longest gives way. The backend runs in a child process with the low limit.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backend/LocalBackend.hpp"
#include "tests/backend/SpawnSelf.hpp"

namespace {

constexpr const char* WORKER = "DESCRIPTOR_RESERVE_WORKER";
constexpr rlim_t LOW_LIMIT = 160;

int ReserveConnect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

// The answer to one request on a new connection, within `ms`.
std::string ReserveAsk(int port, int ms) {
    const int fd = ReserveConnect(port);
    if (fd < 0) return "no connection";
    const std::string request =
        "GET /rest/api3.do?api=mtop.common.getTimestamp HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        ::close(fd);
        return "not sent";
    }
    std::string answer;
    pollfd p{fd, POLLIN, 0};
    char buffer[4096];
    while (::poll(&p, 1, ms) > 0) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer;
}

// The child: a backend under the low limit, its port on standard output, until killed.
TEST(DescriptorReserveTest, Worker) {
    if (!std::getenv(WORKER)) GTEST_SKIP() << "run by AFullBackendUnderALowLimitStillServesANewClient";
    rlimit limit{LOW_LIMIT, LOW_LIMIT};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    backend::LocalBackend server(backend::BackendOptions{});
    std::printf("port %d\n", server.Port());
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST(DescriptorReserveTest, AFullBackendUnderALowLimitStillServesANewClient) {
    const testsupport::SpawnedTest child = testsupport::SpawnSelf("DescriptorReserveTest.Worker", {std::string(WORKER) + "=1"});
    ASSERT_NE(child.output, nullptr);
    FILE* lines = child.output;
    int port = 0;
    char line[256];
    while (port == 0 && std::fgets(line, sizeof line, lines))
        if (std::sscanf(line, "port %d", &port) != 1) port = 0;
    const bool started = port > 0;
    std::vector<int> idle;
    std::string answer;
    if (started) {
        // More idle connections than the limit leaves room for (the bound would be 512).
        for (rlim_t i = 0; i < LOW_LIMIT + 40; ++i)
            if (const int fd = ReserveConnect(port); fd >= 0) idle.push_back(fd);
        answer = ReserveAsk(port, 10'000);
    }
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    std::fclose(lines);
    for (int fd : idle) ::close(fd);
    ASSERT_TRUE(started);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_NE(answer.find("mtop.common.getTimestamp"), std::string::npos);
}

}  // namespace
