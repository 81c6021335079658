// The guide graphs as content: the shipped files read whole, damaged ones are refused with the node
// named, and a graph read from data runs with its parameters set or bound.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/graph/GraphData.hpp"
#include "game/ui/guide/GuideLibrary.hpp"
#include "tests/game/ui/guide/GuideFixture.hpp"

namespace {

class GuideLibraryTest : public guidetest::GuideWorld {};

TEST_F(GuideLibraryTest, TheShippedGuidesReadWholeAndTheChainIsNumberedFromZero) {
    const auto& guides = game::GuideLibrary::Guides();
    std::set<int> forced, normal;
    // A std::set folds equal indexes together and keeps the rest in order, so begin() and rbegin()
    // give the smallest and largest index in the chain.
    for (const game::GuideFile& g : guides) (g.isForce ? forced : normal).insert(g.index);
    // An assertion rather than an expectation: the lines after it dereference begin() and
    // rbegin(), which an empty set does not allow.
    ASSERT_FALSE(forced.empty());
    EXPECT_EQ(*forced.begin(), 0);
    // With the smallest index 0 and n distinct integers, a largest of n - 1 leaves no room for a
    // hole. {0, 1, 2} passes; {0, 1, 3} has size 3 but ends at 3 instead of 2.
    EXPECT_EQ(*forced.rbegin(), static_cast<int>(forced.size()) - 1) << "the chain has no gap";
    for (const game::GuideFile& g : guides) {
        game::GuideFile again;
        EXPECT_EQ(game::GuideLibrary::Read(g.text, again), std::nullopt) << g.file;
        EXPECT_TRUE(g.owner == "CommanderManualPanel" || g.owner == "MainViewPanel") << g.file;
    }
    EXPECT_NE(game::GuideLibrary::BuildGraph("CommanderManualPanel", true), nullptr);
    EXPECT_NE(game::GuideLibrary::BuildGraph("MainViewPanel", true), nullptr);
}

TEST_F(GuideLibraryTest, ADamagedFileIsRefusedNamingItsNode) {
    // Left open on purpose: each case supplies the graph value and the loop appends the closing
    // brace of the outer object.
    const std::string head = R"({"index": 3, "isForce": true, "owner": "MainViewPanel", "graph": )";
    // An error starts with the node's place in the tree: "0" is the root and "0/0" its first
    // child. The quoted name follows if the node has one, then a colon and the task.
    struct Case {
        const char* graph;
        const char* error;
    } cases[] = {
        {R"({"type": "sequencer", "children": []})", "node 0: a sequencer needs a non-empty \"children\" list"},
        {R"({"type": "loop", "children": []})", "node 0: unknown node type \"loop\""},
        {R"({"type": "selector", "children": [{"type": "action", "name": "tap", "task": "ShowGuideMaks"}]})",
         "node 0/0 \"tap\":ShowGuideMaks: unknown task \"ShowGuideMaks\""},
        {R"({"type": "sequencer", "children": [{"type": "condition", "task": "WaitAndBlockEvent"}]})",
         "node 0/0:WaitAndBlockEvent: an action task in a condition node"},
        {R"({"type": "sequencer", "children": [{"type": "action", "task": "CheckGuideAvailable"}]})",
         "node 0/0:CheckGuideAvailable: a condition task in an action node"},
        {R"({"type": "action", "task": "ShowGuideMask", "params": {"UIPth": "A/B"}})",
         "node 0:ShowGuideMask: unknown parameter \"UIPth\""},
        {R"({"type": "action", "task": "ShowGuideMask", "params": {"penetrable": "no"}})",
         "node 0:ShowGuideMask: parameter \"penetrable\" is true or false"},
        {R"({"type": "action", "task": "FinishGuide", "params": {"guideIndex": 1.5}})",
         "node 0:FinishGuide: parameter \"guideIndex\" is a 32-bit integer"},
        {R"({"type": "action", "task": "ShowGuideMask", "params": {"target": 3}})",
         "node 0:ShowGuideMask: parameter \"target\" takes only {\"bind\": variable}"},
        {R"({"type": "action", "task": "LoadScene", "param": {}})", "node 0:LoadScene: unknown key \"param\""},
    };
    for (const Case& c : cases) {
        game::GuideFile guide;
        EXPECT_EQ(game::GuideLibrary::Read(head + c.graph + "}", guide), std::string(c.error)) << c.graph;
    }
    game::GuideFile guide;
    EXPECT_EQ(game::GuideLibrary::Read(R"({"index": -1, "isForce": true, "owner": "A", "graph": {}})", guide),
              std::string("\"index\" is a guide index from 0"));
    EXPECT_EQ(game::GuideLibrary::Read(R"({"index": 1, "isForce": true, "owner": "A"})", guide), std::string("no \"graph\""));
    // Only the beginning of the message is compared. rfind with position 0 returns 0 just for a
    // text that starts with the prefix, and value_or turns an unexpected success into an empty
    // string, which fails the check.
    EXPECT_EQ(game::GuideLibrary::Read("{\"index\": 1,", guide).value_or("").rfind("not JSON", 0), 0u);
}

TEST_F(GuideLibraryTest, AGraphFromDataChecksItsParametersSetOrBound) {
    engine::json::Document::Lease lease;
    std::string error;
    ASSERT_TRUE(lease.Get().Parse(R"({"type": "selector", "children": [
        {"type": "condition", "task": "CheckGuideAvailable", "params": {"index": {"bind": "next"}, "isForce": true}},
        {"type": "condition", "task": "CheckGuideAvailable", "params": {"index": 9, "isForce": false}}]})",
                                  16, error));
    std::unique_ptr<engine::GraphNode> graph = engine::LoadGraph(lease.Get().Root(), game::GuideLibrary::Tasks(), error);
    ASSERT_NE(graph, nullptr) << error;
    engine::Blackboard board;
    // Setup hands the graph its blackboard, so it comes before the first Tick, where the bound
    // "next" has to be looked up.
    graph->Setup(&board);
    player->flags.forceGuideIndex = 4;
    player->flags.normalGuideIndexs = {9};
    // Both children must fail for the selector to fail: 3 is not the player's forced index 4, and
    // normal guide 9 is already in the finished list.
    board.SetVariable<int>("next", 3);
    EXPECT_EQ(graph->Tick(0), engine::GraphStatus::Failure);
    // The graph is not rebuilt. The same node succeeds once "next" is 4, which shows that a bound
    // parameter is read at each tick and not fixed at loading.
    board.SetVariable<int>("next", 4);
    EXPECT_EQ(graph->Tick(0), engine::GraphStatus::Success);
    // "next" is still 4, so the forced check now fails against 0 and the selector falls through to
    // its second child, whose guide 9 is no longer listed as finished.
    player->flags.forceGuideIndex = 0;
    player->flags.normalGuideIndexs.clear();
    EXPECT_EQ(graph->Tick(0), engine::GraphStatus::Success) << "the unfinished normal guide 9";
}

}  // namespace
