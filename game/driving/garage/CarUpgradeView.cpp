// The car upgrade sub-panel and its material items.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/garage/CarCollectionPanel.hpp"
#include "game/driving/garage/CarItem.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/events/missions/TA03MissionPage.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

// Body of the upgrade call. The three string defaults name the operation, so the caller sets only
// the car id and the chosen units by item id.
struct GarageUpgradeParams {
    std::string command = "garage";
    std::string operation = "refit";
    std::string action = "upgrade";
    int id = 0;
    std::map<int, int> materialDict;
};
// Boost.Describe code sees only the members listed here, so a new field has to be added to the
// list too.
BOOST_DESCRIBE_STRUCT(GarageUpgradeParams, (), (command, operation, action, id, materialDict))

struct GaragePromoteParams {
    // The promotion call names the car but no materials; OnPromoteButtonClick takes the two items
    // off the local stock itself.
    std::string command = "garage";
    std::string operation = "refit";
    std::string action = "promote";
    int id = 0;
};
BOOST_DESCRIBE_STRUCT(GaragePromoteParams, (), (command, operation, action, id))

namespace {

constexpr engine::Color CAR_UPGRADE_VIEW_RED{1, 0, 0, 1};
constexpr engine::Color GREEN{0, 1, 0, 1};

engine::Text* CarUpgradeViewTextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

std::string Green(int value) { return StringExtensions::Colorful(engine::text::Format("{0:+0}", value), GREEN); }
std::string Green(float value) { return StringExtensions::Colorful(engine::text::Format("{0:+0}", value), GREEN); }

void ShowItemConfig(int itemId, const engine::Ref<engine::Image>& icon, const engine::Ref<engine::Text>& name) {
    std::shared_ptr<ItemDataBase> item = ConfigLoader::FindItemConfig(itemId);
    if (!item) return;
    if (icon) AsyncLoadExtensions::LoadSprite(icon.Get(), item->iconPath());
    if (name) {
        name->SetText(item->GetName());
        name->SetColor(RarityItem::GetRarityColor(item->rarity));
    }
}

}  // namespace

// ---- the material items

void CarUpgradeMaterialItem::Awake() {
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* icon = go->Find("Icon")) m_Icon = icon->GetComponent<engine::Image>();
    m_NameLabel = CarUpgradeViewTextAt(go, "NameLabel");
    m_CountLabel = CarUpgradeViewTextAt(go, "CountLabel");
    if (engine::GameObject* remove = go->Find("RemoveButton")) m_RemoveButton = remove->GetComponent<engine::Button>();
    if (m_RemoveButton) m_Listeners.push_back(m_RemoveButton->onClick.AddListener([this] { RemoveAll(); }));
    if (auto* button = go->GetComponent<engine::Button>())
        m_Listeners.push_back(button->onClick.AddListener([this] { Add(1); }));
    if (GaragePanel* garage = UIManager::FindPanel<GaragePanel>()) m_Panel = garage->FindSubPanel<CarUpgradePanel>();
}

void CarUpgradeMaterialItem::InitData(std::shared_ptr<CarUpgradeMaterialConfig> materialConfig) {
    config = std::move(materialConfig);
    // A new row starts with nothing chosen, which is how the panel's Refresh drops a former
    // choice.
    addedCount = 0;
    if (config) ShowItemConfig(config->itemId, m_Icon, m_NameLabel);
    RefreshData();
}

void CarUpgradeMaterialItem::RefreshData() {
    count = config ? DataBridge::GetWarehouseItemCountById(config->itemId) : 0;
    GetGameObject()->SetActive(count > 0);
    RefreshCountLabel();
}

void CarUpgradeMaterialItem::RefreshCountLabel() {
    // With 12 in stock the label reads 12 while nothing is chosen and 3/12 after three are.
    if (m_CountLabel)
        m_CountLabel->SetText(addedCount < 1 ? std::to_string(count) : engine::text::Format("{0}/{1}", addedCount, count));
    if (m_RemoveButton) m_RemoveButton->GetGameObject()->SetActive(addedCount >= 1);
}

void CarUpgradeMaterialItem::Add(int deltaCount) {
    if (!config || !m_Panel || count < 1 || addedCount == count) return;
    // The units asked for, within what is left unchosen.
    const int n = std::min(count - addedCount, deltaCount);
    // With 10 in stock and 8 chosen, a request for 5 becomes 2. Zero or negative requests end
    // here.
    if (n < 1) return;
    // The panel has to accept the units first: at the level cap it refuses, and the item's count
    // must then stay equal to the panel's.
    if (m_Panel->AppendUpgradeMaterial(*config, n) && addedCount < count) {
        addedCount += n;
        RefreshCountLabel();
    }
}

