/*
 * Builds a panel with three tabbed pages and a group of sub-panels, then checks how the
 * controllers switch, list and close them. The pages and sub-panels append their lifecycle hooks
 * to two global traces, and the tests compare these with the expected order. Content is built
 * inside the registered builder when the panel opens, with each controller added after the
 * children it manages. A second panel without controllers covers the lookups that must return
 * null.
 */
#include <gtest/gtest.h>

#include "engine/screen/Display.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"
#include "tests/game/ui/PanelFixture.hpp"
#include "tests/support/UiBuilder.hpp"

using namespace paneltest;
using engine::Display;
using engine::GameObject;
using game::UIManager;

namespace {

// Kept apart from the sub-panel trace because tests compare whole lists, and hooks of the other
// kind would break the match.
std::vector<std::string> g_Trace;     // pages
std::vector<std::string> g_SubTrace;  // sub-panels

// Out picks the trace at compile time, so one template serves pages and sub-panels. Every instance
// of a class writes to the same list, and the object name in each entry tells them apart.
template <class Base, std::vector<std::string>* Out = &g_Trace>
class Traced : public Base {
protected:
    // Entries look like "List:OnShow". The explicit this-> is required because GetGameObject comes
    // from a base that depends on the template parameter.
    void Note(const char* hook) { Out->push_back(this->GetGameObject()->Name() + ":" + hook); }
    void OnInit() override { Note("OnInit"); }
    void OnShow() override { Note("OnShow"); }
    void OnHide() override { Note("OnHide"); }
};

class TracedPage : public Traced<game::UIPageBase> {
protected:
    void OnRefresh() override { Note("OnRefresh"); }
};
class ListPage : public TracedPage {};
class RequestPage : public TracedPage {};
class SearchPage : public TracedPage {};
class OtherPage : public TracedPage {};

// Declared ahead so that ConfirmSub can name its owning panel class before that class is defined.
class FriendPanel;
class ConfirmSub : public Traced<game::UISubPanelLimitedBase<FriendPanel>, &g_SubTrace> {};
class DetailSub : public Traced<game::UISubPanelBase, &g_SubTrace> {};
class DeepSub : public game::EmptySubPanel {};

class FriendPanel : public game::UIPanelBaseWithExtra {};
class PlainExtraPanel : public game::UIPanelBaseWithExtra {};

template <class Page>
void AddPage(const char* name, GameObject* parent, const char* text) {
    GameObject* go = GameObject::CreateUI(name, parent);
    // Deactivated before the page component is added, so the page does not wake while the content
    // is being built. Its OnInit therefore appears in the trace only when the page is first
    // selected.
    go->SetActive(false);
    testsupport::AddLabel(go, text);
    go->AddComponent<Page>();
}

template <class Sub>
GameObject* AddSub(const char* name, GameObject* parent, bool active = true) {
    GameObject* go = GameObject::CreateUI(name, parent);
    // Set before the component is added: an active sub-panel wakes with the content and runs
    // OnInit and OnShow, while an inactive one leaves no trace entries.
    go->SetActive(active);
    game::MakeWindow(go, {400, 300});
    testsupport::AddLabel(go, name);
    go->AddComponent<Sub>();
    return go;
}

// Tabs on top, three pages below them, and the sub-panels over it all.
void BuildFriendPanel(GameObject* root) {
    // The order in which pages are added is their index: List is 0, Request 1 and Search 2,
    // matching the three tabs. The bar shares their parent but carries no page, so it takes no
    // index.
    GameObject* pages = GameObject::CreateUI("Pages", root);
    pages->GetRectTransform()->StretchToParent();
    GameObject* bar = testsupport::MakeRect("Tabs", pages, {0, 400}, {900, 100});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    const char* labels[] = {"好友", "申请", "搜索"};
    for (int i = 0; i < 3; ++i) {
        // Centres the tabs at x = -300, 0 and 300, which fits the bar's width of 900.
        auto* tab = testsupport::MakeToggle("Tab" + std::to_string(i), bar, {static_cast<float>(i) * 300 - 300, 0});
        testsupport::AddLabel(tab->GetGameObject(), labels[i]);
        tab->SetGroup(group);
        // Only the first tab starts on, which is why the panel opens on List.
        tab->SetIsOn(i == 0);
    }
    bar->AddComponent<game::TabSwitcher>();
    AddPage<ListPage>("List", pages, "friend list");
    AddPage<RequestPage>("Request", pages, "requests");
    AddPage<SearchPage>("Search", pages, "search");
    pages->AddComponent<game::UIPageController>();

    GameObject* subs = GameObject::CreateUI("SubPanels", root);
    subs->GetRectTransform()->StretchToParent();
    AddSub<ConfirmSub>("ConfirmA", subs, false);  // shadowed by ConfirmB, so never listed
    AddSub<DetailSub>("Detail", subs);
    AddSub<ConfirmSub>("ConfirmB", subs);
    // Nested under Detail and not directly under the controller's object, which keeps it out of
    // the controller's list.
    AddSub<DeepSub>("Deep", subs->Find("Detail"));
    subs->AddComponent<game::UISubPanelController>();
}

class PagesAndSubPanelsTest : public PanelWorld {
protected:
    void SetUp() override {
        PanelWorld::SetUp();
        // The traces are globals and outlive a test, so they are emptied before any panel is
        // opened.
        g_Trace.clear();
        g_SubTrace.clear();
        game::RegisterPanelContent<FriendPanel>(BuildFriendPanel);
        game::RegisterPanelContent<PlainExtraPanel>();
    }
    FriendPanel* OpenFriends() {
        auto* panel = Open<FriendPanel>();
        Step(2);
        return panel;
    }
    std::vector<std::string> TakeTrace() {
        std::vector<std::string> out;
        // Swapping empties the global list, so each comparison sees only the hooks since the
        // previous call.
        out.swap(g_Trace);
        return out;
    }
    using Trace = std::vector<std::string>;
};

TEST_F(PagesAndSubPanelsTest, PagesFollowTheTabsInPageOrder) {
    FriendPanel* panel = OpenFriends();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TakeTrace(), (Trace{"List:OnInit", "List:OnShow", "List:OnRefresh"}));
    EXPECT_EQ(panel->currentPage(), panel->GetPage<ListPage>());

