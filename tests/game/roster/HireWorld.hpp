// Test fixture: the screen world with the recruitment screen, the draw and result panels, a player
// with the recruitment unlocked and the "member" and "data" hire commands answered by the test.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/screen/Display.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/DrawHeroPanel.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/roster/HirePage.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace hiretest {

class HireWorld : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterHireContent();
        game::UnlockManager::SetUnlockConfigs({});
        data = game::GameData::current;
        for (const char* command : {"hire", "fpHire"})
            server.Register("member", command, [this](const backend::CallContext& c) {
                std::lock_guard lock(m_Mutex);
                m_MemberCalls.push_back(c.params);
                return m_Reply ? m_Reply(c) : Refused("no answer");
            });
    }
    // The member replies from now on.
    void ReplyWith(std::function<std::string(const backend::CallContext&)> reply) {
        std::lock_guard lock(m_Mutex);
        m_Reply = std::move(reply);
    }
    std::vector<std::string> MemberCalls() const {
        std::lock_guard lock(m_Mutex);
        return m_MemberCalls;
    }
    static std::string MemberJson(const std::string& uuid, int id, int rarity) {
        return R"({"uuid":")" + uuid + R"(","id":)" + std::to_string(id) + R"(,"level":1,"rarity":)" +
               std::to_string(rarity) + "}";
    }
    // Ten members of the rarities given, ids 2001 unless `wishAt` marks the wish target's position.
    static std::string TenJson(const std::vector<int>& rarities, int wishAt = -1, int wishId = 0) {
        std::string list;
        for (std::size_t i = 0; i < rarities.size(); ++i)
            list += (i ? "," : "") + MemberJson("t" + std::to_string(i), static_cast<int>(i) == wishAt ? wishId : 2001,
                                                rarities[i]);
        return R"({"characterDatas":[)" + list + R"(],"prop":null})";
    }
    game::HirePage* OpenPage() {
        game::HirePanel* panel = Open<game::HirePanel>();
        RunFor(0.5);
        return panel->GetPage<game::HirePage>();
    }
    static bool Tap(const std::string& path) {
        engine::GameObject* go =
            game::UIManager::FindPanel<game::HirePanel>()->GetGameObject()->Find("Pages/HirePage/" + path);
        if (!go) return false;
        const engine::DisplayResult tapped = engine::Display::Tap(engine::Display::PathOf(go));
        EXPECT_TRUE(tapped.ok) << tapped.message;
        return tapped.ok;
    }
    // Taps through the draw panel until it closes: skips, then the closing tap.
    void WatchDraw() {
        ASSERT_TRUE(Until([] {
            game::DrawHeroPanel* draw = game::UIManager::FindPanel<game::DrawHeroPanel>();
            return draw && draw->dataReceived();
        }));
        for (int i = 0; i < 40; ++i) {
            RunFor(0.4);
            if (!game::UIManager::IsPanelShow<game::DrawHeroPanel>()) break;  // closed by the last tap
            auto* draw = game::UIManager::FindPanel<game::DrawHeroPanel>();
            const engine::DisplayResult tapped =
                engine::Display::Tap(engine::Display::PathOf(draw->GetGameObject()->Find("ScreenButton")));
            ASSERT_TRUE(tapped.ok) << tapped.message;
        }
        ASSERT_FALSE(game::UIManager::IsPanelShow<game::DrawHeroPanel>());
        RunFor(0.5);
    }
    // Closes the result panel the hire opened.
    void CloseResult(const char* panel) {
        game::UIPanelBase* shown = nullptr;
        ASSERT_TRUE(game::UIManager::IsPanelShow(panel, shown)) << panel;
        const engine::DisplayResult tapped =
            engine::Display::Tap(engine::Display::PathOf(shown->GetGameObject()->Find("Window/CloseButton")));
        ASSERT_TRUE(tapped.ok) << tapped.message;
        RunFor(0.5);
    }
    static int Items(int id) { return game::DataBridge::GetWarehouseItemCountById(id); }

    std::shared_ptr<game::GameData> data;

private:
    mutable std::mutex m_Mutex;  // the handlers run on the backend's thread
    std::function<std::string(const backend::CallContext&)> m_Reply;
    std::vector<std::string> m_MemberCalls;
};

}  // namespace hiretest
