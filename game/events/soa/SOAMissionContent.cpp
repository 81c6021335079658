/*
 * Builds the named child objects that mission rows and cells later look up, and handles what
 * surrounds them: awaiting the reward popup, hiding the panel, and refreshing the hire page with
 * the activity's red dots. No state is kept between calls.
 */
#include "game/events/soa/SOAMissionContent.hpp"

#include "engine/async/Waits.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/events/core/SOAEntry.hpp"
#include "game/events/core/SOAPanel.hpp"
#include "game/events/soa/SOAHireProjectPage.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

RedDot* MakeSOAMissionDot(engine::GameObject* parent) {
    // The component sits on the holder and is given the child mark to switch, so the holder can
    // still be found by its name.
    engine::GameObject* holder = engine::GameObject::CreateUI("RedDot", parent);
    engine::Text* mark = MakeLabel("Dot", holder, "●");
    return holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
}

engine::Slider* MakeSOAMissionBar(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({160, 16});
    auto* bar = go->AddComponent<engine::Slider>();
    bar->SetInteractable(false);
    return bar;
}

void MakeSOAMissionStateImages(engine::GameObject* cell) {
    for (const char* name : {"CantGetImg", "CanGetImg", "GotImg"}) {
        engine::GameObject* image = engine::GameObject::CreateUI(name, cell);
        image->AddComponent<engine::Image>();
        image->SetActive(false);
    }
}

engine::Task<void> ShowSOARewardsUntilClosedAsync(std::vector<Reward> rewards) {
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await show;
    // Without a panel the task ends at once, so a claim awaiting it goes on to record its result.
    if (!panel) co_return;
    panel->SetRewards(std::move(rewards));
    engine::Ref<RewardPanel> shown(panel);
    // A destroyed or released popup reads as null; a hidden one is no longer shown.
    auto closed = engine::WaitUntilAsync([shown] { return !shown || !shown->IsShow() || !UIManager::IsPanelShow<RewardPanel>(); });
    co_await closed;
}

void HideSOAPanel() { UIManager::Hide<SOAPanel>(); }

void RefreshSOAHirePage() {
    if (auto* panel = UIManager::FindPanel<SOAPanel>())
        if (auto* page = panel->GetPage<SOAHireProjectPage>()) page->Refresh();
    // Outside both checks, so the red dots are refreshed even with no panel or page open.
    SOAEntry::RefreshRedDot();
}

}  // namespace game
