/*
 * Builds a car card in code and fills it with a car's name, level, performance and battle
 * attributes. Create makes the tree and hands the widgets to the item; InitData then binds a car,
 * writes the texts that depend on its config alone and passes on to RefreshData for those that
 * depend on level and ownership. The car's skeleton arrives later through LoadAssetAsync. Cards
 * are reused for other cars, so InitData may run many times on one card, and late results must be
 * matched against the current id.
 */
#include "game/driving/garage/CarItem.hpp"

#include "engine/anim/Skeleton.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/driving/garage/CarPerformancePanel.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

engine::Text* LabelAt(const char* name, engine::GameObject* parent, engine::Vector2 at) {
    engine::Text* label = MakeLabel(name, parent, "");
    label->GetRectTransform()->SetAnchoredPosition(at);
    return label;
}

engine::Slider* BarAt(const char* name, engine::GameObject* parent, engine::Vector2 at) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetAnchoredPosition(at);
    go->GetRectTransform()->SetSizeDelta({160, 12});
    auto* bar = go->AddComponent<engine::Slider>();
    // The sliders only display values; the player cannot drag them.
    bar->SetInteractable(false);
    bar->SetMaxValue(300);  // one scale for every value
    return bar;
}

// An empty label is skipped, so a card may lack some of its labels.
void Paint(const engine::Ref<engine::Text>& label, engine::Color color) {
    if (label) label->SetColor(color);
}

}  // namespace

std::string CarFloatText(float value) { return engine::text::Format("{0}", value); }

CarItem* CarItem::Create(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* card = engine::GameObject::CreateUI(name, parent);
    card->GetRectTransform()->SetSizeDelta({360, 520});
    card->AddComponent<engine::Image>();
    card->AddComponent<engine::Toggle>();
    // CarCollectionPanel looks this child up by name, showing it in the owned list and hiding it
    // in the handbook.
    engine::GameObject* mark = engine::GameObject::CreateUI("Checkmark", card);
    // The mark takes no raycasts, so a tap on it reaches the card's toggle.
    mark->AddComponent<engine::Image>()->SetRaycastTarget(false);
    engine::GameObject* view = engine::GameObject::CreateUI("CarView", card);
    view->GetRectTransform()->SetAnchoredPosition({0, 150});
    auto* item = card->AddComponent<CarItem>();
    item->m_AnimationView = view->AddComponent<engine::SkeletonGraphic>();
    item->m_NameLabel = LabelAt("NameLabel", card, {0, 230});
    item->m_LevelLabel = LabelAt("LevelLabel", card, {0, 200});
    item->m_HpLabel = LabelAt("HpLabel", card, {0, 90});
    item->m_AccelerationLabel = LabelAt("AccelerationLabel", card, {-100, 60});
    // The bar for the present value and the bar for the maximum share one position and one scale
    // of 300: values of 120 and 240 reach 40% and 80% of the length.
    item->m_AccelerationBar = BarAt("AccelerationBar", card, {60, 60});
    item->m_AccelerationMaxBar = BarAt("AccelerationMaxBar", card, {60, 60});
    item->m_SpeedLabel = LabelAt("SpeedLabel", card, {-100, 30});
    item->m_SpeedBar = BarAt("SpeedBar", card, {60, 30});
    item->m_SpeedMaxBar = BarAt("SpeedMaxBar", card, {60, 30});
    item->m_ControllabilityLabel = LabelAt("ControllabilityLabel", card, {-100, 0});
    item->m_ControllabilityBar = BarAt("ControllabilityBar", card, {60, 0});
    item->m_ControllabilityMaxBar = BarAt("ControllabilityMaxBar", card, {60, 0});
    item->m_SkillLabel = LabelAt("SkillLabel", card, {0, -40});
    // The order must match the `values` array in RefreshData, which fills these labels by index.
    // They run down the card in steps of 28, from y = -80 to y = -192.
    const char* attributes[] = {"HpAttrLabel", "PhysicalDamageLabel", "EnergyDamageLabel", "PhysicalDefLabel", "EnergyDefLabel"};
    for (std::size_t i = 0; i < item->m_AttributeLabels.size(); ++i)
        item->m_AttributeLabels[i] = LabelAt(attributes[i], card, {0, -80.0f - 28.0f * static_cast<float>(i)});
    item->m_PropulsionAdditionLabel = LabelAt("AdditionLabel", card, {0, -230});
    return item;
}

engine::Toggle* CarItem::toggle() {
    // The flag remembers that the search was made, even if it found nothing, so it runs once per
    // card. The toggle therefore has to be on the object before the first call.
    if (!m_ToggleFound) {
        m_Toggle = GetGameObject()->GetComponent<engine::Toggle>();
        m_ToggleFound = true;
    }
    return m_Toggle.Get();
}

