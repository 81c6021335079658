// Scenes built by registered builder functions, and the scene manager that loads them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

class Scene {
public:
    const std::string& Name() const { return m_Name; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int RootCount() const { return static_cast<int>(m_Roots.size()); }
    bool IsLoaded() const { return m_Loaded; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Object;
    friend struct SceneAccess;
    explicit Scene(std::string name) : m_Name(std::move(name)) {}
    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
    bool m_Loaded = false;
};

// Progress of a load that completes over frames.
class AsyncOperation {
public:
    float Progress() const { return m_Progress; }
    bool IsDone() const { return m_Done; }
    bool Succeeded() const { return m_Done && m_Error.empty(); }
    const std::string& Error() const { return m_Error; }
    Event<const AsyncOperation&> completed;

    void SetProgress(float p) { m_Progress = p; }
    void Complete(std::string error = {});

private:
    float m_Progress = 0;
    bool m_Done = false;
    std::string m_Error;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // The builder creates the scene's objects; their Awake/OnEnable run after it returns.
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Loads at the start of the next frame; unknown names fail the operation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads now; returns false for an unknown name.
    static bool LoadScene(const std::string& name);
    static Scene* ActiveScene();
    static Scene* DontDestroyOnLoadScene();
    static std::vector<Scene*> LoadedScenes();

    static Event<Scene&> sceneLoaded;
    static Event<Scene&> sceneUnloaded;

    // Called by the frame loop and by Engine::Reset.
    static void ProcessPendingLoads();
    static bool HasPendingLoads();
    static void ResetAll();
};

}  // namespace engine
