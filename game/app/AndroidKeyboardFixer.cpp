/*
 * Watches for the Android soft keyboard appearing with its input hidden, then reaches through Java
 * into the player's input dialog, pushes its content sideways and hooks a touch listener on it. A
 * press seen by the listener travels from the Android UI thread through Engine::Post to
 * OnTouchEvent, which raycasts the game's interface and replays it as pointer down, click and up.
 * Java handles are fetched in Awake; a failure there leaves them null, which the later steps test
 * for. The dialog's decor view is shared by both threads under m_Mutex.
 */
#include "game/app/AndroidKeyboardFixer.hpp"

#include "engine/core/ResetRegistry.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/app/SystemUtils.hpp"

namespace game {

namespace {
const engine::ResetHook s_AndroidKeyboardFixerReset{"AndroidKeyboardFixer",
                                                    [] { AndroidKeyboardFixer::ignoreHideKeyboardObjects.clear(); }};
}  // namespace

std::vector<engine::Ref<engine::GameObject>> AndroidKeyboardFixer::ignoreHideKeyboardObjects;

namespace {
float AsFloat(const engine::JavaValue& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* d = std::get_if<double>(&v)) return static_cast<float>(*d);
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0;
}
}  // namespace

engine::JavaValue OnTouchListener::Invoke(const std::string& method, const engine::JavaArgs& args) {
    if (method != "onTouch" || args.size() < 2) return AndroidJavaProxy::Invoke(method, args);
    const auto event = engine::detail::FromJava<engine::AndroidJavaObject>(args[1]);
    if (event.Call<int>("getAction") == 0 && m_Callback) {
        const float x = AsFloat(event.CallValue("getRawX", {}));
        const float y = AsFloat(event.CallValue("getRawY", {}));
        // Android counts y from the top and the game from the bottom: on a screen 2400 pixels
        // high, a raw y of 300 becomes 2100.
        m_Callback({x, static_cast<float>(engine::Screen::Height()) - y});
    }
    return false;
}

bool AndroidKeyboardFixer::IsIgnored(const engine::GameObject* go) {
    // A reference whose object is gone yields null, so without the test on go a null argument
    // would match such an entry.
    return go && std::ranges::any_of(ignoreHideKeyboardObjects, [go](const auto& r) { return r.Get() == go; });
}

void AndroidKeyboardFixer::Awake() {
    try {
        m_CurrentActivity = SystemUtils::currentActivity();
        m_PlayerView = m_CurrentActivity.Get<engine::AndroidJavaObject>("mPlayer");
        m_Rect = engine::AndroidJavaObject("android.graphics.Rect");
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("AndroidKeyboardFixer: ") + e.what());
    }
    // The listener runs on the Android UI thread; the fixer may be gone when its post arrives.
    engine::Ref<AndroidKeyboardFixer> self(this);
    m_OnTouchListener = std::make_shared<OnTouchListener>([self](engine::Vector2 position) {
        engine::Engine::Post([self, position] {
            if (auto* fixer = self.Get()) fixer->OnTouchEvent(position);
        });
    });
}

void AndroidKeyboardFixer::OnDestroy() {
    // Taking the lock waits out a decor write already in progress; once the flag is false, a
    // UI-thread task that arrives later leaves the member alone.
    std::lock_guard lock(*m_Mutex);
    *m_Alive = false;
}

void AndroidKeyboardFixer::Update() {
    const bool visible = engine::TouchScreenKeyboard::Visible();
    // Only a change of visibility goes further, so the dialog is set up once per appearance.
    // HideInput is read at that moment; switching it while the keyboard stays up sets up nothing.
    if (visible == m_PreviousVisible) return;
    m_PreviousVisible = visible;
    if (visible && engine::TouchScreenKeyboard::HideInput()) SetUpInputDialog();
}

