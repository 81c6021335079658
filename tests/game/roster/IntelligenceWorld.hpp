// Test fixture: the recruitment screen on its intelligence tab over a content folder of the test's
// own (the packaged tables, overwritten by the ones a test writes). The "member" intelligence
// commands are answered either by the test or, after ServeState, by the local backend's entry
// service over the same tables.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/EntryService.hpp"
#include "engine/content/Resources.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/roster/IntelligencePage.hpp"
#include "game/roster/SlotMachinePanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace intelligencetest {

namespace fs = std::filesystem;

class IntelligenceWorld : public testsupport::ScreenWorldTest {
protected:
    static constexpr const char* COMMANDS[] = {"collect", "fetchIntelligenceConfigs", "changeAttentionIntelligenceId"};

    void SetUp() override {
        ScreenWorldTest::SetUp();
        fs::copy("assets/Configs", fs::path(DataPath()) / "Configs", fs::copy_options::recursive);
        fs::copy("assets/Localization", fs::path(DataPath()) / "Localization", fs::copy_options::recursive);
        engine::Resources::SetBaseFolder(DataPath());
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterHireContent();
        data = game::GameData::current;
    }
    void TearDown() override {
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // Writes "Configs/<name>.json" for the client and the backend alike; before the first read.
    void WriteTable(const std::string& name, const std::string& rows) {
        std::ofstream(fs::path(DataPath()) / "Configs" / (name + ".json"), std::ios::binary | std::ios::trunc) << rows;
    }
    // The test answers the three commands from now on; every call is noted.
    void Script(std::function<std::string(const std::string& command, const std::string& params)> reply) {
        {
            std::lock_guard lock(m_Mutex);
            m_Reply = std::move(reply);
        }
        for (const char* command : COMMANDS)
            server.Register("member", command, [this](const backend::CallContext& c) {
                std::lock_guard lock(m_Mutex);
                m_MemberCalls.emplace_back(c.command, c.params);
                return m_Reply ? m_Reply(c.command, c.params) : Refused("no answer");
            });
    }
    // The parameter records `command` of "member" received, in order.
    std::vector<std::string> MemberCalls(const std::string& command) const {
        std::lock_guard lock(m_Mutex);
        std::vector<std::string> params;
        for (const auto& [name, json] : m_MemberCalls)
            if (name == command) params.push_back(json);
        return params;
    }
    // The entry service keeps the player's state from now on, starting from `stateJson`.
    void ServeState(const std::string& stateJson) {
        entry.emplace(server, "assets/Backend", (fs::path(DataPath()) / "Configs").string());
        entry->SetGameData("u1", stateJson);
    }
    std::string StoredState() {
        auto call = game::TcbUtil::CallFunctionAsync("fetchGameData", game::JsonTree{}, false, false);
        game::TcbUtil::JObjectResponse reply = Finish(std::move(call));
        EXPECT_EQ(reply.code, 1) << reply.msg;
        return reply.data.text;
    }

    // The screen on its intelligence tab.
    game::IntelligencePage* OpenPage() {
        game::HirePanel* panel = Open<game::HirePanel>();
        RunFor(0.5);
        panel->ShowPage(game::HirePanel::INTELLIGENCE_TAB);
        RunFor(0.3);
        return panel->GetPage<game::IntelligencePage>();
    }
    static game::HirePanel* Panel() { return game::UIManager::FindPanel<game::HirePanel>(); }
    static engine::GameObject* Find(const std::string& path) {
        return Panel()->GetGameObject()->Find(path);
    }
    static engine::GameObject* PageObject(const std::string& path) { return Find("Pages/IntelligencePage/" + path); }
    static std::string Text(const std::string& path) {
        return PageObject(path)->GetComponent<engine::Text>()->GetText();
    }
    static bool Tap(engine::GameObject* go) {
        if (!go) return false;
        const engine::DisplayResult tapped = engine::Display::Tap(engine::Display::PathOf(go));
        EXPECT_TRUE(tapped.ok) << tapped.message;
        return tapped.ok;
    }
    // Waits out the slot machine of a collection that was sent.
    void WaitCollected() {
        ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::SlotMachinePanel>(); }));
        ASSERT_TRUE(Until([] { return !game::UIManager::IsPanelShow<game::SlotMachinePanel>(); }, 10));
        RunFor(0.5);
    }
    static void GiveBadges(int intelligenceBadges, int snowFoxBadges) {
        if (intelligenceBadges > 0) {
            ASSERT_TRUE(game::DataBridge::AddItem(game::MaterialData::INTELLIGENCE_BADGE_ID, intelligenceBadges, false));
        }
        game::DataBridge::snowFoxBadge.SetValue(snowFoxBadges);
    }
    static int Items(int id) { return game::DataBridge::GetWarehouseItemCountById(id); }
    // `count` items of one id as the backend lists them.
    static std::string ItemJson(int id, int count) {
        return R"({"$type":"PropData","id":)" + std::to_string(id) + R"(,"count":)" + std::to_string(count) + "}";
    }

    std::shared_ptr<game::GameData> data;
    std::optional<backend::EntryService> entry;

private:
    mutable std::mutex m_Mutex;  // the handlers run on the backend's thread
    std::function<std::string(const std::string&, const std::string&)> m_Reply;
    std::vector<std::pair<std::string, std::string>> m_MemberCalls;
};

}  // namespace intelligencetest
