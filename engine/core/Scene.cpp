/*
 * Builds scenes from functions registered by name and keeps one active at a time, beside a second
 * scene whose objects outlive loads until ResetAll. LoadScene tears the old scene down, runs the
 * builder, activates the new objects and then tells the listeners. Asynchronous loads only queue a
 * name, and ProcessPendingLoads later runs them through the same path. The state sits in one
 * static store, and the active scene is created on demand, so ActiveScene never returns null.
 */
#include "engine/core/Scene.hpp"

#include <map>

#include "engine/core/Log.hpp"
#include "engine/core/detail/SceneState.hpp"

namespace engine {

Event<Scene&> SceneManager::sceneLoaded;
Event<Scene&> SceneManager::sceneUnloaded;

namespace {
struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
};

struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> dontDestroy;
    std::vector<PendingLoad> pending;
    // Above zero only while a builder runs; detail::IsBuildingScene reads it.
    int building = 0;
};

SceneState& SceneStore() {
    static SceneState s;
    return s;
}

void DestroyRoots(Scene& scene) {
    // Take the roots out first so hooks that create objects during teardown do not land here.
    for (GameObject* g : scene.GetRootGameObjects()) Object::DestroyImmediate(g);
}
}  // namespace

namespace detail {
std::vector<std::unique_ptr<GameObject>>& SceneRoots(Scene* scene);
bool IsBuildingScene() { return SceneStore().building > 0; }
}  // namespace detail

// Gives the free functions here access to Scene's private members, and pairs creating a scene or
// changing its loaded flag with a call to detail::TreeChanged.
struct SceneAccess {
    static std::vector<std::unique_ptr<GameObject>>& Roots(Scene* s) { return s->m_Roots; }
    static std::unique_ptr<Scene> Make(std::string name) {
        detail::TreeChanged();
        return std::unique_ptr<Scene>(new Scene(std::move(name)));
    }
    static void SetLoaded(Scene& s, bool l) {
        detail::TreeChanged();
        s.m_Loaded = l;
    }
};

std::vector<std::unique_ptr<GameObject>>& detail::SceneRoots(Scene* scene) {
    // Null stands for the active scene, which this may create.
    if (!scene) scene = SceneManager::ActiveScene();
    return SceneAccess::Roots(scene);
}

// The list is a copy, so roots may be added or removed while a caller walks it. The scene still
// owns the objects.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : m_Roots) out.push_back(r.get());
    return out;
}

void AsyncOperation::Complete(std::string error) {
    // The first result stands. A failed operation keeps the progress it had, and the fields are
    // set before the event so that listeners see the final state.
    if (m_Done) return;
    m_Error = std::move(error);
    if (m_Error.empty()) m_Progress = 1;
    m_Done = true;
    completed.Invoke(*this);
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    SceneStore().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) { return SceneStore().builders.count(name) > 0; }

Scene* SceneManager::ActiveScene() {
    auto& s = SceneStore();
    if (!s.active) {
        s.active = SceneAccess::Make("Untitled");
        SceneAccess::SetLoaded(*s.active, true);
    }
    return s.active.get();
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    auto& s = SceneStore();
    if (!s.dontDestroy) {
        s.dontDestroy = SceneAccess::Make("DontDestroyOnLoad");
        SceneAccess::SetLoaded(*s.dontDestroy, true);
    }
    return s.dontDestroy.get();
}

std::array<Scene*, 2> detail::LoadedScenePair() {
    Scene* active = SceneManager::ActiveScene();
    // Asks for the active scene first, since that may create it. The second entry is null until
    // DontDestroyOnLoadScene has been used.
    return {active, SceneStore().dontDestroy.get()};
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out{ActiveScene()};
    if (SceneStore().dontDestroy) out.push_back(SceneStore().dontDestroy.get());
    return out;
}

bool SceneManager::LoadScene(const std::string& name) {
    auto& s = SceneStore();
    auto it = s.builders.find(name);
    // Checked before any teardown, so an unknown name leaves the active scene as it was.
    if (it == s.builders.end()) {
        Log::Error("Scene '" + name + "' is not registered");
        return false;
    }
    if (s.active) {
        std::unique_ptr<Scene> old = std::move(s.active);
        DestroyRoots(*old);
        SceneAccess::SetLoaded(*old, false);
        // Objects created while the old scene was torn down went to a fresh default scene.
        if (s.active) DestroyRoots(*s.active);
        s.active.reset();
        // Listeners get the old scene with its roots destroyed and IsLoaded false; it is freed at
        // the end of this block, so they must not keep the reference.
        sceneUnloaded.Invoke(*old);
    }
    s.active = SceneAccess::Make(name);
    Scene& scene = *s.active;
    ++s.building;
    try {
        it->second(scene);
    } catch (...) {
        // An exception ends the builder but not the load: the objects made so far are still
        // activated, and the count is lowered below.
        LogCurrentException("Building scene '" + name + "'");
    }
    --s.building;
    for (GameObject* g : scene.GetRootGameObjects()) {
        Ref<GameObject> r(g);
        if (r) g->ActivateTree();
    }
    // Set after activation, so code run by ActivateTree still sees IsLoaded false while
    // sceneLoaded listeners see true.
    SceneAccess::SetLoaded(scene, true);
    sceneLoaded.Invoke(scene);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // The name is not checked here; an unknown one fails when the queue is processed.
    SceneStore().pending.push_back({name, op});
    return op;
}

void SceneManager::ProcessPendingLoads() {
    // The queue is taken out first, so a load requested while these run waits for the next call.
    // Queued loads run in request order, each replacing the scene before it.
    auto pending = std::move(SceneStore().pending);
    SceneStore().pending.clear();
    for (auto& p : pending) {
        if (!HasScene(p.name)) {
            p.op->Complete("Scene '" + p.name + "' is not registered");
            continue;
        }
        p.op->SetProgress(0.9f);
        LoadScene(p.name);
        p.op->Complete();
    }
}

bool SceneManager::HasPendingLoads() { return !SceneStore().pending.empty(); }

void SceneManager::ResetAll() {
    auto& s = SceneStore();
    s.pending.clear();
    if (s.active) DestroyRoots(*s.active);
    if (s.dontDestroy) DestroyRoots(*s.dontDestroy);
    // Both scenes stay in place while their roots are destroyed, so a hook asking for the active
    // scene finds the existing one.
    s.active.reset();
    s.dontDestroy.reset();
    // Scenes must be registered again before the next load.
    s.builders.clear();
    sceneLoaded.RemoveAllListeners();
    sceneUnloaded.RemoveAllListeners();
}

}  // namespace engine
