/*
 * Shows one item in a pop-up whose buttons depend on the operate mode and the kind of record, and
 * carries out using, selling and choosing an amount. Each opening with a record ends in
 * RefreshStatus, which fills the texts, switches the widgets and, where an amount is needed, lets
 * RefreshSlider set the range. The slider then drives m_UseCount, which the texts and the use
 * button read. Using and selling run as coroutines that hold their own reference to the record,
 * since the panel can be reopened on another one meanwhile.
 */
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/ui/SceneObjectExtensions.hpp"

#include <algorithm>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/text/Format.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/equipment/DiamondItem.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/EquipmentLevelUpPanel.hpp"
#include "game/equipment/EquipmentReformPanel.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/MultiItemInfoPanel.hpp"
#include "game/events/core/MAFEntry.hpp"
#include "game/events/core/TA03Entry.hpp"
#include "game/events/core/TA04Entry.hpp"
#include "game/events/core/TimedActivity01Entry.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"
#include "game/events/festival/MAFPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The request carries the item's id but no amount: a sale covers the whole stack, and SellAllAsync
// passes the full count to the local books itself.
struct SellItemParams {
    std::string command = "sellItem";
    int id = 0;
};
BOOST_DESCRIBE_STRUCT(SellItemParams, (), (command, id))

template <class C>
void ItemInfoPanelSetShown(const engine::Ref<C>& c, bool shown) {
    if (c) c->GetGameObject()->SetActive(shown);
}
// Overload resolution prefers this non-template version for a GameObject reference, which is
// switched directly and not through the object of a component.
void ItemInfoPanelSetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

