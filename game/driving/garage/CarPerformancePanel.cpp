/*
 * Shows the selected car's performance, raises one value a step at a time, and puts a car back to
 * its factory row. A show takes the car from CarRefitPage::currentSelectedCarId and fills in what
 * stays fixed for it; RefreshData then draws what an upgrade can change. GetPerformanceData is the
 * shared source of these values, also for the refit page. Upgrade and restore follow one path:
 * check locally, await the remote function, and only after a successful answer change GameData and
 * the items, then redraw.
 */
#include "game/driving/garage/CarPerformancePanel.hpp"

#include <string>

#include "engine/anim/Skeleton.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/garage/CarCollectionPanel.hpp"
#include "game/driving/garage/CarItem.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

// The request for one upgrade step. `index` follows the order of ValueOf: 0 hp, 1 speed, 2
// acceleration, 3 controllability.
struct GaragePerformanceParams {
    std::string command = "garage";
    std::string operation = "refit";
    std::string action = "upgradePerformance";
    int id = 0;
    int index = 0;
};
// Boost.Describe shows generic code just the members listed here, under these names, so a new
// field must be added to the list as well.
BOOST_DESCRIBE_STRUCT(GaragePerformanceParams, (), (command, operation, action, id, index))

struct GarageRestoreParams {
    // The request for a factory restore. Id 0 is a real car, the default one, so it cannot serve
    // as "no car".
    std::string command = "garage";
    std::string operation = "refit";
    std::string action = "restore";
    int id = 0;
};
BOOST_DESCRIBE_STRUCT(GarageRestoreParams, (), (command, operation, action, id))

namespace {

constexpr engine::Color RED{1, 0, 0, 1};

// Null when the path is missing and also when the object there has no Text, so the stored labels
// are tested before each use.
engine::Text* CarPerformancePanelTextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

engine::Slider* SliderAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Slider>() : nullptr;
}

// Returns a reference so that an upgrade can both compare and raise the value by button index. An
// index outside 0 to 2 ends at controllability, so callers must stay within 0 to 3. The display
// arrays use another order, with acceleration before speed.
int& ValueOf(CarPerformanceData& data, int index) {
    switch (index) {
        case 0: return data.hp;
        case 1: return data.speed;
        case 2: return data.acceleration;
        default: return data.controllability;
    }
}

}  // namespace

// ---- the model

CarPerformanceData& CarPerformancePanel::GetPerformanceData(int carId) {
    // An override replaces the garage's data completely: a car missing from the override is not
    // looked up in the garage.
    CarRefitData* data = CarUpgradePanel::overrideRefitData ? &*CarUpgradePanel::overrideRefitData
                         : GameData::current                ? &GameData::current->garageData.refitData
                                                            : nullptr;
    if (data) {
        // The result points into the map itself: a write through it changes the stored record, and
        // erasing the car's entry leaves the reference dangling.
        auto stored = data->performanceDict.find(carId);
        if (stored != data->performanceDict.end()) return stored->second;
    }
    // Handed out afresh each time, so a caller's change never outlives its call.
    static CarPerformanceData fallback;
    // Every call that finds no record resets this one object, so a reference kept from an earlier
    // call falls back to 3, 100, 100, 100 as well.
    fallback = defaultPerformanceData();
    // Car 0 has two baselines: the default performance until it is restored, then its factory row
    // like other cars. With no refit data at all it counts as not restored.
    if (carId == 0 && !(data && data->isDefaultCarRestored)) return fallback;
    // This is a reference into the shared config row, valid while the table holds that row.
    // Writing to it would change the factory values for every reader, which is why an upgrade
    // works on a clone.
    if (std::shared_ptr<CarConfig> car = CarRefitPage::FindCarConfig(carId)) return car->initPerformanceData;
    return fallback;
}

// Indexes match ValueOf, so 412005 pays for hp, 412003 for speed, 412002 for acceleration and
// 412004 for controllability.
int CarPerformancePanel::GetMaterialIdByIndex(int index) {
    switch (index) {
        case 0: return 412005;
        case 1: return 412003;
        case 2: return 412002;
        case 3: return 412004;
        default: return 0;
    }
}

// ---- the performance sub-panel

