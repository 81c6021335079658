/*
 * Shows a character's exclusive gear as a fixed preview and opens it in the item pop-up on a tap.
 * Init looks up the row by character and keeps a raised copy in m_Config, and OnClick hands that
 * same copy to the pop-up. An empty m_Config means the item is hidden and a click does nothing.
 */
#include "game/equipment/ExclusiveItem.hpp"

#include "engine/text/Format.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/equipment/ItemOperateMode.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
// The gear is taken by value, so it stays alive while the panel loads even if Init replaces
// m_Config meanwhile.
engine::Task<void> ShowPreviewAsync(std::shared_ptr<ExclusiveData> gear) {
    auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
    if (ItemInfoPanel* panel = co_await show) panel->SetData(std::move(gear), ItemOperateMode::ShowOnly);
}
}  // namespace

ExclusiveItem* ExclusiveItem::Make(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("ExclusiveItem", parent);
    go->GetRectTransform()->SetSizeDelta({100, 100});
    go->AddComponent<engine::Image>();   // what a tap hits
    go->AddComponent<engine::Button>();  // before the item, whose creation wires it
    auto* item = go->AddComponent<ExclusiveItem>();
    item->m_IconImage = engine::GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    item->m_LevelLabel = MakeLabel("Level", go, "");
    item->m_RarityItem = engine::GameObject::CreateUI("Rarity", go)->AddComponent<RarityItem>();
    return item;
}

void ExclusiveItem::Init(std::shared_ptr<CharacterData> characterData) {
    const int characterId = characterData ? characterData->id : 0;
    auto row = FirstRow(ConfigLoader::exclusiveConfigs(),
                        [characterId](const ExclusiveData& r) { return r.characterId == characterId; });
    // Cleared before the early return, so a character without gear cannot leave the previous one's
    // gear open to a click.
    m_Config.reset();
    // The character is tested as well as the row, because a missing one searches with id 0, which
    // is also the default characterId of a row.
    if (!characterData || !row) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    m_Config = row->Clone();
    // The preview is set through experience, from which level() derives the level as long as none
    // is forced. The label and the rarity marks below are written from the constants, not read
    // back from the copy.
    m_Config->exp = ConfigLoader::GetExclusiveLevelTotalExpNeeded(PREVIEW_LEVEL, PREVIEW_RARITY);
    if (m_IconImage) m_IconImage->SetSprite(m_Config->iconPath());
    if (m_LevelLabel) m_LevelLabel->SetText(engine::text::Format("+{0}", PREVIEW_LEVEL));
    if (m_RarityItem) m_RarityItem->SetRarity(PREVIEW_RARITY);
}

void ExclusiveItem::OnClick() {
    if (m_Config) ShowPreviewAsync(m_Config).Forget();
}

}  // namespace game
