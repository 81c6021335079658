// Recording a finished guide, and the component that has the normal guides evaluated again.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/graph/Graph.hpp"

namespace game {

// The record of `data` "finishGuide", in this key order.
struct FinishGuideParam {
    std::string command = "finishGuide";
    bool isForce = true;
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(FinishGuideParam, (), (command, isForce, index))

// A forced guide moves the player on to the next one; a normal guide joins the finished ones once.
class FinishGuide : public engine::ActionTask {
public:
    static constexpr const char* TCB_FUNC_NAME = "data";

    engine::BBParameter<int> guideIndex{this, 0};
    engine::BBParameter<bool> isForce{this, true};

    // Sends the record without the input blocker and without the repeat guard; a refusal is logged.
    static engine::Task<void> Upload(FinishGuideParam param);

protected:
    void OnExecute() override;
};

// Restarts its object (and so the guide graph placed beside it) when the guide mask starts hiding
// or a new main-line level is passed.
class NormalGuideAwaker : public engine::Component {
public:
    void Reactive();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void GuideMask_OnActiveStatusChanged(bool active);
    void OnNewMainLevelPassed() { Reactive(); }

    engine::Subscription m_MaskListener;
    engine::Subscription m_LevelListener;
    bool m_Reacting = false;
};

}  // namespace game
