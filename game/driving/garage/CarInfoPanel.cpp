/*
 * Shows one car and, unless asked only to show it, books it as a reward in the local game data.
 * SetCarId chooses between three outcomes: plain information, a new car for the collection, or a
 * repeat that ConvertRepeatedCar turns into items. Title and visible content follow that choice.
 * OnAwake must have run first, as it finds the widgets and prepares the type and count of both
 * rewards.
 */
#include "game/driving/garage/CarInfoPanel.hpp"

#include <algorithm>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/driving/garage/CarItem.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

const std::string& CarInfoPanel::title() const {
    // Static because the method returns a reference, which has to outlive the call when there is
    // no label.
    static const std::string empty;
    return m_TitleLabel ? m_TitleLabel->GetText() : empty;
}

void CarInfoPanel::ShowContent(bool info) {
    if (m_InfoContent) m_InfoContent->SetActive(info);
    if (m_ItemContent) m_ItemContent->SetActive(!info);
}

CarInfoPanel* CarInfoPanel::SetCarId(int carId, bool showOnly) {
    m_CarId = carId;
    if (m_CarItem) m_CarItem->InitData(carId, true);
    auto setTitle = [this](const char* key) {
        if (auto* label = m_TitleLabel.Get()) label->SetText(StringExtensions::Translate(key));
    };
    if (showOnly) {
        setTitle("车辆信息");
        ShowContent(true);
        return this;
    }
    if (!GameData::current) return this;
    std::vector<int>& collection = GameData::current->garageData.refitData.collection;
    // Car 0 counts as owned without being listed, so it skips the search and is converted as a
    // repeat. Another car is converted from its second grant on, because the first one lists it.
    if (carId != 0 && std::find(collection.begin(), collection.end(), carId) == collection.end()) {
        collection.push_back(carId);
        setTitle("恭喜获得");
        ShowContent(true);
        return this;
    }
    setTitle("重复获得");
    ShowContent(false);
    ConvertRepeatedCar(carId);
    return this;
}

void CarInfoPanel::ConvertRepeatedCar(int carId) {
    std::shared_ptr<CarConfig> config = CarRefitPage::FindCarConfig(carId);
    // A car of rarity 3 gives item 412006; without a config the rarity counts as 0 and the item is
    // 412003.
    m_CoreReward.itemId = CORE_ITEM_BASE + (config ? config->rarity : 0);
    std::map<int, int>& blueprints = GameData::current->garageData.refitData.blueprintDict;
    auto known = blueprints.find(carId);
    const int n = known == blueprints.end() ? 0 : known->second;
    // Counts 0 to 3 still earn a blueprint, the fourth one raising the count to 4; from the fifth
    // repeat on only the core is given. Car 7's blueprint is item 411008.
    if (n < MAX_BLUEPRINTS) {
        ++blueprints[carId];
        m_BlueprintReward.itemId = BLUEPRINT_ITEM_BASE + carId;
        if (m_RewardItems[0]) m_RewardItems[0]->SetReward(m_BlueprintReward);
        if (m_RewardItems[1]) m_RewardItems[1]->SetReward(m_CoreReward);
        DataBridge::AddItem(m_BlueprintReward.itemId, 1, false);
    } else {
        // The core moves up to the first cell, and the second is given no reward so that it does
        // not keep one from an earlier repeat.
        if (m_RewardItems[0]) m_RewardItems[0]->SetReward(m_CoreReward);
        if (m_RewardItems[1]) m_RewardItems[1]->SetReward(std::nullopt);
    }
    DataBridge::AddItem(m_CoreReward.itemId, 1, true);
}

void CarInfoPanel::OnAwake() {
    m_BlueprintReward.rewardType = RewardType::物品;
    m_BlueprintReward.count = 1;
    // Copied once type and count are set, so both rewards share them and a conversion has only the
    // item id to fill in.
    m_CoreReward = m_BlueprintReward;
    engine::GameObject* window = GetGameObject()->Find("Window");
    m_TitleLabel = window->Find("Title")->GetComponent<engine::Text>();
    if (engine::GameObject* card = window->Find("CarItem")) m_CarItem = card->GetComponent<CarItem>();
    m_InfoContent = window->Find("InfoContent");
    m_ItemContent = window->Find("ItemContent");
    if (m_ItemContent) {
        std::vector<RewardItem*> cells = m_ItemContent->GetComponentsInChildren<RewardItem>(true);
        // The first two cells found serve as the reward slots; a slot without a cell stays empty,
        // and the conversion tests for that.
        for (std::size_t i = 0; i < cells.size() && i < 2; ++i) m_RewardItems[i] = cells[i];
    }
    m_ConfirmButton = window->Find("ConfirmButton")->GetComponent<engine::Button>();
    m_ConfirmListener = m_ConfirmButton->onClick.AddListener([this] { HideSelf(); });
}

namespace {

// OnAwake finds these children by name, so a name changed here has to change there too. The two
// contents can share one position because only one of them shows at a time.
void BuildCarInfoPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {900, 900});
    MakeLabel("Title", window, "")->GetRectTransform()->SetAnchoredPosition({0, 400});
    CarItem::Create(window, "CarItem")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, 60});
    engine::GameObject* info = engine::GameObject::CreateUI("InfoContent", window);
    info->GetRectTransform()->SetAnchoredPosition({0, -260});
    MakeLabel("Label", info, StringExtensions::Translate("车辆信息"));
    engine::GameObject* items = engine::GameObject::CreateUI("ItemContent", window);
    items->GetRectTransform()->SetAnchoredPosition({0, -260});
    // The two cells stand at x = -120 and x = 120, on either side of the centre.
    for (int i = 0; i < 2; ++i)
        RewardItem::Create(items)->GetGameObject()->GetRectTransform()->SetAnchoredPosition({-120.0f + 240.0f * static_cast<float>(i), 0});
    MakeButton("ConfirmButton", window, "确定")->GetRectTransform()->SetAnchoredPosition({0, -390});
}

}  // namespace

void RegisterCarInfoPanelContent() { RegisterPanelContent<CarInfoPanel>(BuildCarInfoPanel); }

}  // namespace game
