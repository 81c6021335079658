// A TLS front for a plain loopback server: it accepts TLS with a given certificate on a port of
// its own and passes the bytes both ways to the server, so https and wss can be tried against the
// local backend with certificates of every kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/TestCertificates.hpp"

namespace testsupport {

class TlsProxy {
public:
    TlsProxy(const CertificateFiles& certificate, std::uint16_t targetPort);
    ~TlsProxy();
    TlsProxy(const TlsProxy&) = delete;
    TlsProxy& operator=(const TlsProxy&) = delete;

    std::uint16_t Port() const;
    // The server name the last client asked for in its TLS hello; empty when it sent none.
    std::string LastServerName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace testsupport
