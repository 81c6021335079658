// Test fixture: the recruitment screen of the hire world with the limited hire, wish-list and
// treasure commands answered by the test, and the figures and member selector loaded.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/roster/LimitedHirePage.hpp"
#include "game/roster/MemberSelector.hpp"
#include "tests/game/roster/HireWorld.hpp"

namespace hiretest {

class LimitedHireWorld : public HireWorld {
protected:
    using Reply = std::function<std::string(const std::string& params)>;

    void SetUp() override {
        HireWorld::SetUp();
        game::RegisterBattleFigureContent();
        game::RegisterMemberSelectorContent();
        game::RegisterRewardPanelContent();
        Finish(game::CharacterFactory::PreloadAsync());
        for (const auto& [function, command] : std::vector<std::pair<std::string, std::string>>{
                 {"member", "limitedHire"}, {"member", "limitedList"}, {"member", "wishlist"}, {"treasure", "hire"}}) {
            const std::string key = function + "/" + command;
            server.Register(function, command, [this, key](const backend::CallContext& c) {
                std::lock_guard lock(m_LimitedMutex);
                m_LimitedCalls[key].push_back(c.params);
                auto it = m_LimitedReplies.find(key);
                return it != m_LimitedReplies.end() ? it->second(c.params) : Refused("no answer");
            });
        }
        // The current limited wish: none unless a test says so.
        LimitedReply("member/limitedList", [](const std::string&) { return Ok("0"); });
    }
    void LimitedReply(const std::string& key, Reply reply) {
        std::lock_guard lock(m_LimitedMutex);
        m_LimitedReplies[key] = std::move(reply);
    }
    std::vector<std::string> LimitedCalls(const std::string& key) const {
        std::lock_guard lock(m_LimitedMutex);
        auto it = m_LimitedCalls.find(key);
        return it != m_LimitedCalls.end() ? it->second : std::vector<std::string>{};
    }
    engine::GameObject* InHirePanel(const std::string& path) const {
        return game::UIManager::FindPanel<game::HirePanel>()->GetGameObject()->Find(path);
    }
    bool TapIn(const std::string& path) const {
        engine::GameObject* go = InHirePanel(path);
        if (!go) {
            ADD_FAILURE() << "no " << path;
            return false;
        }
        const engine::DisplayResult tapped = engine::Display::Tap(engine::Display::PathOf(go));
        EXPECT_TRUE(tapped.ok) << tapped.message;
        return tapped.ok;
    }
    // The recruitment screen on its limited tab; the panel shows the tab only while TA04 runs, which
    // the test stands in for by showing it.
    game::HirePanel* OpenLimitedTab() {
        OpenPage();
        auto* panel = game::UIManager::FindPanel<game::HirePanel>();
        InHirePanel("Pages/Tabs/LimitedTab")->SetActive(true);
        EXPECT_TRUE(TapIn("Pages/Tabs/LimitedTab"));
        RunFor(0.5);
        EXPECT_TRUE(InHirePanel("Pages/LimitedHirePage")->ActiveInHierarchy());
        return panel;
    }

private:
    mutable std::mutex m_LimitedMutex;  // the handlers run on the backend's thread
    std::map<std::string, Reply> m_LimitedReplies;
    std::map<std::string, std::vector<std::string>> m_LimitedCalls;
};

}  // namespace hiretest