void CarUpgradeMaterialItem::RemoveAll() {
    if (!config || !m_Panel) return;
    // The panel needs the old addedCount to take the right experience off, so the reset comes
    // after the call. Taking off the last material makes the panel run Refresh, which may already
    // have reset the items by then.
    m_Panel->RemoveUpgradeMaterial(*config, addedCount);
    addedCount = 0;
    RefreshCountLabel();
}

void CarPromoteMaterialItem::Awake() {
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* icon = go->Find("Icon")) m_Icon = icon->GetComponent<engine::Image>();
    m_NameLabel = CarUpgradeViewTextAt(go, "NameLabel");
    m_CountLabel = CarUpgradeViewTextAt(go, "CountLabel");
}

void CarPromoteMaterialItem::InitData(int id) {
    itemId = id;
    ShowItemConfig(id, m_Icon, m_NameLabel);
    // OnPromoteButtonClick checks this stored count, so it is as fresh as the last InitData.
    count = DataBridge::GetWarehouseItemCountById(id);
    if (m_CountLabel) {
        m_CountLabel->SetText(engine::text::Format("{0}/1", count));
        m_CountLabel->SetColor(count < 1 ? CAR_UPGRADE_VIEW_RED : engine::Color::White());
    }
}

// ---- the sub-panel

int CarUpgradePanel::carId() const { return m_CarItem ? m_CarItem->id : CarRefitPage::currentSelectedCarId; }

void CarUpgradePanel::OnInit() {
    engine::GameObject* w = GetGameObject()->Find("Window");
    // Without the window nothing is bound, which is one reason the later code tests its controls
    // before use.
    if (!w) return;
    auto button = [w](const char* path) -> engine::Button* {
        engine::GameObject* go = w->Find(path);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    };
    m_ConfirmButton = button("UpgradeView/ConfirmButton");
    m_AutoFillButton = button("UpgradeView/AutoFillButton");
    m_PromoteButton = button("PromoteView/PromoteButton");
    if (m_ConfirmButton) m_Listeners.push_back(m_ConfirmButton->onClick.AddListener([this] { OnConfirmButtonClick().Forget(); }));
    if (m_AutoFillButton) m_Listeners.push_back(m_AutoFillButton->onClick.AddListener([this] { AutoFill(); }));
    if (m_PromoteButton) {
        m_Listeners.push_back(m_PromoteButton->onClick.AddListener([this] { OnPromoteButtonClick().Forget(); }));
        m_PromoteButtonLabel = CarUpgradeViewTextAt(m_PromoteButton->GetGameObject(), "Label");
    }
    m_ReturnLabel = CarUpgradeViewTextAt(w, "UpgradeView/ReturnLabel");
    if (m_ReturnLabel) m_ReturnLabel->SetEnabled(false);
    if (GameData::current) m_RefitData = &GameData::current->garageData.refitData;
    if (engine::GameObject* card = w->Find("CarItem")) m_CarItem = card->GetComponent<CarItem>();
    m_UpgradeView = w->Find("UpgradeView");
    m_PromoteView = w->Find("PromoteView");
    m_MainLevelLabel = CarUpgradeViewTextAt(w, "MainLevelLabel");
    m_LevelLabel = CarUpgradeViewTextAt(w, "LevelLabel");
    // Same order as the value arrays in Refresh and RefreshPreviewStatus: label i shows value i,
    // so a change here has to be made there too.
    const char* attributes[] = {"Attributes/Hp", "Attributes/PhysicalDamage", "Attributes/EnergyDamage",
                                "Attributes/PhysicalDef", "Attributes/EnergyDef"};
    for (std::size_t i = 0; i < m_AttributeLabels.size(); ++i) m_AttributeLabels[i] = CarUpgradeViewTextAt(w, attributes[i]);
    if (engine::GameObject* slider = w->Find("ExpSlider")) {
        m_ExpSlider = slider->GetComponent<engine::Slider>();
        m_ExpLabel = CarUpgradeViewTextAt(slider, "Label");
    }
    m_GoldLabel = CarUpgradeViewTextAt(w, "UpgradeView/GoldLabel");
    if (engine::GameObject* list = w->Find("UpgradeView/Materials"))
        for (std::size_t i = 0; i < carUpgradeMaterialConfigs().size(); ++i)
            if (CarUpgradeMaterialItem* item = BuildCarUpgradeMaterialItem(list)) {
                // Set here as well as in Awake, whose lookup goes through the garage panel and can
                // come up empty.
                item->m_Panel = this;
                m_UpgradeMaterialItems.emplace_back(item);
            }
    if (engine::GameObject* go = w->Find("PromoteView/BlueprintItem")) m_BlueprintPromoteItem = go->GetComponent<CarPromoteMaterialItem>();
    if (engine::GameObject* go = w->Find("PromoteView/CoreItem")) m_CorePromoteItem = go->GetComponent<CarPromoteMaterialItem>();
}

