// Test world of the mission and sign-in claims: the event world with the claims answered by a
// reply the test sets ("finishMission" and "signIn" alike), and helpers to reach an event panel's
// page and the cells of its list in their on-screen order.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"
#include "tests/game/events/EventWorld.hpp"

namespace claimtest {

class EventClaimWorldTest : public eventtest::EventWorldTest {
protected:
    void SetUp() override {
        EventWorldTest::SetUp();
        WriteTable("MaterialData", R"([{"id": 409018, "name": "助力点", "rarity": 3}, {"id": 409021, "name": "冰块", "rarity": 3},
            {"id": 409037, "name": "迷雾之瓶", "rarity": 3}, {"id": 409039, "name": "次元水晶", "rarity": 3}])");
        for (const char* command : {"timedActivity01", "timedActivity02", "ta03", "ta04"})
            Answer("activity", command, [this](const backend::CallContext& c) {
                if (c.params.find("\"fetchDuration\"") != std::string::npos)
                    return Ok(R"({"startTime":")" + start.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\",\"endTime\":\"" +
                              end.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\"}");
                std::lock_guard lock(m_ClaimMutex);
                if (c.params.find("\"modifyMission\"") != std::string::npos) return Ok("\"\"");
                return m_ClaimReply;
            });
    }
    void SetClaimReply(const std::string& reply) {
        std::lock_guard lock(m_ClaimMutex);
        m_ClaimReply = reply;
    }
    // The records of `operation` that `command` received, in order.
    std::vector<std::string> Claims(const std::string& command, const std::string& operation = "finishMission") const {
        std::vector<std::string> found;
        for (const std::string& params : Calls(command))
            if (params.find("\"" + operation + "\"") != std::string::npos) found.push_back(params);
        return found;
    }
    // The event panel P shown with its page T active.
    template <class P, class T>
    T* OpenPage(P** panelOut = nullptr) {
        P* panel = Open<P>();
        if (!panel) return nullptr;
        Step(2);  // the panel's tab bar reports its first tab once started
        panel->template ShowPage<T>();
        Step(2);
        if (panelOut) *panelOut = panel;
        return panel->template GetPage<T>();
    }
    // The active cells under the page's list, in sibling order.
    template <class Item, class Page>
    static std::vector<Item*> CellsOnScreen(Page* page) {
        std::vector<Item*> cells;
        for (engine::GameObject* child : page->controls().content->Children())
            if (child->ActiveSelf())
                if (Item* cell = child->GetComponent<Item>()) cells.push_back(cell);
        return cells;
    }
    static std::string ButtonText(engine::Button* button) {
        engine::GameObject* label = button ? button->GetGameObject()->FindChild("Label") : nullptr;
        return label ? label->GetComponent<engine::Text>()->GetText() : "";
    }
    static void Press(engine::Button* button) { button->onClick.Invoke(); }
    // The shown reward panel, or null.
    static game::RewardPanel* ShownRewardPanel() {
        game::RewardPanel* panel = nullptr;
        return game::UIManager::IsPanelShow<game::RewardPanel>(panel) ? panel : nullptr;
    }

private:
    std::mutex m_ClaimMutex;
    std::string m_ClaimReply = Ok("[]");
};

}  // namespace claimtest

