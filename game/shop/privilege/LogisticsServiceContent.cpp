// The mall's object tree as far as the logistics services need it: the window, its tab bar and the
// logistics page with one cell per service.
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/shop/MallPanel.hpp"
#include "game/shop/privilege/LogisticsServiceItem.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

constexpr int LOGISTICS_SERVICE_CELLS = 3;

void LogisticsContentPlace(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

void BuildLogisticsServicePage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI(PanelName<LogisticsServicePage>(), pages);
    page->GetRectTransform()->StretchToParent();
    page->SetActive(false);
    for (int i = 0; i < LOGISTICS_SERVICE_CELLS; ++i)
        LogisticsContentPlace(LogisticsServiceItem::Create(page, "LogisticsServiceItem" + std::to_string(i))->GetGameObject(),
                              {-450.0f + 450.0f * static_cast<float>(i), 0});
    engine::Button* redeem = MakeButton("RedeemButton", page, Tr("免费兑换"));
    LogisticsContentPlace(redeem->GetGameObject(), {300, -380});
    MakeLabel("RedDot", redeem->GetGameObject(), "●")->GetGameObject()->SetActive(false);
    LogisticsContentPlace(MakeButton("RedeemHelpButton", page, "?")->GetGameObject(), {450, -380});
    LogisticsContentPlace(MakeLabel("LogisticsExpLabel", page, "")->GetGameObject(), {-200, -380});
    page->AddComponent<LogisticsServicePage>();
}

void BuildMallPanel(GameObject* root) {
    GameObject* window = MakeWindow(root, {1600, 950});
    LogisticsContentPlace(MakeLabel("Title", window, Tr("商城"))->GetGameObject(), {0, 440});
    GameObject* close = MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject();
    LogisticsContentPlace(close, {740, 440});
    close->AddComponent<HidePanelOnClick>();
    GameObject* pages = GameObject::CreateUI("Pages", window);
    pages->GetRectTransform()->StretchToParent();
    GameObject* bar = GameObject::CreateUI("Tabs", pages);
    LogisticsContentPlace(bar, {-600, 360});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    MakeToggle("LogisticsServiceTab", bar, Tr("后勤服务"), true)->SetGroup(group);
    bar->AddComponent<TabSwitcher>();
    BuildLogisticsServicePage(pages);
    // Added last: the controller lists its pages once, when it wakes.
    pages->AddComponent<UIPageController>();
}

}  // namespace

void RegisterMallContent() { RegisterPanelContent<MallPanel>(BuildMallPanel); }

}  // namespace game
