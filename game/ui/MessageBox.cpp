/*
 * Asks the player to confirm, acknowledge or type something, and reports the answer through
 * callbacks. The static entry points show the panel first and configure it afterwards, because
 * OnShow resets callbacks, texts and type. A button click copies the callbacks it needs, empties
 * the stored ones, hides the box and then runs the copies. OnHide runs whatever callback is still
 * stored, which covers a box closed without its buttons. The stored type decides which controls
 * are visible and which callback such a close runs.
 */
#include "game/ui/MessageBox.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

using engine::GameObject;

namespace {

// A missing object and a missing component both give null; the code that uses the parts tests for
// it, so a box without some of them still works.
template <class T>
T* FindIn(GameObject* root, const char* path) {
    GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

// An exception from a callback is logged and stops here, so it does not break the click or hide
// that ran it.
void Run(const MessageBox::Action& action, const char* what) {
    if (!action) return;
    try {
        action();
    } catch (...) {
        engine::LogCurrentException(what);
    }
}

}  // namespace

// ---- static entry points ----

MessageBox* MessageBox::Show(const std::string& title, const std::string& content, Action onConfirm, Action onCancel,
                             MessageBoxType messageBoxType) {
    MessageBox* box = UIManager::Show<MessageBox>();
    // When the panel cannot be shown, the callbacks are discarded without being run, so a caller
    // waiting for an answer must test for null.
    if (!box) return nullptr;
    box->SetTitle(title)->SetContent(content)->SetType(messageBoxType);
    box->OnConfirm(std::move(onConfirm))->OnCancel(std::move(onCancel));
    return box;
}

MessageBox* MessageBox::ShowInput(const std::string& title, const std::string& content, InputAction onConfirm,
                                  Action onCancel, const std::string& placeholder) {
    MessageBox* box = UIManager::Show<MessageBox>();
    if (!box) return nullptr;
    box->SetTitle(title)->SetContent(content)->SetType(MessageBoxType::SingleInput)->SetInputPlaceholder(placeholder);
    box->m_CancelCallback = std::move(onCancel);
    // The plain confirm callback stays empty here, so confirming reports just through the one that
    // takes the text.
    box->m_ConfirmInputCallback = std::move(onConfirm);
    return box;
}

void MessageBox::QuitGame() {
    // A box already on screen is left alone, so the quit question does not replace its texts and
    // callbacks.
    if (UIManager::IsPanelShow<MessageBox>()) return;
    Show(StringExtensions::Translate("退出游戏"), StringExtensions::Translate("退出游戏提示"),
         [] { CommonUtils::QuitApplication(); });
}

engine::Task<void> MessageBox::AutoPreload() {
    // Preloading waits until the splash scene is over.
    if (SceneLoader::isSplash()) {
        engine::Task<void> splashOver = engine::WaitWhileAsync([] { return SceneLoader::isSplash(); });
        co_await splashOver;
    }
    co_await UIManager::PreloadPanelAsync<MessageBox>(false);
}

// ---- settings ----

MessageBox* MessageBox::SetType(MessageBoxType type) {
    // The type is stored as well as applied: OnConfirm uses it to choose the input callback, and
    // OnHide to choose the leftover one.
    m_LastMBType = type;
    // The input field is hidden for every type first, and the SingleInput case alone shows it
    // again.
    if (m_InputField) m_InputField->GetGameObject()->SetActive(false);
    GameObject* cancel = m_CancelButton ? m_CancelButton->GetGameObject() : nullptr;
    switch (type) {
        case MessageBoxType::SingleInput:
            if (cancel) cancel->SetActive(true);
            if (m_InputField) m_InputField->GetGameObject()->SetActive(true);
            break;
        case MessageBoxType::Hint:
            if (cancel) cancel->SetActive(false);
            break;
        case MessageBoxType::Confirm:
            if (cancel) cancel->SetActive(true);
            break;
    }
    return this;
}

MessageBox* MessageBox::SetTitle(const std::string& title) {
    if (m_TitleLabel) m_TitleLabel->SetText(title);
    return this;
}

MessageBox* MessageBox::SetContent(const std::string& content) {
    if (m_ContentLabel) m_ContentLabel->SetText(content);
    return this;
}

// Replaces both labels at once. The texts last for one showing, as OnShow puts the translated
// defaults back.
MessageBox* MessageBox::SetButtonText(const std::string& confirmText, const std::string& cancelText) {
    if (m_ConfirmLabel) m_ConfirmLabel->SetText(confirmText);
    if (m_CancelLabel) m_CancelLabel->SetText(cancelText);
    return this;
}

MessageBox* MessageBox::SetInputPlaceholder(const std::string& placeholder) {
    if (m_InputPlaceholderLabel) m_InputPlaceholderLabel->SetText(placeholder);
    return this;
}

MessageBox* MessageBox::OnConfirm(Action callback) {
    m_ConfirmCallback = std::move(callback);
    return this;
}

// The callback given here runs for the SingleInput type when the box has an input field; with
// another type it is ignored.
MessageBox* MessageBox::OnConfirm(InputAction callback) {
    m_ConfirmInputCallback = std::move(callback);
    return this;
}

MessageBox* MessageBox::OnCancel(Action callback) {
    m_CancelCallback = std::move(callback);
    return this;
}

MessageBox* MessageBox::ConfigInput(const std::function<void(engine::InputField*)>& configBehaviour) {
    // Runs the caller's function on the field at once. OnHide later clears the field's text and
    // validator, so those settings do not reach the next box.
    if (configBehaviour && m_InputField) configBehaviour(m_InputField.Get());
    return this;
}

MessageBox* MessageBox::ClearCallbacks() {
    m_ConfirmCallback = nullptr;
    m_CancelCallback = nullptr;
    m_ConfirmInputCallback = nullptr;
    return this;
}

// A box that is already hiding counts as not shown.
bool MessageBox::IsShow() const { return UIPanelBase::IsShow() && GetState() != State::Hiding; }

// ---- life cycle ----

void MessageBox::OnAwake() {
    GameObject* root = GetGameObject();
    m_TitleLabel = FindIn<engine::TextBase>(root, TITLE);
    m_ContentLabel = FindIn<engine::TextBase>(root, CONTENT);
    m_ConfirmButton = FindIn<engine::Button>(root, CONFIRM_BUTTON);
    m_CancelButton = FindIn<engine::Button>(root, CANCEL_BUTTON);
    m_InputField = FindIn<engine::InputField>(root, INPUT_FIELD);
    if (m_ConfirmButton) {
        // The listener calls the overload without arguments, which handles the click; the
        // overloads with a parameter store callbacks.
        m_ConfirmListener = m_ConfirmButton->onClick.AddListener([this] { OnConfirm(); });
        m_ConfirmLabel = m_ConfirmButton->GetComponentInChildren<engine::TextBase>(true);
    }
    if (m_CancelButton) {
        m_CancelListener = m_CancelButton->onClick.AddListener([this] { OnCancel(); });
        m_CancelLabel = m_CancelButton->GetComponentInChildren<engine::TextBase>(true);
    }
    // A placeholder that is not a text gives null here, and setting its text then does nothing.
    if (m_InputField) m_InputPlaceholderLabel = dynamic_cast<engine::TextBase*>(m_InputField->Placeholder());
}

void MessageBox::OnShow() {
    UIPanelBase::OnShow();
    // Starts each showing clean, so a caller sets just what differs from a Confirm box with
    // default texts.
    ClearCallbacks();
    SetButtonText(StringExtensions::Translate("确认"), StringExtensions::Translate("取消"));
    SetType(MessageBoxType::Confirm);
    if (m_InputPlaceholderLabel) m_InputPlaceholderLabel->SetText(StringExtensions::Translate("请输入"));
}

void MessageBox::OnHide() {
    UIPanelBase::OnHide();
    // Undoes a confirm button that was disabled during this showing.
    if (m_ConfirmButton) m_ConfirmButton->SetInteractable(true);
    if (m_InputField) {
        m_InputField->SetText("");
        m_InputField->SetValidator(nullptr);
        // The validator component sits beside the reused field, so it is destroyed, or it would
        // filter the next box's input.
        if (m_InputValidator) engine::Object::Destroy(m_InputValidator.Get());
        m_InputValidator.Reset();
    }
    // Closed some other way than its buttons: a question counts as cancelled, a notice as acknowledged.
    Action leftover = m_LastMBType == MessageBoxType::Hint ? m_ConfirmCallback : m_CancelCallback;
    // The leftover is copied and the stored callbacks emptied before it runs, so callbacks it sets
    // for a new question are not wiped afterwards.
    ClearCallbacks();
    Run(leftover, "MessageBox callback");
}

void MessageBox::CloseAndRun(const Action& run) {
    // Must come before HideSelf: otherwise OnHide would find the cancel callback still stored and
    // run it after a confirm.
    ClearCallbacks();
    HideSelf();
    Run(run, "MessageBox callback");
}

void MessageBox::OnConfirm() {
    InputAction input = m_LastMBType == MessageBoxType::SingleInput && m_InputField ? m_ConfirmInputCallback : nullptr;
    // Everything is copied before closing, because hiding blanks the field and CloseAndRun empties
    // the callbacks.
    std::string text = m_InputField ? m_InputField->GetText() : std::string();
    Action confirm = m_ConfirmCallback;
    // Capturing by reference works because CloseAndRun runs the lambda before it returns. The
    // input callback goes first, and if it throws, the confirm callback is skipped.
    CloseAndRun([&] {
        if (input) input(text);
        if (confirm) confirm();
    });
}

void MessageBox::OnCancel() {
    // A copy: CloseAndRun empties the callbacks before it runs this one.
    Action cancel = m_CancelCallback;
    CloseAndRun(cancel);
}

// ---- content ----

namespace {

engine::Text* AddLabel(const char* name, GameObject* parent, engine::Vector2 position, engine::Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetAnchoredPosition(position);
    go->GetRectTransform()->SetSizeDelta(size);
    auto* label = go->AddComponent<engine::Text>();
    // Labels lie over buttons and the input field, so they must let touches through to them.
    label->SetRaycastTarget(false);
    return label;
}

void AddButton(const char* name, GameObject* window, engine::Vector2 position) {
    GameObject* go = GameObject::CreateUI(name, window);
    go->GetRectTransform()->SetAnchoredPosition(position);
    go->GetRectTransform()->SetSizeDelta({200, 70});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    // The label covers the whole button, and OnAwake finds it as the button's first text.
    AddLabel("Label", go, {0, 0}, {200, 70});
}

// Builds the box from code. OnAwake looks the parts up by path, so renaming or moving an object
// here leaves its Ref empty.
void BuildMessageBox(GameObject* root) {
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});  // keeps touches off what lies below
    GameObject* window = MakeWindow(root, {800, 500});
    window->AddComponent<engine::Image>();
    AddLabel("Title", window, {0, 200}, {700, 60});
    // The vertical spans stay apart: title 170 to 230, content -10 to 150, input -90 to -30.
    AddLabel("Content", window, {0, 70}, {700, 160});
    GameObject* input = GameObject::CreateUI("InputField", window);
    input->GetRectTransform()->SetAnchoredPosition({0, -60});
    input->GetRectTransform()->SetSizeDelta({600, 60});
    input->AddComponent<engine::Image>();
    auto* field = input->AddComponent<engine::InputField>();
    field->SetPlaceholder(AddLabel("Placeholder", input, {0, 0}, {600, 60}));
    field->SetTextComponent(AddLabel("Text", input, {0, 0}, {600, 60}));
    // Two buttons 200 wide, centred at 150 and -150, leave a gap of 100 between them.
    AddButton("ConfirmButton", window, {150, -180});
    AddButton("CancelButton", window, {-150, -180});
    // The animator uses the show and hide state names of UIPanelBase, and the hide state leads
    // back to Idle.
    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddState(0, "Idle", 0);
    animator->AddState(0, UIPanelBase::ANI_NAME_SHOW, 0.25f);
    animator->AddState(0, UIPanelBase::ANI_NAME_HIDE, 0.25f);
    animator->AddTransition(0, {UIPanelBase::ANI_NAME_HIDE, "Idle", {}, true, 1});
    root->AddComponent<UIShowEndedBehaviour>();
    root->AddComponent<UIHideEndedBehaviour>();
}

}  // namespace

void RegisterMessageBoxContent() { RegisterPanelContent<MessageBox>(BuildMessageBox); }

}  // namespace game