void CarItem::InitData(int carId, bool unlocked) {
    // Set before the load starts, because LoadAssetAsync compares this id with the car it was
    // asked for.
    id = carId;
    carConfig = CarRefitPage::FindCarConfig(carId);
    if (carConfig) {
        if (m_NameLabel) {
            m_NameLabel->SetText(StringExtensions::Translate(carConfig->name));
            // The name keeps its rarity colour: RefreshData leaves this label out when it repaints
            // the others.
            m_NameLabel->SetColor(RarityItem::GetRarityColor(carConfig->rarity));
        }
        if (m_SkillLabel) m_SkillLabel->SetText(carConfig->GetSkillDescription());
        if (m_PropulsionAdditionLabel) m_PropulsionAdditionLabel->SetText(carConfig->GetAdditionDescription());
    }
    // Needs id and carConfig in place, since it reads the level, the performance and the maxima
    // through them.
    RefreshData(unlocked);
    LoadAssetAsync(carId).Forget();
}

engine::Task<void> CarItem::LoadAssetAsync(int carId) {
    auto load = CarRefitPage::LoadCarAsset(carId);
    std::shared_ptr<const engine::SkeletonData> skeleton = co_await load;
    // A card may have been given another car during the load. If it was bound to car 3 and then to
    // car 5, the skeleton of car 3 arrives while id is 5 and is dropped.
    if (skeleton && m_AnimationView && id == carId) m_AnimationView->Initialize(skeleton);
}

// Can be called again without InitData, for example after an upgrade, to bring the figures of the
// same car up to date.
void CarItem::RefreshData(bool unlocked) {
    m_Unlocked = unlocked;
    // Without a config there are no maxima or rates to work from: the flag is kept and the labels
    // stay as they are.
    if (!carConfig) return;
    const int level = CarUpgradePanel::GetCarLevel(id);
    const CarPerformanceData& p = CarPerformancePanel::GetPerformanceData(id);
    const CarPerformanceData& max = carConfig->maxPerformanceData;
    if (m_HpLabel) m_HpLabel->SetText(engine::text::Format("×{0}", p.hp));
    auto show = [](const engine::Ref<engine::Text>& label, const engine::Ref<engine::Slider>& bar,
                   const engine::Ref<engine::Slider>& maxBar, int value, int maxValue) {
        if (label) label->SetText(std::to_string(value));
        if (maxBar) maxBar->SetValue(static_cast<float>(maxValue));
        if (bar) bar->SetValue(static_cast<float>(value));
    };
    show(m_AccelerationLabel, m_AccelerationBar, m_AccelerationMaxBar, p.acceleration, max.acceleration);
    show(m_SpeedLabel, m_SpeedBar, m_SpeedMaxBar, p.speed, max.speed);
    show(m_ControllabilityLabel, m_ControllabilityBar, m_ControllabilityMaxBar, p.controllability, max.controllability);
    // The upgrade table gives one row of base attributes per level, and the car's own rate scales
    // it: a base of 200 at a rate of 1.5 shows 300. A level without a row leaves the attribute
    // labels unchanged.
    if (std::shared_ptr<CarUpgradeConfig> row = CarUpgradePanel::FindCarUpgradeConfig(level)) {
        const float rate = carConfig->attributeRate();
        const std::uint64_t values[] = {row->hp, row->physicalDamage, row->energyDamage, row->physicalDef, row->energyDef};
        for (std::size_t i = 0; i < m_AttributeLabels.size(); ++i)
            if (m_AttributeLabels[i]) m_AttributeLabels[i]->SetText(CarFloatText(rate * static_cast<float>(values[i])));
    }
    // The toggle and the card's background image are on the same object, so this grays the
    // background of a car that is not owned.
    if (engine::Toggle* t = toggle())
        if (auto* graphic = t->GetGameObject()->GetComponent<engine::Image>())
            graphic->SetMaterialName(unlocked ? "" : GRAYSCALE_MATERIAL);
    // An owned car has separate colours for plain labels and attributes; a locked one uses the
    // handbook colour for both.
    const engine::Color plain = unlocked ? m_LabelColor : m_HandbookColor;
    const engine::Color attribute = unlocked ? m_AttributeColor : m_HandbookColor;
    if (m_LevelLabel)
        m_LevelLabel->SetText(unlocked ? StringExtensions::Translate("等级") + engine::text::Format("：{0}", level)
                                       : StringExtensions::Translate("尚未解锁"));
    // The list holds pointers to the members, so the Refs are not copied just to be painted.
    for (const auto* label : {&m_LevelLabel, &m_HpLabel, &m_AccelerationLabel, &m_SpeedLabel, &m_ControllabilityLabel,
                              &m_SkillLabel, &m_PropulsionAdditionLabel})
        Paint(*label, plain);
    for (const auto& label : m_AttributeLabels) Paint(label, attribute);
}

}  // namespace game
