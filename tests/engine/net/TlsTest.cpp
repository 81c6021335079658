// TLS as the client meets it: a certificate by a trusted authority for the host passes; one
// signed by itself, expired, for another host or for another address fails with a clear error,
// for https and wss alike.
#include <string>

#include <gtest/gtest.h>

#include "backend/LocalBackend.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/Tls.hpp"
#include "engine/net/WebSocket.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/TestCertificates.hpp"
#include "tests/support/TlsProxy.hpp"
#include "tests/support/World.hpp"

using namespace engine::net;
using testsupport::Await;
using testsupport::CertificateFiles;
using testsupport::TestCertificates;
using testsupport::TlsProxy;

namespace {

// The backend answers this path without a sign-in, and its body contains SUCCESS, which shows that
// a request got through the proxy.
const char* TIME_PATH = "/rest/api3.do?api=mtop.common.getTimestamp";

class TlsTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        server.AddEnvironment("game");
        // The test authority is trusted from here on, so a certificate is refused for its own
        // defect and not for an unknown issuer.
        SetTrustedCertificatesFile(TestCertificates::Get().authority);
    }
    void TearDown() override {
        // The setting belongs to no client object and would outlast the fixture, so it is put back
        // after each test.
        SetTrustedCertificatesFile("");
        WorldTest::TearDown();
    }
    // Each call starts its own proxy on its own port in front of the backend. No connection from
    // an earlier call can be reused, so the given certificate is checked in a new handshake. The
    // proxy lives until the awaited reply is there.
    HttpResponse Get(const CertificateFiles& certificate, const std::string& host) {
        TlsProxy proxy(certificate, server.Port());
        return Await(HttpClient::GetAsync("https://" + host + ":" + std::to_string(proxy.Port()) + TIME_PATH));
    }

    backend::LocalBackend server{{.decoder = backend::PlainEnvelopeDecoder()}};
};

TEST_F(TlsTest, HttpsVerifiesTheChainAndTheHost) {
    const auto& certs = TestCertificates::Get();
    // One certificate has to cover both the name and the address.
    for (const char* host : {"localhost", "127.0.0.1"}) {
        auto ok = Get(certs.valid, host);
        EXPECT_TRUE(ok.Ok()) << host << ": " << ok.result.error;
        EXPECT_NE(ok.body.find("SUCCESS"), std::string::npos) << host;
    }
    struct Case {
        const char* name;
        // A reference is enough, because the certificates outlive the table.
        const CertificateFiles& certificate;
        const char* host;
    };
    // The last two cases use the same certificate: once against an address it does not hold, and
    // once against a name, for which an address in the certificate must not count.
    const Case refused[] = {
        {"self-signed", certs.selfSigned, "localhost"},
        {"expired", certs.expired, "localhost"},
        {"another host", certs.otherHost, "localhost"},
        {"another address", certs.otherAddress, "127.0.0.1"},
        {"a name where the certificate has the address", certs.otherAddress, "localhost"},
    };
    for (const auto& c : refused) {
        auto res = Get(c.certificate, c.host);
        EXPECT_EQ(res.result.kind, ResultKind::NetworkError) << c.name;
        // The text proves that verification failed; a refused connect would be a NetworkError too.
        EXPECT_NE(res.result.error.find("certificate verify failed"), std::string::npos)
            << c.name << ": " << res.result.error;
    }
}

// The name indication carries host names only, never an address.
TEST_F(TlsTest, TheServerNameIsSentForNamesAndNotForAddresses) {
    TlsProxy proxy(TestCertificates::Get().valid, server.Port());
    const std::string port = std::to_string(proxy.Port());
    ASSERT_TRUE(Await(HttpClient::GetAsync("https://localhost:" + port + TIME_PATH)).Ok());
    EXPECT_EQ(proxy.LastServerName(), "localhost");
    // The address leads to the same proxy but needs a handshake of its own. If the connection made
    // for localhost were shared, the last name would still be localhost.
    ASSERT_TRUE(Await(HttpClient::GetAsync("https://127.0.0.1:" + port + TIME_PATH)).Ok());
    EXPECT_EQ(proxy.LastServerName(), "");
}

TEST_F(TlsTest, TheSystemStoreDoesNotTrustTheTestAuthority) {
    SetTrustedCertificatesFile("");
    auto res = Get(TestCertificates::Get().valid, "localhost");
    EXPECT_EQ(res.result.kind, ResultKind::NetworkError);
    EXPECT_NE(res.result.error.find("certificate verify failed"), std::string::npos) << res.result.error;
    // A file that cannot be loaded must make the request fail and leave a log entry, not switch
    // verification off.
    SetTrustedCertificatesFile("/nonexistent/authority.pem");
    EXPECT_FALSE(Get(TestCertificates::Get().valid, "localhost").Ok());
    EXPECT_TRUE(log.Contains("trusted certificates could not be loaded"));
}

TEST_F(TlsTest, WssVerifiesLikeHttps) {
    engine::cloud::Settings settings;
    settings.backendEndpoint = server.Endpoint();
    settings.caFile = TestCertificates::Get().authority;
    // The settings are in place before the app is created, so that it signs in at this test's
    // backend.
    engine::cloud::Settings::SetCurrent(settings);
    auto app = engine::cloud::CloudApp::Create("game", 2000);
    // The push address asks for a valid token. Without one the connect with the valid certificate
    // would fail for a reason unrelated to TLS.
    ASSERT_TRUE(Await(app->SignInWithTicketAsync(server.IssueTicket("game", "u1"))).Ok());
    // Each connect gets a new proxy and a new socket, so a failure cannot affect the next
    // certificate.
    auto connect = [&](const CertificateFiles& certificate) {
        TlsProxy proxy(certificate, server.Port());
        auto socket = WebSocket::Create();
        auto r = Await(socket->ConnectAsync("wss://localhost:" + std::to_string(proxy.Port()) + "/v1/env/game/push",
                                            {.query = {{"uid", "u1"}, {"token", app->AccessToken()}}}));
        // An opened socket is closed while its proxy is still running, since both end with this
        // function.
        if (r.Ok()) Await(socket->CloseAsync(1000));
        return r;
    };
    const auto& certs = TestCertificates::Get();
    auto ok = connect(certs.valid);
    EXPECT_TRUE(ok.Ok()) << ok.error;
    for (const CertificateFiles* bad : {&certs.selfSigned, &certs.expired, &certs.otherHost}) {
        auto r = connect(*bad);
        EXPECT_FALSE(r.Ok());
        EXPECT_NE(r.error.find("certificate verify failed"), std::string::npos) << r.error;
    }
    // The current settings are shared, so they are put back for later tests.
    engine::cloud::Settings::SetCurrent({});
}

}  // namespace