void CarPerformancePanel::OnInit() {
    engine::GameObject* w = GetGameObject()->Find("Window");
    if (!w) return;
    if (GameData::current) m_RefitData = &GameData::current->garageData.refitData;
    if (engine::GameObject* view = w->Find("CarView")) m_CarView = view->GetComponent<engine::SkeletonGraphic>();
    m_NameLabel = CarPerformancePanelTextAt(w, "NameLabel");
    m_TotalPointsBar = SliderAt(w, "TotalPointsBar");
    m_InitPointsBar = SliderAt(w, "InitPointsBar");
    m_TotalPointsLabel = CarPerformancePanelTextAt(w, "TotalPointsLabel");
    m_HpLabel = CarPerformancePanelTextAt(w, "HpLabel");
    const char* names[] = {"Acceleration", "Speed", "Controllability"};
    // Entry v here must match entry v of the arrays in RefreshData: acceleration, speed,
    // controllability. A missing object is still added, as a null entry, so the loops there test
    // each one.
    for (int v = 0; v < 3; ++v) {
        const std::string n = names[v];
        m_ValueLabels[v].emplace_back(CarPerformancePanelTextAt(w, (n + "Label").c_str()));
        m_ValueBars[v].emplace_back(SliderAt(w, (n + "Bar").c_str()));
        m_MaxBars[v].emplace_back(SliderAt(w, (n + "MaxBar").c_str()));
    }
    m_SkillLabel = CarPerformancePanelTextAt(w, "SkillLabel");
    m_HpItemParent = w->Find("HpItems");
    // The number in the object's name is the upgrade index, so UpgradeButton1 raises speed
    // although Acceleration comes first in the list above. The listener copies `i`, since it runs
    // long after the loop has ended.
    for (int i = 0; i < 4; ++i) {
        const std::string button = "UpgradeButton" + std::to_string(i);
        if (engine::GameObject* go = w->Find(button)) {
            m_UpgradeButtons[i] = go->GetComponent<engine::Button>();
            m_MaterialCountLabels[i] = CarPerformancePanelTextAt(go, "CountLabel");
        }
        if (m_UpgradeButtons[i])
            m_Listeners.push_back(m_UpgradeButtons[i]->onClick.AddListener([this, i] { OnUpgradeButtonClick(i).Forget(); }));
    }
    if (engine::GameObject* go = w->Find("RestoreButton")) m_RestoreButton = go->GetComponent<engine::Button>();
    if (m_RestoreButton) m_Listeners.push_back(m_RestoreButton->onClick.AddListener([this] { Restore(); }));
}

void CarPerformancePanel::OnShow() { ShowAsync().Forget(); }

engine::Task<void> CarPerformancePanel::ShowAsync() {
    // Taken again on each show, so that the pointer follows GameData::current if that was replaced
    // after OnInit.
    if (GameData::current) m_RefitData = &GameData::current->garageData.refitData;
    m_CurrentId = CarRefitPage::currentSelectedCarId;
    m_CarConfig = CarRefitPage::FindCarConfig(m_CurrentId);
    if (!m_CarConfig) co_return;
    if (m_NameLabel) {
        m_NameLabel->SetText(Tr(m_CarConfig->name));
        m_NameLabel->SetColor(RarityItem::GetRarityColor(m_CarConfig->rarity));
    }
    if (m_SkillLabel) m_SkillLabel->SetText(m_CarConfig->GetSkillDescription());
    // Both bars share the car's point budget as their maximum, so their lengths can be compared
    // directly. The factory bar is set just once per show because an upgrade never moves it.
    for (const auto& bar : {m_TotalPointsBar, m_InitPointsBar})
        if (bar) bar->SetMaxValue(static_cast<float>(m_CarConfig->totalPoint));
    if (m_InitPointsBar) m_InitPointsBar->SetValue(static_cast<float>(m_CarConfig->initPerformanceData.CalculatePoint()));
    // The life icons depend on the car's maximum, so the previous car's icons are destroyed and a
    // new row is built, one icon per possible life and 40 units apart: icon 2 sits at x = 80.
    for (const auto& item : m_HpItems)
        if (item) engine::Object::Destroy(item->GetGameObject());
    m_HpItems.clear();
    if (m_HpItemParent)
        for (int i = 0; i < m_CarConfig->maxPerformanceData.hp; ++i) {
            engine::GameObject* go = engine::GameObject::CreateUI("HpItem", m_HpItemParent.Get());
            go->GetRectTransform()->SetAnchoredPosition({40.0f * static_cast<float>(i), 0});
            m_HpItems.emplace_back(go->AddComponent<engine::Image>());
        }
    // Must come after the icons are built, since it colours them, and comes before the load so
    // that the numbers do not wait for the skeleton.
    RefreshData();
    const int id = m_CurrentId;
    auto load = CarRefitPage::LoadCarAsset(id);
    std::shared_ptr<const engine::SkeletonData> skeleton = co_await load;
    // The panel may have been shown for another car during the load; comparing with the id copied
    // before the wait drops a skeleton that arrives too late.
    if (skeleton && m_CarView && m_CurrentId == id) m_CarView->Initialize(skeleton);
}