void AndroidKeyboardFixer::SetUpInputDialog() {
    if (m_PlayerView.IsNull()) return;
    auto playerView = m_PlayerView;
    auto listener = m_OnTouchListener;
    auto mutex = m_Mutex;
    auto alive = m_Alive;
    // A raw pointer into this component, copied into the UI-thread task. It may be dereferenced
    // only under the mutex while *alive is true, because the component can be gone before the task
    // runs; the mutex and the flag are shared pointers so that they outlive it.
    auto* decorSlot = &m_InputDecorView;
    const bool stretch = !ignoreHideKeyboardObjects.empty();
    const int screenHeight = engine::Screen::Height();
    try {
        SystemUtils::RunOnUiThread([=] {
            try {
                auto dialog = playerView.Get<engine::AndroidJavaObject>("mSoftInputDialog");
                auto decor =
                    dialog.Call<engine::AndroidJavaObject>("getWindow").Call<engine::AndroidJavaObject>("getDecorView");
                {
                    std::lock_guard lock(*mutex);
                    if (*alive) *decorSlot = decor;
                }
                decor.Call("setOnTouchListener", listener);
                auto child = decor.Call<engine::AndroidJavaObject>("getChildAt", 0);
                if (stretch) {
                    auto params = child.Call<engine::AndroidJavaObject>("getLayoutParams");
                    params.Set("height", screenHeight);
                    child.Call("setLayoutParams", params);
                }
                child.Call("setTranslationX", static_cast<float>(child.Call<int>("getWidth")));
            } catch (const std::exception& e) {
                // Caught inside the task because the try around RunOnUiThread doesn't cover code
                // that runs later on the other thread.
                engine::Log::Exception(std::string("AndroidKeyboardFixer: ") + e.what());
            }
        });
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("AndroidKeyboardFixer: ") + e.what());
    }
}

void AndroidKeyboardFixer::OnTouchEvent(engine::Vector2 position) {
    try {
        m_PointerEventData = {};
        m_PointerEventData.position = position;
        m_RaycastResults.clear();
        engine::EventSystem::RaycastAll(position, m_RaycastResults);
        bool handled = false;
        bool ignoreHit = false;
        for (const engine::RaycastResult& hit : m_RaycastResults) {
            if (!hit.IsValid()) continue;
            // Only the first hit with a click handler can be pressed, and it ends the search even
            // when it has no Selectable; the hits after it are checked just against the ignore
            // list.
            if (!handled) {
                engine::GameObject* clickHandler =
                    engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hit.gameObject);
                if (clickHandler) {
                    if (clickHandler->GetComponent<engine::Selectable>()) {
                        m_PointerEventData.pointerPressRaycast = hit;
                        m_PointerEventData.pointerCurrentRaycast = hit;
                        m_PointerEventData.pointerPress = clickHandler;
                        engine::ExecuteEvents::Execute<engine::IPointerDownHandler>(
                            clickHandler, [this](auto& h) { h.OnPointerDown(m_PointerEventData); });
                        engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
                            clickHandler, [this](auto& h) { h.OnPointerClick(m_PointerEventData); });
                        engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(
                            clickHandler, [this](auto& h) { h.OnPointerUp(m_PointerEventData); });
                        FixFieldSelection(clickHandler);
                    }
                    handled = true;
                }
            }
            if (IsIgnored(hit.gameObject)) {
                // An ignored object keeps the current selection. With a handler already found
                // nothing remains to do; otherwise the loop goes on looking for one.
                if (handled) return;
                ignoreHit = true;
            }
        }
        if (!ignoreHit) engine::EventSystem::SetSelectedGameObject(nullptr);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("AndroidKeyboardFixer: ") + e.what());
    }
}

void AndroidKeyboardFixer::FixFieldSelection(engine::GameObject* clicked) {
    auto* field = clicked->GetComponent<engine::RichTextInputField>();
    if (!field) return;
    engine::AndroidJavaObject decor;
    {
        // Copied under the lock and used after it is released, so the Java calls below don't hold
        // up the UI thread's write.
        std::lock_guard lock(*m_Mutex);
        decor = m_InputDecorView;
    }
    if (decor.IsNull() || m_Rect.IsNull()) return;
    decor.Call("getWindowVisibleDisplayFrame", m_Rect);
    // The keyboard no longer covers the screen: select the field again so that it opens again.
    if (engine::Screen::Height() - m_Rect.Call<int>("height") <= KEYBOARD_GONE_PIXELS) {
        // On a 2400-pixel screen a visible height of 2340 leaves 60, within the limit of 99, so
        // the field is selected again; 1500 leaves 900 and nothing changes. Clearing first makes
        // the second call a real change, as the field may still be the selected object.
        engine::EventSystem::SetSelectedGameObject(nullptr);
        engine::EventSystem::SetSelectedGameObject(field->GetGameObject());
    }
}

}  // namespace game