void CarUpgradePanel::OnShow() {
    if (GameData::current) m_RefitData = &GameData::current->garageData.refitData;
    // Refresh takes the car's id from the card through carId(), so the card gets the selected car
    // first.
    if (m_CarItem) m_CarItem->InitData(CarRefitPage::currentSelectedCarId, true);
    Refresh();
}

void CarUpgradePanel::RefreshSlider(int requireExp, int remainderExp) {
    if (!m_ExpSlider) return;
    // The range goes in before the value, so the value is set against the bar it belongs to;
    // remainderExp never exceeds requireExp.
    m_ExpSlider->SetMaxValue(static_cast<float>(requireExp));
    m_ExpSlider->SetValue(static_cast<float>(remainderExp));
}

// Rebuilds the panel from the stored data and discards the current choice. It runs on show, after
// a successful upgrade or promotion, and when the chosen experience falls to zero.
void CarUpgradePanel::Refresh() {
    m_ReturnCount = 0;
    if (m_ReturnLabel) m_ReturnLabel->SetEnabled(false);
    m_AddedExp = 0;
    RefreshGoldLabel();
    m_UpgradeMaterialDict.clear();
    if (m_CarItem) m_CarItem->RefreshData(true);
    const int id = carId();
    const CarRefitData* data = GetCurrentRefitData();
    // The empty iterator only fills the other branch; the null test on the next line keeps it from
    // being compared.
    auto exp = data ? data->expDict.find(id) : std::map<int, int>::const_iterator{};
    m_CurrentExp = data && exp != data->expDict.end() ? exp->second : 0;
    int requireExp = 0, remainderExp = 0;
    m_Level = CalculateCarLevelByExp(m_CurrentExp, requireExp, remainderExp, false);
    m_PreviewLevel = m_Level;
    RefreshSlider(requireExp, remainderExp);
    if (m_ExpLabel) m_ExpLabel->SetText(engine::text::Format("{0}/{1}", remainderExp, requireExp));
    m_MaxLevel = GetCarMaxLevel(id);
    const ConfigList<CarUpgradeConfig>& rows = carUpgradeConfigs();
    m_MaxLevelExp = 0;
    // Experience that just reaches the cap: the cap level's own cost isn't counted, since that
    // level is entered once the levels below it are complete. For a cap of 20 the first 19 rows
    // are added up.
    for (int i = 0; i + 1 < m_MaxLevel && i < static_cast<int>(rows.size()); ++i) m_MaxLevelExp += rows[static_cast<std::size_t>(i)]->exp;
    if (m_MainLevelLabel) m_MainLevelLabel->SetText(Tr("等级") + engine::text::Format("：{0}/{1}", m_Level, m_MaxLevel));
    // Without materials the level and the attributes are the car's own.
    if (m_LevelLabel) m_LevelLabel->SetText(Tr("等级") + engine::text::Format("：{0}", m_Level));
    std::shared_ptr<CarConfig> shown = CarRefitPage::FindCarConfig(id);
    if (std::shared_ptr<CarUpgradeConfig> row = FindCarUpgradeConfig(m_Level); row && shown) {
        const std::uint64_t values[] = {row->hp, row->physicalDamage, row->energyDamage, row->physicalDef, row->energyDef};
        for (std::size_t i = 0; i < m_AttributeLabels.size(); ++i)
            if (m_AttributeLabels[i]) m_AttributeLabels[i]->SetText(CarFloatText(shown->attributeRate() * static_cast<float>(values[i])));
    }
    if (m_Level >= m_MaxLevel) {
        // An exact total at the cap gives an empty bar for the next level; the preview reading
        // shows the level just completed, full.
        CalculateCarLevelByExp(m_CurrentExp, requireExp, remainderExp, true);
        RefreshSlider(requireExp, remainderExp);
        if (m_UpgradeView) m_UpgradeView->SetActive(false);
        if (m_PromoteView) m_PromoteView->SetActive(true);
        std::shared_ptr<CarConfig> car = CarRefitPage::FindCarConfig(id);
        // The blueprint's item id follows the car id: car 3 asks for 411004.
        if (m_BlueprintPromoteItem) m_BlueprintPromoteItem->InitData(411001 + id);
        // The core follows the rarity: 2 asks for 412005, and a car without a row counts as 0.
        if (m_CorePromoteItem) m_CorePromoteItem->InitData(412003 + (car ? car->rarity : 0));
        // A cap equal to the number of rows leaves nothing to promote to. With 100 rows that is
        // reached after four promotions, 4 * 20 + 20, and the button is disabled. This relies on
        // one row per level.
        const bool top = m_MaxLevel == static_cast<int>(rows.size());
        if (top) {
            if (m_MainLevelLabel) m_MainLevelLabel->SetText(Tr("等级") + "：" + Tr("已满级"));
            if (m_ExpLabel) m_ExpLabel->SetText(Tr("已满级"));
            if (m_PromoteButtonLabel) m_PromoteButtonLabel->SetText(Tr("已满级"));
        } else {
            if (m_ExpLabel) m_ExpLabel->SetText(Tr("突破等级上限"));
            if (m_PromoteButtonLabel) m_PromoteButtonLabel->SetText(Tr("突破"));
            if (m_MainLevelLabel)
                m_MainLevelLabel->SetText(Tr("等级") + engine::text::Format("：{0}/{1}({2})", m_MaxLevel,
                                                                           m_MaxLevel + LEVELS_PER_PROMOTION,
                                                                           Green(LEVELS_PER_PROMOTION)));
        }
        if (m_PromoteButton) m_PromoteButton->SetInteractable(!top);
        return;
    }
    if (m_UpgradeView) m_UpgradeView->SetActive(true);
    if (m_PromoteView) m_PromoteView->SetActive(false);
    const ConfigList<CarUpgradeMaterialConfig>& materials = carUpgradeMaterialConfigs();
    // Item i shows row i. InitData also reads the stock again and hides what ran out.
    for (std::size_t i = 0; i < m_UpgradeMaterialItems.size() && i < materials.size(); ++i)
        if (m_UpgradeMaterialItems[i]) m_UpgradeMaterialItems[i]->InitData(materials[i]);
}

