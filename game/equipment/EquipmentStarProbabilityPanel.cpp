/*
 * Fills a table of star counts and chances for one kind of equipment. OnInit collects the label
 * pairs from the child rows, OnShow asks the enclosing workshop's manufacture page for its type,
 * and SetEquipmentType writes the texts from the matching configuration row. Row order is the only
 * link between a label and its weight, so the children must stand in star order.
 */
#include "game/equipment/EquipmentStarProbabilityPanel.hpp"

#include <string>

#include "engine/text/Format.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/WorkshopPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void EquipmentStarProbabilityPanel::OnInit() {
    // Stops a second call from appending the same rows again, which would number them on past the
    // real star counts.
    if (!m_EquipmentStarLabels.empty()) return;
    for (engine::GameObject* row : GetGameObject()->Children()) {
        engine::GameObject* star = row->FindChild("Star");
        engine::GameObject* probability = row->FindChild("Probability");
        // Children without both labels, such as the close button, are skipped whole, so the two
        // lists grow in pairs and index i means the same row in both.
        if (!star || !probability) continue;
        m_EquipmentStarLabels.emplace_back(star->GetComponent<engine::Text>());
        m_ProbabilityLabels.emplace_back(probability->GetComponent<engine::Text>());
    }
    if (auto* close = GetGameObject()->FindChild("CloseButton"))
        if (auto* button = close->GetComponent<engine::Button>()) m_Close = button->onClick.AddListener([this] { Hide(); });
}

void EquipmentStarProbabilityPanel::OnShow() {
    auto* workshop = GetGameObject()->GetComponentInParent<WorkshopPanel>();
    // Outside a workshop, or without its manufacture page, the labels are left as they were.
    if (WorkshopPageManufacture* page = workshop ? workshop->manufacturePage() : nullptr)
        SetEquipmentType(page->currentType());
}

void EquipmentStarProbabilityPanel::SetEquipmentType(WorkshopItemType workshopItemType) {
    const std::shared_ptr<WorkshopManufactureConfig> row =
        ConfigLoader::GetWorkshopManufactureConfig(WorkshopPageManufacture::manufactureLevel(), workshopItemType);
    for (std::size_t i = 0; i < m_EquipmentStarLabels.size() && i < m_ProbabilityLabels.size(); ++i) {
        if (engine::Text* star = m_EquipmentStarLabels[i].Get())
            star->SetText(StringExtensions::TranslateFormat("X星装备", static_cast<int>(i) + 1));
        // A missing configuration row or a short weight list gives 0. With weights 70 and 30 and
        // five label rows, the panel reads 70%, 30%, 0%, 0%, 0%. The weight is printed as it
        // stands, not divided by a total.
        const int weight = row && i < row->rarityWeights.size() ? row->rarityWeights[i] : 0;
        if (engine::Text* probability = m_ProbabilityLabels[i].Get())
            probability->SetText(engine::text::Format("{0}%", weight));
    }
}

EquipmentStarProbabilityPanel* EquipmentStarProbabilityPanel::Make(engine::GameObject* parent, int rows) {
    engine::GameObject* go = engine::GameObject::CreateUI("EquipmentStarProbabilityPanel", parent);
    for (int i = 0; i < rows; ++i) {
        engine::GameObject* row = engine::GameObject::CreateUI("Row", go);
        row->GetRectTransform()->SetAnchoredPosition({0, -50.0f * static_cast<float>(i)});
        MakeLabel("Star", row, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({-100, 0});
        MakeLabel("Probability", row, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({100, 0});
    }
    // The button takes the place after the last row: five rows sit at 0 to -200 and the button at
    // -250.
    MakeButton("CloseButton", go, StringExtensions::Translate("关闭"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition(
        {0, -50.0f * static_cast<float>(rows)});
    go->SetActive(false);
    return go->AddComponent<EquipmentStarProbabilityPanel>();
}

}  // namespace game
