// The device-local settings: the record kept in "settings.json" and the store that reads, saves and applies it.
#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/i18n/Localization.hpp"

namespace game {

struct SettingsData {
    bool bgmSwitch = true;
    bool seSwitch = true;
    bool shakeSwitch = true;  // stored and edited; nothing else reads it
    bool pushSwitch = true;
    bool autoDarkenScreen = false;
    std::optional<std::string> language;  // null or empty keeps the localisation's own choice
};
BOOST_DESCRIBE_STRUCT(SettingsData, (), (bgmSwitch, seSwitch, shakeSwitch, pushSwitch, autoDarkenScreen, language))

class SettingsManager {
public:
    // The language the game's texts are written in, used while the settings choose none.
    static constexpr const char* SOURCE_LANGUAGE = engine::Localization::SOURCE_LANGUAGE;
    // Read from the file on first access; every reader shares this one record.
    static SettingsData& settingsData();
    // Replaces the record in memory without saving.
    static void SetSettingsData(SettingsData data);
    // Writes the record to the file atomically: a failed write leaves the old file whole.
    static void Save();
    // Runs once per run, right after the first scene has loaded.
    static void AutoInitialize();
    static void SetLanguage();
    // Applies the mute states once the audio manager exists.
    static void SetVolume();
    static const std::string& SettingsPath();
    // Forgets the record and the path (Engine::Reset, through the start-up registration).
    static void Reset();

    static constexpr const char* FILE_NAME = "settings.json";

private:
    static std::optional<SettingsData> s_SettingData;
    static std::string s_SettingsPath;
};

}  // namespace game