    // A later page: the old one hides first.
    EXPECT_EQ(panel->ShowPage(2), panel->GetPage<SearchPage>());
    // Hooks follow page index, not hide-before-show: going from 0 to 2, page 0 acts first and
    // hides, while going from 2 to 1, page 1 acts first and shows.
    EXPECT_EQ(TakeTrace(), (Trace{"List:OnHide", "Search:OnInit", "Search:OnShow", "Search:OnRefresh"}));
    // An earlier page: it shows before the old one hides.
    panel->ShowPage(1);
    EXPECT_EQ(TakeTrace(), (Trace{"Request:OnInit", "Request:OnShow", "Request:OnRefresh", "Search:OnHide"}));
    EXPECT_EQ(panel->currentPage(), panel->GetPage<RequestPage>());
    // The selected tab again: no page changes activity.
    panel->ShowPage(1);
    EXPECT_TRUE(TakeTrace().empty());

    EXPECT_EQ(panel->ShowPage<SearchPage>(), panel->GetPage(2));
    TakeTrace();
    // OtherPage is a valid page type that the content never adds, so the lookup falls back to
    // index 0 even though Search is selected.
    EXPECT_EQ(panel->ShowPage<OtherPage>(), panel->GetPage(0));  // no such page: the first
    EXPECT_EQ(panel->currentPage(), panel->GetPage(0));
    EXPECT_EQ(panel->GetPage<ListPage>()->parentPanel(), panel);
}

TEST_F(PagesAndSubPanelsTest, TheSelectedPageFollowsThePanel) {
    FriendPanel* panel = OpenFriends();
    panel->ShowPage(1);
    TakeTrace();
    panel->HideSelf();
    // Two frames are shorter than the fade. The page gets OnHide only once the panel's object is
    // deactivated at the end of the hide.
    Step(2);
    EXPECT_TRUE(TakeTrace().empty());  // still fading out
    RunFor(0.5);
    EXPECT_EQ(TakeTrace(), Trace{"Request:OnHide"});
    UIManager::Show<FriendPanel>();
    // Read without stepping a frame: the page wakes inside Show. OnInit is missing because this
    // page was already initialised, and Request is still the selected page.
    EXPECT_EQ(TakeTrace(), (Trace{"Request:OnShow", "Request:OnRefresh"}));
}

TEST_F(PagesAndSubPanelsTest, OnTheScreenATapOnATabShowsItsPage) {
    OpenFriends();
    RunFor(0.5);
    std::string picture = Display::Picture();
    EXPECT_NE(picture.find("\"friend list\""), std::string::npos) << picture;
    EXPECT_EQ(picture.find("\"search\""), std::string::npos);
    EXPECT_NE(picture.find("FriendPanel/Pages/Tabs/Tab0 \"好友\" on"), std::string::npos);
    ASSERT_TRUE(Display::Tap("搜索").ok);
    // Taken straight after the tap, so the switch has to happen within it.
    picture = Display::Picture();
    EXPECT_NE(picture.find("\"search\""), std::string::npos) << picture;
    EXPECT_EQ(picture.find("\"friend list\""), std::string::npos);
    EXPECT_NE(picture.find("FriendPanel/Pages/Tabs/Tab2 \"搜索\" on"), std::string::npos);
}

