// The bonfire's batch add of fuel: a count from 1 to what is held and still fits, confirmed into the
// page's add.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

class TA02BossBatchAddPanel : public UISubPanelBase {
public:
    static constexpr const char* SLIDER = "Window/Slider";
    static constexpr const char* ADD = "Window/AddButton";
    static constexpr const char* MINUS = "Window/MinusButton";
    static constexpr const char* CONFIRM = "Window/ConfirmButton";
    static constexpr const char* PROCESS = "Window/ProcessLabel";

    void SetCallback(std::function<void(int)> callback) { m_ConfirmCallback = std::move(callback); }
    int value() const;
    int maximum() const;
    void OnAdd();
    void OnMinus();
    void OnConfirm();

protected:
    void OnInit() override;
    void OnShow() override;

private:
    void RefreshLabel();

    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Button> m_AddButton;
    engine::Ref<engine::Button> m_MinusButton;
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::Text> m_ProcessLabel;
    std::function<void(int)> m_ConfirmCallback;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
