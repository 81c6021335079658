// The smelt window of the suit list: one piece of a suit made anew from two rarity-5, rank-5 pieces of
// its sub-type and the suit's smelting material, 100 of it (twice that in the "BT" edition, and again
// for the primary weapon of a suit without a secondary one). It slides in over the suit information.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

struct EquipmentDataBase;
struct EquipmentSuitConfig;
class EquipmentSmeltMaterialItem;
class EquipmentSuitInfoWindow;
class RarityItem;

class EquipmentSuitSmeltWindow : public engine::Component {
public:
    static constexpr int BASE_MATERIAL_COUNT = 100;
    static constexpr int MATERIAL_RARITY = 5;
    static constexpr int MATERIAL_RANK = 5;
    static constexpr int RESULT_RARITY = 6;
    static constexpr float SLIDE_X = 720;
    static constexpr float SLIDE_SECONDS = 0.25f;

    // The smelting material one piece of `suit` needs.
    static int MaterialCountFor(const EquipmentSuitConfig& suit, const EquipmentDataBase& piece);
    EquipmentSuitSmeltWindow* Init(std::shared_ptr<EquipmentSuitConfig> suitConfig,
                                   std::shared_ptr<EquipmentDataBase> equipmentConfig);
    void Show(bool useTween);
    void Hide(bool useTween);
    void OnTargetButtonClick();
    engine::Task<void> OnTargetButtonClickAsync();
    void OnConfirmButtonClick();
    engine::Task<void> OnConfirmButtonClickAsync();
    void OnMaterialItemClick(EquipmentSmeltMaterialItem* item);
    engine::Task<void> OnMaterialItemClickAsync(EquipmentSmeltMaterialItem* item);
    void Back();

    const std::vector<std::shared_ptr<EquipmentDataBase>>& selectedEquipments() const { return m_SelectedEquipments; }
    const std::shared_ptr<EquipmentDataBase>& templateData() const { return m_TemplateData; }
    void SetTemplateData(std::shared_ptr<EquipmentDataBase> data) { m_TemplateData = std::move(data); }
    const std::shared_ptr<EquipmentSuitConfig>& suitConfig() const { return m_SuitConfig; }
    const std::shared_ptr<EquipmentDataBase>& equipmentConfig() const { return m_EquipmentConfig; }
    const std::shared_ptr<EquipmentDataBase>& targetDisplayData() const { return m_TargetDisplayData; }
    int materialCount() const { return m_MaterialCount; }
    int materialWarehouseCount() const { return m_MaterialWarehouseCount; }
    bool isIn() const;  // slid in, or sliding in

    // Content, found by name when the window wakes.
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Text> m_RankLabel, m_NameLabel, m_DescriptionLabel, m_MaterialCountLabel;
    engine::Ref<engine::Image> m_IconImage, m_MaterialIcon;
    engine::Ref<EquipmentSuitInfoWindow> m_InfoWindow;
    engine::Ref<engine::Button> m_TargetButton, m_ConfirmButton, m_BackButton;
    engine::Ref<EquipmentSmeltMaterialItem> m_MaterialItem1, m_MaterialItem2;

    static EquipmentSuitSmeltWindow* Make(engine::GameObject* parent);
    // Stops the window's tweens and moves it to (x, y): over SLIDE_SECONDS with `useTween`, else at once.
    static void SlideTo(engine::RectTransform* window, float x, float y, bool useTween);

protected:
    void Awake() override;

private:
    void Slide(float x, bool useTween);

    engine::Ref<engine::RectTransform> m_RectTransform;
    float m_InitAnchoredPosY = 0;
    float m_TargetX = SLIDE_X;
    std::vector<std::shared_ptr<EquipmentDataBase>> m_SelectedEquipments;
    std::array<std::string, 2> m_MaterialUUIDs;
    std::shared_ptr<EquipmentDataBase> m_TemplateData;
    std::shared_ptr<EquipmentSuitConfig> m_SuitConfig;
    std::shared_ptr<EquipmentDataBase> m_EquipmentConfig;
    int m_MaterialCount = 0;
    int m_MaterialWarehouseCount = 0;
    std::shared_ptr<EquipmentDataBase> m_TargetDisplayData;
    std::vector<engine::Subscription> m_Listeners;
};

// A copy of an equipment record of its own class; none for other records.
std::shared_ptr<EquipmentDataBase> CloneEquipment(const EquipmentDataBase& piece);

}  // namespace game
