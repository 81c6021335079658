// The store panel's tree: a tab bar over the store, the HR store and the arena store.
#include <string>

#include "engine/content/Content.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/modes/arena/ArenaStorePage.hpp"
#include "game/shop/StoreItemGrid.hpp"
#include "game/shop/StorePanel.hpp"
#include "game/shop/ads/AdItem.hpp"
#include "game/shop/store/MRDPage.hpp"
#include "game/shop/store/StorePage.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

namespace {

// The page builders run under a parent that is still inactive, and the close button is added after
// the pages have been woken, since no page depends on it.
void StoreContentBuild(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {1600, 900});
    MakeLabel("Title", window, Tr("商店"))->GetRectTransform()->SetAnchoredPosition({0, 420});
    engine::GameObject* pages = engine::GameObject::CreateUI("Pages", window);
    pages->GetRectTransform()->StretchToParent();
    // Built asleep: only the selected tab's page wakes, once the tree is whole.
    pages->SetActive(false);
    engine::GameObject* bar = engine::GameObject::CreateUI("Tabs", pages);
    bar->GetRectTransform()->SetAnchoredPosition({-600, 420});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    const char* tabs[][2] = {{"StoreTab", "商店"}, {"MRDTab", "人力资源部"}, {"ArenaStoreTab", "竞技商店"}};
    float x = 0;
    for (const auto& tab : tabs) {
        // x is 0 only on the first pass, so StoreTab alone gets true here; the three tabs land at
        // x = 0, 220 and 440.
        engine::Toggle* toggle = MakeToggle(tab[0], bar, Tr(tab[1]), x == 0);
        toggle->SetGroup(group);
        toggle->GetRectTransform()->SetAnchoredPosition({x, 0});
        x += 220;
    }
    bar->AddComponent<TabSwitcher>();
    // The pages are added in the order of their tabs: store, HR store, arena store. The first
    // starts active and the other two inactive, which matches the tab chosen above.
    BuildStorePage(pages, false);
    BuildMRDPage(pages, true);
    BuildArenaStorePage(pages)->GetGameObject()->SetActive(false);
    // The controller comes after the bar and the three pages and before the activation, so the
    // whole set is in place when it wakes.
    pages->AddComponent<UIPageController>();
    pages->SetActive(true);
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    close->GetRectTransform()->SetAnchoredPosition({740, 420});
    close->GetGameObject()->AddComponent<HidePanelOnClick>();
}

}  // namespace

// The base runs first, then the controller is looked up. Without a controller or a tab switcher no
// listener is added, and the tabs keep their drawing order.
void StorePanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    UIPageController* controller = pageController();
    TabSwitcher* tabs = controller ? controller->tabSwitcher() : nullptr;
    if (!tabs) return;
    // The listener holds a Ref rather than the raw pointer, so a switcher that has been destroyed
    // is noticed and the call ends early.
    engine::Ref<TabSwitcher> watched(tabs);
    // The selected tab is drawn above its neighbours.
    m_TabListener = tabs->onTabChanged().AddListener([watched](int index) {
        if (!watched) return;
        const auto& toggles = watched->toggles();
        // The index is checked against both ends before the cast, because a negative value would
        // turn into a huge unsigned one.
        if (index >= 0 && index < static_cast<int>(toggles.size()) && toggles[static_cast<std::size_t>(index)])
            toggles[static_cast<std::size_t>(index)]->GetGameObject()->SetAsLastSibling();
    });
}

void RegisterStoreContent() {
    // Only icons the content does not have yet are registered, so existing artwork is left as it
    // is. A new currency shown in the store belongs in this list too.
    for (const std::string& icon :
         {std::string(AdItem::ICON_AD), std::string(AdItem::ICON_AD_TICKET), StoreItemGrid::CurrencySprite(StorePaymentType::金币),
          StoreItemGrid::CurrencySprite(StorePaymentType::雪狐徽章), StoreItemGrid::CurrencySprite(StorePaymentType::人力资源点),
          StoreItemGrid::CurrencySprite(StorePaymentType::竞技币)})
        if (!engine::Content::Has(icon)) SpriteCache::Register(icon, {120, 120});
    RegisterPanelContent<StorePanel>(StoreContentBuild);
}

}  // namespace game
