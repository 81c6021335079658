/*
 * Presents a rare character and the ways to obtain it. The static lookups tell whether the roster
 * holds the character and which fragment item belongs to it; SetData takes such results and
 * switches between the owned mark and the fragment widget. The widget draws the count against one
 * member's price, starts the exchange and hides the panel once the use succeeds.
 */
#include "game/roster/RareHeroInfoPanel.hpp"

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/roster/CareerItems.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
template <class T>
T* RareHeroInfoPanelAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

// A named-intelligence prop of the character.
bool IsDebrisOf(const PropData& prop, int characterId) {
    // The first use parameter holds the character id; the empty test must stay ahead of front(),
    // which is undefined on an empty vector.
    return prop.propType == PropType::指定角色情报 && !prop.useParams.empty() && prop.useParams.front() == characterId;
}
}  // namespace

// ---- fragment widget ----

void RareHeroDebrisItem::Awake() {
    engine::GameObject* root = GetGameObject();
    // Fields assigned beforehand are kept; only unset ones are looked up by name.
    if (!m_Icon) m_Icon = RareHeroInfoPanelAt<engine::Image>(root, "Icon");
    if (!m_Slider) m_Slider = RareHeroInfoPanelAt<engine::Slider>(root, "Slider");
    if (!m_SliderLabel) m_SliderLabel = RareHeroInfoPanelAt<engine::Text>(root, "SliderLabel");
    if (!m_NameLabel) m_NameLabel = RareHeroInfoPanelAt<engine::Text>(root, "NameLabel");
    if (!m_ExchangeBtn) m_ExchangeBtn = RareHeroInfoPanelAt<engine::Button>(root, "ExchangeBtn");
    if (m_ExchangeBtn) m_ExchangeListener = m_ExchangeBtn->onClick.AddListener([this] { OnExchangeButtonClick(); });
}

void RareHeroDebrisItem::SetData(std::shared_ptr<ItemDataBase> data) {
    m_Data = std::move(data);
    if (!m_Data) return;
    if (m_Icon) AsyncLoadExtensions::LoadSprite(m_Icon.Get(), m_Data->iconPath());
    if (m_Slider) {
        // The maximum is set before the value, so the value is placed on the 60-piece scale. The
        // label shows the raw count, so 130 pieces read "130/60".
        m_Slider->SetMaxValue(static_cast<float>(PIECES_PER_MEMBER));
        m_Slider->SetValueWithoutNotify(static_cast<float>(m_Data->count));
    }
    if (m_SliderLabel) m_SliderLabel->SetText(engine::text::Format("{0}/{1}", m_Data->count, PIECES_PER_MEMBER));
    if (m_NameLabel) m_NameLabel->SetText(m_Data->GetName());
}

void RareHeroDebrisItem::OnExchangeButtonClick() {
    if (!m_Data) return;
    // With 130 pieces ExchangeSets gives 2 sets, or 120 pieces; with 59 it gives 0, which is still
    // passed on. An item that is not a prop arrives as a null pointer after the cast.
    ExchangeAsync(std::dynamic_pointer_cast<PropData>(m_Data), ExchangeSets(m_Data->count)).Forget();
}

engine::Task<void> RareHeroDebrisItem::ExchangeAsync(std::shared_ptr<PropData> prop, int sets) {
    auto use = ItemInfoPanel::UsePropAsync(std::move(prop), sets);
    if (co_await use) UIManager::Hide<RareHeroInfoPanel>();
}

void RareHeroDebrisItem::OnPointerClick(engine::PointerEventData&) {
    if (!m_Data) return;
    // The lambda captures nothing and takes the id by value, so the coroutine keeps its own copy
    // and does not depend on this widget while the panel loads. The pop-up gets the table row, not
    // the held item.
    [](int id) -> engine::Task<void> {
        std::shared_ptr<ItemDataBase> config = ConfigLoader::FindItemConfig(id);
        if (!config) co_return;
        auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
        if (ItemInfoPanel* panel = co_await show) panel->SetData(std::move(config), ItemOperateMode::ShowOnly);
    }(m_Data->id)
        .Forget();
}

// ---- panel ----

bool RareHeroInfoPanel::IsCharacterGot(int characterId) {
    if (!GameData::current) return false;
    for (const auto& member : GameData::current->characterDatas)
        if (member && member->id == characterId) return true;
    return false;
}

std::shared_ptr<PropData> RareHeroInfoPanel::FindDebrisData(int characterId) {
    for (const auto& row : ConfigLoader::propConfigs()) {
        if (!row || !IsDebrisOf(*row, characterId)) continue;
        // The first matching table row decides: its held item is returned if the player has one,
        // and later rows are not tried.
        if (auto held = std::dynamic_pointer_cast<PropData>(DataBridge::FindItem(row->id))) return held;
        // Cloned so that zeroing the count does not alter the shared config row.
        std::shared_ptr<PropData> none = row->Clone();
        none->count = 0;
        return none;
    }
    return nullptr;
}

void RareHeroInfoPanel::OnAwake() {
    MemberPreviewPanelBase::OnAwake();
    m_GoHireBtn = Content<engine::Button>("Window/GoHireBtn");
    m_GotText = GetGameObject()->Find("Window/GotText");
    m_RareCharacterImage = Content<engine::Image>("Window/RareCharacterImage");
    // The search includes inactive children, as the widget may be switched off at this point.
    m_RareHeroDebrisItem = GetGameObject()->GetComponentInChildren<RareHeroDebrisItem>(true);
    Listen(m_GoHireBtn.Get(), [this] { OnGoHireBtnClick(); });
}

RareHeroInfoPanel* RareHeroInfoPanel::SetData(std::shared_ptr<CharacterData> data, bool isRareCharacterGot,
                                              std::shared_ptr<ItemDataBase> debrisData) {
    ShowCharacter(std::move(data));
    m_IsRareCharacterGot = isRareCharacterGot;
    if (m_Config && m_RareCharacterImage) AsyncLoadExtensions::LoadSprite(m_RareCharacterImage.Get(), m_Config->portraitPath());
    if (m_RareHeroDebrisItem) m_RareHeroDebrisItem->GetGameObject()->SetActive(!isRareCharacterGot);
    if (m_GotText) m_GotText->SetActive(isRareCharacterGot);
    // Once the character is owned the fragments are not written, and the hidden widget keeps its
    // earlier data.
    if (debrisData && !isRareCharacterGot && m_RareHeroDebrisItem) m_RareHeroDebrisItem->SetData(std::move(debrisData));
    Refresh();
    return this;
}

void RareHeroInfoPanel::OnRefresh() {
    if (!m_Data) return;
    RefreshCharacter();
    // Index 2 needs at least three career items. This runs after RefreshCharacter so that the
    // unlocked state and the fixed star count override what that call set.
    if (m_CareerItems.size() > PERSONALITY_ITEM_INDEX)
        if (auto* personality = dynamic_cast<PersonalityItem*>(m_CareerItems[PERSONALITY_ITEM_INDEX].Get()))
            personality->SetIsLocked(false);
    if (m_RarityItem) m_RarityItem->SetRarity(RARITY_SHOWN);
}

void RareHeroInfoPanel::OnGoHireBtnClick() {
    HideSelf();
    UIManager::ShowAsync<HirePanel>(true).Forget();
}

}  // namespace game
