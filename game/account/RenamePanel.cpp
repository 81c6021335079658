/*
 * Changes the player's name for a badge fee. OnShow fills in the price and the current name and
 * starts with the confirm button off; OnValueChanged turns it on while the text differs from that
 * name. OnConfirmButtonClick then checks badges and text, asks DataBridge for the rename, and
 * takes the fee only after success.
 */
#include "game/account/RenamePanel.hpp"

#include "engine/async/Waits.hpp"
#include "engine/text/Utf.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIExtensions.hpp"

namespace game {

// Empty when no game data is loaded; any typed text then counts as a change.
std::string RenamePanel::CurrentName() { return GameData::current ? GameData::current->userInfo.username : ""; }

void RenamePanel::OnInit() {
    engine::GameObject* window = GetGameObject()->Find("Window");
    m_ConfirmButton = window->Find("ConfirmButton")->GetComponent<engine::Button>();
    m_CostLabel = window->Find("CostLabel")->GetComponent<engine::Text>();
    m_UsernameInput = window->Find("UsernameInput")->GetComponent<engine::RichTextInputField>();
    m_Listeners.push_back(m_ConfirmButton->onClick.AddListener([this] { OnConfirmButtonClick().Forget(); }));
    m_Listeners.push_back(
        m_UsernameInput->onValueChanged.AddListener([this](const std::string& name) { OnValueChanged(name); }));
}

void RenamePanel::OnShow() {
    m_CostLabel->SetText(std::to_string(COST));
    // The price is red only when it cannot be paid: 99 badges give red, 100 give white.
    m_CostLabel->SetColor(DataBridge::snowFoxBadge.Value() < COST ? SHORT_COLOR : engine::Color::White());
    // Set without notifying, so OnValueChanged does not run; the button is switched off explicitly
    // below.
    m_UsernameInput->SetTextWithoutNotify(CurrentName());
    m_ConfirmButton->SetInteractable(false);
    FocusNextFrameAsync().Forget();
}

engine::Task<void> RenamePanel::FocusNextFrameAsync() {
    co_await engine::NextFrameAsync();
    // The input may be gone by the next frame, so the reference is read after the wait.
    if (auto* input = m_UsernameInput.Get()) UIExtensions::FocusInputField(input);
}

void RenamePanel::OnValueChanged(const std::string& newName) {
    m_ConfirmButton->SetInteractable(newName != CurrentName());
}

engine::Task<void> RenamePanel::OnConfirmButtonClick() {
    if (!DataBridge::CheckSnowFoxBadge(COST)) co_return;
    const std::string name = m_UsernameInput->GetText();
    // Spaces alone differ from an ordinary current name and so enable the button; they are stopped
    // here.
    if (engine::text::IsBlank(name)) {
        HintMessagePanel::Show(StringExtensions::Translate("玩家昵称不能为空"), HintLevel::Error);
        co_return;
    }
    if (name == CurrentName()) {
        Hide();
        co_return;
    }
    auto rename = DataBridge::Rename(name, false);
    SimpleResponse reply = co_await rename;
    if (!reply.succeed()) {
        HintMessagePanel::Show(StringExtensions::Translate(reply.msg.value_or("")), HintLevel::Error);
        co_return;
    }
    // The failure paths have all returned by now, so a refused rename takes no badges here.
    DataBridge::UseSnowFoxBadge(COST);
    HintMessagePanel::Show(StringExtensions::Translate("修改成功"), HintLevel::Info);
    Hide();
}

RenamePanel* RenamePanel::Create(engine::GameObject* parent) {
    engine::GameObject* root = MakeSubPanelObject<RenamePanel>(parent);
    engine::GameObject* window = MakeWindow(root, {700, 400});
    MakeLabel("Title", window, StringExtensions::Translate("修改昵称"));
    MakeInputField<engine::RichTextInputField>("UsernameInput", window);
    MakeLabel("CostLabel", window, "");
    MakeButton("ConfirmButton", window, StringExtensions::Translate("确定"));
    return root->AddComponent<RenamePanel>();
}

}  // namespace game
