#include "game/account/AntiAddictionPanel.hpp"

#include "game/account/AntiAddictionManager.hpp"
#include "game/account/IdCardUtil.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

// ---- AAHintPanel

AAHintPanel* AAHintPanel::SetContent(const std::string& text) {
    if (auto* label = contentLabel.Get()) label->SetText(text);
    return this;
}

AAHintPanel* AAHintPanel::SetCertificationButtonActive(bool active) {
    if (auto* button = certificationButton.Get()) button->GetGameObject()->SetActive(active);
    return this;
}

AAHintPanel* AAHintPanel::OnConfirm(std::function<void()> callback, std::optional<std::string> confirmText) {
    m_OnConfirm = std::move(callback);
    if (confirmText)
        if (auto* label = confirmLabel.Get()) label->SetText(*confirmText);
    return this;
}

bool AAHintPanel::isShow() const { return GetGameObject()->ActiveSelf(); }
void AAHintPanel::Show() { GetGameObject()->SetActive(true); }
void AAHintPanel::Hide() { GetGameObject()->SetActive(false); }

void AAHintPanel::Confirm() {
    auto callback = std::move(m_OnConfirm);
    m_OnConfirm = nullptr;
    Hide();
    if (callback) callback();
}

void AAHintPanel::OpenCertification() {
    auto* panel = GetComponentInParent<AntiAddictionPanel>();
    if (!panel) return;
    Hide();
    panel->ShowCertificationPanel();
}

void AAHintPanel::Start() {
    // The subscriptions end with this sub-panel.
    if (auto* button = confirmButton.Get()) m_ConfirmListener = button->onClick.AddListener([this] { Confirm(); });
    if (auto* button = certificationButton.Get())
        m_CertificationListener = button->onClick.AddListener([this] { OpenCertification(); });
}

// ---- AACertificationPanel

bool AACertificationPanel::isShow() const { return GetGameObject()->ActiveSelf(); }
void AACertificationPanel::Show() { GetGameObject()->SetActive(true); }
void AACertificationPanel::Hide() { GetGameObject()->SetActive(false); }

void AACertificationPanel::ShowMessage(const std::string& text) {
    if (auto* label = messageLabel.Get()) label->SetText(text);
}

engine::Task<SimpleResponse> AACertificationPanel::SubmitAsync() {
    const std::string realName = nameInput ? nameInput->GetText() : std::string();
    const std::string idCard = idCardInput ? idCardInput->GetText() : std::string();
    if (!IdCardUtil::CheckRealName(realName)) {
        ShowMessage(StringExtensions::Translate(TEXT_BAD_NAME));
        co_return SimpleResponse::FromError(TEXT_BAD_NAME);
    }
    if (!IdCardUtil::CheckIDCard(idCard)) {
        ShowMessage(StringExtensions::Translate(TEXT_BAD_ID_CARD));
        co_return SimpleResponse::FromError(TEXT_BAD_ID_CARD);
    }
    // Bound to the sub-panel: a destroyed form is not resumed.
    SimpleResponse reply = co_await AntiAddictionManager::CertificateIdentityAsync(realName, idCard);
    ShowMessage(reply.msg.value_or(""));
    if (AntiAddictionManager::identified()) Hide();
    co_return reply;
}

void AACertificationPanel::Start() {
    if (auto* button = submitButton.Get())
        m_SubmitListener = button->onClick.AddListener([this] { SubmitAsync().Forget(); });
}

// ---- AntiAddictionPanel

AAHintPanel* AntiAddictionPanel::hintPanel() const { return GetComponentInChildren<AAHintPanel>(true); }

AACertificationPanel* AntiAddictionPanel::certificationPanel() const {
    return GetComponentInChildren<AACertificationPanel>(true);
}

AAHintPanel* AntiAddictionPanel::ShowHintPanel() {
    AAHintPanel* panel = hintPanel();
    if (panel) panel->Show();
    return panel;
}

AACertificationPanel* AntiAddictionPanel::ShowCertificationPanel() {
    AACertificationPanel* panel = certificationPanel();
    if (panel) panel->Show();
    return panel;
}

namespace {

engine::InputField* MakeInput(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({400, 60});
    go->AddComponent<engine::Image>();
    auto* field = go->AddComponent<engine::InputField>();
    field->SetTextComponent(MakeLabel("Text", go, ""));
    return field;
}

void BuildAntiAddictionPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {900, 600});

    engine::GameObject* hint = engine::GameObject::CreateUI(PanelName<AAHintPanel>(), window);
    hint->GetRectTransform()->StretchToParent();
    hint->SetActive(false);
    auto* hintPanel = hint->AddComponent<AAHintPanel>();
    hintPanel->contentLabel = MakeLabel("Content", hint, "");
    hintPanel->certificationButton = MakeButton("CertificationButton", hint, StringExtensions::Translate("实名认证"));
    hintPanel->confirmButton = MakeButton("ConfirmButton", hint, StringExtensions::Translate("确定"));
    hintPanel->confirmLabel = hintPanel->confirmButton->GetGameObject()->Find("Label")->GetComponent<engine::Text>();
    // Side by side under the text, so a tap reaches each.
    hintPanel->certificationButton->GetGameObject()->GetRectTransform()->SetAnchoredPosition({-150, -200});
    hintPanel->confirmButton->GetGameObject()->GetRectTransform()->SetAnchoredPosition({150, -200});

    engine::GameObject* certification = engine::GameObject::CreateUI(PanelName<AACertificationPanel>(), window);
    certification->GetRectTransform()->StretchToParent();
    certification->SetActive(false);
    auto* certificationPanel = certification->AddComponent<AACertificationPanel>();
    certificationPanel->nameInput = MakeInput("NameInput", certification);
    certificationPanel->idCardInput = MakeInput("IdCardInput", certification);
    certificationPanel->submitButton = MakeButton("SubmitButton", certification, StringExtensions::Translate("提交"));
    certificationPanel->nameInput->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, 100});
    certificationPanel->submitButton->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, -200});
    certificationPanel->messageLabel = MakeLabel("Message", certification, "");
}

}  // namespace

void RegisterAntiAddictionPanelContent() { RegisterPanelContent<AntiAddictionPanel>(BuildAntiAddictionPanel); }

}  // namespace game
