/*
 * Plays one dialogue graph per controller and mirrors its state in the process-wide running flag.
 * Update ticks the graph until it ends, with success or failure alike, then rewinds it for the
 * next start.
 */
#include "engine/graph/Dialogue.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/graph/Graph.hpp"

namespace engine {

bool Dialogue::s_Running = false;

namespace {
const ResetHook s_DialogueReset{"Dialogue", [] { Dialogue::SetDialogueRunning(false); }};
}  // namespace

DialogueTreeController::DialogueTreeController() = default;
DialogueTreeController::~DialogueTreeController() {
    // An idle controller leaves the shared flag alone, since another one may have set it.
    if (m_Running) Dialogue::SetDialogueRunning(false);
}

void DialogueTreeController::SetGraph(std::unique_ptr<GraphNode> graph) {
    StopDialogue();
    m_Graph = std::move(graph);
    if (m_Graph) m_Graph->Setup(&m_Blackboard);
}

void DialogueTreeController::StartDialogue() {
    // Only a running graph needs rewinding; one that ended or was stopped has been reset already.
    if (m_Running && m_Graph) m_Graph->Reset();
    ++m_StartCount;
    m_Running = true;
    Dialogue::SetDialogueRunning(true);
}

void DialogueTreeController::StopDialogue() {
    if (!m_Running) return;
    if (m_Graph) m_Graph->Reset();
    End();
}

void DialogueTreeController::End() {
    m_Running = false;
    Dialogue::SetDialogueRunning(false);
}

void DialogueTreeController::Update() {
    if (!m_Running) return;
    if (!m_Graph) {
        End();
        return;
    }
    if (m_Graph->Tick(Time::DeltaTime()) == GraphStatus::Running) return;
    m_Graph->Reset();
    End();
}

}  // namespace engine
