// The trees of the mission panel (tabs, the daily, weekly and target pages, the reward sub-panel)
// and of the main-mission panel.
#include <string>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/Layout.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/progression/missions/AchievementItem.hpp"
#include "game/progression/missions/ActivityMissionItem.hpp"
#include "game/progression/missions/ActivityMissionPage.hpp"
#include "game/progression/missions/ActivityMissionPageTarget.hpp"
#include "game/progression/missions/ActivityMissionPanel.hpp"
#include "game/progression/missions/ActivityMissionRewardItem.hpp"
#include "game/progression/missions/ActivityRewardPanel.hpp"
#include "game/progression/missions/MainMissionPanel.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

// Shared by the activity slider and the strip of reward boxes, so that both keep the same length.
constexpr float BOXES_WIDTH = 600;

void Place(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// The component sits on the holder and is given the label below it as the object to show, so the
// mark can be hidden while the holder stays active. Callers place or switch the holder through the
// returned component.
RedDot* MakeDot(GameObject* parent, const char* name = "RedDot") {
    GameObject* holder = GameObject::CreateUI(name, parent);
    engine::Text* dot = MakeLabel("Dot", holder, "●");
    return holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = dot->GetGameObject()});
}

GameObject* MakeRewardSpawner(const char* name, GameObject* parent) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(10);
    // The spawner wants a factory that returns an object, while RewardItem::Create returns the
    // item, hence the wrapping lambda.
    go->AddComponent<ItemSpawner>([](GameObject* p) { return RewardItem::Create(p)->GetGameObject(); });
    return go;
}

// The daily and weekly pages share this tree and differ only in the object name and the component
// type. The child names come from ActivityMissionPageBase, so a rename there reaches both pages.
template <class Page>
void BuildActivityPage(GameObject* pages, const char* name) {
    GameObject* page = GameObject::CreateUI(name, pages);
    page->GetRectTransform()->StretchToParent();
    Place(MakeLabel("TotalCaption", page, Tr("活跃度"))->GetGameObject(), {-600, 250});
    Place(MakeLabel(ActivityMissionPageBase::TOTAL_LABEL, page, "0")->GetGameObject(), {-500, 250});
    GameObject* slider = GameObject::CreateUI(ActivityMissionPageBase::SLIDER, page);
    slider->GetRectTransform()->SetSizeDelta({BOXES_WIDTH, 20});
    Place(slider, {0, 250});
    // Shows progress only; the player can't drag it.
    slider->AddComponent<engine::Slider>()->SetInteractable(false);
    GameObject* boxes = GameObject::CreateUI(ActivityMissionPageBase::BOXES, page);
    boxes->GetRectTransform()->SetSizeDelta({BOXES_WIDTH, 100});
    // Half the width to the left: 600 gives x = -300.
    Place(boxes, {-BOXES_WIDTH / 2, 180});
    // A single box is built here and a single mission row below. Neither parent gets an
    // ItemSpawner, unlike the rows of the target page.
    ActivityMissionRewardItem::Create(boxes);
    GameObject* missions = GameObject::CreateUI(ActivityMissionPageBase::MISSIONS, page);
    missions->GetRectTransform()->SetSizeDelta({1000, 500});
    Place(missions, {0, -120});
    missions->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    ActivityMissionItem::Create(missions);
    page->SetActive(false);
    // Goes on last, when the named children exist and the page is already switched off.
    page->AddComponent<Page>();
}

void BuildTargetPage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI("ActivityMissionPageTarget", pages);
    page->GetRectTransform()->StretchToParent();
    MakeDot(page, ActivityMissionPageTarget::RED_DOT)->GetGameObject()->SetActive(true);
    GameObject* rows = GameObject::CreateUI(ActivityMissionPageTarget::ROWS, page);
    rows->GetRectTransform()->SetSizeDelta({1000, 600});
    Place(rows, {0, -40});
    rows->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    // AchievementItem::Create already has the signature of a row factory, so it needs no lambda.
    rows->AddComponent<ItemSpawner>(&AchievementItem::Create);
    page->SetActive(false);
    page->AddComponent<ActivityMissionPageTarget>();
}

// Builds the reward preview as a sub-panel. The panel component is added at the end, after the
// window, the reward spawner and the close button.
void BuildRewardPanel(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<ActivityRewardPanel>(parent);
    go->AddComponent<engine::Image>();  // takes the touches meant for the page below
    GameObject* window = MakeWindow(go, {800, 400});
    Place(MakeLabel("Title", window, Tr("奖励预览"))->GetGameObject(), {0, 150});
    MakeRewardSpawner("Rewards", window);
    Place(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {0, -150});
    // Looks the button up by the name given one line earlier, so the two strings must stay equal.
    window->Find("CloseButton")->AddComponent<HideSubPanelOnClick>();
    go->AddComponent<ActivityRewardPanel>();
}

