#include "game/events/core/EventPanelsContent.hpp"

#include <string>
#include <vector>

#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/bosses/EventSubPanels.hpp"
#include "game/events/bosses/TA01BossPage.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/events/bosses/TA02LeaderboardPanel.hpp"
#include "game/events/core/SOAPanel.hpp"
#include "game/events/core/TA03Panel.hpp"
#include "game/events/core/TA04Panel.hpp"
#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/events/core/TimedActivity02Panel.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/events/missions/TA01MissionPage.hpp"
#include "game/events/missions/TA02MissionPage.hpp"
#include "game/events/missions/TA03MissionPage.hpp"
#include "game/events/missions/TA04MissionPage.hpp"
#include "game/events/travel/TA03TravelPlatformPanel.hpp"
#include "game/events/pages/EventSignInPages.hpp"
#include "game/events/pages/EventStorePages.hpp"
#include "game/events/soa/SOAHireProjectPage.hpp"
#include "game/events/soa/SOARebatePage.hpp"
#include "game/events/soa/SOAServerRewardPage.hpp"
#include "game/events/special/SpecialEventPanel.hpp"
#include "game/shop/mall/MallPanel.hpp"
#include "game/social/MailPanel.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

void Place(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

struct Tab {
    const char* name;
    const char* caption;
    bool lockable = false;
};

// A page object of class T under `pages`, inactive until its tab is chosen.
template <class T>
void AddPage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI(PanelName<T>(), pages);
    page->GetRectTransform()->StretchToParent();
    page->SetActive(false);
    page->AddComponent<T>();
}

template <class T>
void AddSubPanel(GameObject* subPanels) {
    GameObject* go = MakeSubPanelObject<T>(subPanels);
    GameObject* window = MakeWindow(go, {900, 600});
    MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    go->AddComponent<T>();
}

// The window, its title and close button, and the tab bar with one dot per tab; returns "Pages".
GameObject* BuildFrame(GameObject* root, const char* title, const std::vector<Tab>& tabs) {
    GameObject* window = MakeWindow(root, {1600, 900});
    Place(MakeLabel("Title", window, Tr(title))->GetGameObject(), {0, 420});
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    Place(close->GetGameObject(), {740, 420});
    close->GetGameObject()->AddComponent<HidePanelOnClick>();
    GameObject* pages = GameObject::CreateUI("Pages", window);
    pages->GetRectTransform()->StretchToParent();
    GameObject* bar = GameObject::CreateUI("Tabs", pages);
    Place(bar, {-600, 340});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    float x = 0;
    for (const Tab& tab : tabs) {
        engine::Toggle* toggle = MakeToggle(tab.name, bar, Tr(tab.caption), x == 0);
        toggle->SetGroup(group);
        Place(toggle->GetGameObject(), {x, 0});
        x += 260;
        GameObject* holder = GameObject::CreateUI("RedDot", toggle->GetGameObject());
        engine::Text* mark = MakeLabel("Dot", holder, "●");
        holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
        if (!tab.lockable) continue;
        GameObject* lock = MakeLabel("Lock", toggle->GetGameObject(), "🔒")->GetGameObject();
        lock->SetActive(false);
        toggle->GetGameObject()->AddComponent<LockableUIItem>()->m_LockObject = lock;
    }
    bar->AddComponent<TabSwitcher>();
    return pages;
}

// The count of the event's currency, beside its caption.
void AddPointCount(GameObject* root) {
    GameObject* window = root->FindChild("Window");
    Place(MakeLabel("PointCaption", window, Tr("持有"))->GetGameObject(), {500, 340});
    Place(MakeLabel("PointCountLabel", window, "0")->GetGameObject(), {620, 340});
}

// Pages in tab order; the controller is added last, as it lists its pages once, when it wakes.
template <class... Pages>
void FinishPages(GameObject* pages) {
    (AddPage<Pages>(pages), ...);
    pages->AddComponent<UIPageController>();
}

