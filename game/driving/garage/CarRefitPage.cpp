/*
 * Draws the garage's current car and opens the sub-panels that change it, and supplies the car
 * lookup, skeleton loading and addition sums behind them. OnInit finds the widgets and wires the
 * buttons; OnRefresh then reads GameData anew and fills them. It also sets currentSelectedCarId,
 * through which the performance panel learns its car. The first opening clears the new-feature
 * flag locally and reports it to the remote function. Car skeletons go through one cache, which
 * the reset hook drops together with the selection.
 */
#include "game/driving/garage/CarRefitPage.hpp"

#include <any>
#include <string>

#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/garage/CarCollectionPanel.hpp"
#include "game/driving/garage/CarPerformancePanel.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/driving/garage/CoreRDPanel.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/AssetCache.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

int CarRefitPage::currentSelectedCarId = 0;

// `action` has no default, so each caller must set it before sending.
struct GarageRefitParams {
    std::string command = "garage";
    std::string operation = "refit";
    std::string action;
};
BOOST_DESCRIBE_STRUCT(GarageRefitParams, (), (command, operation, action))

namespace {

using SkeletonPtr = std::shared_ptr<const engine::SkeletonData>;
using CarAssetCache = AssetCache<std::string, SkeletonPtr>;

// Returns the owning pointer itself, so the reset hook can empty it; the next call then builds a
// new cache. Do not keep the reference's target across a reset.
std::unique_ptr<CarAssetCache>& CarAssets() {
    static std::unique_ptr<CarAssetCache> cache;
    if (!cache) cache = std::make_unique<CarAssetCache>();
    return cache;
}

// Without this the selected car and the loaded skeletons would carry over past a reset.
const engine::ResetHook s_CarRefitPageReset{"CarRefitPage", [] {
    CarRefitPage::currentSelectedCarId = 0;
    CarAssets().reset();
}};

engine::Text* CarRefitPageTextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

// A car's skeleton: a body on its root and the animation it idles with.
SkeletonPtr MakeCarSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    // The bone is added first because the slot is attached by the index it returns.
    const int root = data->AddBone("root", -1, 0, 0);
    data->AddSlot("body", root);
    data->AddAnimation("animation", 1.0f);
    return data;
}

}  // namespace

const ConfigList<CarConfig>& CarRefitPage::carConfigs() { return ConfigLoader::Shared<CarConfig>(); }

// An unknown id gives the first row instead of null, so a non-null result does not prove that the
// car exists; compare the row's id where that matters.
std::shared_ptr<CarConfig> CarRefitPage::FindCarConfig(int carId) {
    const ConfigList<CarConfig>& rows = carConfigs();
    if (auto row = FirstRow(rows, [carId](const CarConfig& c) { return c.id == carId; })) return row;
    return rows.empty() ? nullptr : rows.front();
}

engine::Task<SkeletonPtr> CarRefitPage::LoadCarAsset(int carId) {
    // Held in the coroutine for the whole load, which keeps the row and the name passed to the
    // cache alive.
    std::shared_ptr<CarConfig> car = FindCarConfig(carId);
    if (!car) co_return nullptr;
    auto load = CarAssets()->LoadAsync(car->name);
    const SkeletonPtr* loaded = co_await load;
    // Copies the shared pointer out of the cache's entry, so the caller's skeleton stays alive
    // even if the cache is dropped later.
    co_return loaded ? *loaded : nullptr;
}

// Goes through the collection on each call and stores nothing, so a newly gained car counts at
// once. Two cars of the addition with parameters 5 and 3 give 8.
int CarRefitPage::GetAdditionValue(CarAddition addition) {
    if (!GameData::current) return 0;
    int total = 0;
    for (int carId : GameData::current->garageData.refitData.collection) {
        std::shared_ptr<CarConfig> car = FindCarConfig(carId);
        if (car && car->addition == addition) total += car->additionParam;
    }
    return total;
}

bool CarRefitPage::CheckRedDot() {
    // The flag decides first; without game data the answer comes from CoreRDPanel alone.
    if (GameData::current && GameData::current->garageData.refitData.isNewFeature) return true;
    return CoreRDPanel::CheckRedDot();
}