// Builds from the inside out: the tabs before their switcher, the pages before their controller,
// and the sub-panels before theirs. Keep that order when adding a tab or a page.
void BuildActivityMissionPanel(GameObject* root) {
    GameObject* window = MakeWindow(root, {1600, 900});
    Place(MakeLabel("Title", window, Tr("任务"))->GetGameObject(), {0, 420});
    GameObject* pages = GameObject::CreateUI("Pages", window);
    pages->GetRectTransform()->StretchToParent();
    GameObject* bar = GameObject::CreateUI("Tabs", pages);
    Place(bar, {-600, 340});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    struct Tab {
        const char* name;
        const char* caption;
        // The target tab is the one without a lock; it gets neither the lock label nor a
        // LockableUIItem.
        bool lockable;
    };
    const Tab tabs[] = {{ActivityMissionPanel::DAILY_TAB, "日常任务", true},
                        {ActivityMissionPanel::WEEKLY_TAB, "周常任务", true},
                        {ActivityMissionPanel::TARGET_TAB, "目标任务", false}};
    float x = 0;
    for (const Tab& tab : tabs) {
        // The position doubles as the test for the first tab: x runs through 0, 260 and 520, so
        // only the daily tab starts switched on. Giving the first tab another offset would leave
        // none on.
        engine::Toggle* toggle = MakeToggle(tab.name, bar, Tr(tab.caption), x == 0);
        toggle->SetGroup(group);
        Place(toggle->GetGameObject(), {x, 0});
        x += 260;
        MakeDot(toggle->GetGameObject());
        // Must stay below the red dot, which every tab gets, and above the lock, which only
        // lockable tabs get.
        if (!tab.lockable) continue;
        GameObject* lock = MakeLabel("Lock", toggle->GetGameObject(), "🔒")->GetGameObject();
        // Starts hidden; the LockableUIItem receives it as its lock object.
        lock->SetActive(false);
        toggle->GetGameObject()->AddComponent<LockableUIItem>()->m_LockObject = lock;
    }
    bar->AddComponent<TabSwitcher>();
    BuildActivityPage<ActivityMissionPageDaily>(pages, "ActivityMissionPageDaily");
    BuildActivityPage<ActivityMissionPageWeekly>(pages, "ActivityMissionPageWeekly");
    BuildTargetPage(pages);
    // Sits on the parent of the tab bar and the three pages, and is added once all of them exist.
    pages->AddComponent<UIPageController>();
    // Created after the window, so it follows the window among the children of the root.
    GameObject* subPanels = GameObject::CreateUI("SubPanels", root);
    subPanels->GetRectTransform()->StretchToParent();
    BuildRewardPanel(subPanels);
    // Added last: the controller lists its children once, when it wakes.
    subPanels->AddComponent<UISubPanelController>();
}

// Builds only the tree: the description, the progress and the state button start with empty text,
// and their names are the way to find them later.
void BuildMainMissionPanel(GameObject* root) {
    GameObject* window = MakeWindow(root, {900, 600});
    Place(MakeLabel("Title", window, Tr("主线任务"))->GetGameObject(), {0, 250});
    Place(MakeLabel("DescriptionLabel", window, "")->GetGameObject(), {0, 150});
    Place(MakeLabel("ProgressLabel", window, "")->GetGameObject(), {0, 90});
    Place(MakeRewardSpawner("Rewards", window), {0, 0});
    engine::Button* state = MakeButton("StateBtn", window, "");
    state->GetRectTransform()->SetSizeDelta({240, 80});
    Place(state->GetGameObject(), {0, -150});
    Place(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {400, 250});
    // HidePanelOnClick and not HideSubPanelOnClick, because this tree is a panel of its own.
    window->Find("CloseButton")->AddComponent<HidePanelOnClick>();
}

}  // namespace

// Hands over the builder functions, not finished trees; each one fills the root object it is
// given. A further panel of this kind needs its own line here.
void RegisterActivityMissionContent() {
    RegisterPanelContent<ActivityMissionPanel>(BuildActivityMissionPanel);
    RegisterPanelContent<MainMissionPanel>(BuildMainMissionPanel);
}

}  // namespace game
