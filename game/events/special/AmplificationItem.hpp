// One amplification cell: the kind's translated name, its icon "Icon_" + the kind's name, and a
// toggle that raises onSelected when it turns on.
#pragma once

#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/special/AmplificationType.hpp"

namespace game {

class AmplificationItem : public engine::Component {
public:
    AmplificationType type() const { return m_Type; }
    void SetType(AmplificationType type);
    // The widget's toggle, looked up on first use.
    engine::Toggle* toggle();
    // The icon's sprite name of a kind.
    static std::string IconName(AmplificationType type);

    static AmplificationItem* Create(engine::GameObject* parent, int slot);

    engine::Event<AmplificationItem*> onSelected;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Image> m_IconImage;

protected:
    void Awake() override;

private:
    AmplificationType m_Type = AmplificationType::生命加成;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Subscription m_ToggleListener;
};

}  // namespace game