bool OneOf(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

std::vector<std::shared_ptr<CharacterData>> ItemInfoPanel::s_TempCharacterDatas;

// Each line pairs the end of an event with that event's items, so 409018 can be sold only once
// TimedActivity01Entry reports a complete end. An id in none of the groups is never sellable.
bool ItemInfoPanel::IsSellable(int itemId) {
    return (TimedActivity01Entry::isCompletelyEnded() && OneOf(itemId, {409018, 409019})) ||
           (TimedActivity02Entry::isCompletelyEnded() && OneOf(itemId, {409020, 409021, 409022})) ||
           (MAFEntry::isEnded() && MAFPanel::IsMoonCake(itemId)) ||
           (TA03Entry::isCompletelyEnded() && OneOf(itemId, {409036, 409037})) ||
           (TA04Entry::isCompletelyEnded() && OneOf(itemId, {409039, 409040}));
}

// The base finds the shared widgets first, then this adds its own. The paths must match the names
// in BuildItemInfoPanel, and a button that was not found simply gets no listener.
void ItemInfoPanel::OnAwake() {
    InfoPanelBase::OnAwake();
    engine::GameObject* root = GetGameObject();
    m_AttributeArea = root->Find("Window/AttributeArea");
    m_AttributeLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/AttributeArea/Attribute");
    m_ItemCountLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/ItemCount");
    m_SliderArea = root->Find("Window/SliderArea");
    m_SliderLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/SliderArea/SliderLabel");
    m_PropCount = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/SliderArea/PropCount");
    m_Slider = SceneObjectExtensions::FindComponent<engine::Slider>(root, "Window/SliderArea/Slider");
    m_AddBtn = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/SliderArea/AddButton");
    m_MinuesBtn = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/SliderArea/MinusButton");
    m_SellAllButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/SellAllButton");
    m_UseBtn = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/UseButton");
    m_ConfirmButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/ConfirmButton");
    if (m_SellAllButton) m_Listeners.push_back(m_SellAllButton->onClick.AddListener([this] { SellAll(); }));
    if (m_UseBtn) m_Listeners.push_back(m_UseBtn->onClick.AddListener([this] { OnUseBtnClick(); }));
    if (m_ConfirmButton) m_Listeners.push_back(m_ConfirmButton->onClick.AddListener([this] { OnConfirm(); }));
    if (m_Slider) m_Listeners.push_back(m_Slider->onValueChanged.AddListener([this](float v) { OnSliderChange(v); }));
    if (m_AddBtn) m_Listeners.push_back(m_AddBtn->onClick.AddListener([this] { OnAddBtnClick(); }));
    if (m_MinuesBtn) m_Listeners.push_back(m_MinuesBtn->onClick.AddListener([this] { OnMinuesBtnClick(); }));
}

// The callback is stored first, then the overload with a mode stores the record and refreshes. The
// callback stays after the panel closes, but OnConfirm checks for Select mode, so an opening in
// another mode does not run it.
ItemInfoPanel* ItemInfoPanel::SetData(std::shared_ptr<ItemDataBase> itemData, SelectCallback selectCallback) {
    m_SelectCallback = std::move(selectCallback);
    SetData(std::move(itemData), ItemOperateMode::Select);
    return this;
}

// This form has no record and does not go through RefreshStatus, so it writes every widget by
// hand. The use and sell buttons are hidden because they act on data(), which is not set here.
ItemInfoPanel* ItemInfoPanel::SetData(const std::string& iconPath, const std::string& name,
                                      const std::string& description, int count, int rarity) {
    m_OperateMode = ItemOperateMode::ShowOnly;
    m_Rarity = rarity;
    if (m_Icon) AsyncLoadExtensions::LoadSprite(m_Icon.Get(), iconPath);
    if (m_NameLabel) m_NameLabel->SetText(name);
    if (m_DescLabel) m_DescLabel->SetText(description);
    if (m_LevelLabel) m_LevelLabel->SetText("");
    if (m_TypeLabel) m_TypeLabel->SetText("");
    if (m_RarityItem) {
        // The marks are set to 0 here, and the rarity is passed on as a colour only.
        m_RarityItem->SetRarity(0);
        m_RarityItem->ChangeColorByRarity(rarity);
    }
    if (m_DiamondItem) m_DiamondItem->SetDiamondRank(0);
    SetCountText(count);
    ItemInfoPanelSetShown(m_ItemCountLabel, false);
    ItemInfoPanelSetShown(m_BuyButton, false);
    ItemInfoPanelSetShown(m_UseBtn, false);
    ItemInfoPanelSetShown(m_AttributeArea, false);
    ItemInfoPanelSetShown(m_SliderArea, false);
    ItemInfoPanelSetShown(m_SellAllButton, false);
    ItemInfoPanelSetShown(m_ConfirmButton, true);
    return this;
}

// The base writes the shared labels first, and this then overrides the rarity for exclusive gear
// and decides which buttons and areas the mode shows.
void ItemInfoPanel::RefreshStatus() {
    InfoPanelBase::RefreshStatus();
    const std::shared_ptr<ItemDataBase>& item = data();
    if (!item) return;
    m_Rarity = item->rarity;
    if (m_TypeLabel) m_TypeLabel->SetText(Tr(EnumName(item->type())));
    // Hidden before the switch, because only the branch for materials in the warehouse shows it
    // again.
    ItemInfoPanelSetShown(m_SellAllButton, false);
    ItemInfoPanelSetShown(m_ItemCountLabel, true);
    // With five owned this reads "拥有数:5", with the word translated.
    if (m_ItemCountLabel)
        m_ItemCountLabel->SetText(engine::text::Format("{0}:{1}", Tr("拥有数"), item->GetOwnedCount()));
    const auto* exclusive = dynamic_cast<const ExclusiveData*>(item.get());
    ItemInfoPanelSetShown(m_AttributeArea, exclusive != nullptr);
    if (exclusive) {
        // Exclusive records of the tables carry rarity 0 and show as rarity 5.
        m_Rarity = exclusive->rarity == 0 ? 5 : exclusive->rarity;
        // The base has already written the record's own rarity, so the marks are written again
        // with the corrected value.
        if (m_RarityItem) m_RarityItem->SetRarity(m_Rarity);
        if (m_AttributeLabel) m_AttributeLabel->SetText(exclusive->GetBuffDescription(exclusive->level()));
    }
    switch (m_OperateMode) {
        case ItemOperateMode::ShowOnly:
            ItemInfoPanelSetShown(m_UseBtn, false);
            ItemInfoPanelSetShown(m_SliderArea, false);
            ItemInfoPanelSetShown(m_ConfirmButton, true);
            break;
        case ItemOperateMode::Select:
            ItemInfoPanelSetShown(m_UseBtn, false);
            ItemInfoPanelSetShown(m_SliderArea, true);
            ItemInfoPanelSetShown(m_ConfirmButton, true);
            RefreshSlider();
            break;
        case ItemOperateMode::Warehouse:
            if (item->type() == ItemType::材料) {
                // A material shows exactly one of the two buttons: sell all when its event is
                // over, otherwise confirm, which only closes the panel in this mode.
                const bool sellable = IsSellable(item->id);
                ItemInfoPanelSetShown(m_UseBtn, false);
                ItemInfoPanelSetShown(m_SliderArea, false);
                ItemInfoPanelSetShown(m_SellAllButton, sellable);
                ItemInfoPanelSetShown(m_ConfirmButton, !sellable);
            } else if (const auto* prop = dynamic_cast<const PropData*>(item.get())) {
                ItemInfoPanelSetShown(m_UseBtn, true);
                ItemInfoPanelSetShown(m_ConfirmButton, false);
                // A choice box is used without picking an amount, so its slider stays hidden and
                // is not set up.
                const bool choiceBox = prop->propType == PropType::角色自选箱;
                ItemInfoPanelSetShown(m_SliderArea, !choiceBox);
                if (!choiceBox) RefreshSlider();
            }
            break;
        case ItemOperateMode::Store:
        case ItemOperateMode::Manufacture:
        case ItemOperateMode::Upgrade:
            // These modes show none of this panel's own action buttons; the buy button of Store
            // mode is handled by the base.
            ItemInfoPanelSetShown(m_UseBtn, false);
            ItemInfoPanelSetShown(m_SliderArea, false);
            ItemInfoPanelSetShown(m_ConfirmButton, false);
            break;
    }
}

// Works out how many uses the record allows, sets the slider to that range and starts it at 1. It
// takes three steps: the limit by kind of item, the special ranges for limits of 1 or less, then
// the widgets and texts.
void ItemInfoPanel::RefreshSlider() {
    const std::shared_ptr<ItemDataBase>& item = data();
    if (!item || !m_Slider) return;
    engine::Slider* slider = m_Slider.Get();
    slider->GetGameObject()->SetActive(true);
    slider->SetWholeNumbers(true);
    int maximum = item->count;
    int minimum = 1;
    m_CountTimes = 1;
    const auto* prop = dynamic_cast<const PropData*>(item.get());
    if (prop && (prop->propType == PropType::通用角色情报 || prop->propType == PropType::指定角色情报)) {
        // One step of the slider spends INTELLIGENCE_PER_USE items, and the division drops the
        // remainder. A stack one short of that number gives 0, which the branch below turns into a
        // locked slider.
        maximum = item->count / INTELLIGENCE_PER_USE;
        m_CountTimes = INTELLIGENCE_PER_USE;
    }
    if (!prop && item->id == ACCELERATOR_ID && GameData::current) {
        // Accelerators are limited by the stock and by the room left. With 30 owned, a capacity of
        // 100 and 90 already in, the limit is min(30, 10) = 10. Without loaded game data only the
        // stock counts.
        const ExclusiveCollectData& collect = GameData::current->exclusiveCollectData;
        maximum = std::min(item->count, collect.packageCapacity - collect.acceleratorCount);
    }
    bool interactable = true;
    engine::Color labelColor = SLIDER_CYAN;
    // Catches an empty stack, too few items for one use, and a full package, where the difference
    // can be 0 or negative. The range becomes 0 to 0, the controls are locked and the label turns
    // red.
    if (maximum < 1) {
        maximum = 0;
        minimum = 0;
        interactable = false;
        labelColor = SLIDER_RED;
    } else if (maximum == 1) {
        // A range from 1 to 1 would have no width, so the minimum drops to 0 while the value is
        // set to 1. The controls are locked because there is nothing to choose, and the label
        // keeps its normal colour.
        minimum = 0;
        interactable = false;
    }
    // The range is set wide first, so neither bound is refused by the other's old value.
    slider->SetMinValue(static_cast<float>(minimum));
    slider->SetMaxValue(static_cast<float>(maximum));
    slider->SetMinValue(static_cast<float>(minimum));
    slider->SetInteractable(interactable);
    if (m_AddBtn) m_AddBtn->SetInteractable(interactable);
    if (m_MinuesBtn) m_MinuesBtn->SetInteractable(interactable);
    if (m_SliderLabel) m_SliderLabel->SetColor(labelColor);
    // Set without the change event, since the texts are refreshed once below. The count is then
    // read back from the slider, so it agrees with the range just set.
    slider->SetValueWithoutNotify(1);
    m_UseCount = static_cast<int>(slider->Value());
    RefreshSliderTexts();
}

// The first text counts uses and the second counts items. With 3 of 10 uses chosen and 5 items a
// use, they read "3/10" and "消耗道具数：15".
void ItemInfoPanel::RefreshSliderTexts() {
    const int maximum = m_Slider ? static_cast<int>(m_Slider->MaxValue()) : 0;
    if (m_SliderLabel) m_SliderLabel->SetText(engine::text::Format("{0}/{1}", m_UseCount, maximum));
    if (m_PropCount) m_PropCount->SetText(engine::text::Format("{0}：{1}", Tr("消耗道具数"), m_UseCount * m_CountTimes));
}

void ItemInfoPanel::OnSliderChange(float value) {
    // RefreshSlider turns whole numbers on, so the cast drops no fraction.
    m_UseCount = static_cast<int>(value);
    RefreshSliderTexts();
}

// The step goes through the slider and not through m_UseCount, so the change event updates the
// count and the texts just as a drag does. At the upper end nothing happens.
void ItemInfoPanel::OnAddBtnClick() {
    if (m_Slider && m_Slider->Value() != m_Slider->MaxValue()) m_Slider->SetValue(m_Slider->Value() + 1);
}

void ItemInfoPanel::OnMinuesBtnClick() {
    if (m_Slider && m_Slider->Value() != m_Slider->MinValue()) m_Slider->SetValue(m_Slider->Value() - 1);
}

// Only Select mode with a callback reports the chosen amount, and it does so before the panel
// hides. In other modes the button just closes the panel.
void ItemInfoPanel::OnConfirm() {
    if (m_OperateMode == ItemOperateMode::Select && m_SelectCallback && m_Slider)
        m_SelectCallback(static_cast<int>(m_Slider->Value()));
    HideSelf();
}

// The record and the count are taken at the moment of the click, so moving the slider or reopening
// the panel during the call does not change what is used. The cast gives null for a record that is
// not a prop.
void ItemInfoPanel::OnUseBtnClick() { UseAsync(std::dynamic_pointer_cast<PropData>(data()), m_UseCount).Forget(); }

engine::Task<void> ItemInfoPanel::UseAsync(std::shared_ptr<PropData> prop, int count) {
    auto use = UsePropAsync(std::move(prop), count);
    // The panel closes only when the use succeeded; otherwise it stays open with the chosen
    // amount.
    if (co_await use) HideSelf();
}

void ItemInfoPanel::SellAll() { SellAllAsync(data()).Forget(); }

// Asks the backend first and changes local data only after it agrees. The order is request, local
// sale, closing this panel, then the reward pop-up, whose closing books the rewards.
engine::Task<void> ItemInfoPanel::SellAllAsync(std::shared_ptr<ItemDataBase> item) {
    if (!item) co_return;
    SellItemParams params;
    params.id = item->id;
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("warehouse", params, true, true);
    JsonResponse<RewardResponse> reply = co_await call;
    // A refused sale leaves the local stock and gold untouched. The hint shows the reply's
    // message, or only the prefix when there is none.
    if (!reply.succeed()) {
        HintMessagePanel::Show(Tr("出售失败：") + reply.msg.value_or(""), HintLevel::Error);
        HideSelf();
        co_return;
    }
    // The sale's gold is added here; the reply's rewards never repeat it.
    DataBridge::SellItem(item, item->count);
    HideSelf();
    // Moved into shared ownership because the callback below can run after this coroutine has
    // finished, when its locals are gone.
    auto granted = std::make_shared<RewardResponse>(std::move(reply.data));
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* popup = co_await show;
    // Without a pop-up there is no closing to wait for, so the rewards are booked at once;
    // otherwise they would be lost locally.
    if (!popup) {
        Reward::ApplyLocal(granted->rewards, &granted->itemDatas, false);
        co_return;
    }
    // The rewards are booked when the pop-up starts to hide, so the player sees the list before
    // the local data changes.
    UIPanelExtension::OnHideStarted(popup->SetTitle(Tr("获得资源"))->SetRewards(granted->rewards),
                                    [granted] { Reward::ApplyLocal(granted->rewards, &granted->itemDatas, false); });
}

namespace {

// Creates the tree that OnAwake searches. The optional areas and the sell and use buttons start
// inactive, which leaves the confirm button as the only visible button until RefreshStatus applies
// a mode.
void BuildItemInfoPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {700, 600});
    InfoPanelBase::BuildBase(window);
    engine::GameObject* attribute = engine::GameObject::CreateUI("AttributeArea", window);
    MakeLabel("Attribute", attribute, "");
    attribute->SetActive(false);
    MakeLabel("ItemCount", window, "");
    engine::GameObject* sliderArea = engine::GameObject::CreateUI("SliderArea", window);
    engine::GameObject* slider = engine::GameObject::CreateUI("Slider", sliderArea);
    slider->GetRectTransform()->SetSizeDelta({400, 40});
    slider->AddComponent<engine::Slider>();
    MakeButton("AddButton", sliderArea, "+")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({320, 0});
    MakeButton("MinusButton", sliderArea, "-")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({-320, 0});
    MakeLabel("SliderLabel", sliderArea, "");
    MakeLabel("PropCount", sliderArea, "");
    sliderArea->SetActive(false);
    MakeButton("SellAllButton", window, "全部出售")->GetGameObject()->SetActive(false);
    MakeButton("UseButton", window, "使用")->GetGameObject()->SetActive(false);
    MakeButton("ConfirmButton", window, "确定");
}

}  // namespace

// Also registers the content of the related item and equipment panels, so one call covers all
// five.
void RegisterItemInfoPanelContent() {
    RegisterPanelContent<ItemInfoPanel>(BuildItemInfoPanel);
    RegisterMultiItemInfoPanelContent();
    RegisterEquipmentInfoPanelContent();
    RegisterEquipmentLevelUpPanelContent();
    RegisterEquipmentReformPanelContent();
}

}  // namespace game
