/*
 * Builds the report window under a profile's sub-panels and feeds what the player enters into the
 * report. The builder creates labels, a reason dropdown, a text field and two buttons, then
 * attaches the panel component to the root. A click on the confirm button reads the dropdown and
 * the text field by their paths, stores both values in the panel and starts its asynchronous
 * submit. The object names given in the builder must therefore match the paths used by the button.
 */
#include "game/social/profile/ReportPanelContent.hpp"

#include "engine/ui/Dropdown.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/social/profile/ReportPanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// The confirm button: the chosen reason and the typed text go with the report.
class ReportPanelConfirmButton : public engine::Component {
protected:
    void Awake() override {
        if (auto* button = GetGameObject()->GetComponent<engine::Button>())
            m_Click = button->onClick.AddListener([this] { Confirm(); });
    }

private:
    void Confirm() {
        // Looked up at click time, because the builder attaches the panel component after this
        // button's component.
        ReportPanel* panel = GetGameObject()->GetComponentInParent<ReportPanel>();
        if (!panel) return;
        engine::GameObject* root = panel->GetGameObject();
        if (engine::GameObject* go = root->Find("Window/ReportReasonSelector"))
            if (auto* dropdown = go->GetComponent<engine::Dropdown>()) panel->selectedReason = dropdown->Value();
        if (engine::GameObject* go = root->Find("Window/InputField"))
            if (auto* field = go->GetComponent<engine::InputField>()) panel->inputText = field->GetText();
        // Both inputs must be copied before this call. It is started without being awaited, so the
        // click handler returns while the report is still being written.
        panel->OnConfirButtonClick().Forget();
    }

    engine::Subscription m_Click;
};

}  // namespace

void BuildReportSubPanel(engine::GameObject* subPanels) {
    engine::GameObject* go = MakeSubPanelObject<ReportPanel>(subPanels);
    engine::GameObject* window = MakeWindow(go, {800, 600});
    MakeLabel("Title", window, Tr("举报"))->GetRectTransform()->SetAnchoredPosition({0, 250});
    MakeLabel("TargetUsernameLabel", window, "")->GetRectTransform()->SetAnchoredPosition({0, 180});
    engine::GameObject* selector = engine::GameObject::CreateUI("ReportReasonSelector", window);
    selector->GetRectTransform()->SetAnchoredPosition({0, 100});
    auto* dropdown = selector->AddComponent<engine::Dropdown>();
    std::vector<std::string> names;
    // The options keep the order of the enumeration values, so the dropdown's index serves as the
    // reason: index 2 is 聊天内容不当. Translation affects just the displayed text.
    for (const std::string& name : ReportPanel::ReportReasonNames()) names.push_back(Tr(name));
    dropdown->ClearOptions();
    dropdown->AddOptions(names);
    MakeInputField("InputField", window)->GetRectTransform()->SetAnchoredPosition({0, 0});
    engine::GameObject* confirm = MakeButton("ConfirmButton", window, Tr("确认"))->GetGameObject();
    confirm->GetRectTransform()->SetAnchoredPosition({0, -200});
    confirm->AddComponent<ReportPanelConfirmButton>();
    engine::GameObject* close = MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject();
    close->GetRectTransform()->SetAnchoredPosition({350, 250});
    close->AddComponent<HideSubPanelOnClick>();
    go->AddComponent<ReportPanel>();
}

}  // namespace game
