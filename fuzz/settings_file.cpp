// Arbitrary bytes as the device settings file and as the cloud settings file: a bad file gives the
// defaults, a read record saves and reads back the same, and a cloud address that is not one is refused.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/json/Json.hpp"
#include "fuzz/StoredFiles.hpp"
#include "game/app/SettingsManager.hpp"

using fuzzsupport::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzzsupport::DataFolder("fuzz_settings_file");

    game::SettingsManager::Reset();
    fuzzsupport::WriteInput(game::SettingsManager::SettingsPath(), data, size);
    const std::string first = engine::json::ToJson(game::SettingsManager::settingsData());
    game::SettingsManager::Save();
    game::SettingsManager::Reset();
    Require(engine::json::ToJson(game::SettingsManager::settingsData()) == first);

    const auto cloudFile = folder / "cloud_settings.json";
    fuzzsupport::WriteInput(cloudFile, data, size);
    engine::cloud::Settings::SetCurrent(engine::cloud::Settings::LoadFile(cloudFile.string()));
    try {
        auto app = engine::cloud::CloudApp::Create(engine::cloud::Settings::Current().accountEnvId, 1000);
        Require(app != nullptr && !app->EnvId().empty());
    } catch (const std::invalid_argument&) {}
    engine::cloud::Settings::SetCurrent({});
    return 0;
}