bool CarUpgradePanel::AppendUpgradeMaterial(const CarUpgradeMaterialConfig& config, int count) {
    // The test uses the preview level before these units are added, so one batch may run past the
    // cap; RefreshPreviewStatus turns the excess into returned cores.
    if (m_PreviewLevel >= m_MaxLevel) {
        HintMessagePanel::Error(Tr("已达到最大等级"));
        return false;
    }
    m_UpgradeMaterialDict[config.itemId] += count;
    m_AddedExp += count * config.exp;
    RefreshPreviewStatus();
    return true;
}

void CarUpgradePanel::RemoveUpgradeMaterial(const CarUpgradeMaterialConfig& config, int count) {
    auto it = m_UpgradeMaterialDict.find(config.itemId);
    const int chosen = it == m_UpgradeMaterialDict.end() ? 0 : it->second;
    // With 5 chosen, removing 2 leaves 3, while removing 8 drops the entry and takes off only 5
    // units of experience. A material not chosen has 0, so a count from 0 up takes the else branch
    // and the end iterator isn't touched.
    if (count < chosen) {
        it->second -= count;
    } else {
        // Entries at zero must go, since OnConfirmButtonClick reads an empty dict as nothing
        // chosen.
        if (it != m_UpgradeMaterialDict.end()) m_UpgradeMaterialDict.erase(it);
        count = chosen;
    }
    m_AddedExp -= count * config.exp;
    RefreshPreviewStatus();
}

