/*
 * Draws the career tab in one pass and forwards its button to the promotion screen. SetData fills
 * the strip, then puts the member in one of three states: at its top rarity, too low to promote,
 * or promotable with a preview of the next rarity. Each state switches all three content objects,
 * so nothing from the member shown before stays visible. OnInit wires the button once, and SetData
 * may then run for one member after another.
 */
#include "game/roster/CareerPage.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CareerItemBase.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
// A character recruited at 4 promotes to 15; one recruited at 3 or less to 5; from 5 on it never ends.
constexpr int TOP_RARITY_OF_BASE_4 = 15;
constexpr int TOP_RARITY_OF_LOW_BASE = 5;
constexpr int FIRST_PROMOTABLE_RARITY = 2;

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

// The base rarity picks the cap: base 4 is not finished at 14 but is at 15, base 3 is finished at
// 5, and base 5 gets false at every rarity.
bool CareerPage::IsAtHighestRarity(int rarity, int baseRarity) {
    if (baseRarity == 4) return rarity >= TOP_RARITY_OF_BASE_4;
    if (baseRarity <= 3) return rarity >= TOP_RARITY_OF_LOW_BASE;
    return false;
}

std::string CareerPage::AdditionDescription(int rarity) {
    std::string text = StringExtensions::Translate("基础属性提升");
    // `rarity` is the one before the promotion, so case 4 describes reaching 5, where
    // PersonalityItem unlocks. Rarities not listed bring just the base line.
    switch (rarity) {
        case 4: text += "\n" + StringExtensions::Translate("解锁个性"); break;
        case 5:
        case 7:
        case 9: text += "\n" + StringExtensions::Translate("职业被动等级") + "+1"; break;
        case 6:
        case 8: text += "\n" + StringExtensions::Translate("技能等级") + "+1"; break;
        default: break;
    }
    return text;
}

void CareerPage::OnInit() {
    if (m_PromotionButton) m_PromotionListener = m_PromotionButton->onClick.AddListener([this] { OnPromotionButtonClick(); });
    if (m_PromotionLockableItem)
        m_PromotionLockableItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::队员进阶));
}

void CareerPage::OnPromotionButtonClick() {
    // Under any other kind of parent panel the cast gives null and the tap does nothing.
    if (auto* panel = dynamic_cast<CharacterInfoPanel*>(parentPanel())) panel->GotoPromotion();
}

CareerPage* CareerPage::SetData(const std::shared_ptr<CharacterData>& characterData, bool isViewMode) {
    if (!characterData) return this;
    const bool locked = UnlockManager::CheckIsLocked(UnlockType::队员进阶);
    if (m_PromotionLockableItem) m_PromotionLockableItem->SetIsLocked(locked);
    for (auto& item : m_CareerItems)
        if (item) item->Init(characterData);
    const int r = characterData->rarity;
    // Without a config the current rarity stands in as the base, which never counts as highest: 4
    // is below 15, and 3 or less is below 5.
    const int c = characterData->config() ? characterData->config()->rarity : r;
    bool interactable = false;
    if (IsAtHighestRarity(r, c)) {
        SetActive(m_MaxRarityObject.Get(), true);
        SetActive(m_CanNotPromoteObject.Get(), false);
        SetActive(m_AdditionMainContent.Get(), false);
    } else if (r < FIRST_PROMOTABLE_RARITY) {
        SetActive(m_CanNotPromoteObject.Get(), true);
        SetActive(m_MaxRarityObject.Get(), false);
        SetActive(m_AdditionMainContent.Get(), false);
    } else {
        // Only this state can enable the button, and only with the feature unlocked; the preview
        // is drawn even while it is locked.
        interactable = !locked;
        SetActive(m_AdditionMainContent.Get(), true);
        SetActive(m_MaxRarityObject.Get(), false);
        SetActive(m_CanNotPromoteObject.Get(), false);
        if (m_NextRarityItem) m_NextRarityItem->SetRarity(r + 1);
        if (m_AdditionDescLabel) m_AdditionDescLabel->SetText(AdditionDescription(r));
    }
    if (m_PromotionButton) {
        m_PromotionButton->SetInteractable(interactable);
        m_PromotionButton->GetGameObject()->SetActive(!isViewMode);
    }
    return this;
}

}  // namespace game
