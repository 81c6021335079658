// The logistics page of the mall, with one cell per service.
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/shop/mall/MallPanel.hpp"
#include "game/shop/privilege/LogisticsServiceItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

constexpr int LOGISTICS_SERVICE_CELLS = 3;

void LogisticsContentPlace(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

}  // namespace

// Lays out the page under `pages` and leaves it inactive; the cells and buttons are children of
// the page itself.
void BuildLogisticsServicePage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI(PanelName<LogisticsServicePage>(), pages);
    page->GetRectTransform()->StretchToParent();
    page->SetActive(false);
    // Cells are centred at x = -450, 0 and 450; each is 420 wide, which leaves 30 between
    // neighbours. A different cell count needs a new start offset to stay centred.
    for (int i = 0; i < LOGISTICS_SERVICE_CELLS; ++i)
        LogisticsContentPlace(LogisticsServiceItem::Create(page, "LogisticsServiceItem" + std::to_string(i))->GetGameObject(),
                              {-450.0f + 450.0f * static_cast<float>(i), 0});
    engine::Button* redeem = MakeButton("RedeemButton", page, Tr("免费兑换"));
    LogisticsContentPlace(redeem->GetGameObject(), {300, -380});
    // Starts hidden, so it shows only after other code switches it on.
    MakeLabel("RedDot", redeem->GetGameObject(), "●")->GetGameObject()->SetActive(false);
    LogisticsContentPlace(MakeButton("RedeemHelpButton", page, "?")->GetGameObject(), {450, -380});
    LogisticsContentPlace(MakeLabel("LogisticsExpLabel", page, "")->GetGameObject(), {-200, -380});
    // Added last, so the named children already exist when the component arrives.
    page->AddComponent<LogisticsServicePage>();
}

}  // namespace game
