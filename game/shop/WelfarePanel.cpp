/*
 * Builds the welfare window with its tab bar and six pages, and keeps the tabs in step with the
 * game state. RegisterWelfareContent supplies the builder, and OnAwake finds the built objects
 * again by name, so both must agree on those names. OnRefresh then compares the login counts, asks
 * page classes for their red dots, decides which tabs show and moves to the daily page when the
 * current tab has gone. CheckRedDot gives one answer for the whole panel and needs no panel
 * instance.
 */
#include "game/shop/WelfarePanel.hpp"

#include "engine/content/Content.hpp"
#include "game/data/GameData.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/shop/welfare/WelfareLeastPages.hpp"
#include "game/shop/welfare/WelfarePageDaily.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

void WelfarePanelDot(const engine::Ref<engine::GameObject>& dot, bool on) {
    if (dot) dot->SetActive(on);
}

void WelfarePanelShow(const engine::Ref<engine::GameObject>& tab, bool on) {
    if (tab) tab->SetActive(on);
}

}  // namespace

// Reads static state only and stops at the first source with something waiting. With no game data
// loaded, nothing is due and the answer is false.
bool WelfarePanel::CheckRedDot() {
    if (!GameData::current) return false;
    const GameData& data = *GameData::current;
    return data.flags.welfare7DaysIndex < data.statData.totalLoginDays || WelfarePageDaily::CheckRedDot() ||
           WelfarePageLevel::CheckRedDot() || WelfarePageMission::CheckRedDot() || WelfarePageAd::CheckRedDot();
}

// The panel goes first because its refresh can switch to the daily page; currentPage() is read
// afterwards, so the page that ends up showing is the one refreshed.
void WelfarePanel::RefreshCurrentPage() {
    Refresh();
    if (UIPageBase* page = currentPage()) page->Refresh();
}

void WelfarePanel::OnAwake() {
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* page = go->Find("Window/WelfarePageMission")) m_MissionPage = page->GetComponent<WelfarePageMission>();
    if (engine::GameObject* page = go->Find("Window/WelfarePageDaily")) m_DailyPage = page->GetComponent<WelfarePageDaily>();
    engine::GameObject* tabs = go->Find(TABS);
    if (!tabs) return;
    // A tab that isn't found leaves its references empty, and WelfarePanelDot and WelfarePanelShow
    // skip empty ones. `object` is null for the level and daily tabs, whose visibility OnRefresh
    // never changes.
    auto tab = [&](const char* name, engine::Ref<engine::GameObject>* object, engine::Ref<engine::GameObject>& dot) {
        engine::GameObject* t = tabs->FindChild(name);
        if (!t) return;
        if (object) *object = t;
        dot = t->FindChild("RedDot");
    };
    tab(MISSION_TAB, &m_CommanderMissionObject, m_CommanderMissionRedDot);
    tab(SEVEN_DAY_TAB, &m_SevenDayObject, m_SevenDaysRedDot);
    tab(SIGN_IN_TAB, &m_SignInObject, m_SignInRedDot);
    tab(LEVEL_TAB, nullptr, m_LevelRedDot);
    tab(WATCH_AD_TAB, &m_WatchAdObject, m_WatchAdRedDot);
    tab(DAILY_TAB, nullptr, m_DailyRedDot);
}

void WelfarePanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    AnalyticsAgent::OnEvent("Welfare_Show", "");
}

