/*
 * Wraps the platform's Java account SDK behind static calls. Initialize obtains the SDK singleton,
 * configures it and starts it; the login, logout and account calls go through instance(), which
 * throws until that has happened. Answers come back through two listener proxies: LoginListener
 * publishes one result that LoginAsync polls for frame by frame, while MorvaneListener posts
 * account notices to the main thread as events. The handles live in statics without a lock, and
 * Reset drops them together with the event subscribers.
 */
#include "game/net/sdk/Morvane.hpp"

#include "engine/async/Waits.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"

namespace game::MZirv::Operate {

namespace {

// Hands Reset to the engine's reset registry during static initialization, since the state below
// is static and outlives any single session.
const engine::ResetHook s_MorvaneReset{"Morvane", &Morvane::Reset};

// Reads one callback argument as T. An index past the end is converted from an empty JavaValue
// instead of reading outside the list, so a callback with fewer arguments than expected still goes
// through the normal conversion.
template <class T>
T Arg(const engine::JavaArgs& args, std::size_t index) {
    return engine::detail::FromJava<T>(index < args.size() ? args[index] : engine::JavaValue{});
}

// Returns the Java value unconverted, because the builder setters pass it straight back to Java. A
// new class handle is made for each read.
engine::JavaValue StaticField(const char* javaClass, const char* field) {
    return engine::AndroidJavaClass(javaClass).GetStaticValue(field);
}

}  // namespace

// ---- User

std::string User::uid() const { return m_Account.Call<std::string>("getUid"); }
std::string User::state() const { return m_Account.Call<std::string>("getState"); }
std::string User::name() const { return m_Account.Call<std::string>("getName"); }
std::string User::nick() const { return m_Account.Call<std::string>("getNick"); }
bool User::isActivated() const { return m_Account.Call<bool>("isActivated"); }
std::int32_t User::idCardState() const { return m_Account.Call<std::int32_t>("getIdCardState"); }
bool User::isIdCheckedReal() const { return m_Account.Call<bool>("isIdCheckedReal"); }

// ---- MorvaneConfig

MorvaneConfig::Builder::Builder(const engine::AndroidJavaObject& context) : m_Builder(CONFIG_BUILDER_CLASS, context) {}

// The Java setter's own result is ignored and the chain continues on this C++ object, so the
// setters rely on the Java builder changing itself in place.
MorvaneConfig::Builder& MorvaneConfig::Builder::SetGameKey(const std::string& gameKey) {
    m_Builder.Call("setGameKey", gameKey);
    return *this;
}

MorvaneConfig::Builder& MorvaneConfig::Builder::SetDebugEnabled(bool enabled) {
    m_Builder.Call("setDebugEnabled", enabled);
    return *this;
}

MorvaneConfig::Builder& MorvaneConfig::Builder::SetOrientation(std::int32_t orientation) {
    m_Builder.Call("setOrientation", orientation);
    return *this;
}

MorvaneConfig::Builder& MorvaneConfig::Builder::SetPopLogoStyle(const engine::JavaValue& style) {
    m_Builder.Call("setPopLogoStyle", style);
    return *this;
}

MorvaneConfig::Builder& MorvaneConfig::Builder::SetPopWinPosition(const engine::JavaValue& position) {
    m_Builder.Call("setPopWinPosition", position);
    return *this;
}

engine::AndroidJavaObject MorvaneConfig::Builder::Build() const {
    return m_Builder.Call<engine::AndroidJavaObject>("build");
}

engine::JavaValue MorvaneConfig::PopLogoStyle::ONE() { return StaticField(POP_LOGO_STYLE_CLASS, "POPLOGOSTYLE_ONE"); }
engine::JavaValue MorvaneConfig::PopLogoStyle::TWO() { return StaticField(POP_LOGO_STYLE_CLASS, "POPLOGOSTYLE_TWO"); }
engine::JavaValue MorvaneConfig::PopLogoStyle::THREE() {
    return StaticField(POP_LOGO_STYLE_CLASS, "POPLOGOSTYLE_THREE");
}
engine::JavaValue MorvaneConfig::PopLogoStyle::FOUR() { return StaticField(POP_LOGO_STYLE_CLASS, "POPLOGOSTYLE_FOUR"); }
engine::JavaValue MorvaneConfig::PopWinPosition::POS_LEFT() { return StaticField(POP_WIN_POSITION_CLASS, "POS_LEFT"); }
engine::JavaValue MorvaneConfig::PopWinPosition::POS_RIGHT() {
    return StaticField(POP_WIN_POSITION_CLASS, "POS_RIGHT");
}
engine::JavaValue MorvaneConfig::PopWinPosition::POS_TOP() { return StaticField(POP_WIN_POSITION_CLASS, "POS_TOP"); }
engine::JavaValue MorvaneConfig::PopWinPosition::POS_BOTTOM() {
    return StaticField(POP_WIN_POSITION_CLASS, "POS_BOTTOM");
}

// ---- Listeners

engine::JavaValue Morvane::LoginListener::Invoke(const std::string& method, const engine::JavaArgs& args) {
    // Methods other than the login answer go to the base proxy, before the claim is taken, so they
    // cannot use up the single answer.
    if (method != "onLoginFinished") return AndroidJavaProxy::Invoke(method, args);
    // Only the first caller gets false from the exchange and goes on. A repeated answer returns
    // here, so it cannot overwrite fields that LoginAsync may already be reading on another
    // thread.
    if (m_Claimed.exchange(true, std::memory_order_acq_rel)) return {};
    m_Succeed = Arg<bool>(args, 0);
    m_ResultCode = Arg<std::int32_t>(args, 1);
    m_User = User(Arg<engine::AndroidJavaObject>(args, 2));
    // Must stay the last store: the release pairs with the acquire in isCompleted, which makes the
    // plain fields above visible to a thread that sees true.
    m_IsCompleted.store(true, std::memory_order_release);
    return {};
}

engine::JavaValue Morvane::MorvaneListener::Invoke(const std::string& method, const engine::JavaArgs& args) {
    // Game code listens on the main thread only; the SDK calls from its own.
    if (method == "onInitFinished") {
        engine::Log::Info(INIT_FINISHED_LOG);
    } else if (method == "onUserAccountLogout") {
        const bool fromUserCenter = Arg<bool>(args, 0);
        // The flag is converted before posting and captured by value, because args belongs to the
        // callback and may be gone when the main thread runs this. Listeners are looked up at that
        // later moment, so a notice still queued when Reset runs finds none of the old
        // subscribers.
        engine::Engine::Post([fromUserCenter] {
            if (OnUserAccountLogout.HasListeners()) OnUserAccountLogout(fromUserCenter);
        });
    } else if (method == "onSwitchUserAccountFinished") {
        const bool fromUserCenter = Arg<bool>(args, 0);
        User user(Arg<engine::AndroidJavaObject>(args, 1));
        // The User travels by value in the closure; its getters query the Java account only when a
        // listener calls them, on the main thread.
        engine::Engine::Post([fromUserCenter, user] {
            if (OnUserAccountSwitched.HasListeners()) OnUserAccountSwitched(fromUserCenter, user);
        });
    } else {
        return AndroidJavaProxy::Invoke(method, args);
    }
    return {};
}

// ---- Morvane

engine::Event<bool> Morvane::OnUserAccountLogout;
engine::Event<bool, const User&> Morvane::OnUserAccountSwitched;
std::unique_ptr<engine::AndroidJavaClass> Morvane::s_SdkClass;
engine::AndroidJavaObject Morvane::s_Instance;
// Set by Initialize; login, account switching and RunOnUiThread all need it.
engine::AndroidJavaObject Morvane::s_CurrentActivity;
std::shared_ptr<Morvane::MorvaneListener> Morvane::s_InitListener;

const engine::AndroidJavaClass& Morvane::sdkClass() {
    if (!s_SdkClass) s_SdkClass = std::make_unique<engine::AndroidJavaClass>(SDK_CLASS);
    return *s_SdkClass;
}

// Gate for the SDK calls made on the singleton: using one before Initialize or after Reset gives a
// logic_error instead of a call on a null handle.
const engine::AndroidJavaObject& Morvane::instance() {
    if (s_Instance.IsNull()) throw std::logic_error("Morvane: the SDK is not initialized");
    return s_Instance;
}

void Morvane::Initialize(const engine::AndroidJavaObject& activity, const std::string& gameKey) {
    // Must come first, since instance() below throws while this is null. IsInitialized tests just
    // this handle, so it turns true here and does not wait for onInitFinished.
    s_Instance = sdkClass().CallStatic<engine::AndroidJavaObject>("getInstance");
    s_CurrentActivity = activity;
    engine::AndroidJavaObject config = MorvaneConfig::Builder(activity)
                                           .SetGameKey(gameKey)
                                           .SetDebugEnabled(false)
                                           .SetOrientation(ORIENTATION)
                                           .SetPopLogoStyle(MorvaneConfig::PopLogoStyle::ONE())
                                           .SetPopWinPosition(MorvaneConfig::PopWinPosition::POS_LEFT())
                                           .Build();
    // The configuration is handed over before init starts the SDK with it.
    instance().Call("setConfig", config);
    s_InitListener = std::make_shared<MorvaneListener>();
    instance().Call("init", activity, std::static_pointer_cast<engine::AndroidJavaProxy>(s_InitListener));
}

engine::Task<Morvane::LoginResult> Morvane::LoginAsync(bool switchAccount) {
    // Each call has its own listener, so overlapping logins cannot mix their results. The
    // coroutine frame holds it for the whole wait.
    auto listener = std::make_shared<LoginListener>();
    instance().Call(switchAccount ? "switchAccount" : "login", s_CurrentActivity,
                    std::static_pointer_cast<engine::AndroidJavaProxy>(listener));
    while (!listener->isCompleted()) co_await engine::NextFrameAsync();
    // Reached only after isCompleted returned true, so the plain fields can be read without a
    // lock. The message is a further call into Java, made here and not on the SDK's callback
    // thread.
    co_return LoginResult{listener->succeed(), listener->resultCode(), GetResultMsg(listener->resultCode()),
                          listener->user()};
}

void Morvane::Logout() { instance().Call("logout"); }

bool Morvane::isLogin() { return instance().Call<bool>("isLogin"); }

// Wraps whatever account object the SDK returns; callers can test User::IsNull before asking for
// its properties.
User Morvane::currentUser() { return User(instance().Call<engine::AndroidJavaObject>("getCurrentAccount")); }

void Morvane::SetServerId(const std::string& serverId) { instance().Call("setServer", serverId); }

std::string Morvane::GetResultMsg(std::int32_t resultCode) {
    return sdkClass().CallStatic<std::string>("getResultMsg", resultCode);
}

// Android runs the action at once when the caller is already on the UI thread and queues it
// otherwise, so callers must not count on it having finished on return.
void Morvane::RunOnUiThread(std::function<void()> action) {
    s_CurrentActivity.Call("runOnUiThread", std::make_shared<engine::AndroidJavaRunnable>(std::move(action)));
}

// Clears only this side and makes no call into the SDK. Afterwards instance() throws until
// Initialize runs again, while sdkClass() recreates its handle on demand.
void Morvane::Reset() {
    s_SdkClass.reset();
    s_Instance = {};
    s_CurrentActivity = {};
    s_InitListener.reset();
    OnUserAccountLogout.RemoveAllListeners();
    OnUserAccountSwitched.RemoveAllListeners();
}

}  // namespace game::MZirv::Operate
