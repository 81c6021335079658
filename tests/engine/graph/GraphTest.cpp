// The behaviour-graph runner: hooks in order, sequencer and selector, blackboard parameters, stops.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/Waits.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/graph/Graph.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {

// Shared by all probes, so that entries of different tasks land in one order. It outlives a single
// test, which is why SetUp clears it.
std::vector<std::string> g_Trace;

// Ends after `frames` updates (0: in its first update); -1 never.
class Probe : public ActionTask {
public:
    Probe(std::string name, int frames, bool succeed = true)
        : m_Name(std::move(name)), m_Frames(frames), m_Succeed(succeed) {}
    int updates = 0;

protected:
    void OnExecute() override { g_Trace.push_back(m_Name + ":execute"); }
    void OnUpdate(float) override {
        // The counter is compared before it grows: with m_Frames 2 the updates compare 0, 1 and 2,
        // and the third one ends the task. A negative m_Frames short-circuits, so nothing is
        // counted and the probe runs until it is stopped.
        if (m_Frames >= 0 && updates++ >= m_Frames) EndAction(m_Succeed);
    }
    void OnStop() override { g_Trace.push_back(m_Name + ":stop"); }

private:
    std::string m_Name;
    int m_Frames;
    bool m_Succeed;
};

class Flag : public ConditionTask {
public:
    // Registered with this task, through which a bound parameter reaches the blackboard. Unbound
    // it yields false; after BindTo it follows the named variable.
    BBParameter<bool> value{this, false};
    std::optional<std::string> error;

protected:
    // An empty optional means that set-up went well; a text is the error that gets logged.
    std::optional<std::string> OnInit() override { return error; }
    bool OnCheck() override { return value.value(); }
};

// Awaits a completion source from a member coroutine bound to its run.
class Waiter : public ActionTask {
public:
    TaskCompletionSource<void> gate;
    int resumed = 0;

protected:
    // RunAsync ties the coroutine to the current run. Started in any other way, it would not be
    // dropped when the run is stopped.
    void OnExecute() override { RunAsync(WaitAsync()); }

private:
    Task<void> WaitAsync() {
        Task<void> t = gate.GetTask();
        co_await t;
        ++resumed;
        EndAction(true);
    }
};

class GraphTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_Trace.clear();
    }
    // The graph moves into the owner, so a test that wants to look at a task later has to take a
    // raw pointer to it before calling this.
    GraphOwner* Owner(std::unique_ptr<GraphNode> graph) {
        auto* owner = GameObject::Create("Guide")->AddComponent<GraphOwner>();
        owner->SetGraph(std::move(graph));
        return owner;
    }
};

TEST_F(GraphTest, ASequencerRunsItsActionsInOrderWithStopAfterEachEnd) {
    auto seq = std::make_unique<Sequencer>();
    seq->Add(std::make_unique<ActionNode>(std::make_unique<Probe>("a", 0)));
    seq->Add(std::make_unique<ActionNode>(std::make_unique<Probe>("b", 2)));
    GraphOwner* owner = Owner(std::move(seq));
    Step();
    // One step carries the sequence across a finished child: a ends in its first update, and b is
    // executed and gets its own first update within the same step.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a:execute", "a:stop", "b:execute"}));
    Step();
    EXPECT_EQ(owner->status(), GraphStatus::Running);
    Step();  // b's third update
    EXPECT_EQ(g_Trace.back(), "b:stop");
    EXPECT_EQ(owner->status(), GraphStatus::Success);
    Step(3);
    // The four entries are execute and stop for a and for b; a fifth would mean that the finished
    // graph had started over.
    EXPECT_EQ(g_Trace.size(), 4u) << "a finished graph rests";
}

