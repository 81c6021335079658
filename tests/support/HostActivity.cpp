#include "tests/support/HostActivity.hpp"

#include <memory>
#include <variant>

#include "engine/android/AndroidJava.hpp"

namespace testsupport {

void DefineUiThreadAndWindow(const char* activityClass) {
    engine::AndroidRuntime::DefineMethod(
        activityClass, "runOnUiThread", [](const engine::AndroidJavaObject&, const engine::JavaArgs& a) {
            // A call without arguments throws from at(0), and one whose first argument is not a
            // proxy throws from std::get.
            std::get<std::shared_ptr<engine::AndroidJavaProxy>>(a.at(0))->Invoke("run", {});
            return engine::JavaValue{};
        });
    engine::AndroidRuntime::DefineClass("android.view.Window");
    engine::AndroidJavaObject window = engine::AndroidRuntime::NewObject("android.view.Window");
    engine::AndroidRuntime::DefineMethod(activityClass, "getWindow",
                                         [window](const engine::AndroidJavaObject&, const engine::JavaArgs&) {
                                             return engine::JavaValue(window.Instance());
                                         });
    // The window answers with itself: capturing it in its own class would keep both alive for ever.
    engine::AndroidRuntime::DefineMethod("android.view.Window", "getAttributes",
                                         [](const engine::AndroidJavaObject& self, const engine::JavaArgs&) {
                                             return engine::JavaValue(self.Instance());
                                         });
    engine::AndroidRuntime::DefineMethod(
        "android.view.Window", "setAttributes",
        [](const engine::AndroidJavaObject&, const engine::JavaArgs&) { return engine::JavaValue{}; });
}

}  // namespace testsupport
