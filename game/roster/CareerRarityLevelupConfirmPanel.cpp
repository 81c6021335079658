/*
 * Tells the player what the next star of a career brings and runs the buyer's action on confirm.
 * SetPanelData stores the career and the action, then RefreshPanel works out the text from the
 * player's stored level. Odd and even levels take different paths, because going to an even star
 * raises the passive while going to an odd one is shown as a health gain from the table.
 */
#include "game/roster/CareerRarityLevelupConfirmPanel.hpp"

#include <algorithm>

#include <boost/describe/enum_to_string.hpp>

#include "engine/text/Format.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CareerRarityConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

void CareerRarityLevelupConfirmPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    m_CareerIcon = SceneObjectExtensions::FindComponent<engine::Image>(root, "Window/CareerIcon");
    m_LevelChangeText = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/LevelChangeText");
    m_NewAdditionText = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/NewAdditionText");
    m_ConfirmButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/ConfirmButton");
    m_CancelButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/CancelButton");
    // If the load fails the table stays empty, and RefreshPanel then shows the full-level text at
    // every even level.
    if (auto table = ConfigLoader::Load<CareerRarityConfig>()) m_CareerRarityConfig = std::move(*table);
    if (m_ConfirmButton) m_ConfirmListener = m_ConfirmButton->onClick.AddListener([this] { OnConfirm(); });
    if (m_CancelButton) m_CancelListener = m_CancelButton->onClick.AddListener([this] { Hide(); });
}

void CareerRarityLevelupConfirmPanel::SetPanelData(Career career, std::function<void()> confirmCallback) {
    m_CurrentCareer = career;
    m_ConfirmCallback = std::move(confirmCallback);
    RefreshPanel();
}

void CareerRarityLevelupConfirmPanel::RefreshPanel() {
    // A stored level below 0 reads as none: the table is indexed from it.
    const int level = std::max(0, GameData::current ? CollectionExtensions::GetValueOrDefault(
                                                          GameData::current->careerRarityDict, m_CurrentCareer)
                                                    : 0);
    const int stars = static_cast<int>(m_CareerRarityConfig.size());
    const std::string name = boost::describe::enum_to_string(m_CurrentCareer, "");
    if (auto config = CharacterFactory::FindCareerConfig(m_CurrentCareer); config && m_CareerIcon)
        AsyncLoadExtensions::LoadSprite(m_CareerIcon.Get(), config->classIconPath());
    if (m_LevelChangeText)
        m_LevelChangeText->SetText(StringExtensions::TranslateFormat("职业升星等级确认", level, level + 1));
    if (!m_NewAdditionText) return;
    // Level 3 leads to star 4 and so to the passive text. This path never indexes the table.
    if (level % 2 != 0) {
        // An even star raises the passive.
        m_NewAdditionText->SetText(StringExtensions::Translate(
            engine::text::Format("{0}lv{1}-{2}", StringExtensions::Translate("星级加成"), level + 1, name)));
        return;
    }
    // Past the check below, `at` equals the level, is even and lies inside the table, so the row
    // for the next star exists.
    const int at = std::min(level, stars);
    if (at >= stars) {
        m_NewAdditionText->SetText(StringExtensions::Translate("已满级"));
        return;
    }
    // Row i holds star i + 1. Level 2 takes row 2 (star 3) minus row 0 (star 1), and level 4 takes
    // row 4 minus row 2. Level 0 has no earlier row, so the gain is all of row 0; since `at` is
    // even, the smallest index here is 0.
    const float previous = at < 1 ? 0.0f : m_CareerRarityConfig[static_cast<std::size_t>(at - 2)]->hpAddition;
    const float gain = m_CareerRarityConfig[static_cast<std::size_t>(at)]->hpAddition - previous;
    m_NewAdditionText->SetText(StringExtensions::TranslateFormat("职业升星血量加成确认", gain));
}

void CareerRarityLevelupConfirmPanel::OnConfirm() {
    // The action is moved out before it runs and the member is then set to null, as a moved-from
    // std::function has no specified content. A further confirm without new SetPanelData would
    // just hide the panel.
    if (auto callback = std::move(m_ConfirmCallback)) callback();
    m_ConfirmCallback = nullptr;
    Hide();
}

}  // namespace game
