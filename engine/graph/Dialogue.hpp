// The dialogue-graph runtime: whether a dialogue runs now, and the controller that plays a scene's
// dialogue graph over its blackboard when started (the plot to tell is the variable "PlotId").
#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/graph/Blackboard.hpp"

namespace engine {

class GraphNode;

class Dialogue {
public:
    static bool isDialogueRunning() { return s_Running; }
    // Set by the dialogue runtime (and by tests) when a dialogue starts and ends.
    static void SetDialogueRunning(bool running) { s_Running = running; }

private:
    static bool s_Running;
};

// Plays its graph from the start on StartDialogue, one tick a frame, until the graph ends; nothing
// runs before the first start. Deactivating it stops the dialogue.
class DialogueTreeController : public Component {
public:
    static constexpr const char* PLOT_ID = "PlotId";

    DialogueTreeController();
    ~DialogueTreeController() override;
    Blackboard& blackboard() { return m_Blackboard; }
    void SetGraph(std::unique_ptr<GraphNode> graph);
    GraphNode* graph() const { return m_Graph.get(); }
    // Starts the graph from its beginning (a running dialogue starts over).
    void StartDialogue();
    void StopDialogue();
    bool isRunning() const { return m_Running; }
    int startCount() const { return m_StartCount; }

protected:
    void Update() override;
    void OnDisable() override { StopDialogue(); }

private:
    void End();
    std::unique_ptr<GraphNode> m_Graph;
    Blackboard m_Blackboard;
    bool m_Running = false;
    int m_StartCount = 0;
};

}  // namespace engine
