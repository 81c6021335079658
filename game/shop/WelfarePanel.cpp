#include "game/shop/WelfarePanel.hpp"

#include "engine/content/Content.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void WelfarePanel::RefreshCurrentPage() { Refresh(); }

void WelfarePanel::OnAwake() {
    if (engine::GameObject* page = GetGameObject()->Find("Window/WelfarePageMission"))
        m_MissionPage = page->GetComponent<WelfarePageMission>();
}

void WelfarePanel::OnRefresh() {
    if (m_MissionPage) m_MissionPage->Refresh();
}

void RegisterWelfareContent() {
    RegisterPanelContent<WelfarePanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {1300, 1000});
        MakeLabel("Title", window, StringExtensions::Translate("福利"))->GetRectTransform()->SetAnchoredPosition({0, 470});
        BuildWelfarePageMission(window);
        engine::Button* close = MakeButton("CloseButton", window, StringExtensions::Translate("关闭"));
        close->GetRectTransform()->SetAnchoredPosition({580, 470});
        close->GetGameObject()->AddComponent<HidePanelOnClick>();
    });
}

}  // namespace game