TEST_F(PagesAndSubPanelsTest, SubPanelsAreListedByClassAndALaterChildWins) {
    FriendPanel* panel = OpenFriends();
    // Woken with the content, closed by the controller's wake: the panel starts with none open.
    EXPECT_EQ(g_SubTrace, (Trace{"Detail:OnInit", "Detail:OnShow", "ConfirmB:OnInit", "ConfirmB:OnShow",
                                 "ConfirmB:OnHide", "Detail:OnHide"}));
    g_SubTrace.clear();
    auto* confirm = panel->FindSubPanel<ConfirmSub>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetGameObject()->Name(), "ConfirmB");
    // The string form looks up the class name "DetailSub", not the object name "Detail".
    EXPECT_EQ(panel->FindSubPanel("DetailSub"), panel->FindSubPanel<DetailSub>());
    EXPECT_EQ(panel->FindSubPanel<DeepSub>(), nullptr);  // not a direct child
    EXPECT_EQ(panel->FindSubPanel("Nope"), nullptr);
    EXPECT_EQ(panel->ShowSubPanel<DeepSub>(), nullptr);
    EXPECT_EQ(confirm->parentPanel(), panel);
    for (const char* name : {"ConfirmA", "Detail", "ConfirmB"})
        EXPECT_FALSE(panel->GetGameObject()->Find(std::string("SubPanels/") + name)->ActiveSelf()) << name;

    SetTimeScale(0);
    EXPECT_EQ(panel->ShowSubPanel<DetailSub>(), panel->FindSubPanel<DetailSub>());
    EXPECT_TRUE(panel->FindSubPanel<DetailSub>()->isShow());
    // Detail was built second, at index 1 of 0 to 2. Showing it moves it to the last index, which
    // draws it over its siblings.
    EXPECT_EQ(panel->FindSubPanel<DetailSub>()->GetGameObject()->SiblingIndex(), 2);  // in front
    EXPECT_EQ(g_SubTrace, Trace{"Detail:OnShow"});
    g_SubTrace.clear();
    RunFor(0.3);
    EXPECT_NE(Display::Picture().find("FriendPanel/SubPanels/Detail/Label \"Detail\""), std::string::npos);
    panel->HideSubPanel<DetailSub>();
    RunFor(0.3);
    EXPECT_FALSE(panel->FindSubPanel<DetailSub>()->isShow());
    EXPECT_EQ(g_SubTrace, Trace{"Detail:OnHide"});
}

TEST_F(PagesAndSubPanelsTest, HidingThePanelClosesItsSubPanelsUnlessTheContentSaysOtherwise) {
    FriendPanel* panel = OpenFriends();
    panel->ShowSubPanel<DetailSub>();
    RunFor(0.5);
    panel->HideSelf();
    RunFor(0.5);
    UIManager::Show<FriendPanel>();
    // Checked right after the panel is shown again, so the sub-panel must have been closed along
    // with the panel.
    EXPECT_FALSE(panel->FindSubPanel<DetailSub>()->isShow());

    // With the flag off, the open sub-panel goes inactive only through its parent and is showing
    // again as soon as the panel returns.
    panel->subPanelController()->hideAllOnDisable = false;
    panel->ShowSubPanel<DetailSub>();
    RunFor(0.5);
    panel->HideSelf();
    RunFor(0.5);
    UIManager::Show<FriendPanel>();
    EXPECT_TRUE(panel->FindSubPanel<DetailSub>()->isShow());
    panel->subPanelController()->HideAll();
    // No frames pass after HideAll, so it closes sub-panels at once and does not wait for a fade.
    EXPECT_FALSE(panel->FindSubPanel<DetailSub>()->isShow());
}

TEST_F(PagesAndSubPanelsTest, APanelWithoutControllersSwitchesAndFindsNothing) {
    auto* panel = Open<PlainExtraPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pageController(), nullptr);
    EXPECT_EQ(panel->currentPage(), nullptr);
    EXPECT_EQ(panel->ShowPage(0), nullptr);
    EXPECT_EQ(panel->ShowPage<ListPage>(), nullptr);
    EXPECT_EQ(panel->GetPage<ListPage>(), nullptr);
    EXPECT_EQ(panel->FindSubPanel<DetailSub>(), nullptr);
    EXPECT_EQ(panel->ShowSubPanel<DetailSub>(), nullptr);
    // Returns nothing to check: the call only has to get through without a sub-panel controller.
    panel->HideSubPanel<DetailSub>();
}

}  // namespace
