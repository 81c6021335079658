/*
 * Exercises the localization tables against real JSON files written to a temporary data folder for
 * each test. The fixture lays down two usable languages and one malformed file, then points the
 * resource lookup at the folder. Tests that change files afterwards call Reload, since the tables
 * in memory do not follow the disk. They look at the language list, the choice of current
 * language, the fallback for unknown keys and the change event.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "engine/i18n/Localization.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {

class LocalizationTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        namespace fs = std::filesystem;
        fs::path folder = fs::path(DataPath()) / "Localization";
        fs::create_directories(folder);
        std::ofstream(folder / "en.json") << R"({"加载中":"Loading","Tip1":"Tip one"})";
        std::ofstream(folder / "zh.json") << R"({"加载中":"加载中…"})";
        std::ofstream(folder / "xx.json") << "not json";
        // Set after the files are written, so the first lookup finds all three of them.
        Resources::SetBaseFolder(DataPath());
    }
};

TEST_F(LocalizationTest, TablesFromFilesAndUnknownKeysShowThemselves) {
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en", "zh"}));
    EXPECT_TRUE(log.Contains("xx.json")) << "a malformed table is reported";
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    EXPECT_EQ(Localization::Translate("加载中"), "Loading");
    // An unknown key comes back as its own text, so HasTerm is the way to tell a missing term from
    // one whose translation equals its key.
    EXPECT_EQ(Localization::Translate("Tip2"), "Tip2");
    EXPECT_TRUE(Localization::HasTerm("Tip1"));
    EXPECT_FALSE(Localization::HasTerm("Tip2"));
}

TEST_F(LocalizationTest, LanguageSwitchRaisesTheEventOnce) {
    std::vector<std::string> changes;
    // The listener translates while it is being called, which shows that the new table is already
    // in use when the event is raised.
    auto languageListener = Localization::languageChanged.AddListener(
        [&](const std::string& l) { changes.push_back(l + ":" + Localization::Translate("加载中")); });
    EXPECT_TRUE(Localization::SetCurrentLanguage("zh"));
    // Choosing the current language again succeeds without raising the event, and the unknown "fr"
    // returns false and leaves "zh" in place. Hence the single entry in changes.
    EXPECT_TRUE(Localization::SetCurrentLanguage("zh"));
    EXPECT_FALSE(Localization::SetCurrentLanguage("fr"));
    EXPECT_EQ(Localization::CurrentLanguage(), "zh");
    EXPECT_EQ(changes, (std::vector<std::string>{"zh:加载中…"}));
    EXPECT_EQ(Localization::Translate("Tip1"), "Tip1") << "a key missing from this language";
}

TEST_F(LocalizationTest, ReloadFallsBackWhenTheCurrentTableIsGone) {
    ASSERT_TRUE(Localization::SetCurrentLanguage("zh"));
    std::filesystem::remove(std::filesystem::path(DataPath()) / "Localization" / "zh.json");
    Localization::Reload();
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en"}));
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    EXPECT_EQ(Localization::Translate("加载中"), "Loading");
}

}  // namespace

namespace {

TEST_F(LocalizationTest, SubFolderTablesAddToTheirLanguageAfterTheTopOnes) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(DataPath()) / "Localization";
    fs::create_directories(folder / "Tables");
    // This table repeats one key of the top-level en.json and adds one. The repeated key keeps
    // "Loading", and the new one is merged in as "Karl".
    std::ofstream(folder / "Tables" / "en.json") << R"({"加载中":"Generated","卡尔":"Karl"})";
    // A language found only in the sub-folder still joins the list.
    std::ofstream(folder / "Tables" / "fr.json") << R"({"卡尔":"Charles"})";
    Localization::Reload();
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en", "fr", "zh"}));
    EXPECT_EQ(Localization::Translate("加载中"), "Loading") << "the hand-written text keeps its key";
    EXPECT_EQ(Localization::Translate("卡尔"), "Karl");
}

TEST_F(LocalizationTest, TheSourceLanguageIsCurrentUntilAnotherIsChosen) {
    // With this file present "zh-CN" becomes current without being chosen; the fixture alone,
    // which lacks it, falls back to "en".
    std::ofstream(std::filesystem::path(DataPath()) / "Localization" / "zh-CN.json") << R"({"加载中":"加载中……"})";
    Localization::Reload();
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en", "zh", "zh-CN"}));
    EXPECT_EQ(Localization::CurrentLanguage(), "zh-CN");
    EXPECT_EQ(Localization::Translate("加载中"), "加载中……");
    ASSERT_TRUE(Localization::SetCurrentLanguage("en"));
    Localization::Reload();
    EXPECT_EQ(Localization::CurrentLanguage(), "en") << "a chosen language stays after a reload";
}

}  // namespace