TEST_F(GraphTest, AFalseConditionEndsTheSequenceAndASelectorTriesTheNextBranch) {
    auto select = std::make_unique<Selector>();
    auto first = std::make_unique<Sequencer>();
    auto cond = std::make_unique<Flag>();
    // Nothing has set "open" yet, so the check reads false, the inner sequence fails before
    // "guarded" executes, and the selector moves on to the fallback.
    cond->value.BindTo("open");
    first->Add(std::make_unique<ConditionNode>(std::move(cond)));
    first->Add(std::make_unique<ActionNode>(std::make_unique<Probe>("guarded", 0)));
    select->Add(std::move(first));
    select->Add(std::make_unique<ActionNode>(std::make_unique<Probe>("fallback", 0)));
    GraphOwner* owner = Owner(std::move(select));
    Step();
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"fallback:execute", "fallback:stop"}));

    g_Trace.clear();
    owner->blackboard().SetVariable("open", true);
    // A finished graph does not run again by itself. Switching the object off and on starts it
    // anew, and this time the condition reads the variable set above.
    owner->GetGameObject()->SetActive(false);
    owner->GetGameObject()->SetActive(true);
    Step();
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"guarded:execute", "guarded:stop"}));
}

TEST_F(GraphTest, DeactivatingTheOwnerInterruptsTheRunningTaskAndEndsItsWork) {
    auto waiter = std::make_unique<Waiter>();
    Waiter* task = waiter.get();
    GraphOwner* owner = Owner(std::make_unique<ActionNode>(std::move(waiter)));
    Step();
    EXPECT_TRUE(task->isRunning());
    owner->GetGameObject()->SetActive(false);
    EXPECT_EQ(task->status(), GraphStatus::Resting);
    // The result arrives after the stop, and the two steps give a continuation that was wrongly
    // kept the time to run and raise the counter.
    task->gate.TrySetResult();
    Step(2);
    EXPECT_EQ(task->resumed, 0) << "work of a stopped run never resumes";
}

TEST_F(GraphTest, ParametersReadTheNodeValueOrTheBoundVariableAndTellWhenUnset) {
    Flag flag;
    BBParameter<int> unset{&flag};
    BBParameter<int> set{&flag, 7};
    BBParameter<int> bound{&flag};
    bound.BindTo("n");
    EXPECT_TRUE(unset.isNone());
    EXPECT_EQ(unset.value(), 0);
    EXPECT_FALSE(set.isNone());
    EXPECT_EQ(set.value(), 7);
    EXPECT_EQ(bound.value(), 0) << "no blackboard yet";
    Blackboard board;
    flag.SetBlackboard(&board);
    // Assigning to a bound parameter writes through to the blackboard variable, which did not
    // exist until now.
    bound = 3;
    EXPECT_EQ(board.GetVariable<int>("n"), 3);
    board.SetVariable("n", 9);
    EXPECT_EQ(bound.value(), 9);
}

TEST_F(GraphTest, AConditionThatReportsAnErrorAtSetUpLogsIt) {
    auto cond = std::make_unique<Flag>();
    cond->error = "no such panel";
    // No step is taken: setting the graph on its owner is enough to initialise the condition and
    // log its error.
    Owner(std::make_unique<ConditionNode>(std::move(cond)));
    EXPECT_TRUE(log.Contains("no such panel"));
}

TEST_F(GraphTest, AFailureThrownByATaskWorkEndsItWithFailure) {
    class Thrower : public ActionTask {
    protected:
        void OnExecute() override {
            // The lambda must capture nothing. Its closure is a temporary that is gone when the
            // coroutine resumes a frame later, so a capture would dangle by the time of the throw.
            RunAsync([]() -> Task<void> {
                co_await NextFrameAsync();
                throw std::runtime_error("broken content");
            }());
        }
    };
    GraphOwner* owner = Owner(std::make_unique<ActionNode>(std::make_unique<Thrower>()));
    Step(3);
    EXPECT_EQ(owner->status(), GraphStatus::Failure);
    EXPECT_TRUE(log.Contains("broken content"));
}

}  // namespace
