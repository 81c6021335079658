/*
 * Makes a small certificate authority and five server certificates with OpenSSL and writes them as
 * PEM files. MakeAll first creates the authority, then walks a table in which each row differs in
 * dates, names or signer, so that each certificate shows one case to a TLS client. Make builds and
 * signs a certificate in memory, and Write stores it or its key. Any step that is checked throws
 * on failure, and the owning pointers then release the OpenSSL objects.
 */
#include "tests/support/TestCertificates.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <unistd.h>

namespace testsupport {

namespace {

// Lets unique_ptr release the key through OpenSSL's own function, also when Check throws.
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

Key NewKey() {
    Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    // No configuration database is set, so extension values must be complete in themselves and
    // cannot refer to named sections.
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr, "extension");
    // OpenSSL adds a copy of the extension, at the end because of the -1; the original is still
    // ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for `key` with common name `name`, valid from `fromDays` to `toDays` days from now,
// signed by `issuerKey` as `issuer` (itself when null). `altNames` is a subjectAltName value.
Cert Make(EVP_PKEY* key, const char* name, long serial, long fromDays, long toDays, X509* issuer, EVP_PKEY* issuerKey,
          const char* altNames, bool authority) {
    Cert cert(X509_new());
    // The field counts from zero: 2 means version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Offsets are in seconds from now: -30 days is -2592000. A pair of -30 and -1 thus ends a day
    // ago, while -1 and 30 includes the present.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), fromDays * 86400);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), toDays * 86400);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* subject = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    // Copies the signer's subject, so for a self-signed certificate the common name must have been
    // added before this.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (authority) {
        // Clients accept a certificate as an issuer when it is marked as an authority and its key
        // may sign certificates.
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "CA:FALSE");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        // A server certificate needs altNames to be set; the authority passes null and does not
        // come this way.
        AddExtension(cert.get(), signer, NID_subject_alt_name, altNames);
    }
    // "hash" derives the identifier from the certificate's public key, which must therefore be set
    // already.
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers all fields and extensions above. X509_sign
    // returns the signature's size, or 0 on failure.
    Check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signature");
    return cert;
}

// Writes the certificate when there is one, otherwise the private key, unencrypted. The file is
// closed before the result is checked, so a failed write does not leave it open.
void Write(const std::string& path, X509* cert, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "w");
    Check(f != nullptr, "file");
    const bool ok =
        cert ? PEM_write_X509(f, cert) == 1 : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
    Check(ok, "PEM");
}

TestCertificates MakeAll() {
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("test-certificates-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = [&](const std::string& name) { return (dir / name).string(); };

    TestCertificates out;
    Key caKey = NewKey();
    Cert ca = Make(caKey.get(), "Test Authority", 1, -1, 365, nullptr, nullptr, nullptr, true);
    out.authority = path("authority.pem");
    Write(out.authority, ca.get(), nullptr);

    const char* localNames = "DNS:localhost,IP:127.0.0.1";
    struct Leaf {
        CertificateFiles* files;
        const char* name;
        long from, to;
        const char* altNames;
        bool bySelf;
    };
    const Leaf leaves[] = {
        {&out.valid, "valid", -1, 30, localNames, false},
        {&out.expired, "expired", -30, -1, localNames, false},
        {&out.otherHost, "other-host", -1, 30, "DNS:other.invalid", false},
        {&out.otherAddress, "other-address", -1, 30, "IP:127.0.0.2", false},
        {&out.selfSigned, "self-signed", -1, 30, localNames, true},
    };
    // The authority holds serial 1, so the five certificates below get 2 to 6 and no issuer
    // repeats a number.
    long serial = 2;
    for (const auto& leaf : leaves) {
        Key key = NewKey();
        Cert cert =
            leaf.bySelf
                ? Make(key.get(), leaf.name, serial++, leaf.from, leaf.to, nullptr, nullptr, leaf.altNames, false)
                : Make(key.get(), leaf.name, serial++, leaf.from, leaf.to, ca.get(), caKey.get(), leaf.altNames, false);
        leaf.files->certificate = path(std::string(leaf.name) + ".pem");
        leaf.files->key = path(std::string(leaf.name) + ".key");
        Write(leaf.files->certificate, cert.get(), nullptr);
        Write(leaf.files->key, nullptr, key.get());
    }
    return out;
}

}  // namespace

const TestCertificates& TestCertificates::Get() {
    // The static is built on the first call, and other threads wait for it. If MakeAll throws, the
    // next call tries again.
    static const TestCertificates s_Certificates = MakeAll();
    return s_Certificates;
}

}  // namespace testsupport
