/*
 * Builds the object trees of three recharge panels and ties each tree to its panel type. The
 * builders only create named children and place them; texts that depend on the player start empty
 * or at a default and are filled by the panels and pages. The first-gift panels find their parts
 * by these names and paths, so a rename here must be matched there. Components that work on a
 * group of children are added after those children.
 */
#include "game/shop/recharge/RechargeContent.hpp"

#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/shop/recharge/FirstRechargeGiftPanel.hpp"
#include "game/shop/recharge/RechargeRebatePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

void RechargeContentPlace(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// HidePanelOnClick sits on the button's own object, so closing needs no listener from the panel.
GameObject* RechargeContentClose(GameObject* window, engine::Vector2 at) {
    GameObject* close = MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject();
    RechargeContentPlace(close, at);
    close->AddComponent<HidePanelOnClick>();
    return close;
}

// Builds one inactive rebate page named after its type. `label` names the caption above the list,
// which differs between the cumulative page and the two daily ones.
template <class Page>
void RechargeContentPage(GameObject* pages, const char* label) {
    GameObject* page = GameObject::CreateUI(PanelName<Page>(), pages);
    page->GetRectTransform()->StretchToParent();
    page->SetActive(false);
    RechargeContentPlace(MakeLabel(label, page, "")->GetGameObject(), {-500, 300});
    GameObject* view = GameObject::CreateUI("ScrollView", page);
    view->GetRectTransform()->SetSizeDelta({1100, 600});
    GameObject* content = GameObject::CreateUI("Content", view);
    // Starts at the size of the view, and nothing here adds rows to it.
    content->GetRectTransform()->SetSizeDelta({1100, 600});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content->GetRectTransform());
    // The scroll view's own rect is the viewport, and horizontal movement is turned off, so the
    // list moves only up and down.
    scroll->SetViewport(view->GetRectTransform());
    scroll->SetHorizontal(false);
    page->AddComponent<Page>();
}

void RechargeContentRebates(GameObject* root) {
    GameObject* window = MakeWindow(root, {1400, 900});
    RechargeContentPlace(MakeLabel("Title", window, Tr("充值返利"))->GetGameObject(), {0, 410});
    RechargeContentClose(window, {640, 410});
    GameObject* pages = GameObject::CreateUI("Pages", window);
    pages->GetRectTransform()->StretchToParent();
    GameObject* bar = GameObject::CreateUI("Tabs", pages);
    RechargeContentPlace(bar, {-500, 360});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    const char* tabs[][2] = {{"CumulativeTab", "累计充值"}, {"ItemTab", "每日道具返利"}, {"BadgeTab", "每日徽章返利"}};
    float x = 0;
    for (const auto& tab : tabs) {
        // x is 0 only on the first pass, so the cumulative tab starts selected; the tabs land at
        // 0, 260 and 520 from the bar's origin.
        engine::Toggle* toggle = MakeToggle(tab[0], bar, Tr(tab[1]), x == 0);
        toggle->SetGroup(group);
        RechargeContentPlace(toggle->GetGameObject(), {x, 0});
        x += 260;
    }
    bar->AddComponent<TabSwitcher>();
    // The pages follow the order of the tabs above: cumulative, item, badge. Keep both lists in
    // step when adding one.
    RechargeContentPage<RechargeCumulativePage>(pages, "CurrentRechargeLabel");
    RechargeContentPage<RechargeItemRebatePage>(pages, "DailyRechargeLabel");
    RechargeContentPage<RechargeBadgeRebatePage>(pages, "DailyRechargeLabel");
    // Added once the tab bar and all three pages are in place under `pages`.
    pages->AddComponent<UIPageController>();
}

void RechargeContentFirstGift(GameObject* root) {
    GameObject* window = MakeWindow(root, {1000, 700});
    RechargeContentPlace(MakeLabel("Title", window, Tr("首充礼包"))->GetGameObject(), {0, 300});
    RechargeContentClose(window, {460, 300});
    RechargeContentPlace(MakeLabel("GoldItemCountLabel", window, "")->GetGameObject(), {0, 150});
    RechargeContentPlace(MakeLabel("HeroItemLabel", window, "")->GetGameObject(), {0, 80});
    RechargeContentPlace(MakeLabel("MaterialItemLabel", window, "")->GetGameObject(), {0, 10});
    // The default caption suits a player without a recharge; OnShow replaces it once one is
    // recorded.
    engine::Button* get = MakeButton("GetBtn", window, Tr("前往充值"));
    RechargeContentPlace(get->GetGameObject(), {0, -200});
    MakeLabel("RedDot", get->GetGameObject(), "●")->GetGameObject()->SetActive(false);
}

void RechargeContentFirstGiftBT(GameObject* root) {
    GameObject* window = MakeWindow(root, {1500, 700});
    RechargeContentPlace(MakeLabel("Title", window, Tr("首充礼包"))->GetGameObject(), {0, 300});
    RechargeContentClose(window, {700, 300});
    // Left empty on purpose of the layout: FirstRechargeGiftPanelBT::OnAwake finds it as
    // Window/Items and adds one cell per config row. Seven cells of 200 fill its width of 1400.
    GameObject* items = GameObject::CreateUI("Items", window);
    items->GetRectTransform()->SetSizeDelta({1400, 300});
}

}  // namespace

void RegisterRechargeContent() {
    RegisterPanelContent<RechargeRebatePanel>(RechargeContentRebates);
    RegisterPanelContent<FirstRechargeGiftPanel>(RechargeContentFirstGift);
    RegisterPanelContent<FirstRechargeGiftPanelBT>(RechargeContentFirstGiftBT);
}

}  // namespace game
