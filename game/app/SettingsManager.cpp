#include "game/app/SettingsManager.hpp"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/SafeFile.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/json/Json.hpp"
#include "engine/media/Audio.hpp"

namespace game {

namespace {
const engine::ResetHook s_SettingsManagerReset{"SettingsManager", &SettingsManager::Reset};
}

namespace fs = std::filesystem;

std::optional<SettingsData> SettingsManager::s_SettingData;
std::string SettingsManager::s_SettingsPath;

namespace {

// Settings are a few hundred bytes; anything far larger is not ours.
constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;

std::string ReadAllText(const std::string& path) {
    engine::FileText read = engine::ReadRegularFile(path, MAX_SETTINGS_BYTES);
    if (!read) throw std::runtime_error(read.error.empty() ? "cannot open " + path : read.error);
    return std::move(read.text);
}

void WriteAllTextAtomic(const std::string& path, const std::string& text) {
    fs::path file(path);
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::string error;
    if (!engine::WriteFileAtomically(path, text, error, 0644)) throw std::runtime_error(error);
}

}  // namespace

const std::string& SettingsManager::SettingsPath() {
    if (s_SettingsPath.empty())
        s_SettingsPath = (fs::path(engine::Application::PersistentDataPath()) / FILE_NAME).string();
    return s_SettingsPath;
}

SettingsData& SettingsManager::settingsData() {
    if (s_SettingData) return *s_SettingData;
    const std::string& path = SettingsPath();
    std::error_code ec;
    if (fs::exists(path, ec)) {
        try {
            auto read = engine::json::FromJson<SettingsData>(ReadAllText(path));
            if (read) s_SettingData = std::move(read).Take();
            else engine::Log::Error("设置数据加载失败:" + read.Error());
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("设置数据加载失败:") + e.what());
        }
    }
    if (!s_SettingData) s_SettingData = SettingsData{};
    return *s_SettingData;
}

void SettingsManager::SetSettingsData(SettingsData data) { s_SettingData = std::move(data); }

void SettingsManager::Save() {
    try {
        WriteAllTextAtomic(SettingsPath(), engine::json::ToJson(settingsData()));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("设置数据保存失败:") + e.what());
    }
}

void SettingsManager::AutoInitialize() {
    SetLanguage();
    SetVolume();
}

void SettingsManager::SetLanguage() {
    const auto& language = settingsData().language;
    if (language && !language->empty() && engine::Localization::SetCurrentLanguage(*language)) return;
    // Unset or unknown: the texts are written in the source language, whatever other tables exist.
    engine::Localization::SetCurrentLanguage(SOURCE_LANGUAGE);
}

// The engine's audio service exists from process start, so there is nothing to wait for.
void SettingsManager::SetVolume() {
    const SettingsData& data = settingsData();
    engine::Audio::SetPlaylistMute(!data.bgmSwitch);
    engine::Audio::SetBusMute(engine::Audio::SE_BUS, !data.seSwitch);
}

void SettingsManager::Reset() {
    s_SettingData.reset();
    s_SettingsPath.clear();
}

}  // namespace game
