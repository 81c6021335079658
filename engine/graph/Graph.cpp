/*
 * Runs behaviour graphs tick by tick. The owner's Update ticks the root, composites pass the tick
 * to their current child, and action nodes turn it into calls on their task. Progress lives in
 * each action's status and each composite's child index, so a Reset has to go through the whole
 * tree before it can run from its start again.
 */
#include "engine/graph/Graph.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

std::string GraphTask::info() const { return {}; }

// ---- ActionTask ----

GraphStatus ActionTask::Execute(float deltaTime) {
    if (m_Status == GraphStatus::Resting) {
        RenewRun();
        // Set before OnExecute, because EndAction is ignored unless the task is running; a task
        // that ends itself in OnExecute then gets no OnUpdate.
        m_Status = GraphStatus::Running;
        m_Elapsed = 0;
        m_Stopped = false;
        OnExecute();
    } else if (m_Status == GraphStatus::Running) {
        m_Elapsed += deltaTime;
    }
    if (m_Status == GraphStatus::Running) OnUpdate(m_Elapsed);
    return m_Status;
}

void ActionTask::Stop() {
    if (!m_Stopped) {
        // Marked before the call, so a Stop made from within OnStop does not run it twice.
        m_Stopped = true;
        OnStop();
    }
    RenewRun();
    m_Status = GraphStatus::Resting;
}

void ActionTask::EndAction(bool success) {
    if (m_Status != GraphStatus::Running) return;
    m_Status = success ? GraphStatus::Success : GraphStatus::Failure;
}

void ActionTask::RunAsync(Task<void> task) { Watch(this, std::move(task)).Forget(); }

Task<void> ActionTask::Watch(ActionTask* self, Task<void> work) {
    // Bound to this run through `self`, so a stopped node hears nothing of it.
    try {
        // Work that completes does not end the action: the task still has to call EndAction, or it
        // stays running.
        co_await work;
    } catch (const OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        Log::Error(std::string("Graph task failed: ") + e.what());
        self->EndAction(false);
    }
}

// ---- nodes ----

GraphStatus ActionNode::Tick(float deltaTime) {
    GraphStatus status = m_Task->Execute(deltaTime);
    // Stop rests the task, so the next tick starts it anew; the status was saved first because
    // Stop overwrites it.
    if (status == GraphStatus::Success || status == GraphStatus::Failure) m_Task->Stop();
    return status;
}

void ConditionNode::Setup(Blackboard* board) {
    m_Task->SetBlackboard(board);
    if (auto error = m_Task->Init()) Log::Error(*error);
}

GraphNode* CompositeNode::Add(std::unique_ptr<GraphNode> child) {
    m_Children.push_back(std::move(child));
    return m_Children.back().get();
}

void CompositeNode::Reset() {
    for (auto& child : m_Children) child->Reset();
    m_Current = 0;
}

void CompositeNode::Setup(Blackboard* board) {
    for (auto& child : m_Children) child->Setup(board);
}

GraphStatus CompositeNode::Run(float deltaTime, GraphStatus goOn) {
    // Resumes at the child that was running, so a condition ahead of a running action is not
    // checked again until the composite starts over.
    while (m_Current < m_Children.size()) {
        GraphStatus status = m_Children[m_Current]->Tick(deltaTime);
        if (status == GraphStatus::Running) return status;
        if (status != goOn) {
            m_Current = 0;
            return status;
        }
        ++m_Current;
        // A child started later in this tick has had no time yet.
        deltaTime = 0;
    }
    // Also reached with no children: an empty sequencer succeeds and an empty selector fails.
    m_Current = 0;
    return goOn;
}

// ---- GraphOwner ----

void GraphOwner::SetGraph(std::unique_ptr<GraphNode> graph) {
    StopGraph();
    m_Graph = std::move(graph);
    if (!m_Graph) return;
    m_Graph->Setup(&m_Blackboard);
    if (IsActiveAndEnabled()) m_Status = GraphStatus::Running;
}

void GraphOwner::StopGraph() {
    m_Status = GraphStatus::Resting;
    // A task that restarts the owner from inside the tick: the graph is reset once the tick is over.
    if (m_Ticking) m_ResetPending = true;
    else if (m_Graph) m_Graph->Reset();
}

void GraphOwner::OnEnable() {
    if (m_Graph) m_Status = GraphStatus::Running;
}

void GraphOwner::Update() {
    if (!m_Graph || m_Status != GraphStatus::Running) return;
    m_Ticking = true;
    GraphStatus status = m_Graph->Tick(Time::DeltaTime());
    m_Ticking = false;
    if (m_ResetPending) {
        m_ResetPending = false;
        m_Graph->Reset();
        // A stop asked for during the tick restarts an active owner's graph, whatever the tick
        // returned and whether or not repeat is set.
        m_Status = IsActiveAndEnabled() ? GraphStatus::Running : GraphStatus::Resting;
        return;
    }
    m_Status = status;
    if (m_Status == GraphStatus::Running) return;
    m_Graph->Reset();
    if (repeat) m_Status = GraphStatus::Running;
}

}  // namespace engine
