// Client settings of the cloud backend: environment, request salt, service hosts and push URL.
// Read from one settings file; values not in the file keep the local backend's defaults.
#pragma once

#include <string>

namespace engine::cloud {

struct Settings {
    std::string accountEnvId = "account-local";
    std::string salt = "localbackend1";  // shared with the backend; a secret, never logged
    std::string httpServiceHost = "127.0.0.1:18080";
    std::string backendEndpoint = "127.0.0.1:18080";  // host:port, or a full http(s) base address
    std::string pushUrl = "ws://127.0.0.1:18080/v1/env/account-local/push";
    std::string timeServiceHost = "127.0.0.1:18080";  // the network-time service
    // The sensitive-word matching service: scheme and host, application id, and the signing secret
    // (a secret, never logged; empty until the settings file gives one).
    std::string sensitiveWordServiceHost = "http://127.0.0.1:18080";
    std::string sensitiveWordApp = "locl";
    std::string sensitiveWordSecret;
    // A PEM file of the certificate authorities trusted for https and wss; empty trusts the system's.
    std::string caFile;

    static const Settings& Current();
    static void SetCurrent(Settings settings);
    // Reads a JSON object of the fields above; a missing or unreadable file gives the defaults,
    // a wrong-typed field keeps its default.
    static Settings LoadFile(const std::string& path);
    // The file "cloud_settings.json" in the persistent data path.
    static std::string DefaultPath();
};

}  // namespace engine::cloud
