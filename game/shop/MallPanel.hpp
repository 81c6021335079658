// The mall panel; its pages come with the shop.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class MallPanel : public UIPanelBase {
public:
    void RefreshPackagePage() { Refresh(); }
    void RefreshLogisticsServicePage() { Refresh(); }
};

}  // namespace game
