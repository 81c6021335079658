// One row of the clear-stage rebate: a main-map level, its normal and pass badges, and the claim
// that receives the normal reward first (where the row has one), then the pass reward.
#pragma once

#include <memory>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

struct WelfareLevelConfig;

class WelfareLevelItem : public engine::Component {
public:
    // The button reads the translated name of the state.
    enum class State : int { 无法领取 = 0, 可领取 = 1, 继续领取 = 2, 已领取 = 3 };
    static constexpr const char* GET_BUTTON = "GetBtn";

    // The row's state over the current game data: not cleared, a reward to receive, the pass
    // reward after the normal one, everything received.
    static State ComputeState(const WelfareLevelConfig& config);
    static const char* StateName(State state);

    void Init(std::shared_ptr<const WelfareLevelConfig> config);
    void Refresh();
    State state() const { return m_State; }
    void SetState(State state);
    const WelfareLevelConfig* config() const { return m_Config.get(); }
    bool isOperating() const { return m_IsOperating; }

    void OnGetBtnClick();
    engine::Task<void> OnGetBtnClickAsync();

    engine::Ref<engine::Text> m_LevelLabel, m_NormalLabel, m_PassLabel;
    engine::Ref<engine::GameObject> m_NormalObject, m_NormalGotObject, m_PassGotObject;
    engine::Ref<engine::Button> m_GetBtn;
    engine::Ref<engine::Text> m_GetBtnLabel;
    engine::Ref<engine::GameObject> m_RedDot;

    // The row's tree under `parent`.
    static WelfareLevelItem* Create(engine::GameObject* parent, int number);

private:
    State m_State = State::无法领取;
    std::shared_ptr<const WelfareLevelConfig> m_Config;
    bool m_IsOperating = false;
    engine::Subscription m_GetListener;
};

}  // namespace game
