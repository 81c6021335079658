#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "engine/media/Audio.hpp"
#include "game/app/SettingsManager.hpp"
#include "tests/support/World.hpp"

namespace {

using game::SettingsManager;

class SettingsManagerTest : public testsupport::WorldTest {
protected:
    std::string Path() const { return DataPath() + "/settings.json"; }
    void WriteFile(const std::string& text) const { std::ofstream(Path(), std::ios::binary) << text; }
    std::string ReadFile() const {
        std::ifstream in(Path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

constexpr const char* DEFAULT_TEXT =
    R"({"bgmSwitch":true,"seSwitch":true,"shakeSwitch":true,"pushSwitch":true,"autoDarkenScreen":false,"language":null})";

TEST_F(SettingsManagerTest, FreshInstallReadsDefaultsAndSaveWritesTheExactText) {
    const auto& s = SettingsManager::settingsData();
    EXPECT_TRUE(s.bgmSwitch && s.seSwitch && s.shakeSwitch && s.pushSwitch);
    EXPECT_FALSE(s.autoDarkenScreen);
    EXPECT_FALSE(s.language.has_value());
    EXPECT_FALSE(std::filesystem::exists(Path())) << "nothing is written before the first Save";
    SettingsManager::Save();
    EXPECT_EQ(ReadFile(), DEFAULT_TEXT);
    EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SettingsManagerTest, FileContentsGiveTheRecordOrDefaultsWithAReport) {
    struct Case {
        const char* text;
        bool seSwitch;
        bool pushSwitch;
        const char* language;  // null: unset
        bool reported;
    };
    const Case cases[] = {
        {R"({"seSwitch":false})", false, true, nullptr, false},
        {R"({"pushSwitch":false,"language":"en","unknown":1})", true, false, "en", false},
        {R"({"seSwitch":fal)", true, true, nullptr, true},
        {"", true, true, nullptr, true},
        {"[1,2]", true, true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SettingsManager::Reset();
        log.Clear();
        WriteFile(c.text);
        const game::SettingsData* s = nullptr;
        ASSERT_NO_THROW(s = &SettingsManager::settingsData());
        EXPECT_EQ(s->seSwitch, c.seSwitch);
        EXPECT_EQ(s->pushSwitch, c.pushSwitch);
        EXPECT_TRUE(s->bgmSwitch && s->shakeSwitch);
        EXPECT_FALSE(s->autoDarkenScreen);
        EXPECT_EQ(s->language.has_value(), c.language != nullptr);
        if (c.language) {
            EXPECT_EQ(*s->language, c.language);
        }
        EXPECT_EQ(log.Contains("设置数据加载失败:"), c.reported);
        EXPECT_EQ(ReadFile(), c.text) << "reading never rewrites the file";
    }
    // The next save replaces the bad file with a valid one.
    SettingsManager::Save();
    EXPECT_EQ(ReadFile(), DEFAULT_TEXT);
}

TEST_F(SettingsManagerTest, FailedSaveKeepsTheOldFileWholeAndTheRecordInMemory) {
    WriteFile(R"({"seSwitch":false})");
    SettingsManager::settingsData().bgmSwitch = false;
    // The temporary file cannot be created, as when the disk fails mid-write.
    std::filesystem::create_directory(Path() + ".tmp");
    SettingsManager::Save();
    EXPECT_TRUE(log.Contains("设置数据保存失败:"));
    EXPECT_EQ(ReadFile(), R"({"seSwitch":false})");
    EXPECT_FALSE(SettingsManager::settingsData().bgmSwitch);
}

// A settings file that would hang the start or read without end is refused; defaults are used.
TEST_F(SettingsManagerTest, AFifoALinkToADeviceOrAnOverSizeFileGiveDefaultsWithAReport) {
    const std::function<void()> plant[] = {
        [&] { ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0); },
        [&] { std::filesystem::create_symlink("/dev/zero", Path()); },
        [&] { WriteFile(R"({"seSwitch":false,"language":")" + std::string(1 << 20, 'a') + R"("})"); },
    };
    for (const auto& make : plant) {
        std::filesystem::remove(Path());
        SettingsManager::Reset();
        log.Clear();
        make();
        EXPECT_TRUE(SettingsManager::settingsData().seSwitch);
        EXPECT_TRUE(log.Contains("设置数据加载失败:"));
    }
}

TEST_F(SettingsManagerTest, SaveNeverWritesThroughALinkPlantedAtTheTemporary) {
    const std::string victim = DataPath() + "/victim.txt";
    std::ofstream(victim) << "keep me";
    std::filesystem::create_symlink(victim, Path() + ".tmp");
    SettingsManager::Save();
    std::ifstream in(victim);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "keep me");
    EXPECT_EQ(ReadFile(), DEFAULT_TEXT);
    EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
}

TEST_F(SettingsManagerTest, AutoInitializeAppliesMuteStates) {
    WriteFile(R"({"bgmSwitch":false,"seSwitch":true,"language":""})");
    engine::Audio::SetBusMute(engine::Audio::SE_BUS, true);
    SettingsManager::AutoInitialize();
    EXPECT_TRUE(engine::Audio::IsPlaylistMuted());
    EXPECT_FALSE(engine::Audio::IsBusMuted(engine::Audio::SE_BUS));
}

TEST_F(SettingsManagerTest, TheLanguageIsTheChosenOneElseTheSourceLanguage) {
    // "en" sorts before "zh-CN": without a choice the texts still show as written.
    ASSERT_TRUE(engine::Localization::LoadTable("en", R"({"加载中":"Loading"})"));
    ASSERT_TRUE(engine::Localization::LoadTable("zh-CN", R"({"加载中":"加载中"})"));
    const std::pair<const char*, const char*> cases[] = {
        {R"({"language":null})", "zh-CN"},
        {R"({"language":"fr"})", "zh-CN"},
        {R"({"language":"en"})", "en"},
    };
    for (auto [file, expected] : cases) {
        engine::Localization::SetCurrentLanguage("en");
        SettingsManager::Reset();
        WriteFile(file);
        SettingsManager::AutoInitialize();
        EXPECT_EQ(engine::Localization::CurrentLanguage(), expected) << file;
    }
}

}  // namespace
