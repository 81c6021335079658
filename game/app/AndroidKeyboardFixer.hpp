// Keeps the game's buttons and text fields usable while the Android keyboard shows its own input
// dialog over the game: the dialog's content is moved off screen and its touches are replayed on
// the game's interface.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/android/AndroidJava.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/EventSystem.hpp"

namespace game {

// The Java touch listener installed on the keyboard's dialog; it hands each press to a callback
// and never consumes the touch.
class OnTouchListener final : public engine::AndroidJavaProxy {
public:
    explicit OnTouchListener(std::function<void(engine::Vector2)> callback)
        : AndroidJavaProxy("android.view.View$OnTouchListener"), m_Callback(std::move(callback)) {}
    engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;

private:
    std::function<void(engine::Vector2)> m_Callback;
};

class AndroidKeyboardFixer : public engine::Component {
public:
    // Objects whose touch must not close the keyboard.
    static std::vector<engine::Ref<engine::GameObject>> ignoreHideKeyboardObjects;
    static bool IsIgnored(const engine::GameObject* go);

    // A press at a screen position (origin at the bottom), on the main thread.
    void OnTouchEvent(engine::Vector2 position);

    static constexpr int KEYBOARD_GONE_PIXELS = 99;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUpInputDialog();
    void FixFieldSelection(engine::GameObject* clicked);

    engine::AndroidJavaObject m_CurrentActivity;
    engine::AndroidJavaObject m_PlayerView;
    engine::AndroidJavaObject m_InputDecorView;  // written on the Android UI thread
    engine::AndroidJavaObject m_Rect;
    std::shared_ptr<OnTouchListener> m_OnTouchListener;
    engine::PointerEventData m_PointerEventData;
    bool m_PreviousVisible = false;
    std::vector<engine::RaycastResult> m_RaycastResults;
    std::shared_ptr<std::mutex> m_Mutex = std::make_shared<std::mutex>();  // guards m_InputDecorView
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace game
