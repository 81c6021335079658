// Certificates made for a test run: a test authority and server certificates signed by it (valid,
// expired, for another host, for another address) and one signed by itself, as PEM files.
#pragma once

#include <string>

namespace testsupport {

struct CertificateFiles {
    std::string certificate;  // PEM file of the certificate
    std::string key;          // PEM file of its private key
};

struct TestCertificates {
    std::string authority;          // PEM file of the test authority's certificate
    CertificateFiles valid;         // for "localhost" and 127.0.0.1, by the authority
    CertificateFiles expired;       // the same names, no longer valid
    CertificateFiles otherHost;     // for "other.invalid" only
    CertificateFiles otherAddress;  // for 127.0.0.2 only
    CertificateFiles selfSigned;    // for "localhost" and 127.0.0.1, by no authority

    // Made once per process, in a folder of its own under the system's temporary folder.
    static const TestCertificates& Get();
};

}  // namespace testsupport
