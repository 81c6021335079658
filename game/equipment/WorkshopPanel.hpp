// The workshop panel; its manufacture page comes with the equipment.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

// The workshop's manufacture page; its recipes and the manufacture call come with the workshop.
class WorkshopPageManufacture : public engine::Component {
public:
    // Manufactures `count` more pieces of the current choice.
    void Manufacture(int count) { (void)count; }
    // The player's manufacture level, from the top chapter (timelines counting 100 chapters each).
    static int manufactureLevel();
    // The last level of the table whose unlock position is passed; level 1 is always open.
    static int CalculateManufactureLevel(int topChapter, int topLevel);
};

class WorkshopPanel : public UIPanelBase {
public:
    // The manufacture page among the panel's children, or null.
    WorkshopPageManufacture* manufacturePage() const {
        return GetGameObject()->GetComponentInChildren<WorkshopPageManufacture>();
    }
    // The manufacture page keeps no state here yet, so nothing lights the dot.
    static bool CheckRedDot() { return false; }
};

}  // namespace game