void BuildTA01(GameObject* root) {
    GameObject* pages = BuildFrame(root, "限时活动",
                                   {{"SignInTab", "签到"}, {"MissionTab", "任务"}, {"BossTab", "仿生暴走"}, {"StoreTab", "商店"}});
    AddPointCount(root);
    FinishPages<TA01SignInPage, TA01MissionPage, TA01BossPage, TA01StorePage>(pages);
}

void BuildTA02(GameObject* root) {
    GameObject* pages = BuildFrame(root, "仲夏之火",
                                   {{"SignInTab", "签到"}, {"MissionTab", "任务"}, {"BossTab", "篝火"}, {"StoreTab", "商店"}});
    AddPointCount(root);
    FinishPages<TA02SignInPage, TA02MissionPage, TA02BossPage, TA02StorePage>(pages);
    GameObject* subPanels = GameObject::CreateUI("SubPanels", root);
    subPanels->GetRectTransform()->StretchToParent();
    AddSubPanel<TA02LeaderboardPanel>(subPanels);
    AddSubPanel<TA02TeamPanel>(subPanels);
    AddSubPanel<TA02BossBatchAddPanel>(subPanels);
    subPanels->AddComponent<UISubPanelController>();
}

void BuildTA03(GameObject* root) {
    GameObject* pages = BuildFrame(root, "迷雾之旅", {{"SignInTab", "签到"}, {"MissionTab", "任务"}, {"StoreTab", "商店"}});
    AddPointCount(root);
    FinishPages<TA03SignInPage, TA03MissionPage, TA03StorePage>(pages);
    AddTravelButton(root, "TA03TravelPlatformPanel");
}

void BuildTA04(GameObject* root) {
    GameObject* pages = BuildFrame(root, "异元入侵", {{"SignInTab", "签到"}, {"MissionTab", "任务"}, {"StoreTab", "商店"}});
    AddPointCount(root);
    FinishPages<TA04SignInPage, TA04MissionPage, TA04StorePage>(pages);
    AddTravelButton(root, "TA04TravelPlatformPanel");
}

void BuildSOA(GameObject* root) {
    GameObject* pages = BuildFrame(root, "开服活动",
                                   {{SOAPanel::HIRE_TAB, "招募计划", true},
                                    {SOAPanel::SERVER_TAB, "全服任务", true},
                                    {SOAPanel::STORE_TAB, "礼包商店", true},
                                    {SOAPanel::REBATE_TAB, "充值返利", true}});
    GameObject* row = GameObject::CreateUI("TimeRow", root->FindChild("Window"));
    Place(row, {500, 340});
    MakeLabel("TimeCaption", row, Tr("剩余时间"));
    Place(MakeLabel("TimeLabel", row, "")->GetGameObject(), {150, 0});
    FinishPages<SOAHireProjectPage, SOAServerRewardPage, SOAPackageStorePage, SOARebatePage>(pages);
    GameObject* subPanels = GameObject::CreateUI("SubPanels", root);
    subPanels->GetRectTransform()->StretchToParent();
    AddSubPanel<SOALeaderboardPanel>(subPanels);
    AddSubPanel<SOATeamPanel>(subPanels);
    subPanels->AddComponent<UISubPanelController>();
}

}  // namespace

void RegisterEventTabPanelsContent() {
    RegisterPanelContent<TimedActivity01Panel>(BuildTA01);
    RegisterPanelContent<TimedActivity02Panel>(BuildTA02);
    RegisterPanelContent<TA03Panel>(BuildTA03);
    RegisterPanelContent<TA04Panel>(BuildTA04);
    RegisterPanelContent<SOAPanel>(BuildSOA);
    RegisterActivityCenterContent();
    RegisterTravelContent();
    RegisterSpecialEventContent();
    RegisterMailContent();
    RegisterMallContent();
}

}  // namespace game