void WelfarePanel::OnRefresh() {
    if (!GameData::current) return;
    const GameData& data = *GameData::current;
    const int sevenDays = data.flags.welfare7DaysIndex;
    const auto loginDays = data.statData.totalLoginDays;
    WelfarePanelDot(m_LevelRedDot, WelfarePageLevel::CheckRedDot());
    WelfarePanelDot(m_DailyRedDot, WelfarePageDaily::CheckRedDot());
    WelfarePanelDot(m_WatchAdRedDot, WelfarePageAd::CheckRedDot());
    // Index 3 with 5 login days: 3 < 5 lights the dot, the seven-day tab shows and the sign-in tab
    // hides. Index 3 with 3 login days shows the same tabs with the dot off.
    if (sevenDays < 7) {
        WelfarePanelDot(m_SevenDaysRedDot, sevenDays < loginDays);
        WelfarePanelShow(m_SevenDayObject, true);
        WelfarePanelShow(m_SignInObject, false);
    } else {
        WelfarePanelShow(m_SevenDayObject, data.flags.welfare7DaysChecked);
    }
    // Must run after the block above, as it overrides the hidden sign-in tab. Index 3 with 9 login
    // days therefore ends with both tabs showing; index 8 with 8 login days shows sign-in without
    // a dot.
    if (loginDays >= 8) {
        WelfarePanelShow(m_SignInObject, true);
        WelfarePanelDot(m_SignInRedDot, sevenDays < loginDays);
    }
    WelfarePanelDot(m_CommanderMissionRedDot, WelfarePageMission::CheckRedDot());
    WelfarePanelShow(m_CommanderMissionObject, !WelfarePageMission::isCompletelyEnded());
    WelfarePanelShow(m_WatchAdObject, false);
    // A tab that went away leaves its page for the daily one, which always shows.
    if (UIPageController* controller = pageController())
        if (TabSwitcher* tabs = controller->tabSwitcher()) {
            const int index = tabs->currentTabIndex();
            const auto& toggles = tabs->toggles();
            // The index is tested for being negative before the cast to unsigned, and the toggle
            // for null before its object is read.
            if (index >= 0 && static_cast<std::size_t>(index) < toggles.size() && toggles[index] &&
                !toggles[index]->GetGameObject()->ActiveSelf())
                ShowPage<WelfarePageDaily>();
        }
}

void RegisterWelfareContent() {
    RegisterPanelContent<WelfarePanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {1300, 1000});
        MakeLabel("Title", window, Tr("福利"))->GetRectTransform()->SetAnchoredPosition({0, 470});
        // The window holds the tab bar and the pages: its controller shows the page of the tab.
        engine::GameObject* pages = window;
        engine::GameObject* bar = engine::GameObject::CreateUI("Tabs", pages);
        bar->GetRectTransform()->SetAnchoredPosition({-560, 400});
        auto* group = bar->AddComponent<engine::ToggleGroup>();
        struct Tab {
            const char* name;
            const char* caption;
        };
        const Tab tabs[] = {{WelfarePanel::MISSION_TAB, "指挥官任务"}, {WelfarePanel::SEVEN_DAY_TAB, "七日登录"},
                            {WelfarePanel::SIGN_IN_TAB, "连续签到"},    {WelfarePanel::LEVEL_TAB, "通关返利"},
                            {WelfarePanel::WATCH_AD_TAB, "视频福利"},   {WelfarePanel::DAILY_TAB, "每日福利"}};
        float x = 0;
        for (const Tab& tab : tabs) {
            // Only the first tab has x == 0, so the mission toggle is the one that starts switched
            // on.
            engine::Toggle* toggle = MakeToggle(tab.name, bar, Tr(tab.caption), x == 0);
            toggle->SetGroup(group);
            toggle->GetRectTransform()->SetAnchoredPosition({x, 0});
            x += 200;
            // OnAwake looks this child up as "RedDot" under each tab; it stays hidden until a
            // refresh turns it on.
            MakeLabel("RedDot", toggle->GetGameObject(), "●")->GetGameObject()->SetActive(false);
        }
        bar->AddComponent<TabSwitcher>();
        // The pages are built in the same order as the tabs above. Nothing in this function pairs
        // a tab with its page by name, so change both lists together.
        BuildWelfarePageMission(pages);
        BuildWelfarePage7Days(pages);
        BuildWelfarePageSignIn(pages);
        BuildWelfarePageLevel(pages);
        BuildWelfarePageAd(pages);
        BuildWelfarePageDaily(pages);
        // Added once all six pages exist, since the controller collects its pages a single time,
        // on waking.
        pages->AddComponent<UIPageController>();
        engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
        close->GetRectTransform()->SetAnchoredPosition({580, 470});
        close->GetGameObject()->AddComponent<HidePanelOnClick>();
    });
}

}  // namespace game
