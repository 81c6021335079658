/*
 * Holds the process-wide cloud settings behind a mutex and reads them from a JSON file. LoadFile
 * only builds and returns a Settings value; it takes effect once a caller hands it to SetCurrent,
 * which also passes the certificate file on to the TLS layer. A reset puts the defaults back the
 * same way.
 */
#include "engine/cloud/Settings.hpp"

#include "engine/net/Tls.hpp"

#include <filesystem>
#include <mutex>

#include <boost/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/SafeFile.hpp"

namespace engine::cloud {

namespace {
// Going through SetCurrent also hands the TLS layer the default empty caFile, so a custom
// certificate file does not outlive the reset.
const ResetHook s_SettingsReset{"CloudSettings", [] { Settings::SetCurrent({}); }};
}

namespace {
// A handful of short strings; a far larger file is not ours.
constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;
std::mutex s_Mutex;
// Call with s_Mutex held.
Settings& Stored() {
    static Settings s_Settings;
    return s_Settings;
}
}  // namespace

const Settings& Settings::Current() {
    std::lock_guard lock(s_Mutex);
    return Stored();
}

void Settings::SetCurrent(Settings settings) {
    // Must come before the move below, which leaves caFile unspecified.
    net::SetTrustedCertificatesFile(settings.caFile);
    std::lock_guard lock(s_Mutex);
    Stored() = std::move(settings);
}

std::string Settings::DefaultPath() {
    return (std::filesystem::path(Application::PersistentDataPath()) / "cloud_settings.json").string();
}

Settings Settings::LoadFile(const std::string& path) {
    Settings settings;
    FileText file = ReadRegularFile(path, MAX_SETTINGS_BYTES);
    if (file.status == FileStatus::Refused) Log::Error("Cloud settings file is refused; using defaults");
    // A missing file ends here without a log line; a refused one was logged above.
    if (!file) return settings;
    boost::system::error_code ec;
    auto value = boost::json::parse(file.text, ec);
    if (ec || !value.is_object()) {
        Log::Error("Cloud settings file is not a JSON object; using defaults");  // values stay unlogged
        return settings;
    }
    const auto& o = value.as_object();
    // Copies a key only when it is present and a string: {"accountEnvId":"a","salt":5} changes
    // accountEnvId and keeps the default salt.
    auto read = [&](const char* key, std::string& field) {
        if (auto* v = o.if_contains(key); v && v->is_string()) field = std::string(v->as_string());
    };
    read("accountEnvId", settings.accountEnvId);
    read("salt", settings.salt);
    read("httpServiceHost", settings.httpServiceHost);
    read("backendEndpoint", settings.backendEndpoint);
    read("pushUrl", settings.pushUrl);
    read("timeServiceHost", settings.timeServiceHost);
    read("sensitiveWordServiceHost", settings.sensitiveWordServiceHost);
    read("sensitiveWordApp", settings.sensitiveWordApp);
    read("sensitiveWordSecret", settings.sensitiveWordSecret);
    read("caFile", settings.caFile);
    return settings;
}

}  // namespace engine::cloud
