/*
 * Builds the minors' panel and runs its two sub-panels, the notice and the identification form.
 * The builder creates both inactive inside one window, and each finds its elements by name in
 * OnInit. The notice's second button leads through the host panel to the form, which checks the
 * input locally and submits it through AntiAddictionManager. Both ask identified() each time they
 * are shown, so a finished identification changes what they offer at the next opening.
 */
#include "game/account/AntiAddictionPanel.hpp"

#include "game/account/AntiAddictionManager.hpp"
#include "game/account/IdCardUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
// Null when the path or the component is missing, which is why the code below tests its elements
// before use. A path may go through children, as "ConfirmButton/Label" does.
template <class T>
T* FindElement(const engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

// Switches the whole object rather than the component, so children such as a button's caption go
// with it; a missing element is skipped.
void SetActive(engine::Component* element, bool active) {
    if (element) element->GetGameObject()->SetActive(active);
}
}  // namespace

// ---- AAHintPanel

void AAHintPanel::OnInit() {
    const engine::GameObject* root = GetGameObject();
    m_ContentLabel = FindElement<engine::Text>(root, CONTENT);
    m_ConfirmButton = FindElement<engine::Button>(root, CONFIRM_BUTTON);
    m_CertificationButton = FindElement<engine::Button>(root, CERTIFICATION_BUTTON);
    m_ConfirmLabel = FindElement<engine::Text>(root, CONFIRM_LABEL);
    // The handlers capture this, and their subscriptions are kept as members beside the elements
    // they serve.
    if (auto* button = m_ConfirmButton.Get())
        m_ConfirmListener = button->onClick.AddListener([this] { OnConfirmButtonClick(); });
    if (auto* button = m_CertificationButton.Get())
        m_CertificationListener = button->onClick.AddListener([this] { OnCertificationButtonClick(); });
}

// Sets the identification button and the caption back to their defaults, so a caller's own choices
// must come after showing. The content text and the confirm action are not touched here.
void AAHintPanel::OnShow() {
    SetCertificationButtonActive(!AntiAddictionManager::identified());
    if (auto* label = m_ConfirmLabel.Get()) label->SetText(StringExtensions::Translate(TEXT_CONFIRM));
}

AAHintPanel* AAHintPanel::SetContent(const std::string& content) {
    if (auto* label = m_ContentLabel.Get()) label->SetText(content);
    return this;
}

AAHintPanel* AAHintPanel::OnConfirm(std::function<void()> callback, std::optional<std::string> confirmText) {
    m_ConfirmCallback = std::move(callback);
    // An empty string is still a given caption and blanks the label; only nullopt keeps the
    // current one.
    if (confirmText)
        if (auto* label = m_ConfirmLabel.Get()) label->SetText(*confirmText);
    return this;
}

AAHintPanel* AAHintPanel::SetCertificationButtonActive(bool active) {
    SetActive(m_CertificationButton.Get(), active);
    return this;
}

