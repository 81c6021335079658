/*
 * Runs the device helpers against an imitation of Android's Java side that the fixtures assemble
 * from classes, methods and fields registered with AndroidRuntime. SystemUtils calls reach the
 * registered lambdas, which answer with prepared objects or record what they were given, and the
 * tests then check results, logs and recorded values. FileUtils is tested on a real directory
 * tree. The keyboard fixture extends the base one with a dialog, its views and a small canvas;
 * there the control path also runs backwards, from a touch listener the fixer installed to the
 * game's buttons.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/AndroidJava.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Input.hpp"
#include "game/app/AndroidKeyboardFixer.hpp"
#include "game/app/FileUtils.hpp"
#include "game/app/SystemUtils.hpp"
#include "tests/support/UiBuilder.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace engine;
using game::FileUtils;
using game::SystemUtils;

const char* ACTIVITY = "test.Activity";
const char* PACKAGE_MANAGER = "android.content.pm.PackageManager";

// Stands in for Java methods whose result does not matter; the empty JavaValue serves as void or
// null.
JavaValue Nothing(const AndroidJavaObject&, const JavaArgs&) { return {}; }

// Sets up a current activity with hardly any methods. Each test defines the ones it needs, so a
// method left undefined plays the part of a device that cannot answer.
class DeviceBridgeTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // SystemUtils and the ignore list hold static state, so both are cleared before and after
        // each test to keep one test's settings out of the next.
        SystemUtils::Reset();
        game::AndroidKeyboardFixer::ignoreHideKeyboardObjects.clear();
        for (const char* c :
             {ACTIVITY, PACKAGE_MANAGER, "android.content.Intent", "android.content.pm.PackageInfo",
              "android.content.ContentResolver", "android.os.PowerManager", "android.view.Window",
              "android.view.WindowManager$LayoutParams", "test.PlayerView", "android.app.Dialog", "android.view.View",
              "android.widget.LinearLayout", "android.view.ViewGroup$LayoutParams", "android.view.MotionEvent"})
            AndroidRuntime::DefineClass(c);
        activity = AndroidRuntime::NewObject(ACTIVITY);
        AndroidRuntime::SetCurrentActivity(activity);
        // The Android UI thread runs what it is handed at once.
        AndroidRuntime::DefineMethod(ACTIVITY, "runOnUiThread", [this](const AndroidJavaObject&, const JavaArgs& a) {
            ++uiThreadRuns;
            // The runnable arrives as a proxy, and running it inside the call means its effects
            // can be checked as soon as the tested function returns.
            std::get<std::shared_ptr<AndroidJavaProxy>>(a.at(0))->Invoke("run", {});
            return JavaValue{};
        });
    }
    void TearDown() override {
        SystemUtils::Reset();
        game::AndroidKeyboardFixer::ignoreHideKeyboardObjects.clear();
        WorldTest::TearDown();
    }
    // A package manager that knows the packages in `installed`; "com.app" has a launch intent.
    void DefinePackages(std::vector<std::string> installed) {
        AndroidRuntime::DefineMethod(ACTIVITY, "getPackageManager", [](const AndroidJavaObject&, const JavaArgs&) {
            return JavaValue(AndroidRuntime::NewObject(PACKAGE_MANAGER).Instance());
        });
        AndroidRuntime::DefineMethod(PACKAGE_MANAGER, "getLaunchIntentForPackage",
                                     [](const AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
                                         // The empty value is Java's null, which is what Android
                                         // returns for a package that has nothing to launch.
                                         if (std::get<std::string>(a.at(0)) != "com.app") return {};
                                         auto intent = AndroidRuntime::NewObject("android.content.Intent");
                                         // Kept as a field on the intent so that startActivity
                                         // below can read back which package was launched.
                                         intent.Set("package", std::get<std::string>(a.at(0)));
                                         return intent.Instance();
                                     });
        AndroidRuntime::DefineMethod(PACKAGE_MANAGER, "getPackageInfo",
                                     [installed](const AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
                                         const auto& id = std::get<std::string>(a.at(0));
                                         // Android reports an unknown package by throwing rather
                                         // than by returning null, so the stub throws too.
                                         if (std::ranges::find(installed, id) == installed.end())
                                             throw std::runtime_error("NameNotFoundException: " + id);
                                         return AndroidRuntime::NewObject("android.content.pm.PackageInfo").Instance();
                                     });
        AndroidRuntime::DefineMethod(ACTIVITY, "startActivity", [this](const AndroidJavaObject&, const JavaArgs& a) {
            started.push_back(AndroidJavaObject(std::get<std::shared_ptr<detail::JavaInstance>>(a.at(0)))
                                  .Get<std::string>("package"));
            return JavaValue{};
        });
    }

    AndroidJavaObject activity;
    int uiThreadRuns = 0;
    // Package names in the order their intents were handed to startActivity.
    std::vector<std::string> started;
};

TEST_F(DeviceBridgeTest, OpenAppStartsOnlyAPackageWithALaunchIntent) {
    // Both packages are installed, so only the missing launch intent can explain the refusal of
    // com.service.
    DefinePackages({"com.app", "com.service"});
    EXPECT_TRUE(SystemUtils::OpenApp("com.app"));
    EXPECT_FALSE(SystemUtils::OpenApp("com.service"));
    EXPECT_EQ(started, std::vector<std::string>{"com.app"});
    // A package without a launch intent is a plain false and must not be logged as an error.
    EXPECT_EQ(log.ErrorCount(), 0);

    // Replaces the working package manager with one that throws. OpenApp has to catch this, log it
    // once as an exception and return false.
    AndroidRuntime::DefineMethod(
        ACTIVITY, "getPackageManager",
        [](const AndroidJavaObject&, const JavaArgs&) -> JavaValue { throw std::runtime_error("dead"); });
    EXPECT_FALSE(SystemUtils::OpenApp("com.app"));
    EXPECT_EQ(log.Count(LogType::Exception), 1);
}

TEST_F(DeviceBridgeTest, AnAppThatIsNotInstalledIsReportedAsAnException) {
    DefinePackages({"com.app"});
    EXPECT_TRUE(SystemUtils::IsAppInstalled("com.app"));
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_FALSE(SystemUtils::IsAppInstalled("com.other"));
    EXPECT_EQ(log.Count(LogType::Exception), 1);
    // The logged exception must carry the package name, which comes from the message thrown by the
    // getPackageInfo stub.
    EXPECT_TRUE(log.Contains("com.other"));
}

TEST_F(DeviceBridgeTest, BrightnessReadsTheSystemSettingOnAPhone) {
    Screen::SetBrightness(0.25f);
    EXPECT_FLOAT_EQ(SystemUtils::systemBrightness(), 0.25f) << "off a phone: the engine's brightness";

    // From here on the Android path is taken, and each definition that follows supplies one more
    // piece that it reads.
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_FLOAT_EQ(SystemUtils::systemBrightness(), 0.25f) << "no content resolver: the fallback";
    AndroidRuntime::DefineMethod(ACTIVITY, "getContentResolver", [](const AndroidJavaObject&, const JavaArgs&) {
        return JavaValue(AndroidRuntime::NewObject("android.content.ContentResolver").Instance());
    });
    AndroidRuntime::DefineStaticMethod("android.provider.Settings$System", "getInt", [](const JavaArgs& a) {
        // The second argument is the name of the setting; the first is the content resolver.
        EXPECT_EQ(std::get<std::string>(a.at(1)), "screen_brightness");
        return JavaValue(128);
    });
    // No power manager is defined yet, so the raw value is divided by 255: 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(SystemUtils::systemBrightness(), 0.502f, 0.001f) << "128 of the default 255";
    AndroidRuntime::DefineMethod(ACTIVITY, "getSystemService", [](const AndroidJavaObject&, const JavaArgs&) {
        auto power = AndroidRuntime::NewObject("android.os.PowerManager");
        // Replaces 255 as the full-brightness value, so the same raw 128 now gives 128 / 160 =
        // 0.8.
        power.Set("BRIGHTNESS_ON", 160);
        return JavaValue(power.Instance());
    });
    EXPECT_FLOAT_EQ(SystemUtils::systemBrightness(), 0.8f);
}

TEST_F(DeviceBridgeTest, SetBrightnessWritesTheWindowAttributesOnTheUiThread) {
    auto window = AndroidRuntime::NewObject("android.view.Window");
    // One shared instance is returned by every getAttributes call, so the test can read the value
    // that was written, and setAttributes must be handed this same object.
    auto attributes = AndroidRuntime::NewObject("android.view.WindowManager$LayoutParams");
    int applied = 0;
    AndroidRuntime::DefineMethod(ACTIVITY, "getWindow", [window](const AndroidJavaObject&, const JavaArgs&) {
        return JavaValue(window.Instance());
    });
    AndroidRuntime::DefineMethod(
        "android.view.Window", "getAttributes",
        [attributes](const AndroidJavaObject&, const JavaArgs&) { return JavaValue(attributes.Instance()); });
    AndroidRuntime::DefineMethod(
        "android.view.Window", "setAttributes", [&](const AndroidJavaObject&, const JavaArgs& a) {
            EXPECT_EQ(AndroidJavaObject(std::get<std::shared_ptr<detail::JavaInstance>>(a.at(0))), attributes);
            ++applied;
            return JavaValue{};
        });
    SystemUtils::SetBrightness(0.6f);
    EXPECT_FLOAT_EQ(attributes.Get<float>("screenBrightness"), 0.6f);
    // The negative value has to pass through unchanged and not be clamped to the 0 to 1 range.
    SystemUtils::SetBrightness(-1);
    EXPECT_FLOAT_EQ(attributes.Get<float>("screenBrightness"), -1.0f) << "back to the system setting";
    EXPECT_EQ(applied, 2);
    // Each call makes exactly one trip to the UI thread, where Android requires window changes to
    // be made.
    EXPECT_EQ(uiThreadRuns, 2);
}

TEST_F(DeviceBridgeTest, SdkVersionMultiWindowAndSleepFallBackWhenUnreadable) {
    // Neither SDK_INT nor isInMultiWindowMode exists yet, so the calls give 0 and false instead of
    // letting an exception out.
    EXPECT_EQ(SystemUtils::GetAndroidSDKVersion(), 0);
    EXPECT_FALSE(SystemUtils::isInMultiWindowMode());
    AndroidRuntime::SetStaticField("android.os.Build$VERSION", "SDK_INT", 33);
    AndroidRuntime::DefineMethod(ACTIVITY, "isInMultiWindowMode",
                                 [](const AndroidJavaObject&, const JavaArgs&) { return JavaValue(true); });
    EXPECT_EQ(SystemUtils::GetAndroidSDKVersion(), 33);
    EXPECT_TRUE(SystemUtils::isInMultiWindowMode());

    SystemUtils::SetAutoSleep(true);
    // After a reset, with no time set, 20 is the timeout used.
    EXPECT_EQ(Screen::SleepTimeout(), 20);
    SystemUtils::SetAutoSleepTime(45);
    SystemUtils::SetAutoSleep(true);
    EXPECT_EQ(Screen::SleepTimeout(), 45);
    // AutoInit turns auto sleep off even though it was on with 45 set; off shows up as a timeout
    // of -1.
    SystemUtils::AutoInit();
    EXPECT_FALSE(SystemUtils::autoSleep());
    EXPECT_EQ(Screen::SleepTimeout(), -1);
}

TEST_F(DeviceBridgeTest, TraversalVisitsFilesBeforeSubDirectoriesDepthFirst) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(DataPath()) / "tree";
    FileUtils::CheckDirectory((root / "b" / "deep").string());
    FileUtils::CheckDirectory((root / "a").string());
    FileUtils::CheckDirectory((root / "a").string());  // exists already: nothing happens
    // Created out of order, so the sequence expected below cannot simply be the order of creation.
    for (const char* f : {"z.txt", "m.log", "README", "a/2.txt", "a/1.txt", "b/deep/x.txt", "b/y.log"})
        std::ofstream(root / f) << f;
    std::vector<std::string> seen;
    auto collect = [&](const std::string& path) { seen.push_back(fs::relative(path, root).generic_string()); };

    // Names are ordered by character code, which puts README ahead of the lower-case names. Files
    // come before folders at every level, so b/y.log precedes b/deep/x.txt although "deep" sorts
    // before "y.log".
    FileUtils::TraversalDirectory(root.string(), collect);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"README", "m.log", "z.txt", "a/1.txt", "a/2.txt", "b/y.log", "b/deep/x.txt"}));
    seen.clear();
    // With false as the last argument the walk stays in the root, so the matching files under a
    // and b/deep are left out.
    FileUtils::TraversalDirectory(root.string(), "*.txt", collect, false);
    EXPECT_EQ(seen, std::vector<std::string>{"z.txt"});
    seen.clear();
    // The question mark matches one character and the pattern is applied to the file name alone,
    // which is why b/y.log matches despite its folder.
    FileUtils::TraversalDirectory(root.string(), "?.log", collect, true);
    EXPECT_EQ(seen, (std::vector<std::string>{"m.log", "b/y.log"}));
    seen.clear();
    // A missing root yields no visits and no exception.
    FileUtils::TraversalDirectory((root / "missing").string(), collect);
    EXPECT_TRUE(seen.empty());
    // A null callback must be accepted; the test passes if this returns normally.
    FileUtils::TraversalDirectory(root.string(), "*.*", nullptr, true);
}

// The keyboard's input dialog over the game: a decor view whose first child is the dialog's content.
class KeyboardFixerTest : public DeviceBridgeTest {
protected:
    // Builds the chain the fixer has to follow: the activity's mPlayer field, its
    // mSoftInputDialog, the dialog's window, the decor view and that view's child. The base SetUp
    // must run first because it creates the activity that the fields are set on.
    void SetUp() override {
        DeviceBridgeTest::SetUp();
        // Fixes the coordinates used by the tests: the canvas centre is 960, 540, and Touch flips
        // y against the height 1080.
        Screen::SetResolution(1920, 1080);
        auto player = AndroidRuntime::NewObject("test.PlayerView");
        auto dialog = AndroidRuntime::NewObject("android.app.Dialog");
        auto window = AndroidRuntime::NewObject("android.view.Window");
        decor = AndroidRuntime::NewObject("android.view.View");
        child = AndroidRuntime::NewObject("android.widget.LinearLayout");
        auto params = AndroidRuntime::NewObject("android.view.ViewGroup$LayoutParams");
        activity.Set("mPlayer", player);
        player.Set("mSoftInputDialog", dialog);
        // Makes a stub that returns the same object on every call; the object is captured by
        // value, so the stub outlives this function's locals.
        auto returns = [](AndroidJavaObject o) {
            return [o](const AndroidJavaObject&, const JavaArgs&) { return JavaValue(o.Instance()); };
        };
        AndroidRuntime::DefineMethod("android.app.Dialog", "getWindow", returns(window));
        AndroidRuntime::DefineMethod("android.view.Window", "getDecorView", returns(decor));
        AndroidRuntime::DefineMethod("android.view.View", "getChildAt", returns(child));
        AndroidRuntime::DefineMethod("android.view.View", "setOnTouchListener",
                                     [this](const AndroidJavaObject&, const JavaArgs& a) {
                                         // Kept so that Touch can play the part of Android and
                                         // call the listener directly.
                                         listener = std::get<std::shared_ptr<AndroidJavaProxy>>(a.at(0));
                                         return JavaValue{};
                                     });
        AndroidRuntime::DefineMethod("android.view.View", "getWindowVisibleDisplayFrame", Nothing);
        // The width is also the expected shift: moving the content by its own 720 pixels puts it
        // beside its old place.
        AndroidRuntime::DefineMethod("android.widget.LinearLayout", "getWidth",
                                     [](const AndroidJavaObject&, const JavaArgs&) { return JavaValue(720); });
        AndroidRuntime::DefineMethod("android.widget.LinearLayout", "setTranslationX",
                                     [this](const AndroidJavaObject&, const JavaArgs& a) {
                                         translation = std::get<float>(a.at(0));
                                         return JavaValue{};
                                     });
        AndroidRuntime::DefineMethod("android.widget.LinearLayout", "getLayoutParams", returns(params));
        AndroidRuntime::DefineMethod("android.widget.LinearLayout", "setLayoutParams", Nothing);
        AndroidRuntime::DefineClass("android.graphics.Rect");
        // The three event getters read the fields of the event they are called on, so one
        // definition serves every event that Touch creates.
        AndroidRuntime::DefineMethod(
            "android.view.MotionEvent", "getAction",
            [](const AndroidJavaObject& self, const JavaArgs&) { return self.GetValue("action"); });
        AndroidRuntime::DefineMethod("android.view.MotionEvent", "getRawX",
                                     [](const AndroidJavaObject& self, const JavaArgs&) { return self.GetValue("x"); });
        AndroidRuntime::DefineMethod("android.view.MotionEvent", "getRawY",
                                     [](const AndroidJavaObject& self, const JavaArgs&) { return self.GetValue("y"); });

        GameObject* canvas = testsupport::MakeCanvas("Canvas");
        button = testsupport::MakeButton("Button", canvas, "OK", {0, 0});
        listenerId = button->onClick.AddListener([this] { ++clicks; });
        // An offset of 600 from the centre puts this object at 1560, 540, which is the point
        // touched in the selection test.
        keep = testsupport::MakeRect("KeepOpen", canvas, {600, 0}, {200, 200});
        keep->AddComponent<Image>();
        GameObject::Create("KeyboardFixer")->AddComponent<game::AndroidKeyboardFixer>();
        Step();
    }
    void TearDown() override {
        TouchScreenKeyboard::Reset();
        DeviceBridgeTest::TearDown();
    }
    void OpenKeyboard() {
        // Input hiding is set before opening, so the keyboard has it from its first frame.
        TouchScreenKeyboard::SetHideInput(true);
        // Held in a member so that the keyboard object lives on after this helper returns.
        keyboard = TouchScreenKeyboard::Open("");
        Step();
    }
    // A press at game screen coordinates, delivered as Android raw coordinates (origin at the top).
    bool Touch(Vector2 gamePoint, int action = 0) {
        // Needs the listener, so OpenKeyboard must come first. In Android's numbering action 0 is
        // a press and 1 a release.
        auto event = AndroidRuntime::NewObject("android.view.MotionEvent");
        event.Set("action", action);
        event.Set("x", gamePoint.x);
        // Raw y grows downwards and game y upwards, so a game y of 100 is sent as 980.
        event.Set("y", 1080 - gamePoint.y);
        JavaValue consumed = listener->Invoke("onTouch", {decor.Instance(), event.Instance()});
        // Steps once so that the outcome of the touch can be checked on return.
        Step();
        return std::get<bool>(consumed);
    }

    AndroidJavaObject decor;
    AndroidJavaObject child;
    std::shared_ptr<AndroidJavaProxy> listener;
    float translation = 0;
    Button* button = nullptr;
    Subscription listenerId;
    GameObject* keep = nullptr;
    int clicks = 0;
    std::shared_ptr<TouchScreenKeyboard> keyboard;
};

TEST_F(KeyboardFixerTest, TheDialogMovesAsideAndATouchClicksTheButtonUnderIt) {
    OpenKeyboard();
    ASSERT_TRUE(listener) << "the listener is installed on the dialog";
    EXPECT_FLOAT_EQ(translation, 720.0f);
    // One opening of the keyboard costs a single trip to the UI thread, covering both the listener
    // and the shift.
    EXPECT_EQ(uiThreadRuns, 1);
    EXPECT_FALSE(Touch({960, 540})) << "the touch is never consumed";
    EXPECT_EQ(clicks, 1);
    Touch({960, 540}, 1);
    EXPECT_EQ(clicks, 1) << "only presses are replayed";
}

TEST_F(KeyboardFixerTest, EmptySpaceClearsTheSelectionAndAnIgnoredObjectKeepsIt) {
    game::AndroidKeyboardFixer::ignoreHideKeyboardObjects.push_back(keep);
    OpenKeyboard();
    ASSERT_TRUE(listener);
    // Selected after the keyboard is open, so a change seen below comes from the touches.
    EventSystem::SetSelectedGameObject(button->GetGameObject());
    Touch({1560, 540});
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), button->GetGameObject()) << "the ignored object keeps it";
    // Neither the button nor the ignored object lies at this point, so the selection is dropped.
    Touch({100, 100});
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
    // Neither touch landed on the button, so the selection changes came without a click.
    EXPECT_EQ(clicks, 0);
}

}  // namespace
