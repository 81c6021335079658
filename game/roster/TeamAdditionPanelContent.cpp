// The team bonus panel: its six rows, filled highest level first, and its tree.
#include <algorithm>

#include "engine/ui/Graphic.hpp"
#include "game/roster/TeamAdditionInfoItem.hpp"
#include "game/roster/TeamAdditionPanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

// Makes one empty row per bonus type; a row isn't tied to a type here, as SetTeamAdditionDict
// assigns them by rank. Without "Window/Items" the rows go directly under the panel's own object.
void TeamAdditionPanel::OnAwake() {
    m_Items.clear();
    engine::Transform* root = GetGameObject()->GetTransform()->Find("Window/Items");
    m_ItemRoot = root ? root->GetGameObject() : GetGameObject();
    for (std::size_t i = 0; i < teamAdditionTypeValues.size(); ++i)
        m_Items.push_back(TeamAdditionInfoItem::Create(m_ItemRoot.Get()));
}

TeamAdditionPanel* TeamAdditionPanel::SetTeamAdditionDict(const TeamAdditionDict& additionDict) {
    // Rebuilt in declaration order on every call, so the order left by an earlier sort can't
    // affect ties.
    for (std::size_t i = 0; i < teamAdditionTypeValues.size(); ++i)
        m_TeamAdditions[i] = {teamAdditionTypeValues[i], additionDict.LevelOf(teamAdditionTypeValues[i])};
    // Stability keeps declaration order among equal levels: levels 0, 3, 0, 3, 1, 0 put the types
    // in the order 1, 3, 4, 0, 2, 5.
    std::stable_sort(m_TeamAdditions.begin(), m_TeamAdditions.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // Before OnAwake there are no rows, so the sorted pairs are stored and nothing is drawn.
    for (std::size_t j = 0; j < m_Items.size() && j < m_TeamAdditions.size(); ++j)
        m_Items[j]->SetData(m_TeamAdditions[j].first, m_TeamAdditions[j].second);
    return this;
}

void RegisterTeamAdditionContent() {
    RegisterPanelContent<TeamAdditionPanel>(
        [](engine::GameObject* root) {
            engine::GameObject* window = MakeWindow(root, {1000, 700});
            MakeLabel("Title", window, StringExtensions::Translate("队伍加成"));
            engine::GameObject::CreateUI("Items", window);
            MakeButton("CloseButton", window, StringExtensions::Translate("关闭"))
                ->GetGameObject()
                ->AddComponent<HidePanelOnClick>();
        });
}

}  // namespace game
