#include "engine/cloud/Settings.hpp"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include <boost/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"

namespace engine::cloud {

namespace {
const ResetHook s_Reset{"CloudSettings", [] { Settings::SetCurrent({}); }};
}

namespace {
std::mutex s_Mutex;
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
    std::lock_guard lock(s_Mutex);
    Stored() = std::move(settings);
}

std::string Settings::DefaultPath() {
    return (std::filesystem::path(Application::PersistentDataPath()) / "cloud_settings.json").string();
}

Settings Settings::LoadFile(const std::string& path) {
    Settings settings;
    std::ifstream in(path, std::ios::binary);
    if (!in) return settings;
    std::stringstream text;
    text << in.rdbuf();
    boost::system::error_code ec;
    auto value = boost::json::parse(text.str(), ec);
    if (ec || !value.is_object()) {
        Log::Error("Cloud settings file is not a JSON object; using defaults");  // values stay unlogged
        return settings;
    }
    const auto& o = value.as_object();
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
    return settings;
}

}  // namespace engine::cloud
