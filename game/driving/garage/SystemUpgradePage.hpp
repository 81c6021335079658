// The garage's system-upgrade page (tab 0 of the garage): four parts levelled 0 to 100 with item
// 409016, each raising one attribute of every member by a percentage, all four together the life
// points; and that formula for the member attribute pipeline.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/driving/garage/SystemUpgradePart.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

struct GameData;
struct UnitAttribute;

// The component on each part's toggle.
class SystemUpgradePartItem : public engine::Component {
public:
    explicit SystemUpgradePartItem(SystemUpgradePart itemPart = SystemUpgradePart::车身) : part(itemPart) {}
    // "Lv.{0}" of the player's level of the part.
    void RefreshLevel();

    SystemUpgradePart part;
    engine::Ref<engine::Text> m_TitleLabel;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Event<SystemUpgradePartItem*> onSelected;  // raised when the toggle turns on

protected:
    void Awake() override;

private:
    engine::Subscription m_ToggleListener;
};

// A star along the level bar; the pointer entering or leaving it raises its events.
class UpgradeStarItem : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    engine::Event<UpgradeStarItem*> onEnter;
    engine::Event<UpgradeStarItem*> onExit;
};

class SystemUpgradePage : public UIPageBase {
public:
    static constexpr int ITEM_ID = 409016;
    static constexpr int MAX_LEVEL = 100;
    static constexpr int LEVELS_PER_STAR = 20;
    static constexpr float CAR_TURN_SECONDS = 10.f;
    static constexpr float MOVE_SECONDS = 0.25f;

    // The override when one is installed, else the player's garage levels; null before the first load.
    static const std::map<SystemUpgradePart, int>* GetCurrentSystemUpgradeDict();
    // Adds every part's percentage of its attribute, then the life points of all levels, each step in
    // single precision truncated.
    static void ApplyAttributeAddition(UnitAttribute& attribute);
    // The display key of the part's attribute ("物理输出" for a value outside 1 to 3).
    static const char* GetAttributeName(SystemUpgradePart part);
    static int LevelIn(const std::map<SystemUpgradePart, int>& dict, SystemUpgradePart part);

    // The part's bonus in percent at the page's levels: L x 0.1 + L / 20.
    float GetAttributeValue(SystemUpgradePart part) const;
    // The life-point bonus in percent: the page's levels summed, x 0.1.
    float GetHpValue() const;
    void RefreshData();
    // The upgrade button: "data" "garage" "systemUpgrade" of the selected part, paid on success.
    engine::Task<void> Upgrade();
    void OnPartItemSelected(SystemUpgradePartItem* item);
    void OnEnterStar(UpgradeStarItem* star);
    void OnExitStar(UpgradeStarItem* star);

    static std::optional<std::map<SystemUpgradePart, int>> overrideSystemUpgradeDict;  // none when not installed

    std::shared_ptr<GameData> m_GameData;  // whose `systemUpgradeDict` the page shows and changes
    std::vector<engine::Ref<SystemUpgradePartItem>> m_PartItems;
    engine::Ref<SystemUpgradePartItem> m_CurrentSelectedItem;
    std::vector<engine::Ref<engine::Text>> m_AttrLabels;
    engine::Ref<engine::Text> m_CurrentSelectedAttrLabel;
    engine::Ref<engine::RectTransform> m_SelectedBG;
    std::vector<engine::Ref<UpgradeStarItem>> m_UpgradeStarItems;
    engine::Ref<engine::GameObject> m_HintDisplay;
    engine::Ref<engine::Text> m_HintLabel;
    int m_CostCount = 0;
    int m_LeftCount = 0;
    engine::Ref<engine::GameObject> m_CarRoot;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_ItemCountLabel;
    engine::Ref<engine::Text> m_AttributeLabel;
    engine::Ref<engine::Text> m_HpLabel;
    engine::Ref<engine::Slider> m_LevelSlider;
    engine::Ref<engine::Text> m_LevelSliderLabel;
    engine::Ref<engine::Button> m_UpgradeButton;
    engine::Ref<engine::Text> m_UpgradeButtonLabel;

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    std::map<SystemUpgradePart, int>* dict() const;

    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
