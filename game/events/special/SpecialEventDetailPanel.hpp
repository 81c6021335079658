// The details of a special event (name, description, rewards and its buttons); here the event it is
// given.
#pragma once

#include <memory>

#include "game/events/special/SpecialEventConfig.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class SpecialEventDetailPanel : public UIPanelBase {
public:
    SpecialEventDetailPanel* SetEventConfig(std::shared_ptr<SpecialEventConfig> config) {
        m_EventConfig = std::move(config);
        Refresh();
        return this;
    }
    const std::shared_ptr<SpecialEventConfig>& eventConfig() const { return m_EventConfig; }

private:
    std::shared_ptr<SpecialEventConfig> m_EventConfig;
};

}  // namespace game
