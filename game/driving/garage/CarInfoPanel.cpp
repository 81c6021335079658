#include "game/driving/garage/CarInfoPanel.hpp"

#include <algorithm>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

const std::string& CarInfoPanel::title() const {
    static const std::string empty;
    return m_TitleLabel ? m_TitleLabel->GetText() : empty;
}

CarInfoPanel* CarInfoPanel::SetCarId(int carId, bool showOnly) {
    m_CarId = carId;
    if (auto* label = m_NameLabel.Get()) {
        std::shared_ptr<CarConfig> config = CarRefitPage::FindCarConfig(carId);
        label->SetText(config ? StringExtensions::Translate(config->name) : std::string());
        if (config) label->SetColor(RarityItem::GetRarityColor(config->rarity));
    }
    auto setTitle = [this](const char* key) {
        if (auto* label = m_TitleLabel.Get()) label->SetText(StringExtensions::Translate(key));
    };
    if (showOnly) {
        setTitle("车辆信息");
        return this;
    }
    if (!GameData::current) return this;
    std::vector<int>& collection = GameData::current->garageData.refitData.collection;
    if (carId != 0 && std::find(collection.begin(), collection.end(), carId) == collection.end()) {
        collection.push_back(carId);
        setTitle("恭喜获得");
        return this;
    }
    setTitle("重复获得");
    ConvertRepeatedCar(carId);
    return this;
}

void CarInfoPanel::ConvertRepeatedCar(int carId) {
    std::shared_ptr<CarConfig> config = CarRefitPage::FindCarConfig(carId);
    const int coreId = CORE_ITEM_BASE + (config ? config->rarity : 0);
    std::map<int, int>& blueprints = GameData::current->garageData.refitData.blueprintDict;
    if (blueprints[carId] < MAX_BLUEPRINTS) {
        ++blueprints[carId];
        DataBridge::AddItem(BLUEPRINT_ITEM_BASE + carId, 1, false);
    }
    DataBridge::AddItem(coreId, 1, true);
}

void CarInfoPanel::OnAwake() {
    engine::GameObject* window = GetGameObject()->Find("Window");
    m_TitleLabel = window->Find("Title")->GetComponent<engine::Text>();
    m_NameLabel = window->Find("Name")->GetComponent<engine::Text>();
    m_ConfirmButton = window->Find("ConfirmButton")->GetComponent<engine::Button>();
    m_ConfirmListener = m_ConfirmButton->onClick.AddListener([this] { HideSelf(); });
}

namespace {

void BuildCarInfoPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {700, 500});
    MakeLabel("Title", window, "");
    MakeLabel("Name", window, "");
    MakeButton("ConfirmButton", window, "确定");
}

}  // namespace

void RegisterCarInfoPanelContent() { RegisterPanelContent<CarInfoPanel>(BuildCarInfoPanel); }

}  // namespace game