void AAHintPanel::OnConfirmButtonClick() {
    // Taken out first, so an action that sets up the notice again keeps what it set.
    std::function<void()> callback = std::move(m_ConfirmCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; otherwise
    // a second click might run the action again.
    m_ConfirmCallback = nullptr;
    if (callback) callback();
    // Comes after the action, so the action still runs with the notice open. Without an action the
    // click just closes it.
    Hide();
}

void AAHintPanel::OnCertificationButtonClick() {
    m_ConfirmCallback = nullptr;
    Hide();
    // Without a host the click only closes the notice.
    if (AntiAddictionPanel* host = parentPanel()) host->ShowSubPanel<AACertificationPanel>();
}

// ---- AACertificationPanel

void AACertificationPanel::OnInit() {
    const engine::GameObject* root = GetGameObject();
    m_ConfirmButton = FindElement<engine::Button>(root, CONFIRM_BUTTON);
    m_NameInput = FindElement<engine::InputField>(root, NAME_INPUT);
    m_IdCardInput = FindElement<engine::InputField>(root, ID_CARD_INPUT);
    // Kept as an object, not a component, because it is only ever switched on or off.
    m_IdentifiedHint = root->Find(IDENTIFIED_HINT);
    // A click cannot wait for the request, so the task is detached and OnConfirm reports every
    // outcome to the player itself.
    if (auto* button = m_ConfirmButton.Get())
        m_ConfirmListener = button->onClick.AddListener([this] { OnConfirm().Forget(); });
}

// Shows either the input elements or the notice, never both. The choice is made only here, so an
// open form does not change by itself.
void AACertificationPanel::OnShow() {
    const bool identified = AntiAddictionManager::identified();
    SetActive(m_ConfirmButton.Get(), !identified);
    SetActive(m_NameInput.Get(), !identified);
    SetActive(m_IdCardInput.Get(), !identified);
    if (auto* hint = m_IdentifiedHint.Get()) hint->SetActive(identified);
}

engine::Task<void> AACertificationPanel::OnConfirm() {
    // Both texts are copied before the request, so typing during the wait does not alter what is
    // sent. A missing field reads as empty text and goes through the same checks.
    const std::string realName = m_NameInput ? m_NameInput->GetText() : std::string();
    const std::string idCard = m_IdCardInput ? m_IdCardInput->GetText() : std::string();
    // The name is checked first and each failure returns, so one click shows one error and sends
    // nothing.
    if (!IdCardUtil::CheckRealName(realName)) {
        HintMessagePanel::Error(StringExtensions::Translate(TEXT_BAD_NAME));
        co_return;
    }
    if (!IdCardUtil::CheckIDCard(idCard)) {
        HintMessagePanel::Error(StringExtensions::Translate(TEXT_BAD_ID_CARD));
        co_return;
    }
    // Bound to the form: a destroyed form is not resumed.
    SimpleResponse reply = co_await AntiAddictionManager::CertificateIdentityAsync(realName, idCard);
    // Code 2: the identity is under review; the form closes as on success.
    if (reply.code == 1 || reply.code == 2) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Info);
        Hide();
    } else {
        // The form stays open with its input, so the player can correct it and submit again.
        HintMessagePanel::Error(reply.msg.value_or(""));
    }
}

// ---- AntiAddictionPanel

namespace {

// Returns the element so that a Make call can be wrapped in place; the element must not be null.
template <class T>
T* Place(T* element, engine::Vector2 position) {
    element->GetGameObject()->GetRectTransform()->SetAnchoredPosition(position);
    return element;
}

// A sub-panel object under `parent`, inactive until shown; its component is added by the caller
// once its elements exist.
engine::GameObject* MakeSubPanel(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->StretchToParent();
    go->SetActive(false);
    return go;
}

// Order matters: a sub-panel's elements are made before its component, since OnInit looks them up
// by name and would otherwise keep empty references.
void BuildAntiAddictionPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {900, 600});

    engine::GameObject* hint = MakeSubPanel(PanelName<AAHintPanel>(), window);
    MakeLabel(AAHintPanel::CONTENT, hint, "");
    // Side by side under the text, and the form's fields one above the other, so a tap reaches each.
    Place(MakeButton(AAHintPanel::CERTIFICATION_BUTTON, hint, StringExtensions::Translate("实名认证")), {-150, -200});
    Place(MakeButton(AAHintPanel::CONFIRM_BUTTON, hint, StringExtensions::Translate(AAHintPanel::TEXT_CONFIRM)),
          {150, -200});
    hint->AddComponent<AAHintPanel>();

    engine::GameObject* form = MakeSubPanel(PanelName<AACertificationPanel>(), window);
    Place(MakeInputField(AACertificationPanel::NAME_INPUT, form), {0, 100});
    MakeInputField(AACertificationPanel::ID_CARD_INPUT, form);
    Place(MakeButton(AACertificationPanel::CONFIRM_BUTTON, form, StringExtensions::Translate("提交")), {0, -200});
    // Starts hidden; OnShow turns it on for an identified player.
    MakeLabel(AACertificationPanel::IDENTIFIED_HINT, form, StringExtensions::Translate("您已完成实名认证"))
        ->GetGameObject()
        ->SetActive(false);
    form->AddComponent<AACertificationPanel>();

    // After the sub-panels, so the controller lists them when it wakes.
    window->AddComponent<UISubPanelController>();
}

}  // namespace

// Ties the builder to the panel type, so the content is built in code from the names the
// sub-panels look up.
void RegisterAntiAddictionPanelContent() { RegisterPanelContent<AntiAddictionPanel>(BuildAntiAddictionPanel); }

}  // namespace game
