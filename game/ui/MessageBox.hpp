// The one modal box of the game: title, content, confirm and cancel buttons and an optional
// single-line input, in the Popup layer. Opening a box while one is open reuses the open one.
#pragma once

#include <functional>
#include <string>

#include "engine/async/Task.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/InputValidatorBase.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

enum class MessageBoxType { Confirm = 0, Hint = 1, SingleInput = 2 };

class MessageBox : public UIPanelBase {
public:
    using Action = std::function<void()>;
    using InputAction = std::function<void(const std::string&)>;

    // Texts are shown as given: callers translate them. Nothing is shown (and null returned) while
    // the box is not loaded.
    static MessageBox* Show(const std::string& title, const std::string& content, Action onConfirm,
                            Action onCancel = {}, MessageBoxType messageBoxType = MessageBoxType::Confirm);
    static MessageBox* ShowInput(const std::string& title, const std::string& content, InputAction onConfirm,
                                 Action onCancel = {}, const std::string& placeholder = "请输入");
    // Nothing while a box is showing; otherwise asks before the application quits.
    static void QuitGame();
    // Preloads the box once the splash scene is no longer current.
    static engine::Task<void> AutoPreload();

    // Chainable settings.
    MessageBox* SetType(MessageBoxType type);
    MessageBox* SetTitle(const std::string& title);
    MessageBox* SetContent(const std::string& content);
    MessageBox* SetButtonText(const std::string& confirmText, const std::string& cancelText);
    MessageBox* SetInputPlaceholder(const std::string& placeholder);
    MessageBox* OnConfirm(Action callback);
    MessageBox* OnConfirm(InputAction callback);
    MessageBox* OnCancel(Action callback);
    MessageBox* ConfigInput(const std::function<void(engine::InputField*)>& configBehaviour);
    template <class T>
    MessageBox* SetInputValidator(const std::function<void(T*)>& configBehaviour = {});
    MessageBox* ClearCallbacks();

    MessageBoxType GetType() const { return m_LastMBType; }
    engine::InputField* GetInputField() const { return m_InputField.Get(); }
    engine::Button* GetConfirmButton() const { return m_ConfirmButton.Get(); }
    engine::Button* GetCancelButton() const { return m_CancelButton.Get(); }
    InputValidatorBase* GetInputValidator() const { return m_InputValidator.Get(); }

    UILayer Layer() const override { return UILayer::Popup; }
    AnimationType GetAnimationType() const override { return AnimationType::Animator; }
    bool DontDestroyOnClean() const override { return true; }
    // A box that is animating out counts as closed, so a box opened from a button's callback shows.
    bool IsShow() const override;

    // Names of the content's elements under the "Window" child.
    static constexpr const char* TITLE = "Window/Title";
    static constexpr const char* CONTENT = "Window/Content";
    static constexpr const char* CONFIRM_BUTTON = "Window/ConfirmButton";
    static constexpr const char* CANCEL_BUTTON = "Window/CancelButton";
    static constexpr const char* INPUT_FIELD = "Window/InputField";

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;

private:
    // The two buttons' handlers.
    void OnConfirm();
    void OnCancel();
    // Empties the callbacks and hides the box before the callbacks run, so one that opens a box shows it.
    void CloseAndRun(const Action& run);

    engine::Ref<engine::TextBase> m_TitleLabel;
    engine::Ref<engine::TextBase> m_ContentLabel;
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::Button> m_CancelButton;
    engine::Ref<engine::TextBase> m_ConfirmLabel;  // the first label inside each button
    engine::Ref<engine::TextBase> m_CancelLabel;
    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::TextBase> m_InputPlaceholderLabel;
    Action m_ConfirmCallback;
    Action m_CancelCallback;
    InputAction m_ConfirmInputCallback;
    MessageBoxType m_LastMBType = MessageBoxType::Confirm;
    engine::Ref<InputValidatorBase> m_InputValidator;  // added by SetInputValidator for this box
    engine::Subscription m_ConfirmListener;
    engine::Subscription m_CancelListener;
};

// The box's content: a window with the two labels, the two buttons, the input field and the animator.
void RegisterMessageBoxContent();

// ---- templates ----

template <class T>
MessageBox* MessageBox::SetInputValidator(const std::function<void(T*)>& configBehaviour) {
    static_assert(std::is_base_of_v<InputValidatorBase, T>);
    if (!m_InputField) return this;
    T* validator = m_InputField->GetGameObject()->AddComponent<T>();
    m_InputValidator = validator;
    if (configBehaviour) configBehaviour(validator);
    return this;
}

}  // namespace game
