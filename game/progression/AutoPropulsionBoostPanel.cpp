// The entrance display, the boost choice and its fuel items of the automatic advance.
#include "game/progression/AutoPropulsionBoostPanel.hpp"

#include <algorithm>
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/progression/AutoPropulsionDisplay.hpp"
#include "game/progression/AutoPropulsionFuelItem.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/progression/battle_end/PropulsionData.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr int UNIT_START_DIGITS = 6;
constexpr int BT_FUEL_PRICE_FACTOR = 50;
}  // namespace

// ---- entrance display

void AutoPropulsionDisplay::Start() {
    if (m_StartButton) m_StartClick = m_StartButton->onClick.AddListener([this] { OnStartButton(); });
}

void AutoPropulsionDisplay::RefreshDisplay() {
    const auto [chapter, level] = AutoPropulsionPanel::GetTargetChapterLevelInfo();
    // Values below 1 are raised for the title only: a target of (0, 0) reads as chapter 1, level
    // 1.
    if (m_TitleText)
        m_TitleText->SetText(
            StringExtensions::TranslateFormat("自动推进至关卡", std::max(chapter, 1), std::max(level, 1)));
    if (m_SpeedText)
        m_SpeedText->SetText(StringExtensions::TranslateFormat("自动推进速度", AutoPropulsionPanel::currentSpeed()));
}

void AutoPropulsionDisplay::OnStartButton() {
    // The order matters: without loaded data the first test already ends the condition, so
    // travelCount is never read through a null pointer.
    if (!GameData::current || GameData::current->travelCount < 1) {
        HintMessagePanel::Show(StringExtensions::Translate("穿越传送门后开启自动推进"), HintLevel::Error);
        return;
    }
    BattleEntrancePanel::ShowPropulsionTeam();
}

// ---- fuel item

void AutoPropulsionFuelItem::SetItemID(int itemId) {
    // The id is stored first because RefreshItemCount reads it for both the count and the mask. An
    // id without a configuration leaves the sprites as they were but still refreshes these two.
    m_ItemId = itemId;
    if (auto item = ConfigLoader::FindItemConfig(itemId)) {
        if (m_IconImage) m_IconImage->SetSprite(item->iconPath());
        // The sprite name is built from the number, so rarity 3 asks for "Rarity_3".
        if (m_RarityItem) m_RarityItem->SetSprite("Rarity_" + std::to_string(item->rarity));
    }
    RefreshItemCount();
}

void AutoPropulsionFuelItem::RefreshItemCount() {
    m_ItemCount = DataBridge::GetWarehouseItemCountById(m_ItemId);
    if (m_CountLabel) m_CountLabel->SetText(BigIntegerExtensions::ToUnitString(m_ItemCount, UNIT_START_DIGITS));
    bool used = false;
    if (GameData::current) {
        // The mask marks a fuel by its presence in the advance's list of used fuels, independently
        // of the count: a fuel can be masked while more of it is held. Without loaded data the
        // mask is off.
        const auto& fuels = GameData::current->propulsionData.usedBoostFuel;
        used = std::find(fuels.begin(), fuels.end(), m_ItemId) != fuels.end();
    }
    if (m_Mask) m_Mask->SetActive(used);
}

// ---- boost panel

AutoPropulsionBoostPanel& AutoPropulsionBoostPanel::SetPrimaryItem(int itemId) {
    if (m_PrimaryBoostItem) {
        m_PrimaryBoostItem->SetItemID(itemId);
        // The listener captures the id given here, so a click acts on that item. Its subscription
        // is kept in a member for OnHide to end.
        if (m_PrimaryBoostItem->button())
            m_PrimaryClick =
                m_PrimaryBoostItem->button()->onClick.AddListener([this, itemId] { OnItemButtonClicked(itemId); });
    }
    return *this;
}

AutoPropulsionBoostPanel& AutoPropulsionBoostPanel::SetAdvancedItem(int itemId) {
    if (m_AdvancedBoostItem) {
        m_AdvancedBoostItem->SetItemID(itemId);
        if (m_AdvancedBoostItem->button())
            m_AdvancedClick =
                m_AdvancedBoostItem->button()->onClick.AddListener([this, itemId] { OnItemButtonClicked(itemId); });
    }
    // Returning the panel lets a caller chain both setters.
    return *this;
}

void AutoPropulsionBoostPanel::RefreshPanel() {
    if (m_PrimaryBoostItem) m_PrimaryBoostItem->RefreshItemCount();
    if (m_AdvancedBoostItem) m_AdvancedBoostItem->RefreshItemCount();
}

void AutoPropulsionBoostPanel::OnItemButtonClicked(int itemId) {
    // The stock is read at the click rather than taken from the displayed count, which may be out
    // of date.
    if (DataBridge::GetWarehouseItemCountById(itemId) >= 1) {
        GetGameObject()->SetActive(false);
        AutoPropulsionPanel::BoostPropulsion(itemId);
        return;
    }
    auto item = ConfigLoader::FindItemConfig(itemId);
    // Without a configuration there is no price or name to offer, so the click does nothing.
    if (!item) return;
    // The offer on a BT server is 50 times the configured price: a fuel at 30 badges is quoted at
    // 1500 there and at 30 elsewhere.
    const int price = item->buyPriceBadge * (GlobalDefine::isBTServer ? BT_FUEL_PRICE_FACTOR : 1);
    const std::string name = StringExtensions::Translate(item->name);
    // Nothing is bought by the click itself; the purchase starts in the message box's callback.
    MessageBox::Show(StringExtensions::Translate("购买推进燃料"),
                     StringExtensions::TranslateFormat("购买推进燃料提示", name, price, name),
                     [this, itemId] { BuyAsync(itemId).Forget(); });
}

engine::Task<void> AutoPropulsionBoostPanel::BuyAsync(int itemId) {
    // The refresh has to wait for the purchase, since counts read earlier would still show the old
    // stock. Buying does not boost: the player clicks the fuel again to use it.
    co_await AutoPropulsionPanel::BuyFuelItem(itemId);
    RefreshPanel();
}

// Ends both click subscriptions. SetPrimaryItem and SetAdvancedItem have to run again before the
// buttons respond after a hide, as RefreshPanel only updates counts and masks.
void AutoPropulsionBoostPanel::OnHide() {
    m_PrimaryClick.Dispose();
    m_AdvancedClick.Dispose();
}

}  // namespace game