// The views behind this panel show the same values, so they are redrawn on closing, the collection
// only if it is open.
void CarPerformancePanel::OnHide() {
    GaragePanel* garage = parentPanel();
    if (!garage) return;
    if (auto* page = garage->GetPage<CarRefitPage>()) page->Refresh();
    if (auto* collection = garage->FindSubPanel<CarCollectionPanel>(); collection && collection->isShow())
        collection->RefreshSelectedCarItem();
}

void CarPerformancePanel::RefreshData() {
    if (!m_CarConfig) return;
    const CarPerformanceData& p = GetPerformanceData(m_CurrentId);
    const CarPerformanceData& max = m_CarConfig->maxPerformanceData;
    if (m_HpLabel) m_HpLabel->SetText(engine::text::Format("×{0}", p.hp));
    const int values[] = {p.acceleration, p.speed, p.controllability};
    const int maxima[] = {max.acceleration, max.speed, max.controllability};
    for (int v = 0; v < 3; ++v) {
        for (const auto& label : m_ValueLabels[v])
            if (label) label->SetText(std::to_string(values[v]));
        for (const auto& bar : m_ValueBars[v])
            if (bar) bar->SetValue(static_cast<float>(values[v]));
        for (const auto& bar : m_MaxBars[v])
            if (bar) bar->SetValue(static_cast<float>(maxima[v]));
    }
    // Icons below the current hp look normal and the rest are grey: with hp 3 of 5, icons 0 to 2
    // are normal, 3 and 4 grey.
    for (std::size_t i = 0; i < m_HpItems.size(); ++i)
        if (m_HpItems[i]) m_HpItems[i]->SetMaterialName(static_cast<int>(i) < p.hp ? "" : CarItem::GRAYSCALE_MATERIAL);
    for (int i = 0; i < 4; ++i) RefreshMaterialCount(i);
    const int points = p.CalculatePoint();
    if (m_TotalPointsLabel) m_TotalPointsLabel->SetText(engine::text::Format("{0}/{1}", points, m_CarConfig->totalPoint));
    if (m_TotalPointsBar) m_TotalPointsBar->SetValue(static_cast<float>(points));
}

// A step costs one item, so a stock of 7 reads "7/1"; a stock of 0 turns the label red.
void CarPerformancePanel::RefreshMaterialCount(int index) {
    if (index < 0 || index > 3 || !m_MaterialCountLabels[index]) return;
    const int count = DataBridge::GetWarehouseItemCountById(GetMaterialIdByIndex(index));
    m_MaterialCountLabels[index]->SetText(engine::text::Format("{0}/1", count));
    m_MaterialCountLabels[index]->SetColor(count < 1 ? RED : engine::Color::White());
}

