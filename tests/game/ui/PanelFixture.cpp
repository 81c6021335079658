#include "tests/game/ui/PanelFixture.hpp"

#include <algorithm>

#include "engine/android/AndroidJava.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Graphic.hpp"

namespace paneltest {

using namespace engine;

// Static, so the probe panels share them and they outlive a test. SetUp resets them each time.
std::vector<std::string> ProbePanel::s_Trace;
bool ProbePanel::s_ThrowOnShow = false;
bool ProbePanel::s_ThrowOnHide = false;
int PanelWorld::s_VisibleFrameHeight = 1080;

namespace {

// A window with a label that names the panel, so the headless screen shows it.
void Labelled(GameObject* root) {
    GameObject* window = game::MakeWindow(root);
    window->AddComponent<Image>();
    GameObject* label = GameObject::CreateUI("Title", window);
    label->AddComponent<Text>()->SetText(root->Name());
}

// Defines just enough Java for reading the visible height: the activity's mPlayer field gives a
// player, getView gives its view, getWindowVisibleDisplayFrame fills a Rect, and height reads it
// back.
void DefineAndroid() {
    AndroidRuntime::DefineClass("android.app.Activity");
    AndroidRuntime::DefineClass("engine.android.PlayerObject");
    AndroidRuntime::DefineClass("android.view.View");
    AndroidRuntime::DefineConstructor("android.graphics.Rect", [](const AndroidJavaObject& self, const JavaArgs&) {
        // The field must exist before height is called. It stays 0 until the view fills it in.
        self.Set("h", 0);
        return JavaValue{};
    });
    AndroidRuntime::DefineMethod("android.graphics.Rect", "height", [](const AndroidJavaObject& self, const JavaArgs&) {
        return JavaValue(self.Get<int>("h"));
    });
    AndroidRuntime::DefineMethod("android.view.View", "getWindowVisibleDisplayFrame",
                                 [](const AndroidJavaObject&, const JavaArgs& a) {
                                     // The wrapper refers to the caller's own Rect instance, so
                                     // writing "h" here is visible to the caller. The height is
                                     // read at call time, so a test can change it between calls.
                                     AndroidJavaObject(std::get<std::shared_ptr<detail::JavaInstance>>(a.at(0)))
                                         .Set("h", PanelWorld::s_VisibleFrameHeight);
                                     return JavaValue{};
                                 });
    AndroidJavaObject view = AndroidRuntime::NewObject("android.view.View");
    AndroidRuntime::DefineMethod(
        "engine.android.PlayerObject", "getView",
        [view](const AndroidJavaObject&, const JavaArgs&) { return JavaValue(view.Instance()); });
    AndroidJavaObject activity = AndroidRuntime::NewObject("android.app.Activity");
    activity.Set("mPlayer", AndroidRuntime::NewObject("engine.android.PlayerObject"));
    AndroidRuntime::SetCurrentActivity(activity);
}

}  // namespace

void PanelWorld::SetUp() {
    WorldTest::SetUp();
    ProbePanel::s_Trace.clear();
    ProbePanel::s_ThrowOnShow = false;
    ProbePanel::s_ThrowOnHide = false;
    s_VisibleFrameHeight = 1080;
    Screen::SetResolution(1920, 1080);
    DefineAndroid();
    game::RegisterUIFrameworkContent();
    game::Font::Register(game::UIManager::DEFAULT_FONT_NAME);
    game::RegisterPanelContent<AlphaPanel>(Labelled);
    game::RegisterPanelContent<BetaPanel>(Labelled);
    game::RegisterPanelContent<FixedPanel>(Labelled);
    game::RegisterPanelContent<PlainPanel>(Labelled);
    game::RegisterPanelContent<ForcePanel>(Labelled);
    game::RegisterPanelContent<SurvivorPanel>(Labelled);
    game::RegisterPanelContent<AnimatedPanel>(Labelled);
    // Content that loads correctly but carries no panel component, for tests of that mismatch.
    Content::Register("NotAPanel", [](GameObject* parent) { return GameObject::CreateUI("NotAPanel", parent); });
    auto root = Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
    // A single frame has to be enough to create the root; otherwise the assertion below stops the
    // test.
    Step();
    ASSERT_TRUE(root->IsDone() && root->Result().Succeeded());
    // Keeps the root alive when a test loads another scene, as the splash scene test does.
    Object::DontDestroyOnLoad(root->Result().value.Get());
    ASSERT_TRUE(game::UIManager::Available());
}

int PanelWorld::Instances(const std::string& name) { return Content::InstanceCount(name); }

bool PanelWorld::Contains(const std::vector<game::UIPanelBase*>& list, const game::UIPanelBase* panel) {
    // Compares pointers only and never dereferences them, so a null or already destroyed panel can
    // be searched for.
    return std::find(list.begin(), list.end(), panel) != list.end();
}

}  // namespace paneltest