void CarUpgradePanel::RefreshPreviewStatus() {
    m_ReturnCount = 0;
    // With nothing left to preview, the panel goes back to the car's own state and the choice is
    // cleared.
    if (m_AddedExp < 1) {
        Refresh();
        RefreshGoldLabel();
        return;
    }
    int e = m_CurrentExp + m_AddedExp;
    // Each point over the cap returns one core. With 900 stored, 300 added and 1000 at the cap,
    // 200 come back and the preview stops at 1000.
    if (e > m_MaxLevelExp) {
        m_ReturnCount = e - m_MaxLevelExp;
        e = m_MaxLevelExp;
        if (m_ReturnLabel) {
            m_ReturnLabel->SetEnabled(true);
            m_ReturnLabel->SetText(engine::text::Format("{0} {1} ×{2}", Tr("返还"), Tr("通用核心"), m_ReturnCount));
        }
    } else if (m_ReturnLabel) {
        m_ReturnLabel->SetEnabled(false);
    }
    int requireExp = 0, remainderExp = 0;
    m_PreviewLevel = CalculateCarLevelByExp(e, requireExp, remainderExp, true);
    RefreshSlider(requireExp, remainderExp);
    if (m_ExpLabel) m_ExpLabel->SetText(engine::text::Format("{0}/{1}({2:+0})", remainderExp, requireExp, m_AddedExp));
    const int d = m_PreviewLevel - m_Level;
    if (d < 1) {
        if (m_MainLevelLabel) m_MainLevelLabel->SetText(Tr("等级") + engine::text::Format("：{0}/{1}", m_PreviewLevel, m_MaxLevel));
        if (m_LevelLabel) m_LevelLabel->SetText(Tr("等级") + engine::text::Format("：{0}", m_PreviewLevel));
        if (m_CarItem) m_CarItem->RefreshData(true);
    } else {
        if (m_MainLevelLabel)
            m_MainLevelLabel->SetText(Tr("等级") + engine::text::Format("：{0}({1})/{2}", m_PreviewLevel, Green(d), m_MaxLevel));
        if (m_LevelLabel) m_LevelLabel->SetText(Tr("等级") + engine::text::Format("：{0}({1})", m_PreviewLevel, Green(d)));
        std::shared_ptr<CarConfig> car = CarRefitPage::FindCarConfig(carId());
        std::shared_ptr<CarUpgradeConfig> next = FindCarUpgradeConfig(m_PreviewLevel), old = FindCarUpgradeConfig(m_Level);
        if (car && next && old) {
            const float rate = car->attributeRate();
            const std::uint64_t a[] = {next->hp, next->physicalDamage, next->energyDamage, next->physicalDef, next->energyDef};
            const std::uint64_t b[] = {old->hp, old->physicalDamage, old->energyDamage, old->physicalDef, old->energyDef};
            for (std::size_t i = 0; i < m_AttributeLabels.size(); ++i) {
                const float now = rate * static_cast<float>(a[i]);
                // At a rate of 1.5, a value going from 100 to 140 shows 210 with a gain of 60.
                const float gain = now - rate * static_cast<float>(b[i]);
                if (m_AttributeLabels[i]) m_AttributeLabels[i]->SetText(engine::text::Format("{0}({1})", CarFloatText(now), Green(gain)));
            }
        }
    }
    RefreshGoldLabel();
}

void CarUpgradePanel::RefreshGoldLabel() {
    // Widening before the multiplication matters: 300000 points cost 3000000000, more than a
    // 32-bit int holds. The surplus points are priced as well, as m_AddedExp isn't cut at the cap.
    // A negative sum is held at 0, as it would turn into a huge unsigned cost.
    m_GoldCost = static_cast<std::uint64_t>(std::max(m_AddedExp, 0)) * GOLD_PER_EXP;
    if (!m_GoldLabel) return;
    const BigInteger& gold = DataBridge::gold.Value();
    m_GoldLabel->SetText(BigIntegerExtensions::ToUnitString(BigInteger(m_GoldCost), 6) + "/" +
                         BigIntegerExtensions::ToUnitString(gold, 6));
    m_GoldLabel->SetColor(BigInteger(m_GoldCost) <= gold ? engine::Color::White() : CAR_UPGRADE_VIEW_RED);
}

