// Test world for the novice guide: the user-interface root with its guide mask, the panels the steps
// point into (built from the current player's data), the local backend for the guide's calls, and
// helpers that run a task as a one-node graph and tap elements of the headless screen.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/graph/Graph.hpp"
#include "engine/screen/Display.hpp"
#include "game/data/GameData.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"
#include "game/ui/guide/GuideMask.hpp"
#include "tests/support/BackendWorld.hpp"

namespace guidetest {

// A panel with a start button and a sub-panel "Detail" holding a confirm button.
class ProbeGuidePanel : public game::UIPanelBaseWithExtra {};
class DetailSubPanel : public game::UISubPanelBase {};

// One cloud call the backend received.
struct Call {
    std::string function;
    std::string command;
    std::string params;
};

class GuideWorld : public testsupport::BackendWorldTest {
protected:
    void SetUp() override;

    // Runs the task as the only node of a graph on a new object.
    template <class T>
    T* Start(std::unique_ptr<T> task, engine::GraphOwner** owner = nullptr) {
        T* raw = task.get();
        auto* o = engine::GameObject::Create("GuideGraph")->AddComponent<engine::GraphOwner>();
        o->SetGraph(std::make_unique<engine::ActionNode>(std::move(task)));
        if (owner) *owner = o;
        return raw;
    }
    template <class T>
    T Await(engine::Task<T> task, double seconds = 5) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }, seconds));
        return task.Result();
    }
    template <class T>
    T* Open() {
        return dynamic_cast<T*>(Await(game::UIManager::ShowAsync(game::PanelName<T>(), false)));
    }
    // Taps the element at a path below the user-interface root; the result names what went wrong.
    engine::DisplayResult Tap(const std::string& path);
    static std::string PathOf(engine::GameObject* go) { return engine::Display::PathOf(go); }
    static game::GuideMask& Mask() { return *game::GuideMask::instance(); }
    static engine::GameObject* Find(const std::string& pathBelowPanelRoot);

    // Waits (on the loopback network) until the backend saw `n` calls.
    bool CallsBecome(std::size_t n);
    std::vector<Call> Calls();
    // The answer of the next "member" call: a member record, or a refusal with this message.
    void AnswerMember(std::string memberJson, std::string refusal = {});

    std::shared_ptr<game::GameData> player;
    int confirmClicks = 0;
    int startClicks = 0;

private:
    std::mutex m_Mutex;
    std::vector<Call> m_Calls;
    std::string m_MemberJson = R"({"uuid":"m-new","id":1001,"career":101})";
    std::string m_MemberRefusal;
    std::vector<engine::Subscription> m_Clicks;
};

}  // namespace guidetest
