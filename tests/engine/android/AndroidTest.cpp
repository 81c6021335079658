#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/android/AndroidJava.hpp"
#include "engine/android/Permission.hpp"
#include "engine/core/Engine.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {

class AndroidTest : public testsupport::WorldTest {};

TEST_F(AndroidTest, UnregisteredMembersFailWithTheJavaException) {
    AndroidRuntime::DefineClass("android.app.Activity");
    AndroidRuntime::SetCurrentActivity(AndroidRuntime::NewObject("android.app.Activity"));
    AndroidJavaObject activity = AndroidRuntime::CurrentActivity();
    ASSERT_FALSE(activity.IsNull());
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* javaClass;
    };
    // Each case misses at a different stage: an unknown member of a known class, an unknown class,
    // a null object, or a proxy that does not override Invoke. The version class must not be
    // registered at this point, or its case would not fail with ClassNotFoundException.
    const Case cases[] = {
        {"method", [&] { activity.Call<bool>("isSplashEnded"); }, "java.lang.NoSuchMethodError"},
        {"static", [] { AndroidJavaClass("android.app.Activity").CallStatic<int>("nothing"); },
         "java.lang.NoSuchMethodError"},
        {"class", [] { AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"); },
         "java.lang.ClassNotFoundException"},
        {"field", [&] { activity.Get<int>("height"); }, "java.lang.NoSuchFieldError"},
        {"null", [] { AndroidJavaObject().Call("run"); }, "java.lang.NullPointerException"},
        {"proxy", [] { AndroidJavaProxy("x.Listener").Invoke("onDone", {}); }, "java.lang.NoSuchMethodError"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Reached only when the call returns normally, so a lookup that quietly yields a
            // default value fails the test.
            ADD_FAILURE() << "no exception";
        } catch (const AndroidJavaException& e) {
            EXPECT_EQ(e.JavaClassName(), c.javaClass);
        }
    }
}

TEST_F(AndroidTest, RegisteredStaticAndInstanceMethodsReceiveTheirArguments) {
    AndroidRuntime::SetStaticField("android.os.Build$VERSION", "SDK_INT", 33);
    AndroidRuntime::DefineStaticMethod("sdk.Main", "getResultMsg", [](const JavaArgs& a) {
        return JavaValue("code " + std::to_string(std::get<int>(a.at(0))));
    });
    // The constructor creates the field by setting it, so reading bottom works right after
    // construction and gives 0.
    AndroidRuntime::DefineConstructor("android.graphics.Rect", [](const AndroidJavaObject& self, const JavaArgs&) {
        self.Set("bottom", 0);
        return JavaValue{};
    });
    AndroidRuntime::DefineMethod("android.graphics.Rect", "set", [](const AndroidJavaObject& self, const JavaArgs& a) {
        self.Set("bottom", std::get<int>(a.at(1)));
        return JavaValue(std::get<std::string>(a.at(0)) + "!");
    });
    // Hands back the instance itself, which lets the test check that an object survives the round
    // trip with its identity intact.
    AndroidRuntime::DefineMethod("android.graphics.Rect", "self", [](const AndroidJavaObject& self, const JavaArgs&) {
        return JavaValue(self.Instance());
    });
    // The return type is spelled out because a body that only throws would be deduced as void and
    // not fit the handler.
    AndroidRuntime::DefineMethod(
        "android.graphics.Rect", "fail",
        [](const AndroidJavaObject&, const JavaArgs&) -> JavaValue { throw std::runtime_error("not installed"); });

    EXPECT_EQ(AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"), 33);
    EXPECT_EQ(AndroidJavaClass("sdk.Main").CallStatic<std::string>("getResultMsg", 7), "code 7");
    AndroidJavaObject rect("android.graphics.Rect");
    EXPECT_EQ(rect.Get<int>("bottom"), 0);
    EXPECT_EQ(rect.Call<std::string>("set", "top", 99), "top!");
    EXPECT_EQ(rect.Get<int>("bottom"), 99);
    EXPECT_EQ(rect.Get<std::int64_t>("bottom"), 99) << "widened as Java does";
    // An int may be read as a wider integer, but there is no conversion to text, so this read
    // throws.
    EXPECT_THROW(rect.Get<std::string>("bottom"), AndroidJavaException);
    EXPECT_EQ(rect.Call<AndroidJavaObject>("self"), rect);
    try {
        rect.Call("fail");
        ADD_FAILURE();
    } catch (const AndroidJavaException& e) {
        // The handler's plain runtime_error reaches the caller as a Java exception with its text
        // preserved.
        EXPECT_NE(std::string(e.what()).find("not installed"), std::string::npos);
    }
}

TEST_F(AndroidTest, ProxiesAreCalledOnTheJavaThreadAndMarshalToTheMainThread) {
    struct Listener : AndroidJavaProxy {
        Listener() : AndroidJavaProxy("sdk.LoginListener") {}
        // Written on the SDK thread and read on the test's thread, hence atomic. The plain
        // mainSeen needs no such care, as the posted function sets it on the main thread.
        std::atomic<bool> done{false};
        bool mainSeen = false;
        JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
            // Other method names go to the base class, which reports them as missing.
            if (method != "onLoginFinished") return AndroidJavaProxy::Invoke(method, args);
            bool ok = std::get<bool>(args.at(0));
            // The posted function keeps a bare pointer to the listener, so the listener must live
            // until the next Step has run it.
            Engine::Post([this, ok] { mainSeen = ok && Engine::IsMainThread(); });
            done.store(true, std::memory_order_release);
            return {};
        }
    };
    std::thread sdkThread;
    AndroidRuntime::DefineStaticMethod("sdk.Main", "login", [&](const JavaArgs& a) {
        auto proxy = std::get<std::shared_ptr<AndroidJavaProxy>>(a.at(0));
        // The proxy is captured by value, so the thread holds its own share of the listener.
        sdkThread = std::thread([proxy] { proxy->Invoke("onLoginFinished", {true, 0}); });
        return JavaValue{};
    });
    auto listener = std::make_shared<Listener>();
    AndroidJavaClass("sdk.Main").CallStatic("login", listener);
    // After the join the callback has surely run, yet the posted work still waits for Step. That
    // makes the next two checks independent of thread timing.
    sdkThread.join();
    EXPECT_TRUE(listener->done.load(std::memory_order_acquire));
    EXPECT_FALSE(listener->mainSeen);
    Step();
    EXPECT_TRUE(listener->mainSeen);

    bool ran = false;
    AndroidJavaRunnable runnable([&] { ran = true; });
    runnable.Invoke("run", {});
    // A runnable runs its function at once on the calling thread, so no Step is needed.
    EXPECT_TRUE(ran);
}

TEST_F(AndroidTest, PermissionRequestsAreKeptInOrderUntilTheWorldResets) {
    Permission::RequestUserPermission("android.permission.READ_PHONE_STATE");
    Permission::RequestUserPermission("android.permission.CAMERA");
    EXPECT_EQ(Permission::Requested(),
              (std::vector<std::string>{"android.permission.READ_PHONE_STATE", "android.permission.CAMERA"}));
    // Resetting the engine also clears the recorded requests, so they do not leak into a later
    // world.
    Engine::Reset(EngineOptions{.manualClock = true, .echoLog = false});
    EXPECT_TRUE(Permission::Requested().empty());
}

}  // namespace
