// The world of the mall, recharge and privilege tests: the packaged tables (a test may write its
// own before serving), the game's panels with the mall's, a current player, and the local backend's
// entry service over that player on request.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/json/Json.hpp"
#include "engine/screen/Display.hpp"
#include "game/account/ServerConfig.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/shop/mall/MallPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace malltest {

// 2026-03-10 00:00 UTC.
inline std::chrono::system_clock::time_point MallTestDay() {
    return std::chrono::sys_days{std::chrono::year{2026} / 3 / 10};
}

class MallWorld : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        namespace fs = std::filesystem;
        fs::copy("assets/Configs", fs::path(DataPath()) / "Configs", fs::copy_options::recursive);
        fs::copy("assets/Localization", fs::path(DataPath()) / "Localization", fs::copy_options::recursive);
        engine::Resources::SetBaseFolder(DataPath());
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("zh-CN"));
        engine::Clock::SetUtcNow(MallTestDay() + std::chrono::hours(2));
        game::RegisterMallContent();
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
        data = std::make_shared<game::GameData>();
        data->topChapter = 1;
        data->flags.skipNoviceGuide = true;
        game::GameData::LoadCurrent(data);
    }
    void TearDown() override {
        game::GlobalDefine::isBTServer = false;
        entry.reset();
        game::ServerConfig::Reset();
        ScreenWorldTest::TearDown();
    }
    void WriteTable(const std::string& name, const std::string& rows) {
        std::ofstream(std::filesystem::path(DataPath()) / "Configs" / (name + ".json"), std::ios::binary | std::ios::trunc) << rows;
    }
    // The entry service over the current player (the same state on both sides), on the client's clock.
    void ServeCurrent() {
        entry.emplace(server, "assets/Backend", (std::filesystem::path(DataPath()) / "Configs").string());
        entry->SetClock([] { return engine::Clock::UtcNow(); });
        entry->SetWelfareBTEdition(game::GlobalDefine::isBTServer);
        entry->SetGameData("u1", engine::json::ToJson(*game::GameData::current, game::JsonDefaults::Settings()));
    }
    boost::json::object Stored() { return boost::json::parse(entry->StoredGameData("u1")).as_object(); }
    // The calls of one "data" or "treasure" command the entry service received.
    std::size_t CallsOf(const std::string& function, const std::string& command) {
        if (!entry) return 0;
        std::size_t n = 0;
        for (const std::string& p : entry->Params(function)) {
            const boost::json::value v = boost::json::parse(p);
            if (v.is_object() && v.as_object().contains("command") && v.at("command") == boost::json::value(command)) ++n;
        }
        return n;
    }
    // Waits for the reward popup and closes it.
    void CloseRewardPopup() {
        game::RewardPanel* popup = nullptr;
        ASSERT_TRUE(Until([&] { return game::UIManager::IsPanelShow(popup) && popup; }));
        popup->HideSelf();
        RunFor(0.5);
    }
    static void Tap(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        const auto tapped = engine::Display::Tap(engine::Display::PathOf(go));
        ASSERT_TRUE(tapped.ok) << tapped.message << "\n" << engine::Display::Picture();
    }
    static std::string Tr(const char* key) { return game::StringExtensions::Translate(key); }

    std::shared_ptr<game::GameData> data;
    std::optional<backend::EntryService> entry;
};

}  // namespace malltest
