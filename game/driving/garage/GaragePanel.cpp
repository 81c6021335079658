/*
 * Binds the garage panel to its tree by element name, keeps the part toggles and highlight in step
 * with the open tab, and shows the current car. OnAwake finds the elements and subscribes to the
 * tab bar and the part toggles; both kinds of event end in OnTabChanged, which redraws from
 * m_CurrentTab. OnRefresh starts RefreshAsync, which sets the red dot, name and level at once and
 * the skeleton after its load. Elements that were not found stay null and are tested before use.
 */
#include "game/driving/garage/GaragePanel.hpp"

#include "engine/anim/Skeleton.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

bool GaragePanel::CheckRedDot() {
    if (UnlockManager::CheckIsLocked(UnlockType::地表探测)) return false;
    return CarRefitPage::CheckRedDot();
}

void GaragePanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    engine::GameObject* window = GetGameObject()->Find("Window");
    if (!window) return;
    // The true argument includes inactive toggles, needed because the panel is still inactive
    // here.
    if (engine::GameObject* root = window->Find("PartToggles"))
        for (engine::Toggle* toggle : root->GetComponentsInChildren<engine::Toggle>(true)) {
            m_PartToggles.emplace_back(toggle);
            // The mark stands for the toggle's graphic: shown while it is on.
            m_ToggleListeners.push_back(toggle->onValueChanged.AddListener([this](bool) { OnTabChanged(m_CurrentTab); }));
        }
    // The panel is inactive while it wakes: its tab bar is found among inactive objects too.
    if (auto* tabs = window->GetComponentInChildren<TabSwitcher>(true))
        m_TabListener = tabs->onTabChanged().AddListener([this](int index) { OnTabChanged(index); });
    if (engine::GameObject* highlight = window->Find("CarHighlight")) {
        m_CarHighlight = highlight;
        highlight->SetActive(false);
    }
    if (engine::GameObject* go = window->Find("CarNameLabel")) m_NameLabel = go->GetComponent<engine::Text>();
    if (engine::GameObject* go = window->Find("CarLevelLabel")) m_LevelLabel = go->GetComponent<engine::Text>();
    if (engine::GameObject* go = window->Find("CarView")) m_CarView = go->GetComponent<engine::SkeletonGraphic>();
    m_RefitRedDot = window->Find("Pages/Tabs/CarRefitTab/RedDot");
    // Draws the starting state by hand, since no tab event has arrived yet.
    OnTabChanged(SYSTEM_UPGRADE_TAB);
}

// Can run again with the same index without harm: a toggle's listener passes m_CurrentTab just to
// redraw the marks. On tab 1 the highlight shows, and the part toggles are locked with their marks
// hidden. They keep their on state, so returning to tab 0 brings back the chosen part's mark.
void GaragePanel::OnTabChanged(int index) {
    m_CurrentTab = index;
    if (m_CarHighlight) m_CarHighlight->SetActive(index == CAR_REFIT_TAB);
    for (const auto& toggle : m_PartToggles) {
        if (!toggle) continue;
        toggle->SetInteractable(index == SYSTEM_UPGRADE_TAB);
        if (engine::GameObject* mark = toggle->GetGameObject()->Find("Checkmark"))
            if (auto* image = mark->GetComponent<engine::Image>())
                image->SetEnabled(toggle->IsOn() && index == SYSTEM_UPGRADE_TAB);
    }
}

// Starts the coroutine without waiting, so the refresh returns before the skeleton is loaded.
void GaragePanel::OnRefresh() { RefreshAsync().Forget(); }

engine::Task<void> GaragePanel::RefreshAsync() {
    // Runs before the game data test, so the dot is updated even when there is no current record.
    if (m_RefitRedDot) m_RefitRedDot->SetActive(CarRefitPage::CheckRedDot());
    if (!GameData::current) co_return;
    const int id = GameData::current->garageData.refitData.id;
    // With no config for this id, the name and colour stay as they were.
    if (std::shared_ptr<CarConfig> car = CarRefitPage::FindCarConfig(id); car && m_NameLabel) {
        m_NameLabel->SetText(StringExtensions::Translate(car->name));
        m_NameLabel->SetColor(RarityItem::GetRarityColor(car->rarity));
    }
    if (m_LevelLabel)
        m_LevelLabel->SetText(StringExtensions::Translate("等级") + engine::text::Format("：{0}", CarUpgradePanel::GetCarLevel(id)));
    auto load = CarRefitPage::LoadCarAsset(id);
    // Name and level are already set by now and do not wait for the asset. A null skeleton leaves
    // the view unchanged.
    std::shared_ptr<const engine::SkeletonData> skeleton = co_await load;
    if (skeleton && m_CarView) m_CarView->Initialize(skeleton);
}

}  // namespace game
