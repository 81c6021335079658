// The garage's car upgrade sub-panel (materials for experience, gold per experience point, the
// surplus back as universal cores, and the promotion at the cap) and its static model: the upgrade
// table, car levels and caps, and the owned cars' bonus to every member's attributes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/garage/CarRefitData.hpp"
#include "game/driving/garage/CarUpgradeConfig.hpp"
#include "game/driving/garage/CarUpgradeMaterialConfig.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

struct UnitAttribute;
class CarItem;
class CarUpgradePanel;
class GaragePanel;

// One upgrade material: its warehouse count and the units chosen; a tap adds one unit.
class CarUpgradeMaterialItem : public engine::Component {
public:
    void InitData(std::shared_ptr<CarUpgradeMaterialConfig> materialConfig);
    void RefreshData();
    void RefreshCountLabel();
    void Add(int deltaCount);
    void RemoveAll();

    std::shared_ptr<CarUpgradeMaterialConfig> config;
    int count = 0;
    int addedCount = 0;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_CountLabel;
    engine::Ref<engine::Button> m_RemoveButton;
    engine::Ref<CarUpgradePanel> m_Panel;

protected:
    void Awake() override;

private:
    std::vector<engine::Subscription> m_Listeners;
};

// One promotion material: the item and its warehouse count.
class CarPromoteMaterialItem : public engine::Component {
public:
    void InitData(int id);

    int itemId = 0;
    int count = 0;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_CountLabel;

protected:
    void Awake() override;
};

class CarUpgradePanel : public UISubPanelLimitedBase<GaragePanel> {
public:
    static constexpr int LEVELS_PER_PROMOTION = 20;
    static constexpr int GOLD_PER_EXP = 10000;
    static constexpr int UNIVERSAL_CORE_ID = 412001;
    static constexpr std::array<int, 3> m_CannotAutoFillMaterials{412006, 412007, 412008};

    // The override when one is installed, else the player's garage refit; null before the first load.
    static const CarRefitData* GetCurrentRefitData();

    // The upgrade table, loaded on first use.
    static const ConfigList<CarUpgradeConfig>& carUpgradeConfigs();
    // The material table, loaded on first use.
    static const ConfigList<CarUpgradeMaterialConfig>& carUpgradeMaterialConfigs();
    // The row of that level (below 2 reads as 1), else the last row; null only for an empty table.
    static std::shared_ptr<CarUpgradeConfig> FindCarUpgradeConfig(int level);
    // The level `exp` reaches, with the experience that level needs and the part of it already gathered.
    // With `isPreview` an exactly completed level shows as the next with a full bar; past the table's
    // end the last level shows full.
    static int CalculateCarLevelByExp(int exp, int& requireExp, int& remainderExp, bool isPreview);
    static int GetCarLevel(int carId);
    // 20 and 20 more a promotion.
    static int GetCarMaxLevel(int carId);
    // Adds the bonus of every owned car (car 0 and the collection), each times its rarity rate.
    static void ApplyAttributeAddition(UnitAttribute& attribute);

    static std::optional<CarRefitData> overrideRefitData;  // none when not installed

    // False (with "已达到最大等级") once the preview is at the cap.
    bool AppendUpgradeMaterial(const CarUpgradeMaterialConfig& config, int count);
    void RemoveUpgradeMaterial(const CarUpgradeMaterialConfig& config, int count);
    void Refresh();
    void RefreshPreviewStatus();
    void RefreshGoldLabel();
    void RefreshSlider(int requireExp, int remainderExp);
    // Fills the materials the next level needs, never 412006 to 412008.
    void AutoFill();
    engine::Task<void> OnConfirmButtonClick();
    engine::Task<void> OnPromoteButtonClick();

    engine::Ref<CarItem> m_CarItem;
    int m_Level = 1;
    int m_MaxLevel = LEVELS_PER_PROMOTION;
    int m_MaxLevelExp = 0;
    int m_CurrentExp = 0;
    std::map<int, int> m_UpgradeMaterialDict;
    int m_AddedExp = 0;
    int m_PreviewLevel = 1;
    int m_ReturnCount = 0;
    std::uint64_t m_GoldCost = 0;
    std::vector<engine::Ref<CarUpgradeMaterialItem>> m_UpgradeMaterialItems;
    engine::Ref<CarPromoteMaterialItem> m_BlueprintPromoteItem;
    engine::Ref<CarPromoteMaterialItem> m_CorePromoteItem;
    CarRefitData* m_RefitData = nullptr;

    engine::Ref<engine::GameObject> m_UpgradeView;
    engine::Ref<engine::GameObject> m_PromoteView;
    engine::Ref<engine::Text> m_MainLevelLabel;
    engine::Ref<engine::Text> m_LevelLabel;
    std::array<engine::Ref<engine::Text>, 5> m_AttributeLabels;
    engine::Ref<engine::Slider> m_ExpSlider;
    engine::Ref<engine::Text> m_ExpLabel;
    engine::Ref<engine::Text> m_ReturnLabel;
    engine::Ref<engine::Text> m_GoldLabel;
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::Button> m_AutoFillButton;
    engine::Ref<engine::Button> m_PromoteButton;
    engine::Ref<engine::Text> m_PromoteButtonLabel;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    int carId() const;
    // The garage panel and the refit page refresh, and the collection's selected card when it shows.
    void RefreshGarage();

    std::vector<engine::Subscription> m_Listeners;
};

// A material item's tree under `parent`: a button with its icon, name, count and remove button.
CarUpgradeMaterialItem* BuildCarUpgradeMaterialItem(engine::GameObject* parent);

}  // namespace game
