// The recycling list of the special events; its cells are SpecialEventItem.
#pragma once

#include <memory>
#include <vector>

#include "game/events/special/SpecialEventConfig.hpp"
#include "game/events/special/SpecialEventItem.hpp"
#include "game/ui/RecordGridView.hpp"

namespace game {

class SpecialEventScrollView : public RecordGridView<SpecialEventConfig, SpecialEventItem> {
public:
    // Replaces the list's data and rebinds the visible cells.
    void UpdateDatas(const std::vector<std::shared_ptr<SpecialEventConfig>>& list) { UpdateContents(list); }
    float cellSize() const { return m_CellSize; }

    float m_CellSize = 160;
};

}  // namespace game
