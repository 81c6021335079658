// The dialogue controller: nothing before a start, the plot id on its blackboard, running and ending.
#include <memory>

#include <gtest/gtest.h>

#include "engine/graph/Dialogue.hpp"
#include "engine/graph/Graph.hpp"
#include "tests/support/World.hpp"

namespace {

// The value -1 means that no line has played. The task below writes the plot id here, or 0 when
// the blackboard holds none, so a -1 left after idle steps proves that OnExecute did not run.
int g_DialogueControllerTestPlot = -1;

// Reads the plot id on its first update and ends after a second.
class DialogueControllerTestLine : public engine::ActionTask {
protected:
    void OnExecute() override {
        g_DialogueControllerTestPlot =
            blackboard()->GetVariable<int>(engine::DialogueTreeController::PLOT_ID).value_or(0);
    }
    void OnUpdate(float elapsed) override {
        // The time counts from the start of the run, so steps of 0.1 add up to the one second. The
        // test takes 13 steps in all, a few more than ten, which leaves room for float rounding.
        if (elapsed >= 1) EndAction(true);
    }
};

class DialogueControllerTest : public testsupport::WorldTest {};

TEST_F(DialogueControllerTest, AStartPlaysTheGraphWithThePlotIdUntilItEnds) {
    g_DialogueControllerTestPlot = -1;
    auto* controller = engine::GameObject::Create("Dialogue")->AddComponent<engine::DialogueTreeController>();
    controller->SetGraph(std::make_unique<engine::ActionNode>(std::make_unique<DialogueControllerTestLine>()));
    Step(10, 0.1f);
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(g_DialogueControllerTestPlot, -1) << "nothing plays before a start";

    controller->blackboard().SetVariable<int>(engine::DialogueTreeController::PLOT_ID, 7);
    controller->StartDialogue();
    EXPECT_TRUE(engine::Dialogue::isDialogueRunning());
    Step(1, 0.1f);
    EXPECT_EQ(g_DialogueControllerTestPlot, 7);
    Step(12, 0.1f);
    EXPECT_FALSE(controller->isRunning());
    EXPECT_FALSE(engine::Dialogue::isDialogueRunning());

    controller->blackboard().SetVariable<int>(engine::DialogueTreeController::PLOT_ID, 8);
    controller->StartDialogue();
    Step(1, 0.1f);
    EXPECT_EQ(g_DialogueControllerTestPlot, 8);
    EXPECT_EQ(controller->startCount(), 2);
    // The second run is only one step of 0.1 old here, so the line cannot have ended by itself and
    // the stop must come from the deactivation.
    controller->GetGameObject()->SetActive(false);
    EXPECT_FALSE(engine::Dialogue::isDialogueRunning()) << "deactivating stops it";
}

}  // namespace
