// The activity centre's tree: window, ticket count, the game and store tabs with their dots, the two
// pages, and the collect game's sub-panel.
#include <string>

#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/minigames/ActivityCenterGamePage.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/events/minigames/ActivityCollectGamePanel.hpp"
#include "game/events/pages/EventStorePages.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

void CenterPlace(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// The RedDot component sits on a holder named "RedDot", and the label below it is the object the
// component is given. The holder's name is part of the lookup paths: the game page finds
// "ChallengeButton/RedDot", and the panel appends "/RedDot" to its two tab paths. Renaming it
// leaves those references empty and the dots unset.
RedDot* CenterAddDot(GameObject* parent) {
    GameObject* holder = GameObject::CreateUI("RedDot", parent);
    engine::Text* mark = MakeLabel("Dot", holder, "●");
    return holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
}

void BuildCenterGamePage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI(PanelName<ActivityCenterGamePage>(), pages);
    page->GetRectTransform()->StretchToParent();
    // Both pages are created inactive; the page controller is added to their parent later, once
    // the two exist.
    page->SetActive(false);
    CenterPlace(MakeLabel(ActivityCenterGamePage::TITLE_LABEL, page, "")->GetGameObject(), {0, 240});
    CenterPlace(MakeLabel(ActivityCenterGamePage::TIME_LABEL, page, "")->GetGameObject(), {0, 180});
    CenterPlace(MakeLabel(ActivityCenterGamePage::DESCRIPTION_LABEL, page, "")->GetGameObject(), {0, 40});
    CenterPlace(MakeLabel(ActivityCenterGamePage::CHALLENGE_COUNT_LABEL, page, "")->GetGameObject(), {0, -200});
    engine::Button* challenge = MakeButton(ActivityCenterGamePage::CHALLENGE_BUTTON, page, Tr("挑战"));
    CenterPlace(challenge->GetGameObject(), {0, -300});
    CenterAddDot(challenge->GetGameObject());
    // Added last, when the labels, the button and its dot are in place, because the page's OnInit
    // looks them up by name.
    page->AddComponent<ActivityCenterGamePage>();
}

void BuildCenterStorePage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI(PanelName<ActivityCenterStorePage>(), pages);
    page->GetRectTransform()->StretchToParent();
    page->SetActive(false);
    page->AddComponent<ActivityCenterStorePage>();
}

void BuildActivityCenter(GameObject* root) {
    GameObject* window = MakeWindow(root, {1600, 900});
    CenterPlace(MakeLabel("Title", window, Tr("活动中心"))->GetGameObject(), {0, 420});
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    CenterPlace(close->GetGameObject(), {740, 420});
    close->GetGameObject()->AddComponent<HidePanelOnClick>();
    CenterPlace(MakeLabel("PointCaption", window, Tr("活动券"))->GetGameObject(), {500, 340});
    // The panel finds this label as "Window/PointLabel" and replaces the "0" with the ticket
    // count.
    CenterPlace(MakeLabel("PointLabel", window, "0")->GetGameObject(), {620, 340});

    GameObject* pages = GameObject::CreateUI("Pages", window);
    pages->GetRectTransform()->StretchToParent();
    // The tab bar is a child of "Pages", not of the window itself, which is why the panel's tab
    // paths read "Window/Pages/Tabs/...".
    GameObject* bar = GameObject::CreateUI("Tabs", pages);
    CenterPlace(bar, {-600, 340});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    const char* tabs[][2] = {{"GameTab", "挑战"}, {"StoreTab", "商店"}};
    float x = 0;
    for (const auto& tab : tabs) {
        // x doubles as the first-tab test: GameTab is made at x = 0 and starts switched on,
        // StoreTab at x = 260 and starts off. A bar starting at another x would have no tab on.
        engine::Toggle* toggle = MakeToggle(tab[0], bar, Tr(tab[1]), x == 0);
        toggle->SetGroup(group);
        CenterPlace(toggle->GetGameObject(), {x, 0});
        x += 260;
        CenterAddDot(toggle->GetGameObject());
    }
    // Comes after the loop, so the toggles are already children of the bar.
    bar->AddComponent<TabSwitcher>();
    BuildCenterGamePage(pages);
    BuildCenterStorePage(pages);
    pages->AddComponent<UIPageController>();

    GameObject* subPanels = GameObject::CreateUI("SubPanels", root);
    subPanels->GetRectTransform()->StretchToParent();
    GameObject* game = MakeSubPanelObject<ActivityCollectGamePanel>(subPanels);
    // Just the window and its title are made here. CollectGamePanel::BuildLayoutIfMissing finds
    // this window and adds the clock, score, pause button and play area to it.
    GameObject* gameWindow = MakeWindow(game, {1000, 1000});
    CenterPlace(MakeLabel("Title", gameWindow, Tr("装备天降"))->GetGameObject(), {0, 470});
    game->AddComponent<ActivityCollectGamePanel>();
    subPanels->AddComponent<UISubPanelController>();
}

}  // namespace

void RegisterActivityCenterContent() { RegisterPanelContent<ActivityCenterPanel>(BuildActivityCenter); }

}  // namespace game
