/*
 * Lists the player's research levels and opens the reset sub-panel, whose object tree is built
 * here as well. The registered builder creates the window and its children by name, and OnAwake
 * later finds the button and label by those same names, so a rename has to be made in both places.
 * The reset panel gets its parts assigned directly instead. After a reset it asks this panel to
 * refresh, which writes the list anew.
 */
#include "game/progression/SpaceTimeInstitutePanel.hpp"

#include <string>

#include "engine/text/Format.hpp"
#include "engine/ui/Layout.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/STIResetPanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

using engine::GameObject;

void SpaceTimeInstitutePanel::OnAwake() {
    GameObject* root = GetGameObject();
    // A field that is already set is kept; the path lookup only fills an empty one.
    if (!m_ResetButton) m_ResetButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/ResetButton");
    if (!m_LevelsLabel) m_LevelsLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/LevelsLabel");
    if (m_ResetButton) m_ResetClick = m_ResetButton->onClick.AddListener([this] { ShowSubPanel<STIResetPanel>(); });
}

void SpaceTimeInstitutePanel::OnRefresh() {
    if (!m_LevelsLabel || !GameData::current) return;
    std::string levels;
    // Reads the player's own levels, not the override. Entries come in order of their number, as
    // in "[12] Lv.3 [14] Lv.1 ".
    for (const auto& [type, level] : GameData::current->spaceTimeIncreaseLevelDict)
        if (level > 0) levels += engine::text::Format("[{0}] Lv.{1} ", static_cast<int>(type), level);
    // Entries at level 0 were skipped, so a map holding only zeros shows the initial-state text
    // just as an empty one does.
    m_LevelsLabel->SetText(levels.empty() ? StringExtensions::Translate("当前已是初始状态") : levels);
}

namespace {

std::string Tr(const char* key) { return StringExtensions::Translate(key); }

void BuildReset(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<STIResetPanel>(parent);
    GameObject* window = MakeWindow(go);
    MakeLabel("Title", window, Tr("重置时空增幅"));
    // Each way of paying has its own object, caption included, so that OnShow can switch one on
    // and the other off as a whole.
    GameObject* material = GameObject::CreateUI("MaterialObject", window);
    MakeLabel("Caption", material, Tr("时空沙漏"));
    engine::Text* materialCount = MakeLabel("MaterialCountLabel", material, "");
    GameObject* badge = GameObject::CreateUI("BadgeObject", window);
    MakeLabel("Caption", badge, Tr("雪狐徽章"));
    engine::Text* badgeCount = MakeLabel("BadgeCountLabel", badge, "");
    engine::Text* rebate = MakeLabel("RebateCountLabel", window, "");
    engine::Button* confirm = MakeButton("ConfirmButton", window, Tr("确认重置"));
    MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    window->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    auto* panel = go->AddComponent<STIResetPanel>();
    // These have to be set before OnInit runs: it skips a null field, and a confirm button
    // assigned later would never get its listener.
    panel->m_MaterialObject = material;
    panel->m_MaterialCountLabel = materialCount;
    panel->m_BadgeObject = badge;
    panel->m_BadgeCountLabel = badgeCount;
    panel->m_RebateCountLabel = rebate;
    panel->m_ConfirmButton = confirm;
}

}  // namespace

void RegisterSpaceTimeInstituteContent() {
    RegisterPanelContent<SpaceTimeInstitutePanel>([](GameObject* root) {
        GameObject* window = MakeWindow(root, {1200, 700});
        MakeLabel("Title", window, Tr("研究所"));
        MakeLabel("LevelsLabel", window, "");
        // OnAwake looks this up as "Window/ResetButton"; under another name the button would show
        // but open nothing.
        MakeButton("ResetButton", window, Tr("重置"));
        MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject()->AddComponent<HidePanelOnClick>();
        window->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
        GameObject* subPanels = GameObject::CreateUI("SubPanels", root);
        subPanels->GetRectTransform()->StretchToParent();
        BuildReset(subPanels);
        // Added last: the controller lists its children once, when it wakes.
        subPanels->AddComponent<UISubPanelController>();
    });
}

}  // namespace game
