// The friends window: its tab dots and the refresh of its active pages.
#include "game/social/FriendPanel.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/social/FriendListPage.hpp"
#include "game/social/friends/FriendPages.hpp"
#include "game/social/invitation/InvitationCodePanel.hpp"
#include "game/social/invitation/InvitationCodeSharePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// Builds the friends window as a tree of named objects and keeps its tab dots and visible pages up
// to date. BuildFriendPanel creates the tabs, the pages and the sub-panels, and OnAwake later
// finds each tab's dot by path, so the object names in the builder and this path must change
// together. OnRefresh updates the dots from the local friend data first and then refreshes
// whichever pages are active.
constexpr const char* FRIEND_PANEL_TABS = "Window/Pages/Tabs";

// For the tab name "X" the path is "Window/Pages/Tabs/X/RedDot". A missing object gives null,
// which FriendPanelSetDot accepts, so a tab without a dot is simply skipped.
RedDot* FriendPanelTabDot(engine::GameObject* root, const char* tab) {
    engine::GameObject* go = root->Find(std::string(FRIEND_PANEL_TABS) + "/" + tab + "/RedDot");
    return go ? go->GetComponent<RedDot>() : nullptr;
}

void FriendPanelSetDot(RedDot* dot, bool show) {
    if (dot) dot->SetIsShow(show);
}

// A page that is absent or inactive is passed over, so a refresh of the window starts no reads for
// hidden tabs.
template <class Page>
void FriendPanelRefreshPage(FriendPanel* panel) {
    if (Page* page = panel->GetPage<Page>(); page && page->GetGameObject()->ActiveInHierarchy()) page->Refresh();
}

void BuildFriendPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {1600, 900});
    MakeLabel("Title", window, Tr("好友"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, 420});
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    close->GetGameObject()->GetRectTransform()->SetAnchoredPosition({740, 420});
    close->GetGameObject()->AddComponent<HidePanelOnClick>();
    // "Pages" and "Tabs" are parts of FRIEND_PANEL_TABS; renaming either here leaves the dots
    // unfound in OnAwake.
    engine::GameObject* pages = engine::GameObject::CreateUI("Pages", window);
    pages->GetRectTransform()->StretchToParent();
    engine::GameObject* bar = engine::GameObject::CreateUI("Tabs", pages);
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    const std::pair<const char*, const char*> tabs[] = {
        {FriendPanel::FRIEND_LIST_TAB, "好友"}, {FriendPanel::REQUEST_TAB, "申请"}, {FriendPanel::SEARCH_TAB, "搜索"}};
    bar->GetRectTransform()->SetAnchoredPosition({-600, 380});
    float x = 0;
    for (const auto& [name, caption] : tabs) {
        // x doubles as the position and the first-tab test: the tabs land at 0, 260 and 520, and
        // only the one at 0 starts switched on.
        engine::Toggle* toggle = MakeToggle(name, bar, Tr(caption), x == 0);
        toggle->SetGroup(group);
        toggle->GetGameObject()->GetRectTransform()->SetAnchoredPosition({x, 0});
        x += 260;
        engine::GameObject* holder = engine::GameObject::CreateUI("RedDot", toggle->GetGameObject());
        engine::Text* mark = MakeLabel("Dot", holder, "●");
        // The component sits on the holder and the mark it controls is a child, so the dot is
        // looked up by the holder's name and not by the label's.
        holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
    }
    // Added after the loop, when the three toggles already exist under the bar; the page and
    // sub-panel controllers below likewise follow their children.
    bar->AddComponent<TabSwitcher>();
    FriendListPage::Create(pages);
    FriendRequestPage::Create(pages);
    FriendSearchPage::Create(pages);
    pages->AddComponent<UIPageController>();
    // The sub-panels open over the pages.
    engine::GameObject* subPanels = engine::GameObject::CreateUI("SubPanels", window);
    subPanels->GetRectTransform()->StretchToParent();
    InvitationCodePanel::Create(subPanels);
    InvitationCodeSharePanel::Create(subPanels);
    subPanels->AddComponent<UISubPanelController>();
}

}  // namespace

void FriendPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    m_FriendListRedDot = FriendPanelTabDot(GetGameObject(), FRIEND_LIST_TAB);
    m_FriendRequestRedDot = FriendPanelTabDot(GetGameObject(), REQUEST_TAB);
    m_SearchFriendRedDot = FriendPanelTabDot(GetGameObject(), SEARCH_TAB);
}

void FriendPanel::RefreshRedDot() {
    FriendPanelSetDot(m_FriendListRedDot, CheckFriendListRedDot());
    FriendPanelSetDot(m_FriendRequestRedDot, CheckRequestRedDot());
    // The search tab has no condition of its own, so its dot is kept off.
    FriendPanelSetDot(m_SearchFriendRedDot, false);
}

void FriendPanel::OnRefresh() {
    UIPanelBaseWithExtra::OnRefresh();
    RefreshRedDot();
    FriendPanelRefreshPage<FriendListPage>(this);
    FriendPanelRefreshPage<FriendRequestPage>(this);
    FriendPanelRefreshPage<FriendSearchPage>(this);
}

// BuildFriendPanel is local to this source file, so this registration is how the rest of the game
// gets to it.
void RegisterFriendPanelContent() { RegisterPanelContent<FriendPanel>(BuildFriendPanel); }

}  // namespace game
