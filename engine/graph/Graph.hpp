// The behaviour-graph runner: action and condition tasks, the nodes that string them together
// (sequencer, selector) and the component that runs a graph on its object while it is active.
//
//   auto graph = std::make_unique<Sequencer>();
//   graph->Add(std::make_unique<ConditionNode>(std::make_unique<CheckSomething>()));
//   graph->Add(std::make_unique<ActionNode>(std::make_unique<DoSomething>()));
//   owner->SetGraph(std::move(graph));
//
// The owner ticks its graph once per frame in its Update. An action starts with OnExecute, gets
// OnUpdate each frame it runs (first in the frame it started), ends itself with EndAction and gets
// OnStop after it ended or when it is interrupted. Deactivating the owner stops the graph; activating
// it starts the graph again from its start. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/graph/Blackboard.hpp"

namespace engine {

enum class GraphStatus { Resting = 0, Running = 1, Success = 2, Failure = 3 };

class GraphTask : public BlackboardSource {
public:
    GraphTask() = default;
    GraphTask(const GraphTask&) = delete;
    GraphTask& operator=(const GraphTask&) = delete;

    Blackboard* blackboard() const override { return m_Blackboard; }
    void SetBlackboard(Blackboard* board) { m_Blackboard = board; }
    // The editor's display text.
    virtual std::string info() const;
    // Member coroutines of a task are bound to its current run: stopping the node ends them.
    LifeToken Life() const { return m_Run.Token(); }

protected:
    void RenewRun() { m_Run.Renew(); }

private:
    Blackboard* m_Blackboard = nullptr;
    Lifetime m_Run;
};

class ActionTask : public GraphTask {
public:
    GraphStatus status() const { return m_Status; }
    bool isRunning() const { return m_Status == GraphStatus::Running; }
    // Seconds of scaled time since the node started.
    float elapsedTime() const { return m_Elapsed; }

    // The runner's calls: starts a resting task or updates a running one; returns the status.
    GraphStatus Execute(float deltaTime);
    // Ends the run (interrupting a running task) with OnStop, and rests the task.
    void Stop();

protected:
    virtual void OnExecute() {}
    virtual void OnUpdate(float elapsed) { (void)elapsed; }
    virtual void OnStop() {}
    // Ends the task; a task that ended already stays as it ended.
    void EndAction(bool success = true);
    // Runs `task` as this run's work: a failure it throws is logged and ends the task with failure.
    void RunAsync(Task<void> task);

private:
    static Task<void> Watch(ActionTask* self, Task<void> work);
    GraphStatus m_Status = GraphStatus::Resting;
    float m_Elapsed = 0;
    bool m_Stopped = true;  // OnStop ran for the last run
};

class ConditionTask : public GraphTask {
public:
    // Once when the graph is set up: an error text, or nothing when all is well.
    std::optional<std::string> Init() { return OnInit(); }
    bool Check() { return OnCheck(); }

protected:
    virtual std::optional<std::string> OnInit() { return std::nullopt; }
    virtual bool OnCheck() = 0;
};

// ---- nodes ----

class GraphNode {
public:
    virtual ~GraphNode() = default;
    virtual GraphStatus Tick(float deltaTime) = 0;
    // Stops what runs below this node and rests it.
    virtual void Reset() = 0;
    // Hands the blackboard to the tasks and runs the conditions' OnInit; errors go to the log.
    virtual void Setup(Blackboard* board) = 0;
};

class ActionNode final : public GraphNode {
public:
    explicit ActionNode(std::unique_ptr<ActionTask> task) : m_Task(std::move(task)) {}
    ActionTask* task() const { return m_Task.get(); }
    GraphStatus Tick(float deltaTime) override;
    void Reset() override { m_Task->Stop(); }
    void Setup(Blackboard* board) override { m_Task->SetBlackboard(board); }

private:
    std::unique_ptr<ActionTask> m_Task;
};

// Succeeds when its condition holds, else fails; evaluated each time it is ticked.
class ConditionNode final : public GraphNode {
public:
    explicit ConditionNode(std::unique_ptr<ConditionTask> task) : m_Task(std::move(task)) {}
    ConditionTask* task() const { return m_Task.get(); }
    GraphStatus Tick(float) override { return m_Task->Check() ? GraphStatus::Success : GraphStatus::Failure; }
    void Reset() override {}
    void Setup(Blackboard* board) override;

private:
    std::unique_ptr<ConditionTask> m_Task;
};

class CompositeNode : public GraphNode {
public:
    GraphNode* Add(std::unique_ptr<GraphNode> child);
    void Reset() override;
    void Setup(Blackboard* board) override;

protected:
    // Runs the children from the current one while they end with `goOn`.
    GraphStatus Run(float deltaTime, GraphStatus goOn);
    std::vector<std::unique_ptr<GraphNode>> m_Children;
    std::size_t m_Current = 0;
};

// Its children in order until one fails.
class Sequencer final : public CompositeNode {
public:
    GraphStatus Tick(float deltaTime) override { return Run(deltaTime, GraphStatus::Success); }
};

// Its children in order until one succeeds.
class Selector final : public CompositeNode {
public:
    GraphStatus Tick(float deltaTime) override { return Run(deltaTime, GraphStatus::Failure); }
};

// Runs its graph while active: from the start each time it becomes active, to a stop when it is
// deactivated; a finished graph rests until the next activation, or with `repeat` starts over in the
// next frame.
class GraphOwner : public Component {
public:
    bool repeat = false;
    void SetGraph(std::unique_ptr<GraphNode> graph);
    GraphNode* graph() const { return m_Graph.get(); }
    Blackboard& blackboard() { return m_Blackboard; }
    GraphStatus status() const { return m_Status; }
    void StopGraph();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override { StopGraph(); }

private:
    std::unique_ptr<GraphNode> m_Graph;
    Blackboard m_Blackboard;
    GraphStatus m_Status = GraphStatus::Resting;
    bool m_Ticking = false;
    bool m_ResetPending = false;
};

}  // namespace engine
