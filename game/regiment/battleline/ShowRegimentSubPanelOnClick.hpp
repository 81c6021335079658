// A hub entry: shows the regiment panel's sub-panel of that name in front of the others.
#pragma once

#include <string>

#include "game/ui/OnClickBehaviour.hpp"

namespace game {

class ShowRegimentSubPanelOnClick : public OnClickBehaviour {
public:
    void OnClick() override;

    std::string panelName;  // content
};

}  // namespace game
