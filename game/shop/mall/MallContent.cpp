// The mall's tree: the window, its tab bar and the logistics, packages and recharge pages; the
// content of the recharge panels and the privilege hub is registered with it.
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/shop/mall/MallPagePackages.hpp"
#include "game/shop/mall/MallPanel.hpp"
#include "game/shop/privilege/CheatEnginePanel.hpp"
#include "game/shop/recharge/RechargeContent.hpp"
#include "game/shop/recharge/RechargeRebatePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

void MallContentPlace(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// The page starts inactive, leaving it to the page controller to show it. Its columns sit 380
// apart, from -570 to 570, so a further group means moving them all.
void MallContentPackagesPage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI(PanelName<MallPagePackages>(), pages);
    page->GetRectTransform()->StretchToParent();
    page->SetActive(false);
    GameObject* content = GameObject::CreateUI("Content", page);
    content->GetRectTransform()->StretchToParent();
    // One column per group, the recruit group's title above its column.
    MallContentPlace(GameObject::CreateUI("DPackages", content), {-570, 0});
    MallContentPlace(GameObject::CreateUI("WPackages", content), {-190, 0});
    MallContentPlace(GameObject::CreateUI("MPackages", content), {190, 0});
    MallContentPlace(MakeLabel("NewPackageTitle", content, Tr("新兵礼包"))->GetGameObject(), {570, 300});
    MallContentPlace(GameObject::CreateUI("NewPackages", content), {570, 0});
    MakeLabel("RedDot", page, "●")->GetGameObject()->SetActive(false);
    // Added after the containers, so they already exist when the component starts.
    page->AddComponent<MallPagePackages>();
}

// A page with a single button and no logic of its own; EmptyPage is the component that stands for
// it. The button opens the rebate panel by a name derived from its type, so there is no string to
// keep in step.
void MallContentRechargePage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI("MallPageRecharge", pages);
    page->GetRectTransform()->StretchToParent();
    page->SetActive(false);
    engine::Button* open = MakeButton("RechargeRebateButton", page, Tr("充值返利"));
    MallContentPlace(open->GetGameObject(), {0, 0});
    open->GetGameObject()->AddComponent<ShowPanelOnClick>()->panelName = PanelName<RechargeRebatePanel>();
    page->AddComponent<EmptyPage>();
}

// The tab bar and the pages share the "Pages" object, which also carries the controller, while the
// title, close button and privilege entry sit directly on the window and stay visible whichever
// tab is chosen.
void MallContentBuild(GameObject* root) {
    GameObject* window = MakeWindow(root, {1600, 950});
    MallContentPlace(MakeLabel("Title", window, Tr("商城"))->GetGameObject(), {0, 440});
    GameObject* close = MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject();
    MallContentPlace(close, {740, 440});
    close->AddComponent<HidePanelOnClick>();
    MallContentPlace(BuildCheatEngineEntry(window)->GetGameObject(), {560, 440});
    GameObject* pages = GameObject::CreateUI("Pages", window);
    pages->GetRectTransform()->StretchToParent();
    GameObject* bar = GameObject::CreateUI("Tabs", pages);
    MallContentPlace(bar, {-600, 360});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    const char* tabs[][2] = {{"LogisticsServiceTab", "后勤服务"}, {"PackageTab", "礼包"}, {"RechargeTab", "充值"}};
    float x = 0;
    for (const auto& tab : tabs) {
        // x doubles as the first-tab test: the toggles land at 0, 220 and 440 within the bar, and
        // only the one at 0 starts switched on.
        engine::Toggle* toggle = MakeToggle(tab[0], bar, Tr(tab[1]), x == 0);
        toggle->SetGroup(group);
        MallContentPlace(toggle->GetGameObject(), {x, 0});
        MakeLabel("RedDot", toggle->GetGameObject(), "●")->GetGameObject()->SetActive(false);
        x += 220;
    }
    // Added when all the toggles are in place under the bar.
    bar->AddComponent<TabSwitcher>();
    // Built in the order of the tabs above: logistics, packages, recharge. Insert a new page at
    // the same position as its tab.
    BuildLogisticsServicePage(pages);
    MallContentPackagesPage(pages);
    MallContentRechargePage(pages);
    // Added last: the controller lists its pages once, when it wakes.
    pages->AddComponent<UIPageController>();
}

}  // namespace

// Registers more than the mall because its window leads on to other panels: the recharge page's
// button opens the rebate panel, and the entry beside the title belongs to the privilege hub.
void RegisterMallContent() {
    RegisterPanelContent<MallPanel>(MallContentBuild);
    RegisterRechargeContent();
    RegisterCheatEngineContent();
}

}  // namespace game