void CarUpgradePanel::AutoFill() {
    if (m_PreviewLevel >= m_MaxLevel) {
        HintMessagePanel::Error(Tr("已达到最大等级"));
        return;
    }
    int requireExp = 0, remainderExp = 0;
    // Not a preview, because an exactly completed level would then show a full bar and a need of
    // 0; this way the need is that of the level after it.
    CalculateCarLevelByExp(m_CurrentExp + m_AddedExp, requireExp, remainderExp, false);
    int need = requireExp - remainderExp;
    for (const auto& item : m_UpgradeMaterialItems) {
        if (need < 1) break;
        // An exp below 1 would divide by zero or never lower the need.
        if (!item || !item->config || item->config->exp < 1) continue;
        if (std::find(m_CannotAutoFillMaterials.begin(), m_CannotAutoFillMaterials.end(), item->config->itemId) !=
            m_CannotAutoFillMaterials.end())
            continue;
        const int available = item->count - item->addedCount;
        if (available <= 0) continue;
        // Rounded up, so the last unit may overshoot: a need of 250 with units of 100 takes 3 and
        // ends the loop at -50. With only 2 in stock, 50 are left for the next material.
        const int n = std::min(available, static_cast<int>(std::ceil(static_cast<double>(need) / item->config->exp)));
        item->Add(n);
        need -= n * item->config->exp;
    }
}

void CarUpgradePanel::RefreshGarage() {
    GaragePanel* garage = parentPanel();
    if (!garage) return;
    garage->Refresh();
    if (auto* page = garage->GetPage<CarRefitPage>()) page->Refresh();
    if (auto* collection = garage->FindSubPanel<CarCollectionPanel>(); collection && collection->isShow())
        collection->RefreshSelectedCarItem();
}

engine::Task<void> CarUpgradePanel::OnConfirmButtonClick() {
    if (m_UpgradeMaterialDict.empty()) {
        HintMessagePanel::Error(Tr("请选择升级所需材料"));
        co_return;
    }
    if (!DataBridge::CheckGold(BigInteger(m_GoldCost))) co_return;
    GarageUpgradeParams params;
    params.id = carId();
    params.materialDict = m_UpgradeMaterialDict;
    // The choice is copied before the wait, since the fields can change while the call runs and
    // the settlement below has to match what was sent.
    const std::uint64_t cost = m_GoldCost;
    const int returned = m_ReturnCount;
    auto call = TcbUtil::CallFunctionAsync<int>("data", params, true, true);
    JsonResponse<int> response = co_await call;
    // A refusal leaves stock, gold and the choice untouched, so the player can confirm again.
    if (!response.succeed()) {
        HintMessagePanel::Error(Tr(response.msg.value_or("")));
        co_return;
    }
    // The experience added is the backend's figure, not m_AddedExp. It has to be stored before
    // Refresh, which reads expDict again.
    if (GameData::current) GameData::current->garageData.refitData.expDict[params.id] += response.data;
    for (const auto& [item, n] : params.materialDict) DataBridge::RemoveItem(item, n, false);
    if (returned > 0) DataBridge::AddItem(UNIVERSAL_CORE_ID, returned, false);
    DataBridge::itemDataNotifier.Report();
    DataBridge::UseGold(BigInteger(cost));
    Refresh();
    HintMessagePanel::Info(Tr("升级成功"));
    // Refresh has just set m_Level, so the mission gets the level reached, not the number gained.
    TA03MissionPage::ModifyMission(TA03MissionType::车辆升级, m_Level, {});
    RefreshGarage();
}

engine::Task<void> CarUpgradePanel::OnPromoteButtonClick() {
    if (!m_BlueprintPromoteItem || !m_CorePromoteItem || m_BlueprintPromoteItem->count < 1 || m_CorePromoteItem->count < 1) {
        HintMessagePanel::Error(Tr("所需材料不足"));
        co_return;
    }
    GaragePromoteParams params;
    params.id = carId();
    // The ids are kept because a refresh for another car could change the items during the wait.
    const int blueprint = m_BlueprintPromoteItem->itemId, core = m_CorePromoteItem->itemId;
    auto call = TcbUtil::CallFunctionAsync<int>("data", params, true, true);
    JsonResponse<int> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Error(Tr(response.msg.value_or("")));
        co_return;
    }
    DataBridge::RemoveItem(blueprint, 1, false);
    DataBridge::RemoveItem(core, 1, true);
    // A first promotion creates the entry at 0 and raises it to 1, lifting the cap from 20 to 40.
    // A car at level 20 is then below its cap, and Refresh brings the upgrade view back.
    if (GameData::current) ++GameData::current->garageData.refitData.promoteDict[params.id];
    Refresh();
    HintMessagePanel::Info(Tr("突破成功"));
}

}  // namespace game