// Checks the material, then the value's own maximum, then the car's total budget, and stops with a
// hint at the first that fails. The changes are made on a copy, so a refused or failed call leaves
// the garage as it was.
engine::Task<void> CarPerformancePanel::OnUpgradeButtonClick(int index) {
    if (!m_CarConfig || !GameData::current) co_return;
    const int material = GetMaterialIdByIndex(index);
    if (DataBridge::GetWarehouseItemCountById(material) < 1) {
        HintMessagePanel::Error(Tr("所需材料不足"));
        co_return;
    }
    std::map<int, CarPerformanceData>& stored = GameData::current->garageData.refitData.performanceDict;
    auto it = stored.find(m_CurrentId);
    CarPerformanceData data = it != stored.end() ? it->second : GetPerformanceData(m_CurrentId).Clone();
    CarPerformanceData max = m_CarConfig->maxPerformanceData;
    if (ValueOf(data, index) >= ValueOf(max, index)) {
        HintMessagePanel::Error(Tr("已提升至最大值"));
        co_return;
    }
    // A life needs 20 free points, another step 1. At 3, 100, 100, 100 the car has 3 * 20 + 300 =
    // 360 points; with a budget of 375 the 15 left refuse a life but allow a speed step.
    if (m_CarConfig->totalPoint - data.CalculatePoint() < (index == 0 ? HP_POINTS : 1)) {
        HintMessagePanel::Error(Tr("超出车辆极限"));
        co_return;
    }
    GaragePerformanceParams params;
    params.id = m_CarConfig->id;
    params.index = index;
    // Copied because m_CurrentId can change during the wait, while the result belongs to the car
    // that was clicked.
    const int carId = m_CurrentId;
    auto call = TcbUtil::CallFunctionAsync<CarPerformanceData>("data", params, true, true);
    JsonResponse<CarPerformanceData> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Error(Tr(response.msg.value_or("")));
        co_return;
    }
    // The item goes before RefreshData runs, so the redrawn count already includes the payment.
    DataBridge::RemoveItem(material, 1, true);
    ++ValueOf(data, index);
    // GameData::current is tested and the map looked up again, because `stored` and `it` from
    // before the wait may no longer be valid.
    if (GameData::current) GameData::current->garageData.refitData.performanceDict[carId] = data;
    RefreshData();
    HintMessagePanel::Info(Tr("提升成功"));
}

void CarPerformancePanel::Restore() {
    // Compares point totals as drawn on the two bars. If either bar is missing, this counts as no
    // difference and the restore panel stays closed.
    const bool differs = m_InitPointsBar && m_TotalPointsBar && m_InitPointsBar->Value() != m_TotalPointsBar->Value();
    if (!differs) {
        HintMessagePanel::Info(Tr("无需还原出厂提示"));
        return;
    }
    if (GaragePanel* garage = parentPanel()) garage->ShowSubPanel<CarRestorePanel>();
}

// ---- the restore sub-panel

void CarRestorePanel::OnInit() {
    engine::GameObject* w = GetGameObject()->Find("Window");
    if (!w) return;
    m_TotalLabel = CarPerformancePanelTextAt(w, "TotalLabel");
    m_CostLabel = CarPerformancePanelTextAt(w, "CostLabel");
    if (engine::GameObject* go = w->Find("ConfirmButton")) m_ConfirmButton = go->GetComponent<engine::Button>();
    if (m_ConfirmButton) m_Listeners.push_back(m_ConfirmButton->onClick.AddListener([this] { OnConfirmButtonClick().Forget(); }));
    if (m_CostLabel) m_CostLabel->SetText(std::to_string(COST_COUNT));
}

// The stock is read once per show; OnConfirmButtonClick checks this stored number and does not
// count again.
void CarRestorePanel::OnShow() {
    m_TotalCount = DataBridge::GetWarehouseItemCountById(ITEM_ID);
    if (m_TotalLabel) m_TotalLabel->SetText(std::to_string(m_TotalCount));
    if (m_CostLabel) m_CostLabel->SetColor(m_TotalCount < COST_COUNT ? RED : engine::Color::White());
}

engine::Task<void> CarRestorePanel::OnConfirmButtonClick() {
    if (m_TotalCount < COST_COUNT) {
        HintMessagePanel::Error(Tr("所需材料不足"));
        co_return;
    }
    GarageRestoreParams params;
    // The id is fixed before the wait, so the record erased afterwards is that of the car named in
    // the request.
    params.id = CarRefitPage::currentSelectedCarId;
    auto call = TcbUtil::CallFunctionAsync<std::string>("data", params, true, true);
    JsonResponse<std::string> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Error(Tr(response.msg.value_or("")));
        co_return;
    }
    if (GameData::current) {
        CarRefitData& refit = GameData::current->garageData.refitData;
        // With no record left, GetPerformanceData falls through to the factory row. Car 0 also
        // needs its flag set, or it would return to the default performance instead.
        refit.performanceDict.erase(params.id);
        if (params.id == 0) refit.isDefaultCarRestored = true;
    }
    DataBridge::RemoveItem(ITEM_ID, COST_COUNT, true);
    // Redrawn only after the record is gone, since RefreshData reads it through
    // GetPerformanceData.
    if (GaragePanel* garage = parentPanel())
        if (auto* performance = garage->FindSubPanel<CarPerformancePanel>()) performance->RefreshData();
    Hide();
    HintMessagePanel::Info(Tr("已还原至出厂设置"));
}

}  // namespace game