void CarRefitPage::OnInit() {
    engine::GameObject* root = GetGameObject();
    m_Attribute = std::make_shared<UnitAttribute>();
    if (GameData::current) m_RefitData = &GameData::current->garageData.refitData;
    m_NameLabel = CarRefitPageTextAt(root, "NameLabel");
    m_SkillLabel = CarRefitPageTextAt(root, "SkillLabel");
    m_AdditionLabel = CarRefitPageTextAt(root, "AdditionLabel");
    m_HpLabel = CarRefitPageTextAt(root, "HpLabel");
    // This order must match the value and maximum arrays in OnRefresh, which fill the widgets by
    // position.
    const char* values[] = {"Acceleration", "Speed", "Controllability"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string name = values[i];
        m_ValueLabels[i] = CarRefitPageTextAt(root, (name + "Label").c_str());
        if (engine::GameObject* bar = root->Find(name + "Bar")) m_ValueBars[i] = bar->GetComponent<engine::Slider>();
        if (engine::GameObject* bar = root->Find(name + "MaxBar")) m_MaxBars[i] = bar->GetComponent<engine::Slider>();
    }
    // The same holds here for `totals` in OnRefresh: hp, the two damages, then the two defences.
    const char* attributes[] = {"Attributes/Hp", "Attributes/PhysicalDamage", "Attributes/EnergyDamage",
                                "Attributes/PhysicalDef", "Attributes/EnergyDef"};
    for (std::size_t i = 0; i < m_AttributeLabels.size(); ++i) m_AttributeLabels[i] = CarRefitPageTextAt(root, attributes[i]);
    m_RDRedDot = root->Find("CoreRDButton/RedDot");
    // Wires one button to one sub-panel, skipping a button that is missing. The listener copies
    // `show` because it outlives this function, and asks for the parent panel at the click, not
    // now.
    auto open = [this, root](const char* name, auto show) {
        engine::GameObject* go = root->Find(name);
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        if (button) m_Listeners.push_back(button->onClick.AddListener([this, show] {
            if (UIPanelBaseWithExtra* garage = parentPanel()) show(garage);
        }));
    };
    open("CarCollectionButton", [](UIPanelBaseWithExtra* g) { g->ShowSubPanel<CarCollectionPanel>(); });
    open("CarUpgradeButton", [](UIPanelBaseWithExtra* g) { g->ShowSubPanel<CarUpgradePanel>(); });
    open("CarAdditionButton", [](UIPanelBaseWithExtra* g) { g->ShowSubPanel<CarAdditionPanel>(); });
    open("CarPerformanceButton", [](UIPanelBaseWithExtra* g) { g->ShowSubPanel<CarPerformancePanel>(); });
    open("CoreRDButton", [](UIPanelBaseWithExtra* g) { g->ShowSubPanel<CoreRDPanel>(); });
}

void CarRefitPage::OnShow() {
    if (!GameData::current || !GameData::current->garageData.refitData.isNewFeature) return;
    // Cleared here whatever the answer.
    GameData::current->garageData.refitData.isNewFeature = false;
    // The flag is already false at this point, so a CheckRedDot made during this refresh depends
    // only on CoreRDPanel.
    if (UIPanelBaseWithExtra* garage = parentPanel()) garage->Refresh();
    UseFeatureAsync().Forget();
}

void CarRefitPage::OnRefresh() {
    if (!GameData::current) return;
    const int id = GameData::current->garageData.refitData.id;
    // Any other selection is replaced by the current car here, even if its row is not found below.
    currentSelectedCarId = id;
    std::shared_ptr<CarConfig> car = FindCarConfig(id);
    if (!car) return;
    if (m_NameLabel) {
        m_NameLabel->SetText(StringExtensions::Translate(car->name));
        m_NameLabel->SetColor(RarityItem::GetRarityColor(car->rarity));
    }
    if (m_SkillLabel) m_SkillLabel->SetText(car->GetSkillDescription());
    if (m_AdditionLabel) m_AdditionLabel->SetText(car->GetAdditionDescription());
    // May be a stored record, a config row or the shared default, so it is only read here.
    const CarPerformanceData& p = CarPerformancePanel::GetPerformanceData(id);
    const CarPerformanceData& max = car->maxPerformanceData;
    if (m_HpLabel) m_HpLabel->SetText(engine::text::Format("×{0}", p.hp));
    const int values[] = {p.acceleration, p.speed, p.controllability};
    const int maxima[] = {max.acceleration, max.speed, max.controllability};
    for (std::size_t i = 0; i < 3; ++i) {
        if (m_ValueLabels[i]) m_ValueLabels[i]->SetText(std::to_string(values[i]));
        if (m_MaxBars[i]) m_MaxBars[i]->SetValue(static_cast<float>(maxima[i]));
        if (m_ValueBars[i]) m_ValueBars[i]->SetValue(static_cast<float>(values[i]));
    }
    if (m_Attribute) {
        // The scratch object is reused between refreshes; without the reset the previous totals
        // would still be in it when the addition is applied.
        m_Attribute->Reset();
        CarUpgradePanel::ApplyAttributeAddition(*m_Attribute);
        const std::uint64_t totals[] = {m_Attribute->hp, m_Attribute->physicalDamage, m_Attribute->energyDamage,
                                        m_Attribute->physicalDef, m_Attribute->energyDef};
        for (std::size_t i = 0; i < m_AttributeLabels.size(); ++i)
            if (m_AttributeLabels[i]) m_AttributeLabels[i]->SetText(BigIntegerExtensions::ToUnitString(totals[i], 6));
    }
    if (m_RDRedDot) m_RDRedDot->SetActive(CoreRDPanel::CheckRedDot());
}

// Reports the first opening. A failure shows a hint but does not set the flag again, so OnShow
// does not repeat the call while the flag stays false.
engine::Task<void> CarRefitPage::UseFeatureAsync() {
    GarageRefitParams params;
    params.action = "useFeature";
    auto call = TcbUtil::CallFunctionAsync<std::string>("data", params, true, true);
    JsonResponse<std::string> response = co_await call;
    if (!response.succeed()) HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
}

// Cars that share a name are registered once. The factory uses nothing of the car, so all names
// added here get the same simple skeleton. The std::any holds a shared pointer to const
// SkeletonData, and a cast back must name exactly that type.
void RegisterCarAssetContent() {
    for (const auto& car : CarRefitPage::carConfigs())
        if (!engine::Content::Has(car->name))
            engine::Content::RegisterData(car->name, [] { return std::any(MakeCarSkeleton()); });
}

}  // namespace game
